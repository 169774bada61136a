#include "database/airport_search.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstring>

#include "io/text_encoding.h"

namespace tarmaq {

namespace {

// Whether any of the eight bytes of x is zero.
constexpr bool Has_Zero_Byte(uint64_t x) {
    constexpr uint64_t ones = 0x0101010101010101ull, highs = 0x8080808080808080ull;
    return ((x - ones) & ~x & highs) != 0;
}

size_t Find_Ignoring_Case(std::string_view hay, std::string_view needle) {
    if (needle.empty()) return 0;
    if (needle.size() > hay.size()) return std::string_view::npos;
    // The first letter found in either case, then the rest compared: a search
    // through every airport's item is a normal start's own work. A letter's
    // two cases differ only in bit 0x20, and no other byte folds onto a
    // lower-case letter with it, so one compare finds either case, and eight
    // places at a time are passed over while none holds it.
    const char lower = Lower_Ascii(needle[0]);
    const char fold = lower >= 'a' && lower <= 'z' ? 0x20 : 0;
    const uint64_t fold8 = uint64_t{static_cast<uint8_t>(fold)} * 0x0101010101010101ull;
    const uint64_t lower8 = uint64_t{static_cast<uint8_t>(lower)} * 0x0101010101010101ull;
    const size_t last = hay.size() - needle.size();
    size_t i = 0;
    while (i <= last) {
        if (hay.size() - i >= 8) {
            uint64_t eight;
            std::memcpy(&eight, hay.data() + i, 8);
            if (!Has_Zero_Byte((eight | fold8) ^ lower8)) {
                i += 8;
                continue;
            }
        }
        for (const size_t stop = std::min(i + 8, last + 1); i < stop; ++i) {
            if (static_cast<char>(hay[i] | fold) != lower) continue;
            size_t k = 1;
            while (k < needle.size() && Lower_Ascii(hay[i + k]) == Lower_Ascii(needle[k])) ++k;
            if (k == needle.size()) return i;
        }
    }
    return std::string_view::npos;
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

// The ICAO code of an item "Name (ICAO)".
std::string_view Icao_Of(std::string_view item) {
    if (item.size() < 3 || item.back() != ')') return {};
    size_t open = item.rfind(" (");
    if (open == std::string_view::npos) return {};
    return item.substr(open + 2, item.size() - open - 3);
}

}  // namespace

bool Item_Contains(const std::string& item, const std::string& text) {
    return Find_Ignoring_Case(item, text) != std::string_view::npos;
}

bool Airport_Item_Contains(std::string_view name, std::string_view icao, std::string_view text) {
    if (Find_Ignoring_Case(name, text) != std::string_view::npos) return true;
    if (text.empty()) return true;
    // Any other match ends after the name, so it starts within the name's
    // last text.size() - 1 characters: only those go before " (ICAO)".
    const size_t keep = std::min(name.size(), text.size() - 1);
    const size_t size = keep + icao.size() + 3;
    // Written on the stack: this runs for every airport of a search.
    char small[64];
    std::string large;
    char* rest = small;
    if (size > sizeof small) {
        large.resize(size);
        rest = large.data();
    }
    std::memcpy(rest, name.data() + name.size() - keep, keep);
    std::memcpy(rest + keep, " (", 2);
    std::memcpy(rest + keep + 2, icao.data(), icao.size());
    rest[size - 1] = ')';
    return Find_Ignoring_Case(std::string_view(rest, size), text) != std::string_view::npos;
}

int Find_Airport_Item(const std::vector<std::string>& items, const std::string& typed) {
    std::string_view t = Trim(typed);
    if (t.empty()) return -1;
    const int n = static_cast<int>(items.size());
    for (int i = 0; i < n; ++i)
        if (items[static_cast<size_t>(i)] == t) return i;
    for (int i = 0; i < n; ++i)
        if (Equal_Ignoring_Case(Icao_Of(items[static_cast<size_t>(i)]), t)) return i;
    for (int i = 0; i < n; ++i)
        if (Find_Ignoring_Case(items[static_cast<size_t>(i)], t) == 0) return i;
    for (int i = 0; i < n; ++i)
        if (Find_Ignoring_Case(items[static_cast<size_t>(i)], t) != std::string_view::npos) return i;
    return -1;
}

}  // namespace tarmaq
