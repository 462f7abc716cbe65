// DesktopAdNetwork: the mode · loading · showing and its stand-in · banners · the frame.
#include "platform/DesktopAdNetwork.h"

#include <atomic>
#include <cmath>
#include <cstdio>

#include "core/TextFormat.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Scheduler.h"
#include "ui/SmartButton.h"

using namespace engine;

namespace {

// Read once by each constructor: a change reaches networks built afterwards and leaves living ones
// in their own mode.
std::atomic<DesktopAdNetwork::Mode> gDefaultMode{DesktopAdNetwork::Mode::Video};

constexpr char kStandInName[] = "adStandIn";
const Color4B kStandInColour(16, 18, 30, 235);
const Color4B kBannerColour(226, 230, 240, 255);
const Color4B kButtonColour(90, 96, 130, 255);

// Slot 0 gives "adBanner0". The name is the only link between a banner's record and its node, so
// creation and lookup must both use it.
std::string bannerName(int slot) { return "adBanner" + std::to_string(slot); }

// An invisible button over `size` that takes every touch landing on it.
SmartButton* tapArea(Size size) {
    // The button is stretched by the ratio of the wanted size to its image: for 260 x 70 over a 10
    // x 10 image the scales are 26 and 7. An image without a size would divide by zero, so the
    // button then stays unscaled.
    auto* area = SmartButton::create("none.png");
    const Size one = area->getContentSize();
    if (one.width > 0 && one.height > 0) area->setScale(size.width / one.width, size.height / one.height);
    area->setZoomScale(0);
    return area;
}

// A coloured rectangle whose colour and opacity stay its own: its captions keep theirs.
LayerColor* plate(const Color4B& colour, float width, float height) {
    auto* layer = LayerColor::create(colour, width, height);
    layer->setCascadeColorEnabled(false);
    layer->setCascadeOpacityEnabled(false);
    return layer;
}

Label* caption(const std::string& text, float size) {
    auto* label = Label::createWithSystemFont(text, "", size);
    label->setAlignment(TextHAlignment::Center, TextVAlignment::Center);
    label->setTextColor(Color4B(235, 235, 245, 255));
    return label;
}

}  // namespace

// What the scheduler callback and the button listeners reach through weak pointers. They can
// outlive the network, so they check that the state still exists, and those that call back into
// the network also check owner.
struct DesktopAdNetwork::State {
    DesktopAdNetwork* owner = nullptr;  // cleared when the network goes
    Mode mode = Mode::Video;
    std::string key;
    struct Slot {
        bool created = false;
        // Indexed by Format: 0 is the video, 1 the interstitial. A loadIn of 0 means loaded only
        // once created is set.
        float loadIn = 0;  // seconds until loaded
    } formats[2];
    struct Show {
        bool active = false;
        Format format = Format::Video;
        float remaining = 0;
        bool ended = false;  // the reward was reported; the close waits for its tap
        // Negative means that this show does not fail. A countdown that drops to 0 or below is
        // cleared in the same frame, so a negative value never lingers from a failure.
        float failIn = -1;   // a failing show reports its failure when this reaches 0
    } show;
    struct Banner {
        std::string network;
        CommonFunction::BannerGeometry geometry;
        bool shown = false;
        int taps = 0;
    };
    std::map<int, Banner> banners;
};

// --- The mode ------------------------------------------------------------------------------------

void DesktopAdNetwork::setDefaultMode(Mode mode) { gDefaultMode = mode; }
DesktopAdNetwork::Mode DesktopAdNetwork::defaultMode() { return gDefaultMode; }

// Compares exactly, so "Video" is refused. On false, mode keeps the value the caller gave it.
bool DesktopAdNetwork::parseMode(const std::string& text, Mode& mode) {
    if (text == "video") mode = Mode::Video;
    else if (text == "none") mode = Mode::None;
    else if (text == "failing") mode = Mode::Failing;
    else return false;
    return true;
}

DesktopAdNetwork::DesktopAdNetwork(CommonFunction* owner) : device(owner), state(std::make_shared<State>()) {
    state->owner = this;
    state->mode = defaultMode();
    char key[48];
    // The address keeps the scheduler keys of networks living at the same time apart. The prefix
    // takes 17 characters and a 64-bit pointer about 18, which fits the 48 bytes with its end
    // mark.
    std::snprintf(key, sizeof key, "desktopAdNetwork:%p", static_cast<void*>(this));
    state->key = key;
}

// A callback that has locked the state at this moment keeps it alive, so the cleared owner is what
// tells it that the network is gone.
DesktopAdNetwork::~DesktopAdNetwork() { state->owner = nullptr; }

// Takes effect at the next readiness check or show. A show already under way keeps the course it
// was given when it started.
void DesktopAdNetwork::setMode(Mode mode) { state->mode = mode; }
DesktopAdNetwork::Mode DesktopAdNetwork::getMode() const { return state->mode; }

// Registers the frame callback once. Each entry point that needs time to pass calls this, so
// repeated calls have to be harmless.
void DesktopAdNetwork::ensureTicking() {
    Scheduler* scheduler = Director::getInstance()->getScheduler();
    if (scheduler->isScheduled(state->key, nullptr)) return;
    // A strong pointer here would let the scheduler keep the state alive. With a weak one the
    // callback notices the end of the network and unschedules itself.
    std::weak_ptr<State> weak = state;
    const std::string key = state->key;
    scheduler->schedule(
        [weak, key](float dt) {
            auto s = weak.lock();
            if (!s || !s->owner) {
                Director::getInstance()->getScheduler()->unschedule(key, nullptr);
                return;
            }
            s->owner->frame(dt);
        },
        nullptr, 0, -1, 0, key);
}

// --- Loading -------------------------------------------------------------------------------------

void DesktopAdNetwork::create(Format format) {
    auto& slot = state->formats[static_cast<int>(format)];
    slot.created = true;
    // A repeated call starts the 2 s again, even for an ad that was ready.
    slot.loadIn = kLoadSeconds;
    ensureTicking();
}

// Neither format is ready while a show is active, a failing one included, so one ad cannot be
// started over another.
bool DesktopAdNetwork::isReady(Format format) const {
    if (state->mode == Mode::None) return false;
    const auto& slot = state->formats[static_cast<int>(format)];
    return slot.created && slot.loadIn <= 0 && !state->show.active;
}

// --- Showing and its stand-in --------------------------------------------------------------------

void DesktopAdNetwork::report(void (CommonFunction::*event)()) { (device->*event)(); }

// Starts one show at a time; a call during an active show is dropped without a report. Failures
// are left to frame(), so the caller never gets the failed report from inside its own show call.
void DesktopAdNetwork::show(Format format) {
    ensureTicking();
    auto& s = state->show;
    if (s.active) return;
    if (!isReady(format)) {
        // Nothing loaded: the show fails, as a network's does, so that whoever asked goes on.
        s = {};
        s.active = true;
        s.format = format;
        // With 0 the failure is reported in the next frame. In the failing mode an unloaded ad
        // takes the same 1 s as a loaded one.
        s.failIn = state->mode == Mode::Failing ? kFailSeconds : 0;
        return;
    }
    // Loading stands still while a show is active, so after a failing show the ad is ready again
    // about 3 s after the call: 1 s to fail and 2 s to load.
    state->formats[static_cast<int>(format)].loadIn = kLoadSeconds;  // spent
    s = {};
    s.active = true;
    s.format = format;
    if (state->mode == Mode::Failing) {
        s.failIn = kFailSeconds;
        return;
    }
    s.remaining = kShowSeconds;
    attachToRunningScene();
    report(format == Format::Video ? &CommonFunction::onAdsVideoStarted : &CommonFunction::onAdsInterstitialStarted);
}

bool DesktopAdNetwork::isShowing() const { return state->show.active && state->show.failIn < 0; }

void DesktopAdNetwork::finishShow() {
    auto& s = state->show;
    if (!s.active) return;
    const Format format = s.format;
    s = {};
    state->formats[static_cast<int>(format)].loadIn = kLoadSeconds;
    if (Scene* scene = Director::getInstance()->getRunningScene())
        if (Node* standIn = scene->getChildByName(kStandInName)) standIn->removeFromParentAndCleanup(true);
    report(format == Format::Video ? &CommonFunction::onAdsVideoClosed : &CommonFunction::onAdsInterstitialClosed);
}

// Brings the running scene into line with the state: missing nodes are built, unwanted ones
// removed and the rest left in place. It runs in each frame and straight after a change, so it
// must do no harm when repeated.
void DesktopAdNetwork::attachToRunningScene() {
    Scene* scene = Director::getInstance()->getRunningScene();
    if (!scene) return;
    // The ad lies over whatever scene runs, also one that took over while it played.
    const auto& s = state->show;
    Node* standIn = scene->getChildByName(kStandInName);
    if (s.active && s.failIn < 0) {
        const Size size = Director::getInstance()->getWinSize();
        if (!standIn) {
            auto* layer = plate(kStandInColour, size.width, size.height);
            layer->setName(kStandInName);
            scene->addChild(layer, kZOrder);
            // Lies under the buttons and takes the touches that miss them, so the game below gets
            // none during the ad.
            auto* blocker = tapArea(size);
            blocker->setPosition(size.width / 2, size.height / 2);
            layer->addChild(blocker, 0);
            auto* title = caption(s.format == Format::Video ? "Advertisement: a rewarded video\n(desktop stand-in)"
                                                            : "Advertisement: an interstitial\n(desktop stand-in)",
                                  30);
            title->setPosition(size.width / 2, size.height * 0.62f);
            layer->addChild(title, 1);
            auto* countdown = caption("", 26);
            countdown->setName("adStandInCountdown");
            countdown->setPosition(size.width / 2, size.height / 2);
            layer->addChild(countdown, 1);

            std::weak_ptr<State> weak = state;
            const Size buttonSize(260, 70);
            auto* leave = plate(kButtonColour, buttonSize.width, buttonSize.height);
            leave->setName("adStandInLeaveButton");
            // A plate is placed by its lower left corner, so half the button's width is taken off
            // to centre it. Children inside the plate are placed from that same corner.
            leave->setPosition(size.width / 2 - buttonSize.width / 2, size.height * 0.3f);
            layer->addChild(leave, 2);
            auto* leaveText = caption("Leave the video", 24);
            leaveText->setPosition(buttonSize.width / 2, buttonSize.height / 2);
            leave->addChild(leaveText, 1);
            auto* leaveTap = tapArea(buttonSize);
            leaveTap->setName("adStandInLeave");
            leaveTap->setPosition(buttonSize.width / 2, buttonSize.height / 2);
            // The ended check goes with the button's visibility: before the end only leaving
            // works, afterwards only closing, so a late tap cannot skip the reward.
            leaveTap->addClickEventListener([weak](Ref*) {
                if (auto st = weak.lock(); st && st->owner && !st->show.ended) st->owner->finishShow();
            });
            leave->addChild(leaveTap, 2);

            auto* close = SmartButton::create("btn_close.png", "", "", Widget::TextureResType::Plist);
            close->setName("adStandInClose");
            close->setPosition(size.width - 60, size.height - 60);
            close->setVisible(false);
            close->addClickEventListener([weak](Ref*) {
                if (auto st = weak.lock(); st && st->owner && st->show.ended) st->owner->finishShow();
            });
            layer->addChild(close, 3);
            standIn = layer;
        }
        // Rounded up, so the count starts at 6 and 0.4 s left still reads as 1 s, never as 0 while
        // the video runs.
        if (auto* countdown = dynamic_cast<Label*>(standIn->getChildByName("adStandInCountdown")))
            countdown->setString(s.ended ? std::string("The video has ended: close it for the reward.")
                                         : fillText("The video ends in %d s", {static_cast<int>(std::ceil(s.remaining))}));
        if (Node* leave = standIn->getChildByName("adStandInLeaveButton")) leave->setVisible(!s.ended);
        if (Node* close = standIn->getChildByName("adStandInClose")) close->setVisible(s.ended);
    } else if (standIn) {
        standIn->removeFromParentAndCleanup(true);
    }

    for (auto& [slot, banner] : state->banners) {
        Node* node = scene->getChildByName(bannerName(slot));
        if (!banner.shown) {
            if (node) node->removeFromParentAndCleanup(true);
            continue;
        }
        // An existing node is kept as it is, so the banner is not rebuilt in each frame.
        if (node) continue;
        const auto& g = banner.geometry;
        auto* layer = plate(kBannerColour, g.width, g.height);
        layer->setName(bannerName(slot));
        // The geometry gives the centre, the plate needs its corner: a 320 x 50 banner centred on
        // (360, 25) is placed at (200, 0).
        layer->setPosition(g.x - g.width / 2, g.y - g.height / 2);
        scene->addChild(layer, kZOrder - 1);
        auto* text = caption(fillText("Ad: %s banner %d x %d (stand-in)",
                                      {banner.network, static_cast<int>(g.width), static_cast<int>(g.height)}),
                             g.height < 80 ? 16.0f : 22.0f);
        text->setTextColor(Color4B(40, 44, 64, 255));
        text->setPosition(g.width / 2, g.height / 2);
        // A small banner holds its whole caption.
        const float room = g.width - 12, width = text->getContentSize().width;
        if (width > room && width > 0) text->setScale(room / width);
        layer->addChild(text, 1);
        auto* tap = tapArea({g.width, g.height});
        tap->setPosition(g.width / 2, g.height / 2);
        std::weak_ptr<State> weak = state;
        // A plain copy for the listener, because C++17 does not let a lambda capture a structured
        // binding.
        const int which = slot;
        tap->addClickEventListener([weak, which](Ref*) {
            if (auto st = weak.lock()) ++st->banners[which].taps;
        });
        layer->addChild(tap, 2);
    }
}

// --- Banners -------------------------------------------------------------------------------------

void DesktopAdNetwork::createBanner(int slot, const std::string& network, const CommonFunction::BannerGeometry& geometry) {
    // Creating a slot again replaces its network and geometry but keeps its shown flag and its
    // taps.
    auto& banner = state->banners[slot];
    banner.network = network;
    banner.geometry = geometry;
    ensureTicking();
}

void DesktopAdNetwork::showBanner(int slot) {
    auto it = state->banners.find(slot);
    // A slot that was never created is ignored; there is no geometry to show it with.
    if (it == state->banners.end()) return;
    it->second.shown = true;
    ensureTicking();
    attachToRunningScene();
}

void DesktopAdNetwork::hideBanner(int slot) {
    auto it = state->banners.find(slot);
    if (it == state->banners.end()) return;
    // The record stays, so the banner can be shown again without a new create call and its taps go
    // on counting.
    it->second.shown = false;
    attachToRunningScene();
}

int DesktopAdNetwork::bannerTaps(int slot) const {
    auto it = state->banners.find(slot);
    return it == state->banners.end() ? 0 : it->second.taps;
}

// --- The frame -----------------------------------------------------------------------------------

void DesktopAdNetwork::frame(float dt) {
    // Only created formats load, and only while no show is active. The last step may go below 0,
    // which isReady also takes as loaded.
    for (auto& slot : state->formats)
        if (slot.created && slot.loadIn > 0 && !(state->show.active)) slot.loadIn -= dt;
    auto& s = state->show;
    if (s.active) {
        if (s.failIn >= 0) {
            s.failIn -= dt;
            if (s.failIn <= 0) {
                const Format format = s.format;
                // Cleared before the report, so a handler that asks for another ad is not turned
                // away by the failed show.
                s = {};
                report(format == Format::Video ? &CommonFunction::onAdsVideoFailed
                                                       : &CommonFunction::onAdsInterstitialFailed);
            }
        } else if (!s.ended) {
            s.remaining -= dt;
            if (s.remaining <= 0) {
                // Set before the report, so the reward is reported once. The show stays active
                // until its close button is tapped.
                s.ended = true;
                report(s.format == Format::Video ? &CommonFunction::onAdsVideoReward
                                                           : &CommonFunction::onAdsInterstitialReward);
            }
        }
    }
    // Done last, so the scene gets this frame's countdown and anything the handlers above have
    // just changed.
    attachToRunningScene();
}
