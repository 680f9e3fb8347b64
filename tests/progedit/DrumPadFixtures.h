#pragma once

#include "link/DataFiles.h"
#include "link/StateTestSupport.h"
#include "progedit/i_DrumPads.h"
#include "widgets/WidgetTestSupport.h"

#include <memory>

namespace drumtest
{
// Byte offset of a pad field in an arrangement.
inline size_t at(int kit, int pad, size_t field)
{
    return static_cast<size_t>(kit) * DataFiles::kitSize + static_cast<size_t>(pad) * DataFiles::padSize +
           field;
}

inline void putWord(juce::MemoryBlock& m, size_t pos, int v)
{
    m[pos] = static_cast<char>(v >> 8);
    m[pos + 1] = static_cast<char>(v);
}

inline void putText(juce::MemoryBlock& m, size_t pos, const char* text)
{
    for (size_t i = 0; text[i] != 0; ++i) m[pos + i] = text[i];
}

// A central state on a fresh application folder, no ports open, and the
// kit view built on it when asked.
class DrumPadsTest : public statetest::StateTest
{
protected:
    i_DrumPads& view()
    {
        if (kitView == nullptr) kitView = std::make_unique<i_DrumPads>(*state);
        return *kitView;
    }

    void TearDown() override
    {
        kitView.reset();
        StateTest::TearDown();
    }

    void writeKitFile(const juce::MemoryBlock& bytes) { write(AppFiles::ArrangeDrumpad(), bytes); }

    std::unique_ptr<i_DrumPads> kitView;
};

// The kit view in configuration mode with its strip.
class DrumPadsConfigTest : public DrumPadsTest
{
protected:
    void SetUp() override
    {
        DrumPadsTest::SetUp();
        view().setConfig(true, &strip);
    }

    juce::String shown(int field) { return strip.fields[field]->getText(); }

    i_DK_Config strip;
};
} // namespace drumtest
