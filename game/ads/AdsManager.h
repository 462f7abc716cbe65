// AdsManager: the game's ad networks. This version only takes the lifecycle's pause and resume and the scenes' banner and web-view calls;
// the networks, banners and videos arrive with the ads.
#pragma once

#include "engine/base/Types.h"

namespace engine {
class Node;
}

class AdsManager {
public:
    static AdsManager* getInstance();
    static void resetInstance();  // tests

    void pause();
    void resume();
    // Banners by slot; the web-view advertisements by number, inside `parent` at `position`.
    void showBanner(int slot);
    void hideBanner(int slot);
    void showWebViewAds(int number, engine::Node* parent, engine::Vec2 position, bool visible);
    void hideWebViewAds(int number);

    // Whether dialog-style ads may be shown; the maker's service allows them in its answer to
    // the log-in record (ZEROV). Off until then, for the run of the process.
    void setHasDialogAds(bool allowed) { dialogAds = allowed; }
    bool hasDialogAds() const { return dialogAds; }

private:
    AdsManager() = default;
    bool dialogAds = false;
};
