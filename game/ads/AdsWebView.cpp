// AdsWebView: construction · show and hide · where a link may go · the page's handlers.
#include "ads/AdsWebView.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "ads/AdsManager.h"
#include "core/BuildSettings.h"
#include "engine/action/Action.h"
#include "engine/net/AllowedHosts.h"
#include "engine/platform/OpenUrl.h"
#include "engine/scene/Director.h"
#include "engine/ui/WebView.h"

using namespace engine;

namespace {

// Marks the pending reload on a view, so that retryLater can find it and replace it.
constexpr int kRetryActionTag = 0x5756;  // "WV"

// The lambda takes an unsigned char because std::tolower is undefined for the negative values a
// plain char can hold.
std::string lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// Lets a phone's page be read at its own size and zoomed by the player.
constexpr char kViewportScript[] =
    "var meta = document.createElement('meta');"
    "meta.setAttribute('name', 'viewport');"
    "meta.setAttribute('content', 'width=device-width, initial-scale=1.0, minimum-scale=1.0, "
    "maximum-scale=4.0, user-scalable=yes');"
    "document.getElementsByTagName('head')[0].appendChild(meta);";

// Scales the page's body so that its pixels fill the view as the device's frame maps design
// points to pixels; the page's own pixel ratio is only known inside it.
std::string scaleScript(Size view) {
    // Example: a view 320 wide in a 640-wide window on a 1280-pixel frame gives across = 320 / 640
    // * 1280 = 640. On a page whose devicePixelRatio is 2, ratio is 1 and scaleX is 640 / 320 = 2.
    // A window side of 0 gives 0 here instead of a division by zero.
    auto* director = Director::getInstance();
    const Size window = director->getWinSize();
    const Size frame = director->getFrameSize();
    const double across = window.width > 0 ? view.width / window.width * frame.width : 0;
    const double down = window.height > 0 ? view.height / window.height * frame.height : 0;
    char script[512];
    // The doubled percent signs come out as single ones in the script, since the text is a printf
    // format.
    std::snprintf(script, sizeof script,
                  "var ratio = window.devicePixelRatio / 2;"
                  "var scaleX = %.6g / (%.6g * ratio);"
                  "var scaleY = %.6g / (%.6g * ratio);"
                  "document.body.style.transform = 'scale(' + scaleX + ',' + scaleY + ')';"
                  "document.body.style.transformOrigin = '50%% 50%%';"
                  "document.body.style.width = '1px';"
                  "document.body.style.height = '1px';",
                  across, static_cast<double>(view.width), down, static_cast<double>(view.height));
    return script;
}

}  // namespace

// --- Construction --------------------------------------------------------------------------------

AdsWebView::AdsWebView(int viewId, const std::string& url, Size size, Vec2 at) : id(viewId), position(at) {
    view = WebView::create();
    view->setBackgroundTransparent();
    view->setBounces(false);
    view->setVisible(false);
    // The tag carries the id to onWebViewDidFinishLoading, which has only the view to ask the
    // manager about.
    view->setTag(id);
    view->setContentSize(size);
    view->setAnchorPoint({0.5f, 0.5f});
    view->setPosition(position);
    view->setOnShouldStartLoading([this](WebView* sender, const std::string& address) {
        return onWebViewShouldStartLoading(sender, address);
    });
    view->setOnDidFinishLoading([this](WebView* sender, const std::string& address) {
        onWebViewDidFinishLoading(sender, address);
    });
    view->setOnDidFailLoading([this](WebView* sender, const std::string& address) {
        onWebViewDidFailLoading(sender, address);
    });
    // This reference keeps the view alive while no parent holds it; the destructor gives it back.
    // Loading starts last, with the handlers already in place.
    view->retain();
    view->loadURL(url, true);
}

AdsWebView::~AdsWebView() {
    // The view may outlive this presenter in a scene: it must call nothing of it any more.
    view->setOnShouldStartLoading(nullptr);
    view->setOnDidFinishLoading(nullptr);
    view->setOnDidFailLoading(nullptr);
    // Drops a reload still waiting from retryLater, which would otherwise run on a view that has
    // lost its handlers.
    view->stopAllActions();
    view->release();
}

// --- Show and hide -------------------------------------------------------------------------------

void AdsWebView::show(Node* parent, Vec2 at, bool wanted) {
    // A position of (0, 0) means "stay where you are".
    if (at != Vec2() && at != position) {
        position = at;
        view->setPosition(position);
    }
    // Unwanted, only the view's own visibility changes: the flag and the parent stay as they were.
    // This undoes a hide(false).
    if (!wanted) {
        view->setVisible(true);
        return;
    }
    visible = true;
    // A node must leave its old parent before it gets a new one. With a null parent the view stays
    // detached, though the flag says it is wanted.
    if (view->getParent()) view->removeFromParentAndCleanup(false);
    if (parent) {
        view->setVisible(true);
        parent->addChild(view, 10000);
    }
}

// With false the view is only covered for a while, keeping its flag and its parent; with true it
// is also taken out of the scene.
void AdsWebView::hide(bool unwanted) {
    if (!unwanted) {
        view->setVisible(false);
        return;
    }
    visible = false;
    if (view->getParent()) {
        view->setVisible(false);
        view->removeFromParentAndCleanup(false);
    }
}

// --- Where a link may go -------------------------------------------------------------------------

std::vector<std::string> AdsWebView::insideHosts() {
    std::vector<std::string> hosts;
    const std::string list = BuildSettings::get("webViewHosts");
    size_t start = 0;
    // Runs once more when start equals the size, so an empty last piece is visited and dropped. "
    // Example.com, ,b.org" gives "example.com" and "b.org".
    while (start <= list.size()) {
        size_t end = list.find(',', start);
        if (end == std::string::npos) end = list.size();
        std::string host = list.substr(start, end - start);
        // For a piece of blanks alone the search gives npos and everything is erased; in the next
        // line npos + 1 wraps to 0, which is harmless on the empty text.
        host.erase(0, host.find_first_not_of(" \t"));
        host.erase(host.find_last_not_of(" \t") + 1);
        if (!host.empty()) hosts.push_back(lower(host));
        start = end + 1;
    }
    return hosts;
}

bool AdsWebView::staysInside(std::string_view url, const std::vector<std::string>& hosts) {
    // The host as the address names it, never a part of the address that merely contains it.
    const std::string host = hostOfUrl(url);
    if (host.empty()) return false;
    for (const std::string& allowed : hosts) {
        if (allowed.empty()) continue;
        if (host == allowed) return true;
        // A subdomain passes only when a dot stands before the allowed name: with "example.com"
        // allowed, "m.example.com" stays inside and "myexample.com" does not. The size test comes
        // first, so the index of that dot cannot fall below 0.
        if (host.size() > allowed.size() && host.compare(host.size() - allowed.size(), allowed.size(), allowed) == 0 &&
            host[host.size() - allowed.size() - 1] == '.')
            return true;
    }
    return false;
}

// --- The page's handlers -------------------------------------------------------------------------

void AdsWebView::retryLater(WebView* sender) {
    // At most one reload waits per view: a new refusal or failure starts the delay again.
    sender->stopActionByTag(kRetryActionTag);
    Action* retry = sender->runAction(
        Sequence::create(DelayTime::create(kRetrySeconds), CallFunc::create([sender] { sender->reload(); })));
    retry->setTag(kRetryActionTag);
}

bool AdsWebView::onWebViewShouldStartLoading(WebView* sender, const std::string& url) {
    // While the game is paused nothing loads and no link is opened outside; the reload is put off
    // instead.
    if (AdsManager::getInstance()->isPaused()) {
        retryLater(sender);
        return false;
    }
    if (staysInside(url, insideHosts())) return true;
    // Every other link is the player's to follow, outside the game.
    openUrl(url);
    return false;
}

void AdsWebView::onWebViewDidFinishLoading(WebView* sender, const std::string&) {
    sender->evaluateJS(kViewportScript);
    sender->evaluateJS(scaleScript(sender->getContentSize()));
    // The page may finish after the advertisement was hidden, so the manager is asked before the
    // view appears.
    if (AdsManager::getInstance()->isWebViewAdsVisible(sender->getTag())) sender->setVisible(true);
}

void AdsWebView::onWebViewDidFailLoading(WebView* sender, const std::string& url) {
    // A failed address outside the allowed hosts leaves the view as it is, with no retry.
    if (!staysInside(url, insideHosts())) return;
    // Hides the failed page without touching the flag; a later successful load can show the view
    // again.
    sender->setVisible(false);
    retryLater(sender);
}
