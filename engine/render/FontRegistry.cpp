/*
 * Turns a font name into a file and face index, and that pair plus a pixel size into an open
 * SDL_ttf font. resolve and fullFaceFor only choose a face; openFont opens it and keeps the handle
 * in a cache that this object owns. Choosing a full face may start the font library, because the
 * faces of a collection are opened one after another to read their family names. Handles are
 * closed all together, never singly, so callers must fetch them again after a trim.
 */
#include "engine/render/FontRegistry.h"

#include <SDL_ttf.h>

#include <filesystem>
#include <memory>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

namespace engine {
namespace {

constexpr const char* kCjkFont = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc";
constexpr const char* kLatinFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
// Fonts are opened per size; a handful of sizes per face is normal, more means sizes that
// shrink-to-fit tried once.
constexpr size_t kMaxOpenFonts = 48;

// The one instance lives here. Resetting the slot runs the destructor, which closes the open
// fonts, so earlier registry pointers and font handles dangle afterwards.
std::unique_ptr<FontRegistry>& instanceSlot() {
    static std::unique_ptr<FontRegistry> instance;
    return instance;
}

// The error_code overload makes an unreadable path count as absent instead of throwing.
bool exists(const char* path) {
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

}  // namespace

FontRegistry* FontRegistry::getInstance() {
    auto& slot = instanceSlot();
    if (!slot) slot.reset(new FontRegistry());
    return slot.get();
}

void FontRegistry::resetInstance() { instanceSlot().reset(); }

// With neither font installed the fallback path stays empty, and openFont answers null for it.
FontRegistry::FontRegistry() {
    if (exists(kCjkFont))
        fallback_ = {kCjkFont, 0};
    else if (exists(kLatinFont))
        fallback_ = {kLatinFont, 0};
}

FontRegistry::~FontRegistry() { closeAllFonts(); }

void FontRegistry::registerAlias(const std::string& name, const std::string& path, int faceIndex) {
    aliases_[name] = {path, faceIndex};
}

FontFace FontRegistry::resolve(const std::string& name) const {
    // A font shipped with the assets comes before any stand-in for it.
    FileUtils* files = FileUtils::getInstance();
    if (!name.empty() && files->isFileExist(name)) return {files->fullPathForFilename(name), 0};
    if (auto it = aliases_.find(name); it != aliases_.end()) return it->second;
    return fallback_;
}

void FontRegistry::registerFullFace(const std::string& name, const std::string& collection,
                                    const std::string& family) {
    // Registering a name again clears its resolved flag, so the next lookup searches anew.
    fullFaces_[name] = FullFace{collection, family, false, {}};
}

FontFace FontRegistry::fullFaceFor(const std::string& name) const {
    auto it = fullFaces_.find(name);
    if (it == fullFaces_.end()) return fallback_;
    FullFace& full = it->second;
    if (!full.resolved) {
        // Set before the search so that a failed one is remembered too and the collection is not
        // scanned on each call.
        full.resolved = true;
        const int index = exists(full.collection.c_str()) ? findFaceIndex(full.collection, full.family) : -1;
        full.face = index >= 0 ? FontFace{full.collection, index} : fallback_;
    }
    return full.face;
}

int FontRegistry::findFaceIndex(const std::string& path, const std::string& family) {
    if (!TTF_WasInit() && TTF_Init() != 0) return -1;
    // A collection has a handful of faces; opening one past the last fails.
    for (int index = 0; index < 32; ++index) {
        // Size 1 is enough, since only the family name is read.
        TTF_Font* font = TTF_OpenFontIndex(path.c_str(), 1, index);
        if (!font) break;
        const char* name = TTF_FontFaceFamilyName(font);
        // The name belongs to the font, so it is compared before the font is closed.
        const bool match = name && family == name;
        TTF_CloseFont(font);
        if (match) return index;
    }
    return -1;
}

bool FontRegistry::isKnownFont(const std::string& name) const {
    return aliases_.count(name) || (!name.empty() && FileUtils::getInstance()->isFileExist(name));
}

void* FontRegistry::openFont(const FontFace& face, int pixelSize) {
    if (face.path.empty() || pixelSize <= 0) return nullptr;
    // The same face at 20 and at 24 pixels makes two entries.
    auto key = std::make_tuple(face.path, face.faceIndex, pixelSize);
    if (auto it = open_.find(key); it != open_.end()) return it->second;
    if (!TTF_WasInit() && TTF_Init() != 0) {
        logOnce("ttf init", std::string("font library does not start: ") + TTF_GetError());
        return nullptr;
    }
    TTF_Font* font = TTF_OpenFontIndex(face.path.c_str(), pixelSize, face.faceIndex);
    if (!font) {
        logOnce("bad font:" + face.path, "cannot open font " + face.path + ": " + TTF_GetError());
        return nullptr;
    }
    open_.emplace(key, font);
    return font;
}

void FontRegistry::trimOpenFonts() {
    // With 47 fonts open nothing happens; with 48 all are closed, and handles held from before are
    // invalid.
    if (open_.size() >= kMaxOpenFonts) closeAllFonts();
}

void FontRegistry::closeAllFonts() {
    for (auto& [_, font] : open_) TTF_CloseFont(static_cast<TTF_Font*>(font));
    open_.clear();
}

}  // namespace engine
