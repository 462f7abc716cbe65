#include "ads/AdsManager.h"

#include "core/CallTrace.h"
#include "core/Singleton.h"

namespace {
SingletonSlot<AdsManager>& slot() {
    static SingletonSlot<AdsManager> s;
    return s;
}
}  // namespace

AdsManager* AdsManager::getInstance() {
    return slot().get([] { return new AdsManager(); });
}
void AdsManager::resetInstance() { slot().reset(); }

void AdsManager::pause() { traceCall("AdsManager::pause"); }
void AdsManager::resume() { traceCall("AdsManager::resume"); }

void AdsManager::showBanner(int) {}
void AdsManager::hideBanner(int) {}
void AdsManager::showWebViewAds(int, engine::Node*, engine::Vec2, bool) {}
void AdsManager::hideWebViewAds(int) {}
