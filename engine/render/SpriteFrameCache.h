// Sprite frames by name, loaded from property-list sheets. Frame names carry their folders
// ("EFF/00_effect_00.png"). Removing a sheet removes exactly the frames it provided, so the
// language sheets can be swapped while the game runs.
//
// A sheet may spread its frames over several pages (textures): its metadata then lists the
// pages (file name and size each) and every frame names its page by number, 0 when it names
// none. Loading a sheet reads only its descriptor and the pages' sizes; the pictures are
// decoded when first drawn (see TextureCache), so names, rectangles and sizes are there at once.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/Ref.h"

namespace engine {

class SpriteFrame;
class Texture;

class SpriteFrameCache {
public:
    static SpriteFrameCache* getInstance();
    static void resetInstance();

    // Adds every frame of the sheet; the texture is the file its metadata names, beside the
    // sheet. A sheet already loaded is not read again. False (logged) when the sheet or its
    // texture cannot be read.
    bool addSpriteFramesWithFile(const std::string& sheet);
    // Parses sheet text; `sheetPath` names the sheet and the folder its texture is in.
    bool addSpriteFramesWithData(const std::string& plist, const std::string& sheetPath);
    bool isSpriteFramesWithFileLoaded(const std::string& sheet) const;
    // Removes the frames this sheet provided (frames another sheet replaced since stay) and
    // lets go of its texture.
    void removeSpriteFramesFromFile(const std::string& sheet);
    // The pages of a loaded sheet (empty for one not loaded).
    std::vector<Texture*> getSheetTextures(const std::string& sheet) const;

    void addSpriteFrame(SpriteFrame* frame, const std::string& name);
    void removeSpriteFrameByName(const std::string& name);
    void removeSpriteFrames();

    // Null (logged once per name) when no sheet provides it.
    SpriteFrame* getSpriteFrameByName(const std::string& name) const;
    // The same without the log line, for code that checks first.
    SpriteFrame* findSpriteFrame(const std::string& name) const;
    bool hasSpriteFrame(const std::string& name) const { return findSpriteFrame(name) != nullptr; }
    size_t frameCount() const { return frames_.size(); }

    // A 32 × 32 checker that stands in for frames no sheet provides.
    SpriteFrame* getPlaceholderFrame();

    ~SpriteFrameCache();

private:
    SpriteFrameCache() = default;
    std::string sheetKey(const std::string& sheet) const;

    std::unordered_map<std::string, RefPtr<SpriteFrame>> frames_;
    // Sheet key → the names it added and its pages' cache keys.
    struct SheetRecord {
        std::vector<std::string> names;
        std::vector<std::string> textureKeys;
    };
    std::unordered_map<std::string, SheetRecord> sheets_;
    RefPtr<SpriteFrame> placeholder_;
};

}  // namespace engine
