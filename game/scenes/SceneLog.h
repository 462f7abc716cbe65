// The scenes a run has entered, in order, with the game time of each entry, for the headless
// run's closing line ("scenes"); with the language, whether the opening was watched, and the
// story playing.
#pragma once

#include <string>
#include <vector>

#include "engine/platform/HostHooks.h"

namespace engine {
class Scene;
}

struct SceneEntry {
    std::string name;
    double gameSeconds = 0;
};

// Each scene of the flow calls this from its onEnter.
void noteSceneEntered(const engine::Scene* scene);
const std::vector<SceneEntry>& enteredScenes();
// Tests: forget the entries.
void clearEnteredScenes();
// The closing line's members "scenes", "language", "openingFinished" and "story".
engine::SummaryMembers flowSummary();
