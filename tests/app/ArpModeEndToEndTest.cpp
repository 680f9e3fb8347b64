#include "app/MusicianFixture.h"
#include "progedit/Edit_Arp.h"
#include "progedit/ProgramEdit.h"
#include "setupedit/SetupEdit.h"

#include <gtest/gtest.h>

#include <functional>

// The arpeggiator editor's Mode box, clicked and turned as a musician does
// it, on the instrument (the simulator holding the factory banks). On a
// channel's program it steps its value and sends it, as the other boxes do;
// on a setup's zone, whose mode its presets set, each gesture answers with
// the warning that says so and changes nothing.
namespace
{
struct ArpModeThreads : cqstest::MusicianOnSimulator
{

    Arp_Cont& programArp()
    {
        openProgramEditor();
        for (auto* b : main->programEditor->buttons)
            if (b->id == ProgramEditShell::idArp) click(*b);
        EXPECT_NE(main->programEditor->arpEditor, nullptr);
        settleAll();
        return *main->programEditor->arpEditor->arpCont;
    }

    Arp_Cont& zoneArp()
    {
        openSetupEditor();
        for (auto* b : main->setupEditor->pageButtons)
            if (b->id == SetupPageId::arp) click(*b);
        EXPECT_NE(main->setupEditor->arpEditor, nullptr);
        settleAll();
        return *main->setupEditor->arpEditor->arpCont;
    }

    int modeEditsSent(const VlmCont& mode) const
    {
        int n = 0;
        for (const auto& e : sim().getQarEdits())
            if (e.Address() == mode.address) ++n;
        return n;
    }
};

struct Gesture
{
    const char* name;
    std::function<void(ArpModeThreads&, VlmCont&)> make;
};

const Gesture gestures[] = {
    {"a click", [](ArpModeThreads& t, VlmCont& mode) { t.click(mode); }},
    {"a notch of the wheel", [](ArpModeThreads& t, VlmCont& mode)
     { t.user->wheel(t.user->centreOf(mode), mode.value > 0 ? -1.0f : 1.0f); }},
};
} // namespace

TEST_F(ArpModeThreads, OnAProgramTheModeStepsAndIsSent)
{
    auto& arp = programArp();
    auto& mode = arp.control(Arp_Cont::mode);
    for (const auto& g : gestures)
    {
        SCOPED_TRACE(g.name);
        const int before = mode.value, sent = modeEditsSent(mode);
        g.make(*this, mode);
        settleAll();
        EXPECT_NE(mode.value, before);
        EXPECT_EQ(modeEditsSent(mode), sent + 1);
    }
}

TEST_F(ArpModeThreads, OnAZoneEveryGestureOnTheModeSaysWhereItIsSet)
{
    auto& arp = zoneArp();
    ASSERT_TRUE(arp.zoneContext());
    auto& mode = arp.control(Arp_Cont::mode);
    for (const auto& g : gestures)
    {
        SCOPED_TRACE(g.name);
        arp.warning.reset();
        const int before = mode.value, sent = modeEditsSent(mode);
        g.make(*this, mode);
        settleAll();
        ASSERT_NE(arp.warning, nullptr);
        EXPECT_TRUE(arp.warning->isVisible());
        EXPECT_EQ(arp.warning->getText(), Arp_Cont::warningText);
        EXPECT_EQ(mode.value, before);
        EXPECT_EQ(modeEditsSent(mode), sent);
    }
}
