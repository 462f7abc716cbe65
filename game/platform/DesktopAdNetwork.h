// DesktopAdNetwork: the desktop's stand-in for the phone's ad networks, behind
// DesktopCommonFunction. It behaves as a network does, on the game's own time:
//
//   - a video or an interstitial is loaded (ready) 2 s of game time after its create call and
//     after each close;
//   - showing one lays a labelled full-screen stand-in ("adStandIn") over the running scene,
//     counting down 6 s, and reports started; leaving early ("adStandInLeave") reports closed
//     with no reward; at the end it reports the reward and shows its close ("adStandInClose"),
//     whose tap reports closed;
//   - a shown banner is a labelled rectangle at its place ("adBanner0", "adBanner1") above the
//     scene, which takes the taps that land on it, as a phone's banner does.
//
// The host chooses how the network behaves (--ads): every ad plays (video), none is ever ready
// (none), or each show fails after 1 s (failing). Reports go through the device side's event
// entry points, as a phone's network reports.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "platform/CommonFunction.h"

class DesktopAdNetwork {
public:
    enum class Mode { Video, None, Failing };
    enum class Format { Video, Interstitial };

    static constexpr float kLoadSeconds = 2;
    static constexpr float kShowSeconds = 6;
    static constexpr float kFailSeconds = 1;
    static constexpr int kZOrder = 50000;

    // The mode new networks start in (the host's --ads; video by default).
    static void setDefaultMode(Mode mode);
    static Mode defaultMode();
    // "video", "none" or "failing"; false for anything else.
    static bool parseMode(const std::string& text, Mode& mode);

    // Reports go to `device`'s event entry points; it owns the network and outlives it.
    explicit DesktopAdNetwork(CommonFunction* device);
    ~DesktopAdNetwork();
    DesktopAdNetwork(const DesktopAdNetwork&) = delete;
    DesktopAdNetwork& operator=(const DesktopAdNetwork&) = delete;

    void setMode(Mode mode);
    Mode getMode() const;

    void create(Format format);
    bool isReady(Format format) const;
    void show(Format format);
    // Whether the stand-in of a shown ad is up.
    bool isShowing() const;

    void createBanner(int slot, const std::string& network, const CommonFunction::BannerGeometry& geometry);
    void showBanner(int slot);
    void hideBanner(int slot);
    // Taps the shown banner of the slot has taken.
    int bannerTaps(int slot) const;

    // One frame of game time; the director's scheduler calls it while the network lives.
    void frame(float dt);

private:
    struct State;
    void ensureTicking();
    void attachToRunningScene();
    void finishShow();
    void report(void (CommonFunction::*event)());

    CommonFunction* device;
    std::shared_ptr<State> state;
};
