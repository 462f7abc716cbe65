// The list of everything the generator draws: frames by sheet (or by sheet group, split over
// several sheets by size), and plain picture files. Content modules register painters here;
// the pipeline paints, packs and writes them.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "Image.h"

namespace assetgen {

using Painter = std::function<Image()>;

struct FrameEntry {
    std::string name;
    Painter paint;
};

class Catalogue {
public:
    // A frame in a named sheet, or in a group declared with defineGroup.
    void frame(const std::string& sheet, const std::string& name, Painter paint);
    // A group of frames shared out over the given sheets, balancing their area.
    void defineGroup(const std::string& group, std::vector<std::string> sheets);
    // A plain picture file, written at artworks/<path>.
    void picture(const std::string& path, Painter paint);

    const std::map<std::string, std::vector<FrameEntry>>& sheets() const { return frames_; }
    const std::map<std::string, std::vector<std::string>>& groups() const { return groups_; }
    const std::vector<FrameEntry>& pictures() const { return pictures_; }

private:
    std::map<std::string, std::vector<FrameEntry>> frames_;
    std::map<std::string, std::vector<std::string>> groups_;
    std::vector<FrameEntry> pictures_;
};

// Content modules.
struct GenContext;
void addUnitFrames(Catalogue& cat);
void addMonsterFrames(Catalogue& cat);
void addBackgroundFrames(Catalogue& cat);
void addInterfaceFrames(Catalogue& cat);
void addIconFrames(Catalogue& cat, const std::vector<std::string>& questIconPaths);
void addWordFrames(Catalogue& cat);
void addPictureFiles(Catalogue& cat);

}  // namespace assetgen
