/*
 * Defines the concrete controller pages by tables of captions and controller numbers. Each
 * constructor passes ZoneRowPage its title, its table, a factory for its row type and whether it
 * scrolls; all behaviour lives in the base class. The order in a table is the order on screen.
 */
#include "setupedit/ZoneRowPages.h"

#include "setupedit/Multi_Key.h"
#include "setupedit/Multi_Slider.h"
#include "setupedit/Multi_Switch.h"
#include "setupedit/SetupPageId.h"

namespace
{
using RowDef = ZoneRowPage::RowDef;

// Wraps the choice of row class in a function, so the base page can build rows without knowing the
// class. Row must derive from ZoneRow for the returned pointer to convert.
template <typename Row> ZoneRowPage::MakeRow maker()
{
    return [](MidiCntrState& s, const juce::String& caption, int number)
    { return std::make_unique<Row>(s, caption, number); };
}

juce::String titleOf(int page)
{
    return SetupPage::PageTitle(page);
}

constexpr RowDef wheelRows[] = {{"Pitch Up", 0}, {"Pitch Down", 1}, {"Mod Wheel", 2}};
constexpr RowDef pressureRows[] = {{"Pressure", 3}};
constexpr RowDef ccPedalRows[] = {{"CC Pedal", 8}};
// The numbers are not consecutive: Slider D is 7 and Slider E is 14. They must not be worked out
// from the row index.
constexpr RowDef sliderRows[] = {{"Slider A", 4},  {"Slider B", 5},  {"Slider C", 6},
                                 {"Slider D", 7},  {"Slider E", 14}, {"Slider F", 15},
                                 {"Slider G", 16}, {"Slider H", 17}, {"Slider I", 18}};
// Numbers repeat between tables: 4 is Slider A above and Variation Sw. here. The row class passed
// to maker tells them apart, so a table must stay with its class.
constexpr RowDef switchRows[] = {{"Variation Sw.", 4}, {"Arp Switch", 3}, {"Switch 1", 8},  {"Switch 2", 9},
                                 {"Switch 3", 10},     {"Switch 4", 11},  {"Switch 5", 12}, {"Switch 6", 13},
                                 {"Switch 7", 14},     {"Switch 8", 15},  {"Switch 9", 16}};
// Pedal SW 1b has 17, out of line with its neighbours.
constexpr RowDef pedalSwitchRows[] = {
    {"Pedal SW 1a", 5}, {"Pedal SW 1b", 17}, {"Pedal SW 2a", 6}, {"Pedal SW 2b", 7}};
// Key n has number 17 + n, starting at Setp_KeyTrig::firstKey.
constexpr RowDef keyRows[] = {{"Key 1", 18}, {"Key 2", 19},  {"Key 3", 20},  {"Key 4", 21},
                              {"Key 5", 22}, {"Key 6", 23},  {"Key 7", 24},  {"Key 8", 25},
                              {"Key 9", 26}, {"Key 10", 27}, {"Key 11", 28}, {"Key 12", 29}};
} // namespace

Setp_Wheel::Setp_Wheel(MidiCntrState& s)
    : ZoneRowPage(s, titleOf(SetupPageId::wheel), wheelRows, maker<Multi_Slider>(), false)
{
}

Setp_Pressure::Setp_Pressure(MidiCntrState& s)
    : ZoneRowPage(s, titleOf(SetupPageId::pressure), pressureRows, maker<Multi_Slider>(), false)
{
}

Setp_CCPedal::Setp_CCPedal(MidiCntrState& s)
    : ZoneRowPage(s, titleOf(SetupPageId::ccPedal), ccPedalRows, maker<Multi_Slider>(), false)
{
}

// Nine rows take 9 * 76 = 684 pixels, so this page has a strip.
Setp_Sliders::Setp_Sliders(MidiCntrState& s)
    : ZoneRowPage(s, titleOf(SetupPageId::slider), sliderRows, maker<Multi_Slider>(), true)
{
}

Setp_Switches::Setp_Switches(MidiCntrState& s)
    : ZoneRowPage(s, titleOf(SetupPageId::switches), switchRows, maker<Multi_Switch>(), true)
{
}

// Four rows need only 304 pixels and do without a strip.
Setp_PedalSW::Setp_PedalSW(MidiCntrState& s)
    : ZoneRowPage(s, titleOf(SetupPageId::pedalSwitch), pedalSwitchRows, maker<Multi_Switch>(), false)
{
}

// With twelve rows, 912 pixels, this is the tallest stack of these pages.
Setp_KeyTrig::Setp_KeyTrig(MidiCntrState& s)
    : ZoneRowPage(s, titleOf(SetupPageId::keys), keyRows, maker<Multi_Key>(), true)
{
}
