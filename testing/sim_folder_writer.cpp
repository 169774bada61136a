#include "testing/sim_folder_writer.h"

#include <filesystem>

#include "io/file_io.h"
#include "io/native_path.h"
#include "testing/bgl_writer.h"
#include "testing/scenery_cfg_writer.h"

namespace tarmaq::testing {

namespace {
// Paths go through the program's own conversion, so a root whose name has
// letters of the code page (é, ü) is written where the program will look.
bool Write(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::error_code ec;
    std::filesystem::create_directories(Native_Path(path).parent_path(), ec);
    return Write_Whole_File(path, bytes);
}
}  // namespace

bool Write_Sim_Folder(const std::string& root, const SimFolder& folder) {
    auto in_root = [&](const std::string& relative) { return root + "/" + relative; };
    std::error_code ec;
    std::filesystem::create_directories(Native_Path(root), ec);
    bool ok = true;
    if (!folder.ExeName.empty()) ok = Write(in_root(folder.ExeName), {'M', 'Z'}) && ok;
    std::vector<std::vector<std::string>> sections = {General_Section()};
    int number = 1;
    for (const SimArea& area : folder.Areas) {
        sections.push_back(Area_Section(number++, area.Title, area.Local));
        if (!area.Folder.empty()) std::filesystem::create_directories(Native_Path(in_root(area.Folder)), ec);
        for (const SimFile& f : area.Files) ok = Write(in_root(area.Folder + "/" + f.Name), f.Bytes) && ok;
    }
    if (folder.WriteCfg) {
        std::string text = Cfg_Text(sections);
        ok = Write(in_root(folder.CfgName), std::vector<uint8_t>(text.begin(), text.end())) && ok;
    }
    if (folder.Magvar) ok = Write(in_root(folder.MagdecPath), Magdec_File(folder.Magvar)) && ok;
    return ok;
}

std::vector<uint8_t> Empty_Bgl() { return BglFile().Bytes(); }

std::vector<uint8_t> Unmarked_Bgl(size_t size) {
    std::vector<uint8_t> bytes(size, 0x5A);
    return bytes;
}

}  // namespace tarmaq::testing
