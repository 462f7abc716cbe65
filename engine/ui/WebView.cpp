/*
 * Takes a page request through a fixed path: the should-start handler may refuse it, startLoad
 * records the address and posts a reply to the main thread, and finishLoad applies the page rule
 * and calls the finish or fail handler. generation_ discards replies overtaken by a newer load,
 * and alive_ those whose view is gone. The page rule is shared by all views and guarded by a
 * mutex.
 */
#include "engine/ui/WebView.h"

#include <algorithm>
#include <mutex>

#include "engine/base/Log.h"
#include "engine/base/MainThread.h"
#include "engine/platform/OpenUrl.h"
#include "engine/render/DrawList.h"
#include "engine/scene/Label.h"

namespace engine {
namespace {

constexpr float kLabelMargin = 8;
constexpr float kAddressFontSize = 18;

std::mutex gLoaderMutex;
// Returns a bare reference, so callers hold gLoaderMutex while they use it.
WebView::PageLoader& loader() {
    static WebView::PageLoader current;
    return current;
}

bool pageLoads(const std::string& url) {
    WebView::PageLoader rule;
    {
        // The rule is copied under the lock and called after its release, so a rule that calls
        // setPageLoader does not deadlock.
        std::lock_guard lock(gLoaderMutex);
        rule = loader();
    }
    return rule ? rule(url) : isOpenableUrl(url);
}

}  // namespace

// --- creation ------------------------------------------------------------------------------

WebView* WebView::create() { return createAutoreleased<WebView>(); }

// The shared object holds only a pointer to the view. It expires with the view and does not
// prolong its life.
WebView::WebView() : alive_(std::make_shared<WebView*>(this)) {}

WebView::~WebView() = default;

bool WebView::init() {
    if (!Widget::init()) return false;
    addressLabel_ = Label::createWithSystemFont("", "", kAddressFontSize);
    if (addressLabel_) {
        addressLabel_->setAlignment(TextHAlignment::Center, TextVAlignment::Center);
        addressLabel_->setAnchorPoint({0.5f, 0.5f});
        addChild(addressLabel_);
    }
    // A tap on the placeholder opens the page where it can really be seen.
    setTouchEnabled(true);
    addClickEventListener([this](Ref*) { openExternally(); });
    return true;
}

// --- pages ---------------------------------------------------------------------------------

void WebView::loadURL(const std::string& url, bool cleanCachedData) {
    // A refusal returns before any state changes, so a load already under way still completes.
    if (shouldStart_ && !shouldStart_(this, url)) return;
    lastLoadClearedCache_ = cleanCachedData;
    startLoad(url);
}

void WebView::reload() {
    if (url_.empty()) return;
    if (shouldStart_ && !shouldStart_(this, url_)) return;
    lastLoadClearedCache_ = false;
    startLoad(url_);
}

void WebView::startLoad(const std::string& url) {
    url_ = url;
    loading_ = true;
    // If A and then B start before either reply runs, A's reply carries 1 against a current 2 and
    // is dropped; only B is reported.
    unsigned generation = ++generation_;
    if (addressLabel_) addressLabel_->setString(url);
    std::weak_ptr<WebView*> weak = alive_;
    runOnMainThread([weak, generation] {
        if (auto view = weak.lock()) (*view)->finishLoad(generation);
    });
}

void WebView::finishLoad(unsigned generation) {
    if (generation != generation_) return;  // another load started since
    // Cleared before the handlers run, so a load started by one of them keeps its own loading_ =
    // true.
    loading_ = false;
    // The handler may start another load or release the view's owner; keep the view meanwhile.
    RefPtr<WebView> keep(this);
    // A copy, because a handler that starts another load overwrites url_.
    std::string url = url_;
    if (pageLoads(url)) {
        if (didFinish_) didFinish_(this, url);
    } else {
        logf(LogLevel::Info, "web view: page %s failed to load", url.c_str());
        if (didFail_) didFail_(this, url);
    }
}

void WebView::evaluateJS(const std::string& script) {
    logOnce("webview-script", "web view: the desktop has no page to run scripts in; they are kept, not run");
    scripts_.push_back(script);
}

bool WebView::openExternally() const {
    if (url_.empty()) return false;
    return openUrl(url_);
}

// --- desktop placeholder -------------------------------------------------------------------

void WebView::onContentSizeChanged() {
    Widget::onContentSizeChanged();
    layoutPlaceholder();
}

void WebView::layoutPlaceholder() {
    if (!addressLabel_) return;
    const Size& size = getContentSize();
    addressLabel_->setPosition(size.width / 2, size.height / 2);
    // A panel 300 wide leaves 284 for the text; below 16 the width is held at 0.
    addressLabel_->setDimensions(std::max(0.0f, size.width - 2 * kLabelMargin), 0);
}

void WebView::draw(RenderContext& context, const AffineTransform& world) {
    if (!context.list || getDisplayedOpacity() == 0) return;
    const Size& s = getContentSize();
    if (s.width <= 0 || s.height <= 0) return;
    // A dark panel with a lighter frame; a transparent view shows the frame over the scene.
    auto quad = [&](float x0, float y0, float x1, float y1, Color4B c) {
        // Scales the colour's alpha by the view's opacity: 96 at opacity 128 gives 48.
        c.a = static_cast<uint8_t>(c.a * getDisplayedOpacity() / 255);
        Vertex q[4] = {{world.apply({x0, y0}), 0, 1, c},
                       {world.apply({x1, y0}), 1, 1, c},
                       {world.apply({x0, y1}), 0, 0, c},
                       {world.apply({x1, y1}), 1, 0, c}};
        context.list->addQuad(nullptr, q);
    };
    const Color4B frame(150, 160, 175, 255);
    // The border is at most half the shorter side, so the inner quad never turns inside out: a
    // height of 3 gives 1.5.
    const float b = std::min({2.0f, s.width / 2, s.height / 2});
    quad(0, 0, s.width, s.height, frame);
    quad(b, b, s.width - b, s.height - b, Color4B(36, 40, 48, transparent_ ? 96 : 255));
}

// --- test hooks ----------------------------------------------------------------------------

void WebView::setPageLoader(PageLoader rule) {
    // The rule is read when a reply runs, so a change also affects loads already waiting.
    std::lock_guard lock(gLoaderMutex);
    loader() = std::move(rule);
}

}  // namespace engine
