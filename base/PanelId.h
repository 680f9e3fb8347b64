#pragma once

#include "base/ObjType.h"

// The numbers of the panels. A panel that becomes the current one records its
// own number as currentPanel, moving the old one to previousPanel; closing a
// secondary selector or the FX chain editor shows previousPanel again.
namespace PanelId
{
constexpr int about = 102;
constexpr int midiSetup = 104;
constexpr int keyboard = 105;
constexpr int hostSlot = 107;
constexpr int masterEq = 110; // no panel
constexpr int controllers = 111;
constexpr int mixer = 113;
constexpr int setupEditor = 114;
constexpr int programEditor = 115;
constexpr int algSelector = 116;
constexpr int fxChainSelector = 117;
constexpr int keyMapSelector = 118;
constexpr int intonationSelector = 119;
constexpr int shiftSelector = 120;
constexpr int velocitySelector = 121;
constexpr int programSelector = 122; // the channel panel records it too
constexpr int setupSelector = 123;
constexpr int songSelector = 124;
constexpr int organEditor = 1151;
constexpr int fxChainEditor = 1171;
} // namespace PanelId

// The selector types SHOW_PANEL opens a selector by: an FX chain slot, the
// programs or setups of a channel, or an object type.
namespace SelType
{
constexpr int insertChain = 0;
constexpr int aux1Chain = 3;
constexpr int aux2Chain = 6;
constexpr int programs = 11;
constexpr int setups = 14;
constexpr int intonations = ObjType::intonation;
constexpr int songs = ObjType::song;
constexpr int keyMaps = ObjType::keyMap;
constexpr int shiftPatterns = ObjType::shiftPattern;
constexpr int velocityPatterns = ObjType::velocityPattern;
constexpr int algorithms = 787;
} // namespace SelType
