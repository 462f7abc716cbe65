/*
 * Builds the support mail from build settings, localized texts and device details, then passes it
 * to the device side if it has an address.
 */
#include "platform/SupportMail.h"

#include "core/BuildSettings.h"
#include "core/TextFormat.h"
#include "engine/base/Log.h"
#include "platform/CommonFunction.h"
#include "platform/LocaleManager.h"

SupportMail composeSupportMail() {
    auto* device = CommonFunction::getInstance();
    SupportMail mail;
    mail.address = BuildSettings::get("supportMailAddress");
    // The values fill the placeholders in order: version 1.2.0 gives the app name followed by
    // "Android v1.2.0". Keep both in step.
    mail.subject = fillText("%s Android v%s", {LocalizedString("TEXT_APP_NAME"), device->getPackageVersion()});
    mail.body = fillText("%s\nOS: Android %s\nDevice: %s\n",
                         {LocalizedString("TEXT_HELP_MAIL_ENTER_CONTENT"), device->getOSVersion(), device->getModelName()});
    return mail;
}

void sendSupportMail() {
    const SupportMail mail = composeSupportMail();
    if (mail.address.empty()) {
        engine::logOnce("support-mail", "no support mail address is set in the build settings; no mail is composed");
        return;
    }
    CommonFunction::getInstance()->showGameShareMail(mail.address, mail.subject, mail.body);
}
