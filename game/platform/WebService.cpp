/*
 * Turns the build settings into web service addresses and into the list of hosts the engine may
 * contact. Every use of the service host passes through one check, and a host that fails it counts
 * as not set, so the base address and full addresses come out empty. The setting is read again at
 * each call; nothing is cached here.
 */
#include "platform/WebService.h"

#include <algorithm>
#include <cctype>

#include "core/BuildSettings.h"
#include "engine/base/Log.h"
#include "engine/net/AllowedHosts.h"
#include "engine/platform/OpenUrl.h"

namespace WebService {
namespace {

// A host name or address with at most one port: nothing that could change the address's path,
// its user part or its scheme.
bool usableHost(std::string_view host) {
    if (host.empty() || host.size() > 253) return false;
    // Splits at the first colon: "cdn:8080" gives the name "cdn" and the port "8080". Without a
    // colon, substr takes the whole text. A second colon would land in the port and fail the digit
    // test.
    const size_t colon = host.find(':');
    const std::string_view name = host.substr(0, colon);
    if (name.empty() || name.front() == '.' || name.front() == '-') return false;
    const bool nameOk =
        std::all_of(name.begin(), name.end(), [](unsigned char c) { return std::isalnum(c) || c == '.' || c == '-'; });
    if (!nameOk) return false;
    if (colon == std::string_view::npos) return true;
    const std::string_view port = host.substr(colon + 1);
    return !port.empty() && port.size() <= 5 &&
           std::all_of(port.begin(), port.end(), [](unsigned char c) { return std::isdigit(c); });
}

std::string configuredHost() {
    std::string host = BuildSettings::get("webServiceHost");
    if (host.empty()) return {};
    if (!usableHost(host)) {
        engine::logOnce("web-service-host-bad",
                        "the web service host of the build settings is not a host name; nothing is sent");
        return {};
    }
    return host;
}

std::string hostName(const std::string& host) { return host.substr(0, host.find(':')); }

}  // namespace

std::string baseUrl() {
    const std::string host = configuredHost();
    return host.empty() ? std::string() : "https://" + host;
}

bool isConfigured() { return !configuredHost().empty(); }

std::string formEncode(const Fields& fields) {
    std::string out;
    for (const auto& [name, value] : fields) {
        // Each pair adds at least its "=", so the text is empty only before the first pair.
        if (!out.empty()) out += '&';
        out += engine::percentEncode(name) + "=" + engine::percentEncode(value);
    }
    return out;
}

std::string url(std::string_view path, const Fields& query) {
    const std::string base = baseUrl();
    if (base.empty()) return {};
    // The path is appended unchanged, so it must bring its own leading slash and any encoding.
    std::string address = base + std::string(path);
    if (!query.empty()) address += "?" + formEncode(query);
    return address;
}

void allowConfiguredHosts() {
    std::vector<std::string> hosts;
    // The port is cut off here, so the list holds bare names.
    if (const std::string host = configuredHost(); !host.empty()) hosts.push_back(hostName(host));
    const std::string images = BuildSettings::get("adImageHosts");
    size_t start = 0;
    // Walks the comma-separated list: "img1:81, ,img2" adds "img1" and "img2". An empty setting
    // makes one pass that adds nothing.
    while (start <= images.size()) {
        size_t end = images.find(',', start);
        if (end == std::string::npos) end = images.size();
        std::string item = images.substr(start, end - start);
        // For an item of blanks only, npos makes this erase everything, and the next line's npos +
        // 1 wraps to 0, which is valid on an empty string.
        item.erase(0, item.find_first_not_of(" \t"));
        item.erase(item.find_last_not_of(" \t") + 1);
        if (!item.empty()) {
            if (usableHost(item))
                hosts.push_back(hostName(item));
            else
                engine::logOnce("ad-image-host-bad",
                                "an ad picture host of the build settings is not a host name; it is left out");
        }
        start = end + 1;
    }
    engine::setAllowedHosts(std::move(hosts));
}

}  // namespace WebService
