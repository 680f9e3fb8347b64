#pragma once

#include "ByteHelpers.h"
#include "TempAppFolder.h"
#include "app/MainComp.h"
#include "base/Notices.h"
#include "base/ObjType.h"
#include "base/ParamRows.h"
#include "model/Factory_Banks_CQS.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <functional>
#include <limits>
#include <memory>
#include <string>

// The damaged files a user may find in the application folder, and the
// application that starts over them, is used and quits.
namespace damaged
{
using Damage = std::function<juce::MemoryBlock(const juce::MemoryBlock& good)>;

inline juce::MemoryBlock cutTo(const juce::MemoryBlock& b, size_t keep)
{
    return juce::MemoryBlock(b.getData(), std::min(keep, b.getSize()));
}

inline Damage whole()
{
    return [](const juce::MemoryBlock& good) { return good; };
}
inline Damage empty()
{
    return [](const juce::MemoryBlock&) { return juce::MemoryBlock(); };
}
inline Damage cut(size_t keep)
{
    return [keep](const juce::MemoryBlock& good) { return cutTo(good, keep); };
}
// Cut by `fromEnd` bytes.
inline Damage shortBy(size_t fromEnd)
{
    return [fromEnd](const juce::MemoryBlock& good) { return cutTo(good, good.getSize() - fromEnd); };
}
inline Damage flip(size_t pos, int mask)
{
    return [pos, mask](juce::MemoryBlock b)
    {
        b[pos] = static_cast<char>(b[pos] ^ mask);
        return b;
    };
}
inline Damage set(size_t pos, int value)
{
    return [pos, value](juce::MemoryBlock b)
    {
        b[pos] = static_cast<char>(value);
        return b;
    };
}
// The cases live in GoogleTest's registry until the process ends, after
// JUCE's count of live blocks is gone: they keep their bytes as plain
// strings, so a debug build's leak check does not take them for leaks.
inline Damage appended(const juce::MemoryBlock& tail)
{
    return [tail = std::string(static_cast<const char*>(tail.getData()), tail.getSize())](juce::MemoryBlock b)
    {
        b.append(tail.data(), tail.size());
        return b;
    };
}
// A file of another kind in its place.
inline Damage replacedBy(const juce::MemoryBlock& other)
{
    return [other = std::string(static_cast<const char*>(other.getData()), other.getSize())](
               const juce::MemoryBlock&) { return juce::MemoryBlock(other.data(), other.size()); };
}

// The first bytes of a factory bank: a file of another kind for every file
// but the bank's own.
inline juce::MemoryBlock factoryBytes(int type, size_t size = std::numeric_limits<size_t>::max())
{
    const auto bank = Factory_Banks_CQS::Bank(type);
    return juce::MemoryBlock(bank.data(), std::min(size, bank.size()));
}

// A case's words as a test name: "a flipped byte" gives "AFlippedByte".
inline std::string caseName(const char* what)
{
    std::string name;
    bool wordStart = true;
    for (const char* p = what; *p != 0; ++p)
    {
        const bool alnum = std::isalnum(static_cast<unsigned char>(*p)) != 0;
        if (alnum) name += wordStart ? static_cast<char>(std::toupper(static_cast<unsigned char>(*p))) : *p;
        wordStart = !alnum;
    }
    return name;
}

// Where a text first stands in the bytes.
inline size_t find(const juce::MemoryBlock& bytes, const char* text)
{
    const auto* begin = static_cast<const char*>(bytes.getData());
    const auto* end = begin + bytes.getSize();
    const auto at = std::search(begin, end, text, text + std::strlen(text));
    return static_cast<size_t>(at - begin);
}

// The processor and the screen manager as the start makes them, on the
// application folder of the test; quitting deletes the screens and then the
// processor, which writes what it keeps between runs.
struct App
{
    App()
    {
        state.splashShown = true;
        state.deviceAnswered = true;
        main = std::make_unique<MainComp>(&processor);
        main->setSize(1024, 768);
    }
    ~App() { main.reset(); }

    int program(int channel)
    {
        const juce::ScopedLock sl(state.stateLock);
        return state.autoParam.Value(ParamRows::ChannelRow(channel, ParamRows::program));
    }

    PlugQSAudioProcessor processor;
    MidiCntrState& state = processor.cntrState;
    std::unique_ptr<MainComp> main;
};

// Paints the whole screen, as a frame does, so every list and display reads
// what it shows.
inline void paint(juce::Component& c)
{
    c.createComponentSnapshot(c.getLocalBounds());
}

struct Fixture
{
    // Writes the damaged bytes as the file and runs the application over it.
    void Start(const juce::File& file, const juce::MemoryBlock& bytes, const std::function<void(App&)>& use)
    {
        damagedBytes = bytes;
        ASSERT_TRUE(AppFiles::SaveFileI(file, bytes));
        App app;
        use(app);
        app.main->appFoot->TakeNotices();
        told = app.main->appFoot->notices;
    }

    // The damaged file is still there under its kept-aside name, or nothing
    // was kept aside.
    void ExpectKeptAside(const juce::File& file, bool kept) const
    {
        const auto aside = AppFiles::KeptAsideName(file, 1);
        if (!kept)
        {
            EXPECT_FALSE(aside.exists()) << "nothing to keep aside";
            return;
        }
        ASSERT_TRUE(aside.existsAsFile()) << "the damaged file is kept aside";
        EXPECT_EQ(cqstest::readAll(aside), damagedBytes);
        EXPECT_FALSE(AppFiles::KeptAsideName(file, 2).exists()) << "kept once";
        EXPECT_TRUE(told.contains(Notices::KeptAside(file, aside)))
            << "the user is told: " << told.joinIntoString("; ");
    }

    cqstest::TempAppFolder folder{"cqs_damaged"};
    juce::MemoryBlock damagedBytes;
    // The notices the footer showed when the run was over.
    juce::StringArray told;
};
} // namespace damaged
