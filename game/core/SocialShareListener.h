// Told the outcome of a share through the device side's share sheet. The main scene registers
// itself with Game::setSocialShareListener while it runs and clears the registration before it
// goes away.
#pragma once

class SocialShareListener {
public:
    virtual ~SocialShareListener() = default;
    virtual void onSocialShareSuccess() = 0;
    virtual void onSocialShareFailed() = 0;
};
