// AdsManager: the game's ad networks. This version only takes the lifecycle's pause and resume;
// the networks, banners and videos arrive with the ads.
#pragma once

class AdsManager {
public:
    static AdsManager* getInstance();
    static void resetInstance();  // tests

    void pause();
    void resume();

private:
    AdsManager() = default;
};
