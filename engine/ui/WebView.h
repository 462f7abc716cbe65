// A web page inside the scene graph. There is no browser engine on the desktop, so the desktop
// form stands in for one: it draws a placeholder panel that shows the page's address, reports
// loads through the same handlers a phone's web view would (a frame later, as a real page
// would), keeps the scripts it is asked to run, and opens the page in the system browser when
// the panel is tapped or openExternally() is called.
//
// Every navigation, the first load and reloads included, is offered to the should-start
// handler first; a refused navigation leaves the current page as it was.
//
// Sections: creation · pages · handlers · look · desktop placeholder · test hooks.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/Widget.h"

namespace engine {

class Label;

class WebView : public Widget {
public:
    using ShouldStartLoadingCallback = std::function<bool(WebView* sender, const std::string& url)>;
    using LoadCallback = std::function<void(WebView* sender, const std::string& url)>;
    // Decides whether a page loads (true) or fails (false); see setPageLoader.
    using PageLoader = std::function<bool(const std::string& url)>;

    // --- creation ----------------------------------------------------------------------------
    static WebView* create();
    WebView();
    bool init() override;

    // --- pages -------------------------------------------------------------------------------
    // Starts loading `url`; with `cleanCachedData` nothing cached from earlier loads is used.
    void loadURL(const std::string& url, bool cleanCachedData);
    void loadURL(const std::string& url) { loadURL(url, false); }
    // Loads the current page again (nothing happens before the first load).
    void reload();
    // Runs a script in the page once it has loaded. The desktop keeps the scripts instead.
    void evaluateJS(const std::string& script);
    // The address of the page shown or loading; empty before the first load.
    const std::string& getURL() const { return url_; }
    bool isLoading() const { return loading_; }
    // Opens the current page in the system browser; false when there is none or it was refused.
    bool openExternally() const;

    // --- handlers ----------------------------------------------------------------------------
    void setOnShouldStartLoading(ShouldStartLoadingCallback callback) { shouldStart_ = std::move(callback); }
    void setOnDidFinishLoading(LoadCallback callback) { didFinish_ = std::move(callback); }
    void setOnDidFailLoading(LoadCallback callback) { didFail_ = std::move(callback); }

    // --- look --------------------------------------------------------------------------------
    void setBackgroundTransparent() { transparent_ = true; }
    bool isBackgroundTransparent() const { return transparent_; }
    void setBounces(bool bounces) { bounces_ = bounces; }
    bool getBounces() const { return bounces_; }

    // --- desktop placeholder -----------------------------------------------------------------
    // The label on the panel that shows the address (a child of this view).
    Label* getAddressLabel() const { return addressLabel_; }
    void draw(RenderContext& context, const AffineTransform& worldTransform) override;

    // --- test hooks --------------------------------------------------------------------------
    const std::vector<std::string>& getEvaluatedScripts() const { return scripts_; }
    // Whether the last load started asked for the cache to be cleared.
    bool lastLoadClearedCache() const { return lastLoadClearedCache_; }
    // Replaces the rule for every web view (null restores it): by default an http or https
    // address loads and anything else fails.
    static void setPageLoader(PageLoader loader);

protected:
    ~WebView() override;
    void onContentSizeChanged() override;

private:
    void startLoad(const std::string& url);
    void finishLoad(unsigned generation);
    void layoutPlaceholder();

    std::string url_;
    bool loading_ = false;
    bool lastLoadClearedCache_ = false;
    unsigned generation_ = 0;  // a newer load makes the reply of an older one stale
    std::vector<std::string> scripts_;
    ShouldStartLoadingCallback shouldStart_;
    LoadCallback didFinish_, didFail_;
    bool transparent_ = false;
    bool bounces_ = true;
    Label* addressLabel_ = nullptr;
    // Replies posted to the main thread hold this weakly, so none reaches a destroyed view.
    std::shared_ptr<WebView*> alive_;
};

}  // namespace engine
