#include "extras/extras_settings.h"

#include <gtest/gtest.h>

#include "io/file_io.h"
#include "testing/temp_folder.h"

namespace tarmaq {
namespace {

using testing::TempFolder;

std::string File_Text(const std::string& path) {
    const auto bytes = Read_Whole_File(path);
    return bytes ? std::string(bytes->begin(), bytes->end()) : std::string("<missing>");
}

TEST(ExtrasSettings, AnItemIsOnOnlyWhenItsLineSaysOne) {
    struct Case {
        std::string text;
        bool on;
    };
    const Case cases[] = {
        {"", false},
        {"DeclutterLabels=1\r\n", true},
        {"DeclutterLabels=1", true},
        {"DeclutterLabels=1\n", true},
        {"DeclutterLabels=0\r\n", false},
        {"DeclutterLabels=yes\r\n", false},
        {"DeclutterLabels= 1\r\n", false},
        {"declutterlabels=1\r\n", false},
        {"note without an equals sign\r\nDeclutterLabels=1\r\n", true},
        // The first line of a name counts.
        {"DeclutterLabels=0\r\nDeclutterLabels=1\r\n", false},
        // Not a text file: every item off.
        {std::string("DeclutterLabels=1\r\n\0junk", 24), false},
        {"DeclutterLabels=1\r\n" + std::string(70000, 'x'), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ExtrasSettings::Parse(c.text).Is_On(kExtrasDeclutter), c.on) << c.text.substr(0, 60);
}

TEST(ExtrasSettings, WritingKeepsTheLinesItDoesNotKnow) {
    ExtrasSettings extras = ExtrasSettings::Parse("; a pilot's note\nFutureItem=whatever=2\nDeclutterLabels=0\n\n");
    extras.Set(kExtrasDeclutter, true);
    extras.Set(kExtrasReconnect, true);
    extras.Set_Value(kExtrasWindowPlace, "10 20 800 600");
    EXPECT_EQ(extras.Text(),
              "; a pilot's note\r\nFutureItem=whatever=2\r\nDeclutterLabels=1\r\n\r\nReconnectToFS2002=1\r\n"
              "RememberChartWindowPlace=10 20 800 600\r\n");
    EXPECT_EQ(extras.Value("FutureItem"), "whatever=2");
    EXPECT_EQ(ExtrasSettings::Parse(extras.Text()), extras);
    extras.Set(kExtrasDeclutter, false);
    EXPECT_FALSE(extras.Is_On(kExtrasDeclutter));
}

TEST(ExtrasSettings, TheFileIsReadAtStartAndWrittenWhole) {
    TempFolder app;
    // Missing: every item off.
    EXPECT_EQ(Load_Extras(app.Path()), ExtrasSettings{});
    app.Write(kExtrasFileName, "Other=3\r\nReconnectToFS2002=1\r\n");
    ExtrasSettings extras = Load_Extras(app.Path());
    EXPECT_TRUE(extras.Is_On(kExtrasReconnect));
    extras.Set(kExtrasReconnect, false);
    ASSERT_TRUE(Save_Extras(app.Path(), extras));
    EXPECT_EQ(File_Text(app.File(kExtrasFileName)), "Other=3\r\nReconnectToFS2002=0\r\n");
    EXPECT_FALSE(File_Exists(Replacement_Path(app.File(kExtrasFileName))));
    // A damaged file is not an error: the items are off.
    app.Write(kExtrasFileName, std::vector<uint8_t>{'R', 0, 0xFF, '=', '1'});
    EXPECT_FALSE(Load_Extras(app.Path()).Is_On(kExtrasReconnect));
}

TEST(ExtrasSettings, AFailedWriteLeavesTheOldFile) {
    TempFolder app;
    app.Write(kExtrasFileName, "DeclutterLabels=1\r\n");
    ExtrasSettings extras;
    extras.Set(kExtrasDeclutter, false);
    EXPECT_FALSE(Save_Extras(app / "no such folder", extras));
    // A folder standing where the file should be cannot be replaced.
    TempFolder other;
    other.Write(std::string(kExtrasFileName) + "/inside", "x");
    EXPECT_FALSE(Save_Extras(other.Path(), extras));
    EXPECT_EQ(File_Text(app.File(kExtrasFileName)), "DeclutterLabels=1\r\n");
}

}  // namespace
}  // namespace tarmaq
