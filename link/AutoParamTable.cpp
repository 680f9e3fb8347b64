/*
 * Fills the parallel columns of the automation table from two constant spec lists and a generated
 * controller block, then serves captions and guarded writes. A row number is simply the position
 * in every column, so SetAutoParam must append channel, controller and system rows in exactly that
 * order. Until it has run the columns are empty, and lookups and writes fall back to their
 * out-of-table results.
 */
#include "link/AutoParamTable.h"

#include "model/ParDes.h"

namespace
{
// One channel row k: kind, number, min, max, value-text code. The caption
// codes run 200-214, and k 15 repeats 214.
struct ChannelRowSpec
{
    int kind, number, min, max, parDes;
};

// The position in this list is k, so moving an entry changes the row number of that parameter on
// all 16 channels.
constexpr std::array<ChannelRowSpec, AutoParamTable::rowsPerChannel> channelRowSpecs{{
    {12, 84, 0, 8192, 2200},  // Insert
    {1, 83, 0, 1, 778},       // Insert Out
    {1, 100, 0, 1, 778},      // FX Alloc
    {13, 96, 0, 8192, 2200},  // AUX 1 FXC
    {1, 86, 0, 100, 782},     // Aux 1 Level
    {1, 95, 0, 1, 778},       // AUX 1 Out
    {14, 108, 0, 8192, 2200}, // AUX 2 FXC
    {1, 87, 0, 120, 118},     // Aux 2 Level
    {1, 187, 0, 1, 778},      // AUX 2 Out
    {1, 58, -64, 64, 107},    // Pan
    {1, 55, -96, 24, 108},    // Level
    {2, 0, 1, 2048, 2100},    // Program
    {0, 0, 0, 1, 778},        // Solo
    {0, 0, 0, 1, 778},        // Mute
    {0, 0, 0, 127, 0},
    {0, 0, 0, 127, 0},
}};

struct SystemRowSpec
{
    int kind, min, max, value, parDes, caption;
};

constexpr std::array<SystemRowSpec, AutoParamTable::numSystemRows> systemRowSpecs{{
    {3, 1, 5000, 1, 2800, 401}, // Multi
    {5, 1, 3, 1, 400, 400},     // Playing Mode
    {6, 1, 2048, 1, 2200, 402}, // AUX 1 Override
    {8, 0, 1, 0, 778, 403},
    {10, 0, 255, 0, 0, 404},
    {7, 1, 2048, 1, 2200, 405}, // AUX 2 Override
    {9, 0, 1, 0, 778, 406},
    {11, 0, 255, 0, 0, 407},
}};

constexpr int systemRowNumber = 84;
} // namespace

// Extends nine columns together so they stay equally long. The names column is not among them: the
// caller must add one name after each call.
void AutoParamTable::addRow(int idx, int kd, int num, int grp, int ch, int mn, int mx, int val, int code)
{
    index.add(idx);
    kind.add(kd);
    number.add(num);
    group.add(grp);
    channel.add(ch);
    minimum.add(mn);
    maximum.add(mx);
    value.add(val);
    parDes.add(code);
}

void AutoParamTable::SetAutoParam()
{
    // clearQuick keeps the allocated storage, and reserving all rows up front spares the appends
    // any reallocation.
    for (auto* column : {&index, &kind, &number, &group, &channel, &minimum, &maximum, &value, &parDes})
    {
        column->clearQuick();
        column->ensureStorageAllocated(numRows);
    }
    names.clearQuick();
    names.ensureStorageAllocated(numRows);
    automatable.fill(false);

    for (int ch = 0; ch < channels; ++ch)
        for (int k = 0; k < rowsPerChannel; ++k)
        {
            const auto& s = channelRowSpecs[static_cast<size_t>(k)];
            addRow(k, s.kind, s.number, groupChannel, ch, s.min, s.max, 0, s.parDes);
            // The code is stored as decimal text, which caption() turns back into a number to look
            // up the wording.
            names.add(juce::String(200 + std::min(k, 14)));
            automatable[static_cast<size_t>(ChannelRow(ch, k))] = true;
        }

    for (int ch = 0; ch < channels; ++ch)
        for (int cc = 0; cc < ccPerChannel; ++cc)
        {
            addRow(cc, kindCcRow, cc, groupController, ch, 0, 127, 0, 0);
            // An empty name makes caption() fall back to "MIDI " and the controller number until
            // SetName gives the row its own text.
            names.add({});
        }
    // Only these controller rows are automatable. For channel index 2, slider row 268 becomes 268
    // + 2 * 128 = 524, which is CC 12 of that channel.
    for (int ch = 0; ch < channels; ++ch)
        for (int s : sliderRows) automatable[static_cast<size_t>(s + ch * ccPerChannel)] = true;

    for (int i = 0; i < numSystemRows; ++i)
    {
        const auto& s = systemRowSpecs[static_cast<size_t>(i)];
        addRow(i, s.kind, systemRowNumber, groupSystem, 0, s.min, s.max, s.value, s.parDes);
        names.add(juce::String(s.caption));
        automatable[static_cast<size_t>(systemRowsStart + i)] = true;
    }
}

bool AutoParamTable::SetValue(int row, int v)
{
    // The size test matters before SetAutoParam has run, because setUnchecked does not check the
    // index. The value is stored as given, without clamping to the row's minimum and maximum.
    if (!IsRow(row) || row >= value.size()) return false;
    value.setUnchecked(row, v);
    return true;
}

bool AutoParamTable::SetName(int row, const juce::String& caption)
{
    // StringArray::set appends when the index lies past the end, so without the size test a write
    // to an unbuilt table would grow the column.
    if (!IsRow(row) || row >= names.size()) return false;
    names.set(row, caption);
    return true;
}

juce::String AutoParamTable::caption(int row) const
{
    const int code = Name(row).getIntValue();
    switch (Group(row))
    {
    case groupChannel:
        return ParDes::Captions_MIX(code);
    case groupEqComp:
        return ParDes::Captions_EQC(code);
    case groupController:
        return Name(row).isEmpty() ? "MIDI " + juce::String(Index(row)) : Name(row);
    case groupSystem:
        return ParDes::Captions_SYS(code);
    default:
        return {};
    }
}

juce::String AutoParamTable::GetCapDescription(int row) const
{
    if (!IsRow(row) || row >= size()) return "N 0";
    return caption(row);
}

juce::String AutoParamTable::GetCapDes(int row) const
{
    if (!IsRow(row) || row >= size()) return "N 0";
    // Channels are stored from 0 and shown from 1: row 524 without a name of its own reads "MIDI
    // 12 Ch.3". System rows store channel 0 but get no suffix.
    const int grp = Group(row);
    if (grp == groupChannel || grp == groupController)
        return caption(row) + " Ch." + juce::String(Channel(row) + 1);
    return caption(row);
}
