// The bridge's test entry: no display, no sound card, no browser, a quiet log; the JVM starts
// with the first test that needs it, and whatever it prints as a JNI warning during a test
// fails that test.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "JniTestSupport.h"
#include "engine/base/Log.h"
#include "engine/platform/OpenUrl.h"

namespace {

class JniWarningsFail : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo&) override { jnitest::takeJvmOutput(); }
    void OnTestEnd(const testing::TestInfo&) override {
        const std::string said = jnitest::takeJvmOutput();
        if (said.find("WARNING in native method") != std::string::npos ||
            said.find("FATAL ERROR in native method") != std::string::npos || said.find("JNI ") != std::string::npos)
            ADD_FAILURE() << "the JVM reported a JNI fault:\n" << said;
    }
};

}  // namespace

int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    engine::setLogQuiet(true);
    engine::installUrlOpener(std::make_shared<engine::RecordingUrlOpener>());
    testing::InitGoogleTest(&argc, argv);
    testing::UnitTest::GetInstance()->listeners().Append(new JniWarningsFail);
    return RUN_ALL_TESTS();
}
