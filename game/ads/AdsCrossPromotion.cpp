// AdsCrossPromotion: the download · the pop-up · closing it · what the scene hears.
#include "ads/AdsCrossPromotion.h"

#include <algorithm>
#include <cctype>

#include "ads/AdsManager.h"
#include "core/BuildSettings.h"
#include "core/Game.h"
#include "engine/action/Action.h"
#include "engine/action/Easing.h"
#include "engine/action/InstantActions.h"
#include "engine/action/IntervalActions.h"
#include "engine/base/Log.h"
#include "engine/net/AllowedHosts.h"
#include "engine/net/Downloader.h"
#include "engine/platform/OpenUrl.h"
#include "engine/render/Image.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "platform/LocaleManager.h"
#include "ui/SmartButton.h"

using namespace engine;

namespace {

// Marks the closing sequence on the root node. Both buttons look for it, so a second press while
// the frame shrinks does nothing.
constexpr int kCloseActionTag = 0x4350;  // "CP"
constexpr float kScaleSeconds = 0.3f;

// Sets the manager's state along with the log line. The reason is part of the log key, which keeps
// different reasons apart.
void failed(const std::string& why) {
    logOnce("cross-promotion:" + why, "the cross promotion shows nothing: " + why);
    AdsManager::getInstance()->setCrossPromotionState(AdsManager::CrossPromotion::Failed);
}

// The host names of the build setting "adImageHosts", lower-cased.
std::vector<std::string> pictureHosts() {
    std::vector<std::string> hosts;
    const std::string list = BuildSettings::get("adImageHosts");
    size_t start = 0;
    // The <= lets the text after the last comma through, even when it is empty. With "one,
    // Two:443," the passes give "one", "two" and an empty name that is dropped; start is then 14,
    // past the size of 13, and the loop ends.
    while (start <= list.size()) {
        size_t end = list.find(',', start);
        if (end == std::string::npos) end = list.size();
        std::string host = list.substr(start, end - start);
        // For a blank entry find_first_not_of gives npos and the whole text is erased; in the next
        // line npos + 1 wraps to 0, which is a valid erase on the empty text.
        host.erase(0, host.find_first_not_of(" \t"));
        host.erase(host.find_last_not_of(" \t") + 1);
        host = host.substr(0, host.find(':'));
        std::transform(host.begin(), host.end(), host.begin(), [](unsigned char c) { return std::tolower(c); });
        if (!host.empty()) hosts.push_back(host);
        start = end + 1;
    }
    return hosts;
}

// A one-point picture scaled up into an invisible button; a press does not zoom it.
SmartButton* invisibleButton(float width, float height) {
    auto* button = SmartButton::create("Ads/none.png");
    const Size one = button->getContentSize();
    // Skipped for a picture without a size, which would divide by zero.
    if (one.width > 0 && one.height > 0) button->setScale(width / one.width, height / one.height);
    button->setZoomScale(0);
    return button;
}

}  // namespace

AdsCrossPromotion::AdsCrossPromotion() : downloader(std::make_unique<Downloader>()) {
    downloader->setMaxDataBytes(kMaxPictureBytes);
}

// Defined here, where Downloader is a complete type: the header only declares it, and unique_ptr
// needs the full type to delete it.
AdsCrossPromotion::~AdsCrossPromotion() = default;

// --- The download --------------------------------------------------------------------------------

bool AdsCrossPromotion::isAllowedPictureUrl(const std::string& url) {
    if (url.rfind("https://", 0) != 0) return false;
    const std::string host = hostOfUrl(url);
    if (host.empty()) return false;
    const std::vector<std::string> hosts = pictureHosts();
    // The whole name must match, so a subdomain needs its own entry, and an empty list refuses
    // every address.
    return std::find(hosts.begin(), hosts.end(), host) != hosts.end();
}

void AdsCrossPromotion::load(const std::string& imageUrl, const std::string& targetUrl) {
    // An earlier download is dropped first, so that it cannot bring up its own pop-up beside the
    // new one.
    cancel();
    if (!isAllowedPictureUrl(imageUrl)) {
        failed("its picture is not on an allowed host over HTTPS");
        return;
    }
    // The link is captured by value, since the caller's string may be gone when the picture
    // arrives.
    downloader->setDataSuccessHandler(
        [this, targetUrl](const DownloadTask&, std::vector<unsigned char>& data) { showPicture(data, targetUrl); });
    downloader->setErrorHandler([](const DownloadTask&, int, const std::string&) { failed("its picture did not arrive"); });
    downloader->createDataTask(imageUrl, kTaskIdentifier);
}

void AdsCrossPromotion::cancel() { downloader->cancelAll(); }

// --- The pop-up ----------------------------------------------------------------------------------

bool AdsCrossPromotion::showPicture(const std::vector<unsigned char>& data, const std::string& targetUrl) {
    auto* image = Image::create();
    std::string why;
    const PictureLimits limits{kMaxPictureBytes, kMaxPictureSide, kMaxPictureSide};
    if (!image->initWithImageData(data.data(), data.size(), limits, &why)) {
        failed("its picture was refused (" + why + ")");
        return false;
    }
    Texture* texture = Texture::createWithImage(image);
    Sprite* picture = texture ? Sprite::createWithTexture(texture) : nullptr;
    SpriteFrame* frameSprite =
        SpriteFrameCache::getInstance()->findSpriteFrame(LocalizedString("IMAGE_ADS_CROSS_PROMOTION_BG"));
    if (!picture || !frameSprite) {
        failed(picture ? "its frame picture is missing" : "its picture cannot be drawn");
        return false;
    }

    auto* director = Director::getInstance();
    const Vec2 origin = director->getVisibleOrigin();
    const Size visible = director->getVisibleSize();
    const Vec2 centre(origin.x + visible.width / 2, origin.y + visible.height / 2);

    auto* root = Node::create();
    root->setName("crossPromotion");
    // Every touch meant for the scene below ends here.
    auto* blocker = invisibleButton(origin.x + visible.width, origin.y + visible.height);
    blocker->setName("crossPromotionBlocker");
    // Sized origin plus visible and centred on the visible area, the blocker reaches at least its
    // edges. With origin.x 40 and a visible width of 640 it is 680 wide around 360, so it spans 20
    // to 700 while the visible part is 40 to 680.
    blocker->setPosition(centre);
    root->addChild(blocker, 1);

    auto* frame = Sprite::createWithSpriteFrame(frameSprite);
    frame->setName("crossPromotionFrame");
    frame->setPosition(centre);
    frame->setScale(0);
    root->addChild(frame, 2);
    const Size f = frame->getContentSize();

    picture->setName("crossPromotionPicture");
    picture->setAnchorPoint({0.5f, 0});
    picture->setPosition(f.width * 0.5f, 30);
    frame->addChild(picture, 0);

    // The link covers the frame exactly (placed in the picture's space), so that no tap outside
    // the frame opens it, whatever the picture's size.
    auto* link = invisibleButton(f.width, f.height);
    link->setName("crossPromotionLink");
    const Size p = picture->getContentSize();
    // The frame's centre in the picture's coordinates, whose bottom edge lies 30 above the
    // frame's. For a frame of 600 x 800 and a picture of 500 x 700, the picture starts at (50, 30)
    // and the link goes to (250, 370), which is (300, 400) in the frame.
    link->setPosition(p.width / 2, f.height / 2 - 30);
    picture->addChild(link, 1);

    auto* closeButton = SmartButton::create("Ads/btn_ad_cross_promotion_close.png");
    closeButton->setName("crossPromotionClose");
    closeButton->setPosition(f.width - 20, f.height - 10);
    frame->addChild(closeButton, 10);

    link->addClickEventListener([root, frame, targetUrl](Ref*) {
        if (root->getActionByTag(kCloseActionTag)) return;
        close(root, frame);
        if (!openUrl(targetUrl)) logOnce("cross-promotion-link", "the cross promotion's link could not be opened");
    });
    closeButton->addClickEventListener([root, frame](Ref*) {
        if (root->getActionByTag(kCloseActionTag)) return;
        close(root, frame);
    });

    // In this run no further cross promotion is asked for, whether or not it can show.
    Game::getInstance()->crossPromotionShown = true;
    Scene* scene = director->getRunningScene();
    if (!scene) {
        failed("no scene is running");
        return false;
    }
    scene->addChild(root, kZOrder);
    // The banners step aside when this action runs its first step. The promotion is looked up
    // through the manager at that time, so the action holds no pointer to this object.
    root->runAction(Sequence::create(CallFunc::create([] {
                                         if (auto* cp = AdsManager::getInstance()->getCrossPromotion()) cp->presented();
                                     }),
                                     TargetedAction::create(frame, EaseBackOut::create(ScaleTo::create(kScaleSeconds, 1)))));
    AdsManager::getInstance()->setCrossPromotionState(AdsManager::CrossPromotion::Shown);
    return true;
}

// --- Closing it ----------------------------------------------------------------------------------

void AdsCrossPromotion::close(Node* root, Sprite* frame) {
    // Puts the frame below the blocker, which has order 1, so that presses during the shrinking
    // end at the blocker and not at the frame's buttons.
    frame->setLocalZOrder(0);
    if (!root->getParent()) return;
    // The order matters: dismissed() has to run before RemoveSelf, because removing the root with
    // cleanup also ends the actions running on it.
    Action* closing = root->runAction(Sequence::create(
        TargetedAction::create(frame, EaseBackIn::create(ScaleTo::create(kScaleSeconds, 0))), CallFunc::create([] {
            if (auto* cp = AdsManager::getInstance()->getCrossPromotion()) cp->dismissed();
        }),
        RemoveSelf::create(true)));
    closing->setTag(kCloseActionTag);
}

// --- What the scene hears ------------------------------------------------------------------------

void AdsCrossPromotion::presented() {
    auto* ads = AdsManager::getInstance();
    // Passing false hides the banners without dropping the wishes, which dismissed() relies on to
    // bring back just the wanted ones.
    ads->hideBanner(false);
    ads->hideWebViewAds(false);
}

void AdsCrossPromotion::dismissed() {
    auto* ads = AdsManager::getInstance();
    ads->showBanner(false);
    ads->showWebViewAds(nullptr, Vec2(), false);
    ads->setCrossPromotionState(AdsManager::CrossPromotion::Dismissed);
    Game::getInstance()->battleStarted = true;
}
