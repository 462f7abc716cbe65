// The two notices a main scene shows once at its start, headless: after the last story's ending
// pictures (with its mail to the game's support) and after the second part's opening (with its
// sound); each once per setting of its flag.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/scene/Label.h"
#include "platform/LocaleManager.h"
#include "support/MainSceneFixture.h"

namespace {

int count(const std::vector<std::string>& calls, const std::string& call) {
    return static_cast<int>(std::count(calls.begin(), calls.end(), call));
}

class StartNoticesTest : public MainSceneTest {
protected:
    // The next main scene, as the story or the opening hands over to it with the flags set now.
    void enterNewMainScene() {
        engine::Director::getInstance()->replaceScene(GameScene::create());
        runFrames(2);
        scene = runningMainScene();
        ASSERT_NE(scene, nullptr);
    }
    engine::Node* notice(const char* name) const { return scene->getChildByName(name); }
};

TEST_F(StartNoticesTest, TheGameFinishedNoticeShowsOnceAndSendsTheSupportMail) {
    saveFinishedPlayer();
    bridge->packageVersion = "1.2.3";
    bridge->osVersion = "14";
    bridge->modelName = "Pixel Test";
    launchIntoBattle();
    EXPECT_EQ(notice("noticeEnd"), nullptr) << "nothing without the flag";
    game->endingNoticePending = true;
    enterNewMainScene();
    engine::Node* end = notice("noticeEnd");
    ASSERT_NE(end, nullptr);
    EXPECT_FALSE(game->endingNoticePending);
    EXPECT_EQ(end->getPosition(), Game::SCREEN_CENTER);
    EXPECT_EQ(end->getLocalZOrder(), 10100);
    runSeconds(0.3f);
    EXPECT_EQ(end->getScale(), 1) << "it pops in";
    ASSERT_TRUE(tapNode("noticeEndMail"));
    ASSERT_EQ(bridge->mails.size(), 1u);
    EXPECT_EQ(bridge->mails[0].address, "support@quenmoor.invalid");
    EXPECT_EQ(bridge->mails[0].subject, "Quenmoor Android v1.2.3");
    EXPECT_EQ(bridge->mails[0].body, LocalizedString("TEXT_HELP_MAIL_ENTER_CONTENT") + "\nOS: Android 14\nDevice: Pixel Test\n");
    ASSERT_TRUE(tapNode("noticeEndClose"));
    runSeconds(0.3f);
    EXPECT_FALSE(end->isVisible());
    EXPECT_FALSE(tapNode("noticeEndMail")) << "gone with its notice";
    enterNewMainScene();
    EXPECT_EQ(notice("noticeEnd"), nullptr) << "once per setting of the flag";
}

TEST_F(StartNoticesTest, TheNewTowersNoticeShowsOnceWithItsSoundAndItsMarkedWords) {
    saveFinishedPlayer();
    launchIntoBattle();
    game->newTowersNoticePending = true;
    clearCalls();
    enterNewMainScene();
    engine::Node* towers = notice("noticeTowers");
    ASSERT_NE(towers, nullptr);
    EXPECT_FALSE(game->newTowersNoticePending);
    const std::string sound = "AudioManager::playSfx(sounds/SFX/broadcasting-start1.mp3)";
    runSeconds(0.4f);
    EXPECT_EQ(count(calls(), sound), 0);
    runSeconds(0.2f);
    EXPECT_EQ(count(calls(), sound), 1) << "half a second after the pop-in starts";
    // The marked runs are coloured and their marks dropped.
    bool descriptionFound = false;
    for (engine::Node* child : towers->getChildren())
        if (auto* label = dynamic_cast<engine::Label*>(child)) {
            const std::string& text = label->getString();
            if (text.find('\n') == std::string::npos) continue;
            descriptionFound = true;
            EXPECT_EQ(text.find('{'), std::string::npos) << text;
            EXPECT_EQ(text.find('['), std::string::npos) << text;
        }
    EXPECT_TRUE(descriptionFound);
    ASSERT_TRUE(tapNode("noticeTowersClose"));
    runSeconds(0.3f);
    EXPECT_FALSE(towers->isVisible());
    enterNewMainScene();
    EXPECT_EQ(notice("noticeTowers"), nullptr);
}

}  // namespace
