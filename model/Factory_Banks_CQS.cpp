/*
 * Unpacks the compressed bank images on demand and keeps each for the life of the process. A
 * type's place in packedTypes gives its cache slot, packedOf names its compressed array and
 * lengths, and unpack inflates that into shared bytes. Bank goes through Image and so uses the
 * same cache, while Length reads the compiled-in figure. No call order is needed: the first
 * request for a type fills its slot.
 */
#include "model/Factory_Banks_CQS.h"

#include "base/ObjType.h"

#include <array>
#include <mutex>

namespace
{
struct Packed
{
    const unsigned char* data = nullptr;
    int size = 0;
    int length = 0;
};

// The banks by object type. Taken when asked, not kept in a table made at
// start-up: a static of another file may ask before such a table is made.
constexpr int packedTypes[] = {ObjType::intonation,      ObjType::song,      ObjType::keyMap,
                               ObjType::program,         ObjType::algorithm, ObjType::setup,
                               ObjType::fxChain,         ObjType::sample,    ObjType::shiftPattern,
                               ObjType::velocityPattern, ObjType::arpPreset};

// A bank needs both a case here and an entry in packedTypes: with the case alone, Length gives its
// length but Image stays empty.
Packed packedOf(int type)
{
    using F = Factory_Banks_CQSData;
    switch (type)
    {
    case ObjType::intonation:
        return {F::cqs_pat_int_data_dat, F::cqs_pat_int_data_datSize, F::cqs_pat_int_data_datLength};
    case ObjType::song:
        return {F::cqs_song_data_dat, F::cqs_song_data_datSize, F::cqs_song_data_datLength};
    case ObjType::keyMap:
        return {F::cqs_keyMap_data_dat, F::cqs_keyMap_data_datSize, F::cqs_keyMap_data_datLength};
    case ObjType::program:
        return {F::cqs_program_data_dat, F::cqs_program_data_datSize, F::cqs_program_data_datLength};
    case ObjType::algorithm:
        return {F::cqs_alg_data_dat, F::cqs_alg_data_datSize, F::cqs_alg_data_datLength};
    case ObjType::setup:
        return {F::cqs_setup_data_dat, F::cqs_setup_data_datSize, F::cqs_setup_data_datLength};
    case ObjType::fxChain:
        return {F::cqs_fx_chain_data_dat, F::cqs_fx_chain_data_datSize, F::cqs_fx_chain_data_datLength};
    case ObjType::sample:
        return {F::cqs_sample_data_dat, F::cqs_sample_data_datSize, F::cqs_sample_data_datLength};
    case ObjType::shiftPattern:
        return {F::cqs_pat_shift_data_dat, F::cqs_pat_shift_data_datSize, F::cqs_pat_shift_data_datLength};
    case ObjType::velocityPattern:
        return {F::cqs_pat_vel_data_dat, F::cqs_pat_vel_data_datSize, F::cqs_pat_vel_data_datLength};
    case ObjType::arpPreset:
        return {F::cqs_arp_data_dat, F::cqs_arp_data_datSize, F::cqs_arp_data_datLength};
    default:
        return {};
    }
}

// Empty unless the compressed bytes give exactly the image's length.
SharedBytes unpack(const Packed& p)
{
    if (p.data == nullptr || p.size <= 0 || p.length <= 0) return {};
    // Both false arguments leave ownership here: the stream reads the compiled-in array without
    // copying it, and unzip does not delete in, which lives on the stack.
    juce::MemoryInputStream in(p.data, static_cast<size_t>(p.size), false);
    juce::GZIPDecompressorInputStream unzip(&in, false, juce::GZIPDecompressorInputStream::zlibFormat,
                                            p.length);
    juce::MemoryBlock image(static_cast<size_t>(p.length));
    int got = 0;
    // One read may give fewer bytes than asked for, so the loop goes on from got. A stream that
    // ends or fails early gives an empty result, not a half-filled image.
    while (got < p.length)
    {
        const int read = unzip.read(static_cast<char*>(image.getData()) + got, p.length - got);
        if (read <= 0) return {};
        got += read;
    }
    return SharedBytes(std::move(image));
}
} // namespace

SharedBytes Factory_Banks_CQS::Image(int type)
{
    // One unpacking per bank, whichever thread asks first; another bank is
    // unpacked meanwhile without waiting for it.
    struct Unpacked
    {
        std::once_flag once;
        SharedBytes image;
    };
    static std::array<Unpacked, std::size(packedTypes)> unpacked;
    for (size_t i = 0; i < std::size(packedTypes); ++i)
        if (packedTypes[i] == type)
        {
            // Threads asking for the same bank wait here until the first has filled the slot, so
            // the return below reads a finished image. An unpacking that gives an empty image also
            // counts as done and is not tried again.
            std::call_once(unpacked[i].once, [i] { unpacked[i].image = unpack(packedOf(packedTypes[i])); });
            return unpacked[i].image;
        }
    return {};
}

std::span<const juce::uint8> Factory_Banks_CQS::Bank(int type)
{
    // The image stays with the process, so its bytes outlive this copy.
    const auto image = Image(type);
    if (image.isEmpty()) return {};
    return {static_cast<const juce::uint8*>(image.getData()), image.getSize()};
}

int Factory_Banks_CQS::Length(int type)
{
    return packedOf(type).length;
}
