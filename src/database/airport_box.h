// One airport box of the selection window: typed text over a drop-down list
// of the airport items. The list opens only when the pilot asks for it (its
// arrow, F4, Alt+Down), so it never lies unasked over the box below or over
// GET AIRPORT, where a click meant for them would pick an airport from it.
// While it is open it shows the airport the typed text names. Leaving the
// box, or Enter in it, puts that airport's whole item text into the box.
#pragma once

#include <string>
#include <vector>

namespace tarmaq {

class AirportBoxView {
public:
    virtual ~AirportBoxView() = default;
    // What the box shows.
    virtual std::string Box_Text() = 0;
    virtual void Set_Box_Text(const std::string& text) = 0;
    virtual bool List_Open() = 0;
    // The open list shows item index highlighted; the box's text stays.
    virtual void Show_In_List(int index) = 0;
    // Item index becomes the box's choice, its whole text in the box.
    virtual void Choose_Item(int index) = 0;
};

class AirportBox {
public:
    // items: the list's item texts, in the list's order; they must outlive
    // the box.
    AirportBox(AirportBoxView& view, const std::vector<std::string>& items) : view_(view), items_(items) {}

    // The pilot typed: the open list follows the text, a closed one stays so.
    void Text_Changed();
    // The list is about to open (the system may then put an item's text in
    // the box), and has opened: the box keeps the typed text and the list
    // shows the airport it names.
    void List_Opening();
    void List_Opened();
    // Enter, or a click, in the open list took item index (-1 for none),
    // which the box then shows whole.
    void List_Chose(int index);
    // The pilot leaves the box, presses Enter in it, or the list has closed.
    // True when the text named an airport it did not show whole: the box now
    // shows that airport's item text.
    bool Settle();

private:
    AirportBoxView& view_;
    const std::vector<std::string>& items_;
    std::string typed_;
};

}  // namespace tarmaq
