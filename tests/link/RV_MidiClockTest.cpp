#include "link/RV_MidiClock.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace
{
using Info = juce::AudioPlayHead::CurrentPositionInfo;

struct Event
{
    int at;
    std::vector<int> bytes;
    bool operator==(const Event&) const = default;
};

void PrintTo(const Event& e, std::ostream* os)
{
    *os << "@" << e.at << ":";
    for (int b : e.bytes) *os << " " << std::hex << b << std::dec;
}

const std::vector<int> clockTick{0xF8}, cont{0xFB}, stop{0xFC};

std::vector<int> songPosition(int sixteenths)
{
    return {0xF2, sixteenths & 0x7F, (sixteenths >> 7) & 0x7F};
}

Info playing(double ppq, double bpm = 120.0)
{
    Info i;
    i.isPlaying = true;
    i.ppqPosition = ppq;
    i.bpm = bpm;
    return i;
}

Info stopped(double ppq)
{
    Info i;
    i.ppqPosition = ppq;
    return i;
}

class ClockFixture : public ::testing::Test
{
protected:
    // One block through the generator; its events in buffer order.
    std::vector<Event> run(Info info, int samples, double rate = 44100.0)
    {
        juce::MidiBuffer buffer;
        clock.generateMidiclock(info, &buffer, samples, rate);
        std::vector<Event> events;
        for (const auto e : buffer)
            events.push_back({e.samplePosition, std::vector<int>(e.data, e.data + e.numBytes)});
        return events;
    }

    static std::vector<Event> without(const std::vector<Event>& events, const std::vector<int>& bytes)
    {
        std::vector<Event> kept;
        for (auto& e : events)
            if (e.bytes != bytes) kept.push_back(e);
        return kept;
    }

    static std::vector<int> clockTimes(const std::vector<Event>& events, int offset = 0)
    {
        std::vector<int> times;
        for (auto& e : events)
            if (e.bytes == clockTick) times.push_back(offset + e.at);
        return times;
    }

    RV_MidiClock clock;
};
} // namespace

TEST(RV_MidiClock, StartsWithItsInitialStateAndMessages)
{
    RV_MidiClock c;
    EXPECT_TRUE(c.sendClock);
    EXPECT_FALSE(c.wasPlaying);
    EXPECT_EQ(c.lastPosition, -999.0);
    EXPECT_EQ(c.tolerance, 0.001);
    EXPECT_TRUE(c.loopHandling);
    EXPECT_EQ(c.pendingFlags, 0);
    EXPECT_EQ(c.clockMessage.getRawData()[0], 0xF8);
    EXPECT_EQ(c.continueMessage.getRawData()[0], 0xFB);
    EXPECT_EQ(c.stopMessage.getRawData()[0], 0xFC);
    EXPECT_EQ(c.songPositionMessage.getRawDataSize(), 3);
}

// 120 bpm at 44100 Hz: 918.75 samples per clock, rounded to 919; the clock
// counts absolute samples, so it runs on across blocks without a jump.
TEST_F(ClockFixture, ClocksEvery919SamplesAcrossBlocksAt120Bpm)
{
    const auto first = run(playing(0.0), 2000);
    ASSERT_GE(first.size(), 2u);
    // A fresh start counts as a jump: the song position of the start comes first.
    EXPECT_EQ(first[0], (Event{0, songPosition(0)}));
    EXPECT_EQ(clockTimes(first), (std::vector<int>{0, 919, 1838}));

    const auto second = run(playing(2000 * 2.0 / 44100.0), 2000);
    EXPECT_EQ(without(second, clockTick), std::vector<Event>{});
    EXPECT_EQ(clockTimes(second, 2000), (std::vector<int>{2757, 3676}));
}

TEST_F(ClockFixture, StoppingAfterPlayingSendsStopAndSongPositionOnce)
{
    run(playing(7.5), 512);
    EXPECT_EQ(run(stopped(8.0), 512), (std::vector<Event>{{0, stop}, {0, songPosition(32)}}));
    EXPECT_EQ(run(stopped(8.0), 512), std::vector<Event>{});
    EXPECT_EQ(run(stopped(8.0), 512), std::vector<Event>{});
    EXPECT_FALSE(clock.wasPlaying);
}

// 120 bpm at 32768 Hz makes a sample exactly 2^-14 quarter notes. From a stop
// at 2.3 the start is no jump: no song position, and the continue waits for
// the next sixteenth (2.5, 3276.8 samples on, so sample 3277). A clock is
// 683 samples (682.67 rounded); the start is absolute sample 37683, so the
// first clock is at 56 * 683 - 37683 = 565.
TEST_F(ClockFixture, StartFromAStopContinuesAtTheNextSixteenth)
{
    const double rate = 32768.0;
    EXPECT_EQ(run(stopped(2.3), 256, rate), (std::vector<Event>{{0, stop}, {0, songPosition(10)}}));

    const auto events = run(playing(2.3), 4096, rate);
    EXPECT_EQ(events, (std::vector<Event>{{565, clockTick},
                                          {1248, clockTick},
                                          {1931, clockTick},
                                          {2614, clockTick},
                                          {3277, cont},
                                          {3297, clockTick},
                                          {3980, clockTick}}));
    EXPECT_EQ(clock.resumePosition, 2.5);
    EXPECT_EQ(clock.pendingFlags, 0);
}

// Playing from 0, the host jumps to quarter note 8: stop and song position 32
// at once, then the continue at 8.0 itself; the clock keeps the absolute grid
// (sample 176400 is 871 past a clock, so the next is 48 samples on).
TEST_F(ClockFixture, AJumpWhilePlayingStopsSendsTheSongPositionAndContinues)
{
    run(playing(0.0), 1024);
    const auto events = run(playing(8.0), 1024);
    EXPECT_EQ(without(events, clockTick), (std::vector<Event>{{0, stop}, {0, songPosition(32)}, {0, cont}}));
    EXPECT_EQ(clockTimes(events), (std::vector<int>{48, 967}));
}

// A one-quarter loop at 120 bpm and 44100 Hz ends 22050 samples in: the stop
// goes out when one clock (919 samples) or less is left, and at the loop start
// the song position and the continue follow.
TEST_F(ClockFixture, LoopHandlingStopsBeforeTheLoopEndAndResumesAtItsStart)
{
    auto info = playing(0.0);
    info.isLooping = true;
    info.ppqLoopStart = 0.0;
    info.ppqLoopEnd = 1.0;

    const auto pass = run(info, 22050);
    EXPECT_EQ(without(pass, clockTick), (std::vector<Event>{{0, songPosition(0)}, {21131, stop}}));

    const auto back = run(info, 1000);
    EXPECT_EQ(without(back, clockTick), (std::vector<Event>{{0, songPosition(0)}, {0, cont}}));
    EXPECT_EQ(clockTimes(back), (std::vector<int>{0, 919}));

    RV_MidiClock fresh;
    fresh.loopHandling = false;
    juce::MidiBuffer buffer;
    fresh.generateMidiclock(info, &buffer, 22050, 44100.0);
    for (const auto e : buffer) EXPECT_NE(e.data[0], 0xFC) << "at " << e.samplePosition;
}

TEST_F(ClockFixture, ClockOffStillSendsTransportMessages)
{
    clock.sendClock = false;
    run(stopped(1.0), 64);
    const auto events = run(playing(1.0), 4000);
    EXPECT_EQ(events, (std::vector<Event>{{0, cont}}));
}

// Tempo 0, a tempo so high that a clock rounds to 0 samples, or no sample
// rate: the block gets no messages and the generator keeps its state.
TEST_F(ClockFixture, NoTempoOrNoTickLengthGivesNoClock)
{
    run(playing(0.0), 512);
    const double last = clock.lastPosition;
    for (auto [bpm, rate] : {std::pair{0.0, 44100.0},
                             {-120.0, 44100.0},
                             {1.0e9, 44100.0},
                             {120.0, 0.0},
                             {std::numeric_limits<double>::quiet_NaN(), 44100.0}})
    {
        juce::MidiBuffer buffer;
        auto info = playing(4.0, bpm);
        clock.generateMidiclock(info, &buffer, 512, rate);
        EXPECT_TRUE(buffer.isEmpty()) << bpm << " bpm at " << rate;
        EXPECT_EQ(clock.lastPosition, last);
        EXPECT_TRUE(clock.wasPlaying);
    }

    // Stopping needs no tempo.
    auto info = stopped(3.0);
    info.bpm = 0.0;
    EXPECT_EQ(run(info, 64), (std::vector<Event>{{0, stop}, {0, songPosition(12)}}));
}

TEST_F(ClockFixture, SongPositionIsRoundedUpAndHeldToItsTwoBytes)
{
    const std::pair<double, int> cases[] = {
        {0.0, 0}, {0.1, 1}, {2.3, 10}, {4095.75, 16383}, {4096.0, 16383}, {100000.0, 16383}, {-3.0, 0},
    };
    for (auto [ppq, sixteenths] : cases)
    {
        juce::MidiBuffer buffer;
        clock.sendSongPositionPointerMessage(ppq, 7, &buffer);
        ASSERT_EQ(buffer.getNumEvents(), 1);
        const auto e = *buffer.begin();
        EXPECT_EQ(e.samplePosition, 7);
        EXPECT_EQ(std::vector<int>(e.data, e.data + e.numBytes), songPosition(sixteenths)) << ppq;
    }

    EXPECT_EQ(run(stopped(5000.0), 64), (std::vector<Event>{{0, stop}, {0, {0xF2, 0x7F, 0x7F}}}));
}

TEST_F(ClockFixture, NoBufferOrNoPositionWritesNothing)
{
    auto info = playing(1.0);
    clock.generateMidiclock(info, nullptr, 512, 44100.0);
    EXPECT_FALSE(clock.wasPlaying);

    info.ppqPosition = std::numeric_limits<double>::infinity();
    EXPECT_EQ(run(info, 512), std::vector<Event>{});
    EXPECT_FALSE(clock.wasPlaying);
}

TEST(RV_MidiClock, JumpToleranceIsOneMillisecond)
{
    RV_MidiClock c;
    const double ppqPerSample = 2.0 / 44100.0; // one millisecond is 0.002 quarter notes
    EXPECT_FALSE(c.positionJumped(1.0, 1.0019, ppqPerSample, 44100.0));
    EXPECT_FALSE(c.positionJumped(1.0, 0.9981, ppqPerSample, 44100.0));
    EXPECT_TRUE(c.positionJumped(1.0, 1.0021, ppqPerSample, 44100.0));
    EXPECT_TRUE(c.positionJumped(1.0, 0.9979, ppqPerSample, 44100.0));
}
