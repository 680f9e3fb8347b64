#include "app/PlugQSAudioProcessor.h"

#include "TempAppFolder.h"
#include "TestSimulator.h"
#include "Waits.h"
#include "base/EventCodes.h"
#include "base/OwnSysEx.h"
#include "base/PanelId.h"
#include "link/MidiPortSystem.h"
#include "link/PortTestSupport.h"
#include "link/StateTestSupport.h"
#include "sim/InstrumentSimulator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <climits>
#include <cstring>
#include <functional>
#include <future>
#include <map>
#include <thread>
#include <vector>

// The tests act as the host: they call the processor's host interface
// directly, as a plug-in wrapper would.
namespace
{
using porttest::Bytes;

const juce::String noName = juce::String::repeatedString("-", 24);

std::vector<juce::uint32> takeStates(MidiCntrState& s)
{
    juce::Array<juce::uint32> states;
    juce::Array<juce::uint64> params;
    s.TakeQueues(states, params);
    return {states.begin(), states.end()};
}

std::vector<juce::uint64> takeParams(MidiCntrState& s)
{
    juce::Array<juce::uint32> states;
    juce::Array<juce::uint64> params;
    s.TakeQueues(states, params);
    return {params.begin(), params.end()};
}

// The queued entries of the rows a choice sets (the playing mode, the setup,
// the channels' programs), in order; the rows that follow a loaded program's
// edit buffer left out.
std::vector<juce::uint64> choiceEntries(MidiCntrState& s, const juce::Array<juce::uint64>& params)
{
    std::vector<juce::uint64> v;
    for (const auto p : params)
    {
        const int row = DeviceCodes::ParamEntryRow(p);
        const bool channelProgram = s.autoParam.Group(row) == AutoParamTable::groupChannel &&
                                    s.autoParam.Index(row) == ParamRows::program;
        if (DeviceCodes::ParamEntryCode(p) == 1 && (row == 2304 || row == 2305 || channelProgram))
            v.push_back(p);
    }
    return v;
}

struct HostListener : public juce::AudioProcessorListener
{
    void audioProcessorParameterChanged(juce::AudioProcessor*, int row, float value) override
    {
        changes.push_back({row, value});
        if (!juce::MessageManager::existsAndIsCurrentThread()) ++offMessageThread;
    }
    void audioProcessorChanged(juce::AudioProcessor*, const ChangeDetails& details) override
    {
        if (details.parameterInfoChanged) ++namesChanged;
    }
    std::vector<std::pair<int, float>> changes;
    int namesChanged = 0;
    int offMessageThread = 0;
};

struct Broadcasts : public juce::ChangeListener
{
    void changeListenerCallback(juce::ChangeBroadcaster*) override { ++count; }
    int count = 0;
};

class PlugQSAudioProcessorTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        cqstest::simulator().reset();
        processor = std::make_unique<PlugQSAudioProcessor>();
    }

    MidiCntrState& state() { return processor->cntrState; }
    // Lets the message thread feed what the audio thread handed over to the
    // central state.
    void settle()
    {
        cqstest::pumpUntil([&] { return processor->PendingHandOver() == 0; });
        ASSERT_EQ(processor->PendingHandOver(), 0);
    }
    std::vector<int> values() const
    {
        auto v = processor->cntrState.autoParam.Values();
        return {v.begin(), v.end()};
    }
    // The processor made again as a host's wrapper of `type` makes it,
    // heard by `host`, on the transport of `playHead`, ready to play.
    PlugQSAudioProcessor& HostedAs(juce::AudioProcessor::WrapperType type, juce::AudioProcessorListener& host,
                                   juce::AudioPlayHead& playHead)
    {
        processor.reset();
        juce::AudioProcessor::setTypeOfNextNewPlugin(type);
        processor = std::make_unique<PlugQSAudioProcessor>();
        juce::AudioProcessor::setTypeOfNextNewPlugin(juce::AudioProcessor::wrapperType_Undefined);
        auto& p = *processor;
        p.addListener(&host);
        p.setPlayHead(&playHead);
        p.getNumParameters();
        p.setRateAndBufferSizeDetails(48000.0, 256);
        p.prepareToPlay(48000.0, 256);
        return p;
    }
    // One block on a thread of the host's, then what it posted to the
    // message thread.
    void PlayBlock(juce::AudioBuffer<float>& audio)
    {
        std::thread(
            [&]
            {
                juce::MidiBuffer midi;
                processor->processBlock(audio, midi);
            })
            .join();
        cqstest::handlePosted();
    }

    cqstest::TempAppFolder folder{"cqs_plug"};
    std::unique_ptr<PlugQSAudioProcessor> processor;
};
} // namespace

TEST_F(PlugQSAudioProcessorTest, ReportsTheTableRowsAsNamedHostParameters)
{
    auto& p = *processor;
    EXPECT_EQ(p.getName(), "Velmoran VST");

    // Until the host has asked for the count, rows answer nothing.
    state().Program_Param_Set(9, 64);
    EXPECT_EQ(p.getParameter(9), 0.0f);
    EXPECT_EQ(p.getParameterName(9), "");
    EXPECT_EQ(p.getParameterText(9), "");

    EXPECT_EQ(p.getNumParameters(), 2312);
    EXPECT_EQ(p.numParameters.load(), 2312);

    const std::pair<int, const char*> names[] = {
        {0, "Insert Ch.1"},       {9, "Pan Ch.1"}, {251, "Program Ch.16"},

        {2303, "MIDI 127 Ch.16"}, {2304, "Multi"}, {2305, "Playing Mode"},
        {2311, "AUX 2 Ovr Mod"},  {2312, ""},      {-1, ""},
    };
    for (auto [row, name] : names) EXPECT_EQ(p.getParameterName(row), name) << row;
    // Controller rows take the captions the channel's program assigns.
    EXPECT_EQ(p.getParameterName(268), state().GetCapDes(268));
    EXPECT_TRUE(p.getParameterName(268).endsWith(" Ch.1"));

    state().Program_Param_Set(1, 0);
    EXPECT_EQ(p.getParameterText(1), "OFF");
    state().Program_Param_Set(1, 1);
    EXPECT_EQ(p.getParameterText(1), "ON");
    state().Program_Param_Set(11, 1);
    EXPECT_EQ(p.getParameterText(11), state().qn8.GetParDes(2100, 1));
    EXPECT_TRUE(p.getParameterText(11).startsWith("1 "));
    EXPECT_EQ(p.getParameterText(2312), "");
}

TEST_F(PlugQSAudioProcessorTest, NormalisesRowValuesIntoTheirRangeAndIgnoresHostWrites)
{
    auto& p = *processor;
    p.getNumParameters();
    // Pan -64..64, Level -96..24, Playing Mode 1..3.
    const std::tuple<int, int, float> cases[] = {
        {9, -64, 0.0f},  {9, 64, 1.0f},  {9, 0, 0.5f},    {9, 100, 1.0f},  {9, -100, 0.0f},
        {10, -96, 0.0f}, {10, 24, 1.0f}, {10, -36, 0.5f}, {2305, 2, 0.5f}, {2305, 3, 1.0f},
    };
    for (auto [row, value, expected] : cases)
    {
        state().Program_Param_Set(row, value);
        EXPECT_FLOAT_EQ(p.getParameter(row), expected) << row << " = " << value;
    }
    EXPECT_EQ(p.getParameter(2312), 0.0f);
    EXPECT_EQ(p.getParameter(-1), 0.0f);

    const auto before = values();
    p.setParameter(9, 0.25f);
    p.setParameter(2304, 1.0f);
    EXPECT_EQ(values(), before);
}

TEST(PlugQSAudioProcessorHostValue, EmptyOrReversedRangesGiveZeroAndResultsStayWithin0To1)
{
    const std::tuple<int, int, int, float> cases[] = {
        {5, 5, 5, 0.0f},
        {7, 5, 5, 0.0f},
        {0, 3, 1, 0.0f},
        {2, 3, 1, 0.0f},
        {-64, -64, 64, 0.0f},
        {64, -64, 64, 1.0f},
        {1000, -64, 64, 1.0f},
        {-1000, -64, 64, 0.0f},
        {INT_MAX, INT_MIN, INT_MAX, 1.0f},
        {INT_MIN, INT_MIN, INT_MAX, 0.0f},
        {0, INT_MIN, INT_MAX, 0.5f},
    };
    for (auto [value, minimum, maximum, expected] : cases)
        EXPECT_FLOAT_EQ(PlugQSAudioProcessor::HostValue(value, minimum, maximum), expected)
            << value << " in " << minimum << ".." << maximum;
}

TEST_F(PlugQSAudioProcessorTest, TellsTheHostARowChangeNormalised)
{
    HostListener host;
    processor->addListener(&host);
    processor->AUTO_PAR_CHANGE(9, 32);
    processor->AUTO_PAR_CHANGE(2305, 2);
    processor->AUTO_PAR_CHANGE(2312, 2);
    processor->removeListener(&host);

    ASSERT_EQ(host.changes.size(), 2u);
    EXPECT_EQ(host.changes[0].first, 9);
    EXPECT_FLOAT_EQ(host.changes[0].second, 0.75f);
    EXPECT_EQ(host.changes[1].first, 2305);
    EXPECT_FLOAT_EQ(host.changes[1].second, 0.5f);
}

// The host learns from processBlock every row that differs from its
// default, then every row a screen, the instrument or a read changes, a few
// rows a block: a change of the whole table never floods it.
TEST_F(PlugQSAudioProcessorTest, TellsTheHostEveryChangedRowFromProcessBlockAtASteadyPace)
{
    auto& p = *processor;
    HostListener host;
    p.addListener(&host);
    p.getNumParameters();
    p.setRateAndBufferSizeDetails(48000.0, 256);
    p.prepareToPlay(48000.0, 256);
    juce::AudioBuffer<float> audio(2, 256);
    std::map<int, float> heard;
    // One block; what the host heard in it, by row, the last value kept.
    const auto block = [&]
    {
        host.changes.clear();
        juce::MidiBuffer midi;
        p.processBlock(audio, midi);
        for (const auto& [row, value] : host.changes) heard[row] = value;
        return host.changes.size();
    };
    // Blocks until a second of them tells nothing more.
    const auto quiet = [&]
    {
        size_t told = 1;
        for (int n = 0; n < 60 && told > 0; ++n)
        {
            told = 0;
            for (int b = 0; b < 188; ++b) told += block();
        }
        return told == 0;
    };

    state().Program_Param_Set(ParamRows::pan, 0);
    state().Program_Param_Set(ParamRows::level, -3);
    state().Program_Param_Set(ParamRows::ChannelRow(4, ParamRows::pan), -64);
    ASSERT_TRUE(quiet());
    EXPECT_FLOAT_EQ(heard[ParamRows::pan], 0.5f);
    EXPECT_FLOAT_EQ(heard[ParamRows::level], 0.775f);
    // A row at its minimum is at the host's default already.
    EXPECT_EQ(heard.count(ParamRows::ChannelRow(4, ParamRows::pan)), 0u);

    // The mixer's fader: the edit buffer it lands in brings the channel's
    // other rows along.
    p.PARAM_CHANGE(ParamRows::level, -12, false, false, false, true);
    block();
    EXPECT_FLOAT_EQ(heard[ParamRows::level], 0.7f);
    EXPECT_FLOAT_EQ(heard[ParamRows::pan], p.getParameter(ParamRows::pan));

    // Every row at once: at most rowsPerBlock a block and rowsPerSecond a
    // second, until all are told.
    {
        const juce::ScopedLock sl(state().stateLock);
        for (int row = 0; row < AutoParamTable::numRows; ++row)
            state().autoParam.SetValue(row, state().autoParam.Max(row));
    }
    size_t most = 0, firstSecond = 0;
    for (int b = 0; b < 188; ++b)
    {
        const auto told = block();
        most = std::max(most, told);
        firstSecond += told;
    }
    EXPECT_LE(most, static_cast<size_t>(PlugQSAudioProcessor::rowsPerBlock));
    EXPECT_GT(firstSecond, 0u);
    EXPECT_LE(firstSecond,
              static_cast<size_t>(PlugQSAudioProcessor::rowsPerSecond + PlugQSAudioProcessor::rowsPerBlock));
    ASSERT_TRUE(quiet());
    int wrong = 0;
    for (int row = 0; row < AutoParamTable::numRows; ++row)
        if (state().autoParam.Min(row) < state().autoParam.Max(row) && heard[row] != 1.0f && ++wrong <= 5)
            ADD_FAILURE() << "row " << row << " told " << heard[row];
    EXPECT_EQ(wrong, 0);
    p.removeListener(&host);
}

namespace
{
// A host's transport, running or stopped.
struct Transport : juce::AudioPlayHead
{
    juce::Optional<PositionInfo> getPosition() const override
    {
        PositionInfo info;
        info.setIsPlaying(playing);
        return info;
    }
    bool playing = false;
};
} // namespace

// A host writes channel 1's level: from its control (a value typed, the
// value its automation puts back when a pass ends) and from a lane it plays
// back, which writes the lane's value again after each answer, as a host
// does. The level stays as the screens show it, and each write is answered
// with it, by the blocks on the host's audio thread (a VST3 host from the
// message thread); a lane played back is answered once, not block after
// block, until the transport stops, when the host holds the screens' value
// again. A stopped host is told the rows it was answered for once more when
// it writes no more. A screen's change still reaches the host.
TEST_F(PlugQSAudioProcessorTest, AnswersAHostWriteWithTheRowsOwnValue)
{
    for (const auto type :
         {juce::AudioProcessor::wrapperType_Undefined, juce::AudioProcessor::wrapperType_VST3})
    {
        SCOPED_TRACE(juce::AudioProcessor::getWrapperTypeDescription(type));
        HostListener host;
        Transport transport;
        auto& p = HostedAs(type, host, transport);
        juce::AudioBuffer<float> audio(2, 256);
        const int level = ParamRows::level;
        const float laneValue = 0.2f;
        // What the host holds of the level: what it wrote, then what it
        // heard.
        float held = 0.0f;
        // One block, the host writing the level first when `write`; how
        // often the level was told.
        const auto block = [&](bool write)
        {
            if (write)
            {
                p.setParameter(level, laneValue);
                held = laneValue;
            }
            host.changes.clear();
            PlayBlock(audio);
            int toldLevel = 0;
            for (const auto& [row, value] : host.changes)
                if (row == level)
                {
                    held = value;
                    ++toldLevel;
                }
            return toldLevel;
        };
        // A second of blocks; the level's answers counted. With `lane` the
        // host writes its lane's value whenever it holds another, as a host
        // playing a lane back does.
        const auto second = [&](bool lane)
        {
            int answers = 0;
            for (int b = 0; b < 188; ++b) answers += block(lane && held != laneValue);
            return answers;
        };

        state().Program_Param_Set(level, 10);
        second(false);
        const float own = p.getParameter(level);
        ASSERT_FLOAT_EQ(held, own);
        ASSERT_NE(own, laneValue);
        const auto before = values();

        // A value typed in the host's control: answered, and told once more
        // when the host writes no more.
        EXPECT_EQ(block(true), 1);
        EXPECT_EQ(held, own);
        EXPECT_EQ(values(), before);
        EXPECT_EQ(second(false), 1);
        EXPECT_EQ(second(false), 0);

        // A lane played back while the transport runs: the host writes
        // again what it was answered for and keeps it.
        transport.playing = true;
        EXPECT_EQ(second(true), 1);
        EXPECT_EQ(held, laneValue);
        // The screens' change reaches the host all the same.
        p.PARAM_CHANGE(level, -12, false, false, false, true);
        EXPECT_EQ(block(false), 1);
        EXPECT_FLOAT_EQ(held, p.getParameter(level));
        // The lane's value, written again, is left to the lane.
        EXPECT_EQ(second(true), 0);
        EXPECT_EQ(held, laneValue);

        // The transport stops and the host's lane puts its value back at the
        // stop position, before the answer and after each one, until the
        // lane is turned off: each is answered. Turned off, the host's
        // control keeps the lane's value over the last answer (as Ardour's
        // does now and then); once the host writes no more, it is told the
        // row's own value again, once.
        transport.playing = false;
        for (int write = 0; write < 3; ++write) EXPECT_EQ(block(true), 1);
        held = laneValue;
        EXPECT_EQ(second(false), 1);
        EXPECT_EQ(held, p.getParameter(level));
        EXPECT_EQ(second(false), 0);
        EXPECT_EQ(state().autoParam.Value(level), -12);
        if (type == juce::AudioProcessor::wrapperType_VST3)
        {
            EXPECT_EQ(host.offMessageThread, 0);
        }

        p.setPlayHead(nullptr);
        p.removeListener(&host);
    }
}

namespace
{
// The framework's own thread, serving the messages as it does for a VST3
// host that has not shown the editor.
struct FrameworksThread : juce::Thread
{
    explicit FrameworksThread(std::function<void()> w)
        : juce::Thread("framework's messages"), work(std::move(w))
    {
    }
    void run() override
    {
        juce::MessageManager::getInstance()->setCurrentThreadAsMessageThread();
        work();
    }
    std::function<void()> work;
};
} // namespace

// A VST3 host that has not shown the editor hears the plug-in from the
// framework's own thread, one it cannot serve: while its transport runs
// nothing is told from there (Ardour, writing a lane, crashed on it); at the
// stop the host hears the row's value.
TEST_F(PlugQSAudioProcessorTest, AVst3HostWithoutTheEditorHearsNothingFromTheFrameworksThreadWhileItRolls)
{
    HostListener host;
    Transport transport;
    auto& p = HostedAs(juce::AudioProcessor::wrapperType_VST3, host, transport);
    juce::AudioBuffer<float> audio(2, 256);
    const auto block = [&] { PlayBlock(audio); };
    const int level = ParamRows::level;
    const auto heardOfLevel = [&]
    {
        std::vector<float> heard;
        for (const auto& [row, value] : host.changes)
            if (row == level) heard.push_back(value);
        return heard;
    };

    transport.playing = true;
    block();
    p.PARAM_CHANGE(level, -12, false, false, false, true);
    host.changes.clear();
    FrameworksThread framework(
        [&]
        {
            for (int b = 0; b < 10; ++b) block();
        });
    framework.startThread();
    ASSERT_TRUE(framework.waitForThreadToExit(cqstest::waitLimitMs));
    juce::MessageManager::getInstance()->setCurrentThreadAsMessageThread();
    EXPECT_TRUE(heardOfLevel().empty()) << "told from the framework's thread while the host rolls";

    transport.playing = false;
    block();
    EXPECT_EQ(heardOfLevel(), std::vector<float>{p.getParameter(level)});
    EXPECT_EQ(host.offMessageThread, 0);

    p.setPlayHead(nullptr);
    p.removeListener(&host);
}

// Channel 4 is turned to an organ program: its controller rows take the
// names of the organ's Virtual Parameters, and a VST3 host is told the
// parameters' names changed, so it reads them again; before that it is not.
TEST_F(PlugQSAudioProcessorTest, TellsAVst3HostTheNamesAChannelsNewProgramGivesItsControllers)
{
    processor.reset();
    juce::AudioProcessor::setTypeOfNextNewPlugin(juce::AudioProcessor::wrapperType_VST3);
    processor = std::make_unique<PlugQSAudioProcessor>();
    juce::AudioProcessor::setTypeOfNextNewPlugin(juce::AudioProcessor::wrapperType_Undefined);
    auto& p = *processor;
    HostListener host;
    p.addListener(&host);
    p.getNumParameters();
    p.setRateAndBufferSizeDetails(48000.0, 256);
    p.prepareToPlay(48000.0, 256);
    juce::AudioBuffer<float> audio(2, 256);
    // A second of blocks on the host's audio thread, then what they handed to
    // the message thread.
    const auto second = [&]
    {
        std::thread(
            [&]
            {
                for (int b = 0; b < 188; ++b)
                {
                    juce::MidiBuffer midi;
                    p.processBlock(audio, midi);
                }
            })
            .join();
        cqstest::handlePosted();
    };
    constexpr int channel = 3;
    const auto namesOfChannel = [&]
    {
        juce::StringArray names;
        for (int cc = 0; cc < AutoParamTable::ccPerChannel; ++cc)
            names.add(p.getParameterName(AutoParamTable::CcRow(channel, cc)));
        return names;
    };
    int organ = 0;
    {
        const juce::ScopedLock sl(state().stateLock);
        const int playing = state().Get_CUR_PROGRAM(channel);
        for (int n = 1; n <= 1024 && organ == 0; ++n)
            if (n != playing && state().qn8.programBank->exists(n) && state().qn8.programBank->ZB5on(n, 0))
                organ = n;
    }
    ASSERT_NE(organ, 0);
    second();
    host.namesChanged = 0;
    const auto before = namesOfChannel();

    p.PARAM_CHANGE(ParamRows::ChannelRow(channel, ParamRows::program), organ, false, false, false, true);
    second();
    const auto after = namesOfChannel();
    ASSERT_NE(after, before);
    EXPECT_EQ(host.namesChanged, 1);
    // Nothing new to name: the host is not told again.
    second();
    EXPECT_EQ(host.namesChanged, 1);
    p.removeListener(&host);
}

TEST_F(PlugQSAudioProcessorTest, OffersTheArrangementSlotsAsSixtyFourNamedPrograms)
{
    auto& p = *processor;
    EXPECT_EQ(p.getNumPrograms(), 64);
    // No program chosen yet: the first slot that holds no arrangement.
    EXPECT_EQ(p.getCurrentProgram(), 3);
    // The host gets the names without the blanks that pad them.
    EXPECT_EQ(p.getProgramName(0), "EDM");
    for (int n = 1; n < 3; ++n)
    {
        EXPECT_FALSE(p.getProgramName(n).isEmpty()) << n;
        EXPECT_EQ(p.getProgramName(n), p.getProgramName(n).trimEnd()) << n;
        EXPECT_NE(p.getProgramName(n), noName) << n;
    }
    for (int n = 3; n < 64; ++n) EXPECT_EQ(p.getProgramName(n), noName) << n;
    EXPECT_EQ(p.getProgramName(64), "");

    p.changeProgramName(5, "Bass night");
    EXPECT_EQ(p.getProgramName(5), "Bass night");
    EXPECT_EQ(state().plugBank.Get_Program_Name(5), "Bass night" + juce::String::repeatedString(" ", 14));
    EXPECT_EQ(p.getCurrentProgram(), 5);

    // A slot the bank does not have changes nothing.
    p.changeProgramName(64, "Nowhere");
    p.changeProgramName(-1, "Nowhere");
    EXPECT_EQ(p.getCurrentProgram(), 5);

    // While the program-slot dialog is open the names stay.
    state().hostUpdatePending = true;
    p.changeProgramName(6, "Late");
    EXPECT_EQ(p.getProgramName(6), noName);
    EXPECT_EQ(p.getCurrentProgram(), 5);
}

TEST_F(PlugQSAudioProcessorTest, AProgramChangeWhileTheSlotDialogIsOpenOnlyTellsTheEditor)
{
    Broadcasts editor;
    processor->addChangeListener(&editor);
    state().hostUpdatePending = true;
    const auto before = values();

    processor->setCurrentProgram(2);
    processor->setCurrentProgram(1);

    EXPECT_EQ(processor->getCurrentProgram(), 1);
    EXPECT_EQ(state().editorCodes, (juce::Array<juce::uint8>{180, 180}));
    EXPECT_EQ(values(), before);
    EXPECT_TRUE(takeParams(state()).empty());
    cqstest::settle();
    EXPECT_GE(editor.count, 1);
    processor->removeChangeListener(&editor);

    // A slot outside the bank is not taken.
    processor->setCurrentProgram(64);
    processor->setCurrentProgram(-1);
    EXPECT_EQ(processor->getCurrentProgram(), 1);
    EXPECT_EQ(state().editorCodes.size(), 2);
}

TEST_F(PlugQSAudioProcessorTest, PlugInStateCarriesTheWholeArrangementBank)
{
    auto& p = *processor;
    juce::MemoryBlock saved;
    p.getStateInformation(saved);
    ASSERT_EQ(saved.getSize(), 19225u);
    EXPECT_EQ(juce::String(static_cast<const char*>(saved.getData()), 25), "CadraQsPlugBankVersion100");

    p.changeProgramName(0, "Changed");
    p.changeProgramName(63, "Changed too");
    const auto tableBefore = values();
    p.setStateInformation(saved.getData(), static_cast<int>(saved.getSize()));
    juce::MemoryBlock restored;
    p.getStateInformation(restored);
    EXPECT_EQ(restored, saved);
    // Restoring the bank applies nothing.
    EXPECT_EQ(values(), tableBefore);
    EXPECT_TRUE(takeStates(state()).empty());

    // Wrong tags, short blocks and no block are ignored.
    p.changeProgramName(10, "Kept");
    juce::MemoryBlock wrong(saved);
    wrong[0] = 'X';
    p.setStateInformation(wrong.getData(), static_cast<int>(wrong.getSize()));
    p.setStateInformation(saved.getData(), 10);
    p.setStateInformation(nullptr, 100);
    p.setStateInformation(saved.getData(), -5);
    EXPECT_EQ(p.getProgramName(10), "Kept");
}

TEST_F(PlugQSAudioProcessorTest, ProgramStateIsTheCurrentArrangementWithTheSlotName)
{
    auto& p = *processor;
    p.changeProgramName(4, "Live set");
    state().Program_Param_Set(11, 300);
    state().Program_Param_Set(11 + 16 * 15, 2048);
    state().Program_Param_Set(2304, 77);

    juce::MemoryBlock block;
    p.getCurrentProgramStateInformation(block);
    ASSERT_EQ(block.getSize(), 329u);
    const auto* b = static_cast<const juce::uint8*>(block.getData());
    EXPECT_EQ(juce::String(reinterpret_cast<const char*>(b), 29), "CadraQsPlugSettingsVersion100");
    EXPECT_EQ(juce::String(reinterpret_cast<const char*>(b + 29), 24),
              "Live set" + juce::String::repeatedString(" ", 16));
    EXPECT_EQ(b[29 + 24], 1);
    EXPECT_EQ(b[29 + 25], 44);
    EXPECT_EQ(b[29 + 54], 8);
    EXPECT_EQ(b[29 + 55], 0);
    EXPECT_EQ(b[29 + 56], 0);
    EXPECT_EQ(b[29 + 57], 77);
}

TEST_F(PlugQSAudioProcessorTest, ClosingWritesTheCurrentArrangementToThePresetFile)
{
    processor->changeProgramName(3, "At exit");
    state().Program_Param_Set(11, 12);
    processor.reset();

    juce::MemoryBlock file;
    ASSERT_TRUE(AppFiles::Arrangement().loadFileAsData(file));
    ASSERT_EQ(file.getSize(), 329u);
    const auto* b = static_cast<const juce::uint8*>(file.getData());
    EXPECT_EQ(juce::String(reinterpret_cast<const char*>(b), 19), "CadraQsPlugSettings");
    EXPECT_EQ(juce::String(reinterpret_cast<const char*>(b + 29), 7), "At exit");
    EXPECT_EQ(b[29 + 25], 12);
}

TEST_F(PlugQSAudioProcessorTest, PrepareToPlaySetsTheSampleRateCodeAndBlockSize)
{
    const std::pair<double, int> rates[] = {{44100.0, 0},  {48000.0, 1},  {88200.0, 2}, {96000.0, 3},
                                            {176400.0, 4}, {192000.0, 5}, {22050.0, 0}, {48000.7, 1}};
    for (auto [rate, code] : rates)
    {
        processor->prepareToPlay(rate, 128);
        EXPECT_EQ(state().sampleRateIndex, code) << rate;
        EXPECT_EQ(state().sampleRate, static_cast<int>(rate));
        EXPECT_EQ(state().blockSize, 128);
    }
    EXPECT_EQ(processor->getLatencySamples(), 0);

    state().midiClockOn = false;
    processor->prepareToPlay(44100.0, 64);
    EXPECT_FALSE(processor->clock.sendClock);
    state().midiClockOn = true;
    processor->releaseResources();
    EXPECT_TRUE(processor->clock.sendClock);
}

// Host MIDI reaches the screens as state codes (channel 1-16 in bits 16-22)
// and goes no further; the processor makes no sound of its own.
TEST_F(PlugQSAudioProcessorTest, ProcessBlockTurnsHostMidiIntoStateCodesAndClearsTheAudio)
{
    auto& p = *processor;
    p.setPlayConfigDetails(1, 2, 44100.0, 64);
    p.prepareToPlay(44100.0, 64);
    takeStates(state());

    juce::MidiBuffer midi;
    int t = 0;
    for (const auto& m :
         {juce::MidiMessage::noteOn(3, 60, static_cast<juce::uint8>(100)),
          juce::MidiMessage::noteOn(3, 61, static_cast<juce::uint8>(0)), juce::MidiMessage::noteOff(3, 62),
          juce::MidiMessage::controllerEvent(2, 7, 100), juce::MidiMessage::controllerEvent(4, 0, 9),
          juce::MidiMessage::controllerEvent(4, 32, 5), juce::MidiMessage::programChange(5, 9),
          juce::MidiMessage::pitchWheel(16, 8192), juce::MidiMessage::channelPressureChange(1, 40),
          juce::MidiMessage::createSysExMessage("\x01\x02", 2), juce::MidiMessage::allNotesOff(6)})
        midi.addEvent(m, t++);

    juce::AudioBuffer<float> audio(2, 64);
    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < 64; ++i) audio.setSample(ch, i, 0.5f);

    p.processBlock(audio, midi);
    // The audio thread only handed it over; the message thread feeds it on.
    EXPECT_TRUE(takeStates(state()).empty());
    EXPECT_GT(p.PendingHandOver(), 0);
    settle();

    std::vector<juce::uint32> expected{0x90033C64, 0x8003003D, 0x8003003E, 0xB0020764,
                                       0xB0042005, 0xC0050009, 0xE0102000};
    for (juce::uint32 n = 0; n < 128; ++n) expected.push_back(0x80060000 + n);
    juce::Array<juce::uint32> states;
    juce::Array<juce::uint64> params;
    state().TakeQueues(states, params);
    EXPECT_EQ(std::vector<juce::uint32>(states.begin(), states.end()), expected);
    EXPECT_EQ(state().hostInBank[3], 5);
    EXPECT_EQ(state().hostInBankHigh[3], 0);
    EXPECT_EQ(state().hostInProgram[4], 9);
    // A controller also moves its row for the screens, as the instrument's
    // does; the bank has no row.
    const int volumeRow = AutoParamTable::CcRow(1, 7);
    EXPECT_EQ(std::vector<juce::uint64>(params.begin(), params.end()),
              std::vector<juce::uint64>{DeviceCodes::ParamEntry(volumeRow, 100)});
    EXPECT_EQ(state().autoParam.Value(volumeRow), 100);

    // Nothing waited for the host, so the host gets nothing back.
    EXPECT_TRUE(midi.isEmpty());
    // The input channel passes; the output channel without input is silent.
    EXPECT_EQ(audio.getMagnitude(0, 0, 64), 0.5f);
    EXPECT_EQ(audio.getMagnitude(1, 0, 64), 0.0f);
    EXPECT_EQ(state().blockSize, 64);
    EXPECT_EQ(cqstest::simulator().getReceivedMessages().size(), 0u);
}

// A block's sample rate and size are handed over with its MIDI, only when
// they change, and reach the state in the order of the blocks.
TEST_F(PlugQSAudioProcessorTest, BlockRateAndSizeReachTheStateInOrderWithTheMidi)
{
    auto& p = *processor;
    p.setRateAndBufferSizeDetails(48000.0, 64);
    takeStates(state());
    juce::AudioBuffer<float> audio(2, 64);
    juce::MidiBuffer midi;
    midi.addEvent(juce::MidiMessage::noteOn(1, 60, static_cast<juce::uint8>(90)), 3);
    p.processBlock(audio, midi);
    EXPECT_EQ(p.PendingHandOver(), 2);

    // The same rate and size again hand nothing over.
    p.processBlock(audio, midi);
    EXPECT_EQ(p.PendingHandOver(), 2);

    audio.setSize(2, 32);
    midi.addEvent(juce::MidiMessage::noteOn(1, 61, static_cast<juce::uint8>(91)), 3);
    p.processBlock(audio, midi);
    EXPECT_EQ(p.PendingHandOver(), 4);
    settle();

    EXPECT_EQ(takeStates(state()), (std::vector<juce::uint32>{0x90013C5A, 0x90013D5B}));
    EXPECT_EQ(state().sampleRate, 48000);
    EXPECT_EQ(state().sampleRateIndex, 1);
    EXPECT_EQ(state().blockSize, 32);

    // After prepareToPlay the next block hands its size over again.
    p.prepareToPlay(48000.0, 512);
    EXPECT_EQ(state().blockSize, 512);
    p.processBlock(audio, midi);
    settle();
    EXPECT_EQ(state().blockSize, 32);
}

TEST_F(PlugQSAudioProcessorTest, BankHighControllerOnlyClearsItsByte)
{
    state().hostInBankHigh.set(2, 7);
    juce::MidiBuffer midi;
    midi.addEvent(juce::MidiMessage::controllerEvent(3, 0, 1), 0);
    processor->NewProcessNextMidiBuffer(midi, 0, 32);
    settle();
    EXPECT_EQ(state().hostInBankHigh[2], 0);
    EXPECT_TRUE(takeStates(state()).empty());
}

TEST_F(PlugQSAudioProcessorTest, MidiForTheHostIsSqueezedIntoTheBlockInOrder)
{
    auto& out = state().midiToHost;
    const int cc[] = {1, 2, 3, 4};
    const int times[] = {0, 1000, 1001, 3000};
    for (int i = 0; i < 4; ++i) out.addEvent(juce::MidiMessage::controllerEvent(1, 20, cc[i]), times[i]);

    juce::MidiBuffer host;
    processor->NewProcessNextMidiBuffer(host, 10, 100);

    // scale 100 / 3001: 0, 33.3, 33.4 and 99.97 -> 100, held to the last sample.
    std::vector<std::pair<int, int>> got;
    for (const auto e : host) got.push_back({e.samplePosition, e.getMessage().getControllerValue()});
    EXPECT_EQ(got, (std::vector<std::pair<int, int>>{{10, 1}, {43, 2}, {43, 3}, {109, 4}}));
    EXPECT_TRUE(out.isEmpty());

    // Halves round to even: times 0-3 into 2 samples give 0, 0.5, 1, 1.5.
    for (int i = 0; i < 4; ++i) out.addEvent(juce::MidiMessage::controllerEvent(1, 20, cc[i]), i);
    host.clear();
    processor->NewProcessNextMidiBuffer(host, 0, 2);
    got.clear();
    for (const auto e : host) got.push_back({e.samplePosition, e.getMessage().getControllerValue()});
    EXPECT_EQ(got, (std::vector<std::pair<int, int>>{{0, 1}, {0, 2}, {1, 3}, {1, 4}}));

    host.clear();
    processor->NewProcessNextMidiBuffer(host, 0, 64);
    EXPECT_TRUE(host.isEmpty());

    // A block without samples takes nothing, and what waited is dropped.
    out.addEvent(juce::MidiMessage::controllerEvent(1, 20, 9), 5);
    processor->NewProcessNextMidiBuffer(host, 0, 0);
    EXPECT_TRUE(host.isEmpty());
    EXPECT_TRUE(out.isEmpty());
}

TEST_F(PlugQSAudioProcessorTest, ProcessBlockKeepsThePlayHeadPosition)
{
    struct Head : public juce::AudioPlayHead
    {
        juce::Optional<PositionInfo> getPosition() const override
        {
            if (!present) return {};
            PositionInfo info;
            info.setIsPlaying(true);
            info.setBpm(97.0);
            info.setPpqPosition(12.5);
            return info;
        }
        bool present = true;
    } head;

    processor->setPlayHead(&head);
    juce::AudioBuffer<float> audio(2, 16);
    audio.clear();
    juce::MidiBuffer midi;
    processor->processBlock(audio, midi);
    EXPECT_TRUE(processor->lastPosInfo.isPlaying);
    EXPECT_EQ(processor->lastPosInfo.bpm, 97.0);
    EXPECT_EQ(processor->lastPosInfo.ppqPosition, 12.5);

    head.present = false;
    processor->processBlock(audio, midi);
    EXPECT_EQ(processor->lastPosInfo, juce::AudioPlayHead::CurrentPositionInfo{});
    processor->setPlayHead(nullptr);
}

namespace
{
class PlugQSAudioProcessorThreads : public PlugQSAudioProcessorTest
{
protected:
    void openEcho()
    {
        state().Activate_MIDI_OUT(echo.open());
        ASSERT_TRUE(state().MidiOutOpen());
    }

    // The processor's output goes before the echo device it sends to.
    void TearDown() override { processor.reset(); }

    porttest::EchoLoop echo;
};
} // namespace

// The clock of the last play head leaves through the output port late by the
// sync delay: 138 ms in mode LARGE at 44100 Hz.
TEST_F(PlugQSAudioProcessorThreads, ClockBlocksLeaveLateByTheSyncDelay)
{
    openEcho();
    state().midiClockOn = true;
    processor->prepareToPlay(44100.0, 2000);
    state().syncMode = 403;
    processor->lastPosInfo.isPlaying = true;
    processor->lastPosInfo.bpm = 120.0;
    processor->lastPosInfo.ppqPosition = 0.0;

    // With the clock off nothing is generated: only the marker arrives.
    state().midiClockOn = false;
    processor->Send_Clock(2000);
    state().midiOut->Send_CC(1, 7, 1);
    ASSERT_TRUE(echo.received.waitFor(1));
    EXPECT_EQ(echo.received.getBytes(), (std::vector<Bytes>{{0xB0, 7, 1}}));
    EXPECT_FALSE(processor->clock.wasPlaying);

    state().midiClockOn = true;
    const double start = juce::Time::getMillisecondCounterHiRes();
    processor->Send_Clock(2000);
    EXPECT_TRUE(processor->clockBuffer.isEmpty());
    ASSERT_TRUE(echo.received.waitFor(5));

    const auto got = echo.received.get();
    std::vector<Bytes> bytes;
    for (size_t i = 1; i < got.size(); ++i) bytes.push_back(got[i].bytes);
    EXPECT_EQ(bytes, (std::vector<Bytes>{{0xF2, 0, 0}, {0xF8}, {0xF8}, {0xF8}}));
    // Sample 0 after 138 ms, sample 1838 after a further 41.7 ms.
    EXPECT_GE(got[1].atMs - start, 138.0);
    EXPECT_GE(got[4].atMs - start, 138.0 + 41.0);
}

// A host may call the program and state entries from a thread of its own
// while the screens change rows and names on the message thread.
TEST_F(PlugQSAudioProcessorThreads, HostCallsFromAnotherThreadTakeTheCentralLock)
{
    auto& p = *processor;
    p.getNumParameters();
    juce::MemoryBlock bank;
    p.getStateInformation(bank);
    state().hostUpdatePending = true;

    std::atomic<bool> done{false};
    std::thread host(
        [&]
        {
            for (int i = 0; i < 200; ++i)
            {
                p.setStateInformation(bank.getData(), static_cast<int>(bank.getSize()));
                juce::MemoryBlock settings;
                p.getCurrentProgramStateInformation(settings);
                p.setCurrentProgram(i % 64);
                EXPECT_EQ(settings.getSize(), 329u);
                EXPECT_LE(p.getParameter(9), 1.0f);
                EXPECT_FALSE(p.getProgramName(i % 64).isEmpty());
            }
            done = true;
        });
    int n = 0;
    while (!done)
    {
        state().Program_Param_Set(9, n % 129 - 64);
        {
            const juce::ScopedLock sl(state().stateLock);
            state().hostUpdatePending = (n % 7) != 0;
        }
        p.changeProgramName(n % 64, "Name " + juce::String(n));
        {
            const juce::ScopedLock cl(p.getCallbackLock());
            state().editorCodes.clearQuick();
        }
        ++n;
    }
    host.join();
}

namespace
{
// Holds the central lock on a thread of its own, as the MIDI input thread does
// for a whole callback or the message thread for a long SysEx send, until let
// go.
class LockHolder
{
public:
    explicit LockHolder(MidiCntrState& s)
        : thread(
              [this, &s]
              {
                  const juce::ScopedLock sl(s.stateLock);
                  held = true;
                  while (!release) std::this_thread::yield();
              })
    {
        while (!held) std::this_thread::yield();
    }
    ~LockHolder() { letGo(); }
    void letGo()
    {
        release = true;
        if (thread.joinable()) thread.join();
    }

private:
    std::atomic<bool> held{false}, release{false};
    std::thread thread;
};

// Whether the task, run on a thread of its own, ends within five seconds.
bool endsWhileWaitingAtMostFiveSeconds(std::future<void>& task)
{
    return task.wait_for(std::chrono::seconds(5)) == std::future_status::ready;
}
} // namespace

// The host's audio thread never waits for the central lock: while another
// thread holds it, and a clock send waits for it, blocks of host MIDI go
// through; the MIDI reaches the state, in order, once the lock is free.
TEST_F(PlugQSAudioProcessorThreads, ProcessBlockNeverWaitsForTheCentralLock)
{
    openEcho();
    state().midiClockOn = true;
    processor->lastPosInfo.isPlaying = true;
    processor->lastPosInfo.bpm = 120.0;
    takeStates(state());

    auto holder = std::make_unique<LockHolder>(state());
    auto clock = std::async(std::launch::async, [this] { processor->Send_Clock(2000); });
    auto audio = std::async(std::launch::async,
                            [this]
                            {
                                juce::AudioBuffer<float> buffer(2, 64);
                                for (int n = 0; n < 20; ++n)
                                {
                                    juce::MidiBuffer midi;
                                    midi.addEvent(juce::MidiMessage::controllerEvent(2, 7, n), 0);
                                    processor->processBlock(buffer, midi);
                                }
                            });
    EXPECT_TRUE(endsWhileWaitingAtMostFiveSeconds(audio));
    // The parameter reads of a host's audio thread do not wait either.
    auto read = std::async(std::launch::async, [this] { processor->getParameter(9); });
    EXPECT_TRUE(endsWhileWaitingAtMostFiveSeconds(read));
    // Everything waits in the hand-over: the first block's rate and size,
    // and the twenty controllers.
    EXPECT_EQ(processor->PendingHandOver(), 21);

    holder->letGo();
    clock.wait();
    audio.wait();
    settle();
    std::vector<juce::uint32> expected;
    for (juce::uint32 n = 0; n < 20; ++n) expected.push_back(0xB0020700 + n);
    EXPECT_EQ(takeStates(state()), expected);
}

// While the central lock is busy a host reads the value it last read or was
// told; once free, the current one.
TEST_F(PlugQSAudioProcessorThreads, ParameterReadsAnswerTheLastValueWhileTheLockIsBusy)
{
    auto& p = *processor;
    p.getNumParameters();
    state().Program_Param_Set(9, 32);
    EXPECT_FLOAT_EQ(p.getParameter(9), 0.75f);
    p.AUTO_PAR_CHANGE(10, 24);

    LockHolder holder(state());
    state().autoParam.SetValue(9, -64);
    state().autoParam.SetValue(10, -96);
    auto reads =
        std::async(std::launch::async, [&p] { return std::pair(p.getParameter(9), p.getParameter(10)); });
    ASSERT_EQ(reads.wait_for(std::chrono::seconds(5)), std::future_status::ready);
    const auto busy = reads.get();
    EXPECT_FLOAT_EQ(busy.first, 0.75f);
    EXPECT_FLOAT_EQ(busy.second, 1.0f);
    holder.letGo();
    EXPECT_FLOAT_EQ(p.getParameter(9), 0.0f);
    EXPECT_FLOAT_EQ(p.getParameter(10), 0.0f);
}

// A stream of host MIDI over many blocks, while another thread writes every
// bank file again and again under the central lock, reaches the state whole
// and in order.
TEST_F(PlugQSAudioProcessorThreads, HostMidiKeepsItsOrderWhileBankFilesAreWritten)
{
    takeStates(state());
    std::atomic<bool> done{false};
    std::thread writer(
        [&]
        {
            while (!done) state().SaveAllData();
        });
    std::thread audio(
        [&]
        {
            juce::AudioBuffer<float> buffer(2, 64);
            for (int block = 0; block < 200; ++block)
            {
                juce::MidiBuffer midi;
                for (int k = 0; k < 3; ++k)
                {
                    const int n = block * 3 + k;
                    midi.addEvent(juce::MidiMessage::controllerEvent(1 + n / 128 % 16, 20, n % 128), k);
                }
                processor->processBlock(buffer, midi);
                // A block's worth of time at 64 samples and 48 kHz.
                std::this_thread::sleep_for(std::chrono::microseconds(1333));
            }
            done = true;
        });
    cqstest::pumpUntil([&] { return done.load(); });
    audio.join();
    writer.join();
    settle();

    std::vector<juce::uint32> expected;
    for (juce::uint32 n = 0; n < 600; ++n)
        expected.push_back(0xB0001400 + ((1 + n / 128 % 16) << 16) + n % 128);
    EXPECT_EQ(takeStates(state()), expected);
}

namespace
{
// The output port goes to the instrument simulator, which records the short
// commands and parameter edits it takes.
class PlugQSAudioProcessorSimThreads : public PlugQSAudioProcessorTest
{
protected:
    void SetUp() override
    {
        PlugQSAudioProcessorTest::SetUp();
        state().Activate_MIDI_OUT(MidiPortSystem::getOutputDevices().indexOf(SimulatorPort::portName) + 1);
        ASSERT_TRUE(state().MidiOutOpen());
        takeStates(state());
    }

    void TearDown() override
    {
        processor.reset();
        sim().reset();
    }

    static InstrumentSimulator& sim() { return cqstest::simulator(); }

    // Everything sent before has been handled once this marker has: it
    // crosses the line behind everything sent before it.
    void settle()
    {
        const Bytes marker{0xBF, 3, 77};
        const auto markers = [&]
        {
            const auto all = porttest::bytesOf(sim().getReceivedMessages());
            return std::count(all.begin(), all.end(), marker);
        };
        const auto before = markers();
        juce::MidiBuffer block;
        block.addEvent(juce::MidiMessage::controllerEvent(16, 3, 77), 0);
        state().midiOut->SEND_MIDI(block);
        for (size_t n = 1; markers() == before; ++n)
            ASSERT_TRUE(sim().waitForMessages(n, porttest::timeoutMs));
    }

    std::vector<std::pair<int, int>> programSelects()
    {
        std::vector<std::pair<int, int>> v;
        for (auto& c : sim().getShortCommands())
            if (c.type == OwnSysEx::PROGRAM_SELECT) v.push_back({c.channel, c.number});
        return v;
    }

    std::vector<int> setupSelects()
    {
        std::vector<int> v;
        for (auto& c : sim().getShortCommands())
            if (c.type == OwnSysEx::SETUP_SELECT) v.push_back(c.number);
        return v;
    }

    std::vector<int> modeEdits()
    {
        std::vector<int> v;
        for (auto& e : sim().getQarEdits())
            if (e.domain == 12 && e.param == 11) v.push_back(e.value);
        return v;
    }

    // Slot n gets an arrangement with the given mode and setup, and program
    // firstProgram + c on channel c.
    void putArrangement(int n, int mode, int setup, int firstProgram)
    {
        juce::MemoryBlock a(PlugBank::arrangementSize, true);
        auto* b = static_cast<juce::uint8*>(a.getData());
        for (int i = 0; i < 24; ++i) b[i] = 'A';
        for (int c = 0; c < 16; ++c)
        {
            b[24 + 2 * c] = static_cast<juce::uint8>((firstProgram + c) / 256);
            b[25 + 2 * c] = static_cast<juce::uint8>((firstProgram + c) % 256);
        }
        b[56] = static_cast<juce::uint8>(setup / 256);
        b[57] = static_cast<juce::uint8>(setup % 256);
        b[58] = static_cast<juce::uint8>(mode);
        state().plugBank.Set_Program_MB(n, a);
    }

    static std::vector<std::pair<int, int>> programsFrom(int firstProgram)
    {
        std::vector<std::pair<int, int>> v;
        for (int c = 0; c < 16; ++c) v.push_back({c, firstProgram + c});
        return v;
    }

    std::vector<juce::uint64> programEntriesFrom(int firstProgram)
    {
        std::vector<juce::uint64> v;
        for (int c = 0; c < 16; ++c) v.push_back(DeviceCodes::ParamEntry(11 + 16 * c, firstProgram + c));
        return v;
    }

    juce::String bankName(int program) { return state().qn8.programBank->GETNAME(program, 0); }
};
} // namespace

// A program row loads the program into the channel's edit buffer, tells the
// host, is stored, selects the program on the instrument and reaches the
// screens' queue, in that order.
TEST_F(PlugQSAudioProcessorSimThreads, ParamChangeOfAProgramRowReachesTheInstrumentHostAndScreens)
{
    ASSERT_FALSE(bankName(300).isEmpty());
    HostListener host;
    processor->addListener(&host);
    processor->getNumParameters();

    processor->PARAM_CHANGE(43, 300, true, false, true, true);
    processor->removeListener(&host);

    EXPECT_EQ(state().autoParam.Value(43), 300);
    EXPECT_EQ(state().qn8.editBuffers[2]->GETNAME(), bankName(300));
    {
        juce::Array<juce::uint32> states;
        juce::Array<juce::uint64> params;
        state().TakeQueues(states, params);
        EXPECT_TRUE(statetest::QueuedWithFollowedRows(params, state(), 2, DeviceCodes::ParamEntry(43, 300)));
    }
    ASSERT_EQ(host.changes.size(), 1u);
    EXPECT_EQ(host.changes[0].first, 43);
    EXPECT_FLOAT_EQ(host.changes[0].second, 299.0f / 2047.0f);
    settle();
    EXPECT_EQ(programSelects(), (std::vector<std::pair<int, int>>{{2, 300}}));
}

TEST_F(PlugQSAudioProcessorSimThreads, ParamChangeSendsAndQueuesOnlyWhenAsked)
{
    HostListener host;
    processor->addListener(&host);
    processor->getNumParameters();

    processor->PARAM_CHANGE(9, -10, false, false, false, false);
    EXPECT_EQ(state().autoParam.Value(9), -10);
    EXPECT_TRUE(takeParams(state()).empty());
    settle();
    EXPECT_TRUE(sim().getQarEdits().empty());

    // Pan: a negative value travels as the low 16 bits of the queue entry.
    processor->PARAM_CHANGE(9, -10, true, false, false, true);
    // The pan lands in the channel's Common, which is announced.
    EXPECT_EQ(takeParams(state()),
              (std::vector<juce::uint64>{DeviceCodes::ParamEntry(9, -10),
                                         MakeEventWord(EventCodes::bufferChanged,
                                                       ObjProgramEditClass::importedCommon, SelType::programs,
                                                       0, 0)}));
    settle();
    ASSERT_EQ(sim().getQarEdits(0).size(), 1u);
    EXPECT_EQ(sim().getQarEdits(0)[0].value, -10);
    EXPECT_TRUE(host.changes.empty());
    processor->removeListener(&host);

    // A row outside the table changes and sends nothing.
    const auto before = values();
    processor->PARAM_CHANGE(2312, 5, true, false, true, true);
    processor->PARAM_CHANGE(-1, 5, true, false, true, true);
    EXPECT_EQ(values(), before);
    EXPECT_TRUE(takeParams(state()).empty());
}

// The screens' setup choice: the setup select goes out and the host is told.
TEST_F(PlugQSAudioProcessorSimThreads, SetupChoiceSelectsTheSetupAndTellsTheHost)
{
    HostListener host;
    processor->addListener(&host);
    processor->getNumParameters();
    processor->PARAM_CHANGE(2304, 7, true, false, true, true);
    processor->removeListener(&host);

    EXPECT_EQ(state().autoParam.Value(2304), 7);
    ASSERT_EQ(host.changes.size(), 1u);
    EXPECT_FLOAT_EQ(host.changes[0].second, 6.0f / 4999.0f);
    settle();
    EXPECT_EQ(setupSelects(), (std::vector<int>{7}));
}

TEST_F(PlugQSAudioProcessorSimThreads, ModeChangeSetsThePlayingModeAndSendsIt)
{
    processor->Vlm_Change_Mode(2);
    EXPECT_EQ(state().qn8.playingMode, 2);
    EXPECT_EQ(state().autoParam.Value(2305), 2);
    // The second mode waits for the first to cross, which it would otherwise replace.
    settle();
    processor->Vlm_Change_Mode(1);
    EXPECT_EQ(state().qn8.playingMode, 1);
    EXPECT_EQ(state().autoParam.Value(2305), 1);
    EXPECT_EQ(takeParams(state()), (std::vector<juce::uint64>{DeviceCodes::ParamEntry(2305, 2),
                                                              DeviceCodes::ParamEntry(2305, 1)}));
    settle();
    EXPECT_EQ(modeEdits(), (std::vector<int>{2, 1}));
}

// A host program change applies the slot's arrangement: the playing mode, in
// Multi mode the setup, and every channel's program, then the refresh code.
TEST_F(PlugQSAudioProcessorSimThreads, ProgramChangeAppliesTheSlotsArrangement)
{
    putArrangement(5, 2, 7, 100);
    processor->setCurrentProgram(5);

    EXPECT_EQ(processor->getCurrentProgram(), 5);
    EXPECT_EQ(state().qn8.playingMode, 2);
    EXPECT_EQ(state().autoParam.Value(2304), 7);
    for (int c = 0; c < 16; ++c)
    {
        EXPECT_EQ(state().autoParam.Value(11 + 16 * c), 100 + c);
        EXPECT_EQ(state().qn8.editBuffers[static_cast<size_t>(c)]->GETNAME(), bankName(100 + c)) << c;
    }

    juce::Array<juce::uint32> states;
    juce::Array<juce::uint64> params;
    state().TakeQueues(states, params);
    std::vector<juce::uint64> expected{DeviceCodes::ParamEntry(2305, 2), DeviceCodes::ParamEntry(2304, 7)};
    for (auto e : programEntriesFrom(100)) expected.push_back(e);
    EXPECT_EQ(choiceEntries(state(), params), expected);
    ASSERT_FALSE(states.isEmpty());
    EXPECT_EQ(states.getLast(), DeviceCodes::midiController);

    settle();
    EXPECT_EQ(modeEdits(), (std::vector<int>{2}));
    EXPECT_EQ(setupSelects(), (std::vector<int>{7}));
    EXPECT_EQ(programSelects(), programsFrom(100));
}

// A controller from the instrument moves its row, which the host is told of
// from its next blocks.
TEST_F(PlugQSAudioProcessorSimThreads, AControllerFromTheInstrumentIsToldToTheHost)
{
    HostListener host;
    processor->addListener(&host);
    processor->getNumParameters();
    processor->setRateAndBufferSizeDetails(48000.0, 256);
    processor->prepareToPlay(48000.0, 256);
    state().Activate_MIDI_IN(MidiPortSystem::getInputDevices().indexOf(SimulatorPort::portName) + 1);

    const int row = AutoParamTable::CcRow(2, 13);
    const juce::uint8 controller[] = {0xB2, 13, 77};
    sim().sendUnrequested(juce::MemoryBlock(controller, sizeof(controller)));
    juce::AudioBuffer<float> audio(2, 256);
    float told = 0.0f;
    EXPECT_TRUE(cqstest::pumpUntil(
        [&]
        {
            host.changes.clear();
            juce::MidiBuffer midi;
            processor->processBlock(audio, midi);
            for (const auto& [r, value] : host.changes)
                if (r == row) told = value;
            return told == PlugQSAudioProcessor::HostValue(77, 0, 127);
        }))
        << told;
    processor->removeListener(&host);
}

// A host program whose slot was never stored (every channel on program 1)
// becomes the host's current program and changes nothing else: one slip in
// the host's list would throw away what every channel plays.
TEST_F(PlugQSAudioProcessorSimThreads, AnEmptyHostProgramChangesNothing)
{
    putArrangement(5, 1, 1, 100);
    processor->setCurrentProgram(5);
    settle();
    sim().reset();
    takeStates(state());
    const auto before = values();

    ASSERT_EQ(processor->getProgramName(20), noName);
    processor->setCurrentProgram(20);
    EXPECT_EQ(processor->getCurrentProgram(), 20);
    EXPECT_EQ(values(), before);
    juce::Array<juce::uint32> states;
    juce::Array<juce::uint64> params;
    state().TakeQueues(states, params);
    EXPECT_TRUE(states.isEmpty());
    EXPECT_TRUE(params.isEmpty());
    settle();
    EXPECT_EQ(programSelects(), (std::vector<std::pair<int, int>>{}));
    EXPECT_EQ(modeEdits(), std::vector<int>{});
}

// Mode 0 is Program mode; a mode the instrument does not have is left alone,
// but the programs are applied in every case; no setup outside Multi mode.
TEST_F(PlugQSAudioProcessorSimThreads, ArrangementModesOtherThanMulti)
{
    putArrangement(6, 0, 9, 200);
    putArrangement(7, 3, 9, 300);
    state().qn8.playingMode = 2;

    processor->setCurrentProgram(6);
    EXPECT_EQ(state().qn8.playingMode, 1);
    EXPECT_EQ(state().autoParam.Value(2305), 1);
    settle();
    EXPECT_EQ(modeEdits(), (std::vector<int>{1}));
    EXPECT_EQ(setupSelects(), std::vector<int>{});
    EXPECT_EQ(programSelects(), programsFrom(200));

    sim().reset();
    processor->setCurrentProgram(7);
    EXPECT_EQ(state().qn8.playingMode, 1);
    EXPECT_EQ(state().autoParam.Value(2305), 3);
    settle();
    EXPECT_EQ(modeEdits(), std::vector<int>{});
    EXPECT_EQ(setupSelects(), std::vector<int>{});
    EXPECT_EQ(programSelects(), programsFrom(300));
}

TEST_F(PlugQSAudioProcessorSimThreads, ProgramStateRoundTripsAndIsApplied)
{
    putArrangement(8, 2, 12, 400);
    processor->setCurrentProgram(8);
    processor->changeProgramName(8, "Round trip");
    juce::MemoryBlock saved;
    processor->getCurrentProgramStateInformation(saved);

    putArrangement(9, 1, 1, 500);
    processor->setCurrentProgram(9);
    settle();
    sim().reset();
    takeStates(state());

    processor->setCurrentProgramStateInformation(saved.getData(), static_cast<int>(saved.getSize()));
    // The name comes from the current slot; the values and the rest are the saved ones.
    juce::MemoryBlock again;
    processor->getCurrentProgramStateInformation(again);
    ASSERT_EQ(again.getSize(), saved.getSize());
    EXPECT_EQ(juce::String(static_cast<const char*>(again.getData()) + 29, 24).trimEnd(),
              processor->getProgramName(9));
    EXPECT_EQ(std::memcmp(static_cast<const char*>(again.getData()) + 53,
                          static_cast<const char*>(saved.getData()) + 53, saved.getSize() - 53),
              0);
    EXPECT_EQ(state().autoParam.Value(2304), 12);
    settle();
    EXPECT_EQ(setupSelects(), (std::vector<int>{12}));
    EXPECT_EQ(programSelects(), programsFrom(400));

    // A block with another tag, or too short, is not applied.
    sim().reset();
    juce::MemoryBlock wrong(saved);
    wrong[3] = 'x';
    processor->setCurrentProgramStateInformation(wrong.getData(), static_cast<int>(wrong.getSize()));
    processor->setCurrentProgramStateInformation(saved.getData(), 328);
    settle();
    EXPECT_TRUE(sim().getShortCommands().empty());
}

TEST_F(PlugQSAudioProcessorSimThreads, OpensTheMidiPortsTheSettingsNameWhenBuilt)
{
    const int in = MidiPortSystem::getInputDevices().indexOf(SimulatorPort::portName) + 1;
    const int out = MidiPortSystem::getOutputDevices().indexOf(SimulatorPort::portName) + 1;
    {
        const juce::ScopedLock sl(state().stateLock);
        state().SettingsStrings.set(1, juce::String(in));
        state().SettingsStrings.set(2, juce::String(out));
    }
    processor.reset();
    processor = std::make_unique<PlugQSAudioProcessor>();
    EXPECT_TRUE(state().midiInOpen);
    EXPECT_TRUE(state().MidiOutOpen());
    EXPECT_EQ(state().midiOut->getPortName(), SimulatorPort::portName);
}
