#pragma once

// What the screens ask of the screen manager: the panel showing of the main
// area, the screen mode and the dialogs laid over it. The screen manager sits
// above every screen and implements this; a screen that must open or close
// another panel is handed this interface instead of including the manager.
class ScreenManager
{
public:
    virtual ~ScreenManager() = default;

    virtual void SHOW_PANEL(int panelId, bool show, int selType, int channel, int item) = 0;
    virtual void RESTORE_PANEL(int panelId) = 0;
    virtual void Change_MODE(int mode, bool tellInstrument) = 0;

    virtual void DISPLAY_ProgEdit(bool show, int channel) = 0;
    virtual void DISPLAY_FxSel_ForEdit(bool show, int slot, int channel, int chain, bool fromEditor) = 0;
    virtual void show_FXCSEL(bool show, int slot, int channel, int chain, bool fromEditor) = 0;
    virtual void show_FXEDIT(bool show, int slot, int channel, int chain) = 0;
    virtual void show_VinfoP(bool show, int channel) = 0;
    virtual void show_PRGSEL_EXT(bool show, int channel, int item) = 0;
    virtual void show_COPYSETUPZONE(bool show, int zone, int mode) = 0;
    virtual void show_COPYPRGLAYER(bool show, int channel, int layer, int mode) = 0;
    virtual void show_WRITE(bool show, int mode, int channel, int item, int action) = 0;
    // An object selector for a control's request; the system has none to
    // offer, so it opens nothing.
    virtual void show_OBJSEL(bool show, int selType, int channel, int item) = 0;
};
