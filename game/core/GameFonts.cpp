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

struct InstalledFace {
    const char* path;
    int faceIndex;
};

// Debian's Noto Sans CJK collections hold the faces in the order JP, KR, SC, TC, HK.
constexpr InstalledFace kCjkRegularJapanese{"/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc", 0};
constexpr InstalledFace kCjkBoldJapanese{"/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc", 0};
constexpr InstalledFace kCjkRegularTraditional{"/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc", 3};
constexpr InstalledFace kSans{"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 0};
constexpr InstalledFace kSansBold{"/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf", 0};
constexpr InstalledFace kMonoBold{"/usr/share/fonts/truetype/dejavu/DejaVuSansMono-Bold.ttf", 0};

struct FontChoice {
    const char* name;
    std::initializer_list<InstalledFace> candidates;  // the first one installed is used
};

// Floor numbers ("%03d") are a blocky pixel font in the shipped game: a monospaced bold keeps
// the three digits even. The skill timers ("00:00") are a heavy Japanese gothic, as the bold
// Japanese face of Noto Sans CJK is.
const FontChoice kChoices[] = {
    {FONT_TEXT_REGULAR, {kCjkRegularJapanese, kSans}},
    {FONT_TEXT_BOLD, {kCjkBoldJapanese, kSansBold}},
    {FONT_TEXT_CHINESE, {kCjkRegularTraditional}},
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
        if (files->isFileExist(choice.name)) continue;  // the real font ships with the assets
        bool found = false;
        for (const InstalledFace& face : choice.candidates) {
            if (!installed(face.path)) continue;
            registry->registerAlias(choice.name, face.path, face.faceIndex);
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
    if (language == LANGUAGE_TRADITIONAL_CHINESE || language == LANGUAGE_SIMPLIFIED_CHINESE)
        return FONT_TEXT_CHINESE;
    return bold ? FONT_TEXT_BOLD : FONT_TEXT_REGULAR;
}
