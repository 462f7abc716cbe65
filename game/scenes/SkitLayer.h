// SkitLayer: the stage the game's skits are played on. Standing figures, a speech bubble with its
// text, lines advanced by the player's taps, and the staging of single lines read from the
// tables of StoryTables.h. The story player is one; the openings and the ending each hold one.
//
// Sections: set-up · playing the lines · what tests and the scenes read.
//
// A line comes up (playLine): the tap lock is cleared and a 2.5 s timer started that clears it
// again; the line's staging runs (a staging that starts a movement which must finish first sets
// the lock, and the movement's end or the timer clears it); the bubble goes over the figure of
// the line's speaker and shows the line's text. A tap plays the next line at once, but only once
// the skit has started, while it has not ended and while taps are not locked; after the last
// line the tap hands over to the skit's owner, which ends it.
//
// A temporary bubble shows the line after the current one over another figure, a moment after
// the current line came up, and so consumes that line; it goes when the next line is played.
#pragma once

#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/scene/Scene.h"
#include "scenes/StoryTables.h"

namespace engine {
class Animation;
class FiniteTimeAction;
class Label;
class Sprite;
}  // namespace engine

class SkitLayer : public engine::Layer {
public:
    // Taps wait at most this long after a line came up.
    static constexpr float kTapLockSeconds = 2.5f;
    // How long after its line a temporary bubble appears.
    static constexpr float kTempTalkDelay = 0.6f;
    static constexpr int kFigureZ = 2000;
    static constexpr int kBubbleZ = 2010;
    static constexpr int kItemZ = 4000;

    // Where the bubble of a speaker code goes: over which figure, how far from its position,
    // and in which of the two bubbles. While that figure is hidden the bubble goes over the
    // stand-in instead (a voice from the chest before its owners appear).
    struct SpeakerPlace {
        SkitFigure figure = SkitFigure::Hero;
        engine::Vec2 offset;
        bool secondBubble = false;
        SkitFigure standIn = SkitFigure::Hero;
        bool hasStandIn = false;
    };

    static SkitLayer* create();
    bool init() override;
    void update(float dt) override;

    // --- Set-up --------------------------------------------------------------------------------
    // Line k is the text under `key` at the path `prefix` + [k]; `speakers` holds one code per
    // line, and its length is the number of lines.
    void setLines(const std::string& key, std::vector<int> prefix, std::string_view speakers);
    void setSpeakerPlace(int code, const SpeakerPlace& place);
    void setStaging(std::span<const StageStep> steps) { staging_ = steps; }
    // What "{o}" stands for in the staging's frame names.
    void setOpponentPrefix(const std::string& prefix) { opponentPrefix_ = prefix; }
    // Makes the figure of a slot (replacing one there) as a child of the layer.
    engine::Sprite* addFigure(SkitFigure slot, const std::string& frame, const engine::Vec2& at,
                              int z = kFigureZ);
    // The figure loops `walk` while it walks and shows `standFrame` when it stops.
    void setWalk(SkitFigure slot, engine::Animation* walk, const std::string& standFrame);
    // The picture the darkening step darkens.
    void setBackground(engine::Sprite* background) { background_ = background; }
    // The speech bubble, and the second one when some speaker uses it.
    void makeBubbles(const std::string& frame, const std::string& secondFrame = "");
    // Bubbles stay between these x (none when left >= right).
    void setBubbleBounds(float left, float right) {
        boundsLeft_ = left;
        boundsRight_ = right;
    }
    // Temporary bubbles drift this far over 2 s while they show.
    void setTempDrift(const engine::Vec2& drift) { tempDrift_ = drift; }
    // Called by the tap that comes after the last line, and by playLine() once the lines are
    // used up.
    void setOnLinesDone(std::function<void()> done) { onLinesDone_ = std::move(done); }
    // The label every bubble holds: the language's text font, size 20, 235 wide, left and top
    // aligned, anchored at its top-left 15 in from the bubble's top-left corner.
    static engine::Label* makeTalkLabel(engine::Sprite* bubble);

    // --- Playing the lines ---------------------------------------------------------------------
    // Marks the skit started and plays its first line.
    void begin();
    void playLine();
    // The player's tap: the next line at once. Ignored before the start, after the end and
    // while locked; true when it was taken.
    bool tap();
    // Shows the line after the current one over `figure`; it hides after `seconds` (-1: it
    // stays until the next line). Does nothing once the lines are used up.
    void createTempTalk(engine::Sprite* figure, float seconds);
    // Stops the figure's walk and shows its standing frame.
    void stand(SkitFigure slot);
    void lockTaps();
    void releaseTaps();
    bool isTapLocked() const { return lockCount_ > 0; }
    void setEnded() { ended_ = true; }
    bool isStarted() const { return started_; }
    bool isEnded() const { return ended_; }

    // --- What tests and the scenes read --------------------------------------------------------
    int getLineIndex() const { return lineIndex_; }
    int getLineCount() const { return static_cast<int>(speakers_.size()); }
    std::string lineText(int line) const;
    // The line's speaker code, or -1 outside the lines.
    int speakerCode(int line) const;
    const SpeakerPlace& speakerPlace(int code) const;
    // The figure the bubble of `code` stands over now (its stand-in while it is hidden).
    engine::Sprite* speakerFigure(int code) const;
    engine::Sprite* getFigure(SkitFigure slot) const { return figures_[static_cast<int>(slot)]; }
    engine::Sprite* getBubble() const { return bubble_; }
    engine::Label* getBubbleLabel() const { return label_; }
    engine::Sprite* getSecondBubble() const { return secondBubble_; }
    engine::Label* getSecondBubbleLabel() const { return secondLabel_; }
    engine::Sprite* getTempBubble() const { return tempBubble_; }
    engine::Label* getTempLabel() const { return tempLabel_; }
    engine::Sprite* getBackground() const { return background_; }
    // The figures the staging brought in (story 39's former captains).
    const std::vector<engine::Sprite*>& getGuests() const { return guests_; }

protected:
    ~SkitLayer() override;

private:
    void runStaging(int line);
    void apply(const StageStep& step);
    // The movement of a step.
    engine::FiniteTimeAction* motionOf(const StageStep& step, engine::Sprite* figure) const;
    void placeBubble(engine::Sprite* bubble, int code) const;
    engine::Sprite* itemSprite();
    std::string expand(const char* frame) const;
    void lockFor(float seconds);

    std::string key_;
    std::vector<int> prefix_;
    std::string speakers_;
    SpeakerPlace places_[10];
    std::span<const StageStep> staging_;
    std::string opponentPrefix_;
    std::function<void()> onLinesDone_;

    engine::Sprite* figures_[SKIT_FIGURE_COUNT] = {};
    engine::RefPtr<engine::Animation> walks_[SKIT_FIGURE_COUNT];
    std::string standFrames_[SKIT_FIGURE_COUNT];
    bool walkMirror_[SKIT_FIGURE_COUNT] = {};
    bool walkMirrorSaved_[SKIT_FIGURE_COUNT] = {};
    float boundsLeft_ = 0, boundsRight_ = 0;
    std::vector<engine::Sprite*> guests_;
    engine::Sprite* background_ = nullptr;
    engine::Sprite* darkness_ = nullptr;
    engine::Sprite* bubble_ = nullptr;
    engine::Label* label_ = nullptr;
    engine::Sprite* secondBubble_ = nullptr;
    engine::Label* secondLabel_ = nullptr;
    engine::Sprite* tempBubble_ = nullptr;
    engine::Label* tempLabel_ = nullptr;
    engine::Vec2 tempDrift_;

    int lineIndex_ = 0;
    bool started_ = false;
    bool ended_ = false;
    int lockCount_ = 0;
    // The bubble of the current line and its speaker, kept together every frame.
    engine::Sprite* trackedBubble_ = nullptr;
    int trackedCode_ = -1;
    float bubbleWait_ = 0;
};
