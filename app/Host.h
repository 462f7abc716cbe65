// The two hosts: a window a person plays in, and the headless runner.
#pragma once

#include <memory>
#include <string>

#include "HostOptions.h"

namespace engine {
class Application;
}

// Makes the application the hosts run (the game's own).
std::unique_ptr<engine::Application> createApplication();

// Applies the options every host shares: locale, seed, save folder.
void applyCommonOptions(const HostOptions& options);

// Opens the save store in the save folder. A folder given with --save-dir that cannot hold the
// save (it cannot be made, or the store in it cannot be written) is an error: false, with the
// reason in `error`, rather than a run in which nothing is saved.
bool openSaveStore(const HostOptions& options, std::string& error);

// --screenshot as a full path (a relative one is taken from the current folder); "" for none.
std::string screenshotPath(const HostOptions& options);
// Writes the running scene to --screenshot, if given; false (reported) when it cannot.
bool writeScreenshot(const HostOptions& options);

// Tells the person who started the game why it did not launch (on stderr).
void reportLaunchFailure(const engine::Application& app);

int runHeadless(const HostOptions& options);
int runWindow(const HostOptions& options);
