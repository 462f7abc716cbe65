#include "core/GameFonts.h"

#include <filesystem>
#include <initializer_list>
#include <string>
#include <system_error>

#include "core/Game.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/FontRegistry.h"
#include "platform/LocaleManager.h"

namespace {

constexpr const char* kCjkRegular = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc";
constexpr const char* kCjkBold = "/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc";

struct InstalledFace {
    const char* path;
    // The face's family name inside a collection (the collection's order is not relied on);
    // null for a single font.
    const char* family;
};

constexpr InstalledFace kCjkRegularJapanese{kCjkRegular, "Noto Sans CJK JP"};
constexpr InstalledFace kCjkBoldJapanese{kCjkBold, "Noto Sans CJK JP"};
constexpr InstalledFace kCjkRegularTraditional{kCjkRegular, "Noto Sans CJK TC"};
constexpr InstalledFace kCjkRegularSimplified{kCjkRegular, "Noto Sans CJK SC"};
constexpr InstalledFace kSans{"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", nullptr};
constexpr InstalledFace kSansBold{"/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf", nullptr};
constexpr InstalledFace kMonoBold{"/usr/share/fonts/truetype/dejavu/DejaVuSansMono-Bold.ttf", nullptr};

struct FontChoice {
    const char* name;
    std::initializer_list<InstalledFace> candidates;  // the first one installed is used
};

// Floor numbers ("%03d") are a blocky pixel font in the shipped game: a monospaced bold keeps
// the three digits even. The skill timers ("00:00") are a heavy Japanese gothic, as the bold
// Japanese face of Noto Sans CJK is. The first candidate of a text font is also the face the
// shipped file was cut from.
const FontChoice kChoices[] = {
    {FONT_TEXT_REGULAR, {kCjkRegularJapanese, kSans}},
    {FONT_TEXT_BOLD, {kCjkBoldJapanese, kSansBold}},
    {FONT_TEXT_CHINESE, {kCjkRegularTraditional}},
    {FONT_TEXT_SIMPLIFIED, {kCjkRegularSimplified}},
    {FONT_FLOOR_NUMBER, {kMonoBold, kSansBold}},
    {FONT_SKILL_TIMER, {kCjkBoldJapanese, kSansBold}},
};

bool installed(const char* path) {
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

}  // namespace

void registerGameFonts() {
    engine::FontRegistry* registry = engine::FontRegistry::getInstance();
    engine::FileUtils* files = engine::FileUtils::getInstance();
    for (const FontChoice& choice : kChoices) {
        const InstalledFace& origin = *choice.candidates.begin();
        if (files->isFileExist(choice.name)) {
            // The real font ships with the assets, cut to the game's texts: what it lacks
            // comes from the face it was cut from.
            if (origin.family) registry->registerFullFace(choice.name, origin.path, origin.family);
            continue;
        }
        bool found = false;
        for (const InstalledFace& face : choice.candidates) {
            if (!installed(face.path)) continue;
            const int index = face.family ? engine::FontRegistry::findFaceIndex(face.path, face.family) : 0;
            if (index < 0) continue;
            registry->registerAlias(choice.name, face.path, index);
            found = true;
            break;
        }
        if (!found)
            engine::logOnce(std::string("no font for ") + choice.name,
                            std::string("no installed font for ") + choice.name +
                                ": its texts are drawn in the fallback font");
    }
}

std::string Game::getTxtFontName(bool bold) {
    const int language = LocaleManager::getInstance()->getLanguage();
    if (language == LANGUAGE_TRADITIONAL_CHINESE) return FONT_TEXT_CHINESE;
    if (language == LANGUAGE_SIMPLIFIED_CHINESE) return FONT_TEXT_SIMPLIFIED;
    return bold ? FONT_TEXT_BOLD : FONT_TEXT_REGULAR;
}
