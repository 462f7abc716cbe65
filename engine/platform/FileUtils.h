// Where the game's files are and how they are read: asset roots searched through search paths,
// and the writable save folder.
//
// A name resolves by trying every root in order: the root itself, then each of its search paths
// in the order they were appended (so the generated tree, its "artworks", the hand-written
// assets, their "artworks"). Absolute names are used as they are. A missing file is logged once and gives
// an empty result; nothing here throws.
#pragma once

#include <cstdint>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class FileUtils {
public:
    static FileUtils* getInstance();
    // Back to the default roots, no search paths, the default writable folder; for tests.
    static void resetInstance();

    // --- where assets are ---
    // Defaults: the generated assets of the build tree, then the hand-written ones.
    void setAssetRoots(const std::vector<std::string>& roots);
    const std::vector<std::string>& getAssetRoots() const { return roots_; }
    // Appends a folder searched below every root (an absolute folder is searched as it is).
    // A path already present is not added twice.
    void addSearchPath(const std::string& path);
    void setSearchPaths(const std::vector<std::string>& paths);
    const std::vector<std::string>& getSearchPaths() const { return searchPaths_; }

    // --- reading ---
    bool isFileExist(const std::string& name) const;
    // The full path of an existing file, or "" (logged once) when there is none.
    std::string fullPathForFilename(const std::string& name) const;
    std::string getStringFromFile(const std::string& name) const;
    std::vector<uint8_t> getDataFromFile(const std::string& name) const;

    // --- the save folder ---
    // Ends with '/'. Defaults to the platform's per-user folder for the game.
    std::string getWritablePath() const;
    void setWritablePath(const std::string& path);
    // A relative path is taken inside the writable folder. The file is replaced whole (written
    // beside it, then renamed), so a crash never leaves half a file. Returns false on failure.
    bool writeStringToFile(const std::string& content, const std::string& path) const;
    bool writeDataToFile(const std::vector<uint8_t>& data, const std::string& path) const;

    static bool isAbsolutePath(const std::string& path) { return !path.empty() && path[0] == '/'; }

private:
    FileUtils();
    std::string resolve(const std::string& name) const;
    bool writeBytes(const void* bytes, size_t size, const std::string& path) const;

    std::vector<std::string> roots_;
    std::vector<std::string> searchPaths_;
    mutable std::string writablePath_;
    mutable std::unordered_map<std::string, std::string> resolved_;
    mutable std::mutex mutex_;
};

}  // namespace engine
