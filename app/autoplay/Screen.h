// What a player sees of the running scene, looked at once: its named nodes that show, where each
// shows on the screen, and whether it would take a touch.
//
// A node shows when it and every node above it are visible and some part of its rectangle, as
// placed, scaled and turned, lies on the screen and inside every scroll or page view above it
// (content scrolled out of a list or off a page is not seen). A node at scale 0 or with no area
// never shows; opacity does not matter (an invisible button is still a tap area). A shown node
// is enabled when no widget at or above it is disabled.
//
// The nodes are the scene's own: a look is good for the moment it was taken, until the next
// touch or frame changes the scene.
//
// Sections: looking · finding · reading.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Types.h"

namespace engine {
class Node;
}

namespace autoplay {

class Screen {
public:
    struct Shown {
        engine::Node* node = nullptr;
        engine::Rect rect;  // the part of the node on screen, world (design) units
        bool enabled = true;
    };

    // --- looking -------------------------------------------------------------------------------
    // The running scene as it is now (nothing shows while no scene runs).
    static Screen look();
    // The nodes below `root` (itself included), on the director's visible screen.
    static Screen lookAt(engine::Node* root);

    // The visible screen in design units.
    const engine::Rect& bounds() const { return bounds_; }
    // Every named node that shows, in drawing-tree order (parents before their children).
    const std::vector<Shown>& shown() const { return shown_; }

    // --- finding -------------------------------------------------------------------------------
    // The first shown node of that name, or null.
    const Shown* find(std::string_view name) const;
    // The first shown and enabled node of that name, or null: what a finger can press.
    const Shown* findTappable(std::string_view name) const;
    // Every shown node of that name (several nodes may share one).
    std::vector<const Shown*> findAll(std::string_view name) const;
    bool isShown(std::string_view name) const { return find(name) != nullptr; }
    // The look's record of a node, null when it is not among the shown named nodes.
    const Shown* recordOf(const engine::Node* node) const;

    // --- reading -------------------------------------------------------------------------------
    // Where to tap a shown node: the centre of its part on screen.
    static engine::Vec2 centre(const Shown& shown);
    // The texts of the labels at and below the node (text widgets hold a label), in tree order,
    // joined by a space.
    static std::string textOf(const engine::Node* node);
    // The first whole number written in the shown node's text ("12/20" reads 12, "Floor 7F" 7);
    // nothing when the node does not show or its text holds no digits.
    std::optional<long long> numberOf(std::string_view name) const;

    // A page view's pages: the one shown or being turned to (0 while there are none), the width
    // of one page in the view's own units, and whether the pages are moving (turning by
    // themselves or dragged). Nothing when the node is no page view.
    struct Pages {
        int current = 0;
        float width = 0;
        bool moving = false;
    };
    static std::optional<Pages> pagesOf(const engine::Node* node);

private:
    engine::Rect bounds_;
    std::vector<Shown> shown_;
};

// The first whole number written in a text, as numberOf reads it.
std::optional<long long> firstNumberIn(std::string_view text);

}  // namespace autoplay
