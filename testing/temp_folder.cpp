#include "testing/temp_folder.h"

#include <atomic>
#include <filesystem>
#include <random>
#include <system_error>

namespace tarmaq::testing {

TempFolder::TempFolder() {
    // A random tag keeps parallel test processes apart; the serial keeps the
    // folders of one process apart.
    static const unsigned tag = std::random_device{}();
    static std::atomic<unsigned> serial{0};
    namespace fs = std::filesystem;
    const fs::path base = fs::temp_directory_path();
    for (;;) {
        fs::path p = base / ("tarmaq-" + std::to_string(tag) + "-" + std::to_string(serial++));
        std::error_code ec;
        if (fs::create_directory(p, ec)) {
            path_ = p.string();
            return;
        }
        if (ec) throw std::filesystem::filesystem_error("cannot create a test folder", p, ec);
    }
}

TempFolder::~TempFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

}  // namespace tarmaq::testing
