// In-memory downloads: a data task fetches one address into memory and hands the bytes to the
// success handler, or the reason to the error handler, both on the main thread. Handlers may be
// replaced at any time; the one set when the reply arrives is called. A downloader belongs to
// one owner and dies with it: destroying it cancels its tasks, and no handler runs afterwards.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

struct DownloadTask {
    std::string identifier;
    std::string url;
};

class Downloader {
public:
    using DataSuccess = std::function<void(const DownloadTask& task, std::vector<unsigned char>& data)>;
    // `code` is the HTTP status when one arrived, otherwise -1.
    using Error = std::function<void(const DownloadTask& task, int code, const std::string& message)>;

    Downloader();
    ~Downloader();
    Downloader(const Downloader&) = delete;
    Downloader& operator=(const Downloader&) = delete;

    std::shared_ptr<const DownloadTask> createDataTask(const std::string& url, const std::string& identifier = "");
    void setDataSuccessHandler(DataSuccess handler);
    void setErrorHandler(Error handler);
    // A reply longer than this fails (through the error handler) instead of being kept; for
    // tasks created from now on. Zero leaves the HTTP client's own limit.
    void setMaxDataBytes(size_t bytes);
    // Cancels every task still running; their handlers never run.
    void cancelAll();
    size_t runningTasks() const;

private:
    struct State;
    std::shared_ptr<State> state_;
};

}  // namespace engine
