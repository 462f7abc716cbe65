/*
 * Ties a temporary folder and a log capture to object lifetimes, and reads and writes whole files
 * as raw bytes.
 */
#include "support/TempDir.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "engine/base/Log.h"

namespace testsupport {

TempDir::TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "quenmoor-test-XXXXXX").string();
    // mkdtemp replaces the X's in place, so path_ is taken from the pattern afterwards.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
}

TempDir::~TempDir() {
    // With an error code, a failed removal does not throw out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

// The engine gets a pointer to lines_, which the destructor must take back.
LogCapture::LogCapture() { engine::setLogCapture(&lines_); }
LogCapture::~LogCapture() { engine::setLogCapture(nullptr); }

bool LogCapture::contains(const std::string& part) const {
    for (const auto& line : lines_) {
        if (line.find(part) != std::string::npos) return true;
    }
    return false;
}

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

void writeFile(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace testsupport
