#include "chart/taxi_label_memo.h"

#include <cmath>

#include "chart/feet_distance.h"
#include "model/geodesy.h"

namespace tarmaq {

GroundPosition Taxi_Label_Position(GroundPosition a, GroundPosition b) {
    // Distance and course share one central angle.
    const CourseAndAngle ab = Get_Course_And_Angle(a.Latitude, a.Longitude, b.Latitude, b.Longitude);
    const int16_t d = Angle_To_Feet(ab.CentralAngle);
    const auto half = static_cast<int16_t>(std::nearbyint(d / 2.0));
    const MovedPoint m = Destination_Feet(a.Latitude, a.Longitude, ab.Course, half);
    return {m.Latitude, m.Longitude};
}

GroundPosition TaxiLabelMemo::Find(size_t index, GroundPosition a, GroundPosition b, const Ends& ends) {
    if (index >= entries_.size()) entries_.resize(index + 1);
    Entry& entry = entries_[index];
    entry.Key = ends;
    entry.Label = Taxi_Label_Position(a, b);
    entry.Known = true;
    return entry.Label;
}

}  // namespace tarmaq
