#include "model/Factory_Presets.h"

#include "resources/FactoryData.h"

namespace
{
juce::MemoryBlock wholeRecord(const juce::MemoryBlock& record)
{
    juce::MemoryBlock out(Factory_Presets::presetSize, true);
    out.copyFrom(record.getData(), 0, std::min(record.getSize(), Factory_Presets::presetSize));
    return out;
}

juce::MemoryBlock compiledRecord(const unsigned char* data, int size)
{
    return {data, static_cast<size_t>(std::max(size, 0))};
}
} // namespace

Factory_Presets::Factory_Presets(const juce::MemoryBlock& edm, const juce::MemoryBlock& hipHop,
                                 const juce::MemoryBlock& rock, const juce::MemoryBlock& oneProgram)
    : records{wholeRecord(edm), wholeRecord(hipHop), wholeRecord(rock), wholeRecord(oneProgram)}
{
}

juce::MemoryBlock Factory_Presets::Get_Preset(int n) const
{
    return records[n >= 0 && n <= 2 ? static_cast<size_t>(n) : 3];
}

const Factory_Presets& Factory_Presets::Compiled()
{
    using Data = Factory_PresetsData;
    static const Factory_Presets presets(compiledRecord(Data::edm_fxp, Data::edm_fxpSize),
                                         compiledRecord(Data::hipHop_fxp, Data::hipHop_fxpSize),
                                         compiledRecord(Data::rock_fxp, Data::rock_fxpSize),
                                         compiledRecord(Data::oneProgram_dat, Data::oneProgram_datSize));
    return presets;
}
