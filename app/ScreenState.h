#pragma once

#include "model/ObjProgramEditClass.h"
#include "widgets/FeelAndLook.h"

#include <array>

// The members of the central state that the screens read and write: the
// panel history, the keyboard's channel, the playing mode, the frame's flags,
// the current program of each channel and the channels' program edit
// buffers. The central state takes them over when it lands; until then the
// main window owns one.
struct ScreenState
{
    ScreenState() { currentPrograms.fill(1); }

    // A panel that becomes the current one calls this from its show and
    // restore operations. Shown again while current (a resize shows every
    // panel on screen again), it keeps the history: otherwise closing it
    // would bring back the panel itself.
    void RecordPanel(int id)
    {
        if (id == currentPanel) return;
        previousPanel = currentPanel;
        currentPanel = id;
    }

    int Get_CUR_PROGRAM(int channel) const
    {
        return channel >= 0 && channel < 16 ? currentPrograms[static_cast<size_t>(channel)] : 0;
    }
    int Get_CUR_SETUP() const { return currentSetup; }

    int currentPanel = 0;
    int previousPanel = 0;
    int midiChannel = 1; // 1 to 16: the keyboard's channel
    int playingMode = 1; // 1 Program mode, 2 Multi mode
    bool pianoRaised = false;
    bool splashShown = false;
    std::array<int, 16> currentPrograms{};
    int currentSetup = 1;
    std::array<ObjProgramEditClass, 16> editBuffers;
    FeelAndLook look;
};
