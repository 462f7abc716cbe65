/*
 * Finds, reads and writes whole files for the game. Reads go through resolve, which walks the
 * roots and search paths and keeps each hit in resolved_; writes go through writeBytes, which puts
 * relative paths under the writable folder. Changing the roots or search paths also empties
 * resolved_, because a remembered path may no longer be the first match. Lookups and setters share
 * one non-recursive mutex, so a method holding it must not call another that locks.
 */
#include "engine/platform/FileUtils.h"

#include <SDL.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <system_error>

#include "engine/base/Log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Empty until getInstance or resetInstance fills it. The static sits inside the function so that
// it is constructed on first use, whatever the order of static initialisation.
std::unique_ptr<FileUtils>& instanceSlot() {
    static std::unique_ptr<FileUtils> instance;
    return instance;
}

// An empty folder gives the name alone ("" and "a.png" → "a.png"), which resolve relies on when
// there are no roots.
std::string joinPath(const std::string& folder, const std::string& name) {
    if (folder.empty()) return name;
    if (folder.back() == '/') return folder + name;
    return folder + "/" + name;
}

// The error_code overload makes a missing or unreachable path come out as false instead of an
// exception. Folders are false too.
bool isRegularFile(const std::string& path) {
    std::error_code error;
    return fs::is_regular_file(path, error);
}

// Empty stays empty: adding a slash would turn it into "/", the root of the file system. So
// setWritablePath("") brings back the default folder at the next getWritablePath.
std::string withTrailingSlash(std::string path) {
    if (!path.empty() && path.back() != '/') path += '/';
    return path;
}

}  // namespace

FileUtils* FileUtils::getInstance() {
    auto& slot = instanceSlot();
    if (!slot) slot.reset(new FileUtils());
    return slot.get();
}

// Destroys the old object, so pointers from earlier getInstance calls must not be used afterwards.
void FileUtils::resetInstance() { instanceSlot().reset(new FileUtils()); }

FileUtils::FileUtils() : roots_{QM_GENERATED_ASSET_DIR, QM_ASSET_DIR} {}

// --- where assets are ------------------------------------------------------------------------

void FileUtils::setAssetRoots(const std::vector<std::string>& roots) {
    std::lock_guard lock(mutex_);
    roots_ = roots;
    resolved_.clear();
}

void FileUtils::addSearchPath(const std::string& path) {
    std::lock_guard lock(mutex_);
    for (const auto& existing : searchPaths_)
        if (existing == path) return;
    searchPaths_.push_back(path);
    resolved_.clear();
}

void FileUtils::setSearchPaths(const std::vector<std::string>& paths) {
    std::lock_guard lock(mutex_);
    searchPaths_ = paths;
    resolved_.clear();
}

// --- reading ---------------------------------------------------------------------------------

std::string FileUtils::resolve(const std::string& name) const {
    if (name.empty()) return {};
    // Absolute names depend on neither roots nor search paths, so they need no lock and are not
    // remembered.
    if (isAbsolutePath(name)) return isRegularFile(name) ? name : std::string();
    std::lock_guard lock(mutex_);
    // A hit is returned without looking at the disk again.
    if (auto it = resolved_.find(name); it != resolved_.end()) return it->second;
    auto remember = [&](const std::string& path) {
        resolved_.emplace(name, path);
        return path;
    };
    // With no roots, one empty root stands in, so names are tried relative to the current folder.
    static const std::vector<std::string> kCurrentFolder{""};
    for (const auto& root : roots_.empty() ? kCurrentFolder : roots_) {
        if (std::string p = joinPath(root, name); isRegularFile(p)) return remember(p);
        // With roots "/g" and "/a", search path "art" and name "x.png", the order is /g/x.png,
        // /g/art/x.png, /a/x.png, /a/art/x.png.
        for (const auto& searchPath : searchPaths_) {
            std::string folder = isAbsolutePath(searchPath) ? searchPath : joinPath(root, searchPath);
            if (std::string p = joinPath(folder, name); isRegularFile(p)) return remember(p);
        }
    }
    // Misses are not remembered: a file may be written or generated later.
    return {};
}

bool FileUtils::isFileExist(const std::string& name) const { return !resolve(name).empty(); }

std::string FileUtils::fullPathForFilename(const std::string& name) const {
    std::string path = resolve(name);
    // An empty name also gives "", but without a log entry.
    if (path.empty() && !name.empty()) logOnce("missing file:" + name, "missing file: " + name);
    return path;
}

std::string FileUtils::getStringFromFile(const std::string& name) const {
    std::vector<uint8_t> data = getDataFromFile(name);
    return {data.begin(), data.end()};
}

// An empty file gives the same empty result as a missing one; isFileExist tells them apart.
std::vector<uint8_t> FileUtils::getDataFromFile(const std::string& name) const {
    std::string path = fullPathForFilename(name);
    if (path.empty()) return {};
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        logOnce("unreadable file:" + path, "cannot read file: " + path);
        return {};
    }
    in.seekg(0, std::ios::end);
    std::streamoff size = in.tellg();
    in.seekg(0, std::ios::beg);
    // tellg gives -1 on failure, which must not be cast to a huge size_t.
    std::vector<uint8_t> data(size > 0 ? static_cast<size_t>(size) : 0);
    if (!data.empty() && !in.read(reinterpret_cast<char*>(data.data()), size)) {
        logOnce("unreadable file:" + path, "cannot read file: " + path);
        return {};
    }
    return data;
}

// --- the save folder -------------------------------------------------------------------------

std::string FileUtils::getWritablePath() const {
    std::lock_guard lock(mutex_);
    // The folder is looked up on first need and then kept, which is why writablePath_ is mutable.
    if (writablePath_.empty()) {
        if (char* pref = SDL_GetPrefPath("Quenmoor", "Quenmoor")) {
            writablePath_ = withTrailingSlash(pref);
            // SDL allocated the string, so SDL has to free it once it is copied.
            SDL_free(pref);
        } else {
            // No per-user folder (no home directory): the current folder still lets the game run.
            logOnce("no pref path", std::string("no per-user folder: ") + SDL_GetError());
            writablePath_ = "./";
        }
    }
    return writablePath_;
}

void FileUtils::setWritablePath(const std::string& path) {
    std::lock_guard lock(mutex_);
    writablePath_ = withTrailingSlash(path);
}

bool FileUtils::writeStringToFile(const std::string& content, const std::string& path) const {
    return writeBytes(content.data(), content.size(), path);
}

bool FileUtils::writeDataToFile(const std::vector<uint8_t>& data, const std::string& path) const {
    return writeBytes(data.data(), data.size(), path);
}

bool FileUtils::writeBytes(const void* bytes, size_t size, const std::string& path) const {
    if (path.empty()) return false;
    std::string target = isAbsolutePath(path) ? path : getWritablePath() + path;
    std::error_code error;
    fs::path parent = fs::path(target).parent_path();
    // A failure here is not checked: opening the temporary file then fails and is reported below.
    if (!parent.empty()) fs::create_directories(parent, error);
    // Placed in the target's own folder so that the rename stays within one file system.
    std::string temporary = target + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (out) out.write(static_cast<const char*>(bytes), static_cast<std::streamsize>(size));
        // Some file systems report a full quota or a lost connection only when the file is
        // closed: a file that did not close whole must not replace the old one.
        out.close();
        if (!out) {
            logf(LogLevel::Error, "cannot write file: %s", target.c_str());
            fs::remove(temporary, error);
            return false;
        }
    }
    // The stream's scope has ended, so the file is closed before it is renamed. If the rename
    // fails, the old file is still in place.
    fs::rename(temporary, target, error);
    if (error) {
        // Logged before the clean-up, because remove overwrites `error`.
        logf(LogLevel::Error, "cannot replace file: %s (%s)", target.c_str(), error.message().c_str());
        fs::remove(temporary, error);
        return false;
    }
    return true;
}

}  // namespace engine
