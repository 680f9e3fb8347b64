#include "ArpFixtures.h"
#include "ProgEditFixtures.h"
#include "base/EventCodes.h"
#include "progedit/ProgramEdit.h"

using namespace progedit;

namespace
{
const juce::Array<int> mainArea{16, 64, 992, 704};

// The program editor on a state without ports, shown for a channel.
class EditorArp : public EditorTest
{
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        editor = std::make_unique<ProgramEdit>(*state);
        editor->RestoreMe(shown, mainArea);
    }
    void TearDown() override
    {
        editor.reset();
        EditorTest::TearDown();
    }

    void press(ZivBut& b)
    {
        b.Action();
        b.dispatchPendingMessages();
    }
    ZivBut& arpButton() const { return *editor->buttons[2]; }
    Arp_Cont& panel() const { return *editor->arpEditor->arpCont; }
    // An arpeggiator dump imported into a channel's buffer, and its broadcast delivered.
    void importArp(int ch, const arptest::Arp& a)
    {
        {
            const juce::ScopedLock sl(state->stateLock);
            state->qn8.editBuffers[ch]->importARP(arptest::arpBlock(a), true);
        }
        state->qn8.editBuffers[ch]->dispatchPendingMessages();
    }

    static constexpr int shown = 3;
    std::unique_ptr<ProgramEdit> editor;
};
} // namespace

// ARP lays the arpeggiator editor of the shown channel over the whole
// editor; ARP again keeps the same one.
TEST_F(EditorArp, ArpOpensTheShownChannelsArpeggiatorOverTheEditor)
{
    state->arpSource = 13;
    press(arpButton());
    ASSERT_NE(editor->arpEditor, nullptr);
    EXPECT_EQ(state->arpSource, 1);
    EXPECT_EQ(state->arpIndex, shown);
    EXPECT_EQ(editor->arpEditor->getBounds(), editor->getLocalBounds());
    EXPECT_EQ(panel().getBounds(), editor->getLocalBounds());
    EXPECT_TRUE(editor->arpEditor->isVisible());
    EXPECT_EQ(editor->getChildComponent(editor->getNumChildComponents() - 1), editor->arpEditor.get());
    EXPECT_EQ(panel().control(Arp_Cont::latch).channel, shown);

    auto* first = editor->arpEditor.get();
    press(arpButton());
    EXPECT_EQ(editor->arpEditor.get(), first);
}

// The shown channel's arpeggiator imports load the open editor; another
// channel's never do, and with none open an import does nothing.
TEST_F(EditorArp, OnlyTheShownChannelsArpeggiatorReachesIt)
{
    arptest::Arp a;
    a.latch = 5;
    importArp(shown, a);
    press(arpButton());
    importArp(shown + 1, a);
    EXPECT_EQ(panel().control(Arp_Cont::latch).value, 0);
    importArp(shown, a);
    EXPECT_EQ(panel().control(Arp_Cont::latch).value, 5);
    EXPECT_TRUE(panel().keyRange.isVisible());
}

// Its CLOSE takes it away at once and deletes it after the message; the
// program editor's CLOSE is there again. Hiding the editor does the same,
// and the next ARP builds a new one.
TEST_F(EditorArp, CloseAndHidingTakeItAway)
{
    press(arpButton());
    juce::Component::SafePointer<Edit_Arp> arp(editor->arpEditor.get());
    press(panel().closeButton);
    EXPECT_EQ(editor->arpEditor, nullptr);
    EXPECT_EQ(editor->getIndexOfChildComponent(arp.getComponent()), -1);
    EXPECT_TRUE(pumpUntil([&] { return arp == nullptr; }));
    EXPECT_TRUE(editor->buttons[0]->isVisible());

    press(arpButton());
    arp = editor->arpEditor.get();
    editor->HideMe();
    EXPECT_EQ(editor->arpEditor, nullptr);
    EXPECT_TRUE(pumpUntil([&] { return arp == nullptr; }));
    editor->RestoreMe(shown, mainArea);
    press(arpButton());
    EXPECT_NE(editor->arpEditor, nullptr);
}

// The panel's value-entry requests go up with the asking control, which the
// editor forgets when the arpeggiator editor goes.
TEST_F(EditorArp, ItsRequestsGoUpWithTheAskingControl)
{
    press(arpButton());
    importArp(shown, arptest::Arp{});
    auto& beats = panel().control(Arp_Cont::beats);
    arptest::click(beats);
    beats.dispatchPendingMessages();
    panel().dispatchPendingMessages();
    ASSERT_EQ(editor->events.size(), 1);
    EXPECT_EQ(EventCode(editor->events[0]), EventCodes::valueEntry);
    EXPECT_EQ(EventId(editor->events[0]), Arp_Cont::beats);
    EXPECT_EQ(editor->overlayControl, &beats);
    EXPECT_TRUE(panel().events.isEmpty());

    editor->HideArp();
    EXPECT_EQ(editor->overlayControl, nullptr);
}
