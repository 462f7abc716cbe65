// The language list the settings panel opens: the player picks a display language or closes
// the list. `onSelect` receives the language value (LocaleManager.h), `onClose` runs when the
// list's close button is tapped. Null when it cannot be built.
#pragma once

#include <functional>

namespace engine {
class Node;
}

engine::Node* createLanguageList(std::function<void(int language)> onSelect, std::function<void()> onClose);
