// AdsWebView: a page of an ad service shown in the engine's web view inside the scene graph.
// It loads its page at once, stays invisible until the page has loaded and the game wants it,
// keeps links to the hosts of the build setting "webViewHosts" inside itself and opens every
// other link in the system browser. While the ads are paused (the game in the background) it
// navigates nowhere and tries its page again a minute later; a page of its own hosts that fails
// is hidden and tried again a minute later.
//
// The game builds none in this version (the ad manager's list stays empty), but the ad manager
// keeps the operations.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Types.h"

namespace engine {
class Node;
class WebView;
}  // namespace engine

class AdsWebView {
public:
    static constexpr float kRetrySeconds = 60;

    AdsWebView(int id, const std::string& url, engine::Size size, engine::Vec2 position);
    ~AdsWebView();
    AdsWebView(const AdsWebView&) = delete;
    AdsWebView& operator=(const AdsWebView&) = delete;

    // Moves to a new non-zero position; with `wanted`, marks it wanted and moves it into
    // `parent` (z 10000); without, only makes it visible where it is.
    void show(engine::Node* parent, engine::Vec2 position, bool wanted);
    // With `unwanted`, clears the mark and takes it out of its parent; without, only hides it.
    void hide(bool unwanted);
    bool isVisible() const { return visible; }
    int getId() const { return id; }
    engine::WebView* getView() const { return view; }

    // Whether a navigation to `url` stays inside: its host, compared whole, is one of `hosts`
    // or below one of them ("ads.maker.example" for "maker.example").
    static bool staysInside(std::string_view url, const std::vector<std::string>& hosts);
    // The hosts of the build setting "webViewHosts" (separated by commas), lower-cased.
    static std::vector<std::string> insideHosts();

    // The web view's handlers.
    bool onWebViewShouldStartLoading(engine::WebView* sender, const std::string& url);
    void onWebViewDidFinishLoading(engine::WebView* sender, const std::string& url);
    void onWebViewDidFailLoading(engine::WebView* sender, const std::string& url);

private:
    void retryLater(engine::WebView* sender);

    int id;
    bool visible = false;
    engine::Vec2 position;
    engine::WebView* view = nullptr;  // retained for the presenter's life
};
