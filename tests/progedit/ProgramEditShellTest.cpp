#include "ArpFixtures.h"
#include "OrganFixtures.h"
#include "base/EventCodes.h"
#include "progedit/ProgramEdit.h"
#include "progedit/ProgramZB5Edit.h"

using namespace progedit;

namespace
{
// Each program editor with a program of its kind.
template <typename Editor> struct EditorKind;
template <> struct EditorKind<ProgramEdit>
{
    static std::unique_ptr<ProgramEdit> make(MidiCntrState& state, ParamChanger&)
    {
        return std::make_unique<ProgramEdit>(state);
    }
    static juce::MemoryBlock program() { return programWith({}); }
};
template <> struct EditorKind<ProgramZB5Edit>
{
    static std::unique_ptr<ProgramZB5Edit> make(MidiCntrState& state, ParamChanger& params)
    {
        return std::make_unique<ProgramZB5Edit>(state, params);
    }
    static juce::MemoryBlock program() { return organProgram({}); }
};

// A program editor on a state without ports, shown for a channel.
template <typename Editor> class EditorShell : public EditorTest
{
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        load(*state, shown, EditorKind<Editor>::program());
        editor = EditorKind<Editor>::make(*state, changer);
        editor->RestoreMe(shown, mainArea);
        ASSERT_TRUE(editor->isShown);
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
    ZivBut& button(int id) const { return buttonWithId(editor->buttons, id); }
    ZivBut& arpButton() const { return button(ProgramEditShell::idArp); }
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
    RecordingChanger changer;
    std::unique_ptr<Editor> editor;
};
using Editors = testing::Types<ProgramEdit, ProgramZB5Edit>;
TYPED_TEST_SUITE(EditorShell, Editors);
} // namespace

TYPED_TEST(EditorShell, ButtonsPostTheirWords)
{
    this->state->Program_Param_Set(TestFixture::shown * 16 + 11, 77);
    ChangeRecorder recorder;
    this->editor->addChangeListener(&recorder);
    struct Case
    {
        int id, code;
    };
    for (const auto& c : {Case{1111, 13}, Case{78, 16}, Case{969, 20}})
    {
        SCOPED_TRACE(c.id);
        recorder.sources.clear();
        this->press(this->button(c.id));
        this->editor->dispatchPendingMessages();
        EXPECT_EQ(take(this->editor->events),
                  (std::vector<EventWord>{MakeEventWord(c.code, 0, 11, TestFixture::shown, 77)}));
        EXPECT_EQ(recorder.sources.size(), 1u);
    }
    this->editor->removeChangeListener(&recorder);
}

TYPED_TEST(EditorShell, MissingBoundsCountAsZero)
{
    this->editor->RestoreMe(TestFixture::shown, {20, 30});
    EXPECT_EQ(this->editor->getBounds(), juce::Rectangle<int>(20, 30, 0, 0));
    this->editor->RestoreMe(TestFixture::shown, {});
    EXPECT_EQ(this->editor->getBounds(), juce::Rectangle<int>());
}

TYPED_TEST(EditorShell, HidingParksTheEditor)
{
    this->editor->HideMe();
    EXPECT_FALSE(this->editor->isShown);
    EXPECT_FALSE(this->editor->isVisible());
    EXPECT_EQ(this->editor->getBounds(), juce::Rectangle<int>(-4000, -3000, 50, 50));
}

// The editor paints its backdrop only while shown.
TYPED_TEST(EditorShell, PaintsOnlyWhileShown)
{
    this->editor->HideMe();
    this->editor->setBounds(0, 0, 992, 704);
    juce::Image hidden(juce::Image::ARGB, 992, 704, true);
    {
        juce::Graphics g(hidden);
        this->editor->paint(g);
    }
    EXPECT_EQ(hidden.getPixelAt(5, 300).getAlpha(), 0);
    this->editor->RestoreMe(TestFixture::shown, {0, 0, 992, 704});
    const auto shown = snapshot(*this->editor);
    EXPECT_EQ(shown.getPixelAt(5, 300), juce::Colour(0xFF191919));
}

// ARP lays the arpeggiator editor of the shown channel over the whole
// editor; ARP again keeps the same one.
TYPED_TEST(EditorShell, ArpOpensTheShownChannelsArpeggiatorOverTheEditor)
{
    this->state->arpSource = 13;
    this->press(this->arpButton());
    ASSERT_NE(this->editor->arpEditor, nullptr);
    EXPECT_EQ(this->state->arpSource, 1);
    EXPECT_EQ(this->state->arpIndex, TestFixture::shown);
    EXPECT_EQ(this->editor->arpEditor->getBounds(), this->editor->getLocalBounds());
    EXPECT_EQ(this->panel().getBounds(), this->editor->getLocalBounds());
    EXPECT_TRUE(this->editor->arpEditor->isVisible());
    EXPECT_EQ(this->editor->getChildComponent(this->editor->getNumChildComponents() - 1),
              this->editor->arpEditor.get());
    EXPECT_EQ(this->panel().control(Arp_Cont::latch).address.channel, TestFixture::shown);

    auto* first = this->editor->arpEditor.get();
    this->press(this->arpButton());
    EXPECT_EQ(this->editor->arpEditor.get(), first);
}

// The shown channel's arpeggiator imports load the open editor; another
// channel's never do, and with none open an import does nothing.
TYPED_TEST(EditorShell, OnlyTheShownChannelsArpeggiatorReachesIt)
{
    arptest::Arp a;
    a.latch = 5;
    this->importArp(TestFixture::shown, a);
    this->press(this->arpButton());
    this->importArp(TestFixture::shown + 1, a);
    EXPECT_EQ(this->panel().control(Arp_Cont::latch).value, 0);
    this->importArp(TestFixture::shown, a);
    EXPECT_EQ(this->panel().control(Arp_Cont::latch).value, 5);
    EXPECT_TRUE(this->panel().keyRange.isVisible());
}

// Its CLOSE takes it away at once and deletes it after the message; the
// program editor's CLOSE is there again. Hiding the editor does the same,
// and the next ARP builds a new one.
TYPED_TEST(EditorShell, CloseAndHidingTakeItAway)
{
    this->press(this->arpButton());
    juce::Component::SafePointer<Edit_Arp> arp(this->editor->arpEditor.get());
    this->press(this->panel().closeButton);
    EXPECT_EQ(this->editor->arpEditor, nullptr);
    EXPECT_EQ(this->editor->getIndexOfChildComponent(arp.getComponent()), -1);
    EXPECT_TRUE(pumpUntil([&] { return arp == nullptr; }));
    EXPECT_TRUE(this->editor->buttons[0]->isVisible());

    this->press(this->arpButton());
    arp = this->editor->arpEditor.get();
    this->editor->HideMe();
    EXPECT_EQ(this->editor->arpEditor, nullptr);
    EXPECT_TRUE(pumpUntil([&] { return arp == nullptr; }));
    this->editor->RestoreMe(TestFixture::shown, mainArea);
    this->press(this->arpButton());
    EXPECT_NE(this->editor->arpEditor, nullptr);
}

// The panel's value-entry requests go up with the asking control, which the
// editor forgets when the arpeggiator editor goes.
TYPED_TEST(EditorShell, ItsRequestsGoUpWithTheAskingControl)
{
    this->press(this->arpButton());
    this->importArp(TestFixture::shown, arptest::Arp{});
    auto& beats = this->panel().control(Arp_Cont::beats);
    arptest::click(beats);
    beats.dispatchPendingMessages();
    this->panel().dispatchPendingMessages();
    ASSERT_EQ(this->editor->events.size(), 1);
    EXPECT_EQ(EventCode(this->editor->events[0]), EventCodes::valueEntry);
    EXPECT_EQ(EventId(this->editor->events[0]), Arp_Cont::beats);
    EXPECT_EQ(this->editor->overlayControl, &beats);
    EXPECT_TRUE(this->panel().events.isEmpty());

    this->editor->HideArp();
    EXPECT_EQ(this->editor->overlayControl, nullptr);
}
