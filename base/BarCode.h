#pragma once

// The codes the frame widgets leave in their public code member before they
// broadcast a plain change message; the screen manager acts on them.
namespace BarCode
{
constexpr int program = 301;  // PROGRAM: Program mode
constexpr int multi = 302;    // MULTI: Multi mode
constexpr int midi = 77;      // MIDI: MIDI set-up panel
constexpr int keys = 967;     // KEYS: keyboard panel
constexpr int mixer = 816;    // MIXER
constexpr int controls = 817; // CONTROLS: controllers panel
constexpr int about = 888;    // ABOUT: About panel
constexpr int library = 128;  // three-bar button: library window
// Codes no bar control sends; the screen manager still answers them.
constexpr int fileMenu = 75;         // file menu
constexpr int arrangementMenu = 127; // arrangement pop-up
constexpr int hostSlot = 729;        // host program-slot dialog
constexpr int writeDialog = 969;     // toggles the Insert FX chain selector of channel 1
constexpr int moveWindow = 123;      // drag on the bar
constexpr int minimise = 120;        // window buttons
constexpr int fullScreen = 121;
constexpr int quit = 122;
constexpr int drawerPress = 124; // footer: keyboard drawer
constexpr int drawerDrag = 125;
constexpr int drawerRelease = 126;
constexpr int keyboardChannel = 129; // keyboard: a channel chosen in its menu
} // namespace BarCode
