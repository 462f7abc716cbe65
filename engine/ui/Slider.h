// A horizontal slider: a track, the filled part of it up to the knob, and the knob. A touch on
// the track or the knob puts the knob under the finger; the percentage follows it.
#pragma once

#include <functional>
#include <string>

#include "engine/base/Ref.h"
#include "engine/ui/Widget.h"

namespace engine {

class Sprite;

class Slider : public Widget {
public:
    enum class EventType {
        OnPercentageChanged,  // the knob moved to another percentage
        OnSlideBallDown,      // the finger took the knob
        OnSlideBallUp,        // the finger let go of the knob
        OnSlideBallCancel,    // the touch was cancelled
    };
    using EventCallback = std::function<void(Ref* sender, EventType type)>;

    static Slider* create();
    static Slider* create(const std::string& bar, const std::string& knob,
                          TextureResType type = TextureResType::Local);
    Slider();
    bool init() override;

    // --- pictures ----------------------------------------------------------------------------
    // The slider takes the track's size.
    void loadBarTexture(const std::string& name, TextureResType type = TextureResType::Local);
    void loadProgressBarTexture(const std::string& name,
                                TextureResType type = TextureResType::Local);
    void loadSlidBallTextures(const std::string& normal, const std::string& pressed = "",
                              const std::string& disabled = "",
                              TextureResType type = TextureResType::Local);
    Sprite* getBarRenderer() const { return bar_; }
    Sprite* getProgressRenderer() const { return progress_.get(); }
    Sprite* getSlidBallRenderer() const { return knob_; }

    // --- value -------------------------------------------------------------------------------
    void setMaxPercent(int maxPercent);
    int getMaxPercent() const { return maxPercent_; }
    // Kept between 0 and the maximum.
    void setPercent(int percent);
    int getPercent() const { return percent_; }
    // The percentage a point on the track stands for (the point in world space).
    int percentAt(const Vec2& worldPoint) const;

    void addEventListener(EventCallback callback) { eventCallback_ = std::move(callback); }

    // --- touch -------------------------------------------------------------------------------
    // The track and the knob both take touches.
    bool hitTest(const Vec2& worldPoint, const Camera* camera, Vec2* nodePoint) const override;
    bool onTouchBegan(int touchId, const Vec2& worldPoint) override;
    void onTouchMoved(int touchId, const Vec2& worldPoint) override;
    void onTouchEnded(int touchId, const Vec2& worldPoint) override;
    void onTouchCancelled(int touchId, const Vec2& worldPoint) override;

    void draw(RenderContext& context, const AffineTransform& worldTransform) override;

protected:
    void onPressStateChangedToNormal() override;
    void onPressStateChangedToPressed() override;
    void onPressStateChangedToDisabled() override;
    Widget* createCloneInstance() const override;
    void copySpecialProperties(const Widget* model) override;
    void onContentSizeChanged() override;

private:
    struct Names {
        std::string bar, progress, knob, knobPressed, knobDisabled;
        TextureResType barType = TextureResType::Local, progressType = TextureResType::Local,
                       knobType = TextureResType::Local;
    };
    void placeKnob();
    void showKnob(Sprite* shown);
    void dispatchEvent(EventType type);
    // Moves the knob to the point and reports a change of percentage.
    void slideTo(const Vec2& worldPoint);

    Sprite* bar_ = nullptr;     // a child, behind everything
    RefPtr<Sprite> progress_;   // drawn clipped by the slider itself
    Sprite* knob_ = nullptr;    // children, in front
    Sprite* knobPressed_ = nullptr;
    Sprite* knobDisabled_ = nullptr;
    Names names_;
    int maxPercent_ = 100;
    int percent_ = 0;
    EventCallback eventCallback_;
};

}  // namespace engine
