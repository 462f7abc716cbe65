// Which font file a font name means. The game names fonts by file ("fonts/…ttf") or by a
// system name. A file found through the asset search is used as it is, so a font shipped with
// the assets wins; else an alias maps the name to an installed font; anything else falls back
// to a font that covers Japanese.
#pragma once

#include <map>
#include <string>
#include <tuple>
#include <unordered_map>

namespace engine {

struct FontFace {
    std::string path;  // empty when no font at all is installed
    int faceIndex = 0;
    bool operator==(const FontFace&) const = default;
};

class FontRegistry {
public:
    static FontRegistry* getInstance();
    static void resetInstance();

    void registerAlias(const std::string& name, const std::string& path, int faceIndex = 0);
    bool hasAlias(const std::string& name) const { return aliases_.count(name) != 0; }
    // A font file found through the asset search, else an alias, else the fallback.
    FontFace resolve(const std::string& name) const;
    // True when the name is an alias or a font file that exists (the rest is a system font).
    bool isKnownFont(const std::string& name) const;

    // Defaults to Noto Sans CJK (its Japanese face), or DejaVu Sans where that is missing.
    void setFallback(const FontFace& face) { fallback_ = face; }
    const FontFace& getFallback() const { return fallback_; }

    // The whole installed face a shipped font was cut from, which draws the characters the
    // cut font lacks: the face of `collection` whose family name is `family` ("Noto Sans CJK
    // SC"), found when first needed. Without one, or when it is not installed, the fallback.
    void registerFullFace(const std::string& name, const std::string& collection, const std::string& family);
    FontFace fullFaceFor(const std::string& name) const;
    // The index of the face of a font file (a collection holds several) whose family name is
    // `family`; -1 when the file cannot be opened or holds no such face.
    static int findFaceIndex(const std::string& path, const std::string& family);

    // The engine's open fonts, by face and pixel size; an opaque handle for the text renderer.
    // Null (logged once) when the file cannot be opened.
    // Handles stay valid until trimOpenFonts or closeAllFonts.
    void* openFont(const FontFace& face, int pixelSize);
    // Closes every font once many sizes are open; called before a text layout starts.
    void trimOpenFonts();
    void closeAllFonts();

    ~FontRegistry();

private:
    FontRegistry();

    std::unordered_map<std::string, FontFace> aliases_;
    FontFace fallback_;
    struct FullFace {
        std::string collection, family;
        bool resolved = false;
        FontFace face;
    };
    mutable std::unordered_map<std::string, FullFace> fullFaces_;
    std::map<std::tuple<std::string, int, int>, void*> open_;
};

}  // namespace engine
