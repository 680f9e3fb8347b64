/*
 * Shows numbered favourite buttons in a grid and keeps them in step with a byte block held by the
 * shared state. For display, ShowBlock decodes the block and DisplayOneFavorite fetches each name
 * from the program or setup bank. For a change, SetOneFavorite writes the entry into the block,
 * saves it and then redraws from the block, so the buttons follow the stored data. Since the block
 * belongs to the state, another panel on that state sees a change when it next runs ShowBlock. The
 * constructor has to make the buttons before it scrolls or fills them.
 */
#include "selectors/FavoriteCont.h"

#include "link/DataFiles.h"

FavoriteCont::FavoriteCont(MidiCntrState& s, int m) : state(s), mode(m)
{
    setWantsKeyboardFocus(true);
    addAndMakeVisible(closeButton);
    closeButton.textColour = 0xffffffff;
    closeButton.SetValue(false);
    closeButton.posH = mode == multiMode ? juce::Point<int>(916, 622) : juce::Point<int>(916, 560);
    closeButton.setPosition(0, 0, 60, 36);

    // The buttons start as hidden children and only the first 20 are made visible below. The other
    // twelve still receive their data, so indexes up to 31 stay valid.
    for (int n = 0; n < count; ++n) addChildComponent(buttons.add(new FavBut()));
    const int top = mode == multiMode ? 102 : 40;
    // The column is n % 4 and the row n / 4. In the multi panel button 6 lands at x = 12 + 224 * 2
    // = 460 and y = 102 + 110 = 212.
    for (int n = 0; n < count; ++n) buttons[n]->posH = {12 + 224 * (n % columns), top + 110 * (n / columns)};
    for (auto* b : buttons) b->ScaleMe(0, 0, 1.0f);
    for (int n = 0; n < shownCount; ++n) buttons[n]->setVisible(true);
    PositionFavs(state.favoritesScroll);

    assignKnob = std::make_unique<VlmCont>(state);
    addChildComponent(*assignKnob);
    if (mode == multiMode)
        assignKnob->InitParams(93, "Multi Assign", 0, 2048, 2800);
    else
        assignKnob->InitParams(0, "Program Assign", 0, 2048, 2100);
    // Domain 0: an assignment is never sent to the instrument.
    assignKnob->setDomainQAR(0, 0, 0, 0, 0, 0, 0);

    DisplayFavorities();
}

FavoriteCont::~FavoriteCont()
{
    // Stopped while the buttons still exist, so that no callback reaches for one during the
    // teardown.
    stopTimer();
}

void FavoriteCont::ShowMe(int x, int y, int w, int h, bool)
{
    SetHoriz();
    // JUCE ignores setAlwaysOnTop when the flag already has that value. Clearing it first makes
    // the second call raise the panel again, even above siblings that are always on top too.
    setAlwaysOnTop(false);
    setAlwaysOnTop(true);
    setBounds(x, y, w, h);
    setVisible(true);
    if (isShowing()) grabKeyboardFocus();
    notice.clear();
    // Draws from memory, not from the file, which is enough to pick up what another panel on the
    // same state stored meanwhile.
    ShowBlock();
}

void FavoriteCont::Tell(const juce::String& text)
{
    notice = text;
    repaint();
}

bool FavoriteCont::keyPressed(const juce::KeyPress& key)
{
    if (key != juce::KeyPress::escapeKey && key != juce::KeyPress::returnKey) return false;
    closeButton.Action();
    return true;
}

void FavoriteCont::SetHoriz()
{
    for (auto* b : buttons) b->Move_H();
    closeButton.Move_H(0, 0);
}

void FavoriteCont::resized()
{
    closeButton.setPosition(getWidth() - 67, getHeight() - 46, 60, 36);
}

void FavoriteCont::PositionFavs(int offset)
{
    // Kept in the shared state, so a panel made later starts at the same offset.
    state.favoritesScroll = offset;
    for (auto* b : buttons) b->MoveMe(0, offset);
}

void FavoriteCont::DisplayFavorities()
{
    state.Load_Favorites();
    ShowBlock();
}

void FavoriteCont::ShowBlock()
{
    const auto& block = state.favoritesData;
    // A block of another size, an empty one included, leaves the buttons as they were.
    if (block.getSize() != DataFiles::favoritesSize) return;
    const auto* bytes = static_cast<const juce::uint8*>(block.getData());
    for (int n = 0; n < count; ++n)
    {
        const auto* entry = bytes + entrySize * n;
        // The bytes 1, 5, 220 mean multi 5 * 256 + 220 = 1500.
        DisplayOneFavorite(n, entry[0], entry[1] * 256 + entry[2]);
    }
}

void FavoriteCont::DisplayOneFavorite(int n, int kind, int number)
{
    auto* b = buttons[n];
    if (b == nullptr) return;
    b->number = number;
    b->kind = kind;
    if (kind != programMode && kind != multiMode) return;
    // An empty slot needs no bank, so it is settled before the read.
    if (number < 1)
    {
        b->Set_LCD(0, 0, {}, {}, LCD_PRG, {});
        return;
    }
    state.road.Read(
        [&]
        {
            if (kind == multiMode)
            {
                // A missing setup bank still shows the number with an empty name, whereas a
                // missing program bank leaves the display untouched.
                const auto* bank = state.qn8.setupBank.get();
                b->Set_LCD(number, 0, bank != nullptr ? bank->GETNAME(number) : juce::String(), {}, LCD_MLT,
                           {});
                return;
            }
            const auto* bank = state.qn8.programBank.get();
            if (bank == nullptr) return;
            const int category = bank->getCategory_M(number, 0);
            b->Set_LCD(number, category, bank->GETNAME(number, 0), DataMBHolderClass::CategoryPrg_M(category),
                       LCD_PRG, bank->getMORFZB5(number, 0));
        });
}

void FavoriteCont::SetOneFavorite(int n, int kind, int number)
{
    if (n < 0 || n >= count) return;
    // Two bytes hold the number: 70000 is stored as 65535, and a negative number becomes 0, an
    // empty slot.
    number = juce::jlimit(0, 0xffff, number);
    auto& block = state.favoritesData;
    if (block.getSize() != DataFiles::favoritesSize) state.Load_Favorites();
    auto* entry = static_cast<juce::uint8*>(block.getData()) + entrySize * n;
    entry[0] = static_cast<juce::uint8>(kind);
    entry[1] = static_cast<juce::uint8>(number / 256);
    entry[2] = static_cast<juce::uint8>(number % 256);
    state.Save_Favorites();
    // Saving took in what another instance saved meanwhile.
    ShowBlock();
}

void FavoriteCont::timerCallback()
{
    auto* b = buttons[pendingIndex];
    // JUCE timers repeat until stopped, so this makes the press a single one. Press and release
    // follow each other at once, well short of the hold time.
    stopTimer();
    if (b == nullptr) return;
    b->mouseDown_ACT();
    b->mouseUp_ACT();
}

void FavoriteCont::paint(juce::Graphics& g)
{
    g.fillAll(juce::Colour(0xff191919));
    const int y = TitleY();
    g.setColour(juce::Colour(0xfff0f0f0));
    g.setFont(juce::Font("Arial", 23.2f, juce::Font::plain));
    g.drawText("Favorites", 28, y, 200, 30, juce::Justification::centredLeft, true);
    g.setColour(juce::Colour(0xff858383));
    g.setFont(juce::Font("Arial", 15.0f, juce::Font::plain));
    g.drawText("To reassign, press and hold", 180, y, 200, 30, juce::Justification::centredLeft, true);
    if (notice.isNotEmpty())
    {
        g.setColour(juce::Colour(0xffeeeeee));
        g.drawFittedText(notice, 380, y, getWidth() - 400, 30, juce::Justification::centredLeft, 2, 1.0f);
        // A notice takes the place of the hint below, so the bank is not asked while one stands.
        return;
    }
    // The assignment lists what the bank knows: on a new computer, or with a
    // bank file gone, none of the user's own objects.
    const bool knowsNoUserObject = state.road.Read(
        [&]
        {
            const auto* bank =
                mode == multiMode ? &state.qn8.setupBank->store : &state.qn8.programBank->store;
            return bank->PopulateBanks(1, 1).isEmpty();
        });
    if (!knowsNoUserObject) return;
    const juce::String objects = mode == multiMode ? "multis" : "programs";
    g.drawFittedText("The instrument may hold user " + objects +
                         " not listed: RECEIVE DATA on the MIDI panel reads them.",
                     380, y, getWidth() - 400, 30, juce::Justification::centredLeft, 1, 0.8f);
}
