/*
 * Turns the game's show and hide calls into calls on the device side for one slot of one network.
 * The base class updates the remembered wish first and then calls showOnNetwork or hideOnNetwork,
 * which each subclass forwards with the slot from getId. The constructors store the slot before
 * asking the device to create the banner, and the wish starts out false, so show(false) does
 * nothing until show(true) or setVisible(true) has been called.
 */
#include "ads/AdsBanner.h"

namespace {
CommonFunction& device() { return *CommonFunction::getInstance(); }
}  // namespace

void AdsBanner::show(bool wanted) {
    if (wanted) {
        visible = true;
    } else if (!visible) {
        return;  // brought back only if it was wanted before it was hidden
    }
    showOnNetwork();
}

void AdsBanner::hide(bool unwanted) {
    // The hide goes out either way; only the wish differs. After hide(false) a wanted banner
    // returns with show(false), while after hide(true) that same call stops at its early return.
    if (unwanted) visible = false;
    hideOnNetwork();
}

AdsBannerAdGeneration::AdsBannerAdGeneration(int slot, const std::string& unitId, const Geometry& geometry, bool flag) {
    // Until this line the id is -1; later shows and hides name the network's banner by this number
    // alone.
    setId(slot);
    device().createAdGenerationBanner(slot, unitId, geometry, flag);
}
void AdsBannerAdGeneration::showOnNetwork() { device().showAdGenerationBanner(getId()); }
void AdsBannerAdGeneration::hideOnNetwork() { device().hideAdGenerationBanner(getId()); }

AdsBannerAdmob::AdsBannerAdmob(int slot, const std::string& unitId, const Geometry& geometry) {
    setId(slot);
    device().createAdmobBanner(slot, unitId, geometry);
}
void AdsBannerAdmob::showOnNetwork() { device().showAdmobBanner(getId()); }
void AdsBannerAdmob::hideOnNetwork() { device().hideAdmobBanner(getId()); }

AdsBannerAnyThink::AdsBannerAnyThink(int slot, const std::string& placementId, const Geometry& geometry, bool flag) {
    setId(slot);
    device().createAnyThinkBanner(slot, placementId, geometry, flag);
}
void AdsBannerAnyThink::showOnNetwork() { device().showAnyThinkBanner(getId()); }
void AdsBannerAnyThink::hideOnNetwork() { device().hideAnyThinkBanner(getId()); }

AdsBannerIronSource::AdsBannerIronSource(int slot, const std::string& placementId, const Geometry& geometry) {
    setId(slot);
    device().createIronSourceBanner(slot, placementId, geometry);
}
void AdsBannerIronSource::showOnNetwork() { device().showIronSourceBanner(getId()); }
void AdsBannerIronSource::hideOnNetwork() { device().hideIronSourceBanner(getId()); }

AdsBannerMintegral::AdsBannerMintegral(int slot, const std::string& placementId, const std::string& unitId,
                                       const Geometry& geometry) {
    setId(slot);
    device().createMintegralBanner(slot, placementId, unitId, geometry);
}
void AdsBannerMintegral::showOnNetwork() { device().showMintegralBanner(getId()); }
void AdsBannerMintegral::hideOnNetwork() { device().hideMintegralBanner(getId()); }

AdsBannerYomob::AdsBannerYomob(int slot, const std::string& id, const Geometry& geometry) {
    setId(slot);
    device().createYomobBanner(slot, id, geometry);
}
void AdsBannerYomob::showOnNetwork() { device().showYomobBanner(getId()); }
void AdsBannerYomob::hideOnNetwork() { device().hideYomobBanner(getId()); }
