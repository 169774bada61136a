// Decodes arbitrary bytes as a settings file: no crash, and a record that
// decodes is exactly the bytes it was read from.
#include <cstdlib>

#include "app/settings_file.h"
#include "fuzz_seeds.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    using namespace tarmaq;
    SettingsRecord keys = Default_Settings("C:\\Program Files\\Microsoft Games\\FS2002", 1);
    keys.AirportCount = 24117;
    keys.AirspaceFileCount = 31;
    keys.PauseRefreshKey = 19;
    fuzz::Write_Seeds_If_Asked({Encode_Settings(Default_Settings("C:\\Games\\FS2002", 1)),
                                Encode_Settings(Default_Settings("", 0)), Encode_Settings(keys)});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace tarmaq;
    const std::vector<uint8_t> bytes(data, data + size);
    const SettingsRecord untouched = Default_Settings("untouched", 0);
    SettingsRecord s = untouched;
    const SettingsReadResult result = Decode_Settings(bytes, s);
    if (result == SettingsReadResult::Ok) {
        const std::vector<uint8_t> again = Encode_Settings(s);
        if (again.size() > bytes.size() || !std::equal(again.begin(), again.end(), bytes.begin())) std::abort();
    } else if (result != SettingsReadResult::Short || !(s == untouched)) {
        std::abort();
    }
    return 0;
}
