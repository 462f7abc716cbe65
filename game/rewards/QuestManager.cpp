// QuestManager: the quest data · loading and saving · grouping · the frame's check · the day and
// the reset · queries · the summary line.
#include "rewards/QuestManager.h"

#include <rapidjson/document.h>

#include <algorithm>
#include <climits>
#include <cstdlib>

#include "core/CallTrace.h"
#include "core/Game.h"
#include "core/SavedKeys.h"
#include "core/TextFormat.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "persistence/DataManager.h"

namespace {

// Turns the quest list's texts into Quest objects, unlocks them in batches by day, and marks them
// completed from counters kept in Game. Loading fills the quests list; grouping then builds rooms
// as runs of quest positions and maps as runs of room positions, so it has to run again whenever
// the list is rebuilt. The per-frame check reads those groups and writes to storage only when a
// quest has just completed. Saved flags are keyed by a quest's position in the loaded list, not by
// its number, so storage and list must stay in step. Rooms and maps count from 1 at the public
// queries and from 0 inside the vectors.
constexpr bool kEncrypted = true;
// Entries with fewer texts than this are left out; texts after the twelfth are ignored.
constexpr int kFieldsRead = 12;  // the eleven of QuestData and the after-reset flag
constexpr int kAfterResetField = 11;

// The part of a tag before its first "_": the map.
std::string mapPart(const std::string& tag) { return tag.substr(0, tag.find('_')); }

// Guards indexes that come from the quest list or from callers; 1-based room and map numbers are
// passed in as number - 1, so 0 fails the test.
bool inRange(int index, int count) { return index >= 0 && index < count; }

}  // namespace

// --- The quest data ------------------------------------------------------------------------------

int leadingInt(const std::string& text) {
    // strtol stops at the first character that does not fit: "12abc" gives 12, "abc" and "" give
    // 0.
    const long value = std::strtol(text.c_str(), nullptr, 10);
    // Where long is wider than int, a plain cast could turn a huge requirement into a small or
    // negative one; "99999999999" becomes INT_MAX instead.
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return static_cast<int>(value);
}

void QuestData::setQuestData(std::string questNum, std::string appearDay, std::string questTag,
                             std::string haveCounter, std::string questType, std::string requirement,
                             std::string target, std::string btnPath, std::string rewardType,
                             std::string rewardValue, std::string rewardCount) {
    // The order here must be that of the Field enum, since the loop stores the text at place f as
    // field f. The pointers lead to the by-value parameters, so moving out of them leaves the
    // caller's strings alone.
    std::string* in[FIELD_COUNT] = {&questNum,   &appearDay, &questTag,   &haveCounter,
                                    &questType,  &requirement, &target,   &btnPath,
                                    &rewardType, &rewardValue, &rewardCount};
    for (int f = 0; f < FIELD_COUNT; ++f) fields[f] = std::move(*in[f]);
}

// The numbers are read from the member `data`, as `definition` has already been moved from when
// the body runs.
Quest::Quest(QuestData definition) : data(std::move(definition)) {
    number = leadingInt(data.field(QuestData::NUMBER));
    appearDay = leadingInt(data.field(QuestData::APPEAR_DAY));
    haveCounter = leadingInt(data.field(QuestData::HAVE_COUNTER)) != 0;
    type = leadingInt(data.field(QuestData::TYPE));
    requirement = leadingInt(data.field(QuestData::REQUIREMENT));
    // Parsed from the same text as `requirement`, which stops at INT_MAX; the type 13 check
    // compares this one.
    bigRequirement = TrillionNumber(std::string_view(data.field(QuestData::REQUIREMENT)));
    target = leadingInt(data.field(QuestData::TARGET));
    rewardType = leadingInt(data.field(QuestData::REWARD_TYPE));
    rewardValue = std::strtof(data.field(QuestData::REWARD_VALUE).c_str(), nullptr);
    const std::string& count = data.field(QuestData::REWARD_COUNT);
    // Only an empty text means one: "0" gives 0, and so does a text without a leading number.
    rewardCount = count.empty() ? 1 : leadingInt(count);
}

// --- Construction ----------------------------------------------------------------------------------

QuestManager::QuestManager() {
    traceCall("QuestManager::QuestManager");
    // The order matters: the flags are loaded by position, so the list comes first; unlocking
    // needs the loaded questDay; the completeness check needs the room and map numbers that
    // group() sets, because types 2 and 3 count by them.
    loadDataFromJson(Game::getInstance()->questHasReseted);
    loadData();
    unlockNewQuest();
    group();
    checkQuestCompleteness();
}

// Rebuilds `quests` from the file with all flags false, so pointers into the old list must not be
// kept across a call. With `afterReset`, only entries whose twelfth text is a number other than 0
// are taken.
void QuestManager::loadDataFromJson(bool afterReset) {
    quests.clear();
    const std::string text = engine::FileUtils::getInstance()->getStringFromFile(kDataFile);
    rapidjson::Document document;
    // The iterative flag makes the parser keep its own stack, so deeply nested text does not use
    // up the call stack.
    document.Parse<rapidjson::kParseIterativeFlag>(text.c_str(), text.size());
    if (document.HasParseError() || !document.IsObject() || !document.HasMember("QUEST_DATA") ||
        !document["QUEST_DATA"].IsArray()) {
        engine::logOnce("quest.data", "quest_data.json: no quest list (\"QUEST_DATA\" array) could be read");
        // The list was already cleared, so the manager goes on with no quests: the loops do
        // nothing and the queries by number find none.
        questAmount = 0;
        return;
    }
    const auto& list = document["QUEST_DATA"];
    // The cap applies to entries in the file, before malformed or filtered ones are dropped; those
    // still use up a place.
    const int available = std::min(static_cast<int>(list.Size()), kMaxQuests);
    if (static_cast<int>(list.Size()) < kMaxQuests)
        engine::logOnce("quest.short", "quest_data.json: fewer than 33 quests; the list is read as it is");
    for (int i = 0; i < available; ++i) {
        const auto& entry = list[i];
        bool wellFormed = entry.IsArray() && static_cast<int>(entry.Size()) >= kFieldsRead;
        // `wellFormed` is also the loop's condition, so nothing is indexed in an entry that is no
        // array or is too short, and the loop ends at the first value that is not a string.
        for (int f = 0; wellFormed && f < kFieldsRead; ++f) wellFormed = entry[f].IsString();
        if (!wellFormed) {
            engine::logOnce("quest.entry." + std::to_string(i),
                            "quest_data.json: entry " + std::to_string(i) + " is not 12 texts and is left out");
            continue;
        }
        auto field = [&](int f) { return std::string(entry[f].GetString(), entry[f].GetStringLength()); };
        // "0", an empty text and a text without a number all read as 0 and keep the quest out of
        // the list after a reset.
        if (afterReset && std::strtod(field(kAfterResetField).c_str(), nullptr) == 0) continue;
        QuestData data;
        data.setQuestData(field(0), field(1), field(2), field(3), field(4), field(5), field(6), field(7), field(8),
                          field(9), field(10));
        quests.emplace_back(std::move(data));
    }
    // Counts the quests kept, not the entries read; the loops over saved flags and rooms run to
    // this number.
    questAmount = static_cast<int>(quests.size());
}

// Flags are matched to quests by position, so changing the order of the list would hand a saved
// flag to another quest.
void QuestManager::loadData() {
    DataManager& d = *DataManager::getInstance();
    // The start date is written only when none is stored; nextDay() compares against it to
    // recognise the first day.
    if (d.loadData(QUEST_SYSTEM_FIRST_DATE_KEY, -1L, kEncrypted) == -1)
        d.saveData(QUEST_SYSTEM_FIRST_DATE_KEY, static_cast<long>(Game::getInstance()->getDateTxt()), kEncrypted);
    questDay = d.loadData(QUEST_DAY_KEY, 0, kEncrypted);
    checkedNewQuestFlag = d.loadData(QUEST_CHECKED_NEW_QUEST_KEY, false, kEncrypted);
    for (int i = 0; i < questAmount; ++i) {
        Quest& q = quests[i];
        q.completed = d.loadData(indexedKey(QUEST_COMPLETED_KEY, i).c_str(), false, kEncrypted);
        q.unlocked = d.loadData(indexedKey(QUEST_UNLOCKED_KEY, i).c_str(), false, kEncrypted);
        q.rewardReceived = d.loadData(indexedKey(QUEST_REWARD_RECEIVED_KEY, i).c_str(), false, kEncrypted);
    }
}

// Gathers the day, the new-quest flag and three flags per quest as key and text pairs: 10 quests
// give 2 + 3 * 10 = 32. The keys must match those loadData() reads.
QuestManager::SavedValues QuestManager::savedValues() const {
    SavedValues values;
    values.reserve(2 + 3 * quests.size());
    values.emplace_back(QUEST_DAY_KEY, DataManager::toText(questDay));
    values.emplace_back(QUEST_CHECKED_NEW_QUEST_KEY, DataManager::toText(checkedNewQuestFlag));
    for (int i = 0; i < questAmount; ++i) {
        const Quest& q = quests[i];
        values.emplace_back(indexedKey(QUEST_COMPLETED_KEY, i), DataManager::toText(q.completed));
        values.emplace_back(indexedKey(QUEST_UNLOCKED_KEY, i), DataManager::toText(q.unlocked));
        values.emplace_back(indexedKey(QUEST_REWARD_RECEIVED_KEY, i), DataManager::toText(q.rewardReceived));
    }
    return values;
}

// `alsoSave` lets a caller put its own values into the same joint write, so that they are stored
// together with the quest state.
void QuestManager::saveData(const SavedValues& alsoSave) {
    SavedValues values = savedValues();
    values.insert(values.end(), alsoSave.begin(), alsoSave.end());
    DataManager::getInstance()->saveDataTogether(values, kEncrypted);
}

void QuestManager::unlockNewQuest() {
    for (Quest& q : quests) {
        // Stopping at the first later day relies on the list being sorted by appear day. With days
        // 0, 0, 1, 2 and questDay 1, the first three unlock and the fourth ends the loop.
        if (questDay < q.appearDay) break;
        q.unlocked = true;
    }
}

// --- Grouping ----------------------------------------------------------------------------------------

void QuestManager::group() {
    // Each step uses the one before: maps are built from rooms, and the map totals add up the room
    // totals.
    putQuestInRoom();
    putQuestInMap();
    getDayQuestAmount();
    getRoomQuestAmount();
}

void QuestManager::putQuestInRoom() {
    rooms.clear();
    for (int i = 0; i < questAmount; ++i) {
        // Only neighbours with the same tag share a room; a tag that returns after another one
        // opens a new room. Tags "0_1", "0_1", "0_2", "1_1" give the rooms {0, 1}, {2}, {3}. A
        // room gets its first quest as soon as it is made, so front() is valid on each room.
        if (rooms.empty() || quests[rooms.back().front()].data.field(QuestData::TAG) != quests[i].data.field(QuestData::TAG))
            rooms.emplace_back();
        rooms.back().push_back(i);
    }
}

void QuestManager::putQuestInMap() {
    maps.clear();
    std::string last;
    for (int r = 0; r < static_cast<int>(rooms.size()); ++r) {
        const std::string part = mapPart(quests[rooms[r].front()].data.field(QuestData::TAG));
        // Neighbouring rooms with the same map part are joined: the rooms "0_1", "0_2", "1_1" give
        // the maps {0, 1} and {2}.
        if (maps.empty() || part != last) maps.emplace_back();
        maps.back().push_back(r);
        last = part;
    }
}

// Records the number of quests in each room and gives each quest its 1-based room number.
void QuestManager::getDayQuestAmount() {
    roomQuestAmount.clear();
    for (int r = 0; r < static_cast<int>(rooms.size()); ++r) {
        roomQuestAmount.push_back(static_cast<int>(rooms[r].size()));
        for (int i : rooms[r]) quests[i].roomNumber = r + 1;
    }
}

// Adds up the room totals per map and gives each quest its 1-based map number; roomQuestAmount
// must be filled first.
void QuestManager::getRoomQuestAmount() {
    mapQuestAmount.clear();
    for (int m = 0; m < static_cast<int>(maps.size()); ++m) {
        int amount = 0;
        for (int r : maps[m]) {
            amount += roomQuestAmount[r];
            for (int i : rooms[r]) quests[i].mapNumber = m + 1;
        }
        mapQuestAmount.push_back(amount);
    }
}

// --- The frame's check ---------------------------------------------------------------------------------

void QuestManager::update(float) { checkQuestCompleteness(); }

// Completion is one-way here: a quest that is completed is skipped from then on, even if its
// condition stops holding. Flags set earlier in the pass already count for later room and map
// quests; one listed before the quests it waits for completes at the next check.
void QuestManager::checkQuestCompleteness() {
    bool changed = false;
    for (Quest& q : quests) {
        if (!q.unlocked || q.completed || !conditionHolds(q)) continue;
        q.completed = true;
        changed = true;
    }
    if (changed) saveData();
}

// Tells whether the quest's condition holds now, without changing anything. Targets that index an
// array are range-checked first, so a wrong target leaves the quest open.
bool QuestManager::conditionHolds(const Quest& q) const {
    const Game& g = *Game::getInstance();
    const int r = q.requirement;
    const int t = q.target;
    auto itemsFound = [&g] {
        int n = 0;
        for (int level : g.itemLevel) n += level > 0;
        return n;
    };
    switch (q.type) {
        case 0: return g.questKillMonsterCount >= int64_t{r};
        case 1: return g.questTapHeroCount >= int64_t{r};
        // The quest lies in the room it counts, so it must not wait for itself: in a room of five,
        // four completed quests are enough.
        case 2: return getQuestCompletenessByRoom(q.roomNumber) >= getQuestAmountByRoom(q.roomNumber) - 1;
        case 3: return getQuestCompletenessByMap(q.mapNumber) >= getQuestAmountByMap(q.mapNumber) - 1;
        // Both types test a hero level; they differ in the counter text, where type 12 shows the
        // level and type 4 shows nothing.
        case 4:
        case 12: return inRange(t, CHAR_COUNT) && g.charLevel[t] >= r;
        case 5: return inRange(t, TRAIN_COUNT) && g.trainLevel[t] >= r;
        case 6: return g.questLoginBonusCount >= r;
        case 7: return g.questUseSummonCount >= r;
        case 8: return g.questShowVideoCount >= r;
        case 9: return g.resetCount >= r;
        case 10: return inRange(t, ITEM_COUNT) && g.itemLevel[t] >= r;
        case 11: return g.questGetItemCount >= r;
        case 13: return g.questMaxVideoCoin >= q.bigRequirement;
        case 14:
        case 19: return itemsFound() >= r;
        // Exactly that tower: the quest belongs to it.
        case 15: return g.curTower + 1 == r;
        case 16: return g.questReceiveVillagersGiftCount >= r;
        case 17: {
            int received = 0;
            for (bool got : g.achiRewardGot) received += got;
            return received >= r;
        }
        case 18: return g.questKillChestMonsterCount >= int64_t{r};
        case 21: return g.questMaxHeroOnScreenCount >= r;
        default: return false;  // 20, 22 and unknown types never complete
    }
}

// Gives the progress figure for a quest, or an empty text when the number is unknown, the quest is
// completed or its type has no figure.
std::string QuestManager::getQuestCounterText(int number) const {
    const Quest* q = getQuestByNumber(number);
    // Type 2 shows its count even without the counter flag; type 3 needs the flag like the rest.
    if (!q || q->completed || (!q->haveCounter && q->type != 2)) return "";
    const Game& g = *Game::getInstance();
    const int t = q->target;
    switch (q->type) {
        case 0: return fillText("(%d)", {static_cast<long long>(g.questKillMonsterCount)});
        case 1: return fillText("(%d)", {static_cast<long long>(g.questTapHeroCount)});
        case 2:
            // The total leaves out the quest itself, as in conditionHolds(): two done in a room of
            // five reads "(2/4)".
            return fillText("(%d/%d)", {getQuestCompletenessByRoom(q->roomNumber), getQuestAmountByRoom(q->roomNumber) - 1});
        case 3:
            return fillText("(%d/%d)", {getQuestCompletenessByMap(q->mapNumber), getQuestAmountByMap(q->mapNumber) - 1});
        case 5: return inRange(t, TRAIN_COUNT) ? fillText("(Lv.%d)", {g.trainLevel[t]}) : "";
        case 6: return fillText("(%d)", {g.questLoginBonusCount});
        case 7: return fillText("(%d)", {g.questUseSummonCount});
        case 8: return fillText("(%d)", {g.questShowVideoCount});
        case 9: return fillText("(%d)", {g.resetCount});
        case 10: return inRange(t, ITEM_COUNT) ? fillText("(Lv.%d)", {g.itemLevel[t]}) : "";
        case 11: return fillText("(%d)", {g.questGetItemCount});
        case 12: return inRange(t, CHAR_COUNT) ? fillText("(%d)", {g.charLevel[t]}) : "";
        case 13: return fillText("(%s)", {g.questMaxVideoCoin.toUnitString(2)});
        case 16: return fillText("(%d)", {g.questReceiveVillagersGiftCount});
        case 17: {
            int received = 0;
            for (bool got : g.achiRewardGot) received += got;
            return fillText("(%d)", {received});
        }
        case 18: return fillText("(%d)", {static_cast<long long>(g.questKillChestMonsterCount)});
        case 20:
        case 22: return "(0)";
        case 21: return fillText("(%d)", {g.questMaxHeroOnScreenCount});
        default: return "";  // 4, 14, 15, 19 show no figure
    }
}

// --- The day and the reset -------------------------------------------------------------------------------

void QuestManager::nextDay() {
    // Moves on by one batch per call. The date of the last call is not remembered here, so the
    // caller must call it once per new date.
    traceCall("QuestManager::nextDay");
    Game& g = *Game::getInstance();
    const long today = g.getDateTxt();
    // With no stored start date the default is today, which counts as the first day and ends the
    // call below.
    const long first = DataManager::getInstance()->loadData(QUEST_SYSTEM_FIRST_DATE_KEY, today, kEncrypted);
    if (first == today) return;
    // New batches wait until the player has left the first tower or has reset at least once.
    if (g.resetCount < 1 && g.curTower < 1) return;
    // Once the last quest of the list is unlocked every batch is out. (The list kept after a
    // reset is shorter and keeps the quests' own numbers, so it is the last one that counts,
    // not the one numbered like the count.)
    if (quests.empty() || quests.back().unlocked) return;
    // Cleared so that the new batch is announced again by checkedNewQuest().
    checkedNewQuestFlag = false;
    ++questDay;
    unlockNewQuest();
    saveData();
}

// Starts the quests over with the after-reset list: day 0, fresh flags, and the batch for day 0
// unlocked. The constructor picks its list by Game's questHasReseted, so that flag has to agree
// with this list at the next start. Completion is left to the next check.
void QuestManager::resetQuest(const SavedValues& alsoSave) {
    rooms.clear();
    maps.clear();
    roomQuestAmount.clear();
    mapQuestAmount.clear();
    questDay = 0;
    checkedNewQuestFlag = false;
    loadDataFromJson(true);
    unlockNewQuest();
    group();
    saveData(alsoSave);
}

// Answers true once per batch and saves that it did, so a restart does not bring the answer back.
bool QuestManager::checkedNewQuest() {
    if (checkedNewQuestFlag) return false;
    checkedNewQuestFlag = true;
    saveData();
    return true;
}

// --- Queries by quest ---------------------------------------------------------------------------------------

Quest* QuestManager::getQuestByNumber(int number) {
    for (Quest& q : quests)
        if (q.number == number) return &q;
    return nullptr;
}

const Quest* QuestManager::getQuestByNumber(int number) const {
    // Casting const away is sound because the other overload only searches.
    return const_cast<QuestManager*>(this)->getQuestByNumber(number);
}

bool QuestManager::isQuestCompleted(int number) const {
    const Quest* q = getQuestByNumber(number);
    return q && q->completed;
}

bool QuestManager::isQuestRewardReceived(int number) const {
    const Quest* q = getQuestByNumber(number);
    return q && q->rewardReceived;
}

// True for an empty list as well, which is why canBeReset() tests for that case itself.
bool QuestManager::isAllQuestUnlocked() const {
    return std::all_of(quests.begin(), quests.end(), [](const Quest& q) { return q.unlocked; });
}

bool QuestManager::canBeReset() const {
    if (quests.empty()) return false;
    return std::all_of(quests.begin(), quests.end(),
                       [](const Quest& q) { return q.unlocked && q.completed && q.rewardReceived; });
}

bool QuestManager::haveNotice() const {
    // An unseen batch counts only while some quest is still locked; after that only unclaimed
    // rewards give a notice.
    if (!checkedNewQuestFlag && !isAllQuestUnlocked()) return true;
    return std::any_of(quests.begin(), quests.end(), [](const Quest& q) { return q.completed && !q.rewardReceived; });
}

int QuestManager::getReceivedCount() const {
    return static_cast<int>(std::count_if(quests.begin(), quests.end(), [](const Quest& q) { return q.rewardReceived; }));
}

// --- Rooms and maps ----------------------------------------------------------------------------------------

bool QuestManager::isQuestRoomUnlocked(int room) const {
    // The room's first quest speaks for the room: quests unlock in list order, so it is never
    // later than the others.
    return inRange(room - 1, getRoomCount()) && quests[rooms[room - 1].front()].unlocked;
}

int QuestManager::getQuestAmountByRoom(int room) const {
    return inRange(room - 1, getRoomCount()) ? roomQuestAmount[room - 1] : 0;
}

int QuestManager::getQuestCompletenessByRoom(int room) const {
    if (!inRange(room - 1, getRoomCount())) return 0;
    int n = 0;
    for (int i : rooms[room - 1]) n += quests[i].completed;
    return n;
}

int QuestManager::getQuestAmountByMap(int map) const {
    return inRange(map - 1, getMapCount()) ? mapQuestAmount[map - 1] : 0;
}

int QuestManager::getQuestCompletenessByMap(int map) const {
    if (!inRange(map - 1, getMapCount())) return 0;
    int n = 0;
    // The map holds 0-based room positions, while the room query takes numbers from 1.
    for (int r : maps[map - 1]) n += getQuestCompletenessByRoom(r + 1);
    return n;
}

// The pointers lead into `quests`, so they must be dropped before the list is rebuilt.
std::vector<const QuestData*> QuestManager::getQuestDataByTag(const std::string& tag) const {
    std::vector<const QuestData*> found;
    for (const Quest& q : quests)
        if (q.data.field(QuestData::TAG) == tag) found.push_back(&q.data);
    return found;
}

int QuestManager::getTotalQuestRoom() const {
    if (quests.empty()) return 0;
    // A tag whose map part is no number or out of reason pages by the maps as they run.
    const int last = leadingInt(mapPart(quests.back().data.field(QuestData::TAG)));
    if (last < 0 || last >= kMaxQuests) return getMapCount();
    // Map parts count from 0, so a last tag of "3_2" gives four pages, even when the list has no
    // quests for some map in between.
    return last + 1;
}

// Returns the 1-based number of the first room with this tag, or 0 when there is none.
int QuestManager::getRoomByTag(const std::string& tag) const {
    for (int r = 0; r < getRoomCount(); ++r)
        if (quests[rooms[r].front()].data.field(QuestData::TAG) == tag) return r + 1;
    return 0;
}

int QuestManager::getRoomPage(int room) const {
    if (!inRange(room - 1, getRoomCount())) return 0;
    const int page = leadingInt(mapPart(quests[rooms[room - 1].front()].data.field(QuestData::TAG)));
    // Keeps the page within those getTotalQuestRoom() counts: with four pages, a tag "5_1" lands
    // on page 3. The inner max keeps the upper end from dropping below 0, as std::clamp needs
    // ordered bounds.
    return std::clamp(page, 0, std::max(getTotalQuestRoom() - 1, 0));
}

int QuestManager::getHighestUnlockedRoom() const {
    // Runs from the last room down, so the first hit is the highest; 0 means no room is open.
    for (int r = getRoomCount(); r >= 1; --r)
        if (isQuestRoomUnlocked(r)) return r;
    return 0;
}

// --- The summary line ------------------------------------------------------------------------------------------

std::vector<std::pair<std::string, std::string>> QuestManager::summaryMembers() {
    const Game* g = Game::getInstance();
    int achiClaimed = 0;
    for (bool got : g->achiRewardGot) achiClaimed += got;
    // The manager may not exist yet; the quest figures are then 0, while the achievement count
    // comes from Game either way.
    const QuestManager* m = g->questManager.get();
    return {{"questDay", std::to_string(m ? m->questDay : 0)},
            {"questsClaimed", std::to_string(m ? m->getReceivedCount() : 0)},
            {"achiClaimed", std::to_string(achiClaimed)}};
}
