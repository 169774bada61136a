#include "testing/sim_folder_writer.h"

#include <filesystem>

#include "io/file_io.h"
#include "testing/bgl_writer.h"
#include "testing/scenery_cfg_writer.h"

namespace tarmaq::testing {

namespace {
bool Write(const std::filesystem::path& p, const std::vector<uint8_t>& bytes) {
    std::error_code ec;
    std::filesystem::create_directories(p.parent_path(), ec);
    return Write_Whole_File(p.string(), bytes);
}
}  // namespace

bool Write_Sim_Folder(const std::string& root_text, const SimFolder& folder) {
    std::filesystem::path root(root_text);
    std::error_code ec;
    std::filesystem::create_directories(root, ec);
    bool ok = true;
    if (!folder.ExeName.empty()) ok = Write(root / folder.ExeName, {'M', 'Z'}) && ok;
    std::vector<std::vector<std::string>> sections = {General_Section()};
    int number = 1;
    for (const SimArea& area : folder.Areas) {
        sections.push_back(Area_Section(number++, area.Title, area.Local));
        if (!area.Folder.empty()) std::filesystem::create_directories(root / area.Folder, ec);
        for (const SimFile& f : area.Files) ok = Write(root / area.Folder / f.Name, f.Bytes) && ok;
    }
    if (folder.WriteCfg) {
        std::string text = Cfg_Text(sections);
        ok = Write(root / folder.CfgName, std::vector<uint8_t>(text.begin(), text.end())) && ok;
    }
    if (folder.Magvar) ok = Write(root / folder.MagdecPath, Magdec_File(folder.Magvar)) && ok;
    return ok;
}

std::vector<uint8_t> Empty_Bgl() { return BglFile().Bytes(); }

std::vector<uint8_t> Unmarked_Bgl(size_t size) {
    std::vector<uint8_t> bytes(size, 0x5A);
    return bytes;
}

}  // namespace tarmaq::testing
