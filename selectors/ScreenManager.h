#pragma once

#include <juce_core/juce_core.h>

class VlmCont;

// What the screens ask of the screen manager: the panel showing of the main
// area, the screen mode, the selections that panels' choices become, and the
// dialogs laid over it. The screen manager sits above every screen and
// implements this; a screen that must open or close another panel is handed
// this interface instead of including the manager.
class ScreenManager
{
public:
    virtual ~ScreenManager() = default;

    // The main area below the top bar as x, y, width, height.
    virtual juce::Array<int> Get_CompDefaultPosition() const = 0;
    virtual void ResizePanels() = 0;

    virtual void SHOW_PANEL(int panelId, bool show, int selType, int channel, int item) = 0;
    virtual void hide_PANELS() = 0;
    virtual void RESTORE_PANEL(int panelId) = 0;
    virtual void Change_MODE(int mode, bool tellInstrument) = 0;

    virtual void show_MIXER(bool show) = 0;
    virtual void show_PRGSEL(bool show, int channel, int item) = 0;
    virtual void show_PRGSEL_EXT(bool show, int channel, int item) = 0;
    virtual void show_STPSEL(bool show, int channel, int item) = 0;
    virtual void show_FXCSEL(bool show, int slot, int channel, int chain, bool fromEditor) = 0;
    virtual void show_ALGSEL(bool show, int selType, int channel, int item) = 0;
    virtual void show_KMPSEL(bool show, int channel, int, int, int item) = 0;
    virtual void show_PATINSEL(bool show, int channel, int item) = 0;
    virtual void show_PATSHSEL(bool show, int channel, int item) = 0;
    virtual void show_PATVLSEL(bool show, int channel, int item) = 0;
    virtual void show_SNGSEL(bool show, int channel, int item) = 0;
    virtual void show_VinfoP(bool show, int channel) = 0;
    virtual void show_PROGRAM_CHANNEL(bool show, int channel) = 0;
    virtual void show_SETUP_EDIT(bool show, int, int number) = 0;
    virtual void show_FXEDIT(bool show, int slot, int channel, int chain) = 0;
    virtual void show_COPYSETUPZONE(bool show, int zone, int mode) = 0;
    virtual void show_COPYPRGLAYER(bool show, int channel, int layer, int mode) = 0;
    virtual void show_WRITE(bool show, int mode, int channel, int item, int action) = 0;
    virtual void DISPLAY_ProgEdit(bool show, int channel) = 0;
    virtual void DISPLAY_FxSel_ForEdit(bool show, int slot, int channel, int chain, bool fromEditor) = 0;
    // An object selector for a control's request; the system has none to
    // offer, so it opens nothing.
    virtual void show_OBJSEL(bool show, int selType, int channel, int item) = 0;
    // The value-entry overlay over the whole window for one control.
    virtual void i_show_Control(bool show, VlmCont*& control) = 0;

    // A channel's (0-15) program, sent to the instrument when asked; the
    // setup; an FX chain of a channel's slot (0 Insert, 3 Aux 1, 6 Aux 2).
    virtual void Select_PRG(int channel, int program, bool send) = 0;
    virtual void Select_STP(int setup) = 0;
    virtual void Select_FXC(int slot, int channel, int chain) = 0;
    // A host-automation row changed: every panel on show that shows it follows.
    virtual void PARAMETER_changed(int row, int value) = 0;
};
