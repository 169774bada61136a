#include "region_layout.h"

#include "io/text_encoding.h"

namespace tarmaq::demo {

namespace {
struct KnownRegion {
    const char* Code;
    const char* Folder;
    const char* Title;
    const char* CentreName;
    const char* CentreLabel;
};
constexpr KnownRegion kKnown[] = {
    {"PNW", "NAPN", "North America - Pacific North-West", "SEATTLE CENTER (ZSE)", "SEATTLE CENTER"},
    {"CHI", "NAMC", "North America - Mid-Central", "CHICAGO CENTER (ZAU)", "CHICAGO CENTER"},
    {"SFO", "NAPC", "North America - Pacific Coast", "OAKLAND CENTER (ZOA)", "OAKLAND CENTER"},
    {"LAX", "NASW", "North America - South-West", "LOS ANGELES CENTER (ZLA)", "LOS ANGELES CENTER"},
    {"NYC", "NANE", "North America - North-East", "NEW YORK CENTER (ZNY)", "NEW YORK CENTER"},
    {"LON", "EUGB", "Europe - Great Britain", "LONDON FIR (EGTT)", "LONDON CONTROL"},
    {"PAR", "EUFR", "Europe - France", "PARIS FIR (LFFF)", "PARIS CONTROL"},
    {"AMS", "EUNL", "Europe - Netherlands", "AMSTERDAM FIR (EHAA)", "AMSTERDAM RADAR"},
    {"FRA", "EUDE", "Europe - Germany", "LANGEN FIR (EDGG)", "LANGEN RADAR"},
};
}  // namespace

RegionLayout Region_Layout(const DemoRegion& region, size_t index) {
    RegionLayout layout;
    layout.FileNumber = 9414 + 10 * static_cast<int>(index);
    for (const KnownRegion& k : kKnown) {
        if (region.Code != k.Code) continue;
        layout.Folder = k.Folder;
        layout.Title = k.Title;
        layout.CentreName = k.CentreName;
        layout.CentreLabel = k.CentreLabel;
        return layout;
    }
    // Only letters and digits reach a folder name, whatever the data holds.
    for (char c : To_Upper(region.Code))
        if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) layout.Folder += c;
    if (layout.Folder.empty()) layout.Folder = "REGION" + std::to_string(index + 1);
    layout.Title = Utf8_To_Windows1252(region.Name);
    layout.CentreLabel = To_Upper(Utf8_To_Windows1252(region.Name)) + " CONTROL";
    layout.CentreName = layout.CentreLabel;
    return layout;
}

}  // namespace tarmaq::demo
