#include "model/Factory_Banks_CQS.h"

std::span<const juce::uint8> Factory_Banks_CQS::Bank(int type)
{
    const unsigned char* data = nullptr;
    int size = 0;
    switch (type)
    {
    case 103:
        data = cqs_pat_int_data_dat;
        size = cqs_pat_int_data_datSize;
        break;
    case 112:
        data = cqs_song_data_dat;
        size = cqs_song_data_datSize;
        break;
    case 133:
        data = cqs_keyMap_data_dat;
        size = cqs_keyMap_data_datSize;
        break;
    case 138:
        data = cqs_program_data_dat;
        size = cqs_program_data_datSize;
        break;
    case 149:
        data = cqs_alg_data_dat;
        size = cqs_alg_data_datSize;
        break;
    case 155:
        data = cqs_setup_data_dat;
        size = cqs_setup_data_datSize;
        break;
    case 156:
        data = cqs_fx_chain_data_dat;
        size = cqs_fx_chain_data_datSize;
        break;
    case 158:
        data = cqs_sample_data_dat;
        size = cqs_sample_data_datSize;
        break;
    case 163:
        data = cqs_pat_shift_data_dat;
        size = cqs_pat_shift_data_datSize;
        break;
    case 164:
        data = cqs_pat_vel_data_dat;
        size = cqs_pat_vel_data_datSize;
        break;
    case 168:
        data = cqs_arp_data_dat;
        size = cqs_arp_data_datSize;
        break;
    default:
        break;
    }
    if (data == nullptr || size <= 0) return {};
    return {data, static_cast<size_t>(size)};
}
