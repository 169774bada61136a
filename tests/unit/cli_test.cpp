#include "cli_commands.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <sstream>

#include "app/settings_file.h"
#include "database/airport_db.h"
#include "database/airport_search.h"
#include "database/database_files.h"
#include "io/text_encoding.h"
#include "io/file_io.h"
#include "testing/airport_section_writer.h"
#include "testing/boundary_section_writer.h"
#include "testing/cli_run.h"
#include "testing/json_value.h"
#include "testing/sim_folder_writer.h"
#include "testing/synthetic_database.h"
#include "testing/temp_folder.h"

namespace tarmaq {
namespace {

using namespace tarmaq::testing;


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

TEST_F(CliFixture, ABuildWhoseStderrIsNoTerminalDrawsNoProgress) {
    CliResult build = Cli({"--app", app, "build", sim});
    ASSERT_EQ(build.code, 0) << build.err;
    EXPECT_EQ(build.out, "2 airports, 1 airspace files\n");
    EXPECT_EQ(build.err.find('\r'), std::string::npos) << build.err;
    EXPECT_EQ(build.err.find("World"), std::string::npos) << build.err;
}

TEST_F(CliFixture, BuildThenReadTheDatabaseBackThroughEveryCommand) {
    CliResult build = Cli({"--app", app, "build", sim}, /*progress=*/true);
    ASSERT_EQ(build.code, 0) << build.err;
    EXPECT_EQ(build.out, "2 airports, 1 airspace files\n");
    EXPECT_NE(build.err.find("World"), std::string::npos);  // the status texts on stderr
    EXPECT_NE(build.err.find("Done"), std::string::npos);
    // Each change of the line is drawn once: no line follows an identical one.
    std::vector<std::string> lines;
    for (size_t at = build.err.find('\r'); at != std::string::npos;) {
        const size_t next = build.err.find('\r', at + 1);
        lines.push_back(build.err.substr(at, build.err.find("\x1b[K", at) - at));
        at = next;
    }
    EXPECT_EQ(std::adjacent_find(lines.begin(), lines.end()), lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "\r[#######                       ] 1/4 World"), lines.end());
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

// A world-sized list is searched in pieces side by side; the airports come
// out in the database's order all the same.
TEST_F(CliFixture, AirportsOfALargeDatabaseAreListedInTheDatabasesOrder) {
    ASSERT_EQ(Cli({"--app", app, "build", sim}).code, 0);
    constexpr int32_t kAirports = 10000;
    const std::vector<AirportRecord> db = Synthetic_Airport_Db({.AirportCount = kAirports, .LargeAirportCount = 2, .Seed = 3});
    ASSERT_TRUE(Write_Airport_Db(app + "/all_fs_airports.dat", db, kAirports));
    for (const std::string text : {"", "a", "int", "(b", "nowhere"}) {
        std::string expected;
        for (int32_t i = 0; i < kAirports; ++i) {
            const std::string item = Airport_Item_Text(db[static_cast<size_t>(i)].Name, db[static_cast<size_t>(i)].Icao);
            if (Item_Contains(item, text)) expected += Windows1252_To_Utf8(item) + "\n";
        }
        std::vector<std::string> words{"--app", app, "airports"};
        if (!text.empty()) words.push_back(text);
        const CliResult r = Cli(words);
        EXPECT_EQ(r.code, 0) << r.err;
        // Compared whole but not printed whole: the list is thousands of lines.
        EXPECT_TRUE(r.out == expected) << "'" << text << "': " << r.out.size() << " bytes, expected "
                                       << expected.size() << ", first difference at "
                                       << std::mismatch(r.out.begin(), r.out.end(), expected.begin(), expected.end()).first - r.out.begin();
    }
}

// The CLI reads the database as a normal start does: by the files' own counts
// where the settings say otherwise.
TEST_F(CliFixture, CountsInTheSettingsThatDisagreeWithTheFilesGiveWayToTheFiles) {
    ASSERT_EQ(Cli({"--app", app, "build", sim}).code, 0);
    SettingsRecord s;
    ASSERT_EQ(Read_Config_File(app + "/tmq_config.cfg", s), SettingsReadResult::Ok);
    s.AirportCount = 1;
    s.AirspaceFileCount = 40;
    ASSERT_TRUE(Write_Config_File(app + "/tmq_config.cfg", s, false));
    CliResult r = Cli({"--app", app, "airports"});
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out, "Seattle-Tacoma Intl (KSEA)\nBoeing Field King Co Intl (KBFI)\n");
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
        EXPECT_NE(r.err.find("The file " + app + "/all_fs_airports.dat is damaged (it ends in the middle of a record)"),
                  std::string::npos)
            << r.err;
        EXPECT_EQ(r.out, "");
    }
}

// Checks that the document is one root element with balanced tags and
// returns the name of every element in document order.
std::vector<std::string> Elements_Of_Well_Formed(const std::string& xml) {
    std::vector<std::string> names, open;
    const std::regex tag(R"re(<(/?)([A-Za-z?][\w:-]*)[^<>]*?(/?)>)re");
    for (auto it = std::sregex_iterator(xml.begin(), xml.end(), tag); it != std::sregex_iterator(); ++it) {
        const std::string name = (*it)[2];
        if (name == "?xml") continue;
        if ((*it)[1] == "/") {
            EXPECT_FALSE(open.empty()) << "closing " << name << " with nothing open";
            if (open.empty()) return names;
            EXPECT_EQ(open.back(), name);
            open.pop_back();
            continue;
        }
        EXPECT_TRUE(!open.empty() || names.empty()) << "a second root element " << name;
        names.push_back(name);
        if ((*it)[3] != "/") open.push_back(name);
    }
    EXPECT_TRUE(open.empty()) << "unclosed " << (open.empty() ? "" : open.back());
    return names;
}

struct SvgLine {
    double x1, y1, x2, y2;
};

// The lines drawn with that stroke colour and width.
std::vector<SvgLine> Lines_Of(const std::string& svg, const std::string& stroke, int width) {
    std::vector<SvgLine> lines;
    const std::regex line(R"re(<line x1="([-\d.]+)" y1="([-\d.]+)" x2="([-\d.]+)" y2="([-\d.]+)" stroke="([^"]+)" stroke-width="(\d+)")re");
    for (auto it = std::sregex_iterator(svg.begin(), svg.end(), line); it != std::sregex_iterator(); ++it) {
        if ((*it)[5] != stroke || std::stoi((*it)[6]) != width) continue;
        lines.push_back({std::stod((*it)[1]), std::stod((*it)[2]), std::stod((*it)[3]), std::stod((*it)[4])});
    }
    return lines;
}

struct CliChartFixture : CliFixture {
    std::string svg = dir / "chart.svg";
    void SetUp() override {
        CliFixture::SetUp();
        CliResult build = Cli({"--app", app, "build", sim});
        ASSERT_EQ(build.code, 0) << build.err;
    }
    std::string Svg() const {
        auto bytes = Read_Whole_File(svg);
        return bytes ? std::string(bytes->begin(), bytes->end()) : std::string();
    }
};

TEST_F(CliChartFixture, AtTheLayoutLevelTheRunwaysAndTheirLabelsAreDrawn) {
    CliResult r = Cli({"--app", app, "chart", "KSEA", "KBFI", "--zoom", "36", "--svg", svg});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out, "KSEA Chart at zoom level 36 written to " + svg + "\n");
    const std::string doc = Svg();
    ASSERT_EQ(doc.rfind("<?xml", 0), 0u);
    const std::vector<std::string> elements = Elements_Of_Well_Formed(doc);
    ASSERT_FALSE(elements.empty());
    EXPECT_EQ(elements[0], "svg");
    EXPECT_NE(doc.find("width=\"800\" height=\"600\""), std::string::npos);
    // 0.1465 x 0.0733 degrees on 800 x 600 pixels, centred on the airport:
    // 16L about 6 px east of the centre and 121 px north, 16C 60 px west.
    const std::vector<SvgLine> runways = Lines_Of(doc, "#00c000", 2);
    ASSERT_EQ(runways.size(), 2u) << doc;
    EXPECT_NEAR(runways[0].x1, 406, 2);
    EXPECT_NEAR(runways[0].x2, 406, 2);
    EXPECT_NEAR((runways[0].y1 + runways[0].y2) / 2, 179, 2);
    EXPECT_NEAR(std::abs(runways[0].y2 - runways[0].y1), 263, 4);  // 11900 ft less the decoder's shortening
    EXPECT_NEAR(runways[1].x1, 340, 2);
    EXPECT_NEAR((runways[1].y1 + runways[1].y2) / 2, 300, 2);
    // Every display flag is on: identifiers with headings, and the name.
    EXPECT_NE(doc.find(">16L  "), std::string::npos) << doc;
    EXPECT_NE(doc.find(">34R  "), std::string::npos);
    EXPECT_NE(doc.find("<text x=\"400\" y=\"311\" fill=\"#000000\" data-box=\"400 300 99 13\">Seattle-Tacoma Intl</text>"), std::string::npos);
    EXPECT_EQ(doc.find("#ff00ff"), std::string::npos);  // no airspace at the layout levels
}

TEST_F(CliChartFixture, TheDefaultLevelShowsTheAirspaceAndTheNameAndTheCentreAndSizeMoveThem) {
    CliResult r = Cli({"--app", app, "chart", "KSEA", "--svg", svg});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_NE(r.out.find(" at zoom level 9 "), std::string::npos);
    std::string doc = Svg();
    Elements_Of_Well_Formed(doc);
    EXPECT_TRUE(Lines_Of(doc, "#00c000", 2).empty());
    const std::regex class_c(R"re(<ellipse cx="(400|399|401)(\.5)?" cy="(300|299|301)(\.5)?" [^>]*stroke="#ff00ff" stroke-width="1" stroke-dasharray)re");
    EXPECT_TRUE(std::regex_search(doc, class_c)) << doc;
    EXPECT_NE(doc.find("<text x=\"400\" y=\"311\" fill=\"#000000\" data-box=\"400 300 99 13\">Seattle-Tacoma Intl</text>"), std::string::npos);

    // Centred 1 degree south and 1 west at level 9 (60.4 x 30.2 degrees on
    // 1000 x 500 pixels), the airport sits 16.6 px right and 16.6 px up.
    r = Cli({"--app", app, "chart", "KSEA", "--size", "1000x500", "--centre", "46.449,-123.309", "--svg", svg});
    ASSERT_EQ(r.code, 0) << r.err;
    doc = Svg();
    EXPECT_NE(doc.find("width=\"1000\" height=\"500\""), std::string::npos);
    EXPECT_NE(doc.find("<text x=\"517\" y=\"244\" fill=\"#000000\" data-box=\"517 233 99 13\">Seattle-Tacoma Intl</text>"), std::string::npos)
        << doc;
    // The destination is only drawn by its own chart.
    EXPECT_EQ(doc.find("Boeing"), std::string::npos);
}

struct SvgText {
    std::string Text;
    int x, y, w, h;
};

// Every <text> with its data-box; a text without one fails the test.
std::vector<SvgText> Texts_Of(const std::string& svg) {
    std::vector<SvgText> texts;
    const std::regex text(R"re(<text x="(-?\d+)" y="(-?\d+)" fill="#[0-9a-f]{6}" data-box="(-?\d+) (-?\d+) (\d+) (\d+)">([^<]*)</text>)re");
    for (auto it = std::sregex_iterator(svg.begin(), svg.end(), text); it != std::sregex_iterator(); ++it)
        texts.push_back({(*it)[7], std::stoi((*it)[3]), std::stoi((*it)[4]), std::stoi((*it)[5]), std::stoi((*it)[6])});
    size_t elements = 0;
    for (size_t at = svg.find("<text "); at != std::string::npos; at = svg.find("<text ", at + 1)) ++elements;
    EXPECT_EQ(texts.size(), elements) << svg;
    return texts;
}

int Overlapping_Pairs(const std::vector<SvgText>& texts) {
    int pairs = 0;
    for (size_t i = 0; i < texts.size(); ++i)
        for (size_t j = i + 1; j < texts.size(); ++j) {
            const SvgText &a = texts[i], &b = texts[j];
            pairs += a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
        }
    return pairs;
}

// KSEA's layout on a small picture: its runway ends, ILS texts and name pile
// up with their own places, and never overlap decluttered; every runway end
// is still written. Each text's box is its x and its top (an ascent above
// the baseline y) with the measured size.
TEST_F(CliChartFixture, DeclutterWritesNoTwoOverlappingTextsAndKeepsEveryRunwayEnd) {
    ASSERT_EQ(Cli({"--app", app, "chart", "KSEA", "--zoom", "37", "--size", "320x240", "--svg", svg}).code, 0);
    const std::vector<SvgText> plain = Texts_Of(Svg());
    CliResult r = Cli({"--app", app, "chart", "KSEA", "--zoom", "37", "--size", "320x240", "--declutter", "--svg", svg});
    ASSERT_EQ(r.code, 0) << r.err;
    const std::string doc = Svg();
    const std::vector<SvgText> decluttered = Texts_Of(doc);
    EXPECT_GT(Overlapping_Pairs(plain), 0);
    EXPECT_EQ(Overlapping_Pairs(decluttered), 0) << doc;
    for (const SvgText& t : plain) {
        if (t.x >= 320 || t.x + t.w <= 0 || t.y >= 240 || t.y + t.h <= 0 || t.Text.find('*') == std::string::npos)
            continue;
        EXPECT_TRUE(std::any_of(decluttered.begin(), decluttered.end(), [&](const SvgText& d) { return d.Text == t.Text; }))
            << t.Text;
    }
    const std::regex top(R"re(<text x="(-?\d+)" y="(-?\d+)" [^>]*data-box="(-?\d+) (-?\d+) )re");
    for (auto it = std::sregex_iterator(doc.begin(), doc.end(), top); it != std::sregex_iterator(); ++it) {
        EXPECT_EQ((*it)[1], (*it)[3]);
        EXPECT_EQ(std::stoi((*it)[2]) - 11, std::stoi((*it)[4]));
    }
}

TEST_F(CliChartFixture, BadChartRequestsSaySoAndWriteNothing) {
    CliResult no_svg = Cli({"--app", app, "chart", "KSEA"});
    EXPECT_EQ(no_svg.code, 2);
    EXPECT_NE(no_svg.err.find("chart needs --svg FILE"), std::string::npos);
    for (std::vector<std::string> unknown : {std::vector<std::string>{"EGLL"}, {"KSEA", "EGLL"}}) {
        std::vector<std::string> words = {"--app", app, "chart"};
        words.insert(words.end(), unknown.begin(), unknown.end());
        words.insert(words.end(), {"--svg", svg});
        CliResult r = Cli(words);
        EXPECT_EQ(r.code, 1);
        EXPECT_EQ(r.err, "No airport with the ICAO code EGLL in the database.\n");
    }
    EXPECT_FALSE(File_Exists(svg));
    // The picture's file and the system's reason, with the write failure's own code.
    const std::string unwritable_svg = dir / "no-such-folder/chart.svg";
    CliResult unwritable = Cli({"--app", app, "chart", "KSEA", "--svg", unwritable_svg});
    EXPECT_EQ(unwritable.code, cli::kExitWriteFailed);
    EXPECT_NE(unwritable.err.find(unwritable_svg + " could not be written (No such file or directory)"),
              std::string::npos)
        << unwritable.err;
    CliResult no_database = Cli({"--app", dir / "elsewhere", "chart", "KSEA", "--svg", svg});
    EXPECT_EQ(no_database.code, 1);
    EXPECT_NE(no_database.err.find("No Tarmaq database"), std::string::npos);
}

TEST(CliOptions, BadCommandLinesExplainAndExit2) {
    for (std::vector<std::string> words : std::vector<std::vector<std::string>>{
             {}, {"fly"}, {"airport"}, {"airspaces", "KSEA"}, {"--app"}, {"--bogus", "dump"}, {"build", "a", "b"},
             {"chart"}, {"chart", "A", "B", "C", "--svg", "x"}, {"chart", "A", "--zoom", "56", "--svg", "x"},
             {"chart", "A", "--size", "800", "--svg", "x"}, {"chart", "A", "--centre", "91,0", "--svg", "x"},
             {"route", "KSEA", "GATE A 5"}, {"route", "KSEA", "GATE A 5", "16L", "--via"},
             {"route", "KSEA", "-33.9,151.2", "16L", "x"}}) {
        CliResult r = Cli(words);
        EXPECT_EQ(r.code, 2);
        EXPECT_FALSE(r.err.empty());
    }
    CliResult help = Cli({"--help"});
    EXPECT_EQ(help.code, 0);
    EXPECT_NE(help.out.find("airspaces DEP DEST"), std::string::npos);
    EXPECT_NE(help.out.find("chart DEP [DEST] --svg FILE [--zoom N] [--size WxH] [--centre LAT,LON]"),
              std::string::npos);
    EXPECT_NE(help.out.find("route ICAO FROM TO [--via NAME,NAME,...] [--svg FILE [--zoom N] [--size WxH]]"),
              std::string::npos);
    EXPECT_NE(help.out.find("3  route: the taxiway network does not connect"), std::string::npos);

    // A position south or west is an argument of route, not an option.
    std::vector<std::string> words = {"tarmaq-cli", "route", "YSSY", "-33.9,151.2", "16R", "--via", "A,B1"};
    std::vector<char*> argv;
    for (auto& w : words) argv.push_back(w.data());
    cli::Options o;
    std::ostringstream err;
    ASSERT_TRUE(cli::Parse_Options(static_cast<int>(argv.size()), argv.data(), o, err)) << err.str();
    EXPECT_EQ(o.Args, (std::vector<std::string>{"YSSY", "-33.9,151.2", "16R"}));
    EXPECT_EQ(o.Via, "A,B1");
}

}  // namespace
}  // namespace tarmaq
