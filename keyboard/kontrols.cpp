/*
 * Shows one channel's faders and wheels at full size, with a button and a miniature for each
 * channel to switch between them. Faders edit rows of the parameter table, while the wheels have
 * no row and send MIDI messages. User changes arrive through changeListenerCallback and go out to
 * the processor or the shared state; values from elsewhere enter through Parameter_Change and the
 * Wheel_..._Change methods, which update the display without sending. The miniatures hold values
 * for each channel, also those not on show, and ChangeChannel reads the wheel positions back from
 * them.
 */
#include "kontrols.h"

#include "base/PanelId.h"

namespace
{
using APT = AutoParamTable;

constexpr int faderY = 42;
constexpr int faderWidth = 40;
constexpr int faderHeight = 178;
constexpr int buttonBlockX = 740;
constexpr int buttonBlockY = 60;
constexpr int miniaturePitch = 239;

// A channel button's place inside the button block: four in a row.
juce::Point<int> ButtonHome(int n)
{
    // Button 5 lands in column 1 of the second row, at (46, 36).
    return {46 * (n % 4), 36 * (n / 4)};
}

int SliderRow(int channel, int k)
{
    // The table repeats the same layout for each channel, so a channel's row is the first
    // channel's row plus whole blocks of ccPerChannel.
    return MidiCntrState::sliderRows[static_cast<size_t>(k)] + APT::ccPerChannel * channel;
}
} // namespace

const char* const kontrols::topCaptions[faderCount] = {"A", "B", "C", "D", "E", "F", "G", "H", "I"};
const char* const kontrols::bottomCaptions[faderCount] = {"16'", "5 1/3'", "8'",     "4'", "2 2/3'",
                                                          "2'",  "1 3/5'", "1 1/3'", "1'"};

kontrols::kontrols(PlugQSAudioProcessor* p) : processor(p), state(p->cntrState)
{
    // The pitch wheel springs back to its centre, 64; the modulation wheel stays where it is left.
    pitchWheel = std::make_unique<WheelCnt>(0, 127, 64, true);
    pitchWheel->setPosition(60, 90, 33, 130);
    modWheel = std::make_unique<WheelCnt>(0, 127, 0, false);
    modWheel->setPosition(120, 90, 33, 130);
    for (auto* wheel : {pitchWheel.get(), modWheel.get()})
    {
        addAndMakeVisible(wheel);
        wheel->addChangeListener(this);
    }
    wheelShadow =
        juce::ImageCache::getFromMemory(WheelCnt::wheelShadow_bevel_png, WheelCnt::wheelShadow_bevel_pngSize);

    for (int k = 0; k < faderCount; ++k)
    {
        // Positions run from 190 to 670 in steps of 60. They must be filled in before BackDrop,
        // which places the captions by them.
        faderX.add(190 + 60 * k);
        auto* fader = controls.add(new ZivCont(state));
        fader->InitializeMe(k, {}, faderX[k], faderY, faderWidth, faderHeight, 0, 127, ZivContSlider);
        addAndMakeVisible(fader);
        fader->addChangeListener(this);
    }

    for (int n = 0; n < channelCount; ++n)
    {
        auto* button = channelButtons.add(new ZivBut(juce::String(n + 1), 0, ZivButCentred, false, 12.0f));
        button->textColour = 0xffffffff;
        button->showLED = true;
        const auto home = ButtonHome(n);
        button->setPosition(home.x, home.y, 44, 36);
        addAndMakeVisible(button);
        button->addChangeListener(this);
    }

    for (int n = 0; n < channelCount; ++n)
    {
        auto* miniature = miniatures.add(new KontrolClass(n));
        addAndMakeVisible(miniature);
        miniature->addChangeListener(this);
    }

    // Drawn while the buttons stand at their places in the block, so their
    // shadows land there; each fader keeps the piece under it.
    backdrop = BackDrop();
    for (auto* fader : controls) fader->SetBackground(backdrop);

    // Comes last, because it writes to the buttons, faders, wheels and miniatures made above.
    ChangeChannel(0);
}

// ---- placing and showing ------------------------------------------------

void kontrols::SetPosition(int x, int y, int w, int h)
{
    // Centres the content across the width; the children and the backdrop share these offsets, so
    // the painted shadows and captions stay under their controls.
    offsetX = (w - contentWidth) / 2;
    offsetY = 20;
    for (auto* control : controls) control->MoveMeBy(offsetX, offsetY);
    for (int n = 0; n < channelButtons.size(); ++n)
    {
        const auto home = ButtonHome(n);
        // The button's place in the block plus the block's own origin: button 5 goes to offsetX +
        // 786, offsetY + 96.
        channelButtons[n]->Place(offsetX + buttonBlockX + home.x, offsetY + buttonBlockY + home.y);
    }
    setBounds(x, y, w, h);
    pitchWheel->setPosition(offsetX + 60, offsetY + 90, 33, 130);
    modWheel->setPosition(offsetX + 120, offsetY + 90, 33, 130);
    for (int n = 0; n < miniatures.size(); ++n)
        miniatures[n]->SetPosition(scale, offsetX + miniaturePitch * (n % 4), offsetY + miniatureRowY[n / 4]);
}

void kontrols::Record()
{
    // Shown again while current (each resize shows the panels on screen
    // again), the panel keeps the history.
    if (state.currentPanel == PanelId::controllers) return;
    // The old panel must be saved before it is overwritten, or both fields would name this one.
    state.previousPanel = state.currentPanel;
    state.currentPanel = PanelId::controllers;
}

void kontrols::ShowMe()
{
    Record();
    shown = true;
    setVisible(true);
}

void kontrols::HideMe()
{
    // Hidden twice, the panel keeps the bounds it had on screen.
    if (shown) savedBounds = getBounds();
    // Cleared only after the bounds are saved, so that a second call does not save the off-screen
    // rectangle set below.
    shown = false;
    setBounds(-2000, -2000, 50, 50);
    setVisible(false);
}

void kontrols::RestoreMe()
{
    // Empty bounds mean the panel was never hidden while shown, and it then stays where it is.
    if (!savedBounds.isEmpty()) setBounds(savedBounds);
    Record();
    shown = true;
    setVisible(true);
}

// ---- channels and values -------------------------------------------------

int kontrols::RowValue(int row) const
{
    return state.road.RowValue(row);
}

int kontrols::GetPANELcntIndex(int c, int row)
{
    // The reverse of SliderRow, found by trying each fader; -1 tells the caller that the row
    // belongs to none of them.
    for (int k = 0; k < faderCount; ++k)
        if (row == SliderRow(c, k)) return k;
    return -1;
}

void kontrols::ChangeChannel(int c)
{
    if (c < 0 || c >= channelCount) return;
    // Off before on: when c is already the current channel, both calls reach the same button and
    // it must end up lit.
    channelButtons[channel]->SetValue(false);
    channelButtons[c]->SetValue(true);
    channel = c;
    for (int k = 0; k < faderCount; ++k)
    {
        const int row = SliderRow(c, k);
        auto* fader = controls[k];
        // The fader is tied to its new row before it receives that row's value, since the same
        // nine faders serve whichever channel is on show.
        fader->setDomainParam(row, state.autoParam.Group(row), c);
        const int v = RowValue(row);
        fader->ValueChanged(v, state.GetParDesCnt(row, v));
    }
    // The wheels have no table row to read, so the miniature's stored positions are used. Passing
    // false keeps a mere change of view from sending pitch or modulation messages.
    const auto& shownValues = miniatures[c]->values;
    pitchWheel->SetValue(shownValues[KontrolClass::pitchIndex], false);
    modWheel->SetValue(shownValues[KontrolClass::modIndex], false);
}

void kontrols::Parameter_Change(int row, int value)
{
    const int ch = state.autoParam.Channel(row);
    const int k = GetPANELcntIndex(ch, row);
    // Rows without a fader here are ignored; this also guards the indexing below.
    if (k < 0) return;
    // The large fader follows only for the channel on show, but the miniature is updated either
    // way. Fader k and the miniature's item k are the same control.
    if (ch == channel) controls[k]->ValueChanged(value, state.GetParDesCnt(row, value));
    miniatures[ch]->Parameter_Change(k, value);
}

void kontrols::Get_GUI()
{
    // Runs through the channels' fader rows and shows what the table holds; the wheels are not
    // part of it.
    for (int c = 0; c < channelCount; ++c)
        for (int k = 0; k < faderCount; ++k)
        {
            const int row = SliderRow(c, k);
            Parameter_Change(row, RowValue(row));
        }
}

void kontrols::Wheel_Pb_Change(int c, int v)
{
    if (c < 0 || c >= channelCount) return;
    if (c == channel) pitchWheel->SetValue(v, false);
    // Stored for a hidden channel too, so that ChangeChannel finds the position when that channel
    // is chosen.
    miniatures[c]->Parameter_Change(KontrolClass::pitchIndex, v);
}

void kontrols::Wheel_Md_Change(int c, int v)
{
    if (c < 0 || c >= channelCount) return;
    if (c == channel) modWheel->SetValue(v, false);
    miniatures[c]->Parameter_Change(KontrolClass::modIndex, v);
}

void kontrols::Wheel_Pb_Action(int c, int v)
{
    // Widens the 7-bit wheel value to MIDI's 14-bit pitch bend: 64 becomes 8192, the centre, and
    // 127 becomes 16256. Channels count from 0 here and from 1 in the messages, hence c + 1.
    state.Send_PchBn_Message(c + 1, v * 128, true, false);
    state.Internal_Pitch(c + 1, v * 128);
}

void kontrols::Wheel_Md_Action(int c, int v)
{
    // Controller 1 is the modulation wheel in MIDI, and its 7-bit value needs no widening.
    state.Send_CC_Message(c + 1, 1, v, true, false);
    state.Internal_ControlChange(c + 1, 1, v);
}

// ---- upward from the children -------------------------------------------

void kontrols::Action(EventWord word)
{
    // Only drags move a fader: the mouse wheel does not.
    if (EventCode(word) != ZivContCode::drag) return;
    const int row = EventId(word), value = EventValue(word);
    // Change messages arrive later than the drag itself, so the channel on show may have changed
    // meanwhile. The display is updated here only if the event's channel matches, but the
    // parameter change below goes through regardless.
    if (EventSub(word) == channel) Parameter_Change(row, value);
    processor->PARAM_CHANGE(row, value, true, false, false, true);
}

void kontrols::changeListenerCallback(juce::ChangeBroadcaster* source)
{
    for (auto* control : controls)
        if (source == control)
        {
            // JUCE may merge several change messages into one callback, so the whole queue is
            // worked through in order and then emptied; otherwise the old events would be handled
            // again next time.
            for (int i = 0; i < control->events.size(); ++i) Action(control->events[i]);
            control->events.clearQuick();
            return;
        }
    if (source == pitchWheel.get())
    {
        // The wheel's message carries no value, so its current one is read here and applied to the
        // channel on show.
        Wheel_Pb_Action(channel, static_cast<int>(pitchWheel->value));
        return;
    }
    if (source == modWheel.get())
    {
        Wheel_Md_Action(channel, static_cast<int>(modWheel->value));
        return;
    }
    // A button and a miniature with the same index stand for the same channel.
    for (int n = 0; n < channelCount; ++n)
        if (source == channelButtons[n] || source == miniatures[n])
        {
            ChangeChannel(n);
            return;
        }
}

// ---- painting -----------------------------------------------------------

void kontrols::paint(juce::Graphics& g)
{
    g.fillAll(juce::Colour(0xff191919));
    g.drawImageAt(backdrop, offsetX, offsetY);
}

juce::Image kontrols::BackDrop()
{
    // Drawn in content coordinates with no offsets; paint adds them, so moving the panel needs no
    // new picture.
    juce::Image image(juce::Image::ARGB, contentWidth, contentHeight, true);
    juce::Graphics g(image);
    MakeRackPanel(g, 0, 0, contentWidth, contentHeight);
    for (auto* button : channelButtons) button->DropShadow(g, buttonBlockX, buttonBlockY, 2, 3);
    g.setFont(juce::Font("Arial", 12.0f, juce::Font::bold));
    g.setColour(juce::Colour(0xffc0c0c0));
    g.drawText("Channels:", buttonBlockX, 40, 90, 14, juce::Justification::centredLeft, false);
    return image;
}

void kontrols::MakeRackPanel(juce::Graphics& g, int x, int y, int w, int h)
{
    state.feelAndLook.MakeRackPanelCNTallum(g, x, y, w, h, 0xff000000);
    g.setFont(juce::Font("Arial", 13.0f * scale, juce::Font::plain));
    // Each caption centred a little right of its fader, over the thumb.
    const auto box = [&](int k, int top)
    { return juce::Rectangle<int>(x + faderX[k] + faderWidth / 2 - 100 + 8, y + top, 200, 12); };
    // The 12-pixel boxes just clear the faders, which span y = 42 to 220: the upper captions end
    // at 41 and the lower ones start at 222.
    g.setColour(juce::Colour(0xffbbbbbb));
    for (int k = 0; k < faderCount; ++k)
        g.drawText(topCaptions[k], box(k, 29), juce::Justification::centred, false);
    g.setColour(juce::Colour(0xff68c6e1));
    for (int k = 0; k < faderCount; ++k)
        g.drawText(bottomCaptions[k], box(k, 222), juce::Justification::centred, false);
    const auto scaled = [this](int v) { return static_cast<int>(static_cast<float>(v) * scale); };
    // At scale 1 each shadow starts 1 pixel left of its wheel and 2 above it, and reaches 2 below,
    // framing the 33 x 130 wheel.
    for (int wheelX : {59, 119})
        g.drawImage(wheelShadow, x + scaled(wheelX), y + scaled(88), scaled(45), scaled(134), 0, 0, 81, 206);
}
