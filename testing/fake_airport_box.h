// An airport box for tests: typed text over a list of items that opens only
// when the test opens it, as the pilot does.
#pragma once

#include <string>
#include <vector>

#include "database/airport_box.h"
#include "database/selection_window.h"

namespace tarmaq::testing {

struct FakeAirportBox : AirportBoxView {
    explicit FakeAirportBox(const std::vector<std::string>& list) : items(list) {}
    const std::vector<std::string>& items;
    std::string text = kComboPrompt;
    bool open = false;
    int highlighted = -1, chosen = -1;

    std::string Box_Text() override { return text; }
    void Set_Box_Text(const std::string& t) override { text = t; }
    bool List_Open() override { return open; }
    void Show_In_List(int index) override { highlighted = index; }
    void Choose_Item(int index) override {
        chosen = index;
        text = items[static_cast<size_t>(index)];
    }
};

}  // namespace tarmaq::testing
