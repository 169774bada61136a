#include "database/airport_search.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "database/airport_box.h"
#include "testing/fake_airport_box.h"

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

// The search passes over eight places at a time: every length, every place of
// the match, every byte beside it, checked against comparing each place.
TEST(AirportSearch, EveryPlaceOfEveryItemIsSearched) {
    const auto reference = [](const std::string& item, const std::string& text) {
        const auto fold = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        for (size_t i = 0; i + text.size() <= item.size(); ++i) {
            size_t k = 0;
            while (k < text.size() && fold(item[i + k]) == fold(text[k])) ++k;
            if (k == text.size()) return true;
        }
        return text.empty();
    };
    uint32_t seed = 12345;
    const auto next = [&seed] { return seed = seed * 1103515245u + 12345u, seed >> 16; };
    // Letters of both cases, bytes that fold onto letters with bit 0x20 but
    // are none, and bytes above 0x7F.
    const std::string alphabet = std::string("zZaA@`[{_ \x7F") + "\xDA\xFA\x9A\xBA";
    int found = 0;
    for (int round = 0; round < 20000; ++round) {
        std::string item(next() % 40, ' '), text(1 + next() % 4, ' ');
        for (char& c : item) c = alphabet[next() % alphabet.size()];
        for (char& c : text) c = alphabet[next() % alphabet.size()];
        const bool expected = reference(item, text);
        found += expected;
        ASSERT_EQ(Item_Contains(item, text), expected) << '"' << item << "\" / \"" << text << '"';
    }
    // Both outcomes were met many times.
    EXPECT_GT(found, 2000);
    EXPECT_LT(found, 18000);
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
        {"intl (kpdx", 3},            // any part of an item
        {"LFPG", -1},
        {"", -1},
        {"   ", -1},
    };
    for (const auto& c : cases) EXPECT_EQ(Find_Airport_Item(items, c.typed), c.expected) << "typed: " << c.typed;
    EXPECT_EQ(Find_Airport_Item({}, "ksea"), -1);
}

// A name that starts with the text comes before one that merely holds it,
// also later in the list: "tacoma" is Tacoma Narrows, "seattle" and "ksea"
// are Seattle-Tacoma, and a part only Seattle-Tacoma holds finds it.
TEST(AirportSearch, ANameStartComesBeforeAPartOfAName) {
    const std::vector<std::string> items = {"Seattle-Tacoma International Airport (KSEA)",
                                            "Tacoma Narrows Airport (KTIW)", "McChord Air Force Base (KTCM)"};
    EXPECT_EQ(Find_Airport_Item(items, "tacoma"), 1);
    EXPECT_EQ(Find_Airport_Item(items, "seattle"), 0);
    EXPECT_EQ(Find_Airport_Item(items, "ksea"), 0);
    EXPECT_EQ(Find_Airport_Item(items, "tacoma int"), 0);
    EXPECT_EQ(Find_Airport_Item(items, "ktcm"), 2);
}

using FakeComboBox = testing::FakeAirportBox;

const std::vector<std::string> kBoxItems = {"Boeing Field King Co Intl (KBFI)", "Portland Intl (KPDX)",
                                            "Seattle-Tacoma Intl (KSEA)", "Tacoma Narrows (KTIW)"};

// Typing never opens the list and never changes the text; only an open list
// follows it, by ICAO code or by any part of a name.
TEST(AirportBox, TypingMovesOnlyAnOpenList) {
    FakeComboBox combo(kBoxItems);
    AirportBox box(combo, kBoxItems);
    for (const char* typed : {"s", "se", "sea", "seattle"}) {
        combo.text = typed;
        box.Text_Changed();
    }
    EXPECT_FALSE(combo.open);
    EXPECT_EQ(combo.highlighted, -1);
    EXPECT_EQ(combo.chosen, -1);
    EXPECT_EQ(combo.text, "seattle");
    // The pilot opens the list (the system may put the first item starting
    // with the text into the box): it shows the airport typed, the text stays.
    const struct {
        const char* typed;
        const char* system_puts;
        int shown;
    } opened[] = {{"seattle", "Seattle-Tacoma Intl (KSEA)", 2},
                  {"kpdx", "", 1},
                  {"king co", "", 0},
                  {"zzzz", "", -1}};
    for (const auto& o : opened) {
        SCOPED_TRACE(o.typed);
        combo.highlighted = -1;
        combo.text = o.typed;
        box.List_Opening();
        combo.text = o.system_puts;
        combo.open = true;
        box.List_Opened();
        EXPECT_EQ(combo.text, o.typed);
        EXPECT_EQ(combo.highlighted, o.shown);
        combo.open = false;
    }
    // Open, it follows typing.
    combo.open = true;
    combo.text = "kbf";
    box.Text_Changed();
    EXPECT_EQ(combo.highlighted, 0);
    combo.text = "ktiw";
    box.Text_Changed();
    EXPECT_EQ(combo.highlighted, 3);
    combo.text = "zzzz";
    box.Text_Changed();
    EXPECT_EQ(combo.highlighted, 3);  // nothing named: it stays where it was
    EXPECT_EQ(combo.chosen, -1);
}

// Leaving the box, Enter, or the list closing puts the whole item text of the
// airport typed into the box; a box that shows an item whole, its prompt or a
// text that names no airport is left as it is.
TEST(AirportBox, SettlingShowsTheWholeItemOfTheAirportTyped) {
    const struct {
        const char* text;
        bool changed;
        const char* shown;
    } cases[] = {
        {"seattle", true, "Seattle-Tacoma Intl (KSEA)"},
        {" KPDX ", true, "Portland Intl (KPDX)"},
        {"tacoma", true, "Tacoma Narrows (KTIW)"},
        {"seattle-tacoma intl (ksea)", true, "Seattle-Tacoma Intl (KSEA)"},
        {"Portland Intl (KPDX)", false, "Portland Intl (KPDX)"},
        {"[Type and select an airport from the list]", false, "[Type and select an airport from the list]"},
        {"zzzz", false, "zzzz"},
        {"", false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        FakeComboBox combo(kBoxItems);
        AirportBox box(combo, kBoxItems);
        combo.text = c.text;
        EXPECT_EQ(box.Settle(), c.changed);
        EXPECT_EQ(combo.text, c.shown);
        EXPECT_FALSE(box.Settle());  // a second time changes nothing
    }
    // Enter or a click in the open list takes the item it shows.
    FakeComboBox combo(kBoxItems);
    AirportBox box(combo, kBoxItems);
    combo.text = "sea";
    box.List_Chose(1);
    EXPECT_EQ(combo.text, "Portland Intl (KPDX)");
    box.List_Chose(-1);
    box.List_Chose(4);
    EXPECT_EQ(combo.text, "Portland Intl (KPDX)");
}

}  // namespace
}  // namespace tarmaq
