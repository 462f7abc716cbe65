// LanguageSelectScene: making one · the language · restoring a copy · the dialogs.
#include "scenes/LanguageSelectScene.h"

#include "core/CallTrace.h"
#include "core/Game.h"
#include "core/SavedKeys.h"
#include "engine/action/Action.h"
#include "engine/action/InstantActions.h"
#include "engine/base/Log.h"
#include "engine/platform/Facts.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "platform/LocaleManager.h"
#include "scenes/LanguageSelectNode.h"
#include "scenes/OpeningScene.h"
#include "scenes/SceneLog.h"
#include "scenes/SceneParts.h"
#include "scenes/SplashScene.h"
#include "ui/ClickSound.h"
#include "ui/SmartButton.h"

using namespace engine;

// --- Making one ----------------------------------------------------------------------------------

LanguageSelectScene* LanguageSelectScene::create() { return createAutoreleased<LanguageSelectScene>(); }

// Covers a scene that is destroyed without passing through onExit. The store holds a plain pointer
// to its listener, so it must not keep one to a scene that is gone.
LanguageSelectScene::~LanguageSelectScene() { stopListening(); }

// Stacks the screen by z: the picture at 0, its cover at 1, the pop-up at 2000 and the restore
// button at 2005. A dialog added later at 3000 lies over them all.
bool LanguageSelectScene::init() {
    if (!Scene::init()) return false;
    traceCall("LanguageSelectScene::create");
    setName("LanguageSelectScene");

    // The title picture, dimmed, behind the pop-up.
    addChild(makeScreenPicture("op.png"), 0);
    addChild(makeScreenCover(150), 1);

    // The pop-up only reports the number of the chosen language. Whether the choice counts right
    // now is decided in languageSelectCallback.
    popup = LanguageSelectNode::create([this](int language) { languageSelectCallback(language); });
    popup->setPosition(Game::SCREEN_CENTER);
    addChild(popup, kPopupZ);

    restoreButton = SmartButton::create("btn_inherit.png", "", "", Widget::TextureResType::Plist);
    restoreButton->setName("btnCloudRestore");
    // With the anchor at the middle of the left edge, the 120 below places the button's left side,
    // so a wider picture grows to the right only.
    restoreButton->setAnchorPoint({0, 0.5f});
    restoreButton->setPosition(popup->getPosition() + Vec2(120, -130));
    restoreButton->addClickEventListener([this](Ref*) { loadDataBtnCallback(); });
    addChild(restoreButton, kRestoreZ);
    return true;
}

void LanguageSelectScene::onEnter() {
    Scene::onEnter();
    noteSceneEntered(this);
    // The button of the device's own language, for whoever plays through the screen.
    const int device = LocaleManager::deviceLanguage();
    // Without a button for the device's language no fact is set, so a reader has to expect it to
    // be absent.
    if (popup->getLanguageButton(device))
        Facts::get().setText("language.deviceButton", LanguageSelectNode::buttonName(device));
}

void LanguageSelectScene::onExit() {
    // An answer that comes after the scene has gone finds no listener.
    stopListening();
    // Clears the fact set in onEnter, so it does not name a button that is no longer on the
    // screen.
    Facts::get().eraseWithPrefix("language.");
    Scene::onExit();
}

// Clears the listener only if it is this scene, so one registered by another object stays. That
// also makes repeated calls harmless: the answer, onExit and the destructor may each come here.
void LanguageSelectScene::stopListening() {
    auto* store = DataManager::getInstance();
    if (store->getDataStorageListener() == this) store->setDataStorageListener(nullptr);
}

// --- The language --------------------------------------------------------------------------------

void LanguageSelectScene::languageSelectCallback(int language) {
    // A choice is refused while a restore runs, since its answer may replace the language, and
    // while a dialog is open or the scene is already being replaced.
    if (restoring || leaving || dialog) return;
    // Never set back to false: from here on the scene is on its way out, and a second tap must not
    // replace it again.
    leaving = true;
    auto* locale = LocaleManager::getInstance();
    // The current language keeps its sheets; another one swaps them.
    if (language != locale->getLanguage()) locale->changeLanguage(language);
    // Saves the choice even when it was already the device's language.
    locale->setLanguage(language);
    DataManager::getInstance()->saveData(LANG_SELECT_KEY, true, true);
    // Created only after the language is set, because the opening fetches its texts while it is
    // being built.
    Director::getInstance()->replaceScene(OpeningScene::create());
}

// --- Restoring a copy ----------------------------------------------------------------------------

void LanguageSelectScene::loadDataBtnCallback() {
    // The same test as for a language, so a second tap cannot start a second load.
    if (restoring || leaving || dialog) return;
    playClickSound();
    // Both this flag and the listener are set before the load is asked for. onDataLoaded drops an
    // answer that finds the flag false, even one that arrives during the call.
    restoring = true;
    auto* store = DataManager::getInstance();
    store->setDataStorageListener(this);
    Game* game = Game::getInstance();
    if (!game->isSignedInGameCenter()) game->signInGameCenter();
    store->loadFromCloud(0);
}

// The single end of a restore, good or bad. It stops listening first, so one request is answered
// at most once.
void LanguageSelectScene::onDataLoaded(bool success, std::string message) {
    stopListening();
    if (!restoring) return;
    // The buttons stay without effect after this, because each path below opens a dialog and the
    // callbacks test for that too.
    restoring = false;
    // A failure changes neither the language nor the leaving flag, so the player can choose or try
    // again once the dialog is closed.
    if (!success) {
        createCloudLoadFailedDialog(
            message.empty() ? LocaleManager::getInstance()->getString("TEXT_CLOUDSAVE_ERROR_CONNECT_FAILED") : message);
        return;
    }
    // The store has already made the copy the game's state; the texts follow its language.
    auto* locale = LocaleManager::getInstance();
    // -1 stands for no saved language. With 0 as the current one, a restored -1 or 0 changes
    // nothing, a supported 3 switches to 3, and an unsupported 3 is overwritten with 0 in the
    // save.
    const int restored = DataManager::getInstance()->loadData(KEY_LANGUAGE, -1, true);
    if (restored != -1 && restored != locale->getLanguage()) {
        if (LocaleManager::isSupported(restored)) {
            locale->changeLanguage(restored);
        } else {
            // A language without texts is not taken up, now or at the next start.
            logOnce("restored-language", "the restored copy names a language without texts; the current one stays");
            DataManager::getInstance()->saveData(KEY_LANGUAGE, locale->getLanguage(), true);
        }
    }
    // Comes after the switch, so the dialog's text is fetched in the restored language.
    createCloudLoadSuccessDialog();
}

// --- The dialogs ---------------------------------------------------------------------------------

Node* LanguageSelectScene::makeDialog(const std::function<void()>& onClose) {
    // The node sits at the screen's centre, so its children are placed relative to that point. The
    // caller still has to add its labels, keep the pointer in dialog and add the node to the
    // scene.
    auto* node = Node::create();
    node->setName("cloudDialog");
    node->setPosition(Game::SCREEN_CENTER);

    // A button without a click listener: a tap beside the panel does not close the dialog.
    auto* dim = SmartButton::create("black_1px.png", "", "", Widget::TextureResType::Plist);
    dim->setName("cloudDialogDim");
    const Size pixel = dim->getContentSize();
    // An empty picture would mean dividing by zero. Otherwise the picture is stretched to 1.1
    // times the screen: one pixel on a screen 640 wide gets a scale of 704.
    if (pixel.width > 0 && pixel.height > 0)
        dim->setScale(Game::SCREEN_SIZE.width * 1.1f / pixel.width, Game::SCREEN_SIZE.height * 1.1f / pixel.height);
    dim->setOpacity(150);
    dim->setZoomScale(0);
    node->addChild(dim, 0);

    auto* panel = Sprite::createWithSpriteFrameName("bg_popup_mini.png");
    node->addChild(panel, 1);
    const Size size = panel->getContentSize();

    auto* close = SmartButton::create("btn_close.png", "", "", Widget::TextureResType::Plist);
    close->setName("cloudDialogClose");
    const Size button = close->getContentSize();
    // Places the button just inside the panel's top right corner. For a panel of 400 by 300 and a
    // button of 50 by 50 this gives (160, 120), leaving 15 to the right edge and 5 to the top.
    close->setPosition(size.width / 2 - button.width * 0.8f, size.height / 2 - button.height * 0.6f);
    // onClose is captured by copy, because the parameter is a reference and the listener runs long
    // after this function has returned.
    close->addClickEventListener([close, onClose](Ref*) {
        // The success dialog disables the button on its first press, so a further click ends here
        // without a sound.
        if (!close->isEnabled()) return;
        playClickSound();
        onClose();
    });
    node->addChild(close, 3);
    return node;
}

void LanguageSelectScene::showChoice(bool shown) {
    // The choice behind a dialog would show past its edges.
    popup->setVisible(shown);
    // The restore button is a child of the scene, not of the pop-up, so hiding the pop-up alone
    // would leave it on the screen.
    restoreButton->setVisible(shown);
}

// The choice is hidden for good here, since closing this dialog leads out of the scene.
void LanguageSelectScene::createCloudLoadSuccessDialog() {
    showChoice(false);
    dialog = makeDialog([this] {
        if (leaving) return;
        leaving = true;
        if (auto* close = dynamic_cast<SmartButton*>(dialog->getChildByName("cloudDialogClose"))) close->setEnabled(false);
        // The restored state is the game's already: the flow goes where that save leads.
        Director::getInstance()->replaceScene(SplashScene::titleScene(SplashScene::currentTitle()));
    });
    // The width of 440 wraps the text, and a height of 0 lets it take as many lines as it needs.
    auto* text = Label::createWithTTF(LocaleManager::getInstance()->getString("CLOUD_LOAD_SUCCESS_TEXT"),
                                      Game::getTxtFontName(false), 20, Size(440, 0), TextHAlignment::Center,
                                      TextVAlignment::Center);
    text->setName("cloudDialogText");
    dialog->addChild(text, 2);
    addChild(dialog, kDialogZ);
}

void LanguageSelectScene::createCloudLoadFailedDialog(const std::string& message) {
    showChoice(false);
    dialog = makeDialog([this] {
        // Hiding and removal run as actions of the dialog, so the node is not torn down directly
        // inside the click of its own button.
        dialog->runAction(Sequence::create(Hide::create(), RemoveSelf::create()));
        // Must follow runAction, which still needs the pointer. Once it is null the language and
        // restore buttons work again.
        dialog = nullptr;
        showChoice(true);
    });
    auto* title = Label::createWithTTF(LocaleManager::getInstance()->getString("CLOUD_LOAD_FAIL_TITLE"),
                                       Game::getTxtFontName(true), 28, Size(440, 0), TextHAlignment::Center,
                                       TextVAlignment::Center);
    title->setName("cloudDialogTitle");
    title->setTextColor(Color4B(255, 223, 64, 255));
    title->setPosition(0, 90);
    dialog->addChild(title, 2);
    auto* text = Label::createWithTTF(message, Game::getTxtFontName(false), 20, Size(440, 0), TextHAlignment::Center,
                                      TextVAlignment::Center);
    text->setName("cloudDialogText");
    text->setPosition(0, -10);
    dialog->addChild(text, 2);
    addChild(dialog, kDialogZ);
}

std::vector<std::string> LanguageSelectScene::requiredSheets() const {
    return sheetsHolding({"op.png", "bg_popup_lang.png", "btn_jp.png", "btn_close.png", "black_1px.png"});
}
