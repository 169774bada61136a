#include "database/scenery_config.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "io/path_resolver.h"
#include "io/text_encoding.h"
#include "testing/scenery_cfg_writer.h"
#include "testing/temp_folder.h"

namespace tarmaq {
namespace {

using testing::Area_Section;
using testing::Cfg_Text;
using testing::General_Section;
using testing::TempFolder;

struct Parsed {
    SceneryCfgResult Result;
    std::vector<SceneryArea> Areas = std::vector<SceneryArea>(1);
    int16_t Count = 0;
};

Parsed Parse(const std::string& text) {
    Parsed p;
    p.Result = Parse_Scenery_Cfg(text, p.Areas, p.Count);
    return p;
}

// The list keeps exactly one empty spare element after its count.
void Expect_Spare_Kept(const Parsed& p) {
    ASSERT_EQ(p.Areas.size(), static_cast<size_t>(p.Count) + 1);
    EXPECT_EQ(p.Areas.back(), SceneryArea{});
}

TEST(SceneryConfig, ReadsEveryKeyOfEveryAreaInFileOrder) {
    Parsed p = Parse(Cfg_Text({General_Section(), Area_Section(1, "Default Terrain", "Scenery\\World"),
                               Area_Section(2, "Propeller Objects", "Scenery\\Props")}));
    EXPECT_EQ(p.Result, SceneryCfgResult::Ok);
    ASSERT_EQ(p.Count, 2);
    Expect_Spare_Kept(p);
    EXPECT_EQ(p.Areas[0], (SceneryArea{"Default Terrain", "1", "TRUE", "1", "FALSE", "", "Scenery\\World"}));
    EXPECT_EQ(p.Areas[1].Title, "Propeller Objects");
    EXPECT_EQ(p.Areas[1].Local, "Scenery\\Props");
}

TEST(SceneryConfig, SectionsAndKeysAtTheirEdges) {
    struct Case {
        const char* what;
        std::string text;
        std::vector<std::pair<std::string, std::string>> expected;  // Title, Local per area
    } cases[] = {
        {"mixed-case header", "[aReA.012]\r\nTitle=T\r\nLocal=L\r\n", {{"T", "L"}}},
        {"header with blanks around it", "  [Area.001] \r\nTitle=T\r\n", {{"T", ""}}},
        {"[General] ends the area before it",
         "[Area.001]\r\nTitle=A\r\n[General]\r\nLocal=G\r\n[Area.002]\r\nTitle=B\r\nLocal=B\r\n",
         {{"A", ""}, {"B", "B"}}},
        {"blanks after the value are trimmed", "[Area.001]\r\nLocal=Scenery\\World   \t\r\n",
         {{"", "Scenery\\World"}}},
        {"blank before the equals sign", "[Area.001]\r\nLocal = Scenery\\World\r\n", {{"", ""}}},
        {"blank after the equals sign", "[Area.001]\r\nLocal= Scenery\\World\r\n", {{"", "Scenery\\World"}}},
        {"last area ends at the end of the text", "[Area.001]\r\nTitle=A\r\n[Area.002]\r\nLocal=Z",
         {{"A", ""}, {"", "Z"}}},
        {"keys in any case", "[Area.001]\r\nTITLE=T\r\nlocal=L\r\n", {{"T", "L"}}},
        {"the first of a repeated key", "[Area.001]\r\nLocal=first\r\nLocal=second\r\n", {{"", "first"}}},
        {"a repeated header is a second area", "[Area.001]\r\nTitle=A\r\n[Area.001]\r\nTitle=B\r\n",
         {{"A", ""}, {"B", ""}}},
        {"a key inside a value is no key", "[Area.001]\r\nTitle=Local=X\r\nLocal=Y\r\n", {{"Local=X", "Y"}}},
        {"a header inside a value shifts nothing",
         "[Area.001]\r\nTitle=[Area.002]\r\nLocal=A\r\n[Area.002]\r\nTitle=B\r\nLocal=B\r\n",
         {{"[Area.002]", "A"}, {"B", "B"}}},
        {"text after the bracket makes no header", "[Area.001]\r\nTitle=A\r\n[Area.002] x\r\nLocal=A\r\n",
         {{"A", "A"}}},
        {"a second bracket makes no header", "[Area.001]\r\nTitle=A\r\n[Area.002]x]\r\nLocal=A\r\n",
         {{"A", "A"}}},
        {"empty value", "[Area.001]\r\nTitle=\r\nLocal=L\r\n", {{"", "L"}}},
        {"empty lines first", "\r\n\r\n[Area.001]\r\nTitle=T\r\n", {{"T", ""}}},
        {"no area sections", "[General]\r\nTitle=World\r\nLocal=Scenery\r\n", {}},
        {"empty file", "", {}},
        {"only line breaks", "\r\n\n\r\r\n", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Parsed p = Parse(c.text);
        EXPECT_EQ(p.Result, SceneryCfgResult::Ok);
        ASSERT_EQ(p.Count, static_cast<int16_t>(c.expected.size()));
        Expect_Spare_Kept(p);
        for (size_t i = 0; i < c.expected.size(); ++i) {
            EXPECT_EQ(p.Areas[i].Title, c.expected[i].first);
            EXPECT_EQ(p.Areas[i].Local, c.expected[i].second);
        }
    }
}

TEST(SceneryConfig, AnyLineBreakGivesTheSameAreas) {
    auto sections = {General_Section(), Area_Section(1, "A", "Scenery\\A"), Area_Section(7, "B", "Scenery\\B")};
    Parsed crlf = Parse(Cfg_Text(sections, "\r\n"));
    ASSERT_EQ(crlf.Count, 2);
    for (const char* line_break : {"\n", "\r"}) {
        Parsed other = Parse(Cfg_Text(sections, line_break));
        EXPECT_EQ(other.Count, crlf.Count);
        EXPECT_EQ(other.Areas, crlf.Areas);
    }
    // Mixed breaks in one file.
    Parsed mixed = Parse("[Area.001]\nTitle=A\r\nLocal=Scenery\\A\r[Area.007]\r\nTitle=B\nLocal=Scenery\\B");
    ASSERT_EQ(mixed.Count, 2);
    EXPECT_EQ(mixed.Areas[0].Local, "Scenery\\A");
    EXPECT_EQ(mixed.Areas[1].Title, "B");
}

TEST(SceneryConfig, VeryLongLinesAreKeptWhole) {
    std::string long_title(1 << 20, 'x');
    Parsed p = Parse(Cfg_Text({Area_Section(1, long_title, "Scenery\\World")}));
    ASSERT_EQ(p.Count, 1);
    EXPECT_EQ(p.Areas[0].Title, long_title);
    EXPECT_EQ(p.Areas[0].Local, "Scenery\\World");
}

TEST(SceneryConfig, BinaryGarbageGivesCleanFields) {
    std::mt19937 random(12345);
    for (int round = 0; round < 50; ++round) {
        std::string text;
        for (int i = 0; i < 4000; ++i) {
            int r = static_cast<int>(random() % 64);
            if (r == 0) text += "\r\n[Area.1]\r\n";
            else if (r == 1) text += "Local=";
            else text += static_cast<char>(random() % 256);
        }
        Parsed p = Parse(text);
        EXPECT_EQ(p.Result, SceneryCfgResult::Ok);
        Expect_Spare_Kept(p);
        for (int i = 0; i < p.Count; ++i) {
            const std::string& local = p.Areas[static_cast<size_t>(i)].Local;
            EXPECT_EQ(local.find_first_of("\r\n"), std::string::npos);
            if (!local.empty()) {
                EXPECT_NE(local.front(), ' ');
                EXPECT_NE(local.back(), ' ');
            }
        }
    }
}

TEST(SceneryConfig, StopsAtTheLargestCountAndSaysSo) {
    std::string text;
    for (int i = 0; i < 32768 + 5; ++i) text += "[Area." + std::to_string(i) + "]\r\n";
    Parsed p = Parse(text);
    EXPECT_EQ(p.Result, SceneryCfgResult::TooManyAreas);
    EXPECT_EQ(p.Count, 32767);
    Expect_Spare_Kept(p);
}

TEST(SceneryConfig, AppendsAfterAreasAlreadyInTheList) {
    Parsed p;
    p.Areas = std::vector<SceneryArea>(2);
    p.Areas[0].Title = "Old";
    p.Count = 1;
    Parse_Scenery_Cfg(Cfg_Text({Area_Section(1, "New", "x")}), p.Areas, p.Count);
    ASSERT_EQ(p.Count, 2);
    Expect_Spare_Kept(p);
    EXPECT_EQ(p.Areas[0].Title, "Old");
    EXPECT_EQ(p.Areas[1].Title, "New");
}

TEST(SceneryConfig, GetCfgValueFindsTheFirstLineOfTheKey) {
    struct Case {
        std::string block, key, expected;
    } cases[] = {
        {"[Area.001]\r\nLocal=Scenery\\World\r\n", "Local", "Scenery\\World"},
        {"[Area.001]\r\nlOcAl=Mixed Case Value\r\n", "LOCAL", "Mixed Case Value"},
        {"Local=no line break", "Local", "no line break"},
        {"  Local=  indented  ", "Local", "indented"},
        {"Local =x", "Local", ""},
        {"MyLocal=x\r\nLocal=y", "Local", "y"},
        {"Local", "Local", ""},
        {"Local=", "Local", ""},
        {"Title=a=b", "Title", "a=b"},
        {"", "Local", ""},
        {"Local=x", "", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(Get_Cfg_Value(c.block, c.key), c.expected) << c.block;
}

TEST(SceneryConfig, MissingFileIsReportedAndChangesNothing) {
    TempFolder tmp;
    std::vector<SceneryArea> areas(1);
    int16_t count = 0;
    EXPECT_EQ(Read_Scenery_Cfg(tmp.Path() + "\\scenery.cfg", areas, count), SceneryCfgResult::Missing);
    EXPECT_EQ(Read_Scenery_Cfg(tmp.Path(), areas, count), SceneryCfgResult::Missing);  // a folder
    EXPECT_EQ(count, 0);
    EXPECT_EQ(areas, std::vector<SceneryArea>(1));
    EXPECT_STRNE(Scenery_Cfg_Result_Text(SceneryCfgResult::Missing), Scenery_Cfg_Result_Text(SceneryCfgResult::Ok));
}

TEST(SceneryConfig, ReadsTheFileWhateverItsCase) {
    TempFolder tmp;
    tmp.Write("FS2002/SCENERY.CFG", Cfg_Text({Area_Section(1, "Default Terrain", "Scenery\\World")}));
    std::vector<SceneryArea> areas(1);
    int16_t count = 0;
    EXPECT_EQ(Read_Scenery_Cfg(tmp.Path() + "\\fs2002\\scenery.cfg", areas, count), SceneryCfgResult::Ok);
    ASSERT_EQ(count, 1);
    EXPECT_EQ(areas[0].Title, "Default Terrain");
}

// A simulator folder with mixed-case folders, and an add-on outside it.
class SceneryPathsTest : public ::testing::Test {
protected:
    void SetUp() override {
        tmp.Write("FS2002/Scenery/World/Scenery/AP_WORLD.BGL", "w");
        tmp.Write("FS2002/Addon Scenery/SCENERY/addon.bgl", "a");
        tmp.Write("FS2002/Scenery/Flat/File.bgl", "f");  // no scenery folder of its own
        tmp.Write("Addon/Airport/Scenery/Airport.BGL", "p");
        sim = tmp.Path() + "/FS2002";
        lower_sim = To_Lower(sim);
    }
    std::string Resolved(const std::string& local, const std::vector<std::string>& drives = Root_Drive_List()) {
        std::vector<SceneryArea> areas{SceneryArea{"T", "", "", "", "", "", local}, SceneryArea{}};
        Resolve_Scenery_Paths(areas, 1, sim, drives);
        EXPECT_EQ(areas[1], SceneryArea{});
        return areas[0].Local;
    }
    TempFolder tmp;
    std::string sim, lower_sim;
};

TEST_F(SceneryPathsTest, TurnsEachLocalIntoAnExistingLowerCaseFolder) {
    const std::string tmp_back = [&] {
        std::string t = tmp.Path();
        std::replace(t.begin(), t.end(), '/', '\\');
        return t;
    }();
    struct Case {
        std::string local, expected;
    } cases[] = {
        {"Scenery\\World", lower_sim + "\\scenery\\world\\scenery"},
        {"Scenery\\World\\Scenery", lower_sim + "\\scenery\\world\\scenery"},
        {"  Scenery/World  ", lower_sim + "\\scenery\\world\\scenery"},
        {"Addon Scenery", lower_sim + "\\addon scenery\\scenery"},
        {"scenery", lower_sim + "\\scenery"},  // no second "\scenery"
        {"Scenery\\Flat", ""},
        {"Scenery\\Missing", ""},
        {"", ""},
        {"C:" + tmp.Path() + "/Addon/Airport/Scenery", "c:" + To_Lower(tmp_back) + "\\addon\\airport\\scenery"},
        {tmp.Path() + "/ADDON/Airport", To_Lower(tmp_back) + "\\addon\\airport\\scenery"},
    };
    for (const auto& c : cases) {
        std::string local = Resolved(c.local);
        EXPECT_EQ(local, c.expected) << c.local;
        if (!local.empty()) {
            EXPECT_TRUE(Folder_Exists(local)) << local;
        }
    }
}

TEST_F(SceneryPathsTest, AVolumeNameBecomesItsDriveLetter) {
    std::string tmp_back = tmp.Path();
    std::replace(tmp_back.begin(), tmp_back.end(), '/', '\\');
    std::vector<std::string> drives{"a:", "c: [fsdisk]", "/"};
    EXPECT_EQ(Resolved("[FSDISK]" + tmp_back + "\\Addon\\Airport", drives),
              "c:" + To_Lower(tmp_back) + "\\addon\\airport\\scenery");
    EXPECT_EQ(Resolved("[otherdisk]" + tmp_back + "\\Addon\\Airport", drives), "");
}

TEST_F(SceneryPathsTest, TheScanFindsTheFilesOfEachResolvedArea) {
    tmp.Write("FS2002/scenery.cfg", Cfg_Text({General_Section(), Area_Section(1, "Default Terrain", "Scenery\\World"),
                                              Area_Section(2, "Gone", "Scenery\\Gone"),
                                              Area_Section(3, "Addon", "Addon Scenery\\Scenery")}));
    std::vector<SceneryArea> areas(1);
    int16_t count = 0;
    ASSERT_EQ(Read_Scenery_Cfg(lower_sim + "\\scenery.cfg", areas, count), SceneryCfgResult::Ok);
    ASSERT_EQ(count, 3);
    Resolve_Scenery_Paths(areas, count, sim, Root_Drive_List());
    EXPECT_EQ(areas[1].Local, "");
    std::vector<std::string> read;
    for (int i = 0; i < count; ++i) {
        const std::string& folder = areas[static_cast<size_t>(i)].Local;
        if (folder.empty()) continue;
        for (const std::string& name : List_Bgl_Files(folder)) {
            auto bytes = Read_Resolved_File(To_Lower(folder + "\\" + name));
            ASSERT_TRUE(bytes) << folder << "\\" << name;
            read.emplace_back(bytes->begin(), bytes->end());
        }
    }
    EXPECT_EQ(read, (std::vector<std::string>{"w", "a"}));
}

TEST_F(SceneryPathsTest, OnlyTheCountedAreasAreTouched) {
    std::vector<SceneryArea> areas(3);
    areas[0].Local = "Scenery\\World";
    areas[1].Local = "Scenery\\World";
    Resolve_Scenery_Paths(areas, 1, sim, Root_Drive_List());
    EXPECT_EQ(areas[0].Local, lower_sim + "\\scenery\\world\\scenery");
    EXPECT_EQ(areas[1].Local, "Scenery\\World");
    Resolve_Scenery_Paths(areas, 40, sim, Root_Drive_List());  // a count beyond the list
    EXPECT_EQ(areas[1].Local, lower_sim + "\\scenery\\world\\scenery");
}

}  // namespace
}  // namespace tarmaq
