#include "database/record_json.h"

#include <gtest/gtest.h>

#include "testing/json_value.h"

namespace tarmaq {
namespace {

using testing::JsonValue;
using testing::Parse_Json;

TEST(RecordJson, AirportFieldsAreNamedAsTheRecordAndArraysHoldTheirCount) {
    AirportRecord a;
    a.Name = "Z\xFCrich \"Kloten\"";
    a.Icao = "LSZH";
    a.Latitude = 47.458056;
    a.Longitude = 8.548056;
    a.AtisFreq = "128.525";
    RunwayRecord r;
    r.PrimaryId = "16";
    r.ReciprocalId = "34";
    r.LengthFt = 12139;
    r.PrimaryMagHeading = 154;
    Append_With_Spare(a.Runways, a.RunwayCount, r);  // two elements: the runway and the spare
    JsonWriter json;
    Write_Airport_Json(json, a);
    auto doc = Parse_Json(json.Out);
    ASSERT_TRUE(doc) << json.Out;
    const JsonValue& v = *doc;
    EXPECT_EQ(v["Name"].Str, "Z\xC3\xBCrich \"Kloten\"");
    EXPECT_EQ(v["Icao"].Str, "LSZH");
    EXPECT_EQ(v["Latitude"].Num, 47.458056);  // shortest form reads back exactly
    EXPECT_EQ(v["AtisFreq"].Str, "128.525");
    ASSERT_EQ(v["Runways"].Items.size(), 1u);
    EXPECT_EQ(v["Runways"][0]["PrimaryId"].Str, "16");
    EXPECT_EQ(v["Runways"][0]["PrimaryMagHeading"].Num, 154);
    EXPECT_EQ(v["RunwayCount"].Num, 1);
    EXPECT_EQ(v["Ils"].Kind, JsonValue::Type::Array);  // a never-created array is an empty array
    EXPECT_TRUE(v["Ils"].Items.empty());
    EXPECT_TRUE(v.Has("TaxiSegmentCount"));
    EXPECT_NE(json.Out.find("\"Latitude\":47.458056,"), std::string::npos);
}

TEST(RecordJson, ACountBeyondTheStorageWritesOnlyWhatIsThere) {
    AirspaceList list;
    list.Items.resize(2);
    list.Count = 5;  // damaged: more than the storage holds
    list.Items[0].ClassText = kClassB;
    list.Items[0].Points.resize(1);
    list.Items[0].PointCount = 1;
    JsonWriter json;
    Write_Airspace_List_Json(json, list);
    auto doc = Parse_Json(json.Out);
    ASSERT_TRUE(doc);
    ASSERT_EQ(doc->Items.size(), 2u);
    EXPECT_EQ((*doc)[0]["ClassText"].Str, "Airspace Class B");
    EXPECT_EQ((*doc)[0]["Points"].Items.size(), 1u);
}

TEST(JsonReader, RejectsWhatIsNotOneDocument) {
    for (const char* bad : {"", "{", "[1,]", "{\"a\" 1}", "1 2", "\"unterminated", "{\"a\":tru}"})
        EXPECT_FALSE(Parse_Json(bad)) << bad;
    EXPECT_TRUE(Parse_Json(" {\"a\": [1, -2.5e3, null, true, \"\\u00e9\"]} "));
}

}  // namespace
}  // namespace tarmaq
