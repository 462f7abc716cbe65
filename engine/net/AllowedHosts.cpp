/*
 * Keeps one process-wide list of host names behind a mutex and decides whether a URL may be
 * requested. Both URL functions go through parse, which lower-cases scheme and host; names are
 * lower-cased as they are stored too, so the check is plain string equality. An empty list allows
 * nothing.
 */
#include "engine/net/AllowedHosts.h"

#include <curl/curl.h>

#include <algorithm>
#include <mutex>

namespace engine {
namespace {

std::mutex gMutex;
std::vector<std::string> gHosts;

// Changes A to Z only, whatever the locale: 'A' is 65 and becomes 97, 'a'.
std::string lower(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c); });
    return out;
}

// Splits with libcurl's own parser, the one that will make the request, so the host checked
// is the host contacted.
bool parse(std::string_view url, std::string* scheme, std::string* host) {
    // libcurl takes a C string, which would end at an embedded zero byte and leave the rest
    // unexamined.
    if (url.find('\0') != std::string_view::npos) return false;
    CURLU* handle = curl_url();
    if (!handle) return false;
    // The flag lets unfamiliar schemes parse, so that isUrlAllowed can name them in its reason.
    // Without a scheme the call fails.
    bool ok = curl_url_set(handle, CURLUPART_URL, std::string(url).c_str(), CURLU_NON_SUPPORT_SCHEME) == CURLUE_OK;
    char* part = nullptr;
    if (ok && curl_url_get(handle, CURLUPART_SCHEME, &part, 0) == CURLUE_OK) {
        *scheme = lower(part);
        curl_free(part);
    } else {
        ok = false;
    }
    part = nullptr;
    if (ok && curl_url_get(handle, CURLUPART_HOST, &part, 0) == CURLUE_OK) {
        *host = lower(part);
        curl_free(part);
    } else {
        ok = false;
    }
    curl_url_cleanup(handle);
    return ok && !host->empty();
}

}  // namespace

void setAllowedHosts(std::vector<std::string> hosts) {
    for (auto& h : hosts) h = lower(h);
    std::lock_guard lock(gMutex);
    gHosts = std::move(hosts);
}

void addAllowedHost(std::string host) {
    std::lock_guard lock(gMutex);
    gHosts.push_back(lower(host));
}

std::vector<std::string> allowedHosts() {
    std::lock_guard lock(gMutex);
    return gHosts;
}

std::string hostOfUrl(std::string_view url) {
    std::string scheme, host;
    if (!parse(url, &scheme, &host) || (scheme != "http" && scheme != "https")) return {};
    return host;
}

bool isUrlAllowed(std::string_view url, std::string* why) {
    std::string scheme, host;
    if (!parse(url, &scheme, &host)) {
        if (why) *why = "not an absolute address";
        return false;
    }
    if (scheme != "http" && scheme != "https") {
        if (why) *why = "scheme \"" + scheme + "\" is not http or https";
        return false;
    }
    std::lock_guard lock(gMutex);
    if (std::find(gHosts.begin(), gHosts.end(), host) == gHosts.end()) {
        if (why) *why = "host \"" + host + "\" is not a configured host";
        return false;
    }
    return true;
}

}  // namespace engine
