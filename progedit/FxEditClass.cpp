/*
 * Shows one FX chain's number, categories and name on a display, with CLOSE as its one button.
 * FxEditShowMe stores channel and slot before it calls UpdateMe, because UpdateMe fills the
 * display only for the stored pair. CLOSE queues a close word and broadcasts but hides nothing
 * itself; that takes a call to HideMe.
 */
#include "progedit/FxEditClass.h"

#include "base/EventCodes.h"
#include "base/PanelId.h"

FxEditClass::FxEditClass(MidiCntrState& s) : state(s), display(LCD_NORM, 212, 103)
{
    setOpaque(true);
    display.ScaleMe(0, 0, 1.0f);
    display.line2X = 140;
    addAndMakeVisible(display);
    InitFunctionButtons();
}

void FxEditClass::InitFunctionButtons()
{
    auto* close = buttons.add(new ZivBut("CLOSE", 0, ZivButCentred, false, 12.0f));
    close->textColour = 0xffffffff;
    close->showLED = false;
    close->setPosition(0, 0, closeWidth, 20);
    addAndMakeVisible(close);
    close->addChangeListener(this);
}

void FxEditClass::paint(juce::Graphics& g)
{
    if (shown) g.fillAll(juce::Colour(0xff191919));
}

// CLOSE keeps to the lower right corner, where the program editors have theirs.
void FxEditClass::resized()
{
    // Leaves a margin of 7 pixels on the right (67 - 60) and 10 below (46 - 36).
    buttons[0]->setPosition(getWidth() - 67, getHeight() - 46, closeWidth, closeHeight);
}

void FxEditClass::changeListenerCallback(juce::ChangeBroadcaster* source)
{
    if (source != buttons[0]) return;
    eventQueue.add(MakeEventWord(EventCodes::close, 0, 0, 0, 0));
    sendChangeMessage();
}

void FxEditClass::FxEditShowMe(int ch, int s, int x, int y, int w, int h, int c)
{
    channel = ch;
    slot = s;
    chain = c;
    // JUCE ignores setAlwaysOnTop when the flag already has that value, so it is dropped first to
    // make the second call bring the panel to the front again.
    setAlwaysOnTop(false);
    setAlwaysOnTop(true);
    shown = true;
    // Without this test, showing the panel while it is already current would record it as its own
    // predecessor.
    if (state.currentPanel != PanelId::fxChainEditor)
    {
        state.previousPanel = state.currentPanel;
        state.currentPanel = PanelId::fxChainEditor;
    }
    UpdateMe(ch, s, c);
    setVisible(true);
    setBounds(x, y, w, h);
}

void FxEditClass::HideMe()
{
    shown = false;
    setVisible(false);
    setBounds(-3200, -3000, 50, 50);
}

void FxEditClass::UpdateMe(int ch, int s, int c)
{
    chain = c;
    // Opened for channel 2 and slot 3, the display stays as it is when an update comes for slot 6.
    if (ch != channel || s != slot) return;
    const char* slotName = s == SelType::insertChain ? "   Insert"
                           : s == SelType::aux1Chain ? "   AUX 1"
                           : s == SelType::aux2Chain ? "   AUX 2"
                                                     : "";
    // Declared outside the lambda so that the copied values outlive the read and the display is
    // filled after it.
    int mainCategory = 0, subCategory = 0;
    juce::String name, category;
    state.road.Read(
        [&]
        {
            const auto& store = state.qn8.fxChainBank->store;
            mainCategory = store.GetObjCat_M(c);
            subCategory = store.GetObjCat_S(c);
            name = store.GetObjName(c);
            category = DataMBHolderClass::CategoryFXC(mainCategory);
        });
    // Channels count from 0 and are shown from 1: channel 0 with the insert slot reads "Ch. 1
    // Insert".
    display.Set_LCD(c, mainCategory, subCategory, name, category, "Ch. " + juce::String(ch + 1) + slotName,
                    {});
}
