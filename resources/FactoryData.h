#pragma once

// The factory data compiled into the program: every factory bank as a whole
// bank image, the four factory arrangements and the FX algorithm tables.
// tools/factory generates the bytes at build time from a fixed seed; the
// definitions are generated too. As with the pictures, each class that
// carries factory data may derive from its struct here, so that the arrays
// are its own class statics (Factory_Banks_CQS::cqs_program_data_dat,
// Factory_Banks_CQS::cqs_program_data_datSize).
#define CQS_FACTORY_ARRAY(name)                                                                              \
    static const unsigned char* const name;                                                                  \
    static const int name##Size;

// The factory banks, one bank image per object type, each compressed with
// zlib (a sixth of its size): ...Size counts the compressed bytes, ...Length
// the image's own. The sample bank is carried but never loaded.
#define CQS_FACTORY_PACKED(name)                                                                             \
    CQS_FACTORY_ARRAY(name)                                                                                  \
    static const int name##Length;

struct Factory_Banks_CQSData
{
    CQS_FACTORY_PACKED(cqs_program_data_dat)   // 138, 2304 slots
    CQS_FACTORY_PACKED(cqs_setup_data_dat)     // 155, 2304 slots
    CQS_FACTORY_PACKED(cqs_fx_chain_data_dat)  // 156, 6912 slots
    CQS_FACTORY_PACKED(cqs_keyMap_data_dat)    // 133, 5120 slots
    CQS_FACTORY_PACKED(cqs_song_data_dat)      // 112, 2560 slots
    CQS_FACTORY_PACKED(cqs_arp_data_dat)       // 168, 2560 slots
    CQS_FACTORY_PACKED(cqs_pat_int_data_dat)   // 103, 2560 slots
    CQS_FACTORY_PACKED(cqs_pat_shift_data_dat) // 163, 2560 slots
    CQS_FACTORY_PACKED(cqs_pat_vel_data_dat)   // 164, 2560 slots
    CQS_FACTORY_PACKED(cqs_alg_data_dat)       // 149, slots 1-28 and 101-148
    CQS_FACTORY_PACKED(cqs_sample_data_dat)    // 158, 5120 slots
};

// The four factory arrangements, 300 bytes each; oneProgram_dat is the
// default one (program 1 on every channel).
struct Factory_PresetsData
{
    CQS_FACTORY_ARRAY(edm_fxp)
    CQS_FACTORY_ARRAY(hipHop_fxp)
    CQS_FACTORY_ARRAY(rock_fxp)
    CQS_FACTORY_ARRAY(oneProgram_dat)
};

// The FX algorithm tables. Only the category table (6004 bytes: four
// characters per algorithm 0-1500) is read, by the FX chain bank; the
// others are zero-filled at their sizes.
struct Cadra_FXALGData
{
    CQS_FACTORY_ARRAY(fxpresetData_dat)        // 112416
    CQS_FACTORY_ARRAY(fx_preset_names_bin)     // 30020
    CQS_FACTORY_ARRAY(fxalg_categories_bin)    // 6004
    CQS_FACTORY_ARRAY(fxalg_names_bin)         // 30020
    CQS_FACTORY_ARRAY(fxalg_parametersDat_bin) // 209384
    CQS_FACTORY_ARRAY(fxalg_paramNum_bin)      // 1500
    CQS_FACTORY_ARRAY(fxalgParDat_dat)         // 212404
};

struct FXAlg_ClassData
{
    CQS_FACTORY_ARRAY(fxalg_paramNum_bin)      // 1500
    CQS_FACTORY_ARRAY(fxalg_names_bin)         // 30020
    CQS_FACTORY_ARRAY(fxalg_parametersDat_bin) // 209384
    CQS_FACTORY_ARRAY(fx_preset_names_bin)     // 30020
    CQS_FACTORY_ARRAY(fxalg_parOffset_bin)     // 3000
    CQS_FACTORY_ARRAY(fxalgParDat_dat)         // 212404
};

// The FX chain bank's own copy of the category table.
struct ObjFXChainClassData
{
    CQS_FACTORY_ARRAY(fxalg_categories_bin) // 6004
};

#undef CQS_FACTORY_PACKED
#undef CQS_FACTORY_ARRAY
