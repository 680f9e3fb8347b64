/*
 * Runs one selector panel for six kinds of small objects, with the differences held in constant
 * ObjSelKind records. The constructor makes the buttons, keypad, knob and a hidden display;
 * MakeBanks then adds the list grid and, once, the bank buttons; ShowMe centres it all and shows
 * the panel. A kind without a holder function never gets a grid, so the layout and painting code
 * checks for one.
 */
#include "selectors/ObjSelClass.h"

#include "base/EventCodes.h"
#include "base/PanelId.h"
#include "widgets/FeelAndLook.h"

namespace ObjSelKinds
{
// The holder is a lambda without captures, stored as a plain function pointer. It finds the bank
// only when called with a QN8Class, so these records can be built before any such object exists.
const ObjSelKind keyMaps{SelType::keyMaps,
                         PanelId::keyMapSelector,
                         -3300,
                         [](QN8Class& q) -> DataMBHolderClass* { return &q.keyMapBank.store; },
                         {160, 44}};
// With a null holder MakeBanks stops early: no grid, no bank buttons, and the display stays
// hidden.
const ObjSelKind algorithms{SelType::algorithms, PanelId::algSelector, -3100, nullptr, {160, 44}};
const ObjSelKind intonations{SelType::intonations,
                             PanelId::intonationSelector,
                             -3400,
                             [](QN8Class& q) -> DataMBHolderClass* { return &q.intervalBank.store; },
                             {160, 44}};
const ObjSelKind songs{SelType::songs,
                       PanelId::songSelector,
                       -3700,
                       [](QN8Class& q) -> DataMBHolderClass* { return &q.songBank.store; },
                       {116, 30}};
const ObjSelKind velocityPatterns{SelType::velocityPatterns,
                                  PanelId::velocitySelector,
                                  -3500,
                                  [](QN8Class& q) -> DataMBHolderClass* { return &q.velocityBank.store; },
                                  {160, 44}};
const ObjSelKind shiftPatterns{SelType::shiftPatterns,
                               PanelId::shiftSelector,
                               -3900,
                               [](QN8Class& q) -> DataMBHolderClass* { return &q.shiftBank.store; },
                               {160, 44}};
} // namespace ObjSelKinds

// The kind is held by reference, so it must outlive the panel. The constants above do; a temporary
// would not.
ObjSelClass::ObjSelClass(MidiCntrState& s, const ObjSelKind& k)
    : SelectorPanel(s, k.selType, k.panelId, k.parkX), kind(k)
{
    AddButton(functionButtons, "EDIT", 6, ZivButStandard, 12.0f, {36, 44, 60, 20}, false);
    // Its home lies 1000 left of the content, out of view at ordinary panel widths. It still takes
    // up index 1, which keeps OK at index 2.
    AddButton(functionButtons, "LIBRARY", 6, ZivButStandard, 12.0f, {-1000, 30, 60, 36}, false);
    AddButton(functionButtons, "OK", 0, ZivButStandard, 12.0f, {820, 518, 60, 20}, false);
    MakeKnob({654, 30});
    MakeKeypad({{784, 830, 876}, {28, 64, 100, 136}, {44, 34}, {714, 136}, {654, 136}, {40, 34}});
    lcd = std::make_unique<LCD_Comp>(LCD_NORM, 212, 103);
    addChildComponent(*lcd);
}

void ObjSelClass::MakeBanks()
{
    selType = kind.selType;
    if (kind.holder == nullptr) return;
    auto& holder = *kind.holder(state.qn8);
    MakeGrid(holder, {50, 180, 0, 0}, 242, 274, 476);
    // A second call replaces the grid but keeps these buttons; another set would be appended
    // behind the first.
    if (bankButtons.isEmpty()) MakeBankButtons(holder);
}

// Bank 0 (the objects numbered up to 1024) and ALL; the display names no
// object until the screen manager acts on a choice.
void ObjSelClass::MakeBankButtons(DataMBHolderClass& holder)
{
    AddButton(bankButtons, {}, 0, ZivButStandard, 12.0f, {426, 28, 54, 34}, true);
    allButton = AddButton(bankButtons, "ALL", allId, ZivButStandard, 12.0f, {370, 136, 54, 34}, true);
    lcd->Set_LCD(0, 0, 0, "Nam", holder.GetCategory_M(0), {}, {});
    lcd->ScaleMe(0, 0, 1.0f);
    lcd->setVisible(true);
}

void ObjSelClass::ShowMe(int x, int y, int w, int h)
{
    shown = true;
    BringToFront();
    setVisible(true);
    Record();
    // A width of 1150 gives an offset of 100. The offset comes from the argument w and not from
    // the current size, so the children can be placed before setBounds.
    contentX = (w - contentWidth) / 2;
    lcd->MoveMe(contentX + kind.lcdAt.x, kind.lcdAt.y);
    lcdPosition = lcd->getPosition();
    if (grid != nullptr)
    {
        grid->MoveMe(contentX + 30, 132);
        // Taken after the move, since PaintBackdrop draws the list's frame from it.
        gridFrame = grid->getBounds();
    }
    knob->Move_H(contentX, 0);
    for (auto* group : {&bankButtons, &keypadButtons, &functionButtons})
        for (auto* button : *group) button->Move_H(contentX, 0);
    setBounds(x, y, w, h);
    Repaint();
}

void ObjSelClass::FunctionPressed(int index)
{
    // A press at the EDIT or LIBRARY index posts nothing from here.
    if (index == okIndex) Post(MakeEventWord(EventCodes::close, 0, 0, 0, 0));
}

void ObjSelClass::PaintBackdrop(juce::Graphics& g)
{
    auto& look = state.feelAndLook;
    g.fillAll(juce::Colour(0xff191919));
    look.MakeRackPanelSEL(g, contentX, 0, contentWidth, contentHeight, 0xff161616);
    if (grid != nullptr)
        look.MakeRamka(g, gridFrame.getX(), gridFrame.getY(), gridFrame.getWidth(), gridFrame.getHeight());
    look.MakeLCDFrame(g, lcdPosition.x, lcdPosition.y, 320, 84, lcd->getWidth(), lcd->getHeight());
    DropShadows(g, 0, 0);
}
