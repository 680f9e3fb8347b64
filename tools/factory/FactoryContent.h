#pragma once

#include "FactoryKit.h"

#include <array>
#include <map>

// Everything the program carries as factory data, built from the fixed seed.
namespace factory
{
// Slot counts of the factory bank images.
constexpr int programSlots = 2304;
constexpr int setupSlots = 2304;
constexpr int fxChainSlots = 6912;
constexpr int keyMapSlots = 5120;
constexpr int smallBankSlots = 2560; // songs, arpeggiator presets, the three pattern kinds
constexpr int sampleSlots = 5120;

// How many factory items of each kind, from number 1 on.
constexpr int factoryPrograms = 1024;
constexpr int factorySetups = 256;
constexpr int factoryChains = 1024;
constexpr int factoryKeyMaps = 1024;
constexpr int factorySongs = 128;
constexpr int factoryArps = 128;
constexpr int factoryIntonations = 16;
constexpr int factoryShiftPatterns = 64;
constexpr int factoryVelocityPatterns = 64;
constexpr int factorySamples = 256;

// The 20 main program categories.
constexpr int programCategories = 20;

// What one bank offers to the objects built after it.
struct Catalog
{
    std::map<int, std::vector<int>> keyMapsByCategory; // program main category -> key maps
    std::map<int, std::vector<int>> chainsByCategory;  // FX chain category -> chains
    std::vector<int> shiftPatterns, velocityPatterns, songs;
    std::map<int, std::vector<int>> programsByCategory;
    std::vector<int> organPrograms;
    std::vector<int> setups;
};

struct FactoryContent
{
    juce::MemoryBlock programs, setups, fxChains, keyMaps, songs, arps, intonations, shiftPatterns,
        velocityPatterns, algorithms, samples;
    juce::MemoryBlock edm, hipHop, rock, oneProgram;
    juce::MemoryBlock fxCategories;
};

// False (with a reason) when a built object failed its own checks.
bool buildFactoryContent(FactoryContent& out, juce::String& error);

// The builders, in the order the catalog needs them.
bool buildSmallBanks(FactoryContent& out, Catalog& catalog, juce::String& error);
bool buildFxChains(FactoryContent& out, Catalog& catalog, juce::String& error);
bool buildPrograms(FactoryContent& out, Catalog& catalog, juce::String& error);
bool buildSetups(FactoryContent& out, Catalog& catalog, juce::String& error);
bool buildArrangements(FactoryContent& out, const Catalog& catalog, juce::String& error);

// An arpeggiator section (76 + 4 x steps bytes) naming existing patterns.
Bytes arpImage(Random& rnd, const Catalog& catalog, bool stepSequencer, int steps);
// The section's fields at base (its first byte) in bytes already laid down.
void writeArpFields(Bytes& b, int base, Random& rnd, const Catalog& catalog, int mode, int tempo);
} // namespace factory
