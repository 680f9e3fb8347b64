#include "TestSimulator.h"
#include "Waits.h"
#include "app/PlugQSAudioProcessor.h"
#include "base/ParamRows.h"
#include "link/AppFolderFixture.h"
#include "link/AutoParamTable.h"
#include "link/MidiPortSystem.h"
#include "link/PartAnnouncements.h"
#include "link/PortTestSupport.h"
#include "progedit/ProgramEdit.h"
#include "progedit/ProgramZB5Edit.h"
#include "selectors/PrgSelClass.h"
#include "selectors/VinfoPclass.h"
#include "setupedit/SetupEditFixtures.h"
#include "sim/InstrumentSimulator.h"
#include "widgets/WidgetTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iostream>
#include <set>
#include <stdexcept>
#include <tuple>

// Every control of every editing screen, tried as a musician tries an
// instrument: the value changed on the screen, the system made to forget
// what it showed (the control and the local edit buffer), the screen made to
// ask the instrument (the simulator) again, the new value found shown. Where
// no screen asks the instrument again (the Virtual Parameter Table, the
// drawbars, the channel panel: none of them reads the instrument's edit
// buffer), the instrument's edit buffer, read by the model, must hold what
// the screen shows. The parameter addresses the screens sent are counted
// against those the simulator applied.
namespace
{
using Edit = InstrumentSimulator::QarEdit;
using APT = AutoParamTable;

using cqstest::sim;

constexpr int channel = 5;
constexpr int zone = 1;
// The Mode of a zone's controller, switch or key-trigger entry that is off.
constexpr int entryOff = -1;
const juce::Array<int> mainArea{16, 64, 992, 704};

// The address as a screen sends it, the channel and part left out: what the
// count counts.
using Address = std::tuple<int, int, int, int>;

// What all screens sent and the simulator applied, gathered over the suite.
struct Tally
{
    std::set<Address> sent, applied;
    std::set<int> controllersSent, controllersApplied;
};

Tally& tally()
{
    static Tally t;
    return t;
}

// The instrument-parameter controls a user sees on a screen: shown, inside
// their panel, editable and with more than one value.
void collect(juce::Component& c, std::vector<VlmCont*>& out)
{
    for (auto* child : c.getChildren())
    {
        if (!child->isVisible()) continue;
        if (auto* v = dynamic_cast<VlmCont*>(child))
        {
            if (v->address.domain != 0 && !v->displayOnly && v->Range() > 0 &&
                c.getLocalBounds().intersects(v->getBounds()))
                out.push_back(v);
            continue;
        }
        collect(*child, out);
    }
}

std::vector<VlmCont*> controlsOf(juce::Component& screen)
{
    std::vector<VlmCont*> controls;
    collect(screen, controls);
    return controls;
}

int otherValue(const VlmCont& c)
{
    return c.value < c.maximum ? c.value + 1 : c.value - 1;
}

std::unique_ptr<ObjProgramEditClass> instrumentProgram(int ch)
{
    auto p = std::make_unique<ObjProgramEditClass>();
    p->SetProgram(sim().withMemory([ch](SimMemory& m) { return m.programEdit[static_cast<size_t>(ch)]; }));
    return p;
}

struct EveryControlThreads : apptest::AppFolderTest
{
    void SetUp() override
    {
        AppFolderTest::SetUp();
        sim().reset();
        sim().seedFactoryBanks();
        processor = std::make_unique<PlugQSAudioProcessor>();
        state().Activate_MIDI_OUT(MidiPortSystem::getOutputDevices().indexOf(SimulatorPort::portName) + 1);
        state().Activate_MIDI_IN(MidiPortSystem::getInputDevices().indexOf(SimulatorPort::portName) + 1);
        ASSERT_TRUE(state().MidiOutOpen());
        ASSERT_TRUE(state().midiInOpen);
        state().EDIT_Program_Load(channel, 1);
        juce::MemoryBlock unused;
        state().EDIT_Setup_Load(1, unused);
        const auto setup = state().qn8.setupBank->store.GetItem(1);
        sim().withMemory([&](SimMemory& m) { m.setupEdit = setup; });
        parts = std::make_unique<cqstest::PartAnnouncements>(state(), [this](int selType, int ch, int part)
                                                             { handPart(selType, ch, part); });
    }
    void TearDown() override
    {
        parts.reset();
        programEditor.reset();
        organEditor.reset();
        setupEditor.reset();
        vpt.reset();
        channelPanel.reset();
        settle();
        state().Activate_MIDI_IN(0);
        processor.reset();
        sim().reset();
    }

    // The totals over every screen tried.
    static void TearDownTestSuite()
    {
        const auto& t = tally();
        std::cout << "[ addresses ] the screens sent " << t.sent.size()
                  << " parameter addresses, the simulator applied " << t.applied.size()
                  << "; controllers sent " << t.controllersSent.size() << ", applied "
                  << t.controllersApplied.size() << std::endl;
    }

    MidiCntrState& state() { return processor->cntrState; }

    // The instrument's program edit buffer of the channel and its setup edit buffer.
    static juce::MemoryBlock memory(int ch = channel)
    {
        return sim().withMemory(
            [ch](SimMemory& m)
            {
                juce::MemoryBlock all(m.programEdit[static_cast<size_t>(ch)]);
                all.append(m.setupEdit.getData(), m.setupEdit.getSize());
                return all;
            });
    }

    // The system's own copies of the edit buffers, put back as they were
    // before the edits: what is shown after this came from the instrument.
    std::function<void()> forgetProgram(int ch = channel)
    {
        juce::MemoryBlock before;
        {
            const juce::ScopedLock sl(state().stateLock);
            before = state().qn8.editBuffers[ch]->image.GetData();
        }
        return [this, ch, before]
        {
            const juce::ScopedLock sl(state().stateLock);
            state().qn8.editBuffers[ch]->SetProgram(before);
        };
    }
    std::function<void()> forgetSetup()
    {
        juce::MemoryBlock before;
        {
            const juce::ScopedLock sl(state().stateLock);
            before = state().qn8.multiEdit->image.GetData();
        }
        return [this, before]
        {
            const juce::ScopedLock sl(state().stateLock);
            state().qn8.multiEdit->Set_Data(before);
        };
    }

    // Changes each control through its own value-setting path and waits for
    // the instrument to have taken the edit; then makes the controls and the
    // system forget, has the screen ask again and waits for every new value
    // to show. A screen that builds its controls anew when it asks names
    // those it shows then.
    void tryEvery(const std::string& screen, const std::vector<VlmCont*>& controls,
                  const std::function<void()>& forget, const std::function<void()>& askAgain,
                  const std::function<std::vector<VlmCont*>()>& shownNow = {})
    {
        SCOPED_TRACE(screen);
        ASSERT_FALSE(controls.empty());
        struct Tried
        {
            juce::Component::SafePointer<VlmCont> control;
            int id, group, part, block, item, param, value;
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
            ASSERT_TRUE(arrived(*c, before)) << c->caption;
            note({c->address.domain, c->address.block, c->address.item, c->address.param},
                 memory() != memoryBefore);
            tried.push_back({c, c->id, c->group, c->address.part, c->address.block, c->address.item,
                             c->address.param, v,
                             c->caption + " (domain " + juce::String(c->address.domain) + ", block " +
                                 juce::String(c->address.block) + ", item " + juce::String(c->address.item) +
                                 ", param " + juce::String(c->address.param) + ")"});
            ASSERT_NE(c, nullptr) << "the screen dropped a control its edit went to";
            c->ValueChanged(was);
        }
        forget();
        askAgain();
        const auto shown = [&](const Tried& t) -> VlmCont*
        {
            if (!shownNow) return t.control.getComponent();
            for (auto* c : shownNow())
                if (c->id == t.id && c->group == t.group && c->address.part == t.part &&
                    c->address.block == t.block && c->address.item == t.item && c->address.param == t.param)
                    return c;
            return nullptr;
        };
        for (const auto& t : tried)
        {
            EXPECT_TRUE(pumpUntil(
                [&]
                {
                    const auto* c = shown(t);
                    return c != nullptr && c->value == t.value;
                }))
                << t.what << " does not show " << t.value;
        }
    }

    // Whether the instrument has taken an edit of the control's address
    // since `before` edits: an earlier control's second write may come
    // between.
    static bool arrived(const VlmCont& c, size_t before)
    {
        return pumpUntil(
            [&]
            {
                const auto edits = sim().getQarEdits();
                return std::any_of(edits.begin() + static_cast<long>(std::min(before, edits.size())),
                                   edits.end(),
                                   [&](const Edit& e)
                                   {
                                       return e.domain == c.address.domain && e.block == c.address.block &&
                                              e.item == c.address.item && e.param == c.address.param;
                                   });
            });
    }

    void note(const Address& a, bool applied)
    {
        sent.insert(a);
        tally().sent.insert(a);
        if (!applied) return;
        this->applied.insert(a);
        tally().applied.insert(a);
    }

    // Every address this test sent must have been applied, but for those
    // without a byte in the instrument's layout.
    void expectAllApplied(const std::set<Address>& exceptions = {})
    {
        for (const auto& a : sent)
            if (applied.count(a) == 0 && exceptions.count(a) == 0)
            {
                const auto& [d, b, i, p] = a;
                ADD_FAILURE() << "not applied: domain " << d << " block " << b << " item " << i << " param "
                              << p;
            }
    }

    ProgramEdit& openProgramEditor()
    {
        programEditor = std::make_unique<ProgramEdit>(state());
        programEditor->RestoreMe(channel, mainArea);
        return cqstest::awaited([&] { return shownByInstrument(channel) ? programEditor.get() : nullptr; });
    }

    bool shownByInstrument(int ch)
    {
        const juce::ScopedLock sl(state().stateLock);
        return state().qn8.editBuffers[ch]->ImportCode != 0;
    }

    Arp_Cont& openArp()
    {
        auto& editor = openProgramEditor();
        for (auto* b : editor.buttons)
            if (b->id == ProgramEditShell::idArp) b->Action();
        settle();
        EXPECT_NE(editor.arpEditor, nullptr);
        return *editor.arpEditor->arpCont;
    }

    // An entry's value or controller as the table holds it.
    static int entryOf(const ObjProgramEditClass& p, int k, int column)
    {
        return column == valueColumn ? static_cast<juce::int8>(p.get_vp_value(k)) : p.get_vp_midi_cc(k);
    }
    int tableValue(int k, int column)
    {
        const juce::ScopedLock sl(state().stateLock);
        return entryOf(*state().qn8.editBuffers[channel], k, column);
    }
    static constexpr int valueColumn = 5, controllerColumn = 4;

    static void askArpAgain(Arp_Cont& arp) { arp.mouseDown(mouseAt(arp, 2, 2)); }

    // The channel made to play a program, on the instrument and in the system.
    void play(int ch, int program)
    {
        state().APPLY_CHANGE(APT::ChannelRow(ch, ParamRows::program), program, true);
        ASSERT_TRUE(pumpUntil(
            [&]
            {
                return sim().withMemory([&](SimMemory& m)
                                        { return m.channelProgram[static_cast<size_t>(ch)] == program; });
            }));
    }

    int firstFactoryProgram(bool organ)
    {
        const juce::ScopedLock sl(state().stateLock);
        for (int p = 1; p <= 1024; ++p)
            if (state().qn8.programBank->exists(p) && state().qn8.programBank->ZB5on(p, 0) == organ) return p;
        return 0;
    }

    // A setup page opened at the zone, once the instrument's zone has been read.
    SetupPage& openSetupPage(int page)
    {
        if (setupEditor == nullptr)
        {
            setupEditor = std::make_unique<SetupEdit>(state());
            setupEditor->ShowMe(0, setupedittest::areaX, setupedittest::areaY, setupedittest::areaW,
                                setupedittest::areaH);
        }
        setupEditor->SetZone(zone);
        setupEditor->SetZoneControls(zone, page);
        auto* p = setupedittest::openPage(*setupEditor);
        if (p == nullptr) throw std::runtime_error("the page did not open");
        const int reads = p->reads;
        return cqstest::awaited([&] { return p->reads > reads ? p : nullptr; });
    }

    // The instrument's zones asked for again, the shown zone last.
    void askSetupAgain(int page)
    {
        if (page == SetupPageId::mix)
        {
            int count = 0;
            {
                const juce::ScopedLock sl(state().stateLock);
                count = state().qn8.multiEdit->read_ZONE_COUNT();
            }
            for (int z = 0; z < count; ++z) setupEditor->SetZone(z);
        }
        setupEditor->SetZone(zone);
    }

    std::unique_ptr<PlugQSAudioProcessor> processor;
    std::unique_ptr<ProgramEdit> programEditor;
    std::unique_ptr<ProgramZB5Edit> organEditor;
    std::unique_ptr<SetupEdit> setupEditor;
    std::unique_ptr<VinfoPclass> vpt;
    std::unique_ptr<PrgSelClass> channelPanel;
    std::unique_ptr<cqstest::PartAnnouncements> parts;
    std::set<Address> sent, applied;

    // A changed part goes to the screens built that show it, as the screen
    // manager hands it.
    void handPart(int selType, int ch, int part)
    {
        if (selType == SelType::setups)
        {
            if (setupEditor != nullptr) setupEditor->PartChanged(part);
            return;
        }
        if (programEditor != nullptr && programEditor->shownChannel == ch) programEditor->PartChanged(part);
        if (organEditor != nullptr && organEditor->shownChannel == ch) organEditor->PartChanged(part);
        if (vpt != nullptr && vpt->channel == ch) vpt->PartChanged();
    }
};

// A host-parameter control of the channel panel or the drawbars moved as a
// user moves it: a wheel step, else a drag up or down, else a click (a
// switch); false when nothing moves it.
bool move(ZivCont& c)
{
    const int was = c.value, x = c.getWidth() / 2, y = c.getHeight() / 2;
    // The control tells its owner, which sets the value it shows.
    const auto moved = [&]
    {
        settle();
        return c.value != was;
    };
    c.mouseWheelMove(mouseAt(c, x, y), wheelStep(c.value < c.maximum ? 1.0f : -1.0f));
    for (const int dy : {-30, 30})
    {
        if (moved()) return true;
        c.mouseDown(mouseAt(c, x, y));
        c.mouseDrag(mouseAt(c, x, y + dy));
        c.mouseUp(mouseAt(c, x, y + dy));
    }
    if (moved()) return true;
    c.mouseDown(mouseAt(c, x, y));
    c.mouseUp(mouseAt(c, x, y));
    return moved();
}
} // namespace

TEST_F(EveryControlThreads, EveryLayeredProgramEditorControlComesBackFromTheInstrument)
{
    auto& editor = openProgramEditor();
    tryEvery("program editor", controlsOf(editor), forgetProgram(),
             [&] { editor.RestoreMe(channel, mainArea); });
    expectAllApplied();
}

TEST_F(EveryControlThreads, EveryArpeggiatorControlComesBackFromTheInstrument)
{
    // Into the step sequencer through Mode, then every control of each form,
    // the lanes' steps among them.
    auto& arp = openArp();
    ASSERT_TRUE(pumpUntil([&] { return arp.control(Arp_Cont::mode).isVisible(); }));
    for (const int mode : {0, 1})
    {
        arp.control(Arp_Cont::mode).setValue(mode, true, true);
        ASSERT_TRUE(pumpUntil([&] { return arp.grid.isVisible() == (mode == 1); })) << mode;
        auto controls = controlsOf(arp);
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
        // Sync Type has no byte in the instrument's arpeggiator: the editor
        // always shows 0 after a load. It is still sent, and counted.
        auto& sync = arp.control(Arp_Cont::syncType);
        std::erase_if(controls, [&](VlmCont* c) { return c == &sync; });
        if (mode == 0)
        {
            const auto before = sim().getQarEdits().size();
            sync.setValue(otherValue(sync), true, true);
            ASSERT_TRUE(arrived(sync, before));
            note({sync.address.domain, sync.address.block, sync.address.item, sync.address.param}, false);
        }
        tryEvery(mode == 0 ? "arpeggiator, classic" : "arpeggiator, step sequencer", controls,
                 forgetProgram(), [&] { askArpAgain(arp); });
    }
    auto& lane = arp.grid.velocity;
    // The last step the sequencer plays.
    const int step = lane.steps() - 1;
    const int v = lane.value(step) == 9 ? 10 : 9;
    const auto before = sim().getQarEdits(channel).size();
    lane.sendStep(step, v, true);
    ASSERT_TRUE(pumpUntil(
        [&]
        {
            const auto edits = sim().getQarEdits(channel);
            return std::any_of(edits.begin() + static_cast<long>(before), edits.end(),
                               [&](const Edit& e) { return e.item == step && e.value == v; });
        }));
    lane.setValue(step, v - 1);
    askArpAgain(arp);
    EXPECT_TRUE(pumpUntil([&] { return lane.value(step) == v; }));

    auto& sync = arp.control(Arp_Cont::syncType);
    expectAllApplied({{sync.address.domain, sync.address.block, sync.address.item, sync.address.param}});
}

TEST_F(EveryControlThreads, EveryOrganEditorControlComesBackFromTheInstrument)
{
    const int organ = firstFactoryProgram(true);
    ASSERT_GT(organ, 0);
    play(channel, organ);
    organEditor = std::make_unique<ProgramZB5Edit>(state(), *processor);
    {
        const juce::ScopedLock sl(state().stateLock);
        state().qn8.editBuffers[channel]->ImportCode = 0;
    }
    organEditor->RestoreMe(channel, mainArea);
    ASSERT_TRUE(organEditor->isShown);
    ASSERT_TRUE(pumpUntil([&] { return shownByInstrument(channel); }));

    tryEvery("organ editor", controlsOf(*organEditor), forgetProgram(),
             [&] { organEditor->UpdateMe(channel); });

    // The drawbars play their controllers: the instrument's Virtual
    // Parameter Table entries on them take the drawbar's value.
    for (auto* bar : organEditor->drawbars->drawbars)
    {
        SCOPED_TRACE(bar->caption);
        const int cc = state().autoParam.Number(bar->id);
        const auto memoryBefore = memory();
        ASSERT_TRUE(move(*bar));
        tally().controllersSent.insert(cc);
        ASSERT_TRUE(pumpUntil([&] { return memory() != memoryBefore; })) << "controller " << cc;
        tally().controllersApplied.insert(cc);
        const auto held = instrumentProgram(channel);

        for (int k = 0; k < held->get_Item_Count_VP(); ++k)
            if (held->get_vp_midi_cc(k) == cc)
            {
                EXPECT_EQ(held->get_vp_value(k), bar->value) << "entry " << k;
            }
    }
    expectAllApplied();
}

TEST_F(EveryControlThreads, EveryVirtualParameterEntryChangedInTheTableIsHeldByTheInstrument)
{
    vpt = std::make_unique<VinfoPclass>(state());
    vpt->ShowMe(channel, 16, 64, 992, 704);
    int entries = 0;
    {
        const juce::ScopedLock sl(state().stateLock);
        entries = state().qn8.editBuffers[channel]->get_Item_Count_VP();
    }
    ASSERT_GT(entries, 0);
    for (int k = 0; k < entries; ++k)
        for (const int column : {valueColumn, controllerColumn})
        {
            SCOPED_TRACE(juce::String(k) + ", column " + juce::String(column));
            const int was = tableValue(k, column);
            vpt->Select(k, column);
            // The overlay opens on the editor's request before a value is set.
            ASSERT_TRUE(pumpUntil([&] { return !vpt->events.isEmpty(); }));
            vpt->events.clearQuick();
            auto& editor = *vpt->valueEditor;
            const int v = was < editor.maximum ? was + 1 : was - 1;
            const auto before = sim().getQarEdits().size();
            const auto memoryBefore = memory();
            // As the value-entry overlay sets it.
            editor.setValue(v, true, true);
            ASSERT_TRUE(arrived(editor, before));
            note({editor.address.domain, editor.address.block, editor.address.item, editor.address.param},
                 memory() != memoryBefore);
            ASSERT_TRUE(pumpUntil([&] { return tableValue(k, column) == v; }))
                << "the table does not hold " << v;
            EXPECT_EQ(entryOf(*instrumentProgram(channel), k, column), v);
        }
    expectAllApplied();
}

TEST_F(EveryControlThreads, EveryChannelPanelControlIsHeldByTheInstrument)
{
    for (const bool organ : {false, true})
    {
        SCOPED_TRACE(organ ? "organ program" : "layered program");
        const int program = firstFactoryProgram(organ);
        ASSERT_GT(program, 0);
        play(channel, program);
        channelPanel = std::make_unique<PrgSelClass>(state(), *processor);
        channelPanel->ShowMePrgSel(channel, 16, 126, 992, 642);
        channelPanel->DisplayMePrgSel(channel, program);
        ASSERT_GT(channelPanel->controlCount, 0);

        for (int i = 0; i < channelPanel->controlCount; ++i)
        {
            auto& c = *channelPanel->controls[i];
            const int row = c.id;
            const int k = state().autoParam.Index(row);
            const bool controller = state().autoParam.Group(row) == APT::groupController;
            // The FX chain boxes only show their chain.
            if (!controller &&
                (k == ParamRows::insertChain || k == ParamRows::aux1Chain || k == ParamRows::aux2Chain))
                continue;
            SCOPED_TRACE(c.caption);
            const auto edits = sim().getQarEdits(channel).size();
            const auto memoryBefore = memory();
            ASSERT_TRUE(move(c));
            if (controller)
            {
                const int cc = state().autoParam.Number(row);
                tally().controllersSent.insert(cc);
                const porttest::Bytes played{0xB0 + channel, cc, c.value};
                ASSERT_TRUE(pumpUntil(
                    [&]
                    {
                        const auto all = porttest::bytesOf(sim().getReceivedMessages());
                        return std::find(all.begin(), all.end(), played) != all.end();
                    }));
                settle();
                if (memory() != memoryBefore) tally().controllersApplied.insert(cc);
                // A controller no entry of the program carries changes nothing held.
                const auto held = instrumentProgram(channel);

                for (int e = 0; e < held->get_Item_Count_VP(); ++e)
                    if (held->get_vp_midi_cc(e) == cc)
                    {
                        EXPECT_EQ(held->get_vp_value(e), c.value) << "entry " << e;
                    }
                continue;
            }
            ASSERT_TRUE(pumpUntil([&] { return sim().getQarEdits(channel).size() > edits; }));
            const auto e = sim().getQarEdits(channel).back();
            note({e.domain, e.block, e.item, e.param}, memory() != memoryBefore);
            const auto held = instrumentProgram(channel);

            const int shown = c.value;
            switch (k)
            {
            case ParamRows::level:
                EXPECT_EQ(held->Common_OutGain(), shown);
                break;
            case ParamRows::pan:
                EXPECT_EQ(held->Common_OutPan(), shown);
                break;
            case ParamRows::aux1Level:
                EXPECT_EQ(held->Common_Aux_1_Send(), shown);
                break;
            case ParamRows::aux2Level:
                EXPECT_EQ(held->Common_Aux_2_Send(), shown);
                break;
            default:
                ADD_FAILURE() << "a channel row the test does not know: " << k;
            }
        }
        channelPanel.reset();
    }
    expectAllApplied();
}

TEST_F(EveryControlThreads, EverySetupPageControlComesBackFromTheInstrument)
{
    const int pages[] = {SetupPageId::zone,        SetupPageId::wheel,  SetupPageId::pressure,
                         SetupPageId::ccPedal,     SetupPageId::slider, SetupPageId::switches,
                         SetupPageId::pedalSwitch, SetupPageId::keys,   SetupPageId::common,
                         SetupPageId::multiFx,     SetupPageId::mix,    SetupPageId::riff};
    for (const int page : pages)
    {
        const auto title = SetupPage::PageTitle(page).toStdString();
        openSetupPage(page);
        // The page's own way of asking: COMMON asks for the Base and zone 1
        // when it is opened again, the other pages for the zone on show.
        const auto askAgain = [&]
        {
            if (page == SetupPageId::common)
                setupEditor->SetZoneControls(zone, page);
            else
                askSetupAgain(page);
        };
        const auto current = [&] { return controlsOf(*setupedittest::openPage(*setupEditor)); };
        // Only COMMON builds its controls anew when it asks.
        const std::function<std::vector<VlmCont*>()> rebuilt =
            page == SetupPageId::common ? std::function<std::vector<VlmCont*>()>(current) : nullptr;

        // The clock source decides whether the tempo is shown: tried on its
        // own, to the other source and back.
        if (page == SetupPageId::common)
            for (int turn = 0; turn < 2; ++turn)
                tryEvery(title + ", clock source",
                         {&setupEditor->commonPage->control(Setp_Common::clockSlot)}, forgetSetup(), askAgain,
                         rebuilt);

        // An entry's Mode lays the zone out anew: entries that are off are
        // turned on first, then every field is tried, then every Mode.
        const auto isMode = [](VlmCont* c) { return c->parDesCode == ZoneRow::modeCode; };
        auto controls = current();
        std::vector<VlmCont*> off;
        std::copy_if(controls.begin(), controls.end(), std::back_inserter(off),
                     [&](VlmCont* c) { return isMode(c) && c->value == entryOff; });
        if (!off.empty()) tryEvery(title + ", entries turned on", off, forgetSetup(), askAgain, rebuilt);
        controls = current();
        std::vector<VlmCont*> modes;
        std::copy_if(controls.begin(), controls.end(), std::back_inserter(modes), isMode);
        std::erase_if(controls, isMode);
        if (page == SetupPageId::common)
            std::erase_if(controls, [&](VlmCont* c)
                          { return c == &setupEditor->commonPage->control(Setp_Common::clockSlot); });
        tryEvery(title, controls, forgetSetup(), askAgain, rebuilt);
        if (!modes.empty()) tryEvery(title + ", modes", modes, forgetSetup(), askAgain, rebuilt);
    }
    expectAllApplied();
}
