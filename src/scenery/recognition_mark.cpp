#include "scenery/recognition_mark.h"

#include <cstdio>

#include "io/native_path.h"

namespace tarmaq {

bool Has_Recognition_Mark(const std::string& path) {
    std::FILE* f = Open_File(path, "rb");  // never creates the file
    if (!f) return false;
    unsigned char mark[4] = {};
    bool ok = std::fseek(f, kRecognitionMarkOffset, SEEK_SET) == 0 && std::fread(mark, 1, 4, f) == 4;
    std::fclose(f);
    return ok && mark[0] == 0x21 && mark[1] == 0x43 && mark[2] == 0x65 && mark[3] == 0x87;
}

}  // namespace tarmaq
