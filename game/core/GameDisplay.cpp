// Game: display helpers shared by the screens: marked runs of a label in a highlight colour,
// and big numbers shown as digit labels with unit images.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core/Game.h"
#include "engine/scene/Label.h"
#include "engine/scene/LabelAtlas.h"
#include "engine/scene/Sprite.h"

// --- Marked runs -----------------------------------------------------------------------------------

namespace {

// Bytes of the UTF-8 character that starts with `lead`, as the label counts characters.
int utf8Length(unsigned char lead) {
    if (lead >= 0xF0) return 4;
    if (lead >= 0xE0) return 3;
    if (lead >= 0xC0) return 2;
    return 1;
}

bool opensRun(char c) { return c == '{' || c == '['; }
bool closesRun(char c) { return c == '}' || c == ']'; }

}  // namespace

void Game::changeLabelColor(engine::Label* label, const engine::Color3B& color) {
    if (!label) return;
    const std::string marked = label->getString();

    // The text without its markers. A run opens at "{" or "[" outside a run and closes at "}"
    // or "]" inside one, whichever bracket opened it; any other bracket is ordinary text.
    std::string plain;
    plain.reserve(marked.size());
    bool inRun = false;
    for (char c : marked) {
        if (!inRun && opensRun(c)) {
            inRun = true;
        } else if (inRun && closesRun(c)) {
            inRun = false;
        } else {
            plain += c;
        }
    }
    // A text without markers stays as it is.
    if (plain.size() != marked.size()) label->setString(plain);

    // The letters take their colours as they are: the label's colour is not laid over them a
    // second time, so a highlighted letter shows exactly the highlight colour and every other
    // letter the label's own.
    const engine::Color3B own = label->getColor();
    label->setCascadeColorEnabled(false);
    int characters = 0, markers = 0;
    inRun = false;
    for (size_t i = 0; i < marked.size();) {
        const char c = marked[i];
        const size_t length = std::min<size_t>(utf8Length(static_cast<unsigned char>(c)), marked.size() - i);
        if (!inRun && opensRun(c)) {
            inRun = true;
            ++markers;
        } else if (inRun && closesRun(c)) {
            inRun = false;
            ++markers;
        } else if (engine::Sprite* letter = label->getLetter(characters - markers)) {
            letter->setColor(inRun ? color : own);
        }
        ++characters;
        i += length;
    }
}

// --- Big numbers as digit labels and unit images ---------------------------------------------------

namespace {

float widthOf(const engine::Node* node) {
    return node->getContentSize().width * std::fabs(node->getScaleX());
}

// Puts a piece's left edge at `left`, wherever its anchor point is.
void placeLeftEdge(engine::Node* node, float left) {
    node->setPositionX(left + node->getAnchorPoint().x * widthOf(node));
}

void showTrillion(engine::LabelAtlas* const* labels, engine::Sprite* const* units,
                  const std::string& prefix, int count, const TrillionNumber& value, bool alignLeft,
                  engine::Sprite* anchor, float gapOutsideJapanese) {
    if (count <= 0) return;
    std::vector<TrillionNumber::DigitSlot> slots(static_cast<size_t>(count));
    value.getDigitSlots(slots);

    // The pieces shown, in reading order, and whether a gap comes before each.
    std::vector<engine::Node*> pieces;
    std::vector<bool> gapBefore;
    const float gap = TrillionNumber::getType() == 0 ? 0.0f : gapOutsideJapanese;
    bool afterUnit = false;
    for (int j = 0; j < count; ++j) {
        const TrillionNumber::DigitSlot& slot = slots[static_cast<size_t>(j)];
        engine::LabelAtlas* label = labels[j];
        engine::Sprite* unit = units ? units[j] : nullptr;
        if (label) {
            label->setString(std::to_string(slot.value));
            label->setVisible(slot.labelShown);
            if (slot.labelShown) {
                pieces.push_back(label);
                gapBefore.push_back(afterUnit);
                afterUnit = false;
            }
        }
        if (unit) {
            unit->setVisible(slot.unitShown);
            if (slot.unitShown) {
                unit->setSpriteFrame(TrillionNumber::getUnitImageName(prefix, slot.position));
                pieces.push_back(unit);
                gapBefore.push_back(true);
                afterUnit = true;
            }
        }
    }

    if (alignLeft) {
        float x = labels[0] ? labels[0]->getPositionX() -
                                  labels[0]->getAnchorPoint().x * widthOf(labels[0])
                            : 0.0f;
        for (size_t k = 0; k < pieces.size(); ++k) {
            if (gapBefore[k]) x += gap;
            placeLeftEdge(pieces[k], x);
            x += widthOf(pieces[k]);
        }
        if (anchor) placeLeftEdge(anchor, x);
    } else {
        // Leftwards from the anchor: the last piece ends where the anchor begins.
        float x = anchor ? anchor->getPositionX() - anchor->getAnchorPoint().x * widthOf(anchor)
                         : 0.0f;
        for (size_t k = pieces.size(); k-- > 0;) {
            x -= widthOf(pieces[k]);
            placeLeftEdge(pieces[k], x);
            if (gapBefore[k]) x -= gap;
        }
    }
}

}  // namespace

void Game::setTrillionImg(engine::LabelAtlas* const* labels, engine::Sprite* const* units,
                          const std::string& prefix, int count, const TrillionNumber& value,
                          bool alignLeft, engine::Sprite* anchor) {
    showTrillion(labels, units, prefix, count, value, alignLeft, anchor, 8.0f);
}

void Game::setTrillionHead(engine::LabelAtlas* const* labels, engine::Sprite* const* units,
                           const std::string& prefix, int count, const TrillionNumber& value,
                           bool alignLeft, engine::Sprite* anchor) {
    showTrillion(labels, units, prefix, count, value, alignLeft, anchor, 7.0f);
}
