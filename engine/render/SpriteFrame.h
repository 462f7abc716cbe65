// A picture inside a texture: the rectangle it occupies (pixels, y down from the texture's
// top-left), whether the sheet stored it turned a quarter clockwise, and how it sits in its
// untrimmed original.
#pragma once

#include <string>

#include "engine/base/Ref.h"
#include "engine/base/Types.h"

namespace engine {

class Texture;

class SpriteFrame : public Ref {
public:
    // The whole rectangle of a picture file; null (logged once) when the file is missing.
    static SpriteFrame* create(const std::string& file, const Rect& rect);
    static SpriteFrame* createWithTexture(Texture* texture, const Rect& rect);
    // `rect` has the picture's upright size even when it is stored rotated. `offset` is the
    // trimmed rectangle's centre minus the original's centre, y up.
    static SpriteFrame* createWithTexture(Texture* texture, const Rect& rect, bool rotated,
                                          const Vec2& offset, const Size& originalSize);

    SpriteFrame() = default;
    bool init(Texture* texture, const Rect& rect, bool rotated, const Vec2& offset,
              const Size& originalSize);
    SpriteFrame* clone() const;

    Texture* getTexture() const { return texture_; }
    const Rect& getRect() const { return rect_; }
    bool isRotated() const { return rotated_; }
    const Vec2& getOffset() const { return offset_; }
    const Size& getOriginalSize() const { return originalSize_; }
    // The sheet that provided the frame, or "" for frames made in code.
    const std::string& getSheet() const { return sheet_; }
    void setSheet(const std::string& sheet) { sheet_ = sheet; }

protected:
    ~SpriteFrame() override;

private:
    Texture* texture_ = nullptr;  // retained
    Rect rect_;
    bool rotated_ = false;
    Vec2 offset_;
    Size originalSize_;
    std::string sheet_;
};

}  // namespace engine
