#include "app/MusicianFixture.h"
#include "setupedit/SetupEdit.h"

#include <gtest/gtest.h>

#include <vector>

// The ZONE page's Channel field, worked as a musician works it: a factory
// setup chosen in the setup browser, its zones looked at one by one in the
// setup editor, and the channel turned with the wheel. The field names the
// channel the instrument puts the zone on, as the mixer's strips name the
// channels, and a notch moves the zone by one channel in the instrument.
namespace
{
struct ZoneChannelThreads : cqstest::MusicianOnSimulator
{
    template <typename Fn> static auto instrument(Fn&& fn) { return sim().withMemory(std::forward<Fn>(fn)); }

    void chooseSetup(int setup)
    {
        chooseSetupOnKeypad(setup);
        everythingSentArrived();
        everythingAnswered();
    }

    juce::String editedSetupName()
    {
        const juce::ScopedLock sl(state.stateLock);
        return state.qn8.multiEdit->Common().GETNAME().trimEnd();
    }

    // The ZONE page at the zone, its fields read from the instrument's zone.
    VlmCont& channelField(int zone)
    {
        auto& editor = *main->setupEditor;
        click(*editor.zoneButtons[zone]);
        everythingAnswered();
        settle();
        EXPECT_NE(editor.zonePage, nullptr);
        return editor.zonePage->control(Setp_Zone::channel);
    }

    static int instrumentChannel(int zone)
    {
        ObjMultiClass setup;
        setup.Set_Data(instrument([](SimMemory& m) { return m.setupEdit; }));
        return setup.Zone(zone).read_ZONE_Common_Channel();
    }
};

struct SetupChannels
{
    const char* name;
    int setup;
    std::vector<int> channels; // as the mixer's strips name them, "Chn. 1" to "Chn. 16"
};

const SetupChannels factorySetupChannels[] = {
    {"Film Split", 1, {1, 2, 3, 4, 5}},
    {"Stage Combo", 4, {1, 2, 3, 10}},
};
} // namespace

TEST_F(ZoneChannelThreads, TheZonePageNamesTheChannelTheInstrumentPutsTheZoneOn)
{
    for (const auto& s : factorySetupChannels)
    {
        SCOPED_TRACE(s.name);
        chooseSetup(s.setup);
        openSetupEditor();
        ASSERT_EQ(editedSetupName(), s.name);
        for (size_t zone = 0; zone < s.channels.size(); ++zone)
        {
            SCOPED_TRACE(testing::Message() << "zone " << zone + 1);
            const auto& field = channelField(static_cast<int>(zone));
            EXPECT_EQ(field.ValCap(), juce::String(s.channels[zone]));
            EXPECT_EQ(instrumentChannel(static_cast<int>(zone)), s.channels[zone] - 1);
        }
        click(main->setupEditor->closeButton());
        everythingSentArrived();
        settle();
    }
}

// One notch up and one down on zone 1's channel: the field and the
// instrument's channel byte move by one each time.
TEST_F(ZoneChannelThreads, AWheelNotchMovesTheZoneByOneChannel)
{
    chooseSetup(1);
    openSetupEditor();
    auto& field = channelField(0);
    ASSERT_EQ(field.ValCap(), "1");
    ASSERT_EQ(instrumentChannel(0), 0);
    const struct
    {
        float notch;
        const char* shown;
        int stored;
    } steps[] = {{1.0f, "2", 1}, {1.0f, "3", 2}, {-1.0f, "2", 1}};
    for (const auto& step : steps)
    {
        SCOPED_TRACE(step.shown);
        user->wheel(user->centreOf(field), step.notch);
        everythingSentArrived();
        EXPECT_EQ(field.ValCap(), step.shown);
        EXPECT_EQ(instrumentChannel(0), step.stored);
    }
}
