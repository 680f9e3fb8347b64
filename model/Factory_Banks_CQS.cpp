#include "model/Factory_Banks_CQS.h"

#include "base/ObjType.h"

std::span<const juce::uint8> Factory_Banks_CQS::Bank(int type)
{
    const unsigned char* data = nullptr;
    int size = 0;
    switch (type)
    {
    case ObjType::intonation:
        data = cqs_pat_int_data_dat;
        size = cqs_pat_int_data_datSize;
        break;
    case ObjType::song:
        data = cqs_song_data_dat;
        size = cqs_song_data_datSize;
        break;
    case ObjType::keyMap:
        data = cqs_keyMap_data_dat;
        size = cqs_keyMap_data_datSize;
        break;
    case ObjType::program:
        data = cqs_program_data_dat;
        size = cqs_program_data_datSize;
        break;
    case ObjType::algorithm:
        data = cqs_alg_data_dat;
        size = cqs_alg_data_datSize;
        break;
    case ObjType::setup:
        data = cqs_setup_data_dat;
        size = cqs_setup_data_datSize;
        break;
    case ObjType::fxChain:
        data = cqs_fx_chain_data_dat;
        size = cqs_fx_chain_data_datSize;
        break;
    case ObjType::sample:
        data = cqs_sample_data_dat;
        size = cqs_sample_data_datSize;
        break;
    case ObjType::shiftPattern:
        data = cqs_pat_shift_data_dat;
        size = cqs_pat_shift_data_datSize;
        break;
    case ObjType::velocityPattern:
        data = cqs_pat_vel_data_dat;
        size = cqs_pat_vel_data_datSize;
        break;
    case ObjType::arpPreset:
        data = cqs_arp_data_dat;
        size = cqs_arp_data_datSize;
        break;
    default:
        break;
    }
    if (data == nullptr || size <= 0) return {};
    return {data, static_cast<size_t>(size)};
}
