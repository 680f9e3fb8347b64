#include "app/PlugQSAudioProcessor.h"

#include "TempAppFolder.h"
#include "TestSimulator.h"
#include "base/ParamRows.h"
#include "mixer/ChMixerComp.h"
#include "widgets/WidgetTestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

// The processor as a VST3 host has it, blocks running on an audio thread of
// the test's own: the mixer's fader and knob reach the host from the message
// thread (the only thread from which JUCE's VST3 wrapper tells a host), each
// inside a gesture, which a host's Latch or Touch pass records.
namespace
{
struct Heard : juce::AudioProcessorListener
{
    enum Kind
    {
        begin,
        value,
        end
    };
    struct Event
    {
        Kind kind;
        int row;
        float value;
        bool onMessageThread;
    };

    void audioProcessorParameterChanged(juce::AudioProcessor*, int row, float v) override
    {
        add(value, row, v);
    }
    void audioProcessorParameterChangeGestureBegin(juce::AudioProcessor*, int row) override
    {
        add(begin, row, 0);
    }
    void audioProcessorParameterChangeGestureEnd(juce::AudioProcessor*, int row) override
    {
        add(end, row, 0);
    }
    void audioProcessorChanged(juce::AudioProcessor*, const ChangeDetails&) override {}

    std::vector<Event> Of(int row)
    {
        const std::lock_guard<std::mutex> lock(m);
        std::vector<Event> of;
        for (const auto& e : events)
            if (e.row == row) of.push_back(e);
        return of;
    }
    // The last value heard of the row, whenever it came.
    float Last(int row)
    {
        const std::lock_guard<std::mutex> lock(m);
        return last[row];
    }
    void Clear()
    {
        const std::lock_guard<std::mutex> lock(m);
        events.clear();
    }

private:
    void add(Kind kind, int row, float v)
    {
        const std::lock_guard<std::mutex> lock(m);
        events.push_back({kind, row, v, juce::MessageManager::existsAndIsCurrentThread()});
        if (kind == value) last[row] = v;
    }
    std::mutex m;
    std::vector<Event> events;
    std::map<int, float> last;
};

class HostGesturesThreads : public testing::Test
{
protected:
    void SetUp() override
    {
        cqstest::simulator().reset();
        juce::AudioProcessor::setTypeOfNextNewPlugin(juce::AudioProcessor::wrapperType_VST3);
        processor = std::make_unique<PlugQSAudioProcessor>();
        juce::AudioProcessor::setTypeOfNextNewPlugin(juce::AudioProcessor::wrapperType_Undefined);
        mixer = std::make_unique<ChMixerComp>(*processor);
        mixer->Get_GUI();
        processor->addListener(&heard);
        processor->getNumParameters();
        processor->setRateAndBufferSizeDetails(48000.0, 256);
        processor->prepareToPlay(48000.0, 256);
        // The host's blocks, at about the pace of its audio.
        audio = std::thread(
            [this]
            {
                juce::AudioBuffer<float> buffer(2, 256);
                while (!stop)
                {
                    juce::MidiBuffer midi;
                    processor->processBlock(buffer, midi);
                    std::this_thread::sleep_for(std::chrono::milliseconds(5));
                }
            });
    }

    void TearDown() override
    {
        stop = true;
        audio.join();
        processor->removeListener(&heard);
        mixer.reset();
        processor.reset();
    }

    // What the host last heard of the row's value is the row's value now.
    bool hostHolds(int row) { return heard.Last(row) == processor->getParameter(row); }

    cqstest::TempAppFolder folder{"cqs_host_gestures"};
    std::unique_ptr<PlugQSAudioProcessor> processor;
    std::unique_ptr<ChMixerComp> mixer;
    Heard heard;
    std::thread audio;
    std::atomic<bool> stop{false};
};
} // namespace

TEST_F(HostGesturesThreads, TheMixersFaderAndKnobReachTheHostFromTheMessageThreadInsideAGesture)
{
    struct Case
    {
        const char* what;
        int k, downY, toX, toY;
    };
    // The level fader is pressed at (20, 100), a knob at (20, 30).
    const Case cases[] = {
        {"Level", ParamRows::level, 100, 20, 20},
        {"Pan", ParamRows::pan, 30, 10, 30},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        const int row = ParamRows::ChannelRow(0, c.k);
        // The host has learnt the row's value from the start.
        ASSERT_TRUE(pumpUntil([&] { return hostHolds(row); }));
        heard.Clear();
        const int before = processor->cntrState.road.RowValue(row);

        auto& control = *mixer->channels[0]->controls[c.k];
        control.mouseDown(mouseAt(control, 20, c.downY));
        control.mouseDrag(mouseAt(control, c.toX, c.toY));
        control.mouseUp(mouseAt(control, c.toX, c.toY));
        ASSERT_TRUE(pumpUntil([&] { return processor->cntrState.road.RowValue(row) != before; }));
        ASSERT_TRUE(pumpUntil(
            [&]
            {
                const auto events = heard.Of(row);
                return !events.empty() && events.back().kind == Heard::end;
            }));

        // A gesture opens, the value the fader shows is told inside it, and
        // the gesture closes: all on the message thread.
        const auto events = heard.Of(row);
        ASSERT_GE(events.size(), 3u);
        EXPECT_EQ(events.front().kind, Heard::begin);
        EXPECT_EQ(events[events.size() - 2].kind, Heard::value);
        EXPECT_EQ(events[events.size() - 2].value, processor->getParameter(row));
        for (const auto& e : events) EXPECT_TRUE(e.onMessageThread) << e.kind;
    }
}
