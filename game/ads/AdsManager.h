// AdsManager: the game's ad networks. This version only takes the lifecycle's pause and resume;
// the networks, banners and videos arrive with the ads.
#pragma once

class AdsManager {
public:
    static AdsManager* getInstance();
    static void resetInstance();  // tests

    void pause();
    void resume();

    // Whether dialog-style ads may be shown; the maker's service allows them in its answer to
    // the log-in record (ZEROV). Off until then, for the run of the process.
    void setHasDialogAds(bool allowed) { dialogAds = allowed; }
    bool hasDialogAds() const { return dialogAds; }

private:
    AdsManager() = default;
    bool dialogAds = false;
};
