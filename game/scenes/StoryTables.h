// The skits' constant tables: story and replay numbers, the line counts and speakers of the 42
// stories, of the two openings and of the ending, and the staging of their lines.
//
// Sections: story numbers · line counts and speakers · the staging vocabulary · the staging of
// each story · the staging of the openings and the ending.
//
// Speakers are one digit per line. In the stories: 0 the hero, 1 the story's opponent (the
// boss), 2 the heroine, 3 and 4 the two extra figures of story 35. The openings and the ending
// say what their codes mean beside their tables.
//
// A staging is a list of steps, each tied to the line about to be shown: when the line comes up,
// its steps change the picture (a pose, a walk, a sound, a second bubble...) before the line's
// text appears. SkitLayer plays them.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

// --- Story numbers ---------------------------------------------------------------------------
// Stories 1 to 40 follow the first defeat of each boss; 41 and 42 are the tutorial's two.
inline constexpr int STORY_COUNT = 42;
inline constexpr int STORY_BOSS_COUNT = 40;
inline constexpr int STORY_SP1 = 41;
inline constexpr int STORY_SP2 = 42;

// The story an album replay number plays: 1 to 36 the same story, 50 to 55 the story 13 below
// (50 → 37, ..., 53 → 40, 54 → Sp1, 55 → Sp2); 0 for any other number, which plays nothing.
constexpr int storyOfReplay(int replay) {
    if (replay >= 1 && replay <= 36) return replay;
    if (replay >= 50 && replay <= 55) return replay - 13;
    return 0;
}
// The album entry of a story (the inverse of the above).
constexpr int albumEntryOfStory(int story) { return story <= 36 ? story : story + 13; }

// --- Line counts and speakers ----------------------------------------------------------------
inline constexpr int STORY_TOTAL_TALK[STORY_COUNT] = {
    18, 15, 18, 15, 17, 14, 13, 14, 18, 13, 14, 16, 15, 19, 16, 13, 14, 11, 13, 16, 14,
    16, 17, 19, 21, 15, 17, 16, 16, 12, 14, 18, 12, 15, 13, 19, 15, 18, 18, 19, 19, 23};

inline constexpr std::string_view STORY_SPEAKER[STORY_COUNT] = {
    "010101020200001010",      "001101011010110",     "011010111010011110",  "010011010101110",
    "01011101011100101",       "00101101001110",      "0010011101001",       "01101011100101",
    "010011110110110100",      "0101010101010",       "00101101101010",      "0110100111101010",
    "010001100101010",         "0011010110011011010", "0110011100000102",    "0101101011010",
    "00110110110110",          "01010101010",         "0101111010110",       "0100001011010110",
    "00101101101010",          "0101101011011001",    "01010110101101010",   "0101000010110111010",
    "010010101010101101101",   "001101101101010",     "00100111100110101",   "0101011101110110",
    "0010111101101010",        "010010111100",        "00101101110101",      "001101011011100101",
    "011001000101",            "001110111001000",     "0101001430430",       "0101110101110110110",
    "111011100110110",         "111011011010102112",  "100101101011101110",  "1000111000010110010",
    "1100110201001100110",     "10010210100120111011102"};

// The first opening: 0 the hero, 2 the heroine.
inline constexpr std::string_view STORY_OP_SPEAKER = "00002002002022022202202020";
// The second-part opening: 0 the hero, 2 the heroine, and the four Council bosses who speak:
// 1 the treasurer (boss 37), 3 the secretary (38), 4 the vice-president (39), 5 the president (40).
inline constexpr std::string_view STORY_NEW_OP_SPEAKER = "2200002050550025404011325550";
// The ending: 0 the hero, 1 the headmaster, 2 the heroine.
inline constexpr std::string_view STORY_ED_SPEAKER = "0111001021111020002112011120";

namespace story_tables_detail {
constexpr bool speakersMatchCounts() {
    for (int i = 0; i < STORY_COUNT; ++i)
        if (static_cast<int>(STORY_SPEAKER[i].size()) != STORY_TOTAL_TALK[i]) return false;
    return true;
}
}  // namespace story_tables_detail
static_assert(story_tables_detail::speakersMatchCounts(), "one speaker code per line");
static_assert(STORY_OP_SPEAKER.size() == 26 && STORY_NEW_OP_SPEAKER.size() == 28 && STORY_ED_SPEAKER.size() == 28);

// --- The staging vocabulary ------------------------------------------------------------------
// The figures a skit can stage. Stories: the hero, the opponent, the heroine, story 35's two
// extra figures and an item picture; the openings and the ending give the others a meaning.
enum class SkitFigure : uint8_t { Hero, Opponent, Heroine, Extra1, Extra2, Item, Figure6, Figure7 };
inline constexpr int SKIT_FIGURE_COUNT = 8;

enum class StageOp : uint8_t {
    Pose,         // the figure shows `frame`, mirrored as `mirror` says
    Turn,         // the figure faces the other way
    Walk,         // the figure walks by (x, y) over `seconds`, then stands; taps wait
    Move,         // the figure slides by (x, y) over `seconds`; taps wait
    Settle,       // the figure straightens and goes to (hero x + x, y) over `seconds`; taps wait
    Jump,         // the figure hops `y` high over `seconds`; taps wait
    Frames,       // numbered frames `frame` (one %02d) once, `seconds` each, then `after`; taps wait
    Bob,          // the figure (and its bubble) bounces `count` times; taps wait
    Flicker,      // the figure fades almost away and back over `seconds`; taps wait
    Show,         // the figure fades in over `seconds`
    Hide,         // the figure fades out over `seconds`
    ItemIn,       // the item picture `frame` fades in over `seconds` at (figure + (x, y))
    ItemOut,      // the item picture fades out over `seconds`
    BubblePause,  // the line's bubble waits `seconds` before it shows; taps wait
    Pause,        // taps wait `seconds`
    AutoNext,     // the bubble shows `seconds`, hides, and the next line follows by itself
    TempTalk,     // the next line shows over the figure in a second bubble; it hides after
                  // `seconds` (-1: when the next line is played); taps wait until it shows
    Darken,       // the background darkens over `seconds`
    Guest,        // a further figure `frame` hops in at (hero x + x, y)
    Glance,       // the figure shows `frame` for `seconds`, then `after`
    Sound,        // the sound effect `frame`
    Music,        // the music `frame` plays
    StopMusic,    // the music stops
};

enum class Mirror : uint8_t { Keep, On, Off };

struct StageStep {
    int line = 0;
    StageOp op = StageOp::Pose;
    SkitFigure figure = SkitFigure::Hero;
    // A frame name, a numbered pattern or a sound. "{o}" stands for the opponent's own prefix
    // ("07" in story 7, "sp1" in Sp1).
    const char* frame = nullptr;
    const char* after = nullptr;
    float x = 0, y = 0;
    float seconds = 0;
    float delay = 0;  // the step begins this long after the line comes up
    Mirror mirror = Mirror::Keep;
    int count = 1;
};

namespace stage {
using F = SkitFigure;
constexpr StageStep pose(int line, F f, const char* frame, Mirror m = Mirror::Keep) {
    return {line, StageOp::Pose, f, frame, nullptr, 0, 0, 0, 0, m};
}
constexpr StageStep turn(int line, F f) { return {line, StageOp::Turn, f}; }
constexpr StageStep walk(int line, F f, float dx, float seconds, float dy = 0) {
    return {line, StageOp::Walk, f, nullptr, nullptr, dx, dy, seconds};
}
constexpr StageStep move(int line, F f, float dx, float dy, float seconds) {
    return {line, StageOp::Move, f, nullptr, nullptr, dx, dy, seconds};
}
constexpr StageStep settle(int line, F f, float heroDx, float y, float seconds) {
    return {line, StageOp::Settle, f, nullptr, nullptr, heroDx, y, seconds};
}
constexpr StageStep jump(int line, F f, float height = 40, float seconds = 0.5f) {
    return {line, StageOp::Jump, f, nullptr, nullptr, 0, height, seconds};
}
constexpr StageStep frames(int line, F f, const char* pattern, const char* after = nullptr, float each = 0.2f) {
    return {line, StageOp::Frames, f, pattern, after, 0, 0, each};
}
constexpr StageStep bob(int line, F f, int count = 3) {
    return {line, StageOp::Bob, f, nullptr, nullptr, 0, 0, 0, 0, Mirror::Keep, count};
}
constexpr StageStep flicker(int line, F f, float seconds = 1.0f) {
    return {line, StageOp::Flicker, f, nullptr, nullptr, 0, 0, seconds};
}
constexpr StageStep show(int line, F f, float seconds = 0.3f) {
    return {line, StageOp::Show, f, nullptr, nullptr, 0, 0, seconds};
}
constexpr StageStep hide(int line, F f, float seconds = 0.3f) {
    return {line, StageOp::Hide, f, nullptr, nullptr, 0, 0, seconds};
}
constexpr StageStep itemIn(int line, F at, const char* frame, float dx, float dy, float seconds = 0.5f) {
    return {line, StageOp::ItemIn, at, frame, nullptr, dx, dy, seconds};
}
constexpr StageStep itemOut(int line, float seconds = 0.5f) {
    return {line, StageOp::ItemOut, F::Item, nullptr, nullptr, 0, 0, seconds};
}
constexpr StageStep bubblePause(int line, float seconds) {
    return {line, StageOp::BubblePause, F::Hero, nullptr, nullptr, 0, 0, seconds};
}
constexpr StageStep pause(int line, float seconds) {
    return {line, StageOp::Pause, F::Hero, nullptr, nullptr, 0, 0, seconds};
}
constexpr StageStep autoNext(int line, float seconds) {
    return {line, StageOp::AutoNext, F::Hero, nullptr, nullptr, 0, 0, seconds};
}
constexpr StageStep temp(int line, F over, float seconds) {
    return {line, StageOp::TempTalk, over, nullptr, nullptr, 0, 0, seconds};
}
constexpr StageStep darken(int line, float seconds) {
    return {line, StageOp::Darken, F::Hero, nullptr, nullptr, 0, 0, seconds};
}
constexpr StageStep guest(int line, const char* frame, float heroDx, float y, float delay) {
    return {line, StageOp::Guest, F::Hero, frame, nullptr, heroDx, y, 0, delay};
}
constexpr StageStep glance(int line, F f, const char* frame, float seconds, const char* after) {
    return {line, StageOp::Glance, f, frame, after, 0, 0, seconds};
}
constexpr StageStep sound(int line, const char* name) { return {line, StageOp::Sound, F::Hero, name}; }
constexpr StageStep music(int line, const char* name) { return {line, StageOp::Music, F::Hero, name}; }
constexpr StageStep stopMusic(int line) { return {line, StageOp::StopMusic}; }
// The same step, begun `seconds` after its line comes up.
constexpr StageStep later(StageStep step, float seconds) {
    step.delay = seconds;
    return step;
}
}  // namespace stage

// --- The staging of each story ---------------------------------------------------------------
// Figures stand at the stage's floor: after the walk-in the hero is about 260 to the left of the
// opponent. Distances are in the layer's units; walks go towards the opponent unless negative.
namespace story_staging {
using namespace stage;
using F = SkitFigure;
using M = Mirror;

inline constexpr char kSkitHero0[] = "skit/00_skit_00.png";
inline constexpr char kSkitHero1[] = "skit/00_skit_01.png";
inline constexpr char kHeroFront[] = "00_front.png";
inline constexpr char kHeroRight[] = "00_right.png";
inline constexpr char kHeroDance[] = "skit/00_skit_03_%02d.png";
inline constexpr char kHeroineFront[] = "skit/heroine_front.png";
inline constexpr char kHeroineRight[] = "skit/heroine_right.png";
inline constexpr char kOppFront[] = "{o}_front.png";
inline constexpr char kOppRight[] = "{o}_right.png";
inline constexpr char kItemKey[] = "skit/skit_item_02.png";
inline constexpr char kItemScroll[] = "skit/skit_item_03.png";

inline constexpr StageStep k01[] = {pose(6, F::Hero, kSkitHero1),       pose(7, F::Heroine, kHeroineFront),
                                    pose(10, F::Hero, kHeroFront),      pose(10, F::Heroine, kHeroineRight),
                                    pose(13, F::Hero, kHeroRight),      pose(14, F::Opponent, kOppFront)};
inline constexpr StageStep k02[] = {pose(8, F::Opponent, kOppFront), pose(12, F::Opponent, kOppRight, M::On)};
inline constexpr StageStep k03[] = {pose(10, F::Opponent, kOppRight, M::Off), pose(15, F::Opponent, kOppFront)};
inline constexpr StageStep k04[] = {walk(0, F::Hero, 40, 0.8f), pose(7, F::Opponent, kOppFront),
                                    walk(8, F::Hero, 30, 0.6f), pose(14, F::Hero, kHeroRight)};
inline constexpr StageStep k05[] = {pause(4, 1.0f), pose(14, F::Opponent, kOppRight, M::On), bubblePause(15, 1.0f)};
inline constexpr StageStep k07[] = {turn(5, F::Opponent), turn(6, F::Opponent), pose(9, F::Opponent, kOppFront),
                                    pose(11, F::Hero, kHeroFront), pose(12, F::Opponent, kOppRight, M::On)};
inline constexpr StageStep k08[] = {walk(5, F::Hero, 30, 0.6f), pose(6, F::Opponent, kOppFront),
                                    walk(9, F::Hero, 30, 0.6f), walk(11, F::Hero, -30, 0.6f), autoNext(11, 1.5f)};
inline constexpr StageStep k09[] = {pose(6, F::Opponent, kOppFront), pose(9, F::Opponent, kOppRight, M::On),
                                    pause(14, 1.0f), bob(16, F::Hero)};
inline constexpr StageStep k10[] = {walk(4, F::Hero, -30, 0.6f), temp(5, F::Hero, 1.5f), temp(7, F::Hero, 1.5f),
                                    temp(9, F::Hero, 1.5f)};
inline constexpr StageStep k11[] = {frames(12, F::Opponent, "{o}_attack_%02d.png", kOppRight),
                                    sound(12, "sounds/SFX/tsukutsukuboushi-cry1.mp3"),
                                    frames(13, F::Opponent, "{o}_right_%02d.png", kOppRight)};
inline constexpr StageStep k12[] = {pose(4, F::Opponent, kOppFront), pose(14, F::Opponent, kOppRight, M::On)};
inline constexpr StageStep k13[] = {walk(4, F::Hero, 40, 0.8f), temp(8, F::Opponent, 2.0f), jump(10, F::Opponent, 30),
                                    pose(12, F::Hero, kHeroRight), walk(13, F::Hero, -30, 0.6f)};
inline constexpr StageStep k14[] = {pose(12, F::Hero, kHeroRight), pose(13, F::Hero, kHeroFront),
                                    glance(14, F::Opponent, kOppFront, 1.0f, kOppRight)};
inline constexpr StageStep k15[] = {pose(3, F::Hero, kHeroFront),      pose(4, F::Hero, kSkitHero1),
                                    pose(4, F::Opponent, kOppFront),   pose(8, F::Hero, kHeroRight),
                                    pause(9, 1.2f),                    pose(13, F::Opponent, kOppRight, M::On),
                                    pose(15, F::Hero, kSkitHero0),     pose(15, F::Heroine, kHeroineRight),
                                    settle(15, F::Heroine, -70, 80, 1.0f), bubblePause(15, 1.0f)};
inline constexpr StageStep k16[] = {pose(4, F::Opponent, kOppFront), pose(8, F::Opponent, kOppRight, M::On),
                                    frames(11, F::Opponent, "{o}_right_%02d.png", kOppRight),
                                    frames(12, F::Opponent, "{o}_right_%02d.png", kOppRight)};
inline constexpr StageStep k17[] = {pose(1, F::Hero, kSkitHero0), pose(8, F::Opponent, kOppRight, M::Off),
                                    pose(10, F::Hero, kHeroFront), pause(10, 1.0f),
                                    pose(12, F::Opponent, kOppFront), pose(13, F::Hero, kHeroRight)};
inline constexpr StageStep k18[] = {pose(7, F::Opponent, kOppFront), pose(8, F::Opponent, kOppRight, M::On),
                                    itemIn(8, F::Opponent, kItemScroll, -70, 20), pose(9, F::Opponent, kOppFront),
                                    pose(10, F::Opponent, kOppRight, M::On), itemOut(10)};
inline constexpr StageStep k19[] = {pose(3, F::Opponent, kOppFront), pose(7, F::Hero, kHeroFront),
                                    pose(8, F::Hero, kHeroRight), pose(8, F::Opponent, kOppRight, M::On),
                                    frames(11, F::Opponent, "{o}_attack_%02d.png", kOppRight)};
inline constexpr StageStep k20[] = {pose(6, F::Opponent, kOppFront), move(6, F::Opponent, -40, 0, 0.6f),
                                    pose(12, F::Hero, kHeroFront), pose(15, F::Hero, kHeroRight)};
inline constexpr StageStep k21[] = {pose(10, F::Opponent, "21_skit.png", M::Off)};
inline constexpr StageStep k22[] = {pose(4, F::Opponent, kOppFront),
                                    sound(4, "sounds/SFX/question1.mp3"),
                                    pose(7, F::Hero, kSkitHero0),
                                    pose(8, F::Opponent, kOppRight, M::On),
                                    frames(10, F::Opponent, "{o}_attack_%02d.png", kOppRight),
                                    frames(10, F::Hero, "00_right_%02d.png", kHeroRight),
                                    pose(11, F::Opponent, kOppRight, M::On),
                                    sound(11, "sounds/SFX/incorrect1.mp3"),
                                    pose(12, F::Hero, kHeroRight)};
inline constexpr StageStep k23[] = {frames(1, F::Hero, kHeroDance, kHeroRight),  move(3, F::Opponent, -30, 0, 0.4f),
                                    flicker(5, F::Opponent),                     frames(6, F::Hero, kHeroDance, kHeroRight),
                                    move(8, F::Opponent, 30, 0, 0.4f),           frames(12, F::Hero, kHeroDance, kHeroRight),
                                    flicker(13, F::Opponent)};
inline constexpr StageStep k24[] = {pose(0, F::Hero, kHeroFront), temp(9, F::Opponent, 1.5f), pose(9, F::Hero, kHeroRight),
                                    pause(16, 1.0f), pause(17, 1.0f)};
inline constexpr StageStep k25[] = {pause(8, 1.0f), pause(9, 1.0f), itemIn(18, F::Opponent, kItemKey, -70, 20),
                                    later(itemOut(18), 1.5f), pause(19, 1.0f)};
inline constexpr StageStep k26[] = {turn(11, F::Opponent)};
inline constexpr StageStep k27[] = {itemIn(3, F::Hero, kItemKey, 60, 20),       pose(8, F::Opponent, "27_attack_01.png"),
                                    pose(9, F::Opponent, kOppRight, M::On),     frames(13, F::Hero, kHeroDance, kHeroRight),
                                    frames(15, F::Hero, kHeroDance, kHeroRight), pose(16, F::Opponent, "27_attack_01.png"),
                                    itemOut(16)};
inline constexpr StageStep k28[] = {itemIn(3, F::Opponent, kItemKey, -70, 20), itemOut(5), itemIn(14, F::Hero, kItemKey, 60, 20),
                                    later(itemOut(14), 1.5f)};
inline constexpr StageStep k29[] = {pose(7, F::Opponent, kOppFront), pose(9, F::Opponent, kOppRight, M::On), pause(9, 1.0f),
                                    pose(11, F::Opponent, kOppRight, M::Off), pause(14, 1.0f)};
inline constexpr StageStep k30[] = {pose(5, F::Hero, kSkitHero1),
                                    pose(7, F::Opponent, kOppFront),
                                    pose(8, F::Hero, kHeroRight),
                                    pose(9, F::Opponent, kOppRight, M::On),
                                    pose(10, F::Hero, kSkitHero0),
                                    frames(10, F::Opponent, "{o}_attack_%02d.png", kOppRight),
                                    frames(10, F::Figure6, "EFF/{o}_effect_%02d.png", nullptr, 0.1f)};
inline constexpr StageStep k31[] = {pose(2, F::Opponent, "31_right_00.png", M::On), pose(3, F::Opponent, kOppFront),
                                    pose(7, F::Opponent, "31_right_00.png", M::On), pose(12, F::Hero, kSkitHero0)};
inline constexpr StageStep k32[] = {pose(9, F::Hero, kSkitHero0), pose(9, F::Opponent, kOppRight, M::On),
                                    pose(11, F::Opponent, kOppFront), pose(14, F::Hero, kHeroRight, M::On),
                                    pose(15, F::Opponent, kOppRight, M::On), pose(16, F::Hero, kHeroRight, M::Off)};
inline constexpr StageStep k33[] = {frames(3, F::Opponent, "{o}_right_%02d.png", kOppRight),
                                    move(6, F::Opponent, -30, 0, 0.5f), temp(8, F::Opponent, 2.0f)};
inline constexpr StageStep k34[] = {pose(7, F::Opponent, kOppFront), pause(11, 1.0f), darken(14, 1.5f), bubblePause(14, 1.5f)};
inline constexpr StageStep k35[] = {pause(1, 1.0f), pause(2, 1.0f), move(5, F::Extra1, 250, 0, 1.5f),
                                    move(5, F::Extra2, 250, 0, 1.5f), walk(6, F::Hero, 30, 0.6f), bob(12, F::Hero)};
inline constexpr StageStep k36[] = {move(14, F::Opponent, -30, 0, 0.5f), turn(16, F::Opponent)};
inline constexpr StageStep k37[] = {move(4, F::Opponent, -30, 0, 0.2f), move(5, F::Opponent, -30, 0, 0.2f),
                                    move(6, F::Opponent, -30, 0, 0.2f)};
inline constexpr StageStep k38[] = {pose(8, F::Opponent, kOppFront),
                                    itemIn(8, F::Opponent, "skit/skit_aitem_04.png", -70, 20),
                                    show(8, F::Heroine, 0.2f),
                                    walk(8, F::Heroine, 250, 2.0f),
                                    walk(12, F::Heroine, 30, 0.6f),
                                    temp(13, F::Heroine, 2.5f),
                                    pose(15, F::Opponent, kOppRight, M::On),
                                    itemOut(15)};
inline constexpr StageStep k39[] = {pose(14, F::Opponent, kOppFront),
                                    guest(15, "06_front.png", -110, 110, 0.0f),
                                    guest(15, "11_front.png", -170, 60, 0.3f),
                                    guest(15, "14_front.png", -230, 110, 0.6f),
                                    guest(15, "32_front.png", -290, 60, 0.9f),
                                    guest(15, "25_front.png", -350, 110, 1.2f),
                                    guest(15, "31_front.png", -410, 60, 1.5f),
                                    guest(15, "04_front.png", -470, 110, 1.8f),
                                    pose(16, F::Opponent, kOppRight, M::On)};
inline constexpr StageStep k40[] = {move(2, F::Opponent, -30, 0, 0.5f), move(8, F::Opponent, 30, 0, 0.5f),
                                    pose(11, F::Opponent, kOppRight, M::Off), temp(12, F::Opponent, 2.5f),
                                    pause(14, 1.0f), pose(15, F::Hero, kSkitHero0), pose(17, F::Hero, kHeroRight)};
inline constexpr StageStep kSp1[] = {jump(2, F::Hero), pose(9, F::Opponent, kOppFront), pose(10, F::Hero, kHeroFront),
                                     pose(12, F::Opponent, kOppRight, M::On), pose(14, F::Hero, kHeroRight),
                                     walk(14, F::Hero, 30, 0.6f), jump(18, F::Hero)};
inline constexpr StageStep kSp2[] = {move(4, F::Heroine, 30, 0, 0.4f), temp(4, F::Heroine, -1),
                                     pose(6, F::Opponent, kOppFront), pose(8, F::Opponent, kOppRight, M::On),
                                     jump(9, F::Hero), move(11, F::Heroine, -30, 0, 0.4f),
                                     temp(11, F::Heroine, -1), pose(13, F::Hero, kHeroFront),
                                     pose(14, F::Hero, kHeroRight), walk(17, F::Hero, 30, 0.6f),
                                     pose(18, F::Opponent, kOppFront)};
}  // namespace story_staging

// The staging of story n at STORY_STAGING[n - 1].
inline constexpr std::span<const StageStep> STORY_STAGING[STORY_COUNT] = {
    story_staging::k01, story_staging::k02, story_staging::k03, story_staging::k04, story_staging::k05, {},
    story_staging::k07, story_staging::k08, story_staging::k09, story_staging::k10, story_staging::k11,
    story_staging::k12, story_staging::k13, story_staging::k14, story_staging::k15, story_staging::k16,
    story_staging::k17, story_staging::k18, story_staging::k19, story_staging::k20, story_staging::k21,
    story_staging::k22, story_staging::k23, story_staging::k24, story_staging::k25, story_staging::k26,
    story_staging::k27, story_staging::k28, story_staging::k29, story_staging::k30, story_staging::k31,
    story_staging::k32, story_staging::k33, story_staging::k34, story_staging::k35, story_staging::k36,
    story_staging::k37, story_staging::k38, story_staging::k39, story_staging::k40, story_staging::kSp1,
    story_staging::kSp2};

namespace story_tables_detail {
// A temporary bubble shows the line after its own over a figure: that line must exist and be
// spoken by that figure (0 the hero, 1 the opponent, 2 the heroine, 3 and 4 the extras).
constexpr bool tempTalksMatchSpeakers() {
    for (int story = 0; story < STORY_COUNT; ++story)
        for (const StageStep& step : STORY_STAGING[story]) {
            if (step.op != StageOp::TempTalk) continue;
            const int next = step.line + 1;
            if (next >= STORY_TOTAL_TALK[story]) return false;
            if (STORY_SPEAKER[story][static_cast<size_t>(next)] - '0' != static_cast<int>(step.figure)) return false;
        }
    return true;
}
}  // namespace story_tables_detail
static_assert(story_tables_detail::tempTalksMatchSpeakers(), "a temporary bubble over the wrong figure");

// --- The staging of the openings and the ending ----------------------------------------------
namespace story_staging {
// The first opening. Figures: the hero (seen from behind as he arrives) and the heroine.
inline constexpr StageStep kOpening[] = {
    stopMusic(0),
    show(4, F::Heroine, 0.2f),
    walk(4, F::Heroine, 300, 2.0f),
    music(4, "sounds/SFX/NSC-SC-0010.mp3"),
    pose(6, F::Heroine, kHeroineFront),
    pose(10, F::Heroine, kHeroineRight),
    pose(11, F::Hero, kHeroFront),
    pose(12, F::Heroine, kHeroineFront),
    pose(14, F::Hero, kHeroRight, M::On),
    pose(21, F::Hero, kHeroFront),
    pose(23, F::Hero, kHeroRight, M::On),
    pose(24, F::Heroine, kHeroineRight)};

// The second-part opening. Figures: the hero, the heroine, the chest (Item), the president
// (Opponent, boss 40), the treasurer (Extra1, 37), the secretary (Extra2, 38), the
// vice-president (Figure6, 39) and the revival's glow (Figure7).
inline constexpr StageStep kNewOpening[] = {
    walk(0, F::Heroine, 220, 1.6f),
    show(2, F::Hero, 0.4f),
    walk(2, F::Hero, -120, 1.0f),
    pose(8, F::Item, "skit/skit_item_05_open.png"),
    pose(9, F::Hero, kHeroRight),
    show(10, F::Figure7, 0.1f),
    frames(10, F::Figure7, "monster_revive_%02d.png", nullptr, 0.15f),
    sound(10, "sounds/SFX/NSE-S371-026.mp3"),
    later(show(10, F::Opponent, 0.4f), 0.8f),
    later(show(10, F::Extra1, 0.4f), 0.8f),
    later(show(10, F::Extra2, 0.4f), 0.8f),
    later(show(10, F::Figure6, 0.4f), 0.8f),
    later(hide(10, F::Figure7, 0.2f), 1.1f),
    later(music(10, "sounds/BGM/NSF-380-10.mp3"), 1.2f),
    pose(15, F::Opponent, "40_front.png"),
    pose(16, F::Figure6, "39_right.png", M::On),
    jump(18, F::Figure6, 40),
    pose(20, F::Extra1, "37_right.png", M::On),
    pose(22, F::Extra2, "38_right.png", M::On),
    pose(24, F::Opponent, "40_right.png", M::On)};

// The ending. Figures: the hero, the headmaster (Opponent) and the heroine.
inline constexpr StageStep kEnding[] = {
    frames(1, F::Opponent, "skit/boss_right_%02d.png", "skit/boss_right.png"),
    move(1, F::Opponent, -80, 0, 0.4f),
    pose(5, F::Hero, "00_attack_00.png"),
    pose(6, F::Hero, kSkitHero1),
    pose(8, F::Hero, kHeroRight),
    music(10, "sounds/BGM/NSR-473-24.mp3"),
    pose(14, F::Heroine, kHeroineFront),
    jump(14, F::Heroine, 30),
    pose(15, F::Heroine, kHeroineRight),
    pose(17, F::Hero, kSkitHero1),
    pose(18, F::Hero, kHeroRight),
    jump(20, F::Opponent, 30),
    pose(23, F::Opponent, "skit/boss_front.png"),
    pose(26, F::Heroine, kHeroineFront),
    jump(27, F::Hero, 40)};
}  // namespace story_staging
