/*
 * Keeps textures by full path or by a caller's key, and decodes the file-backed ones on demand or
 * ahead of time on worker threads. prefetch() queues a job per texture; a worker fills the job but
 * never touches the texture, and the calling thread moves the pixels over in collectDecoded() or
 * decodeNow(). The mutex guards the queue, the job states and the stop flag, while the maps of
 * textures and pending jobs are left alone by the workers. The memory methods at the end skip
 * textures with a pending job.
 */
#include "engine/render/TextureCache.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Image.h"
#include "engine/render/Texture.h"

namespace engine {
namespace {

// What decoded pictures may hold before the least recently drawn are let go: about what the
// main screen and one open panel show at once, well inside a phone's share for one app.
constexpr size_t kDefaultBudget = size_t(64) << 20;
// What was drawn this recently is not let go for the budget: a picture shown every other frame
// (a blinking alert) must not be decoded again and again.
constexpr long kRecentFrames = 60;
// Decoding is mostly inflating; more workers than this gain little on a phone's cores.
constexpr unsigned kMaxWorkers = 4;

// A texture waiting for a worker is kept alive by the cache; what is drawn is handed around
// as const, the reference count is not part of that.
void hold(const Texture* texture) { const_cast<Texture*>(texture)->retain(); }
// May destroy the texture if this was the last reference, so it comes after the last use of the
// pointer.
void letGo(const Texture* texture) { const_cast<Texture*>(texture)->release(); }

// Holding the instance in a resettable pointer lets resetInstance() destroy it and a later
// getInstance() build a fresh one.
std::unique_ptr<TextureCache>& instanceSlot() {
    static std::unique_ptr<TextureCache> instance;
    return instance;
}

}  // namespace

// Shared by pending_ and the queue, so it outlives its removal from either. Whoever moves the
// state from Queued to Running has the other fields to itself without the lock; setting Done under
// the mutex hands them over to the thread that reads that state.
struct TextureCache::DecodeJob {
    enum State { Queued, Running, Done };
    std::string path;
    State state = Queued;  // under the cache's mutex
    int width = 0, height = 0;
    std::vector<uint8_t> pixels;
    std::string error;
    bool ok = false;
};

TextureCache* TextureCache::getInstance() {
    auto& slot = instanceSlot();
    if (!slot) slot.reset(new TextureCache());
    return slot.get();
}

void TextureCache::resetInstance() { instanceSlot().reset(); }

TextureCache::TextureCache() : budget_(kDefaultBudget) {}

TextureCache::~TextureCache() {
    {
        // The flag is set under the mutex so that a worker that has just checked its condition,
        // but is not yet asleep, cannot miss the wake-up.
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
        queue_.clear();
    }
    workAvailable_.notify_all();
    // A worker in the middle of a decode finishes it first, so this can block for about the length
    // of one picture. Queued jobs were dropped above.
    for (std::thread& worker : workers_) worker.join();
    for (auto& [texture, job] : pending_) letGo(texture);
}

// --- textures --------------------------------------------------------------------------------

std::string TextureCache::keyFor(const std::string& name) const {
    // Keys in use are tried before the file system, so a key given with an Image is found even
    // when it names no file.
    if (textures_.count(name)) return name;
    return FileUtils::getInstance()->isFileExist(name) ? FileUtils::getInstance()->fullPathForFilename(name)
                                                       : name;
}

Texture* TextureCache::addImage(const std::string& name) {
    // Looked up as given, then by full path, so a short name and its full path share one texture
    // and the file is not measured twice.
    if (auto it = textures_.find(name); it != textures_.end()) return it->second.get();
    std::string path = FileUtils::getInstance()->fullPathForFilename(name);
    if (path.empty()) return nullptr;
    if (auto it = textures_.find(path); it != textures_.end()) return it->second.get();
    Texture* texture = nullptr;
    int width = 0, height = 0;
    // A file that cannot be measured as PNG is decoded at once through Image instead. That texture
    // has no source file, so it is neither unloaded nor counted against the budget.
    if (Image::readPngSize(path, width, height)) {
        // Measured now, decoded when first needed (at once when loading is eager).
        texture = Texture::createWithFile(path, width, height);
        // If this decode fails, the texture is still cached and returned: it has its size, is
        // marked as failed and has no pixels.
        if (texture && decodeOnLoad_) decodeNow(texture);
    } else {
        auto* image = new Image();
        if (image->initWithImageFile(path)) texture = Texture::createWithImage(image);
        image->release();
    }
    if (texture) {
        texture->setPath(path);
        textures_.emplace(path, texture);
    }
    return texture;
}

Texture* TextureCache::addImage(const Image* image, const std::string& key) {
    // A key already present wins: its texture is returned and the image passed in is ignored.
    if (auto it = textures_.find(key); it != textures_.end()) return it->second.get();
    Texture* texture = Texture::createWithImage(image);
    if (texture) textures_.emplace(key, texture);
    return texture;
}

Texture* TextureCache::getTextureForKey(const std::string& name) const {
    auto it = textures_.find(keyFor(name));
    return it == textures_.end() ? nullptr : it->second.get();
}

// The map is keyed by name, so finding a texture by pointer takes a walk through it. Returning
// right after the erase matters, because the iterator is no longer valid.
void TextureCache::removeTexture(Texture* texture) {
    for (auto it = textures_.begin(); it != textures_.end(); ++it) {
        if (it->second.get() == texture) {
            textures_.erase(it);
            return;
        }
    }
}

void TextureCache::removeTextureForKey(const std::string& name) { textures_.erase(keyFor(name)); }

void TextureCache::removeAllTextures() { textures_.clear(); }

Texture* TextureCache::getWhiteTexture() {
    // Kept outside textures_, as is the placeholder, so removeAllTextures() leaves it in place.
    if (!white_) white_ = Texture::createWithPixels(1, 1, {255, 255, 255, 255});
    return white_.get();
}

Texture* TextureCache::getPlaceholderTexture() {
    if (!placeholder_) {
        constexpr int kSize = 32, kCell = 8;
        std::vector<uint8_t> pixels(kSize * kSize * 4);
        for (int y = 0; y < kSize; ++y) {
            for (int x = 0; x < kSize; ++x) {
                // Cells whose column and row numbers add up to an even number are magenta: (9, 0)
                // gives 1 + 0, so black; (9, 9) gives 1 + 1, so magenta.
                bool magenta = ((x / kCell) + (y / kCell)) % 2 == 0;
                uint8_t* p = &pixels[static_cast<size_t>(y * kSize + x) * 4];
                p[0] = magenta ? 255 : 0;
                p[1] = 0;
                p[2] = magenta ? 255 : 0;
                p[3] = 255;
            }
        }
        placeholder_ = Texture::createWithPixels(kSize, kSize, std::move(pixels));
        placeholder_->setAliasTexParameters();
    }
    return placeholder_.get();
}

// --- decoding --------------------------------------------------------------------------------

void TextureCache::startWorkers() {
    // The threads start with the first prefetch that queues something and then stay until the
    // destructor, so later calls return here.
    if (!workers_.empty()) return;
    for (size_t i = 0; i < workerCount(); ++i) workers_.emplace_back([this] { workerLoop(); });
}

// Runs without the mutex, on a worker or on the calling thread, so several pictures can decode at
// once. It writes to the job and leaves the texture to adopt().
void TextureCache::finish(DecodeJob& job) {
    job.ok = Image::decodePngFile(job.path, job.width, job.height, job.pixels, job.error);
    if (job.ok) ++decodeCount_;
}

void TextureCache::workerLoop() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        // The condition is tested before sleeping and after each wake-up, so work queued earlier
        // is not missed and a spurious wake-up does no harm.
        workAvailable_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
        if (stopping_) return;
        std::shared_ptr<DecodeJob> job = std::move(queue_.front());
        queue_.pop_front();
        // decodeNow() changes the state but leaves the entry in the queue, so it is thrown away
        // here.
        if (job->state != DecodeJob::Queued) continue;  // the main thread took it over
        job->state = DecodeJob::Running;
        lock.unlock();
        finish(*job);
        lock.lock();
        // Set with the mutex held again, so a thread that sees Done also sees the finished pixels.
        job->state = DecodeJob::Done;
        jobDone_.notify_all();
    }
}

void TextureCache::adopt(const Texture* texture, DecodeJob& job) {
    // A failed decode and a wrong size end the same way: a file measured at 64 × 64 that now
    // decodes to 32 × 32 is refused, since its size was already given out. The mark stops further
    // attempts.
    if (!job.ok || !texture->adoptPixels(job.width, job.height, std::move(job.pixels))) {
        texture->markDecodeFailed();
        const std::string why = job.ok ? "its size changed since it was measured" : job.error;
        logOnce("bad image:" + job.path, "not a picture: " + job.path + " (" + why + ")");
    }
}

void TextureCache::decodeNow(const Texture* texture) {
    // Nothing to do for null, for pixels already here, for a texture without a file, or after an
    // earlier failure; callers need not check first.
    if (!texture || texture->hasPixels() || !texture->isReloadable() || texture->hasFailedToDecode()) return;
    if (auto it = pending_.find(texture); it != pending_.end()) {
        // A copy of the pointer, so the job survives the erase from pending_ below.
        std::shared_ptr<DecodeJob> job = it->second;
        std::unique_lock<std::mutex> lock(mutex_);
        if (job->state == DecodeJob::Queued) {
            // Not started yet: this thread does it rather than wait its turn.
            job->state = DecodeJob::Running;
            lock.unlock();
            finish(*job);
            lock.lock();
            job->state = DecodeJob::Done;
        }
        // Returns at once when the state is already Done. Otherwise waiting gives up the mutex,
        // which the worker needs to report its result.
        jobDone_.wait(lock, [&] { return job->state == DecodeJob::Done; });
        lock.unlock();
        pending_.erase(it);
        adopt(texture, *job);
        // Decoded ahead all the same: it is reported with the workers' results.
        if (texture->hasPixels()) takenOver_.emplace_back(const_cast<Texture*>(texture));
        // Drops the reference prefetch() took. It comes last because the texture may have no other
        // owner.
        letGo(texture);
        return;
    }
    // No job is pending, so no other thread knows this one: it can live on the stack and needs no
    // lock.
    DecodeJob job;
    job.path = texture->getSourceFile();
    finish(job);
    adopt(texture, job);
}

void TextureCache::prefetch(const std::vector<const Texture*>& textures) {
    bool queued = false;
    for (const Texture* texture : textures) {
        // A texture listed twice is queued once: the second time it is found in pending_.
        if (!texture || texture->hasPixels() || !texture->isReloadable() || texture->hasFailedToDecode() ||
            pending_.count(texture))
            continue;
        auto job = std::make_shared<DecodeJob>();
        job->path = texture->getSourceFile();
        // pending_ is keyed by the bare pointer, so the texture must stay alive even if it is
        // removed from the cache before its job is collected.
        hold(texture);
        pending_.emplace(texture, job);
        std::lock_guard<std::mutex> lock(mutex_);
        queue_.push_back(std::move(job));
        queued = true;
    }
    if (!queued) return;
    startWorkers();
    workAvailable_.notify_all();
}

void TextureCache::decodeAll(const std::vector<const Texture*>& textures) {
    std::vector<const Texture*> needed;
    for (const Texture* texture : textures)
        if (texture && !texture->hasPixels() && texture->isReloadable() && !texture->hasFailedToDecode())
            needed.push_back(texture);
    if (needed.empty()) return;
    // A single picture is decoded right here, since handing it to a worker and waiting would gain
    // nothing. For several, the workers start on the queue while this thread goes through the same
    // list.
    if (needed.size() > 1) prefetch(needed);
    // This thread decodes what no worker has started, then waits for the rest.
    for (const Texture* texture : needed) decodeNow(texture);
}

// Tells whether no job is outstanding, not whether the pixels are there: a texture that was never
// prefetched, or whose decode failed, does not make it false.
bool TextureCache::isDecoded(const std::vector<const Texture*>& textures) const {
    std::lock_guard<std::mutex> lock(mutex_);
    for (const Texture* texture : textures)
        if (auto it = pending_.find(texture); it != pending_.end() && it->second->state != DecodeJob::Done)
            return false;
    return true;
}

size_t TextureCache::workerCount() const {
    // hardware_concurrency() may return 0 when the count is unknown. One core is left to the
    // calling thread: 8 cores give 7, cut to 4; 2 give 1; a single core still gets 1 worker.
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    return std::clamp(cores - 1, 1u, kMaxWorkers);
}

std::vector<RefPtr<Texture>> TextureCache::collectDecoded() {
    // Starts with what decodeNow() took over from the queue. The clear() is needed because a
    // moved-from vector has no guaranteed content.
    std::vector<RefPtr<Texture>> adopted = std::move(takenOver_);
    takenOver_.clear();
    if (pending_.empty()) return adopted;
    // Finished jobs are taken out under the lock and adopted after it is released, so the workers
    // are not held up meanwhile.
    std::vector<std::pair<const Texture*, std::shared_ptr<DecodeJob>>> done;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        for (auto it = pending_.begin(); it != pending_.end();) {
            if (it->second->state == DecodeJob::Done) {
                done.emplace_back(it->first, std::move(it->second));
                it = pending_.erase(it);
            } else {
                ++it;
            }
        }
    }
    for (auto& [texture, job] : done) {
        if (!texture->hasPixels()) adopt(texture, *job);
        // Failed decodes are left out of the result. The entry takes its own reference before
        // letGo() drops the one from prefetch().
        if (texture->hasPixels()) adopted.emplace_back(const_cast<Texture*>(texture));
        letGo(texture);
    }
    return adopted;
}

// --- memory ----------------------------------------------------------------------------------

size_t TextureCache::residentBytes() const {
    size_t bytes = 0;
    for (const auto& [_, texture] : textures_)
        if (texture->isReloadable()) bytes += texture->pixelBytes() + texture->uploadedBytes();
    return bytes;
}

// Frees in two steps and stops as soon as the total fits. It can end above the budget when what
// remains was drawn recently, is in `keep` or is being decoded.
void TextureCache::trimToBudget(long frame, const std::unordered_set<const Texture*>& keep) {
    size_t bytes = residentBytes();
    if (bytes <= budget_) return;
    // First the decoded pixels of pictures the backend holds a copy of (decoded again for a
    // hit test, say): letting them go costs nothing on screen.
    for (const auto& [_, texture] : textures_) {
        if (bytes <= budget_) return;
        if (texture->isReloadable() && texture->getBackendOwner() && texture->hasPixels() &&
            !keep.count(texture.get()) && !pending_.count(texture.get())) {
            // Subtracted before the release, after which pixelBytes() would be 0.
            bytes -= texture->pixelBytes();
            texture->releasePixels();
        }
    }
    if (bytes <= budget_) return;
    // Collected first because the map has no order by last use. At frame 500 a picture last drawn
    // in frame 439 qualifies and one from frame 440 does not.
    std::vector<Texture*> candidates;
    for (const auto& [_, texture] : textures_)
        if (texture->isReloadable() && texture->getLastUsedFrame() < frame - kRecentFrames &&
            !keep.count(texture.get()) &&
            texture->pixelBytes() + texture->uploadedBytes() > 0 && !pending_.count(texture.get()))
            candidates.push_back(texture.get());
    // Longest undrawn first; textures never drawn carry -1 and so lead the list.
    std::sort(candidates.begin(), candidates.end(), [](const Texture* a, const Texture* b) {
        return a->getLastUsedFrame() < b->getLastUsedFrame();
    });
    for (Texture* texture : candidates) {
        if (bytes <= budget_) break;
        bytes -= texture->pixelBytes() + texture->uploadedBytes();
        // The texture stays in the map with its size, so pointers to it remain valid and its file
        // is decoded again when needed.
        texture->unload();
    }
}

// Ignores the budget and the grace period: whatever was not drawn in exactly this frame goes,
// unless it is in `keep` or has a job pending.
void TextureCache::releaseUnused(const std::unordered_set<const Texture*>& keep, long frame) {
    for (const auto& [_, texture] : textures_)
        if (texture->isReloadable() && texture->getLastUsedFrame() != frame && !keep.count(texture.get()) &&
            !pending_.count(texture.get()))
            texture->unload();
}

void TextureCache::releaseAll(long frame) {
    for (const auto& [_, texture] : textures_) {
        // With a job pending there is little to gain, as its result would be adopted soon after.
        if (!texture->isReloadable() || pending_.count(texture.get())) continue;
        // What this frame drew keeps its backend copy, so it can stay on screen without another
        // decode; the rest loses both.
        if (texture->getLastUsedFrame() == frame)
            texture->releasePixels();
        else
            texture->unload();
    }
}

}  // namespace engine
