#include "database/airport_search.h"

#include <gtest/gtest.h>

namespace tarmaq {
namespace {

TEST(AirportSearch, AnItemContainsATextIgnoringTheCaseOfAsciiLettersOnly) {
    struct Case {
        const char* item;
        const char* text;
        bool expected;
    };
    const Case cases[] = {
        {"Seattle-Tacoma Intl (KSEA)", "ksea", true},
        {"Seattle-Tacoma Intl (KSEA)", "TACOMA i", true},
        {"Seattle-Tacoma Intl (KSEA)", "(KSEA)", true},  // at the very end
        {"Seattle-Tacoma Intl (KSEA)", "KSEA))", false},
        {"Seattle-Tacoma Intl (KSEA)", "", true},
        {"AB (X)", "ab (x) and more", false},          // longer than the item
        {"aaab (AAAB)", "aab (", true},                 // a partial match first
        {"Z\xC9RICH (LSZH)", "z\xC9r", true},            // a byte beyond ASCII as it is
        {"Z\xC9RICH (LSZH)", "z\xE9r", false},           // and not folded
        {"[1] (ZZZZ)", "[1]", true},
        {"[1] (ZZZZ)", "{1}", false},
        {"", "a", false},
    };
    for (const Case& c : cases) EXPECT_EQ(Item_Contains(c.item, c.text), c.expected) << c.item << " / " << c.text;
}

// The search of every airport's item, made without the item: the same
// answer as the item's own, also for a text across the name's end.
TEST(AirportSearch, AnAirportsItemContainsATextAsTheItemItselfDoes) {
    struct Case {
        const char* name;
        const char* icao;
        const char* text;
        bool expected;
    };
    const Case cases[] = {
        {"SEATTLE", "KSEA", "seattle", true},  {"SEATTLE", "KSEA", "ttle (k", true},
        {"SEATTLE", "KSEA", "E (KSEA)", true}, {"SEATTLE", "KSEA", "SEATTLE (KSEA)", true},
        {"SEATTLE", "KSEA", " (", true},       {"SEATTLE", "KSEA", ")", true},
        {"SEATTLE", "KSEA", "sea)", true},     {"SEATTLE", "KSEA", "SEATTLE (KSEA))", false},
        {"SEATTLE", "KSEA", "TLE(", false},    {"SEATTLE", "KSEA", "", true},
        {"", "KSEA", "(ks", true},             {"", "", "()", true},
        {"", "", "a", false},                  {"AB", "CD", "xAB (CD)", false},
        {"ZZZ", "ZZZZ", "ZZZZ", true},         {"ZZZ", "ZZZY", "ZZZZ", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Airport_Item_Contains(c.name, c.icao, c.text), c.expected) << c.name << " / " << c.text;
        EXPECT_EQ(Item_Contains(std::string(c.name) + " (" + c.icao + ")", c.text), c.expected) << c.name;
    }
}

TEST(AirportSearch, TypedTextFindsTheItemItNames) {
    const std::vector<std::string> items = {"Boeing Field King Co Intl (KBFI)", "Seattle-Tacoma Intl (KSEA)",
                                            "Sea Island (KSEA2)", "Portland Intl (KPDX)", "Seattle-Tacoma Intl (KSEA)"};
    struct Case {
        const char* typed;
        int expected;
    } cases[] = {
        {"Portland Intl (KPDX)", 3},  // the item itself
        {"ksea", 1},                  // an ICAO code, whatever the case, before names containing it
        {"  KPDX ", 3},               // blanks around are not part of the text
        {"sea", 1},                   // a name start, before an ICAO containing the text
        {"king co", 0},               // part of a name
        {"tacoma", 1},                // the first of two equal items
        {"LFPG", -1},
        {"", -1},
        {"   ", -1},
    };
    for (const auto& c : cases) EXPECT_EQ(Find_Airport_Item(items, c.typed), c.expected) << "typed: " << c.typed;
    EXPECT_EQ(Find_Airport_Item({}, "ksea"), -1);
}

}  // namespace
}  // namespace tarmaq
