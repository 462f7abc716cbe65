// The mail to the game's support, as the settings panel, the review request and the tower clear
// panel send it: to the build setting "supportMailAddress", with the app's name and version in
// the subject and the device's system and model under the player's message.
#pragma once

#include <string>

struct SupportMail {
    std::string address, subject, body;
};

// The mail as it would be sent now.
SupportMail composeSupportMail();
// Hands the mail to the device's mail program; nothing is sent without an address (logged once).
void sendSupportMail();
