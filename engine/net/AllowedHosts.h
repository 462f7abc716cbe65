// The hosts the game may talk to. The game configures them once from its build settings (the
// maker's web service, the ad-service hosts); tests configure 127.0.0.1. A request for any
// other host, or for a scheme other than http and https, fails at once and is never sent.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Replaces the list. Host names compare without regard to case and must match exactly.
void setAllowedHosts(std::vector<std::string> hosts);
void addAllowedHost(std::string host);
std::vector<std::string> allowedHosts();

// The host part of an absolute http or https address, lower-cased, or empty when `url` is not
// such an address.
std::string hostOfUrl(std::string_view url);

// True when `url` is an absolute http or https address of an allowed host; otherwise false with
// the reason in `why`.
bool isUrlAllowed(std::string_view url, std::string* why = nullptr);

}  // namespace engine
