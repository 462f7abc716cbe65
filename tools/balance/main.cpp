// quenmoor_balance: turns the traces of seeded headless runs (`quenmoor --headless --autoplay
// --schedule ... --trace FILE`, one JSON line every 10 s of play) into what a designer tunes the
// game with: a CSV time series per run, a CSV of milestones, PNG plots of the main curves (the
// median across the runs and the band from the 10th to the 90th percentile) and a short
// Markdown summary.
//
//   quenmoor_balance OUT_DIR NAME=TRACE [NAME=TRACE ...]
//
// Game time is time played (the seconds the game ran in front of the player); the absences
// between sittings add no game time. A trace line that cannot be read is skipped with a warning.
#include <plplot/plplot.h>
#include <rapidjson/document.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <limits>
#include <map>
#include <string>
#include <vector>

namespace {

// Reads each trace into a Run of Samples, then derives the reports from those runs. readRun joins
// the separate days of a trace into one continuous timeline, which the later steps depend on: they
// compare neighbouring samples or search them by time. main writes the CSV files first, then
// gathers figures per tower and per run, draws the plots and ends with the summary. NaN stands for
// "no value" along the way: percentile leaves it out, writeSeries prints an empty field and hours
// prints "not reached".
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
// A stretch of play this long with no new floor counts as waiting.
constexpr double kWaitSeconds = 60;

// One readable trace line. Times, sitting and feature counts are already carried on across days by
// readRun; the other fields are stored as the line gave them.
struct Sample {
    double t = 0, clock = 0, away = 0;
    int sitting = 0;
    std::string scene;
    int tower = 0, topFloor = 0, allRdTopFloor = 0, lastBoss = 0, heroLevel = 0, diamond = 0, resets = 0, clears = 0;
    long long partyLevels = 0;
    // Kept as text because the amounts can outgrow a number type; log10Decimal reads them. A
    // missing value counts as "0".
    std::string coin = "0", totalCoin = "0";
    bool ending = false, gameClear = false;
    std::map<std::string, long> features;
    double stuckSeconds = 0;
    std::string stuckWhere;
};

// Samples stay in trace order with t not decreasing, which the binary search in at() needs. main
// keeps just the runs with at least one sample, so front() and back() may be used on them.
struct Run {
    std::string name;
    std::vector<Sample> samples;
};

// Both times are in seconds from the start of the run: t is play, clock also includes the
// absences.
struct Milestone {
    std::string run, what;
    double t, clock;
};

// log10 of a non-negative decimal number written out ("123456" reads 5.09); -inf for 0. Numbers
// of any length: the coins pass 10^300 late in the game.
double log10Decimal(const std::string& digits) {
    // Leading zeros are skipped. An empty text, all zeros, or any character that is not a digit (a
    // sign or a point too) gives minus infinity.
    size_t start = digits.find_first_not_of('0');
    if (start == std::string::npos || digits.find_first_not_of("0123456789") != std::string::npos)
        return -std::numeric_limits<double>::infinity();
    // Fifteen digits fit a double exactly and keep stod far from overflow. The digits cut off are
    // added back as whole powers of ten: a 20-digit number gives the logarithm of its first 15
    // digits plus 5. For "00123", 5 - 2 - 3 adds 0.
    const std::string lead = digits.substr(start, 15);
    return std::log10(std::stod(lead)) + static_cast<double>(digits.size() - start - lead.size());
}

// The difference a - b of two decimal texts as a double (large ones lose their low digits).
double decimalDifference(const std::string& a, const std::string& b) {
    const double la = log10Decimal(a), lb = log10Decimal(b);
    // Infinite logarithms stand for zero or unreadable text, and both count as 0: "0" against
    // "500" gives -500.
    if (std::isinf(la)) return std::isinf(lb) ? 0 : -std::pow(10.0, lb);
    if (std::isinf(lb)) return std::pow(10.0, la);
    return std::pow(10.0, la) - std::pow(10.0, lb);
}

// A missing key or a value of another type reads as 0, so lines lacking a field still load.
// HasMember has to come first, because rapidjson's operator[] asserts when the member does not
// exist. v must be an object.
int intOf(const rapidjson::Value& v, const char* key) {
    return v.HasMember(key) && v[key].IsNumber() ? v[key].GetInt() : 0;
}
double doubleOf(const rapidjson::Value& v, const char* key) {
    return v.HasMember(key) && v[key].IsNumber() ? v[key].GetDouble() : 0;
}
// The coin fields pass "0" as fallback so that what is stored is still a number in text form.
std::string textOf(const rapidjson::Value& v, const char* key, const char* fallback = "") {
    return v.HasMember(key) && v[key].IsString() ? v[key].GetString() : fallback;
}
bool flagOf(const rapidjson::Value& v, const char* key) {
    return v.HasMember(key) && v[key].IsBool() && v[key].GetBool();
}

// Returns false when the file cannot be opened or holds no usable line; main then leaves the run
// out and goes on with the others.
bool readRun(const std::string& name, const std::string& path, Run& run) {
    std::ifstream in(path);
    if (!in) {
        std::fprintf(stderr, "balance: cannot read %s\n", path.c_str());
        return false;
    }
    run.name = name;
    std::string line;
    int number = 0, skipped = 0;
    // Each day is a process of its own, whose game time and sittings start again at 0: they
    // are carried on from where the day before ended (its last line is its last absence).
    double tOffset = 0, clockOffset = 0, lastT = -1, lastClock = 0, lastAway = 0;
    int sittingOffset = 0, lastSitting = 0;
    std::map<std::string, long> featureOffset, lastFeatures;  // the autoplayer counts afresh each day
    while (std::getline(in, line)) {
        ++number;
        rapidjson::Document d;
        d.Parse(line.c_str());
        // A line without "t" cannot be placed in time, so it is counted as skipped; an empty line
        // fails to parse and is skipped as well.
        if (d.HasParseError() || !d.IsObject() || !d.HasMember("t")) {
            ++skipped;
            continue;
        }
        Sample s;
        s.t = doubleOf(d, "t");
        s.clock = doubleOf(d, "clock");
        s.away = doubleOf(d, "away");
        s.sitting = intOf(d, "sitting");
        // Time running backwards marks the start of a new day. If a day ends with t = 3600, clock
        // = 5000 and away = 80000, a next line with t = 10 is stored at t = 3610, and its clock is
        // shifted by 85000. The comparison uses the raw t of both lines, before any offset.
        if (s.t < lastT) {
            tOffset += lastT;
            clockOffset += lastClock + lastAway;
            // The extra 1 keeps the new day's sitting 0 apart from the day before: after sitting 3
            // it becomes 4. Without it two days could share a sitting, and the gap between them
            // would count as play.
            sittingOffset += lastSitting + 1;
            // Assigned, not added: lastFeatures already contains the earlier offset, while the
            // other last values are raw.
            featureOffset = lastFeatures;
        }
        // The raw values must be remembered before the offsets are added below, or the next
        // comparison and the next offset would count earlier days twice.
        lastT = s.t;
        lastClock = s.clock;
        lastAway = s.away;
        lastSitting = s.sitting;
        s.t += tOffset;
        s.clock += clockOffset;
        s.sitting += sittingOffset;
        s.scene = textOf(d, "scene");
        s.tower = intOf(d, "tower");
        s.topFloor = intOf(d, "topFloor");
        s.allRdTopFloor = intOf(d, "allRdTopFloor");
        s.lastBoss = intOf(d, "lastBoss");
        s.heroLevel = intOf(d, "heroLevel");
        s.partyLevels = d.HasMember("partyLevels") && d["partyLevels"].IsNumber() ? d["partyLevels"].GetInt64() : 0;
        s.diamond = intOf(d, "diamond");
        s.resets = intOf(d, "resetCount");
        s.clears = intOf(d, "clears");
        s.coin = textOf(d, "coin", "0");
        s.totalCoin = textOf(d, "totalCoin", "0");
        s.ending = flagOf(d, "endingWatched");
        s.gameClear = flagOf(d, "gameClear");
        if (d.HasMember("features") && d["features"].IsObject())
            for (const auto& m : d["features"].GetObject())
                if (m.value.IsNumber())
                    s.features[m.name.GetString()] = m.value.GetInt64() + featureOffset[m.name.GetString()];
        // Copied before the sample is moved into the run.
        lastFeatures = s.features;
        if (d.HasMember("stuck") && d["stuck"].IsObject()) {
            s.stuckSeconds = doubleOf(d["stuck"], "seconds");
            s.stuckWhere = textOf(d["stuck"], "where");
        }
        run.samples.push_back(std::move(s));
    }
    if (skipped) std::fprintf(stderr, "balance: %s: %d of %d lines could not be read\n", path.c_str(), skipped, number);
    return !run.samples.empty();
}

// Income per minute of play at sample i: what the coin total grew by since the last sample of
// the same sitting (an absence's pay is not income of play); nothing for a sitting's first.
double incomePerMinute(const Run& run, size_t i) {
    // Gives NaN where there is no earlier sample to compare with.
    if (i == 0) return kNaN;
    const Sample &a = run.samples[i - 1], &b = run.samples[i];
    // A pair counts when it lies in one sitting, time has passed, and the earlier sample recorded
    // no absence.
    if (a.sitting != b.sitting || b.t - a.t <= 0 || a.away > 0) return kNaN;
    const double grown = decimalDifference(b.totalCoin, a.totalCoin);
    // A total rising from 1000 to 4000 within 10 s gives 3000 * 60 / 10 = 18000 a minute. A
    // falling total is not income and gives NaN.
    return grown < 0 ? kNaN : grown * 60 / (b.t - a.t);
}

// If the file cannot be opened the series is left out without a message, and the rest of the
// report goes on.
void writeSeries(const std::string& path, const Run& run) {
    FILE* f = std::fopen(path.c_str(), "w");
    if (!f) return;
    std::fprintf(f, "gameSeconds,clockSeconds,scene,tower,topFloor,roundTopFloor,heroLevel,partyLevels,coins,diamonds,"
                    "resets,incomePerMinute\n");
    for (size_t i = 0; i < run.samples.size(); ++i) {
        const Sample& s = run.samples[i];
        const double income = incomePerMinute(run, i);
        // The line ends in a comma before the income is known, so a row without income still has
        // the same number of columns. Coins are written as their original text, with all digits.
        std::fprintf(f, "%.1f,%.1f,%s,%d,%d,%d,%d,%lld,%s,%d,%d,", s.t, s.clock, s.scene.c_str(), s.tower, s.topFloor,
                     s.allRdTopFloor, s.heroLevel, s.partyLevels, s.coin.c_str(), s.diamond, s.resets);
        if (std::isnan(income)) std::fputs("\n", f);
        else std::fprintf(f, "%.4g\n", income);
    }
    std::fclose(f);
}

// Finds events by comparing each sample with the one before, so a time is that of the first sample
// showing the change. Several steps between two samples are listed one by one for bosses and
// stories: lastBoss going from 2 to 4 gives "boss 2 beaten" and "boss 3 beaten" at the same time.
std::vector<Milestone> milestonesOf(const Run& run) {
    std::vector<Milestone> out;
    auto add = [&](const Sample& s, const std::string& what) { out.push_back({run.name, what, s.t, s.clock}); };
    const Sample* last = nullptr;
    for (const Sample& s : run.samples) {
        // No previous sample, or a feature not listed, counts as 0, so boss, story and ending
        // events can already appear at the first sample.
        auto feature = [](const Sample* x, const char* name) {
            if (!x) return 0L;
            const auto it = x->features.find(name);
            return it == x->features.end() ? 0L : it->second;
        };
        if (feature(&s, "bosses") > 0 && feature(last, "bosses") == 0) add(s, "first boss met");
        // The bosses count on across a reset (the count is kept once every story was seen).
        if (last && s.lastBoss > last->lastBoss)
            for (int k = last->lastBoss; k < s.lastBoss; ++k) add(s, "boss " + std::to_string(k) + " beaten");
        // Towers count from 0 in the trace, so the new index equals the one-based number of the
        // tower just left: 0 to 1 reads "tower 1 cleared". Just a step of one counts, so the fall
        // back after a reset is not listed.
        if (last && s.tower == last->tower + 1) add(s, "tower " + std::to_string(s.tower) + " cleared");
        // Named after the new count; a jump of two gives one entry.
        if (last && s.resets > last->resets) add(s, "reset " + std::to_string(s.resets));
        for (long k = feature(last, "stories") + 1; k <= feature(&s, "stories"); ++k) add(s, "story " + std::to_string(k));
        if (s.ending && !(last && last->ending)) add(s, "ending");
        last = &s;
    }
    return out;
}

// The value of `pick` for the run at game time t (its last sample at or before t), NaN past
// the run's end.
template <class Pick>
double at(const Run& run, double t, Pick pick) {
    // A run that has ended drops out of the later medians instead of holding its last value.
    if (run.samples.empty() || t > run.samples.back().t) return kNaN;
    // Finds the first sample later than t; the one before it is the state in force at t.
    auto it = std::upper_bound(run.samples.begin(), run.samples.end(), t,
                               [](double x, const Sample& s) { return x < s.t; });
    if (it == run.samples.begin()) return pick(run.samples.front());
    return pick(*(it - 1));
}

// Takes a copy, so the caller's order is kept. Values that are not finite go first, since NaN
// would break the ordering std::sort relies on. The result is interpolated between neighbours: for
// 10, 20, 30, 40 and p = 0.1 the rank is 0.3 and the result 13. No values give NaN.
double percentile(std::vector<double> values, double p) {
    values.erase(std::remove_if(values.begin(), values.end(), [](double v) { return !std::isfinite(v); }), values.end());
    if (values.empty()) return kNaN;
    std::sort(values.begin(), values.end());
    const double rank = p * static_cast<double>(values.size() - 1);
    const size_t lo = static_cast<size_t>(std::floor(rank)), hi = static_cast<size_t>(std::ceil(rank));
    return values[lo] + (values[hi] - values[lo]) * (rank - static_cast<double>(lo));
}

// Four lists of equal length: entry i of each belongs to the same moment, with x in hours.
struct Band {
    std::vector<double> x, p10, p50, p90;
};

// Samples all runs on one shared time grid, up to the end of the longest, and takes percentiles
// across them at each point.
template <class Pick>
Band bandOf(const std::vector<Run>& runs, Pick pick) {
    double end = 0;
    for (const Run& r : runs) end = std::max(end, r.samples.back().t);
    Band b;
    // Aims at about 400 points: 10 hours of play give a step of 90 s, and anything under 4000 s
    // uses 10 s.
    const double step = std::max(10.0, end / 400);  // the trace has a line every 10 s
    // The small margin keeps the last point when the added steps have rounded slightly past the
    // end.
    for (double t = 0; t <= end + 1e-9; t += step) {
        std::vector<double> v;
        for (const Run& r : runs) v.push_back(at(r, t, pick));
        const double mid = percentile(v, 0.5);
        // Skipping the whole moment keeps the four lists in step.
        if (std::isnan(mid)) continue;
        b.x.push_back(t / 3600);
        b.p10.push_back(percentile(v, 0.1));
        b.p50.push_back(mid);
        b.p90.push_back(percentile(v, 0.9));
    }
    return b;
}

// Device, file name, page size and colours are set before plinit, which opens the output with
// them. The caller draws and must finish with plend, which closes the file.
void startPlot(const std::string& path) {
    plsdev("pngcairo");
    plsfnam(path.c_str());
    plspage(0, 0, 1000, 640, 0, 0);
    plscol0(0, 255, 255, 255);   // background
    plscol0(1, 30, 30, 30);      // axes and text
    plscol0(2, 40, 90, 200);     // the median
    plscol0(3, 170, 195, 240);   // the band
    plscol0(4, 200, 70, 50);     // a second quantity
    plinit();
    plfontld(1);
}

void finite(std::vector<double>& v, double fallback) {
    for (double& x : v)
        if (!std::isfinite(x)) x = fallback;
}

// The median curve over its 10th to 90th percentile band.
void bandPlot(const std::string& path, const Band& band, const char* ylabel, const char* title, bool logAxis) {
    // A curve needs two points; with fewer no picture is written.
    if (band.x.size() < 2) return;
    // A copy, because the values are changed below.
    Band b = band;
    finite(b.p10, 0);
    finite(b.p50, 0);
    finite(b.p90, 0);
    double ymin = *std::min_element(b.p10.begin(), b.p10.end());
    double ymax = *std::max_element(b.p90.begin(), b.p90.end());
    // A flat curve would give the axis no height: all zeros lead to a range from 0 to 1.
    if (ymax <= ymin) ymax = ymin + 1;
    startPlot(path);
    plcol0(1);
    // A log scale is drawn as powers of ten on a plain axis: PLplot's own log axis labels every
    // decade, which crowds a range of forty.
    plenv(b.x.front(), b.x.back(), logAxis ? std::floor(ymin) : 0, ymax * 1.05 + (logAxis ? 0.5 : 0), 0, 0);
    // The band is one closed shape: along the 90th percentile from left to right, then back along
    // the 10th. 400 points make 800 corners.
    std::vector<double> px(b.x), py(b.p90);
    // The test comes before the decrement takes effect in the body, so the unsigned index runs
    // down to 0 without wrapping.
    for (size_t i = b.x.size(); i-- > 0;) {
        px.push_back(b.x[i]);
        py.push_back(b.p10[i]);
    }
    plcol0(3);
    plfill(static_cast<PLINT>(px.size()), px.data(), py.data());
    // Drawn after the band, which would otherwise cover the line.
    plcol0(2);
    plwidth(2);
    plline(static_cast<PLINT>(b.x.size()), b.x.data(), b.p50.data());
    plwidth(1);
    plcol0(1);
    pllab("hours of play", ylabel, title);
    plend();
}

// Bars per tower: the median and the 10th to 90th percentile as a whisker.
void towerBars(const std::string& path, const std::vector<std::vector<double>>& perTower, const char* ylabel,
               const char* title) {
    int towers = 0;
    double ymax = 0;
    for (size_t k = 0; k < perTower.size(); ++k)
        if (!perTower[k].empty()) {
            // Ends up as the last tower with data, plus one: empty towers at the end are cut off,
            // while an empty one in between keeps its place.
            towers = static_cast<int>(k) + 1;
            ymax = std::max(ymax, percentile(perTower[k], 0.9));
        }
    if (towers == 0) return;
    // Written as a negation so that NaN is caught along with 0.
    if (!(ymax > 0)) ymax = 1;
    startPlot(path);
    plcol0(1);
    // One tick per tower: the automatic ticks would fall between them.
    pladv(0);
    plvsta();
    // Bar k is centred on k + 1 and 0.6 wide, so the first spans 0.7 to 1.3 and the limits leave a
    // margin of 0.3 at both ends.
    plwind(0.4, towers + 0.6, 0, ymax * 1.1);
    plbox("bcnt", 1.0, 0, "bcnstv", 0.0, 0);
    for (int k = 0; k < towers; ++k) {
        if (perTower[k].empty()) continue;
        const double mid = percentile(perTower[k], 0.5), lo = percentile(perTower[k], 0.1),
                     hi = percentile(perTower[k], 0.9);
        PLFLT x[4] = {k + 0.7, k + 0.7, k + 1.3, k + 1.3}, y[4] = {0, mid, mid, 0};
        plcol0(3);
        plfill(4, x, y);
        plcol0(2);
        // The whisker comes after the fill so that its lower part shows on the bar.
        PLFLT wx[2] = {k + 1.0, k + 1.0}, wy[2] = {lo, hi};
        plline(2, wx, wy);
    }
    plcol0(1);
    pllab("tower", ylabel, title);
    plend();
}

// The unit follows the size: 45 reads "45 s", 1800 "30 min" and 5400 "1.5 h".
std::string hours(double seconds) {
    if (!std::isfinite(seconds)) return "not reached";
    char text[32];
    if (seconds < 60) std::snprintf(text, sizeof text, "%.0f s", seconds);
    else if (seconds < 3600) std::snprintf(text, sizeof text, "%.0f min", seconds / 60);
    else std::snprintf(text, sizeof text, "%.1f h", seconds / 3600);
    return text;
}

}  // namespace

// Returns 2 for wrong usage, 1 when no run is usable or the summary cannot be opened, and 0
// otherwise. The output directory must already exist, as nothing here creates it.
int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: quenmoor_balance OUT_DIR NAME=TRACE.jsonl [NAME=TRACE.jsonl ...]\n");
        return 2;
    }
    const std::string out = argv[1];
    std::vector<Run> runs;
    for (int i = 2; i < argc; ++i) {
        const std::string arg = argv[i];
        const size_t eq = arg.find('=');
        // Split at the first '=', so the path may contain more of them. Without one, the argument
        // is the path and the first trace is called "run1". The name becomes part of a file name,
        // so names should differ.
        const std::string name = eq == std::string::npos ? "run" + std::to_string(i - 1) : arg.substr(0, eq);
        Run run;
        if (readRun(name, eq == std::string::npos ? arg : arg.substr(eq + 1), run)) runs.push_back(std::move(run));
    }
    if (runs.empty()) {
        std::fprintf(stderr, "balance: no run could be read\n");
        return 1;
    }

    // The CSVs.
    std::vector<Milestone> milestones;
    for (const Run& run : runs) {
        writeSeries(out + "/series-" + run.name + ".csv", run);
        for (Milestone& m : milestonesOf(run)) milestones.push_back(std::move(m));
    }
    if (FILE* f = std::fopen((out + "/milestones.csv").c_str(), "w")) {
        std::fprintf(f, "run,milestone,gameSeconds,clockSeconds\n");
        for (const Milestone& m : milestones) std::fprintf(f, "%s,%s,%.1f,%.1f\n", m.run.c_str(), m.what.c_str(), m.t, m.clock);
        std::fclose(f);
    }

    // Time per tower and waiting per tower, from each run's samples.
    std::vector<std::vector<double>> towerTime(16), towerWait(16);
    std::vector<std::vector<double>> reachTower(16);
    std::vector<double> firstReset, ending, longestStuck, longestClimbWait;
    std::string longestWhere, longestClimbWhere;
    double longestAll = -1, longestClimbAll = -1;
    for (const Run& run : runs) {
        // Times start from game time 0, not from the first sample, so play before the first trace
        // line counts for the first tower.
        double towerStart = 0, waitSince = 0, firstResetAt = kNaN, endingAt = kNaN, stuck = 0, climbWait = 0;
        std::string stuckWhere, climbWhere;
        int tower = run.samples.front().tower, floor = run.samples.front().allRdTopFloor;
        std::vector<double> wait(16, 0);
        // Remembers the first arrival, so climbing again after a reset does not add a second one.
        std::vector<bool> reached(16, false);
        int lastSitting = run.samples.front().sitting;
        double previous = run.samples.front().t;
        for (const Sample& s : run.samples) {
            const double step = s.t - previous;
            previous = s.t;
            if (s.tower >= 0 && s.tower < 16 && !reached[s.tower]) {
                reached[s.tower] = true;
                reachTower[s.tower].push_back(s.t);
            }
            if (s.tower != tower) {
                // Just a step up by one counts as clearing a tower; any other change merely
                // restarts the clock. A run that climbs again after a reset adds another time for
                // the same tower.
                if (s.tower == tower + 1 && tower >= 0 && tower < 16) towerTime[tower].push_back(s.t - towerStart);
                towerStart = s.t;
                tower = s.tower;
            }
            // A new sitting restarts the wait as a new floor does. Waiting is added from the
            // sample at which the limit is reached: with lines every 10 s, a floor at t = 100 and
            // the next at t = 200, the samples at 160 to 190 add 40 s.
            if (s.allRdTopFloor != floor || s.sitting != lastSitting) {
                floor = s.allRdTopFloor;
                waitSince = s.t;
                lastSitting = s.sitting;
            } else if (s.t - waitSince >= kWaitSeconds && tower >= 0 && tower < 16) {
                wait[tower] += step;
            }
            // Unlike the waiting per tower, this longest stretch is measured from its start and
            // has no minimum length.
            if (s.t - waitSince > climbWait) {
                climbWait = s.t - waitSince;
                climbWhere = "tower " + std::to_string(s.tower + 1) + ", round floor " + std::to_string(s.allRdTopFloor);
            }
            // This figure is the trace's own measure, taken over as it is.
            if (s.stuckSeconds > stuck) {
                stuck = s.stuckSeconds;
                stuckWhere = s.stuckWhere;
            }
            if (s.resets > 0 && std::isnan(firstResetAt)) firstResetAt = s.t;
            if (s.ending && std::isnan(endingAt)) endingAt = s.t;
        }
        // A tower that was reached without waiting adds a 0, so the median covers all runs that
        // got there, not just those that waited.
        for (size_t k = 0; k < 16; ++k)
            if (reached[k]) towerWait[k].push_back(wait[k] / 60);
        // NaN is stored when it did not happen, which keeps one entry per run.
        firstReset.push_back(firstResetAt);
        ending.push_back(endingAt);
        longestStuck.push_back(stuck);
        // The start value of -1 lets the first run set the place even when its figure is 0.
        if (stuck > longestAll) {
            longestAll = stuck;
            longestWhere = stuckWhere + " (" + run.name + ")";
        }
        longestClimbWait.push_back(climbWait);
        if (climbWait > longestClimbAll) {
            longestClimbAll = climbWait;
            longestClimbWhere = climbWhere + " (" + run.name + ")";
        }
    }

    // The plots.
    bandPlot(out + "/floor.png", bandOf(runs, [](const Sample& s) { return double(s.allRdTopFloor); }),
             "top floor of the round", "The climb: floors of the round over play (median, 10th-90th percentile)", false);
    bandPlot(out + "/tower.png", bandOf(runs, [](const Sample& s) { return double(s.tower + 1); }), "tower",
             "The tower over play (median, 10th-90th percentile)", false);
    // No coins give minus infinity, which percentile would drop; raised to 0 it stays in the
    // median, at the same height as a single coin.
    bandPlot(out + "/coins.png", bandOf(runs, [](const Sample& s) { return std::max(0.0, log10Decimal(s.coin)); }),
             "coins in hand, power of ten", "Coins in hand over play, log scale (median, 10th-90th percentile)", true);
    bandPlot(out + "/income.png",
             bandOf(runs, [](const Sample& s) { return std::max(0.0, log10Decimal(s.totalCoin)); }),
             "coins earned in all, power of ten", "Coins earned over play, log scale (median, 10th-90th percentile)", true);
    // Converted in place from seconds to minutes for the axis; towerWait was stored in minutes
    // from the start.
    for (auto& times : towerTime)
        for (double& t : times) t /= 60;
    towerBars(out + "/time-per-tower.png", towerTime, "minutes of play", "Time to clear each tower (median, 10th-90th)");
    towerBars(out + "/waiting.png", towerWait, "minutes without a new floor",
              "Where the player waited: play with no new floor for a minute or more, per tower");

    // The summary.
    double played = 0, days = 0;
    for (const Run& r : runs) {
        played = std::max(played, r.samples.back().t);
        days = std::max(days, r.samples.back().clock / 86400);
    }
    FILE* md = std::fopen((out + "/summary.md").c_str(), "w");
    if (!md) {
        std::fprintf(stderr, "balance: cannot write %s/summary.md\n", out.c_str());
        return 1;
    }
    std::fprintf(md, "# Balance report\n\n%zu runs, up to %.1f h of play over %.1f days of clock each.\n\n", runs.size(),
                 played / 3600, days);
    std::fprintf(md, "| figure | median | 10th percentile | 90th percentile | runs that got there |\n");
    std::fprintf(md, "| --- | --- | --- | --- | --- |\n");
    // The percentiles cover just the runs with a finite value, so the last column is needed to
    // read them: a median may rest on 2 of 10 runs.
    auto row = [&](const std::string& what, const std::vector<double>& v) {
        size_t got = 0;
        for (double x : v) got += std::isfinite(x) ? 1 : 0;
        std::fprintf(md, "| %s | %s | %s | %s | %zu of %zu |\n", what.c_str(), hours(percentile(v, 0.5)).c_str(),
                     hours(percentile(v, 0.1)).c_str(), hours(percentile(v, 0.9)).c_str(), got, runs.size());
    };
    // Starts at 1, since index 0 is the first tower and needs no climbing; the label adds 1.
    for (size_t k = 1; k < reachTower.size(); ++k) {
        if (reachTower[k].empty()) continue;
        std::vector<double> v = reachTower[k];
        // Pads with NaN for the runs that did not arrive, giving the list the same shape as
        // firstReset: one entry per run.
        v.resize(runs.size(), kNaN);
        row("to tower " + std::to_string(k + 1), v);
    }
    row("to the first reset", firstReset);
    row("to the ending", ending);
    row("longest play without a new floor", longestClimbWait);
    row("longest play without a purchase or progress", longestStuck);
    std::fprintf(md, "\nThe longest play without a new floor: %s, %s. Without a purchase or progress: %s, %s.\n",
                 hours(longestClimbAll).c_str(), longestClimbWhere.c_str(), hours(longestAll).c_str(),
                 longestWhere.c_str());
    std::fprintf(md, "\nTimes are hours of play (time away not counted). Plots: floor.png, tower.png, coins.png, "
                     "income.png, time-per-tower.png, waiting.png; data: series-*.csv, milestones.csv.\n");
    std::fclose(md);
    std::printf("balance: %zu runs written to %s\n", runs.size(), out.c_str());
    return 0;
}
