// Feeds arbitrary bytes to the scenery.cfg reader and resolves the folders it
// finds against a small mixed-case simulator folder. The disk's answers are
// remembered: the folder does not change during a run, and asking the file
// system again for every input made this target a hundred times slower than
// the others.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "database/scenery_config.h"
#include "fuzz_seeds.h"
#include "io/path_resolver.h"
#include "testing/scenery_cfg_writer.h"

namespace {

using namespace tarmaq;
using namespace tarmaq::testing;

std::filesystem::path g_base;
std::string g_sim_folder;

void Check(bool ok) {
    if (!ok) std::abort();
}

std::vector<uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

// What the file system said of each path asked so far, forgotten when the
// memory grows large.
class RememberedAnswers {
public:
    explicit RememberedAnswers(bool (*ask)(const std::string&)) : ask_(ask) {}
    bool operator()(const std::string& path) {
        if (answers_.size() > 200000) answers_.clear();
        auto [it, added] = answers_.try_emplace(path, false);
        if (added) it->second = ask_(path);
        return it->second;
    }

private:
    bool (*ask_)(const std::string&);
    std::unordered_map<std::string, bool> answers_;
};

RememberedAnswers g_path_exists(Path_Exists);
RememberedAnswers g_folder_exists(Folder_Exists);

// A simulator folder with two area folders, made once per run and removed at
// its end.
void Make_Sim_Folder() {
    g_base = std::filesystem::temp_directory_path() / ("tarmaq-fuzz-cfg-" + std::to_string(std::random_device{}()));
    std::filesystem::create_directories(g_base / "FS2002" / "Scenery" / "World" / "SCENERY");
    std::filesystem::create_directories(g_base / "FS2002" / "Addon Scenery" / "scenery");
    g_sim_folder = (g_base / "FS2002").string();
    std::atexit([] {
        std::error_code ec;
        std::filesystem::remove_all(g_base, ec);
    });
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Make_Sim_Folder();
    std::string long_line = "Title=" + std::string(3000, 'x');
    tarmaq::fuzz::Write_Seeds_If_Asked({
        Bytes(Cfg_Text({General_Section(), Area_Section(1, "Default Terrain", "Scenery\\World"),
                        Area_Section(2, "Addon", "Addon Scenery"), Area_Section(3, "Gone", "C:/Gone/Scenery")})),
        Bytes(Cfg_Text({Area_Section(1, "LF only", "scenery/world")}, "\n")),
        Bytes(Cfg_Text({Area_Section(1, "CR only", "SCENERY\\WORLD\\SCENERY")}, "\r")),
        Bytes("\r\n\r\n[aReA.012]\r\nLocal = Scenery\\World\r\n[General]\r\nLocal=Scenery\\World\r\n[Area.013]"),
        Bytes("[Area.001]\r\nTitle=[Area.001]\r\n[Area.001]\r\nLocal=..\\..\\Scenery\r\nLocal=x\r\n" + long_line),
        Bytes(std::string("[Area.1]\0\xff\xfe\r\nLocal=\x01\x80[\r\n]", 26)),
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);

    std::vector<SceneryArea> areas(1);
    int16_t count = 0;
    SceneryCfgResult result = Parse_Scenery_Cfg(text, areas, count);
    Check(result == SceneryCfgResult::Ok || result == SceneryCfgResult::TooManyAreas);
    Check(count >= 0 && areas.size() == static_cast<size_t>(count) + 1 && areas.back() == SceneryArea{});
    for (int i = 0; i < count; ++i) {
        const SceneryArea& a = areas[static_cast<size_t>(i)];
        for (const std::string* field : {&a.Title, &a.Texture_ID, &a.Active, &a.Layer, &a.Required, &a.Remote, &a.Local}) {
            Check(field->find_first_of("\r\n") == std::string::npos);
            Check(field->empty() || (field->front() != ' ' && field->back() != ' '));
        }
    }

    // The first line as a key, looked up in the rest.
    size_t eol = text.find('\n');
    if (eol != std::string_view::npos) {
        std::string value = Get_Cfg_Value(text.substr(eol + 1), text.substr(0, eol));
        Check(value.size() <= size && value.find_first_of("\r\n") == std::string::npos);
    }

    // Resolving touches the file system: only for a handful of areas of sane
    // length, so that a run stays fast.
    if (count <= 8) {
        for (int i = 0; i < count; ++i)
            if (areas[static_cast<size_t>(i)].Local.size() > 256) areas[static_cast<size_t>(i)].Local.clear();
        const SceneryPathChecks remembered{[](const std::string& p) { return g_path_exists(p); },
                                           [](const std::string& p) { return g_folder_exists(p); }};
        Resolve_Scenery_Paths(areas, count, g_sim_folder, {"c: [fsdisk]", "d:", "/"}, remembered);
        for (int i = 0; i < count; ++i) {
            const std::string& local = areas[static_cast<size_t>(i)].Local;
            Check(local.empty() || g_folder_exists(local));
        }
    }
    return 0;
}
