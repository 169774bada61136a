#include "database/airspace_classification.h"

#include <algorithm>

namespace tarmaq {

namespace {
constexpr int32_t kClassCCeiling = 4000;
constexpr int32_t kClassDCeiling = 2500;
constexpr int32_t kTraconCeiling = 10000;
constexpr int32_t kTraconRadiusNm = 20;
}  // namespace

void Classify_Airspaces(AirspaceList& list) {
    size_t n = std::min(static_cast<size_t>(std::max(list.Count, 0)), list.Items.size());
    for (size_t i = 0; i < n; ++i) {
        AirspaceRecord& a = list.Items[i];
        if (!a.FrequencyText.empty() && !a.FrequencyLabel.empty()) {
            a.ClassText = kClassArtcc;
            continue;
        }
        a.ClassText = kClassB;
        if (a.MinAltitude <= kClassCCeiling && a.MaxAltitude <= kClassCCeiling) a.ClassText = kClassC;
        if (a.MinAltitude <= kClassDCeiling && a.MaxAltitude <= kClassDCeiling) a.ClassText = kClassD;
    }
}

void Add_Tracon_Record(const AirportRecord& airport, AirspaceList& list) {
    if (airport.DepartureFreq.empty() && airport.ApproachFreq.empty()) return;
    AirspaceRecord tracon;
    tracon.CentreLat = airport.Latitude;
    tracon.CentreLon = airport.Longitude;
    tracon.ClassText = kClassTracon;
    tracon.MinAltitude = 0;
    tracon.MaxAltitude = kTraconCeiling;
    for (const std::string* freq : {&airport.DepartureFreq, &airport.ApproachFreq})
        if (!freq->empty()) tracon.FrequencyText += *freq + " Mhz" + "  ";
    Append_With_Spare(tracon.Points, tracon.PointCount, AirspacePoint{kCentre, airport.Latitude, airport.Longitude, 0});
    Append_With_Spare(tracon.Points, tracon.PointCount, AirspacePoint{kCircle, 0, 0, kTraconRadiusNm});
    if (list.Count < 0) list.Count = 0;
    Append_With_Spare(list.Items, list.Count, tracon);
}

}  // namespace tarmaq
