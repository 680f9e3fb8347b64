#pragma once

#include "link/FIFO_Class.h"
#include "link/SpoolClass.h"
#include "model/ObjAlgClass.h"
#include "model/ObjArpClass.h"
#include "model/ObjFXChainClass.h"
#include "model/ObjKeyMapClass.h"
#include "model/ObjMasterClass.h"
#include "model/ObjMultiClass.h"
#include "model/ObjPatIntClass.h"
#include "model/ObjPatShiftClass.h"
#include "model/ObjPatVelClass.h"
#include "model/ObjProgramBankClass.h"
#include "model/ObjProgramEditClass.h"
#include "model/ObjSampleClass.h"
#include "model/ObjSetupBankClass.h"
#include "model/ObjSongClass.h"
#include "model/ParDes.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>

// The instrument model: every bank, the sixteen program edit buffers (one per
// MIDI channel), the setup edit buffer, the master object, the object-protocol
// client, the message spool and the value formatter. Every other part reaches
// the model through the one instance the central state holds; callers off the
// message thread hold the central state's lock. Never shown, never broadcasts.
class QN8Class : public juce::Component, public juce::ChangeBroadcaster
{
public:
    // The banks start empty; Preload_Factory_Objects fills them.
    QN8Class();
    ~QN8Class() override;

    // Fills the bank of one object type from the user's bank data file, or
    // from the factory bank when that file is missing or empty. A non-empty
    // file is taken as it is: where its tags cannot be found the items are
    // absent. Types without a bank here do nothing.
    void Preload_Factory_Objects(int type);

    // The whole content of a bank data file; empty when the file is missing.
    static juce::MemoryBlock Load_DataFileProgram();
    static juce::MemoryBlock Load_DataFileSetup();
    static juce::MemoryBlock Load_DataFileFXChain();
    static juce::MemoryBlock Load_DataFileSong();
    static juce::MemoryBlock Load_DataFileKeyMap();
    static juce::MemoryBlock Load_DataFilePatInt();
    static juce::MemoryBlock Load_DataFilePatShift();
    static juce::MemoryBlock Load_DataFilePatVel();
    static juce::MemoryBlock Load_DataFileArpPreset();
    static juce::MemoryBlock Load_DataFileAlg();

    // The display text of a raw value by its format code: up to 99 the plain
    // number, 100-599 the program Common, layer, setup, system and arpeggiator
    // formats, 777-784 note names, switches and units, 2001 and above object
    // names; every other code gives the empty text.
    juce::String GetParDes(int code, int value) const;

    // Object names: codes 2100, 2200 ... 2900 give the item number, a blank and
    // the item's name from their bank, the odd code above each the name alone;
    // any other code the number and the blank. An id below 1 is "NONE".
    juce::String Get_ObjName(int code, int id) const;

    // Shows a pop-up menu of the value texts of code for every value from min
    // to max and returns the value picked, -1000 when the menu was dismissed.
    // A value of -1000 itself is not offered: its pick could not be told from
    // a dismissal.
    int ParameterMenus(int code, int min, int max) const;

    // The menu ParameterMenus shows, without its look-and-feel: one item per
    // value whose text is not "*/*", with the id value + 1000.
    juce::PopupMenu MakeParameterMenu(int code, int min, int max) const;

    // Test hook: the answerer sees each value menu in place of the user and
    // returns the picked id, 0 for a dismissed menu. An empty answerer
    // restores the real menu.
    using MenuAnswerer = std::function<int(const juce::PopupMenu&)>;
    static void SetMenuAnswererForTests(MenuAnswerer answerer);

    // The number of item slots Preload_Factory_Objects indexes for a type;
    // 0 for a type it does not load.
    static int ScannedItems(int type);

    // The bank holder of an object type; nullptr for a type without a bank.
    DataMBHolderClass* StoreOfType(int type);
    const DataMBHolderClass* StoreOfType(int type) const;

    // Object names as the instrument takes them in a store request: 16
    // character codes, blank-padded, then 00 00. Codes of 128 and above
    // become blanks too, since a message may carry 7-bit data only.
    static juce::MemoryBlock fixASCname(const juce::String& name);
    // The device code of a one-character text: its code in 20-159, else 32.
    static int fromASC(const juce::String& c);

    static constexpr int channels = 16;

    // Per MIDI channel, the program number the program editor shows.
    juce::Array<int> editNumbers;
    // The program edit buffer of each MIDI channel, index = channel - 1.
    juce::OwnedArray<ObjProgramEditClass> editBuffers;
    std::unique_ptr<FIFO_Class> fifo;
    std::unique_ptr<ObjProgramBankClass> programBank;
    std::unique_ptr<ObjSetupBankClass> setupBank;
    std::unique_ptr<ObjMultiClass> multiEdit;
    std::unique_ptr<ObjFXChainClass> fxChainBank;
    std::unique_ptr<ObjMasterClass> master;
    ObjKeyMapClass keyMapBank;
    ObjArpClass arpBank;
    ObjPatIntClass intervalBank;
    ObjPatShiftClass shiftBank;
    ObjPatVelClass velocityBank;
    ObjAlgClass algBank;
    ObjSampleClass sampleBank;
    ObjSongClass songBank;
    SpoolClass spool;
    ParDes parDes;
    // 1 program mode, 2 multi mode.
    int playingMode = 1;

private:
    // The bank whose item names an object-name code shows; nullptr for a
    // code that names no bank.
    const DataMBHolderClass* StoreOfNameCode(int code) const;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(QN8Class)
};
