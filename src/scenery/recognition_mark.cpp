#include "scenery/recognition_mark.h"

#include "io/file_io.h"
#include "scenery/file_bytes.h"

namespace tarmaq {

namespace {

bool Mark_At_118(InFile& f) {
    unsigned char mark[4] = {};
    return f.Read_At(kRecognitionMarkOffset, mark, 4) && mark[0] == 0x21 && mark[1] == 0x43 && mark[2] == 0x65 &&
           mark[3] == 0x87;
}

}  // namespace

bool Has_Recognition_Mark(const std::string& path) {
    InFile f(path);  // never creates the file
    return f.Is_Open() && Mark_At_118(f);
}

LoadResult Load_If_Marked(const std::string& path, FileBytes& file) { return Load_If_Marked(path, file, nullptr); }

LoadResult Load_If_Marked(const std::string& path, FileBytes& file, const std::function<bool(int64_t)>& may_load) {
    InFile f(path);
    if (!f.Is_Open() || !Mark_At_118(f)) return LoadResult::Unreadable;
    if (may_load && !may_load(f.Size())) return LoadResult::Unreadable;
    return file.Load(f);
}

}  // namespace tarmaq
