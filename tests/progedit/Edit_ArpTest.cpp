#include "ArpFixtures.h"

using namespace arptest;

namespace
{
class PresetChooser : public statetest::StateTest
{
protected:
    void SetUp() override
    {
        StateTest::SetUp();
        parent = std::make_unique<ArpParent>(*state, programSource, 7);
        editor().addChangeListener(&heard);
        state->lastQarAddress = {};
    }
    void TearDown() override
    {
        editor().removeChangeListener(&heard);
        parent.reset();
        StateTest::TearDown();
    }
    Edit_Arp& editor() const { return *parent->editor; }
    VlmCont& field() const { return parent->panel().presetField; }
    ZivGrid& list() const { return *editor().chooser->grid; }
    void openChooser()
    {
        click(field());
        settle();
        ASSERT_NE(editor().chooser, nullptr);
    }
    int rowY(int row) const { return list().rowHeight * row + 5; }

    std::unique_ptr<ArpParent> parent;
    ChangeRecorder heard;
};
} // namespace

// A tap on the field lays a new chooser over the whole editor; a second tap
// replaces it.
TEST_F(PresetChooser, ATapOnTheFieldOpensTheChooserOverTheEditor)
{
    EXPECT_EQ(editor().chooser, nullptr);
    openChooser();
    // Watched rather than kept as an address: the allocator may give the
    // next chooser the place of one deleted.
    juce::Component::SafePointer<APC_Container> first(editor().chooser.get());
    EXPECT_EQ(first->getBounds(), editor().getLocalBounds());
    EXPECT_TRUE(first->isVisible());
    EXPECT_EQ(editor().getChildComponent(editor().getNumChildComponents() - 1), first);
    EXPECT_EQ(list().getBounds(),
              juce::Rectangle<int>((areaWidth - 360) / 2, (areaHeight - 544) / 2, 360, 544));
    EXPECT_TRUE(field().eventQueue.isEmpty());

    openChooser();
    ASSERT_NE(editor().chooser, nullptr);
    EXPECT_NE(editor().chooser.get(), first.getComponent());
    EXPECT_EQ(editor().getIndexOfChildComponent(first), -1);
    EXPECT_EQ(editor().getNumChildComponents(), 2);
    EXPECT_TRUE(pumpUntil([&] { return first == nullptr; }));
}

// A pick goes out through the Arp Preset control and shows in the field; the
// chooser stays open and the editor reports the walk.
TEST_F(PresetChooser, APickIsSentShownAndLeavesTheChooserOpen)
{
    openChooser();
    const int item = list().rowItems[2];
    list().mouseDown(mouseAt(list(), 100, rowY(2)));
    list().mouseUp(mouseAt(list(), 100, rowY(2)));
    settle();
    EXPECT_EQ(parent->control(Arp_Cont::arpPreset).value, item);
    EXPECT_EQ(field().value, item);
    EXPECT_EQ(field().ValCap(), state->qn8.GetParDes(2900, item));
    EXPECT_EQ(state->lastQarAddress, (QarAddress{7, 1, 0, 10, 0, 2}));
    ASSERT_NE(editor().chooser, nullptr);
    EXPECT_TRUE(list().events.isEmpty());
    EXPECT_EQ(heard.sources, std::vector<juce::ChangeBroadcaster*>{&editor()});
}

// A double click picks and closes at once; a click beside the list closes.
TEST_F(PresetChooser, ADoubleClickOrAClickBesideTheListClosesIt)
{
    openChooser();
    const int item = list().rowItems[1];
    list().mouseDown(mouseAt(list(), 100, rowY(1)));
    list().mouseDoubleClick(mouseWith(list(), 100, rowY(1), {}, 2));
    settle();
    EXPECT_EQ(editor().chooser, nullptr);
    EXPECT_EQ(editor().getNumChildComponents(), 1);
    EXPECT_EQ(field().value, item);
    EXPECT_TRUE(heard.sources.empty());

    openChooser();
    auto& backdrop = *editor().chooser;
    backdrop.mouseDown(mouseAt(backdrop, 10, 10));
    settle();
    EXPECT_EQ(editor().chooser, nullptr);
    EXPECT_EQ(field().value, item);
}

// The field sends nothing of its own: a wheel step neither changes it nor
// writes its address, and opens nothing.
TEST_F(PresetChooser, TheFieldItselfSendsNothing)
{
    wheel(field(), 1.0f);
    wheel(field(), -1.0f);
    field().mouseDrag(mouseAt(field(), 50, -40));
    settle();
    EXPECT_EQ(field().value, 1);
    EXPECT_EQ(state->lastQarAddress, (QarAddress{}));
    EXPECT_EQ(editor().chooser, nullptr);
}
