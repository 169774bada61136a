// Flags a fuzz target gives libFuzzer itself, unless its command line already
// sets them: LLVMFuzzerInitialize runs before libFuzzer reads the command line
// and may change it.
#pragma once

#include <initializer_list>
#include <string_view>
#include <vector>

namespace tarmaq::fuzz {

// flags are "-name=value" texts that live for the whole run (literals).
inline void Default_Flags(int* argc, char*** argv, std::initializer_list<const char*> flags) {
    std::vector<char*> args(*argv, *argv + *argc);
    for (const char* flag : flags) {
        const std::string_view text(flag);
        const std::string_view name = text.substr(0, text.find('=') + 1);
        bool given = false;
        for (size_t i = 1; i < args.size(); ++i) given = given || std::string_view(args[i]).starts_with(name);
        if (!given) args.push_back(const_cast<char*>(flag));
    }
    args.push_back(nullptr);
    static std::vector<char*> kept;
    kept = std::move(args);
    *argc = static_cast<int>(kept.size()) - 1;
    *argv = kept.data();
}

}  // namespace tarmaq::fuzz
