// Host state blocks arrive from a host as bytes of any length.
#include "model/PlugBank.h"

#include <cstdlib>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const juce::MemoryBlock record(data, std::min<size_t>(size, 300));
    PlugBank bank(Factory_Presets(record, record, record, record));

    // A short value column as well as the whole table.
    std::vector<int> values(size > 0 && (data[0] & 1) ? 2312 : 40, 0);
    bank.UnPackSettingsBlock(data, size, values);
    bank.SetPlugBankBlock(data, size);

    // Without their tag the blocks would rarely get past it, so both are also
    // tried with the tag laid in front.
    juce::MemoryBlock tagged("CadraQsPlugSettingsVersion100", 29);
    tagged.append(data, size);
    bank.UnPackSettingsBlock(tagged.getData(), tagged.getSize(), values);

    juce::MemoryBlock bankTagged("CadraQsPlugBankVersion100", 25);
    bankTagged.append(data, size);
    bank.SetPlugBankBlock(bankTagged.getData(), bankTagged.getSize());

    if (bank.storage.getSize() != PlugBank::storageSize) std::abort();

    juce::MemoryBlock packed;
    bank.Pack_Patch(packed, values, bank.Get_Program_Name(size % 70), static_cast<int>(size % 70));
    if (packed.getSize() != PlugBank::arrangementSize) std::abort();
    return 0;
}
