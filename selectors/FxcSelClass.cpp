/*
 * Offers the stored FX chains in a list, whole or narrowed to one effect type, and reports the
 * choice as event words. The constructor builds the fixed children, but the list grid exists only
 * after MakeBanks, which therefore comes before any sorting or choosing. FxcShowMe then records
 * channel, slot and chain, works out the centring offset contentX and lays everything out from it.
 * Painting relies on the grid and display positions remembered by that layout.
 */
#include "selectors/FxcSelClass.h"

#include "base/EventCodes.h"
#include "base/PanelId.h"
#include "widgets/FeelAndLook.h"

namespace
{
bool IsChainSlot(int type)
{
    return type == SelType::insertChain || type == SelType::aux1Chain || type == SelType::aux2Chain;
}
} // namespace

FxcSelClass::FxcSelClass(MidiCntrState& s, bool)
    : SelectorPanel(s, SelType::insertChain, PanelId::fxChainSelector, -3200)
{
    setWantsKeyboardFocus(true);
    lcd = std::make_unique<LCD_Comp>(LCD_FXC, lcdWidth, lcdHeight);
    lcd->ScaleMe(0, 0, 1.0f);
    lcd->Set_LCD(0, 0, 0, {}, {}, {}, {});
    addAndMakeVisible(*lcd);

    MakeKeypad({{786, 843, 900}, {28, 64, 100, 136}, {45, 34}, {716, 136}, {660, 136}, {45, 34}});
    MakeKnob({660, 28});
    InitFunctionButtons();
    InitCategoryButtons();
    // No grid exists yet at this point; MoveEverything allows for that and places the rest with an
    // offset of 0.
    MoveEverything();
}

void FxcSelClass::InitFunctionButtons()
{
    // The order of these two calls gives CLOSE index 0 and SELECT NONE index 1, which
    // FunctionPressed and PlaceClose rely on.
    AddButton(functionButtons, "CLOSE", 0, ZivButCentred, 12.0f, {790, 500, 60, 36}, false);
    AddButton(functionButtons, "SELECT NONE", 0, ZivButCentred, 12.0f, {370, 480, 100, 36}, false);
}

void FxcSelClass::InitCategoryButtons()
{
    // Three rows of six: type 7 sits in column 1 of row 1, at x = 370 + 84 = 454 and y = 300 + 60
    // = 360. Each button's index equals its type number, which SortBank uses to find the caption.
    for (int k = 0; k < typeCount; ++k)
        AddButton(categoryButtons, DataMBHolderClass::CategoryFXC(k), firstCategoryId + k, ZivButStandard,
                  12.0f, {370 + 84 * (k % 6), 300 + 60 * (k / 6), 72, 36}, true);
    // "------" names no FX type: pressing it changes nothing.
    categoryButtons[0]->removeChangeListener(this);
    // Added after the 18 types, so that it takes index 18 and leaves theirs alone.
    AddButton(categoryButtons, "ALL", allId, ZivButStandard, 12.0f, {370, 242, 68, 34}, true);
}

void FxcSelClass::MakeBanks(int type)
{
    selType = type;
    MakeGrid(state.qn8.fxChainBank->store, {50, 180, 0, 0}, 242, 274, 544);
    // The new grid knows nothing of the current centring, so the layout is applied again.
    MoveEverything();
}

void FxcSelClass::FxcShowMe(int ch, int s, int x, int y, int w, int h, int c)
{
    channel = ch;
    slot = s;
    chain = c;
    shown = true;
    BringToFront();
    Record();
    // A panel 1210 wide gives an offset of 100. One narrower than the content gives a negative
    // offset, which cuts both sides equally.
    contentX = (w - contentWidth) / 2;
    setBounds(x, y, w, h);
    // Follows setBounds because CLOSE is placed from the panel's height. It is called outright
    // since resized places CLOSE alone.
    MoveEverything();
    // Needs channel and slot stored above: UpdateMe leaves the display alone when they differ from
    // its arguments.
    UpdateMe(ch, s, c);
    setVisible(true);
    // Escape reaches it, whatever the click that opened it left the focus on.
    if (isShowing()) grabKeyboardFocus();
    Repaint();
}

void FxcSelClass::MoveEverything()
{
    const int x0 = contentX;
    lcd->MoveMe(x0 + 386, 44);
    // Remembered for PaintBackdrop, which draws the frame around the display at this spot.
    lcdPosition = lcd->getPosition();
    if (grid != nullptr)
    {
        grid->MoveMe(x0 + 36, 36);
        gridFrame = grid->getBounds();
    }
    knob->Move_H(x0, 0);
    for (auto* group : {&categoryButtons, &keypadButtons, &functionButtons})
        for (auto* button : *group) button->Move_H(x0, 0);
    // Comes last, because the loop above has just moved CLOSE along with its group.
    PlaceClose();
}

bool FxcSelClass::keyPressed(const juce::KeyPress& key)
{
    if (key != juce::KeyPress::escapeKey) return false;
    functionButtons[closeIndex]->Action();
    return true;
}

// CLOSE keeps to the content's lower right, whatever showed the panel last.
void FxcSelClass::PlaceClose()
{
    functionButtons[closeIndex]->setPosition(contentX + 930, getHeight() - 70, 60, 36);
}

void FxcSelClass::resized()
{
    PlaceClose();
}

juce::String FxcSelClass::SlotLine(int ch, int s)
{
    const char* name = s == SelType::insertChain ? " Insert"
                       : s == SelType::aux1Chain ? " AUX 1"
                       : s == SelType::aux2Chain ? " AUX 2"
                                                 : nullptr;
    return name == nullptr ? juce::String() : "Ch. " + juce::String(ch + 1) + name;
}

void FxcSelClass::UpdateMe(int ch, int s, int c)
{
    chain = c;
    if (ch != channel || s != slot) return;
    int mainCategory = 0, subCategory = 0;
    juce::String name, category;
    state.road.Read(
        [&]
        {
            const auto& store = state.qn8.fxChainBank->store;
            mainCategory = store.GetObjCat_M(c);
            subCategory = store.GetObjCat_S(c);
            name = store.GetObjName(c);
            category = store.GetCategory_M(c);
        });
    lcd->Set_LCD(c, mainCategory, subCategory, name, category, SlotLine(ch, s), {});
}

void FxcSelClass::SortBank(int mode, int value)
{
    // Only a type listing for a chain slot is handled here; other modes and slot types take the
    // base class's way.
    if (mode != listCategory || !IsChainSlot(selType))
    {
        SelectorPanel::SortBank(mode, value);
        return;
    }
    // The upper bound also keeps out index 18, ALL, which is no effect type.
    if (grid == nullptr || value < 0 || value >= typeCount) return;
    // A chain holding two effects of the type is filed twice; it is listed once.
    juce::Array<int> chains;
    // The button's caption is the search key, so it has to remain the type name that CategoryFXC
    // gave it.
    for (const int n : state.qn8.fxChainBank->Get_FXBoxType(categoryButtons[value]->caption))
        chains.addIfNotAlreadyThere(n);
    grid->PopulateArray(chains);
}

// The grid reports chain 0 as chosen while its own highlight stays.
void FxcSelClass::SelectNone()
{
    if (grid == nullptr) return;
    const int kept = grid->selectedItem;
    // The 0 has to stand while Format_Message runs. The kept item returns before JUCE gets to
    // paint, so the 0 is not seen in the list.
    grid->selectedItem = 0;
    grid->Format_Message(EventCodes::selected);
    grid->selectedItem = kept;
}

void FxcSelClass::FunctionPressed(int index)
{
    if (index == closeIndex)
        Post(MakeEventWord(EventCodes::close, 0, 0, 0, 0));
    else if (index == selectNoneIndex)
        SelectNone();
}

void FxcSelClass::PaintBackdrop(juce::Graphics& g)
{
    auto& look = state.feelAndLook;
    g.fillAll(juce::Colour(0xff191919));
    look.MakeRackPanelSEL(g, contentX, 0, contentWidth, contentHeight, 0xff161616);
    look.MakeRamka(g, gridFrame.getX(), gridFrame.getY(), gridFrame.getWidth(), gridFrame.getHeight());
    look.MakeLCDFrame(g, lcdPosition.x, lcdPosition.y, 280, 150, lcd->getWidth(), lcd->getHeight());
    DropShadows(g, 0, 0);
}
