#include "io/path_resolver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "testing/temp_folder.h"

namespace tarmaq {
namespace {

using testing::TempFolder;

std::string Backslashed(std::string path) {
    std::replace(path.begin(), path.end(), '/', '\\');
    return path;
}

// A simulator folder spelt the way the simulator spells it.
class PathResolverTest : public ::testing::Test {
protected:
    void SetUp() override {
        tmp.Write("FS2002/FS2002.EXE", "exe");
        tmp.Write("FS2002/Scenery/MAGDEC.BGL", "grid");
        tmp.Write("FS2002/Scenery/World/scenery/ap_w.bgl", "w");
        tmp.Write("FS2002/Scenery.CFG", "[Area.001]");
    }
    TempFolder tmp;
};

TEST_F(PathResolverTest, FindsEveryComponentIgnoringCaseWithEitherSeparator) {
    const std::string root = tmp.Path();
    const std::string magdec = root + "/FS2002/Scenery/MAGDEC.BGL";
    struct Case {
        std::string given;
        std::optional<std::string> expected;
    } cases[] = {
        {root + "\\fs2002\\scenery\\magdec.bgl", magdec},
        {root + "/FS2002/SCENERY/MagDec.Bgl", magdec},
        {root + "/FS2002/Scenery/MAGDEC.BGL", magdec},
        {Backslashed(root) + "\\FS2002\\scenery\\magdec.bgl", magdec},
        {root + "\\\\fs2002//scenery\\.\\magdec.bgl", magdec},
        {root + "\\fs2002\\scenery\\world\\..\\magdec.bgl", root + "/FS2002/Scenery/World/../MAGDEC.BGL"},
        {root + "\\fs2002\\scenery\\", root + "/FS2002/Scenery"},
        {root + "\\fs2002\\scenery.cfg", root + "/FS2002/Scenery.CFG"},
        // A drive stands for the root folder.
        {"c:" + Backslashed(root) + "\\fs2002\\fs2002.exe", root + "/FS2002/FS2002.EXE"},
        {"C:" + root + "/fs2002/scenery", root + "/FS2002/Scenery"},
        {root + "\\fs2002\\missing\\magdec.bgl", std::nullopt},
        {root + "\\fs2002\\scenery\\magdec", std::nullopt},
        {root + "\\fs2002\\scenery\\magdec.bgl\\inside", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(Resolve_Path(c.given), c.expected) << c.given;
}

TEST_F(PathResolverTest, RelativePathsStartAtTheCurrentFolder) {
    std::string relative = std::filesystem::relative(tmp.Path(), std::filesystem::current_path()).string();
    ASSERT_FALSE(std::filesystem::path(relative).is_absolute());
    EXPECT_EQ(Resolve_Path(Backslashed(relative) + "\\fs2002\\scenery"), relative + "/FS2002/Scenery");
    EXPECT_EQ(Resolve_Path("."), ".");
}

TEST_F(PathResolverTest, ExactSpellingWinsThenTheFirstInByteOrder) {
    tmp.Write("Both/Scenery/a.bgl", "mixed");
    tmp.Write("Both/SCENERY/a.bgl", "upper");
    const std::string both = tmp.Path() + "/Both/";
    EXPECT_EQ(Resolve_Path(both + "Scenery"), both + "Scenery");
    EXPECT_EQ(Resolve_Path(both + "SCENERY"), both + "SCENERY");
    EXPECT_EQ(Resolve_Path(both + "scenery"), both + "SCENERY");  // 'C' sorts before 'c'
    EXPECT_EQ(Resolve_Path(both + "sCeNeRy\\A.BGL"), both + "SCENERY/a.bgl");
}

TEST_F(PathResolverTest, OnlyAsciiLettersFold) {
    tmp.Write("Caf\xC3\xA9/Scenery/x.bgl", "x");  // Café in UTF-8
    EXPECT_EQ(Resolve_Path(tmp.Path() + "\\caf\xC3\xA9\\scenery\\x.bgl"), tmp.Path() + "/Caf\xC3\xA9/Scenery/x.bgl");
    EXPECT_EQ(Resolve_Path(tmp.Path() + "\\CAF\xC3\x89\\scenery\\x.bgl"), std::nullopt);  // É is another name
}

TEST_F(PathResolverTest, TellsFilesFromFoldersAndReadsThroughTheResolvedName) {
    const std::string sim = tmp.Path() + "\\fs2002";
    EXPECT_TRUE(Path_Exists(sim + "\\fs2002.exe"));
    EXPECT_FALSE(Folder_Exists(sim + "\\fs2002.exe"));
    EXPECT_TRUE(Folder_Exists(sim + "\\scenery\\world"));
    EXPECT_FALSE(Path_Exists(sim + "\\nothing"));
    EXPECT_FALSE(Folder_Exists(sim + "\\nothing"));
    EXPECT_EQ(Read_Resolved_File(sim + "\\scenery\\magdec.bgl"), (std::vector<uint8_t>{'g', 'r', 'i', 'd'}));
    EXPECT_EQ(Read_Resolved_File(sim + "\\scenery\\nomagdec.bgl"), std::nullopt);
    EXPECT_EQ(Read_Resolved_File(sim + "\\scenery"), std::nullopt);  // a folder is no file
}

TEST_F(PathResolverTest, ListsSceneryFilesOfAnyCaseInNtfsOrder) {
    const std::string folder = "FS2002/Scenery/World/scenery/";
    for (const char* name : {"AP_X.Bgl", "Zz.BGL", "a_b.bgl", "ab.bgl", "readme.txt", "b.bgl.old", "bgl", ".bgl"})
        tmp.Write(folder + name, "x");
    std::filesystem::create_directories(tmp / (folder + "Sub.bgl"));
    EXPECT_EQ(List_Bgl_Files(tmp.Path() + "\\fs2002\\scenery\\world\\scenery"),
              (std::vector<std::string>{".bgl", "ab.bgl", "ap_w.bgl", "AP_X.Bgl", "a_b.bgl", "Zz.BGL"}));
    EXPECT_TRUE(List_Bgl_Files(tmp.Path() + "\\fs2002\\scenery\\nowhere").empty());
    EXPECT_TRUE(List_Bgl_Files(tmp.Path() + "\\fs2002\\fs2002.exe").empty());
    std::filesystem::create_directories(tmp / "Empty");
    EXPECT_TRUE(List_Bgl_Files(tmp.Path() + "\\empty").empty());
}

}  // namespace
}  // namespace tarmaq
