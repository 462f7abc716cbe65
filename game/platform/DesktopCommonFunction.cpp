#include "platform/DesktopCommonFunction.h"

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <utility>

#include "core/BuildSettings.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/base/MainThread.h"
#include "engine/platform/Application.h"
#include "engine/scene/Director.h"
#include "engine/platform/OpenUrl.h"
#include "engine/storage/SettingsStore.h"

namespace {

// This file is replaced as a whole at each save, while the outbox only grows, one JSON object to a
// line.
constexpr char kReminderFile[] = "reminders.json";
constexpr char kOutboxFile[] = "outbox.jsonl";
constexpr char kDefaultPackageName[] = "com.tallowbrook.quenmoor";

using Writer = rapidjson::Writer<rapidjson::StringBuffer>;

// Passes the length along, so a zero character inside the text does not cut it short.
void writeString(Writer& writer, const std::string& text) {
    writer.String(text.data(), static_cast<rapidjson::SizeType>(text.size()));
}

// Replaces the file in one step, so a crash leaves the old or the new content, never a mix.
bool replaceFile(const std::filesystem::path& path, const std::string& bytes) {
    // The temporary file lies beside the target, because a rename is a single step only within one
    // file system.
    std::filesystem::path temp = path;
    temp += ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out) return false;
        out << bytes;
        out.close();  // some file systems report a failed write only here
        if (!out) return false;
    }
    std::error_code error;
    std::filesystem::rename(temp, path, error);
    return !error;
}

// Serves both the file and getScheduledNotifications. The map is sorted by id, so the same
// reminders give the same text whatever order they were scheduled in.
std::string remindersToJson(const std::map<std::string, DesktopCommonFunction::Reminder>& reminders) {
    rapidjson::StringBuffer buffer;
    Writer writer(buffer);
    writer.StartArray();
    for (const auto& [id, r] : reminders) {
        writer.StartObject();
        writer.Key("id");
        writeString(writer, id);
        writer.Key("text");
        writeString(writer, r.text);
        writer.Key("fireAt");
        writer.Int64(r.fireAt);
        writer.Key("repeat");
        writer.Bool(r.repeat);
        writer.Key("repeatIntervalMinutes");
        writer.Int(r.repeatIntervalMinutes);
        writer.EndObject();
    }
    writer.EndArray();
    return buffer.GetString();
}

}  // namespace

// The folder stays unknown until the first call that needs it.
DesktopCommonFunction::DesktopCommonFunction() = default;

// A folder given here is final and the settings store is not asked. An empty one keeps everything
// in memory.
DesktopCommonFunction::DesktopCommonFunction(std::string saveFolder)
    : folderKnown_(true), folder_(std::move(saveFolder)) {}

// --- Files -----------------------------------------------------------------------------------------

std::string DesktopCommonFunction::folderLocked() {
    // The answer is kept even when it is empty: if the store is not persistent at the first call,
    // this object writes no files for the rest of its life.
    if (!folderKnown_) {
        // Asked late, so that the host has opened the store on its save folder by then.
        folderKnown_ = true;
        const auto& store = engine::SettingsStore::shared();
        // A store at "save/settings.json" gives the folder "save".
        if (store.isPersistent())
            folder_ = std::filesystem::path(store.path()).parent_path().string();
    }
    return folder_;
}

void DesktopCommonFunction::loadRemindersLocked() {
    if (remindersLoaded_) return;
    // Set before reading, so a missing or damaged file is tried only once; the next save then
    // replaces it.
    remindersLoaded_ = true;
    std::string folder = folderLocked();
    if (folder.empty()) return;
    std::ifstream in(std::filesystem::path(folder) / kReminderFile, std::ios::binary);
    if (!in) return;
    std::ostringstream text;
    text << in.rdbuf();
    rapidjson::Document doc;
    // The iterative parser does not recurse, so deep nesting in a damaged file cannot use up the
    // stack.
    doc.Parse<rapidjson::kParseIterativeFlag>(text.str().c_str());
    if (doc.HasParseError() || !doc.IsArray()) {
        engine::logOnce("desktop-reminders-bad", "reminder file is damaged; starting without reminders");
        return;
    }
    for (const auto& entry : doc.GetArray()) {
        if (!entry.IsObject()) continue;
        auto id = entry.FindMember("id");
        auto text = entry.FindMember("text");
        auto fireAt = entry.FindMember("fireAt");
        // Entries are judged one by one: one without an id, a text or a whole-number time is
        // passed over, and the others still load.
        if (id == entry.MemberEnd() || !id->value.IsString() || text == entry.MemberEnd() ||
            !text->value.IsString() || fireAt == entry.MemberEnd() || !fireAt->value.IsInt64())
            continue;
        Reminder r;
        r.text = text->value.GetString();
        r.fireAt = fireAt->value.GetInt64();
        auto repeat = entry.FindMember("repeat");
        // A missing or wrongly typed flag counts as no repeat, so the reminder itself is not lost.
        r.repeat = repeat != entry.MemberEnd() && repeat->value.IsBool() && repeat->value.GetBool();
        auto interval = entry.FindMember("repeatIntervalMinutes");
        if (interval != entry.MemberEnd() && interval->value.IsInt())
            r.repeatIntervalMinutes = interval->value.GetInt();
        // If an id occurs twice, the later entry wins.
        reminders_[id->value.GetString()] = std::move(r);
    }
}

// Writes the whole map. A failure is logged and leaves the map as it is, so the next successful
// save brings the file up to date.
void DesktopCommonFunction::saveRemindersLocked() {
    std::string folder = folderLocked();
    if (folder.empty()) return;
    std::error_code error;
    // The error is not looked at here: without the folder the write below fails and is logged.
    std::filesystem::create_directories(folder, error);
    if (!replaceFile(std::filesystem::path(folder) / kReminderFile, remindersToJson(reminders_)))
        engine::logOnce("desktop-reminders-write", "could not write the reminder file");
}

// Keeps one request, its texts in the order of the caller's arguments, on disk when there is a
// folder and in memory in any case.
void DesktopCommonFunction::recordLocked(std::string kind, std::vector<std::string> texts) {
    std::string folder = folderLocked();
    if (!folder.empty()) {
        rapidjson::StringBuffer buffer;
        Writer writer(buffer);
        writer.StartObject();
        writer.Key("kind");
        writeString(writer, kind);
        writer.Key("time");
        writer.Int64(engine::Clock::get().now());
        writer.Key("texts");
        writer.StartArray();
        for (const auto& t : texts) writeString(writer, t);
        writer.EndArray();
        writer.EndObject();
        std::error_code error;
        std::filesystem::create_directories(folder, error);
        // Opened for appending at each record, so earlier lines stay. If it cannot be opened, the
        // request is still kept in memory.
        std::ofstream out(std::filesystem::path(folder) / kOutboxFile, std::ios::binary | std::ios::app);
        if (out) out << buffer.GetString() << '\n';
    }
    // Last, because the moves empty kind and texts, which the file record above still needs.
    requests_.push_back({std::move(kind), std::move(texts)});
}

// Returns a copy made under the lock, so the caller can walk through it while new requests come
// in.
std::vector<DesktopCommonFunction::Request> DesktopCommonFunction::requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
}

std::map<std::string, DesktopCommonFunction::Reminder> DesktopCommonFunction::reminders() const {
    std::lock_guard lock(mutex_);
    // Loading only fills in what the file already holds, so it is done from a const method;
    // without it a first call would return an empty map.
    const_cast<DesktopCommonFunction*>(this)->loadRemindersLocked();
    return reminders_;
}

std::string DesktopCommonFunction::clipboard() const {
    std::lock_guard lock(mutex_);
    return clipboard_;
}

bool DesktopCommonFunction::isLoadingIndicatorShown() const {
    std::lock_guard lock(mutex_);
    return loadingIndicatorShown_;
}

bool DesktopCommonFunction::getUserConsentValue() const {
    std::lock_guard lock(mutex_);
    return userConsent_;
}

bool DesktopCommonFunction::connectEvents(EventKind) { return true; }

// --- Device and app facts --------------------------------------------------------------------------

void DesktopCommonFunction::setAppSession(bool active) {
    std::lock_guard lock(mutex_);
    appSession_ = active;
}

bool DesktopCommonFunction::getAppSession() {
    std::lock_guard lock(mutex_);
    return appSession_;
}

std::string DesktopCommonFunction::getPackageName() {
    std::string name = BuildSettings::get("packageName");
    // An unset or empty build setting falls back to the built-in name.
    return name.empty() ? kDefaultPackageName : name;
}

std::string DesktopCommonFunction::getPackageVersion() {
    const auto* app = engine::Application::getInstance();
    return app ? app->getVersion() : std::string("1.0.0");
}

std::string DesktopCommonFunction::getOSVersion() {
    utsname names{};
    if (uname(&names) != 0) return "unknown";
    return std::string(names.sysname) + " " + names.release;
}

std::string DesktopCommonFunction::getModelName() {
    // The machine type only: the host name would identify the player's computer.
    utsname names{};
    // Gives for instance "Desktop x86_64".
    if (uname(&names) != 0) return "Desktop";
    return std::string("Desktop ") + names.machine;
}

int DesktopCommonFunction::getMemorySize() {
    long pages = sysconf(_SC_PHYS_PAGES);
    long pageSize = sysconf(_SC_PAGE_SIZE);
    // sysconf answers -1 for a value it does not know, and the result is then 0.
    if (pages <= 0 || pageSize <= 0) return 0;
    // Widened before multiplying, since the byte count can exceed 32 bits: 4194304 pages of 4096
    // bytes give 16384 MB. The result is then capped at the largest int.
    long long megabytes = static_cast<long long>(pages) * pageSize / (1024 * 1024);
    return megabytes > 0x7fffffff ? 0x7fffffff : static_cast<int>(megabytes);
}

// ConsentManager compares this code exactly with its list of regions, so its form decides whether
// a player is asked.
std::string DesktopCommonFunction::getCountryCode() { return engine::Application::getDeviceCountry(); }

int DesktopCommonFunction::getCurrentTime() {
    return static_cast<int>(static_cast<uint32_t>(engine::Clock::get().now()));
}

bool DesktopCommonFunction::isTablet() {
    // Judged by shape alone, in either orientation: 1024 x 768 is a tablet (1024 < 1152), 1920 x
    // 1080 is not (1920 > 1620), and a ratio of exactly 1.5 is not either. A frame without a size
    // gives false.
    engine::Size frame = engine::Director::getInstance()->getFrameSize();
    float longSide = std::max(frame.width, frame.height);
    float shortSide = std::min(frame.width, frame.height);
    return shortSide > 0 && longSide < 1.5f * shortSide;
}

// False unless the build sets it. When true it also switches off ConsentManager's privacy regions.
bool DesktopCommonFunction::isChinaRelease() { return BuildSettings::getBool("chinaRelease", false); }

std::string DesktopCommonFunction::getSavedDataJsonString() {
    return engine::SettingsStore::shared().exportJson();
}

void DesktopCommonFunction::copyToClipboard(const std::string& text) {
    std::lock_guard lock(mutex_);
    // The text goes into this member and the outbox; the system's clipboard is not touched.
    clipboard_ = text;
    recordLocked("clipboard", {text});
}

// --- Loading indicator -------------------------------------------------------------------------------

void DesktopCommonFunction::initLoadingIndicator() {
    std::lock_guard lock(mutex_);
    loadingIndicatorShown_ = false;
}

void DesktopCommonFunction::showLoadingIndicator(const std::string&) {
    std::lock_guard lock(mutex_);
    // A flag and not a count: one hide call undoes several shows.
    loadingIndicatorShown_ = true;
}

void DesktopCommonFunction::hideLoadingIndicator() {
    std::lock_guard lock(mutex_);
    loadingIndicatorShown_ = false;
}

// --- Notifications -----------------------------------------------------------------------------------

bool DesktopCommonFunction::checkNotificationPermission() {
    std::lock_guard lock(mutex_);
    return notificationsRegistered_;
}

bool DesktopCommonFunction::registerNotification() {
    std::lock_guard lock(mutex_);
    // Nobody is asked, so registering succeeds at once. The flag is kept in memory only.
    notificationsRegistered_ = true;
    return true;
}

void DesktopCommonFunction::unregisterNotification() {
    std::lock_guard lock(mutex_);
    // Scheduled reminders stay in the map and in the file; cancelling them is a separate call.
    notificationsRegistered_ = false;
}

void DesktopCommonFunction::scheduleNotification(const std::string& text, const std::string& identifier,
                                                 int delayMinutes, int, bool repeat,
                                                 int repeatIntervalMinutes) {
    std::lock_guard lock(mutex_);
    // Needed before the change: the save below writes the whole map, so unloaded reminders would
    // be lost from the file.
    loadRemindersLocked();
    Reminder r;
    r.text = text;
    // Minutes are widened before they become seconds, so a long delay cannot overflow an int. At
    // clock time 1000 a delay of 90 gives 1000 + 5400 = 6400.
    r.fireAt = engine::Clock::get().now() + int64_t{delayMinutes} * 60;
    r.repeat = repeat;
    r.repeatIntervalMinutes = repeat ? repeatIntervalMinutes : 0;
    // An identifier already in use has its reminder replaced.
    reminders_[identifier] = std::move(r);
    saveRemindersLocked();
}

bool DesktopCommonFunction::isNotificationScheduled(const std::string& identifier) {
    std::lock_guard lock(mutex_);
    loadRemindersLocked();
    // Looks at the identifier only, so a reminder whose time has passed still counts until it is
    // cancelled.
    return reminders_.count(identifier) != 0;
}

std::string DesktopCommonFunction::getScheduledNotifications() {
    std::lock_guard lock(mutex_);
    loadRemindersLocked();
    return remindersToJson(reminders_);
}

void DesktopCommonFunction::cancelNotification(const std::string& identifier) {
    std::lock_guard lock(mutex_);
    loadRemindersLocked();
    // An unknown identifier changes nothing, so the file is not rewritten for it.
    if (reminders_.erase(identifier)) saveRemindersLocked();
}

void DesktopCommonFunction::cancelAllNotifications() {
    std::lock_guard lock(mutex_);
    // Marks the file as read, so a later lazy load cannot bring the cleared reminders back even if
    // the save fails.
    loadRemindersLocked();
    reminders_.clear();
    saveRemindersLocked();
}

// --- Sharing, mail, consent and dialogs ----------------------------------------------------------

void DesktopCommonFunction::setGameShareInfo(const std::string& text, const std::string& link,
                                             const std::string& hashtag, const std::string& image) {
    // Only kept here; showGameShare records whatever was set last.
    std::lock_guard lock(mutex_);
    shareText_ = text;
    shareLink_ = link;
    shareHashtag_ = hashtag;
    shareImage_ = image;
}

void DesktopCommonFunction::showGameShare() {
    {
        // The lock covers the record alone and is gone before the answer is handed to the main
        // thread.
        std::lock_guard lock(mutex_);
        recordLocked("share", {shareText_, shareLink_, shareHashtag_, shareImage_});
    }
    // The phone's share sheet answers later, from its own thread; the answer arrives after this
    // call has returned here too.
    // The side in place when the answer arrives takes it (tests may have replaced this one).
    engine::runOnMainThread([] { CommonFunction::getInstance()->onCommonCallback("GameShare", "1"); });
}

void DesktopCommonFunction::showGameShareMail(const std::string& address, const std::string& subject,
                                              const std::string& body) {
    SystemOpener opener;
    {
        std::lock_guard lock(mutex_);
        recordLocked("mail", {address, subject, body});
        // Copied under the lock and called outside it, so the opener may call back into this
        // object without a deadlock, and another thread may replace it meanwhile.
        opener = opener_;
    }
    // Every part is percent-encoded, so that no outside text can add recipients or fields.
    if (opener) opener(engine::mailToUrl(address, subject, body));
    else engine::openMailTo(address, subject, body);  // the engine's opener: the mail program
}

void DesktopCommonFunction::setSystemOpener(SystemOpener opener) {
    // An empty opener gives mail back to the engine's own.
    std::lock_guard lock(mutex_);
    opener_ = std::move(opener);
}

void DesktopCommonFunction::setUserConsent(bool consent) {
    std::lock_guard lock(mutex_);
    userConsent_ = consent;
}

void DesktopCommonFunction::showUserConsentDialog(const std::string& title, const std::string& message,
                                                  const std::string& yesText,
                                                  const std::string& noText) {
    std::lock_guard lock(mutex_);
    // The dialog is only recorded, with its texts in the order title, message, yes and no.
    recordLocked("consentDialog", {title, message, yesText, noText});
}

void DesktopCommonFunction::showAlert(const std::string& tag, const std::string& title,
                                      const std::string& message, const std::string& okText,
                                      const std::string& cancelText, const std::string& url) {
    std::lock_guard lock(mutex_);
    recordLocked("alert", {tag, title, message, okText, cancelText, url});
}

void DesktopCommonFunction::logEvent(const std::string& name) {
    std::lock_guard lock(mutex_);
    // Events and level events are recorded under different kinds, so they can be told apart in the
    // outbox.
    recordLocked("event", {name});
}

void DesktopCommonFunction::logAchieveLevelEvent(const std::string& name) {
    std::lock_guard lock(mutex_);
    recordLocked("achieveLevelEvent", {name});
}

// --- Ads: the stand-in network ---------------------------------------------------------------------

DesktopAdNetwork& DesktopCommonFunction::adNetwork() {
    // Built at the first ad call, so the default mode that counts is the one set by then. The
    // network reports to this object. No lock is taken here, so ad calls belong on the thread that
    // runs the scene.
    if (!adNetwork_) adNetwork_ = std::make_unique<DesktopAdNetwork>(this);
    return *adNetwork_;
}

// The arguments are not needed; the call only makes sure that the network exists.
void DesktopCommonFunction::initAnyThink(const std::string&, const std::string&) { adNetwork(); }

void DesktopCommonFunction::createAnyThinkBanner(int slot, const std::string&, const BannerGeometry& geometry, bool) {
    // Both families of banner calls share one set of slots, so a slot number stands for one
    // banner, whichever call created it.
    adNetwork().createBanner(slot, "AnyThink", geometry);
}
void DesktopCommonFunction::showAnyThinkBanner(int slot) { adNetwork().showBanner(slot); }
void DesktopCommonFunction::hideAnyThinkBanner(int slot) { adNetwork().hideBanner(slot); }

void DesktopCommonFunction::createAnyThinkInterstitial(const std::string&, bool) {
    // The identifier is ignored: there is one interstitial, and each create call starts its
    // loading again.
    adNetwork().create(DesktopAdNetwork::Format::Interstitial);
}
bool DesktopCommonFunction::isAnyThinkInterstitialReady(const std::string&) {
    return adNetwork().isReady(DesktopAdNetwork::Format::Interstitial);
}
void DesktopCommonFunction::showAnyThinkInterstitial(const std::string&, bool) {
    adNetwork().show(DesktopAdNetwork::Format::Interstitial);
}

void DesktopCommonFunction::createAnyThinkVideo(const std::string&) { adNetwork().create(DesktopAdNetwork::Format::Video); }
bool DesktopCommonFunction::isAnyThinkVideoReady() { return adNetwork().isReady(DesktopAdNetwork::Format::Video); }
// Showing before the video is ready is allowed and ends in the failed report, so the caller gets
// an answer either way.
void DesktopCommonFunction::showAnyThinkVideo() { adNetwork().show(DesktopAdNetwork::Format::Video); }

void DesktopCommonFunction::initAdGeneration() { adNetwork(); }
void DesktopCommonFunction::createAdGenerationBanner(int slot, const std::string&, const BannerGeometry& geometry, bool) {
    // The name passed here appears in the banner's caption and has no effect on how it behaves.
    adNetwork().createBanner(slot, "AdGeneration", geometry);
}
void DesktopCommonFunction::showAdGenerationBanner(int slot) { adNetwork().showBanner(slot); }
void DesktopCommonFunction::hideAdGenerationBanner(int slot) { adNetwork().hideBanner(slot); }
