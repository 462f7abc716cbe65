// AdsBanner: one banner slot bound to one ad network. The network draws the banner itself,
// outside the scene graph; the game only creates it, shows it and hides it through the device
// side (CommonFunction). `visible` is the game's own wish for the banner, kept apart from what
// the network shows at the moment, so that every banner can be hidden for a while (under the
// cross promotion) and exactly the wanted ones brought back.
//
// The subclasses name the network: each creates its banner at construction and forwards show
// and hide with its slot. This game sets up AnyThink and AdGeneration banners; the others
// exist for the other networks the ad configuration can name.
#pragma once

#include <string>

#include "platform/CommonFunction.h"

class AdsBanner {
public:
    using Geometry = CommonFunction::BannerGeometry;

    virtual ~AdsBanner() = default;

    // With true: wanted from now on, and shown. With false: shown again only if it is wanted.
    virtual void show(bool wanted);
    // With true: no longer wanted. Either way: hidden now.
    virtual void hide(bool unwanted);

    void setVisible(bool wanted) { visible = wanted; }
    bool isVisible() const { return visible; }
    void setId(int slot) { id = slot; }
    int getId() const { return id; }

protected:
    AdsBanner() = default;
    // The network's own show and hide of this slot.
    virtual void showOnNetwork() = 0;
    virtual void hideOnNetwork() = 0;

private:
    int id = -1;
    bool visible = false;
};

class AdsBannerAdGeneration final : public AdsBanner {
public:
    AdsBannerAdGeneration(int slot, const std::string& unitId, const Geometry& geometry, bool flag);

private:
    void showOnNetwork() override;
    void hideOnNetwork() override;
};

class AdsBannerAdmob final : public AdsBanner {
public:
    AdsBannerAdmob(int slot, const std::string& unitId, const Geometry& geometry);

private:
    void showOnNetwork() override;
    void hideOnNetwork() override;
};

class AdsBannerAnyThink final : public AdsBanner {
public:
    AdsBannerAnyThink(int slot, const std::string& placementId, const Geometry& geometry, bool flag);

private:
    void showOnNetwork() override;
    void hideOnNetwork() override;
};

class AdsBannerIronSource final : public AdsBanner {
public:
    AdsBannerIronSource(int slot, const std::string& placementId, const Geometry& geometry);

private:
    void showOnNetwork() override;
    void hideOnNetwork() override;
};

class AdsBannerMintegral final : public AdsBanner {
public:
    AdsBannerMintegral(int slot, const std::string& placementId, const std::string& unitId, const Geometry& geometry);

private:
    void showOnNetwork() override;
    void hideOnNetwork() override;
};

class AdsBannerYomob final : public AdsBanner {
public:
    AdsBannerYomob(int slot, const std::string& id, const Geometry& geometry);

private:
    void showOnNetwork() override;
    void hideOnNetwork() override;
};
