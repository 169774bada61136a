// tarmaq-cli chart, run in-process on a database built from a small
// simulator folder.
#include <gtest/gtest.h>

#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "cli_commands.h"
#include "io/file_io.h"
#include "testing/chart_sim_folder.h"
#include "testing/temp_folder.h"

namespace tarmaq {
namespace {

using testing::ChartSimAirports;

struct CliRun {
    bool Parsed = false;
    int Code = -1;
    std::string Out, Err;
};

CliRun Run_Cli(std::vector<std::string> words) {
    words.insert(words.begin(), "tarmaq-cli");
    std::vector<char*> argv;
    for (std::string& w : words) argv.push_back(w.data());
    std::ostringstream out, err;
    cli::Options options;
    CliRun run;
    run.Parsed = cli::Parse_Options(static_cast<int>(argv.size()), argv.data(), options, err);
    if (run.Parsed) run.Code = cli::Run(options, out, err);
    run.Out = out.str();
    run.Err = err.str();
    return run;
}

// Checks that the document is one root element with balanced tags and
// returns the name of every element in document order.
std::vector<std::string> Elements_Of_Well_Formed(const std::string& svg) {
    std::vector<std::string> names, open;
    const std::regex tag(R"(<(/?)([A-Za-z?][\w:-]*)[^<>]*?(/?)>)");
    for (auto it = std::sregex_iterator(svg.begin(), svg.end(), tag); it != std::sregex_iterator(); ++it) {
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

// The green 2-pixel lines: the runways.
std::vector<std::smatch> Runway_Lines(const std::string& svg) {
    std::vector<std::smatch> out;
    const std::regex line(
        R"re(<line x1="([-\d.]+)" y1="([-\d.]+)" x2="([-\d.]+)" y2="([-\d.]+)" stroke="#00c000" stroke-width="2")re");
    for (auto it = std::sregex_iterator(svg.begin(), svg.end(), line); it != std::sregex_iterator(); ++it)
        out.push_back(*it);
    return out;
}

struct CliChartFixture : ::testing::Test {
    testing::TempFolder temp;
    std::string app = temp / "app";
    std::string svg = temp / "chart.svg";

    void SetUp() override {
        ASSERT_TRUE(testing::Write_Sim_Folder(temp / "FS2002", testing::Chart_Sim_Folder()));
        temp.Write("app/.keep", std::string());
        const CliRun build = Run_Cli({"--app", app, "build", temp / "FS2002"});
        ASSERT_EQ(build.Code, 0) << build.Err;
        ASSERT_EQ(build.Out, "2 airports, 0 airspace files\n") << build.Err;
    }

    std::string Svg() {
        auto bytes = Read_Whole_File(svg);
        return bytes ? std::string(bytes->begin(), bytes->end()) : std::string();
    }
};

TEST_F(CliChartFixture, AtTheLayoutLevelTheRunwayIsDrawnThroughTheCentre) {
    const CliRun run = Run_Cli({"--app", app, "chart", ChartSimAirports::kDepartureIcao, "--zoom", "36", "--svg", svg});
    ASSERT_EQ(run.Code, 0) << run.Err;
    EXPECT_EQ(run.Out, "TQDP Chart at zoom level 36 written to " + svg + "\n");
    const std::string doc = Svg();
    ASSERT_EQ(doc.rfind("<?xml", 0), 0u);
    const std::vector<std::string> elements = Elements_Of_Well_Formed(doc);
    ASSERT_FALSE(elements.empty());
    EXPECT_EQ(elements[0], "svg");
    EXPECT_NE(doc.find("width=\"800\" height=\"600\""), std::string::npos);
    const std::vector<std::smatch> lines = Runway_Lines(doc);
    ASSERT_EQ(lines.size(), 1u) << doc;
    // East-west through the airport at the centre (400, 300), about 6000 ft long.
    const double x1 = std::stod(lines[0][1]), y1 = std::stod(lines[0][2]);
    const double x2 = std::stod(lines[0][3]), y2 = std::stod(lines[0][4]);
    EXPECT_NEAR(y1, 300, 1);
    EXPECT_NEAR(y2, 300, 1);
    EXPECT_LT(x1, 400);
    EXPECT_GT(x2, 400);
    EXPECT_NEAR(x2 - x1, 88, 6);  // 6000 ft less the decoder's shortening, at 0.1465 degrees across
    // The labels of both ends and the name, every display flag on.
    EXPECT_NE(doc.find(">09  90*</text>"), std::string::npos) << doc;
    EXPECT_NE(doc.find(">27  270*</text>"), std::string::npos);
    EXPECT_NE(doc.find("<text x=\"400\" y=\"311\" fill=\"#000000\">Tarmaq Test Field</text>"), std::string::npos);
}

TEST_F(CliChartFixture, TheDefaultLevelShowsTheNameOnlyAndTheCentreAndSizeMoveIt) {
    CliRun run = Run_Cli({"--app", app, "chart", ChartSimAirports::kDepartureIcao, ChartSimAirports::kDestinationIcao,
                          "--svg", svg});
    ASSERT_EQ(run.Code, 0) << run.Err;
    EXPECT_NE(run.Out.find("at zoom level 9 "), std::string::npos);
    std::string doc = Svg();
    EXPECT_TRUE(Runway_Lines(doc).empty());
    EXPECT_NE(doc.find("<text x=\"400\" y=\"311\" fill=\"#000000\">Tarmaq Test Field</text>"), std::string::npos);

    // A centre 1 degree west and 1 south at level 9 (60.4 x 30.2 degrees on
    // 1000 x 500 pixels) puts the airport 16.6 px right and 16.6 px up.
    run = Run_Cli({"--app", app, "chart", ChartSimAirports::kDepartureIcao, "--size", "1000x500", "--centre", "9,19",
                   "--svg", svg});
    ASSERT_EQ(run.Code, 0) << run.Err;
    doc = Svg();
    EXPECT_NE(doc.find("width=\"1000\" height=\"500\""), std::string::npos);
    EXPECT_NE(doc.find("<text x=\"517\" y=\"244\" fill=\"#000000\">Tarmaq Test Field</text>"), std::string::npos)
        << doc;
    // The destination is charted by its own chart only.
    EXPECT_EQ(doc.find("Other Test Field"), std::string::npos);
}

TEST_F(CliChartFixture, BadRequestsFailWithAClearMessage) {
    const CliRun no_svg = Run_Cli({"--app", app, "chart", ChartSimAirports::kDepartureIcao});
    EXPECT_EQ(no_svg.Code, 2);
    EXPECT_NE(no_svg.Err.find("chart needs --svg FILE"), std::string::npos);

    const CliRun unknown = Run_Cli({"--app", app, "chart", "ZZZZ", "--svg", svg});
    EXPECT_EQ(unknown.Code, 1);
    EXPECT_EQ(unknown.Err, "No airport with the ICAO code ZZZZ in the database.\n");
    const CliRun unknown_dest =
        Run_Cli({"--app", app, "chart", ChartSimAirports::kDepartureIcao, "ZZZZ", "--svg", svg});
    EXPECT_EQ(unknown_dest.Code, 1);
    EXPECT_FALSE(File_Exists(svg));

    const CliRun no_database = Run_Cli({"--app", temp / "nothing", "chart", "TQDP", "--svg", svg});
    EXPECT_EQ(no_database.Code, 1);
    EXPECT_NE(no_database.Err.find("No Tarmaq database"), std::string::npos);

    for (const std::vector<std::string>& words : std::vector<std::vector<std::string>>{
             {"chart"}, {"chart", "A", "B", "C", "--svg", "x"}, {"chart", "TQDP", "--zoom", "56", "--svg", "x"}}) {
        const CliRun bad = Run_Cli(words);
        EXPECT_FALSE(bad.Parsed) << words.size();
        EXPECT_FALSE(bad.Err.empty());
    }

    const CliRun unwritable =
        Run_Cli({"--app", app, "chart", "TQDP", "--svg", temp / "no-such-folder/chart.svg"});
    EXPECT_EQ(unwritable.Code, 1);
    EXPECT_NE(unwritable.Err.find("could not be written"), std::string::npos);
}

TEST(CliHelp, NamesTheChartCommand) {
    const CliRun help = Run_Cli({"--help"});
    EXPECT_EQ(help.Code, 0);
    EXPECT_NE(help.Out.find("chart DEP [DEST] --svg FILE [--zoom N] [--size WxH] [--centre LAT,LON]"),
              std::string::npos);
}

}  // namespace
}  // namespace tarmaq
