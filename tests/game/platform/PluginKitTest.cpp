// The plug-in kit at start-up: the configuration asset's text reaches both plug-ins, which are
// set up with the game as their listener; the Chinese-market build calls no plug-in at all.
#include "platform/PluginKit.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/Game.h"
#include "engine/platform/FileUtils.h"
#include "support/FakeGameServices.h"
#include "support/GameFixture.h"

namespace {

// Starts the game with a fake game services plug-in in place and checks what each plug-in was
// handed. The fixture installs the fake before the test body runs, so initInstance meets it at
// start-up; the tests then read the results back from PluginKit, the fake, the store review object
// and the recorded calls.
class PluginKitTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        auto fake = std::make_unique<FakeGameServices>();
        // The raw pointer is taken before the move, because the unique_ptr is empty afterwards;
        // the fixture only looks through it and must not delete it.
        services = fake.get();
        GameServicesPlugin::install(std::move(fake));
    }
    FakeGameServices* services = nullptr;
};

TEST_F(PluginKitTest, TheConfigurationTextReachesBothPluginsBeforeTheyStart) {
    Game* game = Game::getInstance();
    game->initInstance();
    const std::string text = engine::FileUtils::getInstance()->getStringFromFile(PluginKit::kConfigFile);
    // Without this check two empty texts would compare equal below and prove nothing.
    ASSERT_NE(text.find("\"storeReview\""), std::string::npos) << "the asset exists";
    EXPECT_EQ(PluginKit::configText(), text);
    EXPECT_EQ(services->configText, text);
    EXPECT_EQ(services->listener, game);
    auto* review = dynamic_cast<DesktopStoreReview*>(StoreReviewPlugin::get());
    ASSERT_NE(review, nullptr);
    EXPECT_EQ(review->configText(), text);
    EXPECT_EQ(review->listener(), game);
    EXPECT_EQ(review->promptsShown(), 0) << "the desktop never prompts";
    EXPECT_LT(indexOf("StoreReview::configure"), indexOf("StoreReview::init"));
    EXPECT_LT(indexOf("StoreReview::init"), indexOf("PluginKit::initGameServices"));
}

TEST_F(PluginKitTest, TheChineseMarketBuildKeepsItsTextAndCallsNoPlugin) {
    // Set before initInstance, so that the whole start-up runs as the Chinese-market build.
    bridge->chinaRelease = true;
    Game::getInstance()->initInstance();
    EXPECT_EQ(PluginKit::configuredFile(), PluginKit::kChinaConfigFile);
    EXPECT_EQ(PluginKit::configText(),
              engine::FileUtils::getInstance()->getStringFromFile(PluginKit::kChinaConfigFile));
    EXPECT_EQ(services->configText, "");
    EXPECT_EQ(services->listener, nullptr);
    for (const auto& call : calls()) EXPECT_EQ(call.find("StoreReview::"), std::string::npos) << call;
    EXPECT_FALSE(Game::getInstance()->isSignedInGameCenter());
    // An explicit sign-in after start-up must leave the fake untouched too.
    Game::getInstance()->signInGameCenter();
    EXPECT_FALSE(services->signedIn);
}

}  // namespace
