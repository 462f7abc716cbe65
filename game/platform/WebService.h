// WebService: the addresses of the maker's web service. Its host is the build setting
// "webServiceHost" (a host name, with a port where it needs one); requests go over HTTPS.
// Without a host nothing is ever sent: url() is empty and every caller takes its failure path
// at once.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace WebService {

using Fields = std::vector<std::pair<std::string, std::string>>;

// "https://" and the host; empty when no usable host is set (a host with anything but letters,
// digits, dots, dashes and one port is not used, and logged once).
std::string baseUrl();
bool isConfigured();
// The address of `path` (which begins with "/") with the query `query`, each name and value
// percent-encoded; empty when no host is set.
std::string url(std::string_view path, const Fields& query = {});
// Names and values percent-encoded and joined as a form ("a=1&b=2"), for a POST body.
std::string formEncode(const Fields& fields);
// The hosts the game's requests may reach, set at launch: the web service's and the ad
// pictures' (the build setting "adImageHosts", separated by commas).
void allowConfiguredHosts();

}  // namespace WebService
