// Seed corpus for a fuzz target: when TARMAQ_FUZZ_SEED_DIR names a folder,
// LLVMFuzzerInitialize writes the target's seeds there before fuzzing starts.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "io/file_io.h"

namespace tarmaq::fuzz {

inline void Write_Seeds_If_Asked(const std::vector<std::vector<uint8_t>>& seeds) {
    const char* dir = std::getenv("TARMAQ_FUZZ_SEED_DIR");
    if (!dir || !*dir) return;
    for (size_t i = 0; i < seeds.size(); ++i)
        Write_Whole_File(std::string(dir) + "/seed-" + std::to_string(i), seeds[i]);
}

}  // namespace tarmaq::fuzz
