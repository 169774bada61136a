#include "extras/label_placer.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace tarmaq {

namespace {

// The room kept around the surface: a text partly on the surface still has
// all of its box within the mask.
constexpr int32_t kMargin = 256;
// Space between a text and the point or mark it names.
constexpr int32_t kGap = 2;
// Taxiway names keep this far from a runway's centre line (the line is 2
// pixels wide).
constexpr int32_t kRunwayPad = 2;
// The same taxiway name is written again only this far from where it is.
constexpr int32_t kRepeatPx = 96;
// Where the same name again found no room, the others in the same square of
// this side are not tried either: the places around them are the same crowd.
constexpr int32_t kNoRoomPx = 24;
// A text whose near places are taken looks this many rings further out.
constexpr int32_t kRings = 6;
constexpr size_t kMaxCandidates = 16 + 8 * kRings;

int Rank(LabelKind kind) { return static_cast<int>(kind); }
constexpr int kKinds = static_cast<int>(LabelKind::Airspace) + 1;

TextBox Box_At(int32_t x, int32_t y, TextSize size) { return {x, y, size.Width, size.Height}; }

// Far outside the view a layer's point sits at the end of the 32-bit range:
// the sums are taken in 64 bits.
int64_t Right(const TextBox& b) { return int64_t{b.X} + b.W; }
int64_t Bottom(const TextBox& b) { return int64_t{b.Y} + b.H; }

bool On_Surface(const TextBox& b, int32_t width, int32_t height) {
    return b.X >= 0 && b.Y >= 0 && Right(b) <= width && Bottom(b) <= height;
}

bool Seen(const TextBox& b, int32_t width, int32_t height) {
    return b.W > 0 && b.H > 0 && b.X < width && Right(b) > 0 && b.Y < height && Bottom(b) > 0;
}

// Places around a point, nearest first: to the right and left of its mark,
// the four corners, above and below, then a second column either side (a row
// of gates too close for one column of names).
size_t Point_Candidates(const ChartText& text, TextSize s, TextBox* out) {
    const PixelPoint p = text.At;
    const int32_t w = s.Width, h = s.Height;
    const int32_t d = text.Clearance + kGap;
    const int32_t e = text.Clearance * 7 / 10 + kGap;
    size_t n = 0;
    // A point without a mark keeps the layer's own place first.
    if (text.Clearance == 0) out[n++] = Box_At(p.x, p.y, s);
    const int32_t mid = p.y - h / 2;
    out[n++] = Box_At(p.x + d, mid, s);
    out[n++] = Box_At(p.x - d - w, mid, s);
    out[n++] = Box_At(p.x + e, p.y - e - h, s);
    out[n++] = Box_At(p.x + e, p.y + e, s);
    out[n++] = Box_At(p.x - e - w, p.y - e - h, s);
    out[n++] = Box_At(p.x - e - w, p.y + e, s);
    out[n++] = Box_At(p.x - w / 2, p.y - d - h, s);
    out[n++] = Box_At(p.x - w / 2, p.y + d, s);
    const int32_t far = d + w + 2 * kGap;
    out[n++] = Box_At(p.x + far, mid, s);
    out[n++] = Box_At(p.x - far - w, mid, s);
    out[n++] = Box_At(p.x + far, p.y - h, s);
    out[n++] = Box_At(p.x + far, p.y, s);
    out[n++] = Box_At(p.x - far - w, p.y - h, s);
    out[n++] = Box_At(p.x - far - w, p.y, s);
    return n;
}

// Rings further out around a point, for a text whose near places are all
// taken: ring k puts the text's centre k half-sizes away in eight directions.
size_t Ring_Candidates(PixelPoint p, TextSize s, int32_t first_ring, int32_t rings, TextBox* out) {
    const int32_t w = s.Width, h = s.Height;
    size_t n = 0;
    for (int32_t ring = first_ring; ring < first_ring + rings; ++ring) {
        const int32_t across = ring * (w / 2 + kGap), up = ring * (h / 2 + kGap);
        for (const auto& [sx, sy] : {std::pair{1, 0}, {-1, 0}, {0, -1}, {0, 1}, {1, -1}, {1, 1}, {-1, -1}, {-1, 1}})
            out[n++] = Box_At(p.x + sx * across - w / 2, p.y + sy * up - h / 2, s);
    }
    return n;
}

// Places along a line: the layer's own (at the middle), then beside and on
// the line at points spreading out from the middle.
size_t Line_Candidates(const ChartText& text, TextSize s, TextBox* out) {
    const int32_t w = s.Width, h = s.Height;
    size_t n = 0;
    out[n++] = Box_At(text.At.x, text.At.y, s);
    const double dx = static_cast<double>(text.LineTo.x) - text.LineFrom.x;
    const double dy = static_cast<double>(text.LineTo.y) - text.LineFrom.y;
    const bool upright = std::abs(dy) > std::abs(dx);
    for (double t : {0.5, 0.35, 0.65, 0.2, 0.8}) {
        const auto cx = static_cast<int32_t>(std::lrint(text.LineFrom.x + t * dx));
        const auto cy = static_cast<int32_t>(std::lrint(text.LineFrom.y + t * dy));
        if (upright) {
            out[n++] = Box_At(cx + kGap + 1, cy - h / 2, s);
            out[n++] = Box_At(cx - kGap - 1 - w, cy - h / 2, s);
        } else {
            out[n++] = Box_At(cx - w / 2, cy - h - kGap, s);
            out[n++] = Box_At(cx - w / 2, cy + kGap + 1, s);
        }
        out[n++] = Box_At(cx - w / 2, cy - h / 2, s);
    }
    return n;
}

// The near places, then (unless near_only) the rings further out.
size_t Candidates(const ChartText& text, TextSize size, TextBox* out, bool near_only = false) {
    size_t n = text.Kind == LabelKind::TaxiwayName ? Line_Candidates(text, size, out) : Point_Candidates(text, size, out);
    if (near_only || text.Kind == LabelKind::Aircraft) return n;
    return n + Ring_Candidates(text.At, size, 3, kRings, out + n);
}

// What hiding a text under the aircraft's costs: runway ends never give way
// to it unless nothing else can, a taxiway name written once hardly.
int64_t Weight(LabelKind kind, bool only_one_of_its_name) {
    switch (kind) {
    case LabelKind::Aircraft: return 0;
    case LabelKind::RunwayEnd: return 1'000'000'000;
    case LabelKind::HoldShort: return 100'000'000;
    case LabelKind::Ils: return 100'000;
    case LabelKind::AirportName: return 10'000;
    case LabelKind::TaxiwayName: return only_one_of_its_name ? 1'000'000 : 10;
    case LabelKind::Parking: return 100;
    case LabelKind::Airspace: return 1;
    }
    return 1;
}

// Liang-Barsky: the part of the line from (x0, y0) to (x1, y1) inside the
// rectangle; false when none is.
bool Clip_Line(double& x0, double& y0, double& x1, double& y1, double left, double top, double right,
               double bottom) {
    double t0 = 0, t1 = 1;
    const double dx = x1 - x0, dy = y1 - y0;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {x0 - left, right - x0, y0 - top, bottom - y0};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0) {
            if (q[i] < 0) return false;
            continue;
        }
        const double r = q[i] / p[i];
        if (p[i] < 0) t0 = std::max(t0, r);
        else t1 = std::min(t1, r);
        if (t0 > t1) return false;
    }
    const double sx = x0, sy = y0;
    x0 = sx + t0 * dx;
    y0 = sy + t0 * dy;
    x1 = sx + t1 * dx;
    y1 = sy + t1 * dy;
    return true;
}

// Points where taxiway names were met, by name, in square cells of the
// given radius over the mask's area: is the same name within the radius?
class NameGrid {
public:
    NameGrid(int32_t width, int32_t height, int32_t radius)
        : radius_(radius), columns_(width / radius + 1), rows_(height / radius + 1),
          cells_(static_cast<size_t>(columns_) * rows_) {}
    void Add(int name, PixelPoint p) { cells_[Cell(Column(p), Row(p))].push_back({name, p}); }
    bool Near(int name, PixelPoint p) const {
        const int32_t cx = Column(p), cy = Row(p);
        for (int32_t y = std::max(cy - 1, 0); y <= std::min(cy + 1, rows_ - 1); ++y)
            for (int32_t x = std::max(cx - 1, 0); x <= std::min(cx + 1, columns_ - 1); ++x)
                for (const auto& [other, at] : cells_[Cell(x, y)]) {
                    const int64_t dx = at.x - p.x, dy = at.y - p.y;
                    if (other == name && dx * dx + dy * dy < int64_t{radius_} * radius_) return true;
                }
        return false;
    }

private:
    int32_t Column(PixelPoint p) const { return std::clamp((p.x + kMargin) / radius_, 0, columns_ - 1); }
    int32_t Row(PixelPoint p) const { return std::clamp((p.y + kMargin) / radius_, 0, rows_ - 1); }
    size_t Cell(int32_t x, int32_t y) const { return static_cast<size_t>(y) * columns_ + x; }
    int32_t radius_, columns_, rows_;
    std::vector<std::vector<std::pair<int, PixelPoint>>> cells_;
};

// Which names (the first 64) met no room in each square cell of the mask's
// area.
class NoRoomCells {
public:
    NoRoomCells(int32_t width, int32_t height, int32_t side)
        : side_(side), columns_(width / side + 1), rows_(height / side + 1),
          names_(static_cast<size_t>(columns_) * rows_, 0) {}
    void Add(int name, PixelPoint p) {
        if (name < 64) names_[Cell(p)] |= uint64_t{1} << name;
    }
    bool Has(int name, PixelPoint p) const { return name < 64 && (names_[Cell(p)] >> name & 1) != 0; }

private:
    size_t Cell(PixelPoint p) const {
        const int32_t x = std::clamp((p.x + kMargin) / side_, 0, columns_ - 1);
        const int32_t y = std::clamp((p.y + kMargin) / side_, 0, rows_ - 1);
        return static_cast<size_t>(y) * columns_ + x;
    }
    int32_t side_, columns_, rows_;
    std::vector<uint64_t> names_;
};

}  // namespace

bool Boxes_Overlap(const TextBox& a, const TextBox& b) {
    if (a.W <= 0 || a.H <= 0 || b.W <= 0 || b.H <= 0) return false;
    return a.X < Right(b) && b.X < Right(a) && a.Y < Bottom(b) && b.Y < Bottom(a);
}

void PixelMask::Reset(int32_t left, int32_t top, int32_t width, int32_t height) {
    left_ = left;
    top_ = top;
    width_ = std::max(width, 0);
    height_ = std::max(height, 0);
    words_ = (static_cast<size_t>(width_) + 63) / 64;
    bits_.assign(words_ * static_cast<size_t>(height_), 0);
}

bool PixelMask::Covers(const TextBox& b) const {
    return b.X >= left_ && b.Y >= top_ && static_cast<int64_t>(b.X) + b.W <= static_cast<int64_t>(left_) + width_ &&
           static_cast<int64_t>(b.Y) + b.H <= static_cast<int64_t>(top_) + height_;
}

namespace {

// Runs f(row, first word, last word, first mask, last mask) for each row of
// the box (which lies within the mask), its middle row first: a box that
// meets a text usually meets it there, so a taken place is found at once.
template <class F>
void For_Rows(const TextBox& b, int32_t left, int32_t top, F f) {
    if (b.W <= 0 || b.H <= 0) return;
    const int32_t x0 = b.X - left, x1 = x0 + b.W - 1;
    const size_t w0 = static_cast<size_t>(x0) >> 6, w1 = static_cast<size_t>(x1) >> 6;
    const uint64_t first = ~uint64_t{0} << (x0 & 63);
    const uint64_t last = ~uint64_t{0} >> (63 - (x1 & 63));
    const int32_t y0 = b.Y - top, middle = y0 + b.H / 2;
    if (!f(static_cast<size_t>(middle), w0, w1, first, last)) return;
    for (int32_t row = y0; row < y0 + b.H; ++row) {
        if (row != middle && !f(static_cast<size_t>(row), w0, w1, first, last)) return;
    }
}

}  // namespace

bool PixelMask::Free(const TextBox& box) const {
    bool free = true;
    For_Rows(box, left_, top_, [&](size_t row, size_t w0, size_t w1, uint64_t first, uint64_t last) {
        const uint64_t* r = bits_.data() + row * words_;
        if (w0 == w1) {
            free = (r[w0] & first & last) == 0;
            return free;
        }
        free = (r[w0] & first) == 0 && (r[w1] & last) == 0;
        for (size_t w = w0 + 1; free && w < w1; ++w) free = r[w] == 0;
        return free;
    });
    return free;
}

void PixelMask::Take(const TextBox& box) {
    For_Rows(box, left_, top_, [&](size_t row, size_t w0, size_t w1, uint64_t first, uint64_t last) {
        uint64_t* r = bits_.data() + row * words_;
        if (w0 == w1) {
            r[w0] |= first & last;
            return true;
        }
        r[w0] |= first;
        r[w1] |= last;
        for (size_t w = w0 + 1; w < w1; ++w) r[w] = ~uint64_t{0};
        return true;
    });
}

void PixelMask::Take_Line(PixelPoint from, PixelPoint to, int32_t pad) {
    if (width_ == 0 || height_ == 0) return;
    double x0 = from.x, y0 = from.y, x1 = to.x, y1 = to.y;
    if (!Clip_Line(x0, y0, x1, y1, left_, top_, static_cast<double>(left_) + width_ - 1,
                   static_cast<double>(top_) + height_ - 1))
        return;
    const double steps = std::max({std::abs(x1 - x0), std::abs(y1 - y0), 1.0});
    const auto count = static_cast<int64_t>(std::ceil(steps));
    for (int64_t i = 0; i <= count; ++i) {
        const double t = static_cast<double>(i) / static_cast<double>(count);
        const auto x = static_cast<int32_t>(std::lrint(x0 + t * (x1 - x0)));
        const auto y = static_cast<int32_t>(std::lrint(y0 + t * (y1 - y0)));
        // The square around the point, cut to the area.
        const int32_t bx = std::max(x - pad, left_), by = std::max(y - pad, top_);
        const int32_t ex = std::min(x + pad + 1, left_ + width_), ey = std::min(y + pad + 1, top_ + height_);
        if (ex > bx && ey > by) Take({bx, by, ex - bx, ey - by});
    }
}

TextSize DeclutterPlacer::Measure(Canvas& canvas, const std::string& text) {
    const auto found = sizes_.find(text);
    if (found != sizes_.end()) return found->second;
    const TextSize size = canvas.Text_Extent(text);
    sizes_.emplace(text, size);
    return size;
}

bool DeclutterPlacer::Find_Place(const ChartText& text, TextSize size, TextBox& box, bool near_only) const {
    TextBox candidates[kMaxCandidates];
    const size_t n = Candidates(text, size, candidates, near_only);
    const bool taxiway = text.Kind == LabelKind::TaxiwayName;
    for (int whole = 1; whole >= 0; --whole) {
        for (size_t i = 0; i < n; ++i) {
            const TextBox& c = candidates[i];
            // The second round tries only the places partly off the surface.
            const bool on_surface = On_Surface(c, width_, height_);
            if (whole ? !on_surface : on_surface || !Seen(c, width_, height_) || !taken_.Covers(c)) continue;
            if (!taken_.Free(c) || (taxiway && !runways_.Free(c))) continue;
            box = c;
            return true;
        }
    }
    return false;
}

void DeclutterPlacer::Take(size_t index, const TextBox& box) {
    taken_.Take(box);
    places_[index] = {{box.X, box.Y}, true};
    placed_.push_back({index, box});
}

void DeclutterPlacer::Place_Chart(Canvas& canvas, const ChartLabels& labels) {
    const std::vector<ChartText>& texts = labels.Texts;
    places_.assign(texts.size(), {});
    placed_.clear();
    taxi_name_.assign(texts.size(), -1);
    name_shown_.clear();
    const int32_t area_w = width_ + 2 * kMargin, area_h = height_ + 2 * kMargin;
    taken_.Reset(-kMargin, -kMargin, area_w, area_h);
    runways_.Reset(-kMargin, -kMargin, area_w, area_h);
    for (const ChartLine& line : labels.Runways) runways_.Take_Line(line.From, line.To, kRunwayPad);
    for (const ChartArea& area : labels.Covered) {
        // Cut to the mask's area.
        const int32_t left = std::max(area.Left, -kMargin), top = std::max(area.Top, -kMargin);
        const int32_t right = std::min(area.Right, width_ + kMargin), bottom = std::min(area.Bottom, height_ + kMargin);
        if (right > left && bottom > top) taken_.Take({left, top, right - left, bottom - top});
    }

    // Each kind in turn, most important first, each in the layers' order.
    std::vector<std::vector<size_t>> by_kind(kKinds);
    std::vector<TextSize> sizes(texts.size());
    for (size_t i = 0; i < texts.size(); ++i) {
        const ChartText& text = texts[i];
        if (text.Text.empty() || text.Kind == LabelKind::Aircraft) continue;
        sizes[i] = Measure(canvas, text.Text);
        // A text the chart would not show on the surface is not brought onto it.
        if (!Seen(Box_At(text.At.x, text.At.y, sizes[i]), width_, height_)) continue;
        by_kind[static_cast<size_t>(Rank(text.Kind))].push_back(i);
    }

    // Taxiway names: each name once, then again where it is not written near
    // nor found no room right beside.
    std::unordered_map<std::string_view, int> names;
    NameGrid written(area_w, area_h, kRepeatPx);
    NoRoomCells no_room(area_w, area_h, kNoRoomPx);
    const auto write_name = [&](size_t i, const TextBox& box) {
        Take(i, box);
        written.Add(taxi_name_[i], texts[i].At);
        ++name_shown_[static_cast<size_t>(taxi_name_[i])];
    };

    for (int kind = 0; kind < kKinds; ++kind) {
        const std::vector<size_t>& group = by_kind[static_cast<size_t>(kind)];
        TextBox box;
        if (kind != Rank(LabelKind::TaxiwayName)) {
            for (size_t i : group)
                if (Find_Place(texts[i], sizes[i], box)) Take(i, box);
            continue;
        }
        for (size_t i : group) {
            const auto [it, added] = names.emplace(texts[i].Text, static_cast<int>(names.size()));
            taxi_name_[i] = it->second;
            if (added) name_shown_.push_back(0);
        }
        for (size_t i : group)
            if (name_shown_[static_cast<size_t>(taxi_name_[i])] == 0 && Find_Place(texts[i], sizes[i], box))
                write_name(i, box);
        // A name written again stays on its own taxiway.
        for (size_t i : group) {
            const int name = taxi_name_[i];
            if (places_[i].Shown || written.Near(name, texts[i].At) || no_room.Has(name, texts[i].At)) continue;
            if (Find_Place(texts[i], sizes[i], box, true)) write_name(i, box);
            else no_room.Add(name, texts[i].At);
        }
    }
}

void DeclutterPlacer::Place_Aircraft(Canvas& canvas, const ChartText& aircraft, LabelPlace& place) {
    place = {};
    const TextSize size = Measure(canvas, aircraft.Text);
    TextBox box;
    if (Find_Place(aircraft, size, box)) {
        place = {{box.X, box.Y}, true};
        return;
    }
    // No place is free: the one whose texts matter least gives way, on the
    // surface if it can be.
    TextBox candidates[kMaxCandidates];
    const size_t n = Candidates(aircraft, size, candidates);
    int64_t best_cost = std::numeric_limits<int64_t>::max();
    const TextBox* best = nullptr;
    for (int whole = 1; whole >= 0 && !best; --whole) {
        for (size_t c = 0; c < n; ++c) {
            const TextBox& b = candidates[c];
            if (whole ? !On_Surface(b, width_, height_) : !Seen(b, width_, height_)) continue;
            int64_t cost = 0;
            for (const Placed& p : placed_) {
                if (!Boxes_Overlap(p.Box, b)) continue;
                const int name = taxi_name_[p.Index];
                cost += Weight(kept_.Texts[p.Index].Kind, name >= 0 && name_shown_[static_cast<size_t>(name)] == 1);
            }
            if (cost < best_cost) {
                best_cost = cost;
                best = &b;
            }
        }
    }
    if (!best) return;
    for (const Placed& p : placed_)
        if (Boxes_Overlap(p.Box, *best)) frame_[p.Index].Shown = false;
    place = {{best->X, best->Y}, true};
}

const std::vector<LabelPlace>& DeclutterPlacer::Place(Canvas& canvas, const ChartLabels& labels,
                                                      const ChartText* aircraft, LabelPlace& aircraft_place) {
    const int32_t width = canvas.Surface_Width(), height = canvas.Surface_Height();
    if (width != width_ || height != height_ || labels != kept_) {
        width_ = width;
        height_ = height;
        kept_ = labels;
        Place_Chart(canvas, labels);
        ++placings_;
    }
    frame_ = places_;
    aircraft_place = {};
    if (aircraft) Place_Aircraft(canvas, *aircraft, aircraft_place);
    return frame_;
}

}  // namespace tarmaq
