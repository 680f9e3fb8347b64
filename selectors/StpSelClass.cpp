#include "selectors/StpSelClass.h"

#include "base/EventCodes.h"
#include "base/ObjType.h"
#include "base/PanelId.h"
#include "widgets/FeelAndLook.h"

namespace
{
// Where the setup screen lies inside the display.
constexpr int lcdScreenWidth = 212, lcdScreenHeight = 103;
} // namespace

StpSelClass::StpSelClass(MidiCntrState& s)
    : SelectorPanel(s, selTypeSetups, PanelId::setupSelector, -3800, FavoriteCont::multiMode)
{
    InitNumericButtons();
    InitBankButtons();
    InitFunctionButtons();
    zones->setPosition(310, 174, 594, 460);
    zones->setVisible(true);
    zones->SetMe();
    MoveEverything();
}

StpSelClass::~StpSelClass() = default;

void StpSelClass::InitNumericButtons()
{
    MakeKeypad({{779, 839, 899}, {17, 53, 89, 125}, {48, 34}, {709, 125}, {653, 125}, {48, 34}});
    MakeKnob({653, 17});
}

void StpSelClass::InitBankButtons()
{
    AddButton(bankButtons, "FACTORY", 0, ZivButStandard, 11.0f, {280, 50, 60, 34}, true);
    AddButton(bankButtons, "USER", 1, ZivButStandard, 11.0f, {280, 90, 60, 34}, true);
    AddButton(bankButtons, "ALL", allId, ZivButStandard, 11.0f, {280, 10, 60, 34}, true);

    lcd = std::make_unique<LCD_Comp>(LCD_MLT, lcdWidth, lcdHeight);
    lcd->ScaleMe(0, 0, 1.0f);
    lcd->Set_LCD(0, 0, 0, "", "", "", "");
    addAndMakeVisible(*lcd);

    zones = std::make_unique<ZonesArray>(state, false);
    addChildComponent(*zones);

    MakeGrid(state.qn8.setupBank->store, {40, 160, 0, 0}, 210, 240, 544);
}

void StpSelClass::InitFunctionButtons()
{
    AddButton(functionButtons, "EDIT", 0, ZivButCentred, 12.0f, {280, 136, 60, 36}, false);
    AddButton(functionButtons, "FAVORITES", 0, ZivButCentred, 12.0f, {40, 590, 100, 36}, false);
}

void StpSelClass::MoveEverything()
{
    lcd->MoveMe(350, 16);
    grid->MoveMe(24, 24);
    lcdPosition = lcd->getPosition();
    gridFrame = grid->getBounds();
    knob->Move_H(0, 0);
    for (auto* group : {&functionButtons, &bankButtons, &keypadButtons})
        for (auto* b : *group) b->Place(b->posH.x, b->posH.y);
    zones->setBounds(zones->position);
}

void StpSelClass::StpShowMe(int x, int y, int w, int h)
{
    shown = true;
    FavoritesAnew();
    BringToFront();
    MoveEverything();
    setVisible(true);
    setBounds(x, y, w, h);
    Repaint();
}

void StpSelClass::UpdateMe(int number)
{
    int shown = number, mainCategory = 0, subCategory = 0;
    juce::String name, category;
    state.road.Read(
        [&]
        {
            auto& store = state.qn8.setupBank->store;
            // The setup the edit buffer holds is named as it holds it, as the
            // instrument does once read; one no stored number is known for,
            // by its name alone.
            if (const int held = state.bufferSetup; held == number || held == 0)
            {
                shown = held;
                name = state.qn8.multiEdit->Common().GETNAME();
                // Until a setup chosen is read, the name the instrument gave
                // when asked, and nothing of the bank's note, which may be an
                // older setup's.
                if (held == number && name.trim().isEmpty())
                {
                    name = state.seenSlots.At(ObjType::setup, number).name;
                    return;
                }
            }
            else
                name = store.GetObjName(number);
            mainCategory = store.GetObjCat_M(shown);
            subCategory = store.GetObjCat_S(shown);
            category = store.GetCategory_M(shown);
        });
    lcd->Set_LCD(shown, mainCategory, subCategory, name, category, "", "");
    zones->UpdateMe(state.qn8.multiEdit.get());
}

void StpSelClass::ShowSetup(int channel, int number)
{
    grid->SetParams(selTypeSetups, channel);
    SortBank(listAll, 0);
    UpdateMe(number);
    // The row of the setup the display names; none for one no stored
    // number is known for.
    grid->ShowItem(lcd->number);
}

void StpSelClass::PartChanged()
{
    // A start's read may find the setup under another number, or none, and
    // another name: the display follows, and the list marks the number.
    const auto [held, name] = state.road.Read(
        [&] { return std::pair(state.bufferSetup, state.qn8.multiEdit->Common().GETNAME()); });
    if (held == lcd->number && name == lcd->objName)
    {
        zones->UpdateMe(state.qn8.multiEdit.get());
        return;
    }
    ListNoted(held);
    grid->ShowItem(held);
    UpdateMe(held);
}

void StpSelClass::command_EDIT()
{
    Post(Word(EventCodes::edit, 0, 0));
}

void StpSelClass::FunctionPressed(int index)
{
    if (index == editIndex)
        command_EDIT();
    else if (index == favoritesIndex)
        ShowFavorites();
}

void StpSelClass::PaintBackdrop(juce::Graphics& g)
{
    // The fill and rack panel behind the knob, over the whole browser.
    MakeRackPanelForKnob(g, 0, 0, getWidth(), getHeight());
    state.feelAndLook.MakeRamka(g, gridFrame.getX(), gridFrame.getY(), gridFrame.getWidth(),
                                gridFrame.getHeight());
    // Round the setup screen, which the display centres in itself.
    state.feelAndLook.MakeLCDFrame(g, lcdPosition.x + lcd->screenX, lcdPosition.y + lcd->screenY, lcdWidth,
                                   lcdHeight, lcdScreenWidth, lcdScreenHeight);
    DropShadows(g, 0, 0);
}
