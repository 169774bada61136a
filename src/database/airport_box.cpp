#include "database/airport_box.h"

#include "database/airport_search.h"

namespace tarmaq {

void AirportBox::Text_Changed() {
    if (!view_.List_Open()) return;
    const int match = Find_Airport_Item(items_, view_.Box_Text());
    if (match >= 0) view_.Show_In_List(match);
}

void AirportBox::List_Opening() { typed_ = view_.Box_Text(); }

void AirportBox::List_Opened() {
    if (view_.Box_Text() != typed_) view_.Set_Box_Text(typed_);
    const int match = Find_Airport_Item(items_, typed_);
    if (match >= 0) view_.Show_In_List(match);
}

void AirportBox::List_Chose(int index) {
    if (index < 0 || static_cast<size_t>(index) >= items_.size()) return;
    if (view_.Box_Text() != items_[static_cast<size_t>(index)]) view_.Choose_Item(index);
}

bool AirportBox::Settle() {
    const std::string text = view_.Box_Text();
    const int match = Find_Airport_Item(items_, text);
    if (match < 0 || items_[static_cast<size_t>(match)] == text) return false;
    view_.Choose_Item(match);
    return true;
}

}  // namespace tarmaq
