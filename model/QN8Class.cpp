/*
 * Fills the object banks from their data files and turns raw values into display texts and pop-up
 * menus. Preloading looks up a type's file, store and slot count in three switch tables, then
 * gives the store the file's bytes, the factory's, or a mix of both. On the display side a menu
 * asks for one text per value, and codes for object names are answered from those same stores, so
 * names reflect what was preloaded before.
 */
#include "model/QN8Class.h"

#include "base/AppFiles.h"
#include "base/MenuRunner.h"
#include "base/ObjType.h"
#include "model/BankImageReader.h"
#include "model/Factory_Banks_CQS.h"
#include "model/NumberText.h"
#include "protocol/FIFO_Class.h"

#include <limits>
#include <utility>

namespace
{
// No status reaches the caller, who has only the returned bytes to go by.
juce::MemoryBlock loadWhole(const juce::File& file)
{
    juce::MemoryBlock block;
    AppFiles::ReadWhole(file, block);
    return block;
}

// A dismissed menu returns 0, so no item may carry it.
constexpr int menuIdOffset = 1000;
} // namespace

QN8Class::QN8Class()
{
    fifo = std::make_unique<FIFO_Class>();
    programBank = std::make_unique<ObjProgramBankClass>();
    // Both arrays grow together, so one index, channel - 1, serves both. ReceiveBUFR_Program
    // checks a channel only against the constant and then uses the entry, so all sixteen buffers
    // have to exist from here on.
    for (int c = 0; c < channels; ++c)
    {
        editNumbers.add(1);
        editBuffers.add(new ObjProgramEditClass());
    }
    setupBank = std::make_unique<ObjSetupBankClass>();
    multiEdit = std::make_unique<ObjMultiClass>();
    fxChainBank = std::make_unique<ObjFXChainClass>();
    master = std::make_unique<ObjMasterClass>();
}

// Defined here and not in the header, where FIFO_Class is only declared: unique_ptr needs the
// complete type to delete it.
QN8Class::~QN8Class() = default;

juce::MemoryBlock QN8Class::Load_DataFileProgram()
{
    return loadWhole(AppFiles::DataFileProgram());
}
juce::MemoryBlock QN8Class::Load_DataFileSetup()
{
    return loadWhole(AppFiles::DataFileSetup());
}
juce::MemoryBlock QN8Class::Load_DataFileFXChain()
{
    return loadWhole(AppFiles::DataFileFXChain());
}
juce::MemoryBlock QN8Class::Load_DataFileSong()
{
    return loadWhole(AppFiles::DataFileSong());
}
juce::MemoryBlock QN8Class::Load_DataFileKeyMap()
{
    return loadWhole(AppFiles::DataFileKeyMap());
}
juce::MemoryBlock QN8Class::Load_DataFilePatInt()
{
    return loadWhole(AppFiles::DataFilePatInt());
}
juce::MemoryBlock QN8Class::Load_DataFilePatShift()
{
    return loadWhole(AppFiles::DataFilePatShift());
}
juce::MemoryBlock QN8Class::Load_DataFilePatVel()
{
    return loadWhole(AppFiles::DataFilePatVel());
}
juce::MemoryBlock QN8Class::Load_DataFileArpPreset()
{
    return loadWhole(AppFiles::DataFileArpPreset());
}
juce::MemoryBlock QN8Class::Load_DataFileAlg()
{
    return loadWhole(AppFiles::DataFileAlg());
}

// The result is the last slot number handed to Set_Data, counted from 1. Samples have a store but
// no count, as they have no data file either.
int QN8Class::ScannedItems(int type)
{
    switch (type)
    {
    case ObjType::intonation:
    case ObjType::song:
    case ObjType::algorithm:
    case ObjType::shiftPattern:
    case ObjType::velocityPattern:
        return 2560;
    case ObjType::keyMap:
    case ObjType::fxChain:
        return 8192;
    case ObjType::program:
    case ObjType::setup:
        return 2048;
    case ObjType::arpPreset:
        return 2047;
    default:
        return 0;
    }
}

DataMBHolderClass* QN8Class::StoreOfType(int type)
{
    // One table serves both overloads. Without as_const this would call itself for ever; the cast
    // only takes back the const added here, as this object is not const.
    return const_cast<DataMBHolderClass*>(std::as_const(*this).StoreOfType(type));
}

// The pointer leads into a bank this object owns, so it must not be deleted or kept longer than
// the model.
const DataMBHolderClass* QN8Class::StoreOfType(int type) const
{
    switch (type)
    {
    case ObjType::intonation:
        return &intervalBank.store;
    case ObjType::song:
        return &songBank.store;
    case ObjType::keyMap:
        return &keyMapBank.store;
    case ObjType::program:
        return &programBank->store;
    case ObjType::algorithm:
        return &algBank.store;
    case ObjType::setup:
        return &setupBank->store;
    case ObjType::fxChain:
        return &fxChainBank->store;
    case ObjType::sample:
        return &sampleBank.store;
    case ObjType::shiftPattern:
        return &shiftBank.store;
    case ObjType::velocityPattern:
        return &velocityBank.store;
    case ObjType::arpPreset:
        return &arpBank.store;
    default:
        return nullptr;
    }
}

juce::File QN8Class::DataFileOf(int type)
{
    switch (type)
    {
    case ObjType::intonation:
        return AppFiles::DataFilePatInt();
    case ObjType::song:
        return AppFiles::DataFileSong();
    case ObjType::keyMap:
        return AppFiles::DataFileKeyMap();
    case ObjType::program:
        return AppFiles::DataFileProgram();
    case ObjType::algorithm:
        return AppFiles::DataFileAlg();
    case ObjType::setup:
        return AppFiles::DataFileSetup();
    case ObjType::fxChain:
        return AppFiles::DataFileFXChain();
    case ObjType::shiftPattern:
        return AppFiles::DataFilePatShift();
    case ObjType::velocityPattern:
        return AppFiles::DataFilePatVel();
    case ObjType::arpPreset:
        return AppFiles::DataFileArpPreset();
    default:
        return {};
    }
}

// Three outcomes: no bytes gives the factory image, a whole file is taken unchanged, and a damaged
// one is merged with the factory's content. The store is set once in each case.
void QN8Class::Preload_Factory_Objects(int type)
{
    const auto file = DataFileOf(type);
    DataMBHolderClass* store = StoreOfType(type);
    // Either lookup can fail alone: a sample has a store but no file, and stops here.
    if (file == juce::File() || store == nullptr) return;

    const int last = ScannedItems(type);
    // A file that cannot be read is held: no save replaces it.
    juce::MemoryBlock bytes;
    AppFiles::ReadWhole(file, bytes);
    if (bytes.isEmpty())
    {
        store->Set_Data(type, Factory_Banks_CQS::Image(type), 1, last, true);
        return;
    }

    const auto items = BankImageReader::Read(type, bytes);
    if (items.whole)
    {
        // A file that holds what the factory gave shares the factory's image.
        const bool factorys = static_cast<int>(bytes.getSize()) == Factory_Banks_CQS::Length(type) &&
                              Factory_Banks_CQS::Image(type) == bytes;
        // Only the chosen branch is evaluated, so bytes is moved from just when the factory image
        // is not used, and nothing reads it afterwards.
        store->Set_Data(type, factorys ? Factory_Banks_CQS::Image(type) : SharedBytes(std::move(bytes)), 1,
                        last, true);
        return;
    }
    // The original goes aside first; the bank is the factory's content with
    // every object the file still framed over it.
    AppFiles::KeepAside(file);
    const auto factory = Factory_Banks_CQS::Image(type);
    // The named local above keeps the factory's bytes alive while this reference is in use, up to
    // the Rebuild call.
    const juce::MemoryBlock& factoryImage = factory;
    const auto factoryItems = BankImageReader::Read(type, factoryImage);
    // The number of the last framed item, not how many there are: items 1, 2 and 7 give 7. A
    // factory image with no framed item gives 0.
    const int slots = factoryItems.framed.empty() ? 0 : factoryItems.framed.rbegin()->first;
    store->Set_Data(type, BankImageReader::Rebuild(type, bytes, items, factoryImage, factoryItems, slots), 1,
                    last, true);
}

// The order of the tests matters, since each relies on the ones before: 50 is a plain number, 550
// an arpeggiator label, 2101 an object name, and whatever is left, such as 300 or 780, goes to
// ParDes.
juce::String QN8Class::GetParDes(int code, int value) const
{
    if (code <= 99) return NumberText::plain(value);
    if (code >= 500 && code <= 599) return ParDes::Let_Arp_Label(code, value);
    if (code >= 2001) return Get_ObjName(code, value);
    // Program Common to system formats and the note and unit codes; the
    // codes between them give the empty text.
    return ParDes::GetParamDes(code, value);
}

const DataMBHolderClass* QN8Class::StoreOfNameCode(int code) const
{
    // Only the even code of a hundred and the odd one above it name a bank: 2100 and 2101 both
    // divide to 21, while 2102 leaves 2 and is refused.
    if (code % 100 > 1) return nullptr;
    switch (code / 100)
    {
    case 21:
        return &programBank->store;
    case 22:
        return &fxChainBank->store;
    case 23:
        return &songBank.store;
    case 24:
        return &shiftBank.store;
    case 25:
        return &velocityBank.store;
    case 26:
        return &intervalBank.store;
    case 27:
        return &keyMapBank.store;
    case 28:
        return &setupBank->store;
    case 29:
        return &arpBank.store;
    default:
        return nullptr;
    }
}

juce::String QN8Class::Get_ObjName(int code, int id) const
{
    if (id < 1) return "NONE";
    // Arpeggiator preset 1 stands for the channel's own edited arpeggiator.
    if (code == 2900 && id == 1) return "Edited Arp";

    const juce::String prefix = NumberText::plain(id) + " ";
    const DataMBHolderClass* store = StoreOfNameCode(code);
    // With no bank the number is returned for odd codes too: 2103 with id 5 gives "5 ", whereas
    // 2101 gives the name alone.
    if (store == nullptr) return prefix;
    return code % 2 == 0 ? prefix + store->GetObjName(id) : store->GetObjName(id);
}

juce::PopupMenu QN8Class::MakeParameterMenu(int code, int min, int max) const
{
    juce::PopupMenu menu;
    // Wide enough that neither the loop nor the ids can overflow at the int
    // limits; values whose id would not fit an int, or be 0, are left out.
    for (long long v = min; v <= max; ++v)
    {
        // The id carries the value itself, so items left out do not shift the others: -1, 0 and 1
        // become 999, 1000 and 1001.
        const long long id = v + menuIdOffset;
        if (id == 0 || id > std::numeric_limits<int>::max()) continue;
        const juce::String text = GetParDes(code, static_cast<int>(v));
        if (text != "*/*") menu.addItem(static_cast<int>(id), text);
    }
    return menu;
}

void QN8Class::ParameterMenus(int code, int min, int max, juce::Component& asker,
                              std::function<void(int)> picked) const
{
    // The callback owns picked, so it does not depend on this call's arguments staying alive.
    // Taking the offset off again turns id 1005 into 5 and a dismissal's 0 into -1000. picked must
    // hold a function, as it is called without a test.
    MenuRunner::Show(MakeParameterMenu(code, min, max), ParDes::setLAF(), asker,
                     [picked = std::move(picked)](int id) { picked(id - menuIdOffset); });
}
