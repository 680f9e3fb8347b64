/*
 * Turns a program's layout into placed and bound controls. One running index, controlCount, names
 * both the next free control and its rectangle in slots: a step writes the rectangle, Place reads
 * it, and Bind moves the index on. setStandardCntr must run first, because it hides the last
 * layout's controls and restarts the count; set_Controls runs last, filling the rectangles that
 * set_Cnt_Pos_MORF or set_Cnt_Pos_ZB5 prepared. The two layouts draw the backdrop at different
 * moments, since the organ picture is drawn around drawbars and switches already placed.
 */
#include "selectors/PrgSelClass.h"

#include "base/ParamRows.h"
#include "controls/DrawbarLooks.h"
#include "resources/ArtData.h"

// The channel panel's two layouts: seven standard controls on the channel's
// own rows; for an organ program nine drawbars and nine switches besides;
// then one control per controller the program's virtual parameters assign.
namespace
{
using APT = AutoParamTable;

constexpr juce::uint32 panelFill = 0xff131313;
constexpr juce::uint32 footageColour = 0xff2cadd3;

struct Standard
{
    const char* caption;
    int k;
    int type;
    juce::Rectangle<int> layered;
    juce::Rectangle<int> organ;
};
// In the layered order; the organ layout puts Aux 2 FX before Aux 1 Send.
using namespace ParamRows;
const Standard standards[PrgSelClass::standardCount] = {
    // The fader's slot reaches below its value line, which would be cut at 180.
    {"Level", level, ZivContSlider, {320, 10, 50, 184}, {10, 200, 50, 184}},
    {"Pan", pan, ZivContKnob, {390, 115, 60, 80}, {5, 400, 60, 80}},
    {"Insert", insertChain, ZivContValueBox, {480, 10, 140, 36}, {90, 200, 140, 36}},
    {"Aux 1 FX", aux1Chain, ZivContValueBox, {480, 65, 140, 36}, {90, 260, 140, 36}},
    {"Aux 1 Send", aux1Level, ZivContKnob, {520, 115, 60, 80}, {90, 400, 60, 80}},
    {"Aux 2 FX", aux2Chain, ZivContValueBox, {650, 65, 140, 36}, {90, 320, 140, 36}},
    {"Aux 2 Send", aux2Level, ZivContKnob, {690, 115, 60, 80}, {170, 400, 60, 80}},
};
constexpr int layeredOrder[PrgSelClass::standardCount] = {0, 1, 2, 3, 4, 5, 6};
// The order changes only a control's index, because its position travels with its row of
// standards. Here Aux 2 FX takes index 4 and Aux 1 Send index 5.
constexpr int organOrder[PrgSelClass::standardCount] = {0, 1, 2, 3, 5, 4, 6};

struct Switch
{
    const char* caption;
    int controller;
};
// Entries run from left to right on the panel. draw_Arrange_ZB5 brackets entries 1 to 3 and 4 to 7
// by index, so moving an entry means moving the brackets too.
const Switch switches[9] = {{"Brake", 80},     {"On/Off", 81},    {"Chor/Vib", 82},
                            {"Depth", 83},     {"On/Off", 85},    {"Loud/Soft", 86},
                            {"Decay F/S", 87}, {"Pitch H/L", 89}, {"Key Click", 90}};
constexpr int drawbarY = 212;
} // namespace

bool PrgSelClass::ZB5ControlExist(int cc)
{
    // set_Controls skips these for an organ program, so the numbers from 80 up must match the
    // switches table; one left out here could show twice. 84 and 88 are in neither list and get an
    // ordinary control when assigned.
    return cc == 12 || cc == 13 || (cc >= 22 && cc <= 28) || (cc >= 80 && cc <= 83) ||
           (cc >= 85 && cc <= 87) || cc == 89 || cc == 90;
}

int PrgSelClass::KindOf(int controller) const
{
    return controller >= 0 && controller < 128 ? int{ccKind[static_cast<size_t>(controller)]}
                                               : int{ZivContKnob};
}

void PrgSelClass::Arrange_MORF()
{
    panelImage = juce::ImageCache::getFromMemory(PrgSelClassArt::piano_panel_w_shadow_png,
                                                 PrgSelClassArt::piano_panel_w_shadow_pngSize);
    // The picture has to exist before the first control is placed, because setStandardCntr and
    // set_Controls hand it to each control they make.
    SetBackdrop();
    setStandardCntr(false);
    set_Cnt_Pos_MORF();
    set_Controls(false);
}

void PrgSelClass::Arrange_ZB5()
{
    panelImage = juce::ImageCache::getFromMemory(PrgSelClassArt::zb5_panel_w_shadow_png,
                                                 PrgSelClassArt::zb5_panel_w_shadow_pngSize);
    setStandardCntr(true);
    setDrawbarsSwitches();
    set_Cnt_Pos_ZB5();
    // Drawing reads firstSwitch and the slots of the drawbars and switches, so it waits until
    // these are set. The loop below then gives the new picture to the 25 controls placed so far;
    // those added later get it from set_Controls.
    SetBackdrop();
    for (int i = 0; i < controlCount; ++i) controls[i]->SetBackground(backdrop);
    set_Controls(true);
}

ZivCont& PrgSelClass::Place(const juce::String& caption, int minimum, int maximum, int type)
{
    auto& control = *controls[controlCount];
    const auto slot = slots[static_cast<size_t>(controlCount)];
    // Controls are reused from one layout to the next, so the marks of the last use are cleared
    // here. A caller sets pan or ledColour after Place, as an earlier setting would be lost.
    control.ledColour = 0;
    control.pan = false;
    control.InitializeMe(controlCount, caption, slot.getX(), slot.getY(), slot.getWidth(), slot.getHeight(),
                         minimum, maximum, type);
    return control;
}

void PrgSelClass::Bind(ZivCont& control, int row)
{
    control.setDomainParam(row, state.road.Read([&] { return state.autoParam.Group(row); }), channel);
    control.setVisible(true);
    // Only Bind advances the index, so each Place needs exactly one Bind after it; without it the
    // next Place would take the same control again.
    ++controlCount;
}

void PrgSelClass::setStandardCntr(bool organ)
{
    // Hiding all of them first makes the surplus vanish when the new layout uses fewer controls
    // than the last; Bind shows again those in use.
    for (auto* control : controls) control->setVisible(false);
    controlCount = 0;
    for (const int s : organ ? organOrder : layeredOrder)
    {
        const auto& standard = standards[s];
        const int row = APT::ChannelRow(channel, standard.k);
        slots[static_cast<size_t>(controlCount)] = organ ? standard.organ : standard.layered;
        // The chain boxes are found later by index, and the index depends on the order: aux2Index
        // becomes 5 in the layered layout and 4 in the organ one.
        if (standard.k == ParamRows::insertChain) insertIndex = controlCount;
        if (standard.k == ParamRows::aux1Chain) aux1Index = controlCount;
        if (standard.k == ParamRows::aux2Chain) aux2Index = controlCount;
        const auto range = state.road.RowRange(row);
        auto& control = Place(standard.caption, range.getStart(), range.getEnd(), standard.type);
        control.pan = standard.k == ParamRows::pan;
        control.SetBackground(backdrop);
        Bind(control, row);
    }
}

void PrgSelClass::setDrawbarsSwitches()
{
    const int firstDrawbar = controlCount;
    for (int j = 0; j < 9; ++j)
    {
        slots[static_cast<size_t>(controlCount)] = {360 + 66 * j, drawbarY, 35, 178};
        auto& bar = Place({}, 0, 127, ZivContDrawbar);
        bar.pictures[0] =
            juce::ImageCache::getFromMemory(drawbarLooks[j].picture, drawbarLooks[j].pictureSize);
        // sliderRows gives the rows of channel 0; each further channel lies ccPerChannel rows on.
        Bind(bar, MidiCntrState::sliderRows[static_cast<size_t>(j)] + channel * APT::ccPerChannel);
    }
    firstSwitch = controlCount;
    for (int j = 0; j < 9; ++j)
    {
        const auto bar = slots[static_cast<size_t>(firstDrawbar + j)];
        // The switch sits centred above its drawbar to within a pixel: the first bar spans 360 to
        // 395, its switch 350 to 402.
        slots[static_cast<size_t>(controlCount)] = {bar.getX() - 10, 130, 52, 34};
        auto& button = Place(switches[j].caption, 0, 127, ZivContPushButton);
        button.ledColour = 1;
        Bind(button, APT::CcRow(channel, switches[j].controller));
    }
}

void PrgSelClass::set_Cnt_Pos_MORF()
{
    int x = 20, y = 230;
    for (int i = controlCount; i < maxControls; ++i)
    {
        slots[static_cast<size_t>(i)] = {x, y, 74, 80};
        x += 88;
        // The test comes after the step, so a control still fits at x 900. That makes 11 in a row,
        // from 20 to 900, and the 33 controls after the standard seven fill three rows at y 230,
        // 320 and 410.
        if (x > 900)
        {
            y += 90;
            x = 20;
        }
    }
}

void PrgSelClass::set_Cnt_Pos_ZB5()
{
    int i = controlCount;
    // Six places lie above the switches. The rest start below the drawbars, seven to a row from x
    // 312 to 864, so the 15 controls left after the first 25 end with two in a second row at y
    // 502.
    for (int c = 0; c < 6 && i < maxControls; ++c, ++i)
        slots[static_cast<size_t>(i)] = {372 + 92 * c, 36, 74, 80};
    int x = 312, y = 416;
    for (; i < maxControls; ++i)
    {
        slots[static_cast<size_t>(i)] = {x, y, 74, 80};
        x += 92;
        if (x > 924)
        {
            y += 86;
            x = 312;
        }
    }
}

// The program's own list, then those of its Insert, Aux 1 and Aux 2 chains;
// what does not fit in the 40 controls is left out.
void PrgSelClass::set_Controls(bool organ)
{
    juce::Array<int> assigned;
    state.road.Read(
        [&]
        {
            const auto& vp = state.vpHolder;
            const auto add =
                [&](const VP_HolderClass::Counts& counts, int (VP_HolderClass::*entry)(int, int) const)
            {
                const int count = counts[static_cast<size_t>(channel)];
                for (int j = 0; j < count; ++j) assigned.add((vp.*entry)(channel, j));
            };
            add(vp.countPRG, &VP_HolderClass::get_vpPRG);
            add(vp.countINS, &VP_HolderClass::get_vpINS);
            add(vp.countAX1, &VP_HolderClass::get_vpAX1);
            add(vp.countAX2, &VP_HolderClass::get_vpAX2);
        });
    for (const int cc : assigned)
    {
        if (controlCount == maxControls) return;
        if (cc < 0 || cc > 127 || (organ && ZB5ControlExist(cc))) continue;
        const int kind = KindOf(cc);
        auto& slot = slots[static_cast<size_t>(controlCount)];
        // Shortens the stored rectangle itself, before Place reads it. The next layout writes the
        // full height of 80 again.
        if (kind == ZivContPushButton) slot.setHeight(50);
        const int row = APT::CcRow(channel, cc);
        auto& control = Place(state.road.Read([&] { return state.autoParam.Name(row); }), 0, 127, kind);
        control.SetBackground(backdrop);
        Bind(control, row);
    }
}

// ---- backdrops ------------------------------------------------------------------------

void PrgSelClass::SetBackdrop()
{
    // Only the layout key is compared, so programs sharing a layout reuse the picture. Anything
    // else that should change it has to make renderedKey differ first.
    if (layoutKey == renderedKey) return;
    renderedKey = layoutKey;
    backdrop = juce::Image(juce::Image::RGB, juce::jmax(1, getWidth()), juce::jmax(1, getHeight()), false);
    if (layoutKey == organKey)
        draw_Arrange_ZB5();
    else
        draw_Arrange_MORF();
}

void PrgSelClass::draw_Arrange_MORF()
{
    juce::Graphics g(backdrop);
    g.fillAll(juce::Colour(panelFill));
    g.drawImage(panelImage, 0, 0, 960, 198, 0, 0, 960, 142);
    // A panel wider than the 960 pixels drawn above is filled by stretching a 10-pixel strip of
    // the picture over the remainder, 240 pixels for a panel of 1200.
    if (panelWidth > 960) g.drawImage(panelImage, 960, 0, panelWidth - 960, 198, 960, 0, 10, 142);
    g.drawImage(panelImage, 0, 198, panelWidth, 24, 0, 142, 100, 24);
}

void PrgSelClass::draw_Arrange_ZB5()
{
    juce::Graphics g(backdrop);
    g.fillAll(juce::Colour(panelFill));
    g.drawImage(panelImage, 0, 12, 100, 221, 0, 0, 100, 221);
    g.drawImageAt(panelImage, 100, 12);
    g.setFont(juce::Font("Arial", 13.0f, juce::Font::plain));
    g.setColour(juce::Colour(footageColour));
    // Relies on the nine drawbars taking the indices just before the switches, as
    // setDrawbarsSwitches places them.
    const int firstDrawbar = firstSwitch - 9;
    for (int j = 0; j < 9; ++j)
    {
        const auto bar = slots[static_cast<size_t>(firstDrawbar + j)];
        g.drawText(drawbarLooks[j].footage, bar.getX() - 2, bar.getY() + 178, bar.getWidth(), 12,
                   juce::Justification::centred, false);
    }
    const auto centre = [this](int j)
    {
        const auto s = slots[static_cast<size_t>(firstSwitch + j)];
        return static_cast<float>(s.getX() + s.getWidth() / 2);
    };
    const float y = static_cast<float>(drawbarY);
    // Draws two legs and two arms that leave a gap for the text. From switch 1 to 3 the centres
    // are 132 apart, so arms of 16 leave 100; from 4 to 7 they are 198 apart, so arms of 54 leave
    // 90.
    const auto bracket = [&](int from, int to, float rise, float arm, const char* text)
    {
        const float xl = centre(from), xr = centre(to);
        g.drawLine(xl, y - rise, xl, y - 16);
        g.drawLine(xr, y - rise, xr, y - 16);
        g.drawLine(xl, y - 16, xl + arm, y - 16);
        g.drawLine(xr - arm, y - 16, xr, y - 16);
        g.drawText(text, juce::Rectangle<float>(xl, y - 24, xr - xl, 12), juce::Justification::centred,
                   false);
    };
    bracket(1, 3, 30, 16, "Chorus / Vibrato");
    bracket(4, 7, 26, 54, "Percussion");
    if (panelWidth >= 977) g.drawImage(panelImage, 1076, 12, panelWidth - 976, 221, 956, 0, 10, 221);
}
