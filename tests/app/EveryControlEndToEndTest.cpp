#include "link/SimulatorStateFixture.h"
#include "progedit/ProgramEdit.h"
#include "widgets/WidgetTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <tuple>

// Every control of the program editor and the arpeggiator, tried as a
// musician tries an instrument: the value changed on the screen, the screen
// made to ask the instrument (the simulator) again, the new value found
// shown. (The setup pages' own round trips are ZonePagesThreads and
// SetupPagesThreads.) The
// addresses the screens sent are counted against those the simulator holds.
namespace
{
using simstate::sim;
using Edit = InstrumentSimulator::QarEdit;

constexpr int channel = 5;
constexpr int zone = 1;
const juce::Array<int> mainArea{16, 64, 992, 704};

// The instrument-parameter controls a user sees on a screen: shown, inside
// their panel, editable and with more than one value.
void collect(juce::Component& c, std::vector<VlmCont*>& out)
{
    for (auto* child : c.getChildren())
    {
        if (!child->isVisible()) continue;
        if (auto* v = dynamic_cast<VlmCont*>(child))
        {
            if (v->domain != 0 && !v->displayOnly && v->Range() > 0 &&
                c.getLocalBounds().intersects(v->getBounds()))
                out.push_back(v);
            continue;
        }
        collect(*child, out);
    }
}

int otherValue(const VlmCont& c)
{
    return c.value < c.maximum ? c.value + 1 : c.value - 1;
}

// The address as a screen sends it, the channel and part left out: what the
// count counts.
using Address = std::tuple<int, int, int, int>;

struct EveryControlThreads : simstate::SimStateTest
{
    void SetUp() override
    {
        SimStateTest::SetUp();
        sim().seedFactoryBanks();
        state->Activate_MIDI_IN(MidiPortSystem::getInputDevices().indexOf(SimulatorPort::portName) + 1);
        ASSERT_TRUE(state->midiInOpen);
        state->EDIT_Program_Load(channel, 1);
    }
    void TearDown() override
    {
        programEditor.reset();
        pumpMessages();
        SimStateTest::TearDown();
    }

    // Changes each control through its own value-setting path, waits for the
    // instrument to have taken the edit, makes the controls forget what they
    // showed, has the screen ask again and waits for every new value to show.
    void tryEvery(const char* screen, const std::vector<VlmCont*>& controls,
                  const std::function<void()>& askAgain)
    {
        SCOPED_TRACE(screen);
        ASSERT_FALSE(controls.empty());
        struct Tried
        {
            juce::Component::SafePointer<VlmCont> control;
            int value;
            juce::String what;
        };
        std::vector<Tried> tried;
        for (juce::Component::SafePointer<VlmCont> c : controls)
        {
            if (c == nullptr) continue;
            const int was = c->value, v = otherValue(*c);
            const auto before = sim().getQarEdits().size();
            const auto memoryBefore = memory();
            c->setValue(v, true, true);
            ASSERT_TRUE(pumpUntil([&] { return sim().getQarEdits().size() > before; })) << c->caption;
            const Address a{c->domain, c->block, c->item, c->param};
            sent.insert(a);
            if (memory() != memoryBefore) applied.insert(a);
            tried.push_back({c, v,
                             c->caption + " (block " + juce::String(c->block) + ", param " +
                                 juce::String(c->param) + ")"});
            ASSERT_NE(c, nullptr) << "the screen dropped a control its edit went to";
            c->ValueChanged(was);
        }
        askAgain();
        for (const auto& t : tried)
            EXPECT_TRUE(pumpUntil([&] { return t.control != nullptr && t.control->value == t.value; }))
                << t.what << " does not show " << t.value;
    }

    juce::MemoryBlock memory()
    {
        return sim().withMemory(
            [](SimMemory& m)
            {
                juce::MemoryBlock all(m.programEdit[channel]);
                all.append(m.setupEdit.getData(), m.setupEdit.getSize());
                return all;
            });
    }

    ProgramEdit& openProgramEditor()
    {
        programEditor = std::make_unique<ProgramEdit>(*state);
        programEditor->RestoreMe(channel, mainArea);
        EXPECT_TRUE(pumpUntil([&] { return shownByInstrument(); }));
        return *programEditor;
    }

    bool shownByInstrument()
    {
        const juce::ScopedLock sl(state->stateLock);
        return state->qn8.editBuffers[channel]->ImportCode != 0;
    }

    Arp_Cont& openArp()
    {
        auto& editor = openProgramEditor();
        for (auto* b : editor.buttons)
            if (b->id == ProgramEditShell::idArp) b->Action();
        pumpMessages();
        EXPECT_NE(editor.arpEditor, nullptr);
        return *editor.arpEditor->arpCont;
    }

    static void askArpAgain(Arp_Cont& arp) { arp.mouseDown(mouseAt(arp, 2, 2)); }

    std::unique_ptr<ProgramEdit> programEditor;
    std::set<Address> sent, applied;
};
} // namespace

TEST_F(EveryControlThreads, EveryProgramAndArpeggiatorControlComesBackFromTheInstrument)
{
    // The layered program editor: Common, Program FX and the layer rows.
    {
        auto& editor = openProgramEditor();
        std::vector<VlmCont*> controls;
        collect(editor, controls);
        tryEvery("program editor", controls, [&] { editor.RestoreMe(channel, mainArea); });
    }

    // The arpeggiator: into the step sequencer through Mode, then every
    // control of each form, the lanes' steps among them.
    {
        auto& arp = openArp();
        ASSERT_TRUE(pumpUntil([&] { return arp.control(Arp_Cont::mode).isVisible(); }));
        for (const int mode : {0, 1})
        {
            arp.control(Arp_Cont::mode).setValue(mode, true, true);
            ASSERT_TRUE(pumpUntil([&] { return arp.grid.isVisible() == (mode == 1); })) << mode;
            std::vector<VlmCont*> controls;
            collect(arp, controls);
            // Mode and Number Steps change which controls there are: they are
            // tried on their own, above and below.
            std::erase_if(controls, [&](VlmCont* c) { return c == &arp.control(Arp_Cont::mode); });
            if (mode == 1)
            {
                auto& steps = arp.control(Arp_Cont::numberSteps);
                steps.setValue(otherValue(steps), true, true);
                const int n = steps.value;
                ASSERT_TRUE(pumpUntil([&] { return arp.grid.note.steps() == n; }));
                std::erase_if(controls, [&](VlmCont* c) { return c == &steps; });
            }
            // Sync Type has no byte in the instrument's arpeggiator: the
            // editor always shows 0 after a load.
            std::erase_if(controls, [&](VlmCont* c) { return c == &arp.control(Arp_Cont::syncType); });
            tryEvery(mode == 0 ? "arpeggiator, classic" : "arpeggiator, step sequencer", controls,
                     [&] { askArpAgain(arp); });
        }
        auto& lane = arp.grid.velocity;
        const int v = lane.value(2) == 9 ? 10 : 9;
        lane.sendStep(2, v, true);
        ASSERT_TRUE(pumpUntil(
            [&]
            { return !sim().getQarEdits(channel).empty() && sim().getQarEdits(channel).back().value == v; }));
        lane.setValue(2, v - 1);
        askArpAgain(arp);
        EXPECT_TRUE(pumpUntil([&] { return lane.value(2) == v; }));
    }

    std::vector<Address> missing;
    std::set_difference(sent.begin(), sent.end(), applied.begin(), applied.end(),
                        std::back_inserter(missing));
    std::cout << "[ addresses ] the screens sent " << sent.size() << ", the simulator applied "
              << applied.size() << std::endl;
    for (const auto& [d, b, i, p] : missing)
        ADD_FAILURE() << "not applied: domain " << d << " block " << b << " item " << i << " param " << p;
}
