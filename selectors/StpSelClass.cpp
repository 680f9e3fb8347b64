#include "selectors/StpSelClass.h"

#include "base/EventCodes.h"
#include "base/PanelId.h"
#include "link/MidiCntrState.h"

namespace
{
constexpr int listBank = 1;
constexpr int listAll = 4;

constexpr juce::uint32 backColour = 0xff191919;
constexpr juce::uint32 rackColour = 0xff161616;
// Where the setup screen lies inside the display.
constexpr int lcdScreenWidth = 212, lcdScreenHeight = 103;

int IndexOf(const juce::OwnedArray<ZivBut>& group, const juce::ChangeBroadcaster* source)
{
    for (int i = 0; i < group.size(); ++i)
        if (static_cast<const juce::ChangeBroadcaster*>(group.getUnchecked(i)) == source) return i;
    return -1;
}
} // namespace

StpSelClass::StpSelClass(MidiCntrState& s) : state(s)
{
    setOpaque(true);
    InitNumericButtons();
    InitBankButtons();
    InitFunctionButtons();
    zones->setPosition(310, 174, 594, 460);
    zones->setVisible(true);
    zones->SetMe();
    MoveEverything();
}

StpSelClass::~StpSelClass()
{
    grid->removeChangeListener(this);
    knob->removeChangeListener(this);
    if (favorites == nullptr) return;
    favorites->closeButton.removeChangeListener(this);
    for (auto* b : favorites->buttons) b->removeChangeListener(this);
    favorites->assignKnob->removeChangeListener(this);
}

ZivBut* StpSelClass::AddButton(juce::OwnedArray<ZivBut>& group, const juce::String& caption, int id,
                               int style, float fontSize, juce::Rectangle<int> at, bool led)
{
    auto* button = group.add(new ZivBut(caption, id, style, false, fontSize));
    button->textColour = 0xffffffff;
    button->showLED = led;
    button->setPosition(at.getX(), at.getY(), at.getWidth(), at.getHeight());
    button->posH = at.getPosition();
    addAndMakeVisible(button);
    button->addChangeListener(this);
    return button;
}

void StpSelClass::InitNumericButtons()
{
    static const char* const captions[] = {"1", "2", "3", "4",     "5", "6",
                                           "7", "8", "9", "Clear", "0", "Enter"};
    static constexpr int ids[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, keyClear, 0, keyEnter};
    static constexpr int columns[] = {779, 839, 899};
    static constexpr int rows[] = {17, 53, 89, 125};
    for (int j = 0; j < 12; ++j)
        AddButton(keypadButtons, captions[j], ids[j], ZivButStandard, 12.0f,
                  {columns[j % 3], rows[j / 3], 48, 34}, false);
    AddButton(keypadButtons, {}, keyNext, ZivButStandard, 15.0f, {709, 125, 48, 34}, false);
    AddButton(keypadButtons, {}, keyPrevious, ZivButStandard, 15.0f, {653, 125, 48, 34}, false);

    knob = std::make_unique<BigKnob>();
    knob->setPosition(0, 0, 120, 120);
    juce::Image picture(juce::Image::ARGB, 200, 200, true);
    {
        juce::Graphics g(picture);
        MakeRackPanelForKnob(g, 0, 0, 200, 200);
    }
    knob->SetBackDrop(picture);
    knob->posH = {653, 17};
    addAndMakeVisible(*knob);
    knob->addChangeListener(this);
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

    grid = std::make_unique<ZivGrid>(state.qn8.setupBank->store);
    addChildComponent(*grid);
    grid->addChangeListener(this);
    grid->scrollX = 210;
    grid->Initialize({40, 160, 0, 0});
    grid->InitializeProp(128, 34, 2);
    grid->LoadColorSet(0);
    grid->setVisible(true);
    grid->setPosition(0, 0, 240, 544);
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

// ---- showing --------------------------------------------------------------

void StpSelClass::StpShowMe(int x, int y, int w, int h)
{
    shown = true;
    BringToFront();
    MoveEverything();
    setVisible(true);
    setBounds(x, y, w, h);
    repaint();
}

void StpSelClass::HideMe()
{
    savedBounds = getBounds();
    shown = false;
    setVisible(false);
    setBounds(-3800, -3000, 50, 50);
}

void StpSelClass::RestoreMe()
{
    setBounds(savedBounds);
    shown = true;
    BringToFront();
    setVisible(true);
    Record();
}

void StpSelClass::BringToFront()
{
    setAlwaysOnTop(false);
    setAlwaysOnTop(true);
}

void StpSelClass::Record()
{
    state.previousPanel = state.currentPanel;
    state.currentPanel = PanelId::setupSelector;
}

// ---- listing ----------------------------------------------------------------

void StpSelClass::SortBank(int mode, int value)
{
    sortMode = mode;
    sortValue = value;
    grid->Populate(mode, value);
}

void StpSelClass::PressBank(int i)
{
    bankButtons[currentBank]->SetValue(false);
    currentBank = i;
    bankButtons[i]->SetValue(true);
    const int id = bankButtons[i]->id;
    if (id <= lastBankId)
        SortBank(listBank, id);
    else if (id == allId)
        SortBank(listAll, 0);
}

void StpSelClass::UpdateMe(int number)
{
    int mainCategory = 0, subCategory = 0;
    juce::String name, category;
    {
        const juce::ScopedLock sl(state.stateLock);
        auto& store = state.qn8.setupBank->store;
        mainCategory = store.GetObjCat_M(number);
        subCategory = store.GetObjCat_S(number);
        name = store.GetObjName(number);
        category = store.GetCategory_M(number);
    }
    lcd->Set_LCD(number, mainCategory, subCategory, name, category, "", "");
    zones->UpdateMe(state.qn8.multiEdit.get());
}

void StpSelClass::SelectUserItem(int number)
{
    PressBank(userIndex);
    grid->SelectItem(number, true);
    PressBank(userIndex);
}

void StpSelClass::command_EDIT()
{
    Post(Word(EventCodes::edit, 0, 0));
}

void StpSelClass::ManualEntry(int key)
{
    switch (key)
    {
    case keyClear:
        lcd->Clear_Insert();
        break;
    case keyEnter:
        SortBank(listAll, 0);
        grid->SelectItem(lcd->insertNum, true);
        break;
    case keyPrevious:
        grid->Increment(-1);
        break;
    case keyNext:
        grid->Increment(1);
        break;
    default:
        lcd->Insert_Digit(key);
        break;
    }
}

void StpSelClass::Post(EventWord word)
{
    eventQueue.add(word);
    sendChangeMessage();
}

EventWord StpSelClass::Word(int code, int id, int value) const
{
    return MakeEventWord(code, id, selType, grid->listChannel, value);
}

// ---- messages ---------------------------------------------------------------

void StpSelClass::changeListenerCallback(juce::ChangeBroadcaster* source)
{
    if (source == grid.get())
    {
        for (const auto word : grid->events) eventQueue.add(word);
        grid->events.clearQuick();
        sendChangeMessage();
        return;
    }
    if (const int i = IndexOf(bankButtons, source); i >= 0) return PressBank(i);
    if (const int i = IndexOf(keypadButtons, source); i >= 0) return ManualEntry(keypadButtons[i]->id);
    if (const int i = IndexOf(functionButtons, source); i >= 0)
        return i == editIndex ? command_EDIT() : ShowFavorites();
    if (source == knob.get()) return grid->Increment(knob->direction);
    if (favorites != nullptr) FavoriteAction(source);
}

// ---- favourites ---------------------------------------------------------------

void StpSelClass::InitFavorites()
{
    favorites = std::make_unique<FavoriteCont>(state, FavoriteCont::multiMode);
    addChildComponent(*favorites);
    favorites->setBounds(-100, -100, 0, 0);
    favorites->closeButton.addChangeListener(this);
    for (auto* b : favorites->buttons) b->addChangeListener(this);
    favorites->assignKnob->addChangeListener(this);
}

void StpSelClass::ShowFavorites()
{
    if (favorites == nullptr) InitFavorites();
    favorites->ShowMe(0, 0, getWidth(), getHeight(), false);
}

void StpSelClass::SetFavorites(int slot, int kind, int number)
{
    favorites->SetOneFavorite(slot, kind, number);
    if (kind != FavoriteCont::multiMode || number <= 0) return;
    if (sortMode != listAll) SortBank(listAll, 0);
    grid->SelectItem(number, true);
}

void StpSelClass::FavoriteAction(juce::ChangeBroadcaster* source)
{
    if (source == &favorites->closeButton)
    {
        favorites->setVisible(false);
        favorites->setBounds(-100, -100, 0, 0);
        return;
    }
    if (source == favorites->assignKnob.get()) return AssignKnobChanged();
    for (int i = 0; i < favorites->buttons.size(); ++i)
        if (source == favorites->buttons[i]) return FavoritePressed(i);
}

void StpSelClass::FavoritePressed(int i)
{
    auto& pressed = *favorites->buttons[i];
    if (pressed.clickCode == FavBut::heldCode)
    {
        favorites->assignKnob->id = static_cast<juce::uint8>(i);
        Post(Word(EventCodes::valueEntry, 0, 0));
        if (pressed.selected)
        {
            pressed.selected = false;
            pressed.repaint();
        }
        return;
    }
    if (pressed.clickCode == FavBut::pressedCode && pressed.number > 0)
    {
        if (pressed.kind == FavoriteCont::programMode)
            return Post(Word(EventCodes::otherFavourite, i, pressed.number));
        SortBank(listAll, 0);
        grid->SelectItem(pressed.number, true);
    }
    HighlightAlone(i);
}

void StpSelClass::HighlightAlone(int i)
{
    for (int n = 0; n < favorites->buttons.size(); ++n)
    {
        auto& b = *favorites->buttons[n];
        if (b.selected == (n == i)) continue;
        b.selected = n == i;
        b.repaint();
    }
}

// The first number the knob reports becomes the favourite its id names; a
// request for the value entry ends the walk.
void StpSelClass::AssignKnobChanged()
{
    auto& knob = *favorites->assignKnob;
    for (int n = 0; n < knob.eventQueue.size(); ++n)
    {
        const auto word = knob.eventQueue[n];
        if (EventCode(word) == EventCodes::valueEntry) break;
        if (EventCode(word) != EventCodes::valueChanged) continue;
        eventQueue.add(word);
        knob.eventQueue.clearQuick();
        SetFavorites(knob.id, FavoriteCont::multiMode, knob.value);
        return;
    }
    knob.eventQueue.clearQuick();
}

// ---- painting ---------------------------------------------------------------

void StpSelClass::paint(juce::Graphics& g)
{
    if (!shown) return;
    if (backdrop.getBounds() != getLocalBounds())
    {
        backdrop =
            juce::Image(juce::Image::RGB, juce::jmax(1, getWidth()), juce::jmax(1, getHeight()), false);
        juce::Graphics painter(backdrop);
        painter.fillAll(juce::Colour(backColour));
        MakeRackPanel(painter, 0, 0, getWidth(), getHeight());
    }
    g.drawImageAt(backdrop, 0, 0);
}

void StpSelClass::MakeRackPanel(juce::Graphics& g, int x, int y, int w, int h)
{
    state.feelAndLook.MakeRackPanelSEL(g, x, y, w, h, rackColour);
    state.feelAndLook.MakeRamka(g, gridFrame.getX(), gridFrame.getY(), gridFrame.getWidth(),
                                gridFrame.getHeight());
    // Round the setup screen, which the display centres in itself.
    state.feelAndLook.MakeLCDFrame(g, lcdPosition.x + lcd->screenX, lcdPosition.y + lcd->screenY, lcdWidth,
                                   lcdHeight, lcdScreenWidth, lcdScreenHeight);
    for (auto* group : {&bankButtons, &functionButtons, &keypadButtons})
        for (auto* b : *group) b->DropShadow(g, 0, 0, 2, 3);
}

void StpSelClass::MakeRackPanelForKnob(juce::Graphics& g, int x, int y, int w, int h)
{
    g.setColour(juce::Colour(backColour));
    g.fillRect(x, y, w, h);
    state.feelAndLook.MakeRackPanelSEL(g, x, y, w, h, rackColour);
}
