#include "ChMixerComp.h"

#include "base/PanelId.h"
#include "selectors/ProgramShown.h"

namespace
{
using APT = AutoParamTable;

// The strip-frame picture: boxes round the Insert, Aux 1, Aux 2 and Pan
// sections and the fader's caption.
juce::Image StripFrame()
{
    juce::Image frame(juce::Image::ARGB, Mixer_Channel::width, Mixer_Channel::height, true);
    juce::Graphics g(frame);
    g.setColour(juce::Colour(0xff5b5b5b));
    g.drawRoundedRectangle(0.0f, 0.0f, Mixer_Channel::width, Mixer_Channel::height, 4.0f, 1.0f);
    g.drawRect(0, 0, 58, 42, 1);
    g.drawRect(0, 41, 58, 108, 1);
    g.drawRect(0, 148, 58, 108, 1);
    g.drawRect(0, 255, 58, 94, 1);
    g.setFont(juce::Font("Arial", 12.0f, juce::Font::plain));
    g.setColour(juce::Colour(0xffdddddd));
    g.drawText("Level", 0, 354, 58, 16, juce::Justification::centred, false);
    return frame;
}

constexpr bool IsChainSlot(int k)
{
    return k == 0 || k == 3 || k == 6;
}
} // namespace

ChMixerComp::ChMixerComp(PlugQSAudioProcessor& p) : processor(p), state(p.cntrState)
{
    SetInitial();
    setSize(944, backgroundHeight);
}

const juce::Image& ChMixerComp::Background()
{
    if (background.isNull()) SetBackGround();
    return background;
}

void ChMixerComp::SetBackGround()
{
    const auto frame = StripFrame();
    background = juce::Image(juce::Image::ARGB, backgroundWidth, backgroundHeight, true);
    juce::Graphics g(background);
    state.feelAndLook.MakeRackPanelCNTallum(g, 0, 0, backgroundWidth, backgroundHeight, 0x44000000);
    for (int n = 0; n < Mixer_Channel::count; ++n)
        g.drawImageAt(frame, Mixer_Channel::pitch * n, MixButt::height);
    g.setGradientFill(juce::ColourGradient(juce::Colour(0x1ac3c3c3), 40.0f, 232.0f, juce::Colour(0x68030403),
                                           1168.0f, 616.0f, false));
    g.fillRect(0, 0, backgroundWidth, MixButt::height + Mixer_Channel::height);
}

void ChMixerComp::SetInitial()
{
    addAndMakeVisible(header);
    for (int n = 0; n < Mixer_Channel::count; ++n)
    {
        auto* strip = channels.add(
            new Mixer_Channel(state, n, [this]() -> const juce::Image& { return Background(); }));
        addAndMakeVisible(strip);
        header.slots[n]->addChangeListener(this);
    }
    controlsPerStrip = channels[0]->controls.size();
    for (int n = 0; n < Mixer_Channel::count; ++n)
        for (int k = 0; k < controlsPerStrip; ++k)
        {
            auto* control = channels[n]->controls[k];
            control->addChangeListener(this);
            control->setDomainParam(k, state.autoParam.Group(APT::ChannelRow(n, k)), n);
            control->setVisible(true);
        }
}

// ---- showing ----------------------------------------------------------------

void ChMixerComp::Record()
{
    // Shown again while current (each resize shows the panels on screen
    // again), the mixer keeps the history.
    if (state.currentPanel == PanelId::mixer) return;
    state.previousPanel = state.currentPanel;
    state.currentPanel = PanelId::mixer;
}

void ChMixerComp::ShowMe()
{
    shown = true;
    setVisible(true);
    Record();
}

void ChMixerComp::HideMe()
{
    // Hidden twice, the mixer keeps the bounds it had on screen.
    if (shown) savedBounds = getBounds();
    shown = false;
    setBounds(-4000, 50, 50, 50);
    setVisible(false);
}

void ChMixerComp::RestoreMe()
{
    if (!savedBounds.isEmpty()) setBounds(savedBounds);
    shown = true;
    setVisible(true);
    Record();
}

void ChMixerComp::SetPosition(int x, int y, int w, int h)
{
    stripOffset = juce::jmax(0, (w - stripsWidth) / 2);
    setBounds(x, y, w, h);
    header.SetPosition(stripOffset, 0, w, MixButt::height);
    for (int n = 0; n < channels.size(); ++n)
        channels[n]->SetPosition(stripOffset + Mixer_Channel::pitch * n, MixButt::height,
                                 Mixer_Channel::width, Mixer_Channel::height);
}

// ---- upward -----------------------------------------------------------------

void ChMixerComp::changeListenerCallback(juce::ChangeBroadcaster* source)
{
    for (int n = 0; n < channels.size(); ++n)
        for (int k = 0; k < controlsPerStrip; ++k)
        {
            auto* control = channels[n]->controls[k];
            if (source != control) continue;
            juce::Array<EventWord> words;
            control->events.takeAll(words);
            for (const auto word : words) Action(word);
            if (IsChainSlot(k))
            {
                events.add(MakeEventWord(codeSelector, 0, k, n, 0));
                sendChangeMessage();
            }
            return;
        }

    for (auto* slot : header.slots)
        if (source == slot)
        {
            for (auto word : slot->events) events.add(word);
            slot->events.clearQuick();
            sendChangeMessage();
            return;
        }
}

void ChMixerComp::Action(EventWord word)
{
    const int k = EventId(word);
    if (k >= APT::rowsPerChannel) return;
    const int row = APT::ChannelRow(EventSub(word), k);
    const int value = EventValue(word);
    switch (EventCode(word))
    {
    case ZivContCode::drag:
    case ZivContCode::step:
        break;
    case ZivContCode::menu:
        state.ParameterMenus(row, *this,
                             [this, row](int picked)
                             {
                                 // A dismissed menu gives a value below every row's range.
                                 if (picked >= state.autoParam.Min(row) && picked <= state.autoParam.Max(row))
                                     Apply(row, picked);
                             });
        return;
    default:
        return;
    }
    Apply(row, value);
}

void ChMixerComp::Apply(int row, int value)
{
    // The table, the instrument and the other screens through the processor;
    // then the control follows at once, a program slot with the name of the
    // program just loaded.
    processor.PARAM_CHANGE(row, value, true, false, false, true);
    Parameter_Change(row, value);
}

// ---- following the table ----------------------------------------------------

int ChMixerComp::RowValue(int row) const
{
    return state.road.RowValue(row);
}

void ChMixerComp::Parameter_Change(int row, int value)
{
    const auto& table = state.autoParam;
    if (table.Group(row) != APT::groupChannel) return;
    const int channel = table.Channel(row), k = table.Index(row);
    if (channel < 0 || channel >= channels.size() || k < 0 || k >= controlsPerStrip) return;
    if (k == Mixer_Channel::kProgram)
        Program_Changing(row, value);
    else
        Parameter_Changing(row, value);
}

// A send takes the range and the unit the program editor gives it.
void ChMixerComp::Parameter_Changing(int row, int value)
{
    const auto& table = state.autoParam;
    const int channel = table.Channel(row), k = table.Index(row);
    if (table.Group(row) != APT::groupChannel || k < 0 || k >= controlsPerStrip) return;
    auto& control = *channels[channel]->controls[k];
    if (k == ParamRows::aux1Level || k == ParamRows::aux2Level)
    {
        const auto range = state.road.RowRange(row);
        control.minimum = range.getStart();
        control.maximum = range.getEnd();
    }
    control.ValueChanged(value, state.road.RowText(row, value));
}

// A channel's slot names the program its click opens the browser on, in
// every playing mode: the channel's own, which its strip's controls show and
// change too.
void ChMixerComp::Program_Changing(int row, int value)
{
    const auto& table = state.autoParam;
    const int channel = table.Channel(row);
    if (table.Group(row) != APT::groupChannel || table.Index(row) != Mixer_Channel::kProgram || channel < 0 ||
        channel >= channels.size())
        return;
    // Named as the program browser names it: by the channel's edit buffer
    // when it holds that program, else by the bank, and a program the bank
    // does not hold shows its number alone, not what the edit buffer held
    // before.
    const auto shown = ProgramShown::OfChannel(state, channel, value);
    header.slots[channel]->SetMe(juce::String(value).paddedLeft('0', 4), shown.name);
    channels[channel]->categorySlot.SetCatName(DataMBHolderClass::CategoryPrg_M(shown.mainCategory));
    Parameter_Changing(row, value);
    Get_GUI_Channel(channel);
}

void ChMixerComp::Get_GUI_Channel(int channel)
{
    if (channel < 0 || channel >= channels.size()) return;
    // The program row is left out, so the refresh does not start again.
    for (int k = 0; k < controlsPerStrip; ++k)
        if (k != Mixer_Channel::kProgram)
        {
            const int row = APT::ChannelRow(channel, k);
            Parameter_Change(row, RowValue(row));
        }
}

void ChMixerComp::Get_GUI()
{
    for (int n = 0; n < channels.size(); ++n)
    {
        const int row = APT::ChannelRow(n, Mixer_Channel::kProgram);
        Parameter_Change(row, RowValue(row));
    }
}
