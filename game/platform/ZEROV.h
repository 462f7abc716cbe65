// ZEROV: the log-in record sent to the maker's web service once per start of the process: the
// app's and the device's identity. The answer gives the device a user id ("device_id" in the
// data store, sent with every later record) and may allow dialog-style ads.
//
// One record is under way at a time (busy); the first usable answer of the run is taken (done)
// and later ones are ignored. A lost record (no host, no network, a status other than 200, an
// answer that is not a JSON object) changes nothing and is not retried.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace engine {
struct HttpResponse;
}

class ZEROV {
public:
    static ZEROV* getInstance();
    static void resetInstance();  // tests

    static constexpr char kPath[] = "/zerov/post/post_android.php";
    static constexpr char kTag[] = "ZEROV";
    // An answer longer than this is not one the service sends; it is not read.
    static constexpr size_t kMaxAnswerBytes = 64u << 10;

    // What an answer of the service holds, once read: the user id when it is a whole 64-bit
    // number, and whether dialog-style ads are allowed.
    struct Answer {
        std::optional<long long> userId;
        bool dialogAds = false;
    };
    // Reads an answer body, which is outside input: false (and `answer` left empty) unless it
    // is one JSON object within kMaxAnswerBytes. Touches nothing else, so it can be called
    // from anywhere (and fuzzed alone).
    static bool readAnswer(std::string_view body, Answer& answer);

    // Posts the record; the answer arrives on the main thread.
    void logIn();
    // The answer (null when none arrived).
    void onHttpRequestCompleted(const engine::HttpResponse* response);

    bool isBusy() const { return busy; }
    bool isDone() const { return done; }

private:
    ZEROV() = default;
    // The device id to send: the stored one, moved out of the older native form where the
    // stored text cannot be read; 0 when there is none.
    long long deviceId();
    // The form fields of the record, in the order the service reads them.
    std::string body(long long id);

    bool busy = false;
    bool done = false;
    // Replies are delivered only while this lives (the instance is rebuilt in tests).
    std::shared_ptr<int> alive = std::make_shared<int>(0);
};
