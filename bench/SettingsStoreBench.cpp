// The settings store's write and start-up costs on the main thread.
//
// SettingsStore/WritesBesideFileRewrite writes 10,000 single keys into a store of 600 keys (the
// size of a real save) with the background checkpoints running, timing every call, and in the
// same run keeps the same 600 keys the usual way preference files are kept: the whole file
// (about 40 KB) rewritten to a temporary file, synced and renamed over the old one on every
// change. Counters are microseconds per write; "speedup" is the rewrite's median over the
// store's; "intact" is 1 when the store passes its integrity check and holds every last value.
//
// SettingsStore/StartupRead opens that store and reads all 600 keys, as the game does at start.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/storage/SettingsStore.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kKeys = 600;
constexpr int kStoreWrites = 10000;
constexpr int kFileRewrites = 500;

class ScratchDir {
public:
    ScratchDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "quenmoor-bench-XXXXXX").string();
        if (mkdtemp(pattern.data())) path_ = pattern;
    }
    ~ScratchDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    std::string file(const char* name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

std::string keyName(int i) { return "KEY_VALUE_" + std::to_string(i); }
// Stored values look like the game's: Base64 ciphertexts of a few dozen characters.
std::string valueText(int64_t n) { return "q2X9" + std::to_string(n) + "mZp4Qw7sLr0aVb1c=="; }

struct Percentiles {
    double median, p99, p999, max, mean;
};

Percentiles percentiles(std::vector<double> micros) {
    std::sort(micros.begin(), micros.end());
    auto at = [&](double q) { return micros[std::min(micros.size() - 1, static_cast<size_t>(q * micros.size()))]; };
    double sum = 0;
    for (double m : micros) sum += m;
    return {at(0.5), at(0.99), at(0.999), micros.back(), sum / micros.size()};
}

double microsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::micro>(Clock::now() - start).count();
}

// The whole-file way: an XML preferences document of every key, written out on each change.
class PreferencesFile {
public:
    explicit PreferencesFile(std::string path) : path_(std::move(path)) {}
    std::map<std::string, std::string> values;

    bool save() {
        std::string text = "<?xml version='1.0' encoding='utf-8' standalone='yes' ?>\n<map>\n";
        for (const auto& [key, value] : values) {
            text += "    <string name=\"" + key + "\">" + value + "</string>\n";
        }
        text += "</map>\n";
        size_ = text.size();
        std::string temp = path_ + ".tmp";
        int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (fd < 0) return false;
        bool ok = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
        ok = ::fsync(fd) == 0 && ok;
        ok = ::close(fd) == 0 && ok;
        return ok && std::rename(temp.c_str(), path_.c_str()) == 0;
    }
    size_t size() const { return size_; }

private:
    std::string path_;
    size_t size_ = 0;
};

bool storeIsIntact(const std::string& path, const std::map<std::string, std::string>& expected) {
    sqlite3* db = nullptr;
    bool ok = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK;
    sqlite3_stmt* stmt = nullptr;
    ok = ok && sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &stmt, nullptr) == SQLITE_OK &&
         sqlite3_step(stmt) == SQLITE_ROW &&
         std::string(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0))) == "ok";
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    auto store = engine::SettingsStore::open(path);
    for (const auto& [key, value] : expected) ok = ok && store->getString(key, "") == value;
    return ok;
}

void WritesBesideFileRewrite(benchmark::State& state) {
    for (auto _ : state) {
        ScratchDir dir;
        const std::string storePath = dir.file("settings.db");
        std::map<std::string, std::string> last;
        auto store = engine::SettingsStore::open(storePath);
        for (int i = 0; i < kKeys; ++i) {
            last[keyName(i)] = valueText(i);
            store->setString(keyName(i), last[keyName(i)]);
        }
        const uint64_t checkpointsBefore = store->checkpointsRun();

        std::vector<double> storeMicros;
        storeMicros.reserve(kStoreWrites);
        bool allAcknowledged = true;
        for (int n = 0; n < kStoreWrites; ++n) {
            const std::string key = keyName(n * 7 % kKeys);
            std::string value = valueText(kKeys + n);
            auto start = Clock::now();
            allAcknowledged = store->setString(key, value) && allAcknowledged;
            storeMicros.push_back(microsSince(start));
            last[key] = std::move(value);
        }
        const uint64_t checkpoints = store->checkpointsRun() - checkpointsBefore;
        store.reset();

        PreferencesFile prefs(dir.file("preferences.xml"));
        prefs.values = last;
        prefs.save();
        std::vector<double> fileMicros;
        fileMicros.reserve(kFileRewrites);
        for (int n = 0; n < kFileRewrites; ++n) {
            auto start = Clock::now();
            prefs.values[keyName(n * 7 % kKeys)] = valueText(2 * kKeys + n);
            allAcknowledged = prefs.save() && allAcknowledged;
            fileMicros.push_back(microsSince(start));
        }

        Percentiles s = percentiles(storeMicros);
        Percentiles f = percentiles(fileMicros);
        state.counters["store_median_us"] = s.median;
        state.counters["store_p99_us"] = s.p99;
        state.counters["store_p99.9_us"] = s.p999;
        state.counters["store_max_us"] = s.max;
        state.counters["store_mean_us"] = s.mean;
        state.counters["file_median_us"] = f.median;
        state.counters["file_p99_us"] = f.p99;
        state.counters["file_max_us"] = f.max;
        state.counters["file_kb"] = static_cast<double>(prefs.size()) / 1024.0;
        state.counters["speedup"] = f.median / s.median;
        state.counters["checkpoints"] = static_cast<double>(checkpoints);
        state.counters["intact"] = allAcknowledged && storeIsIntact(storePath, last) ? 1 : 0;
    }
}
BENCHMARK(WritesBesideFileRewrite)->Name("SettingsStore/WritesBesideFileRewrite")->Iterations(1)->Unit(benchmark::kMillisecond);

void StartupRead(benchmark::State& state) {
    ScratchDir dir;
    const std::string storePath = dir.file("settings.db");
    {
        auto store = engine::SettingsStore::open(storePath);
        for (int i = 0; i < kKeys; ++i) store->setString(keyName(i), valueText(i));
    }
    std::vector<std::string> keys;
    for (int i = 0; i < kKeys; ++i) keys.push_back(keyName(i));
    for (auto _ : state) {
        auto store = engine::SettingsStore::open(storePath);
        size_t bytes = 0;
        for (const auto& key : keys) bytes += store->getString(key, "").size();
        benchmark::DoNotOptimize(bytes);
        state.PauseTiming();
        store.reset();  // closing (the final checkpoint) is not part of start-up
        state.ResumeTiming();
    }
}
BENCHMARK(StartupRead)->Name("SettingsStore/StartupRead600Keys")->Unit(benchmark::kMicrosecond);

}  // namespace
