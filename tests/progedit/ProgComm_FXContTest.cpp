#include "progedit/ProgComm_FXCont.h"
#include "ProgEditFixtures.h"

using namespace progedit;
using FX = ProgComm_FXCont;

namespace
{
class FXPanel : public EditorTest
{
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        panel = std::make_unique<FX>(*state);
    }
    void TearDown() override
    {
        panel.reset();
        EditorTest::TearDown();
    }

    VlmCont& control(int index) { return *panel->controls[index]; }

    std::unique_ptr<FX> panel;
};
} // namespace

TEST_F(FXPanel, LoadsEveryControlFromTheChannelsProgramAndBindsItToTheChannel)
{
    load(*state, 5, richProgram());
    panel->UpdateMe(5);

    struct Expected
    {
        int index, value;
    };
    const Expected expected[] = {
        {FX::insertChain, 5}, {FX::aux1Send, 50},   {FX::aux2Send, 30}, {FX::aux1Mod, 3},
        {FX::aux2Mod, 4},     {FX::aux1Chain, 7},   {FX::aux2Chain, 9}, {FX::aux1Type, 1},
        {FX::aux2Type, 1},    {FX::insertOut, 0},   {FX::aux1Out, 0},   {FX::aux2Out, 1},
        {FX::aux1PrePost, 1}, {FX::aux2PrePost, 0},
    };
    ASSERT_EQ(std::size(expected), static_cast<size_t>(FX::controlCount));
    for (const auto& e : expected)
    {
        SCOPED_TRACE(e.index);
        EXPECT_EQ(control(e.index).value, e.value);
        EXPECT_EQ(control(e.index).address.channel, 5);
        EXPECT_EQ(control(e.index).address.part, 0);
        EXPECT_EQ(control(e.index).address.domain, 1);
        EXPECT_EQ(control(e.index).address.block, 5);
    }
    // The output switches lie left of the strip: bound and loaded, never seen.
    for (int i : {FX::insertOut, FX::aux1Out, FX::aux2Out}) EXPECT_LT(control(i).getRight(), 0);
    EXPECT_EQ(panel->channel, 5);
}

// A send's range and texts follow its aux type; a level above the range is
// shown clamped.
TEST_F(FXPanel, ASendsRangeFollowsItsType)
{
    struct Case
    {
        int flags, level, maximum, parDes, shown;
    };
    const Case cases[] = {
        {0b110, 50, 100, 782, 50}, {0b110, 110, 100, 782, 100}, {0b000, 110, 120, 119, 110}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.flags * 1000 + c.level);
        load(*state, 2, programWith({{108, c.flags}, {111, c.level}, {112, c.level}}));
        panel->UpdateMe(2);
        for (int send : {FX::aux1Send, FX::aux2Send})
        {
            EXPECT_EQ(control(send).minimum, 0);
            EXPECT_EQ(control(send).maximum, c.maximum);
            EXPECT_EQ(control(send).parDesCode, c.parDes);
            EXPECT_EQ(control(send).value, c.shown);
        }
    }
}

// Switching a type re-ranges its send from the switch's new value and shows
// the level the edit buffer holds again; the other send stays.
TEST_F(FXPanel, ATypeChangeReRangesItsSendAndReloadsTheLevel)
{
    load(*state, 2, programWith({{108, 0b110}, {111, 110}, {112, 110}}));
    panel->UpdateMe(2);
    ASSERT_EQ(control(FX::aux1Send).value, 100);

    control(FX::aux1Type).setValue(0, true, false);
    ASSERT_TRUE(pumpUntil([&] { return control(FX::aux1Send).maximum == 120; }));
    EXPECT_EQ(control(FX::aux1Send).parDesCode, 119);
    EXPECT_EQ(control(FX::aux1Send).value, 110);
    EXPECT_EQ(control(FX::aux1Send).id, 86);
    EXPECT_EQ(control(FX::aux2Send).maximum, 100);
    EXPECT_TRUE(control(FX::aux1Type).eventQueue.isEmpty());
    EXPECT_TRUE(panel->events.isEmpty());

    control(FX::aux2Type).setValue(0, true, false);
    ASSERT_TRUE(pumpUntil([&] { return control(FX::aux2Send).maximum == 120; }));
    EXPECT_EQ(control(FX::aux2Send).id, 87);
    EXPECT_EQ(control(FX::aux2Send).value, 110);
}

// A control's queue is walked from its start: changes run their rule, the
// first request goes up unchanged and ends the walk; the queue is emptied.
TEST_F(FXPanel, RelaysTheFirstRequestOfAControlsQueue)
{
    load(*state, 3, programWith({{108, 0}, {111, 10}}));
    panel->UpdateMe(3);
    ChangeRecorder recorder;
    panel->addChangeListener(&recorder);
    control(FX::aux1Type).ValueChanged(1);

    const auto word = [](int code, int id) { return MakeEventWord(code, id, 122, 3, 12); };
    struct Case
    {
        int index;
        std::vector<EventWord> queue;
        std::vector<EventWord> relayed;
    };
    const Case cases[] = {
        {FX::aux1Chain, {word(19, 96)}, {word(19, 96)}},
        {FX::insertChain, {word(17, 84), word(18, 84), word(19, 84)}, {word(18, 84)}},
        {FX::aux1Mod, {word(17, 90)}, {}},
        // A type change and an overlay request in one queue: the rule runs,
        // then the request goes up.
        {FX::aux1Type, {word(17, 176), word(19, 176)}, {word(19, 176)}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.index);
        recorder.sources.clear();
        panel->askingControl = -1;
        for (auto w : c.queue) control(c.index).eventQueue.add(w);
        control(c.index).sendChangeMessage();
        control(c.index).dispatchPendingMessages();
        panel->dispatchPendingMessages();
        EXPECT_TRUE(control(c.index).eventQueue.isEmpty());
        EXPECT_EQ(take(panel->events), c.relayed);
        EXPECT_EQ(recorder.sources.size(), c.relayed.empty() ? 0u : 1u);
        const bool overlay = !c.relayed.empty() && EventCode(c.relayed[0]) == 19;
        EXPECT_EQ(panel->askingControl, overlay ? c.index : -1);
    }
    // The type change of the last case re-ranged the Aux 1 send to 0-100.
    EXPECT_EQ(control(FX::aux1Send).maximum, 100);
    panel->removeChangeListener(&recorder);
}
