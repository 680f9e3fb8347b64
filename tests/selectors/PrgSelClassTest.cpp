#include "selectors/PrgSelClass.h"
#include "base/EventCodes.h"
#include "base/PanelId.h"
#include "base/ParamRows.h"
#include "link/ParamChanger.h"
#include "link/StateTestSupport.h"
#include "widgets/WidgetTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

// The channel panel alone, over the factory program bank: its layouts, how
// it follows rows and programs, what its controls' words become, and its FX
// chain pop-up.
namespace
{
using APT = AutoParamTable;

struct Call
{
    int row, value;
    bool operator==(const Call&) const = default;
};

// Keeps the row changes the panel asks for; applies none.
class Changes : public ParamChanger
{
public:
    void PARAM_CHANGE(int row, int value, bool send, bool, bool notifyHost, bool queueGui) override
    {
        EXPECT_TRUE(send);
        EXPECT_FALSE(notifyHost);
        EXPECT_TRUE(queueGui);
        calls.push_back({row, value});
    }
    std::vector<Call> calls;
};

class PrgSelClassTest : public statetest::StateTest
{
protected:
    static constexpr int ch = 4;

    void SetUp() override
    {
        StateTest::SetUp();
        panel = std::make_unique<PrgSelClass>(*state, changes);
        panel->ShowMePrgSel(ch, 16, 126, 992, 642);
        organ = first(true);
        layered = first(false);
        ASSERT_GT(organ, 0);
        ASSERT_GT(layered, 0);
    }

    void TearDown() override
    {
        panel.reset();
        StateTest::TearDown();
    }

    int first(bool isOrgan) const
    {
        for (int p = 1; p <= 1024; ++p)
            if (state->qn8.programBank->exists(p) && state->qn8.programBank->ZB5on(p, 0) == isOrgan) return p;
        return 0;
    }

    // The channel's program list holds these controllers, its chains' lists none.
    void assign(const std::vector<int>& controllers)
    {
        auto& vp = state->vpHolder;
        const auto c = static_cast<size_t>(ch);
        vp.countPRG[c] = vp.countINS[c] = vp.countAX1[c] = vp.countAX2[c] = 0;
        for (int cc : controllers)
            vp.add_vpPRG(ch, cc, 0, "VP " + juce::String(cc), state->autoParam.ValueColumn(),
                         state->autoParam.NameColumn(), APT::CcRow(ch, 0));
    }

    // One word of control i as its gesture would post it, delivered.
    void post(int i, int code, int value)
    {
        auto& c = *panel->controls[i];
        c.events.add(MakeEventWord(code, c.id, c.group, c.sub, value));
        panel->changeListenerCallback(&c);
    }

    Changes changes;
    std::unique_ptr<PrgSelClass> panel;
    int organ = 0;
    int layered = 0;
};
} // namespace

TEST_F(PrgSelClassTest, ControlKindsAndTheControllersTheOrganShows)
{
    for (int cc = 0; cc < 128; ++cc)
    {
        const bool button =
            cc == 29 || cc == 64 || cc == 66 || (cc >= 80 && cc <= 90 && cc != 84 && cc != 88);
        EXPECT_EQ(panel->KindOf(cc), button ? ZivContPushButton : ZivContKnob) << cc;
        const bool organShown =
            cc == 12 || cc == 13 || (cc >= 22 && cc <= 28) || (cc >= 80 && cc <= 90 && cc != 84 && cc != 88);
        EXPECT_EQ(PrgSelClass::ZB5ControlExist(cc), organShown) << cc;
    }
    EXPECT_EQ(panel->KindOf(-1), ZivContKnob);
    EXPECT_EQ(panel->KindOf(200), ZivContKnob);
}

// At most 40 controls: 33 virtual parameters in the layered layout, 15 in
// the organ layout, which also leaves out those its drawbars and switches
// show; a push button's slot is 50 high.
TEST_F(PrgSelClassTest, VirtualParametersFillTheFreeSlotsAndTheRestIsDropped)
{
    std::vector<int> many;
    for (int cc = 2; cc < 2 + 45; ++cc) many.push_back(cc);
    assign(many);
    panel->DisplayMePrgSel(ch, layered);
    EXPECT_EQ(panel->controlCount, 40);
    EXPECT_EQ(panel->controls[39]->id, APT::CcRow(ch, 2 + 32));
    EXPECT_TRUE(panel->controls[39]->isVisible());

    panel->DisplayMePrgSel(ch, organ);
    EXPECT_EQ(panel->controlCount, 40);
    // 2-11, 14-21, 29 ... : controllers 12, 13 and 22-28 are the drawbars'.
    std::vector<int> shown;
    for (int i = 25; i < 40; ++i) shown.push_back(panel->controls[i]->id - APT::CcRow(ch, 0));
    EXPECT_EQ(shown, (std::vector<int>{2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 14, 15, 16, 17, 18}));

    assign({64, 88, 84, 82});
    panel->DisplayMePrgSel(ch, organ);
    ASSERT_EQ(panel->controlCount, 28);
    EXPECT_EQ(panel->controls[25]->type, ZivContPushButton);
    EXPECT_EQ(panel->controls[25]->getBounds(), juce::Rectangle<int>(372, 36, 74, 50));
    EXPECT_EQ(panel->controls[26]->type, ZivContKnob);
    EXPECT_EQ(panel->controls[26]->getBounds(), juce::Rectangle<int>(464, 36, 74, 80));
    EXPECT_EQ(panel->controls[27]->id, APT::CcRow(ch, 84));

    assign({});
    panel->DisplayMePrgSel(ch, layered);
    EXPECT_EQ(panel->controlCount, 7);
    for (int i = 7; i < 40; ++i) EXPECT_FALSE(panel->controls[i]->isVisible()) << i;
}

// Once an organ program was shown, a virtual parameter's push button that
// the layered layout puts where a switch was keeps no red lamp.
TEST_F(PrgSelClassTest, ALampColourDoesNotOutliveItsLayout)
{
    std::vector<int> controllers{2, 3, 4, 5, 7, 8, 9, 14, 15, 64, 66, 29, 16};
    assign(controllers);
    panel->DisplayMePrgSel(ch, organ);
    for (int i = 16; i < 25; ++i) ASSERT_EQ(panel->controls[i]->ledColour, 1) << i;
    panel->DisplayMePrgSel(ch, layered);
    for (int i = 16; i <= 18; ++i)
    {
        ASSERT_EQ(panel->controls[i]->type, ZivContPushButton) << i;
        EXPECT_EQ(panel->controls[i]->ledColour, 0) << i;
    }
    for (int i = 0; i < panel->controlCount; ++i) EXPECT_EQ(panel->controls[i]->ledColour, 0) << i;
    EXPECT_TRUE(panel->controls[1]->pan);
    EXPECT_FALSE(panel->controls[7]->pan);
}

TEST_F(PrgSelClassTest, TheBackdropIsRenderedWhenTheLayoutChanges)
{
    panel->DisplayMePrgSel(ch, organ);
    EXPECT_EQ(panel->renderedKey, PrgSelClass::organKey);
    EXPECT_EQ(panel->backdrop.getBounds(), panel->getLocalBounds());
    const auto organPixel = panel->backdrop.getPixelAt(600, 100);
    panel->DisplayMePrgSel(ch, layered);
    EXPECT_EQ(panel->renderedKey, state->qn8.programBank->getCategory_M(layered, 0));
    EXPECT_NE(panel->backdrop.getPixelAt(600, 100), organPixel);
    // A resize renders anew at the new size.
    panel->setSize(1200, 700);
    EXPECT_EQ(panel->backdrop.getBounds(), juce::Rectangle<int>(0, 0, 1200, 700));
}

TEST_F(PrgSelClassTest, RowsOfTheChannelReachTheirControlsOthersNothing)
{
    assign({74});
    panel->DisplayMePrgSel(ch, layered);
    auto& vp = *panel->controls[7];
    ASSERT_EQ(vp.id, APT::CcRow(ch, 74));
    panel->Prg_Parameter_Changed(APT::CcRow(ch, 74), 99);
    EXPECT_EQ(vp.value, 99);
    panel->Prg_Parameter_Changed(APT::CcRow(ch + 1, 74), 12);
    panel->Prg_Parameter_Changed(APT::numRows + 3, 12);
    EXPECT_EQ(vp.value, 99);
    EXPECT_FALSE(panel->redrawPending);
}

// A burst of program changes redraws once, for the last; one for another
// channel redraws nothing and leaves the redraw due for the panel's own.
TEST_F(PrgSelClassTest, ProgramChangesAreCoalescedAndFollowedOnlyForTheChannel)
{
    panel->DisplayMePrgSel(ch, layered);
    panel->Prg_Parameter_Changed(APT::ChannelRow(ch, ParamRows::program), organ);
    panel->EngagePrgSel(ch, organ + 1);
    EXPECT_EQ(panel->program, layered);
    ASSERT_TRUE(pumpUntil([&] { return !panel->redrawPending; }));
    EXPECT_EQ(panel->program, organ + 1);
    EXPECT_EQ(panel->lcd->number, organ + 1);

    panel->EngagePrgSel(ch, layered);
    panel->EngagePrgSel(ch + 1, organ);
    ASSERT_TRUE(pumpUntil([&] { return !panel->redrawPending; }));
    EXPECT_EQ(panel->program, layered);
    EXPECT_EQ(panel->lcd->number, layered);
}

// Moves are shown at once and sent; the FX chain boxes and controllers 3
// and 6 take none; hovering shows a caption only on the hover-reporting
// controls.
TEST_F(PrgSelClassTest, ControlWordsAreShownAndSent)
{
    assign({3, 71});
    panel->DisplayMePrgSel(ch, layered);
    const int level = APT::ChannelRow(ch, ParamRows::level);
    post(0, ZivContCode::drag, 12);
    EXPECT_EQ(panel->controls[0]->value, 12);
    post(panel->insertIndex, ZivContCode::step, 5);
    post(panel->aux1Index, ZivContCode::menu, 0);
    post(7, ZivContCode::drag, 40);
    post(8, ZivContCode::drag, 41);
    EXPECT_EQ(changes.calls, (std::vector<Call>{{level, 12}, {APT::CcRow(ch, 71), 41}}));
    EXPECT_EQ(panel->controls[8]->value, 41);

    post(8, ZivContCode::enter, 0);
    EXPECT_EQ(panel->statusLabel->text, state->GetCapDescription(APT::CcRow(ch, 71)));
    post(8, ZivContCode::exit, 0);
    EXPECT_EQ(panel->statusLabel->text, "");
    EXPECT_FALSE(panel->controls[0]->reportHover);
    EXPECT_TRUE(panel->controls[7]->reportHover);
}

TEST_F(PrgSelClassTest, PressingTheDisplayUncoversTheBrowser)
{
    panel->DisplayMePrgSel(ch, layered);
    panel->lcd->mouseDown(mouseAt(*panel->lcd, 20, 20));
    ASSERT_TRUE(pumpUntil([&] { return !panel->isVisible(); }));
    EXPECT_TRUE(panel->shown);
    panel->ShowMePrgSel(ch, 16, 126, 992, 642);
    EXPECT_TRUE(panel->isVisible());
}

// A pop-up word that closes the pop-up ends the walk: the words after it
// are dropped with the pop-up, which goes once the message has returned.
TEST_F(PrgSelClassTest, ClosingTheFxChainPopUpEndsItsQueueWalk)
{
    panel->DisplayMePrgSel(ch, layered);
    panel->show_FXC_SEL(true, SelType::aux1Chain, ch, 2);
    ASSERT_NE(panel->fxPopup, nullptr);
    EXPECT_TRUE(panel->fxPopup->isVisible());
    auto& queue = panel->fxPopup->eventQueue;
    queue.clearQuick();
    const int aux1 = APT::ChannelRow(ch, ParamRows::aux1Chain);
    queue.add(MakeEventWord(EventCodes::selected, SelType::aux1Chain, SelType::aux1Chain, ch, 7));
    queue.add(MakeEventWord(EventCodes::close, 0, 0, 0, 0));
    queue.add(MakeEventWord(EventCodes::selected, SelType::aux1Chain, SelType::aux1Chain, ch, 9));
    juce::Component::SafePointer<juce::Component> popup(panel->fxPopup.get());
    panel->changeListenerCallback(panel->fxPopup.get());
    EXPECT_EQ(changes.calls, (std::vector<Call>{{aux1, 7}}));
    EXPECT_EQ(panel->fxPopup, nullptr);
    EXPECT_FALSE(panel->fxPopupShown);
    ASSERT_TRUE(pumpUntil([&] { return popup == nullptr; }));

    // A word of another slot changes nothing; one for another channel is sent
    // without showing.
    panel->show_FXC_SEL(true, SelType::insertChain, ch, 0);
    EXPECT_FALSE(panel->Fxc_SelMessage(MakeEventWord(EventCodes::selected, 5, 5, ch, 3)));
    EXPECT_FALSE(panel->Fxc_SelMessage(
        MakeEventWord(EventCodes::indexSet, SelType::insertChain, SelType::insertChain, ch + 1, 4)));
    EXPECT_EQ(changes.calls.back(), (Call{APT::ChannelRow(ch + 1, ParamRows::insertChain), 4}));
    EXPECT_EQ(changes.calls.size(), 2u);
    // A redraw closes the pop-up.
    panel->DisplayMePrgSel(ch, organ);
    EXPECT_EQ(panel->fxPopup, nullptr);
}

// The program list is never on show; its CLOSE parks it and brings the
// display back to its place.
TEST_F(PrgSelClassTest, TheProgramListStaysParked)
{
    auto& list = *panel->listPanel;
    EXPECT_FALSE(list.isVisible());
    EXPECT_EQ(list.getBounds(), juce::Rectangle<int>(-2000, -100, 50, 50));
    panel->DisplayMePrgSel(ch, layered);
    EXPECT_EQ(panel->lcd->getPosition(), juce::Point<int>(10, 10));
    panel->listShown = true;
    panel->ShowMePrgSel(ch, 16, 126, 992, 642);
    EXPECT_TRUE(list.isVisible());
    EXPECT_EQ(list.categoryButtons[1]->getPosition(), juce::Point<int>(490, 220));
    list.closeButton.mouseDown(mouseAt(list.closeButton, 5, 5));
    list.closeButton.mouseUp(mouseAt(list.closeButton, 5, 5));
    ASSERT_TRUE(pumpUntil([&] { return !panel->listShown; }));
    EXPECT_FALSE(list.isVisible());
    EXPECT_EQ(list.getBounds(), juce::Rectangle<int>(-2000, -100, 50, 50));
    EXPECT_EQ(panel->lcd->getPosition(), juce::Point<int>(10, 10));
}
