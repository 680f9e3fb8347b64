#pragma once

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
#include "protocol/SpoolClass.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>

class FIFO_Class;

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
    // from the factory bank when that file is missing or empty. A whole file
    // is taken as it is. One that is not is kept aside (AppFiles::KeepAside)
    // and the bank made anew: the factory's content with every item the file
    // still frames over it. Types without a bank here do nothing.
    void Preload_Factory_Objects(int type);
    // The bank data file of a type; an empty File for a type without one.
    static juce::File DataFileOf(int type);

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

    // Shows a pop-up menu (through MenuRunner, for asker) of the value texts of
    // code for every value from min to max; picked gets the value picked,
    // -1000 when the menu was dismissed. A value of -1000 itself is not
    // offered: its pick could not be told from a dismissal.
    void ParameterMenus(int code, int min, int max, juce::Component& asker,
                        std::function<void(int)> picked) const;

    // The menu ParameterMenus shows, without its look-and-feel: one item per
    // value whose text is not "*/*", with the id value + 1000.
    juce::PopupMenu MakeParameterMenu(int code, int min, int max) const;

    // The number of item slots Preload_Factory_Objects indexes for a type;
    // 0 for a type it does not load.
    static int ScannedItems(int type);

    // The bank holder of an object type; nullptr for a type without a bank.
    DataMBHolderClass* StoreOfType(int type);
    const DataMBHolderClass* StoreOfType(int type) const;

    // Object names as the instrument takes them in a store request: 16
    // character codes, blank-padded, then 00 00; a character that cannot be
    // stored is a blank (fromASC).
    static juce::MemoryBlock fixASCname(const juce::String& name);
    // The device code of a one-character text: its code for printable ASCII,
    // else 32 (NameChars).
    static int fromASC(const juce::String& c);

    // Edit-buffer dumps: building, the bank exports they are fed from, and
    // the import of the instrument's replies.
    //
    // The 8-to-7 decoding of received objects (see SYXcoder).
    static juce::Array<juce::uint8> Data_DeCode(const juce::MemoryBlock& block, int start);
    // The 8 bytes of a dump request after the 5-byte head: kind, number / 128,
    // number % 128, bank, sub, index, 0, F7.
    static juce::MemoryBlock Dump_Request(int number, int kind, int bank, int sub, int index);
    static void DATA_PACK(const juce::MemoryBlock& data, juce::MemoryBlock& out, bool appendF7);
    // destination := count bytes of source from start; bytes outside the
    // source are left out.
    static void GetArray(const juce::MemoryBlock& source, juce::MemoryBlock& destination, int start,
                         int count);
    // out := a dump in the placeholder form the own-SysEx sender expects:
    // F0 07 00 00, type, number / 128, number % 128, bank, sub, index, mode,
    // the packed data, F7.
    static void Dump_Print(int number, int type, int bank, int sub, int index, const juce::MemoryBlock& data,
                           int mode, juce::MemoryBlock& out);
    // Parts of stored objects; out stays empty when the bank has no such item.
    void PROGRAM_exportLAYER(int id, int ch, int layer, juce::MemoryBlock& out) const;
    void PROGRAM_exportZB5LAYER(int id, int ch, juce::MemoryBlock& out) const;
    void PROGRAM_exportINFO(int id, int ch, juce::MemoryBlock& out, bool) const;
    void PROGRAM_exportVPT(int id, int ch, juce::MemoryBlock& out, bool) const;
    // The 133 Common bytes, then the 20-byte name when asked.
    void PROGRAM_exportCOMMON(int id, int ch, juce::MemoryBlock& out, bool withName) const;
    void SETUP_exportZONE(int id, int zone, juce::MemoryBlock& out) const;
    void SETUP_exportSFX(int id, juce::MemoryBlock& out) const;
    void SETUP_exportBASE(int id, juce::MemoryBlock& out) const;
    // What a received dump changed: the part of a program edit buffer (selType
    // programs, the channel) or of the setup edit buffer (setups), by the
    // ImportCode numbering; part -1 when it changed no edit buffer.
    struct Imported
    {
        int selType = 0;
        int channel = 0;
        int part = -1;
    };
    // An own message without its F0: object-protocol messages go to the
    // client; edit-buffer dumps (the last or only part, not of a stored
    // object) are unpacked and imported into their holders, which broadcast;
    // what an edit buffer took is given back for the caller to announce.
    // Anything else, short or malformed, is dropped.
    Imported Receive(const juce::MemoryBlock& message);
    // The part imported, -1 for none.
    int ReceiveBUFR_Program(const juce::MemoryBlock& message, int channel, int, int sub, int index);
    void ReceiveBUFR_Master(const juce::MemoryBlock& message, int sub);
    int ReceiveBUFR_Setup(const juce::MemoryBlock& message, int, int, int sub, int index);
    void ReceiveBUFR_FX_Chain(const juce::MemoryBlock& message, int sub, int index);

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
    // One program part into the edit buffer; the part's ImportCode, -1 for a
    // part of the wrong size or an unknown sub.
    static int ImportProgramPart(ObjProgramEditClass& buffer, const juce::MemoryBlock& message, int sub,
                                 int index);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(QN8Class)
};
