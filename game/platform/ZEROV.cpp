#include "platform/ZEROV.h"

#include "ads/AdsManager.h"
#include "core/BuildSettings.h"
#include "core/CallTrace.h"
#include "core/SavedKeys.h"
#include "core/Singleton.h"
#include "engine/base/Base64.h"
#include "engine/base/Log.h"
#include "engine/net/HttpClient.h"
#include "engine/net/HttpRequest.h"
#include "engine/platform/Application.h"
#include "engine/storage/SettingsStore.h"
#include "persistence/DataManager.h"
#include "platform/CommonFunction.h"
#include "platform/WebService.h"

namespace {
SingletonSlot<ZEROV>& slot() {
    static SingletonSlot<ZEROV> s;
    return s;
}

bool deviceIsJapanese() {
    const auto* app = engine::Application::getInstance();
    const engine::LanguageType language = app ? app->getCurrentLanguage()
                                              : engine::languageForLocale(engine::Application::getDeviceLanguage(),
                                                                          engine::Application::getDeviceCountry());
    return language == engine::LanguageType::Japanese;
}
}  // namespace

ZEROV* ZEROV::getInstance() {
    return slot().get([] { return new ZEROV(); });
}
void ZEROV::resetInstance() { slot().reset(); }

long long ZEROV::deviceId() {
    auto* data = DataManager::getInstance();
    const long long id = data->loadData(DEVICE_ID_KEY, 0LL, false);
    if (id != -1) return id;
    // Older versions kept the id as a native int; such a value is moved into the data store.
    auto& store = engine::SettingsStore::shared();
    const int native = store.getInt(DEVICE_ID_KEY, 0);
    if (native == 0) return 0;
    store.deleteKey(DEVICE_ID_KEY);
    data->saveData(DEVICE_ID_KEY, native, false);
    return native;
}

std::string ZEROV::body(long long id) {
    auto* bridge = CommonFunction::getInstance();
    WebService::Fields fields = {
        {"pn", bridge->getPackageName()},  {"pv", bridge->getPackageVersion()},
        {"ov", bridge->getOSVersion()},    {"lang", deviceIsJapanese() ? "ja" : "en"},
        {"model", bridge->getModelName()}, {"json", "1"},
        {"fa", bridge->getADID()},
    };
    if (id > 0) fields.emplace_back("id", std::to_string(id));
    // Each value percent-encoded: a device fact holding "&" or "=" cannot add or split fields.
    return WebService::formEncode(fields);
}

void ZEROV::logIn() {
    traceCall("ZEROV::logIn");
    if (busy) return;
    const std::string address = WebService::url(kPath);
    if (address.empty()) return;  // no web service in this build: nothing to send
    busy = true;

    auto request = engine::HttpRequest::create();
    request->setMethod(engine::HttpRequest::Method::Post);
    request->setUrl(address);
    request->setTag(kTag);
    const std::string user = BuildSettings::get("webServiceUser");
    const std::string password = BuildSettings::get("webServicePassword");
    if (!user.empty() || !password.empty())
        request->addHeader("Authorization: Basic " + engine::base64Encode(user + ":" + password));
    request->setBody(body(deviceId()));
    request->setOwner(alive);
    request->setCompletion([](const engine::HttpRequest&, const engine::HttpResponse& response) {
        if (ZEROV* self = slot().peek()) self->onHttpRequestCompleted(&response);
    });
    engine::HttpClient::instance().send(std::move(request));
}

void ZEROV::onHttpRequestCompleted(const engine::HttpResponse* response) {
    busy = false;
    if (!response || done || response->statusCode != 200) return;
    Answer answer;
    if (!readAnswer({response->body.data(), response->body.size()}, answer)) {
        engine::log(engine::LogLevel::Warning, "the log-in record's answer is not a JSON object");
        return;
    }
    if (answer.userId) DataManager::getInstance()->saveData(DEVICE_ID_KEY, *answer.userId, false);
    if (answer.dialogAds) AdsManager::getInstance()->setHasDialogAds(true);
    done = true;
}
