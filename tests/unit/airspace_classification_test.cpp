#include "database/airspace_classification.h"

#include <gtest/gtest.h>

#include <limits>

namespace tarmaq {
namespace {

AirspaceRecord Airspace(int32_t min, int32_t max, const std::string& freq = "", const std::string& label = "") {
    AirspaceRecord a;
    a.MinAltitude = min;
    a.MaxAltitude = max;
    a.FrequencyText = freq;
    a.FrequencyLabel = label;
    return a;
}

AirspaceList List_Of(const std::vector<AirspaceRecord>& records) {
    AirspaceList list;
    for (const auto& r : records) Append_With_Spare(list.Items, list.Count, r);
    return list;
}

TEST(AirspaceClassification, GradesByFrequencyThenByBothLimits) {
    constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    struct Case {
        AirspaceRecord record;
        std::string expected;
    } cases[] = {
        {Airspace(0, 2500), kClassD},
        {Airspace(0, 2501), kClassC},
        {Airspace(0, 4000), kClassC},
        {Airspace(0, 4001), kClassB},
        {Airspace(2500, 2500), kClassD},
        {Airspace(4000, 4000), kClassC},
        {Airspace(4001, 0), kClassB},
        {Airspace(3000, 1000), kClassC},
        {Airspace(-500, 2500), kClassD},
        {Airspace(kMin, kMin), kClassD},
        {Airspace(kMin, kMax), kClassB},
        {Airspace(0, 4001, "127.05 Mhz  ", "LONDON CTR"), kClassArtcc},
        {Airspace(0, 500, "118.1 Mhz  ", "TOWER"), kClassArtcc},
        {Airspace(0, 2500, "118.1 Mhz  ", ""), kClassD},
        {Airspace(0, 9000, "118.1 Mhz  ", ""), kClassB},
        {Airspace(0, 2500, "", "LABEL WITHOUT FREQUENCY"), kClassD},
    };
    std::vector<AirspaceRecord> records;
    for (const auto& c : cases) records.push_back(c.record);
    AirspaceList list = List_Of(records);
    list.Items.back().MaxAltitude = 99999;  // the spare is not classified
    Classify_Airspaces(list);
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(list.Items[i].ClassText, cases[i].expected) << "case " << i;
    EXPECT_EQ(list.Items.back().ClassText, "");
}

TEST(AirspaceClassification, ClassifyingReplacesAnOldCaptionAndSurvivesOddCounts) {
    AirspaceList list = List_Of({Airspace(0, 9000)});
    list.Items[0].ClassText = kClassD;
    Classify_Airspaces(list);
    EXPECT_EQ(list.Items[0].ClassText, kClassB);

    AirspaceList odd = List_Of({Airspace(0, 100)});
    odd.Count = 50;  // more than the list holds
    Classify_Airspaces(odd);
    EXPECT_EQ(odd.Items[0].ClassText, kClassD);
    odd.Count = -1;
    odd.Items[0].ClassText.clear();
    Classify_Airspaces(odd);
    EXPECT_EQ(odd.Items[0].ClassText, "");
}

AirportRecord Airport(const std::string& departure, const std::string& approach) {
    AirportRecord a;
    a.Name = "Chicago O'Hare Intl";
    a.Icao = "KORD";
    a.Latitude = 41.9786;
    a.Longitude = -87.9048;
    a.DepartureFreq = departure;
    a.ApproachFreq = approach;
    return a;
}

TEST(AirspaceClassification, TerminalAreaCarriesTheAirportsFrequencies) {
    struct Case {
        std::string departure, approach, expected;
    } cases[] = {
        {"125", "119.85", "125 Mhz  119.85 Mhz  "},
        {"", "119.85", "119.85 Mhz  "},
        {"125", "", "125 Mhz  "},
    };
    for (const auto& c : cases) {
        AirportRecord airport = Airport(c.departure, c.approach);
        AirspaceList list;
        Add_Tracon_Record(airport, list);
        ASSERT_EQ(list.Count, 1);
        ASSERT_EQ(list.Items.size(), 2u);
        EXPECT_EQ(list.Items[1], AirspaceRecord{});
        const AirspaceRecord& t = list.Items[0];
        EXPECT_EQ(t.FrequencyText, c.expected);
        EXPECT_EQ(t.ClassText, kClassTracon);
        EXPECT_EQ(t.CentreLat, airport.Latitude);
        EXPECT_EQ(t.CentreLon, airport.Longitude);
        EXPECT_EQ(t.MinAltitude, 0);
        EXPECT_EQ(t.MaxAltitude, 10000);
        EXPECT_EQ(t.AirspaceName, "");
        EXPECT_EQ(t.FrequencyLabel, "");
        ASSERT_EQ(t.PointCount, 2);
        EXPECT_EQ(t.Points, (std::vector<AirspacePoint>{{kCentre, airport.Latitude, airport.Longitude, 0},
                                                        {kCircle, 0, 0, 20},
                                                        {}}));
    }
}

TEST(AirspaceClassification, NoFrequencyNoTerminalArea) {
    AirspaceList list = List_Of({Airspace(0, 2500)});
    AirspaceList before = list;
    Add_Tracon_Record(Airport("", ""), list);
    EXPECT_EQ(list, before);
}

TEST(AirspaceClassification, TerminalAreaComesLastAndKeepsItsCaption) {
    // The order of GET AIRPORT: classify each list, then add its terminal area.
    AirportRecord airport = Airport("125", "119.85");
    AirspaceList departure = List_Of({Airspace(0, 2500), Airspace(0, 4001, "127.05 Mhz  ", "CHICAGO CTR")});
    AirspaceList destination = departure;
    for (AirspaceList* list : {&departure, &destination}) {
        Classify_Airspaces(*list);
        Add_Tracon_Record(airport, *list);
    }
    EXPECT_EQ(departure, destination);  // the same airport at both ends
    ASSERT_EQ(departure.Count, 3);
    ASSERT_EQ(departure.Items.size(), 4u);
    EXPECT_EQ(departure.Items[0].ClassText, kClassD);
    EXPECT_EQ(departure.Items[1].ClassText, kClassArtcc);
    EXPECT_EQ(departure.Items[1].FrequencyLabel, "CHICAGO CTR");
    EXPECT_EQ(departure.Items[2].ClassText, kClassTracon);
    EXPECT_EQ(departure.Items[2].FrequencyText, "125 Mhz  119.85 Mhz  ");
}

}  // namespace
}  // namespace tarmaq
