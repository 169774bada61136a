#include "cli_commands.h"

#include <gtest/gtest.h>

#include <sstream>

#include "io/file_io.h"
#include "testing/airport_section_writer.h"
#include "testing/boundary_section_writer.h"
#include "testing/json_value.h"
#include "testing/sim_folder_writer.h"
#include "testing/temp_folder.h"

namespace tarmaq {
namespace {

using namespace tarmaq::testing;

struct CliResult {
    int code;
    std::string out, err;
};

CliResult Cli(std::vector<std::string> words) {
    words.insert(words.begin(), "tarmaq-cli");
    std::vector<char*> argv;
    for (auto& w : words) argv.push_back(w.data());
    std::ostringstream out, err;
    cli::Options options;
    if (!cli::Parse_Options(static_cast<int>(argv.size()), argv.data(), options, err)) return {2, out.str(), err.str()};
    int code = cli::Run(options, out, err);
    return {code, out.str(), err.str()};
}

AirportDesc Seattle() {
    AirportDesc a;
    a.Name = "Seattle-Tacoma Intl";
    a.Records = {PositionDesc{47.449, -122.309}, IcaoDesc{"KSEA"}, FrequencyDesc{1, Mhz_To_Raw(118.0)},
                 FrequencyDesc{9, Mhz_To_Raw(120.4)}, FrequencyDesc{8, Mhz_To_Raw(119.2)},
                 RunwayDesc{47.4638, -122.3079, 180.0, 11900, 150, 16, 1, 130},
                 RunwayDesc{47.4490, -122.3200, 180.0, 9426, 150, 16, 3, 130}};
    return a;
}

AirportDesc Boeing_Field() {
    AirportDesc a;
    a.Name = "Boeing Field King Co Intl";
    a.Records = {PositionDesc{47.53, -122.302}, IcaoDesc{"KBFI"}, RunwayDesc{47.53, -122.30, 150.0, 10000, 200, 13, 2, 6}};
    return a;
}

struct CliFixture : ::testing::Test {
    TempFolder dir;
    std::string sim = dir / "fs2002";
    std::string app = dir / "app";

    void SetUp() override {
        SimFolder f;
        AirspaceEntryDesc class_c{{Box_Around(47.449, -122.309, 0.05), NameItem{"SEATTLE CLASS C"},
                                   PointItem{0x12001, 47.449, -122.309}, CircleItem{10, 0, 4000}}};
        f.Areas = {{"World", "Scenery\\World", "Scenery/World/Scenery",
                    {{"AP1.BGL", Airport_File(One_Block({Seattle(), Boeing_Field()}))},
                     {"BNDY1.BGL", Boundary_File({{BoundaryGroupDesc{{class_c}}}})},
                     {"texture.bgl", Unmarked_Bgl()}}}};
        ASSERT_TRUE(Write_Sim_Folder(sim, f));
        std::filesystem::create_directories(app);
    }
};

TEST_F(CliFixture, BuildThenReadTheDatabaseBackThroughEveryCommand) {
    CliResult build = Cli({"--app", app, "build", sim});
    ASSERT_EQ(build.code, 0) << build.err;
    EXPECT_EQ(build.out, "2 airports, 1 airspace files\n");
    EXPECT_NE(build.err.find("World"), std::string::npos);  // the status texts on stderr
    EXPECT_NE(build.err.find("Done"), std::string::npos);
    for (const char* f : {"tmq_config.cfg", "all_fs_airports.dat", "world_airspaces.lst"})
        EXPECT_TRUE(File_Exists(app + "/" + f)) << f;

    EXPECT_EQ(Cli({"--app", app, "airports"}).out,
              "Seattle-Tacoma Intl (KSEA)\nBoeing Field King Co Intl (KBFI)\n");
    EXPECT_EQ(Cli({"--app", app, "airports", "KING co"}).out, "Boeing Field King Co Intl (KBFI)\n");
    EXPECT_EQ(Cli({"--app", app, "airports", "nowhere"}).out, "");

    CliResult one = Cli({"--app", app, "airport", "KSEA"});
    ASSERT_EQ(one.code, 0);
    auto doc = Parse_Json(one.out);
    ASSERT_TRUE(doc) << one.out;
    EXPECT_EQ((*doc)["Icao"].Str, "KSEA");
    EXPECT_EQ((*doc)["RunwayCount"].Num, 2);
    ASSERT_EQ((*doc)["Runways"].Items.size(), 2u);  // no spare element
    EXPECT_EQ((*doc)["Runways"][0]["PrimaryId"].Str, "16L");
    EXPECT_EQ((*doc)["Runways"][1]["ReciprocalId"].Str, "34C");
    EXPECT_EQ((*doc)["DepartureFreq"].Str, "120.4");

    CliResult all = Cli({"--app", app, "dump"});
    auto dump = Parse_Json(all.out);
    ASSERT_TRUE(dump);
    ASSERT_EQ(dump->Items.size(), 2u);
    EXPECT_EQ((*dump)[1]["Icao"].Str, "KBFI");

    CliResult spaces = Cli({"--app", app, "airspaces", "KSEA", "KBFI"});
    ASSERT_EQ(spaces.code, 0) << spaces.err;
    auto found = Parse_Json(spaces.out);
    ASSERT_TRUE(found) << spaces.out;
    const auto& dep = (*found)["DepartureAirspaces"];
    ASSERT_EQ(dep.Items.size(), 2u);
    EXPECT_EQ(dep[0]["ClassText"].Str, "Airspace Class C");
    EXPECT_EQ(dep[0]["AirspaceName"].Str, "SEATTLE CLASS C");
    EXPECT_EQ(dep[1]["ClassText"].Str, "TRACON (Departure/Approach)");
    EXPECT_EQ(dep[1]["FrequencyText"].Str, "120.4 Mhz  119.2 Mhz  ");
    // Boeing Field lies outside the class C box and has no terminal frequencies.
    EXPECT_TRUE((*found)["DestinationAirspaces"].Items.empty());
}

TEST_F(CliFixture, AFolderWithoutTheSimulatorIsRefusedWithTheSetupMessage) {
    CliResult r = Cli({"--app", app, "build", dir.Path()});
    EXPECT_EQ(r.code, 2);
    EXPECT_NE(r.err.find("didn't found the FS2002.EXE file"), std::string::npos);
    EXPECT_FALSE(File_Exists(app + "/tmq_config.cfg"));
}

TEST_F(CliFixture, MissingOrDamagedDatabasesAndUnknownAirportsSaySoAndExit1) {
    CliResult none = Cli({"--app", app, "airports"});
    EXPECT_EQ(none.code, 1);
    EXPECT_NE(none.err.find("No Tarmaq database"), std::string::npos);
    ASSERT_EQ(Cli({"--app", app, "build", sim}).code, 0);
    EXPECT_EQ(Cli({"--app", app, "airport", "EGLL"}).code, 1);
    EXPECT_EQ(Cli({"--app", app, "airspaces", "KSEA", "EGLL"}).code, 1);
    auto bytes = Read_Whole_File(app + "/all_fs_airports.dat");
    ASSERT_TRUE(bytes);
    bytes->resize(bytes->size() / 2);
    ASSERT_TRUE(Write_Whole_File(app + "/all_fs_airports.dat", *bytes));
    for (const char* command : {"airports", "dump"}) {
        CliResult r = Cli({"--app", app, command});
        EXPECT_EQ(r.code, 1);
        EXPECT_NE(r.err.find("is damaged"), std::string::npos) << r.err;
        EXPECT_EQ(r.out, "");
    }
}

TEST(CliOptions, BadCommandLinesExplainAndExit2) {
    for (std::vector<std::string> words : std::vector<std::vector<std::string>>{
             {}, {"fly"}, {"airport"}, {"airspaces", "KSEA"}, {"--app"}, {"--bogus", "dump"}, {"build", "a", "b"}}) {
        CliResult r = Cli(words);
        EXPECT_EQ(r.code, 2);
        EXPECT_FALSE(r.err.empty());
    }
    CliResult help = Cli({"--help"});
    EXPECT_EQ(help.code, 0);
    EXPECT_NE(help.out.find("airspaces DEP DEST"), std::string::npos);
}

}  // namespace
}  // namespace tarmaq
