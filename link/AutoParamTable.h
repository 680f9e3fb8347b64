#pragma once

#include "base/ParamRows.h"

#include <juce_core/juce_core.h>

#include <array>
#include <span>

// The host-automation table: every value the system mirrors per MIDI channel
// and globally, addressed by row number. Rows 0-255 are the 16 channel rows of
// each channel (ch * 16 + k), rows 256-2303 the controller rows (256 +
// ch * 128 + cc), rows 2304-2311 the system rows. The shape never changes after
// SetAutoParam; only values and controller-row captions are written.
//
// A row outside the table reads 0 (or an empty text, or false) in every
// column, and a write to it is ignored, so no caller can grow a column.
class AutoParamTable
{
public:
    static constexpr int numRows = 2312;
    static constexpr int channels = 16;
    static constexpr int rowsPerChannel = ParamRows::perChannel;
    static constexpr int ccRowsStart = 256;
    static constexpr int ccPerChannel = 128;
    static constexpr int systemRowsStart = ParamRows::setup;
    static constexpr int numSystemRows = 8;

    // ParamGroup: which screens redraw a row.
    static constexpr int groupChannel = 15;
    static constexpr int groupEqComp = 16;
    static constexpr int groupController = 17;
    static constexpr int groupSystem = 19;

    // ParamKind: how a row is sent and what its change does locally.
    static constexpr int kindNotSent = 0;
    static constexpr int kindQar = 1;
    static constexpr int kindProgram = 2;
    static constexpr int kindSetup = 3;
    static constexpr int kindController = 4;
    static constexpr int kindPlayingMode = 5;
    static constexpr int kindInsertChain = 12;
    static constexpr int kindAux1Chain = 13;
    static constexpr int kindAux2Chain = 14;
    static constexpr int kindCcRow = 18;

    // The controller rows of channel 0 for CC 12, 13 and 22-28; channel ch's
    // are these plus ch * 128.
    static constexpr std::array<int, 9> sliderRows{268, 269, 278, 279, 280, 281, 282, 283, 284};

    static constexpr bool IsRow(int row) { return row >= 0 && row < numRows; }
    static constexpr int ChannelRow(int channel, int k) { return ParamRows::ChannelRow(channel, k); }
    static constexpr int CcRow(int channel, int cc) { return ccRowsStart + channel * ccPerChannel + cc; }

    // Builds the 2312 rows; any earlier content is replaced.
    void SetAutoParam();

    // Read 0 (or "", or false) for a row outside the table.
    int Index(int row) const { return read(index, row); }
    int Kind(int row) const { return read(kind, row); }
    int Number(int row) const { return read(number, row); }
    int Group(int row) const { return read(group, row); }
    int Channel(int row) const { return read(channel, row); }
    int Min(int row) const { return read(minimum, row); }
    int Max(int row) const { return read(maximum, row); }
    int Value(int row) const { return read(value, row); }
    int ParDesCode(int row) const { return read(parDes, row); }
    juce::String Name(int row) const
    {
        return IsRow(row) && row < names.size() ? names[row] : juce::String();
    }
    bool Automatable(int row) const { return IsRow(row) && automatable[row]; }
    int size() const { return value.size(); }

    // Writers of the two columns that change while the program runs; false
    // (nothing written) for a row outside the table.
    bool SetValue(int row, int v);
    bool SetName(int row, const juce::String& caption);

    // The value and caption columns whole, for the virtual-parameter lists,
    // which write a controller row's value and caption in one step. Callers
    // write entries only; the columns' sizes must not change.
    juce::Array<int>& ValueColumn() { return value; }
    juce::StringArray& NameColumn() { return names; }

    // The value column as a whole, for the arrangement packer and unpacker.
    std::span<int> Values() { return {value.data(), static_cast<size_t>(value.size())}; }
    std::span<const int> Values() const { return {value.data(), static_cast<size_t>(value.size())}; }

    // The host parameter name of a row: the caption with " Ch." and the MIDI
    // channel 1-16 on channel and controller rows, the system caption on
    // system rows, "N 0" outside the table.
    juce::String GetCapDes(int row) const;
    // The same without the channel suffix.
    juce::String GetCapDescription(int row) const;

private:
    static int read(const juce::Array<int>& column, int row)
    {
        return IsRow(row) && row < column.size() ? column.getUnchecked(row) : 0;
    }

    void addRow(int idx, int kd, int num, int grp, int ch, int mn, int mx, int val, int code);
    juce::String caption(int row) const;

    juce::Array<int> index, kind, number, group, channel, minimum, maximum, value, parDes;
    juce::StringArray names;
    std::array<bool, numRows> automatable{};
};
