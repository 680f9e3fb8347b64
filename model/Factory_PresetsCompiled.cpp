#include "model/Factory_Presets.h"

#include "resources/FactoryData.h"

// Kept apart from the rest of the class so that code built without the
// compiled-in data (the fuzz targets) can use the class all the same.
namespace
{
juce::MemoryBlock compiledRecord(const unsigned char* data, int size)
{
    return {data, static_cast<size_t>(std::max(size, 0))};
}
} // namespace

const Factory_Presets& Factory_Presets::Compiled()
{
    using Data = Factory_PresetsData;
    static const Factory_Presets presets(compiledRecord(Data::edm_fxp, Data::edm_fxpSize),
                                         compiledRecord(Data::hipHop_fxp, Data::hipHop_fxpSize),
                                         compiledRecord(Data::rock_fxp, Data::rock_fxpSize),
                                         compiledRecord(Data::oneProgram_dat, Data::oneProgram_datSize));
    return presets;
}
