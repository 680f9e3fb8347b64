#pragma once

#include "base/EventQueue.h"
#include "controls/ZivCont.h"
#include "link/MidiCntrState.h"
#include "selectors/FxcSelClass.h"
#include "selectors/ProgPanel.h"
#include "widgets/LCD_Comp.h"
#include "widgets/RetiredParts.h"
#include "widgets/ZivLabel.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <memory>

class ParamChanger;

// The front panel of the program one MIDI channel plays: its display, a
// status line, and up to 40 controls bound to rows of the host-automation
// table: the channel's level, pan, FX chains and Aux sends, and the
// controllers the program's virtual parameters assign, laid out for a layered
// or an organ program. A control's move is sent at once; every change of its
// row, from the instrument, the browsers or the panel itself, comes back
// through Prg_Parameter_Changed. Program changes are followed through a
// 50 ms one-shot timer, so a burst redraws once, for the last program.
//
// The panel's 40 controls are made once; every redraw lays them out again.
// It owns a program list (kept hidden) and can own an FX chain pop-up; the
// list's words leave through the panel's eventQueue.
class PrgSelClass : public juce::Component,
                    public juce::ChangeListener,
                    public juce::ChangeBroadcaster,
                    private juce::Timer
{
public:
    static constexpr int maxControls = 40;
    static constexpr int standardCount = 7;
    static constexpr int lcdWidth = 280;
    static constexpr int lcdHeight = 150;
    // The layout key of the organ layout; a layered layout's is its main category.
    static constexpr int organKey = 99;
    static constexpr int redrawDelayMs = 50;

    PrgSelClass(MidiCntrState& state, ParamChanger& params);
    ~PrgSelClass() override;

    void mouseDown(const juce::MouseEvent&) override {}
    void mouseDrag(const juce::MouseEvent&) override {}
    void paint(juce::Graphics& g) override;
    void resized() override;
    void changeListenerCallback(juce::ChangeBroadcaster* source) override;

    void ShowMePrgSel(int ch, int x, int y, int w, int h);
    // Saves the bounds and parks the panel off-screen.
    void HideMe();

    // Shows program on the panel when ch is the channel shown: the display,
    // the layout for the program, every control's current value.
    void DisplayMePrgSel(int ch, int program);
    // Remembers the pair and redraws for it 50 ms after the last call.
    void EngagePrgSel(int ch, int program);
    // A changed row: the channel's program row redraws, a bound control shows
    // its new value; rows of other channels change nothing.
    void Prg_Parameter_Changed(int row, int value);
    // One word of a control.
    void Action(EventWord word);
    // The row's caption on the status line.
    void SetStat(int, int row);
    void GetPositions(int);

    // The FX chain pop-up over the panel for a slot (0, 3, 6).
    void show_FXC_SEL(bool open, int slot, int ch, int chain);
    void Fxc_SelAction();
    // True when the word closed the pop-up.
    bool Fxc_SelMessage(EventWord word);

    // The layouts.
    void Arrange_MORF();
    void Arrange_ZB5();
    // The controllers the organ layout shows as drawbars or switches.
    static bool ZB5ControlExist(int controller);
    // The control kind of a virtual parameter on a controller.
    int KindOf(int controller) const;
    void SetBackdrop();

    MidiCntrState& state;
    ParamChanger& params;
    std::unique_ptr<LCD_Comp> lcd;
    std::unique_ptr<ProgPanel> listPanel;
    bool listShown = false;
    bool shown = false;
    juce::Rectangle<int> savedBounds;
    int channel = 0;
    int program = 0;
    bool redrawPending = false;
    int pendingChannel = 0;
    int pendingProgram = 0;
    EventQueue eventQueue;
    std::unique_ptr<FxcSelClass> fxPopup;
    bool fxPopupShown = false;
    int insertIndex = 2;
    int aux1Index = 3;
    int aux2Index = 5;
    std::unique_ptr<ZivLabel> statusLabel;
    juce::OwnedArray<ZivCont> controls;
    int selType = 11;
    juce::Image backdrop;
    int panelWidth = 0;
    int panelHeight = 0;
    int controlCount = 0;
    int firstSwitch = 0;
    int layoutKey = -1;
    int renderedKey = -1;
    std::array<juce::Rectangle<int>, maxControls> slots;
    std::array<juce::uint8, 128> ccKind{};
    juce::Image panelImage;

private:
    void timerCallback() override;
    void Record();
    // The control shows its row's value in the row's range and unit.
    void ShowRow(ZivCont& control, int value);
    // The list's CLOSE: the list goes, the display back to its place.
    void CloseList();

    // Layout steps.
    void setStandardCntr(bool organ);
    void setDrawbarsSwitches();
    void set_Cnt_Pos_MORF();
    void set_Cnt_Pos_ZB5();
    void set_Controls(bool organ);
    // Takes control controlCount at its slot with a fresh look: white lamp,
    // plain knob.
    ZivCont& Place(const juce::String& caption, int minimum, int maximum, int type);
    void Bind(ZivCont& control, int row);
    void draw_Arrange_MORF();
    void draw_Arrange_ZB5();

    // A closed pop-up lives until the message that closed it has returned.
    RetiredParts retired;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(PrgSelClass)
};
