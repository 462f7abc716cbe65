// quenmoor_assetgen: draws every picture, sprite sheet and sound the game names into the build
// tree. Usage: quenmoor_assetgen --out DIR [--source REPO] [--jobs N] [--only SHEET] [--no-sound]
// Output is deterministic: the same bytes on every run. Written under DIR: artworks/plist/
// (sheets: NAME.png and NAME.plist), artworks/ (pictures), fonts/, sounds/, config/
// config_sound.json, and contact/NAME.png, an overview of each sheet with its frame names for
// reviewing the art.
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <rapidjson/document.h>

#include "Catalogue.h"
#include "Fonts.h"
#include "Sheets.h"
#include "Sound.h"
#include "Text.h"

namespace fs = std::filesystem;
using namespace assetgen;

namespace {

std::mutex gLogMutex;
std::atomic<bool> gFailed{false};

void fail(const std::string& what) {
    std::lock_guard<std::mutex> lock(gLogMutex);
    std::fprintf(stderr, "assetgen: %s\n", what.c_str());
    gFailed = true;
}

// Button paths named by field 7 of each quest in the quest list, when the list exists.
std::vector<std::string> questIconPaths(const std::string& sourceDir) {
    std::vector<std::string> paths;
    if (sourceDir.empty()) return paths;
    std::ifstream in(sourceDir + "/assets/quest_data.json", std::ios::binary);
    if (!in) return paths;
    std::stringstream ss;
    ss << in.rdbuf();
    rapidjson::Document doc;
    doc.Parse(ss.str().c_str());
    if (doc.HasParseError() || !doc.IsObject() || !doc.HasMember("QUEST_DATA") || !doc["QUEST_DATA"].IsArray())
        return paths;
    for (const auto& q : doc["QUEST_DATA"].GetArray()) {
        if (!q.IsArray() || q.Size() < 8 || !q[7].IsString()) continue;
        std::string p = q[7].GetString();
        // A path names a frame inside the sheet: keep it to plain name characters.
        bool ok = !p.empty() && p.find("..") == std::string::npos;
        for (char c : p)
            if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '/')) ok = false;
        if (ok && std::find(paths.begin(), paths.end(), p) == paths.end()) paths.push_back(p);
    }
    std::sort(paths.begin(), paths.end());
    return paths;
}

void runParallel(size_t count, int jobs, const std::function<void(size_t)>& work) {
    std::atomic<size_t> next{0};
    std::vector<std::thread> pool;
    for (int j = 0; j < std::max(1, jobs); ++j)
        pool.emplace_back([&] {
            for (size_t i; (i = next.fetch_add(1)) < count;) work(i);
        });
    for (std::thread& t : pool) t.join();
}

struct SheetJob {
    std::string name;                  // sheet, or group
    std::vector<std::string> sheets;   // the sheets written
    const std::vector<FrameEntry>* entries;
};

void writeSheet(const std::string& out, const std::string& sheet, std::vector<PaintedFrame>& frames) {
    PackedSheet packed;
    if (!packFrames(frames, packed)) {
        fail("sheet " + sheet + " has a frame larger than a page");
        return;
    }
    std::vector<Image> pages = composePages(frames, packed);
    std::string sizes;
    int indexed = 0;
    for (size_t k = 0; k < pages.size(); ++k) {
        const std::string file = pageFileName(sheet, k, pages.size());
        if (!savePng(pages[k], out + "/artworks/plist/" + file)) fail("cannot write " + file);
        indexed += lastPngWasIndexed() ? 1 : 0;
        sizes += (k ? ", " : "") + std::to_string(pages[k].width()) + " x " + std::to_string(pages[k].height());
    }
    if (!writeText(out + "/artworks/plist/" + sheet + ".plist", plistText(sheet, packed)))
        fail("cannot write " + sheet + ".plist");
    char title[200];
    std::snprintf(title, sizeof title, "%s  (%d frames, %d page%s: %s)", sheet.c_str(), int(frames.size()),
                  int(pages.size()), pages.size() == 1 ? "" : "s", sizes.c_str());
    if (!savePng(contactSheet(title, frames), out + "/contact/" + sheet + ".png"))
        fail("cannot write contact sheet " + sheet);
    std::lock_guard<std::mutex> lock(gLogMutex);
    std::printf("  %-14s %4d frames  %s (%d of %d indexed)\n", sheet.c_str(), int(frames.size()), sizes.c_str(),
                indexed, int(pages.size()));
}

void runSheetJob(const std::string& out, const SheetJob& job) {
    std::vector<PaintedFrame> painted;
    painted.reserve(job.entries->size());
    for (const FrameEntry& e : *job.entries) {
        Image img = e.paint();
        if (img.empty() || !img.anyOpaque()) fail("frame " + e.name + " is empty");
        painted.push_back(PaintedFrame{e.name, std::move(img)});
    }
    if (job.sheets.size() == 1) {
        writeSheet(out, job.sheets[0], painted);
        return;
    }
    // A group: share the frames out over its sheets, largest first, to the emptiest sheet.
    std::vector<size_t> order(painted.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        long aa = long(painted[a].image.width()) * painted[a].image.height();
        long ab = long(painted[b].image.width()) * painted[b].image.height();
        return aa != ab ? aa > ab : painted[a].name < painted[b].name;
    });
    std::vector<std::vector<PaintedFrame>> bins(job.sheets.size());
    std::vector<long> area(job.sheets.size(), 0);
    for (size_t i : order) {
        size_t best = size_t(std::min_element(area.begin(), area.end()) - area.begin());
        area[best] += long(painted[i].image.width()) * painted[i].image.height();
        bins[best].push_back(std::move(painted[i]));
    }
    for (size_t s = 0; s < bins.size(); ++s) writeSheet(out, job.sheets[s], bins[s]);
}

}  // namespace

int main(int argc, char** argv) {
    std::string out, source, only;
    int jobs = int(std::min(4u, std::max(1u, std::thread::hardware_concurrency())));
    bool sound = true;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--out" && i + 1 < argc) out = argv[++i];
        else if (a == "--source" && i + 1 < argc) source = argv[++i];
        else if (a == "--jobs" && i + 1 < argc) jobs = std::max(1, std::atoi(argv[++i]));
        else if (a == "--only" && i + 1 < argc) only = argv[++i];
        else if (a == "--no-sound") sound = false;
        else {
            std::fprintf(stderr, "usage: %s --out DIR [--source REPO] [--jobs N] [--only SHEET] [--no-sound]\n", argv[0]);
            return 2;
        }
    }
    if (out.empty()) {
        std::fprintf(stderr, "assetgen: --out is required\n");
        return 2;
    }
    auto start = std::chrono::steady_clock::now();
    if ((IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0 || !initFonts()) {
        std::fprintf(stderr, "assetgen: cannot start SDL_image or SDL_ttf\n");
        return 1;
    }
    if (only.empty()) {
        std::error_code ec;
        // Only the directories that hold nothing but our output: a renamed frame or sheet leaves
        // no stale file behind there, and files others put in the tree stay.
        for (const char* d : {"artworks/plist", "contact", "sounds"}) fs::remove_all(fs::path(out) / d, ec);
    }

    Catalogue cat;
    addUnitFrames(cat);
    addMonsterFrames(cat);
    addBackgroundFrames(cat);
    addInterfaceFrames(cat);
    addIconFrames(cat, questIconPaths(source));
    addWordFrames(cat);
    addPictureFiles(cat);

    // Sheets of a group are written together; every other sheet is its own job.
    std::vector<SheetJob> sheetJobs;
    for (const auto& [name, entries] : cat.sheets()) {
        auto g = cat.groups().find(name);
        SheetJob job{name, g != cat.groups().end() ? g->second : std::vector<std::string>{name}, &entries};
        if (!only.empty() && std::find(job.sheets.begin(), job.sheets.end(), only) == job.sheets.end() && only != name)
            continue;
        sheetJobs.push_back(job);
    }
    // Biggest jobs first keeps the threads busy to the end.
    std::stable_sort(sheetJobs.begin(), sheetJobs.end(),
                     [](const SheetJob& a, const SheetJob& b) { return a.entries->size() * a.sheets.size() > b.entries->size() * b.sheets.size(); });

    std::vector<std::function<void()>> work;
    for (const SheetJob& job : sheetJobs) work.push_back([&out, job] { runSheetJob(out, job); });
    if (only.empty()) {
        // Pictures are small and few: one job paints them all and draws their contact sheet.
        work.push_back([&out, &cat] {
            std::vector<PaintedFrame> shown;
            for (const FrameEntry& p : cat.pictures()) {
                Image img = p.paint();
                if (!savePng(img, out + "/artworks/" + p.name)) fail("cannot write picture " + p.name);
                shown.push_back(PaintedFrame{p.name, std::move(img)});
            }
            char title[96];
            std::snprintf(title, sizeof title, "pictures  (%d files)", int(shown.size()));
            if (!savePng(contactSheet(title, shown), out + "/contact/pictures.png")) fail("cannot write contact sheet of the pictures");
        });
        for (const FontFile& f : fontCatalogue())
            work.push_back([&out, &source, &f] {
                std::string error;
                if (!writeFont(f, out, source, error)) fail("font " + f.path + ": " + error);
            });
        work.push_back([&out] {
            if (!writeText(out + "/config/config_sound.json", soundConfigJson())) fail("cannot write the sound catalogue");
        });
        if (sound)
            for (const SoundEntry& s : soundCatalogue())
                work.push_back([&out, s] {
                    std::vector<uint8_t> mp3 = encodeMp3(synthesize(s));
                    if (mp3.empty() || !writeBytes(out + "/" + s.path, mp3)) fail("cannot write sound " + s.path);
                });
    }
    runParallel(work.size(), jobs, [&](size_t i) { work[i](); });

    closeFonts();
    IMG_Quit();
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("assetgen: %s in %.1f s (%d threads)\n", gFailed ? "FAILED" : "done", seconds, jobs);
    return gFailed ? 1 : 0;
}
