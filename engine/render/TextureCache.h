// Textures by the full path of their file, plus the two textures the engine makes itself: a
// white pixel for flat shapes and a checker that stands in for missing pictures.
//
// Pictures are decoded when first needed (see Texture), on this thread or ahead of time on
// worker threads, and the cache keeps the decoded sheets to a memory budget by last use.
//
// Sections: textures · decoding · memory.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/base/Ref.h"

namespace engine {

class Image;
class Texture;

class TextureCache {
public:
    static TextureCache* getInstance();
    static void resetInstance();

    // --- textures ---
    // The picture found through the asset search, made once; a PNG is only measured here and
    // decoded when first needed. Null (logged once) when the file is missing or not a picture.
    Texture* addImage(const std::string& name);
    // A texture made from a decoded image, cached under `key`; null when the image is empty.
    Texture* addImage(const Image* image, const std::string& key);
    Texture* getTextureForKey(const std::string& name) const;
    void removeTexture(Texture* texture);
    void removeTextureForKey(const std::string& name);
    void removeAllTextures();
    size_t textureCount() const { return textures_.size(); }

    Texture* getWhiteTexture();
    // 32 × 32, magenta and black squares of 8 pixels, aliased.
    Texture* getPlaceholderTexture();

    // --- decoding ---
    // With eager decoding every picture is decoded the moment it is added, one after the
    // other, as the engine once did at launch; kept so benchmarks can compare the two.
    void setDecodeOnLoad(bool eager) { decodeOnLoad_ = eager; }
    bool isDecodeOnLoad() const { return decodeOnLoad_; }
    // Decodes a texture's pixels on this thread, or takes over (or waits for) a worker's job
    // for it. Called by Texture::getPixels.
    void decodeNow(const Texture* texture);
    // Starts decoding, on worker threads, the reloadable textures whose pixels are not in
    // memory; the results reach their textures in collectDecoded.
    void prefetch(const std::vector<const Texture*>& textures);
    // Decodes all of them before returning, spread over the workers and this thread.
    void decodeAll(const std::vector<const Texture*>& textures);
    // True when none of these waits for a worker.
    bool isDecoded(const std::vector<const Texture*>& textures) const;
    size_t pendingDecodes() const { return pending_.size(); }
    // Hands what the workers finished to their textures, and says which they were. The
    // director calls it every frame.
    std::vector<RefPtr<Texture>> collectDecoded();
    // The worker threads decoding runs on (started with the first decode ahead of time).
    size_t workerCount() const;
    // Pictures decoded since the cache was made, on any thread.
    size_t decodeCount() const { return decodeCount_; }

    // --- memory ---
    // The bytes decoded pictures may hold, counting the pixels and the backend's copies of
    // reloadable textures. Pictures drawn in the current frame are never let go, so a frame
    // that draws more than the budget goes over it until they are no longer drawn.
    void setMemoryBudget(size_t bytes) { budget_ = bytes; }
    size_t getMemoryBudget() const { return budget_; }
    size_t residentBytes() const;
    // After frame `frame` was drawn, while over the budget: lets go of the pixels of textures
    // the backend has a copy of, then unloads the textures drawn least recently, never those
    // drawn in the last second of frames (60) nor those in `keep` (decoded for a scene that
    // has not drawn yet).
    void trimToBudget(long frame, const std::unordered_set<const Texture*>& keep = {});
    // Unloads every reloadable texture that is not in `keep` and was not drawn in `frame`
    // (a scene was left; what the new one shows stays).
    void releaseUnused(const std::unordered_set<const Texture*>& keep, long frame);
    // Low memory: unloads every reloadable texture not drawn in `frame`, and lets go of the
    // pixels of those that were (their backend's copy stays).
    void releaseAll(long frame);

    ~TextureCache();

private:
    struct DecodeJob;
    TextureCache();
    std::string keyFor(const std::string& name) const;
    void startWorkers();
    void workerLoop();
    void finish(DecodeJob& job);
    void adopt(const Texture* texture, DecodeJob& job);

    std::unordered_map<std::string, RefPtr<Texture>> textures_;
    RefPtr<Texture> white_;
    RefPtr<Texture> placeholder_;
    bool decodeOnLoad_ = false;
    size_t budget_;

    // Worker decoding. The map of pending jobs is the main thread's; the queue and the jobs'
    // states are shared under the mutex.
    std::unordered_map<const Texture*, std::shared_ptr<DecodeJob>> pending_;
    // Decoded ahead, but by this thread when it could not wait: reported with the next results.
    std::vector<RefPtr<Texture>> takenOver_;
    std::deque<std::shared_ptr<DecodeJob>> queue_;
    mutable std::mutex mutex_;
    std::condition_variable workAvailable_;
    std::condition_variable jobDone_;
    std::vector<std::thread> workers_;
    bool stopping_ = false;
    std::atomic<size_t> decodeCount_{0};
};

}  // namespace engine
