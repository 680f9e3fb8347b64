/*
 * Lays out the program browser of one channel and turns its buttons and display into words for the
 * listeners. ShowMe sets the channel; DisplayMe, called with that channel's program, fills the
 * display and notes the program in the list. EDIT and INFO first check that the program is held.
 * An EDIT pressed too early is kept in `editOnceRead`, and a later DisplayMe completes or cancels
 * it.
 */
#include "selectors/iPrgSelClass.h"

#include "base/EventCodes.h"
#include "base/ObjType.h"
#include "base/PanelId.h"
#include "selectors/ProgramShown.h"
#include "widgets/FeelAndLook.h"

namespace
{
using APT = AutoParamTable;

constexpr int organCategoryId = 4;
constexpr juce::uint32 organCaptionColour = 0xff00abdf;
} // namespace

// PositionHor comes last because it moves the grid, display and knob, which the calls before it
// create.
iPrgSelClass::iPrgSelClass(MidiCntrState& s)
    : SelectorPanel(s, SelType::programs, PanelId::programSelector, -3600, FavoriteCont::programMode)
{
    MakeGrid(s.qn8.programBank->store, {40, 170, 0, 0}, 218, 248, 544);
    InitFunctionButtons();
    InitBankButtons();
    InitNumericButtons();
    InitCategoryButtons();
    PositionHor();
}

// The order of these calls fixes each button's place, which the index constants name and
// FunctionPressed tests. The ids are all 0 and tell nothing apart, so a new button belongs at the
// end.
void iPrgSelClass::InitFunctionButtons()
{
    AddButton(functionButtons, "EDIT", 0, ZivButCentred, 12.0f, {388, 190, 100, 36}, false);
    AddButton(functionButtons, "INFO", 0, ZivButCentred, 12.0f, {509, 190, 100, 36}, false);
    AddButton(functionButtons, "CLOSE", 0, ZivButCentred, 12.0f, {820, 530, 80, 36}, false);
    AddButton(functionButtons, "FAVORITES", 0, ZivButCentred, 12.0f, {388, 530, 100, 36}, false);
    AddButton(functionButtons, "PARAMETERS", 0, ZivButCentred, 12.0f, {632, 190, 100, 36}, false);
    // Hidden but not left out: it holds place 2, so FAVORITES stays at 3 and PARAMETERS at 4.
    functionButtons[closeIndex]->setVisible(false);
}

void iPrgSelClass::InitBankButtons()
{
    // The order here is that of the index constants, not of the screen, where ALL stands on top.
    AddButton(bankButtons, "FACTORY", 0, ZivButStandard, 11.0f, {304, 76, 60, 34}, true);
    AddButton(bankButtons, "USER", 1, ZivButStandard, 11.0f, {304, 122, 60, 34}, true);
    AddButton(bankButtons, "ALL", allId, ZivButStandard, 11.0f, {304, 30, 60, 34}, true);

    lcd = std::make_unique<LCD_Comp>(LCD_PRG, lcdWidth, lcdHeight);
    lcd->ScaleMe(0, 0, 1.0f);
    addAndMakeVisible(*lcd);
    lcd->addChangeListener(this);
}

void iPrgSelClass::InitNumericButtons()
{
    MakeKeypad({{806, 864, 922}, {28, 64, 100, 136}, {46, 34}, {736, 136}, {680, 136}, {46, 34}});
    MakeKnob({680, 28});
}

void iPrgSelClass::InitCategoryButtons()
{
    // Button 0 is a placeholder kept off-screen, so a button's place equals its category number.
    // The others fill rows of four: k = 6 gives row 1, column 1, at x 478, y 310.
    for (int k = 0; k <= 20; ++k)
    {
        const int r = (k - 1) / 4, c = (k - 1) % 4;
        const juce::Rectangle<int> at = k == 0 ? juce::Rectangle<int>(-1000, -1000, 74, 34)
                                               : juce::Rectangle<int>(388 + 90 * c, 260 + 50 * r, 74, 34);
        const auto caption = k == 0 ? juce::String("- - - - -") : DataMBHolderClass::CategoryPrg_M(k);
        auto* button =
            AddButton(categoryButtons, caption, firstCategoryId + k, ZivButStandard, 11.0f, at, true);
        if (k == organCategoryId) button->textColour = organCaptionColour;
    }
}

void iPrgSelClass::PositionHor()
{
    lcd->MoveMe(376, 22);
    grid->MoveMe(40, 24);
    // Read after the grid has moved, since the backdrop draws its frame around these bounds.
    gridFrame = grid->getBounds();
    knob->Move_H(0, 0);
    for (auto* group : {&functionButtons, &bankButtons, &categoryButtons, &keypadButtons})
        for (auto* button : *group) button->Move_H(0, 0);
}

// Does not fill the display itself: that takes a DisplayMe for the new channel.
void iPrgSelClass::ShowMe(int ch, int x, int y, int w, int h)
{
    // An EDIT still waiting for the program is for the channel it was on.
    if (ch != channel) editOnceRead = 0;
    channel = ch;
    shown = true;
    FavoritesAnew();
    BringToFront();
    Record();
    PositionHor();
    setBounds(x, y, w, h);
    setVisible(true);
    Repaint();
}

void iPrgSelClass::DisplayMe(int ch, int program)
{
    if (ch != channel) return;
    // This local hides the panel's own `shown` flag for the rest of the method.
    const auto shown = ProgramShown::OfChannel(state, ch, program);
    lcd->Set_LCD(program, shown.mainCategory, shown.subCategory, shown.name,
                 DataMBHolderClass::CategoryPrg_M(shown.mainCategory), "Ch. " + juce::String(ch + 1),
                 shown.type);
    ListNoted(program);
    // Last, so the display already shows the program when a waiting EDIT is posted.
    EditOnceRead(program);
}

void iPrgSelClass::Parameter_Change(int row, int value)
{
    // Rows of other channels or other kinds are ignored; in a program row the value is the program
    // number.
    if (state.autoParam.Channel(row) != channel || state.autoParam.Kind(row) != APT::kindProgram) return;
    DisplayMe(channel, value);
    // A program the channel got elsewhere (played on the instrument, an
    // arrangement applied) is where the step keys and the knob go on from.
    if (grid->selectedItem != value) grid->ShowItem(value);
}

bool iPrgSelClass::CurrentProgramExists(int& program)
{
    // Set on both outcomes, so the caller has the number even when the answer is no.
    program = state.Get_CUR_PROGRAM(channel);
    if (ProgramShown::OfChannel(state, channel, program).held) return true;
    // The channel plays a program the bank does not hold (an empty slot, or
    // one a damaged bank file left unknown): said, rather than a press that
    // does nothing.
    RefuseMissing(program);
    return false;
}

void iPrgSelClass::command_EDIT()
{
    // Each press starts afresh and drops an earlier wait. It then ends in one of three ways:
    // waiting for the read, a refusal, or the posted word.
    editOnceRead = 0;
    const int program = state.Get_CUR_PROGRAM(channel);
    // The display names a program the bank lacks while the instrument still
    // sends it: the press is taken, and the editor opens once it is here.
    if (!ProgramShown::OfChannel(state, channel, program).held && state.ChannelBeingRead(channel))
    {
        editOnceRead = program;
        lcd->Refuse("Reading program " + juce::String(program) + " from the instrument ...");
        return;
    }
    if (int current = 0; CurrentProgramExists(current)) Post(Word(EventCodes::edit, 0, 0));
}

void iPrgSelClass::EditOnceRead(int program)
{
    if (editOnceRead == 0) return;
    // Waiting for 1030, a DisplayMe with 5 cancels the wait, and one with 1030 during the read
    // leaves it for the next call. Once the read is over, command_EDIT checks again and cannot
    // start another wait for the same read.
    if (program != editOnceRead)
        editOnceRead = 0;
    else if (!state.ChannelBeingRead(channel))
        command_EDIT();
}

void iPrgSelClass::command_INFO()
{
    if (int program = 0; CurrentProgramExists(program)) Post(Word(EventCodes::info, program, 0));
}

void iPrgSelClass::ShowControllers()
{
    // Needs no held program, unlike EDIT and INFO. The PARAMETERS button and the display both end
    // here.
    Post(Word(EventCodes::parameters, 0, 0));
}

void iPrgSelClass::FunctionPressed(int index)
{
    // Any function button withdraws a waiting EDIT, so the editor does not open after the user has
    // moved on to something else.
    editOnceRead = 0;
    if (index == closeIndex)
        Post(MakeEventWord(EventCodes::close, 0, 0, 0, 0));
    else if (index == editIndex)
        command_EDIT();
    else if (index == infoIndex)
        command_INFO();
    else if (index == parametersIndex)
        ShowControllers();
    else if (index == favoritesIndex)
        ShowFavorites();
}

void iPrgSelClass::OtherSender(juce::ChangeBroadcaster* source)
{
    if (source == lcd.get()) ShowControllers();
}

void iPrgSelClass::PaintBackdrop(juce::Graphics& g)
{
    MakeRackPanel(g, 0, 0, getWidth(), getHeight());
}

void iPrgSelClass::MakeRackPanel(juce::Graphics& g, int x, int y, int w, int h)
{
    // The fill goes first and the shadows last, each layer drawn over the one before.
    g.fillAll(juce::Colour(0xff191919));
    state.feelAndLook.MakeRackPanelSEL(g, x, y, w, h, 0xff161616);
    state.feelAndLook.MakeRamka(g, gridFrame.getX(), gridFrame.getY(), gridFrame.getWidth(),
                                gridFrame.getHeight());
    g.setColour(juce::Colours::white);
    g.setFont(juce::Font("Arial", 13.0f, juce::Font::plain));
    g.drawText("CATEGORY", 388, 230, 348, 30, juce::Justification::centred, false);
    DropShadows(g, 0, 0);
}
