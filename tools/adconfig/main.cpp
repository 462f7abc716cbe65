// quenmoor_adconfig: encrypts the plain ad configuration into the file the game ships, under
// the ad-configuration key of the build settings, as the game decrypts it.
//
//   quenmoor_adconfig --settings BUILD_SETTINGS.json --in PLAIN.json --out CIPHER.json
//
// The plain file must be a JSON object. The key is read from the settings file here, so that it
// never appears on a command line or in the build's log.
#include <rapidjson/document.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "persistence/DataEncryptor.h"

namespace {

bool readFile(const std::string& path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream bytes;
    bytes << in.rdbuf();
    text = bytes.str();
    return true;
}

int fail(const std::string& message) {
    std::fprintf(stderr, "quenmoor_adconfig: %s\n", message.c_str());
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    std::string settingsPath, inPath, outPath;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string option = argv[i];
        if (option == "--settings") settingsPath = argv[i + 1];
        else if (option == "--in") inPath = argv[i + 1];
        else if (option == "--out") outPath = argv[i + 1];
        else return fail("unknown option " + option);
    }
    if (settingsPath.empty() || inPath.empty() || outPath.empty())
        return fail("usage: quenmoor_adconfig --settings FILE --in PLAIN.json --out CIPHER.json");

    std::string settingsText, plain;
    if (!readFile(settingsPath, settingsText)) return fail("cannot read the build settings " + settingsPath);
    rapidjson::Document settings;
    settings.Parse(settingsText.data(), settingsText.size());
    if (settings.HasParseError() || !settings.IsObject()) return fail("the build settings are not a JSON object");
    auto key = settings.FindMember("adConfigKey");
    if (key == settings.MemberEnd() || !key->value.IsString() || key->value.GetStringLength() == 0)
        return fail("the build settings have no adConfigKey");

    if (!readFile(inPath, plain)) return fail("cannot read " + inPath);
    rapidjson::Document config;
    config.Parse(plain.data(), plain.size());
    if (config.HasParseError() || !config.IsObject()) return fail(inPath + " is not a JSON object");

    const std::string cipher =
        DataEncryptor::getInstance()->encrypt(plain, std::string(key->value.GetString(), key->value.GetStringLength()));
    std::error_code error;
    std::filesystem::create_directories(std::filesystem::path(outPath).parent_path(), error);
    const std::string temp = outPath + ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out << cipher;
        out.close();
        if (!out) return fail("cannot write " + outPath);
    }
    std::filesystem::rename(temp, outPath, error);
    if (error) return fail("cannot write " + outPath);
    return 0;
}
