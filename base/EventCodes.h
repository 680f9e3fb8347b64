#pragma once

// The codes of the event words (EventWord.h) in which controls and panels
// report upward. A listener acts on the codes it knows and skips the others.
namespace EventCodes
{
constexpr int paramChanged = 1;    // a host-automation row changed (the device queue's words)
constexpr int selected = 7;        // a list item was selected; the value is the object number
constexpr int slotClicked = 12;    // a mixer strip's program or FX-chain slot asks for its selector
constexpr int close = 13;          // CLOSE or CANCEL; in a list, the second word of a double click
constexpr int indexSet = 14;       // a list's selection moved without being chosen
constexpr int edit = 15;           // EDIT: open the editor of the shown object
constexpr int info = 16;           // INFO: open the Virtual Parameter Table panel
constexpr int valueChanged = 17;   // an instrument-parameter control changed and sent its value
constexpr int objectSelector = 18; // a control asks for the selector of the object it names
constexpr int valueEntry = 19;     // a control asks for the value-entry overlay
constexpr int write = 20;          // WRITE: store the edit buffer
constexpr int writeInfo = 21;      // WRITE: send INFO, VPT and Common
constexpr int importInto = 22;     // IMPORT a layer or zone into the one named
constexpr int importCopy = 23;     // IMPORT, the dialog's second mode
constexpr int otherFavourite = 24; // a favourite of the other kind (program or setup) was pressed
constexpr int parameters = 25;     // PARAMETERS: the channel panel
constexpr int written = 26;        // the write dialog's store was read back
constexpr int bufferChanged = 27;  // a part of an edit buffer changed (the device queue's words)
constexpr int doubleClicked = 72;  // a list item was double-clicked (first word of the pair)
constexpr int popUpThird = 88;     // a pop-up click on a list's third column
constexpr int popUpOther = 91;     // any other pop-up click on a list's rows
} // namespace EventCodes
