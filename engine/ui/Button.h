// A button with a normal, a pressed and a disabled picture (the last two optional: the normal
// picture stands in for them), and a short zoom while it is pressed.
//
// Buttons swallow the touches they take, so a button over another hides it; switch swallowing
// off for a full-screen catcher that only notices taps. Opacity does not matter to the hit
// test: a button at opacity 0 is an invisible tap area. Only hiding it stops its taps.
#pragma once

#include <string>

#include "engine/ui/Widget.h"

namespace engine {

class Sprite;

class Button : public Widget {
public:
    // How much a press grows the pictures by default (a tenth of their size).
    static constexpr float kDefaultZoomScale = 0.1f;
    // How long the press zoom takes each way.
    static constexpr float kZoomSeconds = 0.05f;

    static Button* create();
    // Empty names leave out the pressed or disabled picture.
    static Button* create(const std::string& normal, const std::string& pressed = "",
                          const std::string& disabled = "",
                          TextureResType type = TextureResType::Local);
    Button();
    bool init() override;
    bool init(const std::string& normal, const std::string& pressed, const std::string& disabled,
              TextureResType type);

    // --- pictures ----------------------------------------------------------------------------
    void loadTextures(const std::string& normal, const std::string& pressed,
                      const std::string& disabled, TextureResType type = TextureResType::Local);
    // The button takes the normal picture's size.
    void loadTextureNormal(const std::string& name, TextureResType type = TextureResType::Local);
    void loadTexturePressed(const std::string& name, TextureResType type = TextureResType::Local);
    void loadTextureDisabled(const std::string& name, TextureResType type = TextureResType::Local);
    const std::string& getNormalTextureName() const { return normal_.name; }
    const std::string& getPressedTextureName() const { return pressed_.name; }
    const std::string& getDisabledTextureName() const { return disabled_.name; }
    Sprite* getRendererNormal() const { return normal_.sprite; }
    Sprite* getRendererClicked() const { return pressed_.sprite; }
    Sprite* getRendererDisabled() const { return disabled_.sprite; }
    // The picture showing now (null when the button has none).
    Sprite* getShownRenderer() const;

    // --- press zoom --------------------------------------------------------------------------
    void setPressedActionEnabled(bool enabled);
    bool isPressedActionEnabled() const { return pressedActionEnabled_; }
    // The growth while pressed, as a fraction of the size; 0 keeps the size.
    void setZoomScale(float scale) { zoomScale_ = scale; }
    float getZoomScale() const { return zoomScale_; }

protected:
    void onPressStateChangedToNormal() override;
    void onPressStateChangedToPressed() override;
    void onPressStateChangedToDisabled() override;
    Widget* createCloneInstance() const override;
    void copySpecialProperties(const Widget* model) override;
    void onContentSizeChanged() override;

private:
    struct Picture {
        Sprite* sprite = nullptr;  // a child of the button
        std::string name;
        TextureResType type = TextureResType::Local;
    };
    void load(Picture& picture, const std::string& name, TextureResType type, int z);
    void showOnly(Sprite* shown);
    void zoomTo(float scale, bool animated);
    void placeRenderers();

    Picture normal_, pressed_, disabled_;
    bool pressedActionEnabled_ = true;
    float zoomScale_ = kDefaultZoomScale;
};

}  // namespace engine
