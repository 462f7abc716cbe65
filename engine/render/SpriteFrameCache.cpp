/*
 * Turns XML property-list sprite sheets into named frames and remembers which frames and texture
 * pages each sheet brought. A load resolves the pages through TextureCache first, then checks each
 * frame against its page before storing it. The record kept per sheet lets removal undo the load
 * without taking frames or pages that now belong to other sheets. Sheets loaded from files are
 * recorded under their full path, so lookups by sheet name first go through sheetKey.
 */
#include "engine/render/SpriteFrameCache.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"

namespace engine {
namespace {

// Returned by reference so that resetInstance can empty the slot; the next getInstance then builds
// a fresh cache, and pointers to the old one are dead.
std::unique_ptr<SpriteFrameCache>& instanceSlot() {
    static std::unique_ptr<SpriteFrameCache> instance;
    return instance;
}

// --- property-list reading -------------------------------------------------------------------

// The value element that follows <key>name</key> in a dict, or an empty node.
pugi::xml_node valueFor(pugi::xml_node dict, const char* name) {
    // Looks at direct children only, so a key of the same name inside a nested dict is not found.
    // An empty node yields "" for its name and text, which lets callers chain lookups without
    // checking each step.
    for (pugi::xml_node child = dict.first_child(); child; child = child.next_sibling()) {
        if (std::strcmp(child.name(), "key") == 0 && std::strcmp(child.child_value(), name) == 0) {
            pugi::xml_node value = child.next_sibling();
            while (value && value.type() != pugi::node_element) value = value.next_sibling();
            return value;
        }
    }
    return {};
}

// The order of `names` decides, not the order in the document: a later name is tried only when the
// earlier ones are absent.
pugi::xml_node firstOf(pugi::xml_node dict, std::initializer_list<const char*> names) {
    for (const char* name : names)
        if (pugi::xml_node value = valueFor(dict, name)) return value;
    return {};
}

// The numbers of "{{x,y},{w,h}}" or "{w,h}" in order.
std::vector<float> numbersIn(const char* text) {
    // Everything that cannot start a number is skipped, so "{{2,3},{40,50}}" gives 2, 3, 40, 50.
    // Callers judge the text by how many numbers come back.
    std::vector<float> numbers;
    const char* p = text;
    while (*p) {
        if ((*p >= '0' && *p <= '9') || *p == '-' || *p == '+' || *p == '.') {
            char* end = nullptr;
            float value = std::strtof(p, &end);
            // A lone sign or dot parses as nothing and leaves `end` at `p`; without this step the
            // loop would never move on.
            if (end == p) {
                ++p;
                continue;
            }
            numbers.push_back(value);
            p = end;
        } else {
            ++p;
        }
    }
    return numbers;
}

bool readRect(pugi::xml_node value, Rect& out) {
    std::vector<float> n = numbersIn(value.child_value());
    if (n.size() != 4) return false;
    out = Rect(n[0], n[1], n[2], n[3]);
    return true;
}

// Leaves `a` and `b` untouched unless there are exactly two numbers, so callers set defaults first
// and may ignore the result.
bool readPair(pugi::xml_node value, float& a, float& b) {
    std::vector<float> n = numbersIn(value.child_value());
    if (n.size() != 2) return false;
    a = n[0];
    b = n[1];
    return true;
}

// Keeps the trailing slash: "ui/hero.plist" gives "ui/" and "hero.plist" gives "", so a file name
// can be appended either way.
std::string folderOf(const std::string& path) {
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

}  // namespace

SpriteFrameCache* SpriteFrameCache::getInstance() {
    auto& slot = instanceSlot();
    if (!slot) slot.reset(new SpriteFrameCache());
    return slot.get();
}

void SpriteFrameCache::resetInstance() { instanceSlot().reset(); }

SpriteFrameCache::~SpriteFrameCache() = default;

std::string SpriteFrameCache::sheetKey(const std::string& sheet) const {
    FileUtils* files = FileUtils::getInstance();
    // A name with no file behind it is its own key, which still finds sheets added from data under
    // such a name.
    return files->isFileExist(sheet) ? files->fullPathForFilename(sheet) : sheet;
}

bool SpriteFrameCache::isSpriteFramesWithFileLoaded(const std::string& sheet) const {
    return sheets_.count(sheetKey(sheet)) != 0;
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& sheet) {
    std::string path = FileUtils::getInstance()->fullPathForFilename(sheet);
    if (path.empty()) return false;
    // A sheet already recorded counts as success and is not read again.
    if (sheets_.count(path)) return true;
    return addSpriteFramesWithData(FileUtils::getInstance()->getStringFromFile(path), path);
}

bool SpriteFrameCache::addSpriteFramesWithData(const std::string& plist, const std::string& sheetPath) {
    auto fail = [&](const std::string& why) {
        logOnce("bad sheet:" + sheetPath, "sprite sheet " + sheetPath + ": " + why);
        return false;
    };
    pugi::xml_document document;
    pugi::xml_parse_result parsed = document.load_buffer(plist.data(), plist.size());
    if (!parsed) return fail(std::string("not a property list (") + parsed.description() + ")");
    pugi::xml_node root = document.child("plist").child("dict");
    pugi::xml_node frames = valueFor(root, "frames");
    // Also catches a missing "frames" key, since an empty node's name is "".
    if (!root || std::strcmp(frames.name(), "dict") != 0) return fail("no frames");

    // The pages sit beside the sheet: those the metadata lists, else its one texture file,
    // else the sheet's own name with ".png".
    std::vector<std::string> pageNames;
    pugi::xml_node metadata = valueFor(root, "metadata");
    if (pugi::xml_node pages = valueFor(metadata, "pages"); std::strcmp(pages.name(), "array") == 0) {
        for (pugi::xml_node page = pages.child("dict"); page; page = page.next_sibling("dict"))
            pageNames.push_back(firstOf(page, {"textureFileName", "realTextureFileName"}).child_value());
    } else if (metadata) {
        // Metadata without a texture name adds an empty string here, which the loop below replaces
        // with the default.
        pageNames.push_back(firstOf(metadata, {"textureFileName", "realTextureFileName"}).child_value());
    }
    if (pageNames.empty()) pageNames.emplace_back();
    for (std::string& name : pageNames) {
        if (!name.empty()) continue;
        // For "ui/hero.plist" the name becomes "ui/hero.png" and then "hero.png"; the folder is
        // dropped because it is put back when the page is looked up.
        name = sheetPath;
        size_t dot = name.rfind('.');
        name = (dot == std::string::npos ? name : name.substr(0, dot)) + ".png";
        name = name.substr(folderOf(name).size());
    }
    FileUtils* files = FileUtils::getInstance();
    std::vector<Texture*> textures;
    SheetRecord record;
    for (const std::string& name : pageNames) {
        std::string besideSheet = folderOf(sheetPath) + name;
        std::string key = files->isFileExist(besideSheet) ? files->fullPathForFilename(besideSheet)
                                                          : files->fullPathForFilename(name);
        Texture* texture = key.empty() ? nullptr : TextureCache::getInstance()->addImage(key);
        // A failed page still takes its place in both lists, so a frame's page number stays a
        // valid index and removal can skip the empty key.
        if (!texture) key.clear();
        textures.push_back(texture);
        record.textureKeys.push_back(key);
    }
    // A sheet without any page fails; one missing some pages keeps the frames of the others.
    if (std::none_of(textures.begin(), textures.end(), [](Texture* t) { return t != nullptr; }))
        return fail("texture " + pageNames.front() + " cannot be read");
    for (size_t i = 0; i < textures.size(); ++i)
        if (!textures[i])
            logOnce("bad page:" + sheetPath + ":" + pageNames[i],
                    "sprite sheet " + sheetPath + ": texture " + pageNames[i] + " cannot be read");

    for (pugi::xml_node key = frames.child("key"); key; key = key.next_sibling("key")) {
        std::string name = key.child_value();
        pugi::xml_node entry = key.next_sibling();
        while (entry && entry.type() != pugi::node_element) entry = entry.next_sibling();
        if (name.empty() || std::strcmp(entry.name(), "dict") != 0) continue;

        Rect rect;
        if (!readRect(firstOf(entry, {"frame", "textureRect"}), rect)) {
            logOnce("bad frame:" + sheetPath + ":" + name, "sprite sheet " + sheetPath + ": frame " + name +
                                                               " has no rectangle");
            continue;
        }
        // Frames that name no page are on the first one.
        long page = 0;
        if (pugi::xml_node value = valueFor(entry, "page")) page = std::strtol(value.child_value(), nullptr, 10);
        if (page < 0 || page >= static_cast<long>(textures.size())) {
            logOnce("bad frame:" + sheetPath + ":" + name,
                    "sprite sheet " + sheetPath + ": frame " + name + " is on a page the sheet does not list");
            continue;
        }
        if (!textures[static_cast<size_t>(page)]) continue;  // its page was reported above
        Texture* texture = textures[static_cast<size_t>(page)];
        // Property lists write booleans as the elements true and false, so the element's name is
        // tested, not its text.
        bool rotated = std::strcmp(firstOf(entry, {"rotated", "textureRotated"}).name(), "true") == 0;
        Vec2 offset;
        readPair(firstOf(entry, {"offset", "spriteOffset"}), offset.x, offset.y);
        // Without a usable source size the frame counts as untrimmed: its original is as large as
        // its rectangle.
        Size original = rect.size;
        readPair(firstOf(entry, {"sourceSize", "spriteSourceSize"}), original.width, original.height);
        // The rectangle (turned, when stored turned) must lie inside its page.
        const float spanW = rotated ? rect.size.height : rect.size.width;
        const float spanH = rotated ? rect.size.width : rect.size.height;
        // The sheet gives the upright size, so a turned 40 x 100 frame covers 100 x 40 on the
        // page: it fits a 128 x 64 texture although its upright size would not.
        if (rect.origin.x < 0 || rect.origin.y < 0 || spanW <= 0 || spanH <= 0 ||
            rect.origin.x + spanW > static_cast<float>(texture->getPixelsWide()) ||
            rect.origin.y + spanH > static_cast<float>(texture->getPixelsHigh())) {
            logOnce("bad frame:" + sheetPath + ":" + name,
                    "sprite sheet " + sheetPath + ": frame " + name + " lies outside its texture");
            continue;
        }

        SpriteFrame* frame = SpriteFrame::createWithTexture(texture, rect, rotated, offset, original);
        if (!frame) continue;
        frame->setSheet(sheetPath);
        // A name already in use passes to the newer frame; the sheet name set on the frame tells
        // later whose it is.
        frames_[name] = frame;
        record.names.push_back(std::move(name));
    }
    // Recorded only at the end, so a load that failed earlier leaves no record and can be tried
    // again.
    sheets_[sheetPath] = std::move(record);
    return true;
}

void SpriteFrameCache::removeSpriteFramesFromFile(const std::string& sheet) {
    auto it = sheets_.find(sheetKey(sheet));
    if (it == sheets_.end()) return;
    const std::string& key = it->first;
    for (const std::string& name : it->second.names) {
        auto frame = frames_.find(name);
        // If sheets A and B both define "hero" and B was loaded last, removing A must leave B's
        // frame in place.
        if (frame != frames_.end() && frame->second->getSheet() == key) frames_.erase(frame);
    }
    // Taken out before the record is erased. Erasing first also means the search below sees only
    // other sheets, so this sheet's own use does not count as sharing.
    std::vector<std::string> textureKeys = std::move(it->second.textureKeys);
    sheets_.erase(it);
    // Sprites still showing a page keep it alive; the cache lets go of it.
    for (const std::string& textureKey : textureKeys) {
        if (textureKey.empty()) continue;
        bool shared = false;
        for (const auto& [_, other] : sheets_)
            shared = shared || std::find(other.textureKeys.begin(), other.textureKeys.end(), textureKey) !=
                                   other.textureKeys.end();
        if (!shared) TextureCache::getInstance()->removeTextureForKey(textureKey);
    }
}

// Pages that failed to load or have left the texture cache are omitted, so positions in the result
// need not match the sheet's page numbers.
std::vector<Texture*> SpriteFrameCache::getSheetTextures(const std::string& sheet) const {
    std::vector<Texture*> textures;
    auto it = sheets_.find(sheetKey(sheet));
    if (it == sheets_.end()) return textures;
    TextureCache* cache = TextureCache::getInstance();
    for (const std::string& key : it->second.textureKeys)
        if (Texture* texture = key.empty() ? nullptr : cache->getTextureForKey(key)) textures.push_back(texture);
    return textures;
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
    if (!frame || name.empty()) return;
    // Replaces any frame of that name. It outlives the removal of a sheet that used the name,
    // unless the frame carries that sheet's name itself.
    frames_[name] = frame;
}

// The sheet still counts as loaded, so adding its file again does not bring the frame back.
void SpriteFrameCache::removeSpriteFrameByName(const std::string& name) { frames_.erase(name); }

// Forgetting the sheets too lets their files be loaded again. Their textures stay in the texture
// cache, and the placeholder is kept.
void SpriteFrameCache::removeSpriteFrames() {
    frames_.clear();
    sheets_.clear();
}

// The silent lookup, for callers to whom a missing frame is no error; getSpriteFrameByName adds a
// log entry, once per name.
SpriteFrame* SpriteFrameCache::findSpriteFrame(const std::string& name) const {
    auto it = frames_.find(name);
    return it == frames_.end() ? nullptr : it->second.get();
}

SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) const {
    SpriteFrame* frame = findSpriteFrame(name);
    if (!frame) logOnce("missing frame:" + name, "missing sprite frame: " + name);
    return frame;
}

SpriteFrame* SpriteFrameCache::getPlaceholderFrame() {
    // Made on first request and then shared by all callers.
    if (!placeholder_) {
        Texture* texture = TextureCache::getInstance()->getPlaceholderTexture();
        placeholder_ = SpriteFrame::createWithTexture(texture, Rect(0, 0, 32, 32));
    }
    return placeholder_.get();
}

}  // namespace engine
