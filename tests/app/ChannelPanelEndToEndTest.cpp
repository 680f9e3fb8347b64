#include "app/MusicianFixture.h"
#include "app/ScreensSimFixture.h"
#include "base/OwnSysEx.h"
#include "link/SimulatorStateFixture.h"
#include "widgets/WidgetTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

// The channel panel in the running screen manager, on the simulator's ports:
// PARAMETERS in the program browser opens it for the keyboard's channel, it
// lays out the controls of the program the instrument plays, each control's
// move reaches the instrument, and it follows program changes made on the
// instrument and in its program list.
namespace
{
using APT = AutoParamTable;
using porttest::Bytes;

struct ChannelPanelThreads : cqstest::BrowserOnSimulator
{
    PrgSelClass& panel() { return *main->channelPanel; }

    static void press(ZivBut& b)
    {
        b.mouseDown(mouseAt(b, 5, 5));
        b.dispatchPendingMessages();
        b.mouseUp(mouseAt(b, 5, 5));
    }

    void openPanel()
    {
        press(*browser().functionButtons[iPrgSelClass::parametersIndex]);
        ASSERT_TRUE(pumpUntil([&] { return up(main->channelPanel.get()); }));
    }

    // The program chosen in the browser's list; the panel follows once the
    // instrument's edit buffer has come back and the redraw timer has run.
    void choose(int program)
    {
        ASSERT_NE(program, state.Get_CUR_PROGRAM(channel));
        const auto from = mark();
        browser().SortBank(SelectorPanel::listAll, 0);
        browser().grid->SelectItem(program, true);
        ASSERT_TRUE(pumpUntil([&] { return panel().program == program && !panel().redrawPending; }))
            << program;
        // Everything the choice sent has arrived.
        const Bytes select{0xF0,    0x07,         0x42,           0x01, 0x00, OwnSysEx::PROGRAM_SELECT,
                           channel, program >> 7, program & 0x7F, 0xF7};
        ASSERT_TRUE(pumpUntil(
            [&]
            {
                const auto all = since(from, 0);
                return std::find(all.begin(), all.end(), select) != all.end();
            }));
        settle();
    }

    // The instrument's current memory of the channel's VP lists, in the order
    // the panel takes them.
    juce::Array<int> assigned()
    {
        juce::Array<int> all;
        const juce::ScopedLock sl(state.stateLock);
        const auto& vp = state.vpHolder;
        for (int j = 0; j < vp.countPRG[channel]; ++j) all.add(vp.get_vpPRG(channel, j));
        for (int j = 0; j < vp.countINS[channel]; ++j) all.add(vp.get_vpINS(channel, j));
        for (int j = 0; j < vp.countAX1[channel]; ++j) all.add(vp.get_vpAX1(channel, j));
        for (int j = 0; j < vp.countAX2[channel]; ++j) all.add(vp.get_vpAX2(channel, j));
        return all;
    }

    // The first factory program of the kind that the channel does not play.
    int firstProgram(bool organ)
    {
        const int current = state.Get_CUR_PROGRAM(channel);
        const juce::ScopedLock sl(state.stateLock);
        for (int p = 1; p <= 1024; ++p)
            if (p != current && state.qn8.programBank->exists(p) &&
                state.qn8.programBank->ZB5on(p, 0) == organ)
                return p;
        return 0;
    }

    size_t mark() const { return sim().getReceivedMessages().size(); }

    // What the instrument received since a mark, once n messages are there.
    std::vector<Bytes> since(size_t from, size_t n) const
    {
        pumpUntil([&] { return sim().getReceivedMessages().size() >= from + n; });
        const auto all = porttest::bytesOf(sim().getReceivedMessages());
        return {all.begin() + static_cast<long>(std::min(from, all.size())), all.end()};
    }
};

int ValueOf(MidiCntrState& state, int row)
{
    const juce::ScopedLock sl(state.stateLock);
    return state.autoParam.Value(row);
}

juce::String NameOf(MidiCntrState& state, int row)
{
    const juce::ScopedLock sl(state.stateLock);
    return state.autoParam.Name(row);
}
} // namespace

TEST_F(ChannelPanelThreads, ParametersOpensThePanelForTheKeyboardChannel)
{
    openPanel();
    EXPECT_EQ(panel().channel, channel);
    EXPECT_EQ(panel().program, state.Get_CUR_PROGRAM(channel));
    EXPECT_EQ(panel().getBounds(), selectorArea());
    EXPECT_EQ(state.currentPanel, PanelId::programSelector);
    EXPECT_EQ(panel().lcd->number, state.Get_CUR_PROGRAM(channel));
    EXPECT_EQ(panel().lcd->line2, "Ch. 3");
    EXPECT_EQ(panel().lcd->getPosition(), juce::Point<int>(10, 10));
    // It lies over the browser, which stays shown under it.
    EXPECT_TRUE(up(main->programSelector.get()));
    EXPECT_GT(main->getIndexOfChildComponent(main->channelPanel.get()),
              main->getIndexOfChildComponent(main->programSelector.get()));
}

TEST_F(ChannelPanelThreads, ALayeredFactoryProgramLaysOutItsControls)
{
    openPanel();
    const int program = firstProgram(false);
    ASSERT_GT(program, 0);
    choose(program);
    {
        const juce::ScopedLock sl(state.stateLock);
        EXPECT_EQ(panel().layoutKey, state.qn8.programBank->getCategory_M(program, 0));
    }
    const auto cc = assigned();
    ASSERT_GT(cc.size(), 0) << "the program assigns no controllers";

    struct Standard
    {
        const char* caption;
        int k;
        int type;
        juce::Rectangle<int> bounds;
    };
    const Standard standards[] = {
        {"Level", ParamRows::level, ZivContSlider, {320, 10, 50, 184}},
        {"Pan", ParamRows::pan, ZivContKnob, {390, 115, 60, 80}},
        {"Insert", ParamRows::insertChain, ZivContValueBox, {480, 10, 140, 36}},
        {"Aux 1 FX", ParamRows::aux1Chain, ZivContValueBox, {480, 65, 140, 36}},
        {"Aux 1 Send", ParamRows::aux1Level, ZivContKnob, {520, 115, 60, 80}},
        {"Aux 2 FX", ParamRows::aux2Chain, ZivContValueBox, {650, 65, 140, 36}},
        {"Aux 2 Send", ParamRows::aux2Level, ZivContKnob, {690, 115, 60, 80}},
    };
    for (int i = 0; i < 7; ++i)
    {
        SCOPED_TRACE(standards[i].caption);
        const auto& c = *panel().controls[i];
        EXPECT_EQ(c.caption, standards[i].caption);
        EXPECT_EQ(c.id, APT::ChannelRow(channel, standards[i].k));
        EXPECT_EQ(c.type, standards[i].type);
        EXPECT_EQ(c.getBounds(), standards[i].bounds);
        EXPECT_EQ(c.value, juce::jlimit(c.minimum, c.maximum, ValueOf(state, c.id)));
        EXPECT_TRUE(c.isVisible());
    }
    EXPECT_TRUE(panel().controls[1]->pan);

    ASSERT_EQ(panel().controlCount, juce::jmin(40, 7 + cc.size()));
    for (int i = 7; i < panel().controlCount; ++i)
    {
        const auto& c = *panel().controls[i];
        const int controller = cc[i - 7];
        SCOPED_TRACE(controller);
        const int place = i - 7;
        EXPECT_EQ(c.id, APT::CcRow(channel, controller));
        EXPECT_EQ(c.group, APT::groupController);
        EXPECT_EQ(c.caption, NameOf(state, c.id));
        const bool button = controller == 64 || controller == 29 || controller == 66 ||
                            (controller >= 80 && controller <= 90 && controller != 84 && controller != 88);
        EXPECT_EQ(c.type, button ? ZivContPushButton : ZivContKnob);
        EXPECT_EQ(c.getBounds(), juce::Rectangle<int>(20 + 88 * (place % 11), 230 + 90 * (place / 11), 74,
                                                      button ? 50 : 80));
        EXPECT_EQ(c.value, ValueOf(state, c.id));
    }
    for (int i = panel().controlCount; i < 40; ++i) EXPECT_FALSE(panel().controls[i]->isVisible()) << i;
}

TEST_F(ChannelPanelThreads, AnOrganFactoryProgramLaysOutDrawbarsSwitchesAndItsControls)
{
    openPanel();
    const int program = firstProgram(true);
    ASSERT_GT(program, 0);
    choose(program);
    EXPECT_EQ(panel().layoutKey, PrgSelClass::organKey);
    EXPECT_EQ(panel().lcd->line3, "ZB5");

    const char* standard[] = {"Level", "Pan", "Insert", "Aux 1 FX", "Aux 2 FX", "Aux 1 Send", "Aux 2 Send"};
    for (int i = 0; i < 7; ++i) EXPECT_EQ(panel().controls[i]->caption, standard[i]);
    EXPECT_EQ(panel().controls[0]->getBounds(), juce::Rectangle<int>(10, 200, 50, 184));
    EXPECT_EQ(panel().controls[4]->getBounds(), juce::Rectangle<int>(90, 320, 140, 36));

    const int drawbarCc[] = {12, 13, 22, 23, 24, 25, 26, 27, 28};
    const int switchCc[] = {80, 81, 82, 83, 85, 86, 87, 89, 90};
    const char* switchCaption[] = {"Brake",     "On/Off",    "Chor/Vib",  "Depth",    "On/Off",
                                   "Loud/Soft", "Decay F/S", "Pitch H/L", "Key Click"};
    for (int j = 0; j < 9; ++j)
    {
        SCOPED_TRACE(j);
        const auto& bar = *panel().controls[7 + j];
        EXPECT_EQ(bar.type, ZivContDrawbar);
        EXPECT_EQ(bar.id, APT::CcRow(channel, drawbarCc[j]));
        EXPECT_EQ(bar.getBounds(), juce::Rectangle<int>(360 + 66 * j, 212, 35, 178));
        EXPECT_TRUE(bar.pictures[0].isValid());
        const auto& button = *panel().controls[16 + j];
        EXPECT_EQ(button.type, ZivContPushButton);
        EXPECT_EQ(button.caption, switchCaption[j]);
        EXPECT_EQ(button.id, APT::CcRow(channel, switchCc[j]));
        EXPECT_EQ(button.ledColour, 1);
        EXPECT_EQ(button.getBounds(), juce::Rectangle<int>(350 + 66 * j, 130, 52, 34));
    }
    EXPECT_EQ(panel().firstSwitch, 16);

    // The virtual parameters not shown as drawbars or switches, in order.
    juce::Array<int> own;
    for (const int c : assigned())
        if (!PrgSelClass::ZB5ControlExist(c)) own.add(c);
    ASSERT_EQ(panel().controlCount, juce::jmin(40, 25 + own.size()));
    for (int i = 25; i < panel().controlCount; ++i)
    {
        const auto& c = *panel().controls[i];
        EXPECT_EQ(c.id, APT::CcRow(channel, own[i - 25])) << i;
        const int place = i - 25;
        const auto at = place < 6
                            ? juce::Point<int>(372 + 92 * place, 36)
                            : juce::Point<int>(312 + 92 * ((place - 6) % 7), 416 + 86 * ((place - 6) / 7));
        EXPECT_EQ(c.getPosition(), at) << i;
    }
}

// Each kind of control sends its row through the processor at once, shows
// the new value before the instrument answers, and the value comes back to
// it through the screen manager's parameter queue.
TEST_F(ChannelPanelThreads, EachControlKindSendsItsRowToTheInstrument)
{
    openPanel();
    const int program = firstProgram(true);
    choose(program);

    // The level fader: dragged to its top.
    auto& level = *panel().controls[0];
    auto from = mark();
    level.mouseDown(mouseAt(level, 25, 100));
    level.mouseDrag(mouseAt(level, 25, -200));
    level.mouseUp(mouseAt(level, 25, -200));
    EXPECT_EQ(since(from, 7), simstate::qarMessages(channel, {1, 0, 1, 0, 20}, 24));
    EXPECT_EQ(level.value, 24);
    EXPECT_EQ(ValueOf(state, APT::ChannelRow(channel, ParamRows::level)), 24);

    // The Aux 1 send knob: a wheel step up, sent with its pre/post switch as
    // the byte they share.
    auto& send = *panel().controls[5];
    ASSERT_EQ(send.caption, "Aux 1 Send");
    const int sendBefore = send.value;
    const int prePost = [&]
    {
        const juce::ScopedLock sl(state.stateLock);
        return state.qn8.editBuffers[channel]->Common_Aux_1_PrePost();
    }();
    from = mark();
    send.mouseWheelMove(mouseAt(send, 30, 40), wheelStep(1.0f));
    EXPECT_EQ(since(from, 7),
              simstate::qarMessages(channel, {1, 0, 5, 0, 2}, (sendBefore + 1) | (prePost << 7)));
    EXPECT_EQ(send.value, sendBefore + 1);

    // Pan also goes out as the pan controller.
    auto& pan = *panel().controls[1];
    const int panBefore = pan.value;
    from = mark();
    pan.mouseWheelMove(mouseAt(pan, 30, 40), wheelStep(-1.0f));
    EXPECT_EQ(since(from, 8),
              simstate::joined({{0xB0 + channel, 10, panBefore - 1 + 63}},
                               simstate::qarMessages(channel, {1, 0, 1, 0, 22}, panBefore - 1)));

    // A drawbar sends its controller.
    auto& bar = *panel().controls[7];
    from = mark();
    bar.mouseDown(mouseAt(bar, 17, 100));
    bar.mouseDrag(mouseAt(bar, 17, -300));
    bar.mouseUp(mouseAt(bar, 17, -300));
    EXPECT_EQ(since(from, 1), (std::vector<Bytes>{{0xB0 + channel, 12, 127}}));
    EXPECT_EQ(bar.value, 127);

    // A switch swaps minimum and maximum.
    auto& brake = *panel().controls[16];
    const int brakeBefore = brake.value;
    from = mark();
    brake.mouseDown(mouseAt(brake, 20, 25));
    brake.mouseUp(mouseAt(brake, 20, 25));
    const int toggled = brakeBefore == 0 ? 127 : 0;
    EXPECT_EQ(since(from, 1), (std::vector<Bytes>{{0xB0 + channel, 80, toggled}}));
    EXPECT_EQ(brake.value, toggled);

    // The FX chain boxes show their chain and take no input.
    auto& insert = *panel().controls[panel().insertIndex];
    from = mark();
    insert.mouseWheelMove(mouseAt(insert, 30, 25), wheelStep(1.0f));
    insert.mouseDown(mouseAt(insert, 30, 25));
    insert.mouseUp(mouseAt(insert, 30, 25));
    settle();
    EXPECT_EQ(sim().getReceivedMessages().size(), from);

    // The values come back through the parameter queue: still the same.
    settle();
    EXPECT_EQ(level.value, 24);
    EXPECT_EQ(bar.value, 127);
    EXPECT_EQ(brake.value, toggled);
}

// A virtual parameter knob of a layered program sends its controller.
TEST_F(ChannelPanelThreads, AVirtualParameterKnobSendsItsController)
{
    openPanel();
    choose(firstProgram(false));
    ZivCont* knob = nullptr;
    for (int i = 7; i < panel().controlCount && knob == nullptr; ++i)
        if (panel().controls[i]->type == ZivContKnob && panel().controls[i]->value < 127)
            knob = panel().controls[i];
    ASSERT_NE(knob, nullptr);
    const int controller = knob->id - APT::CcRow(channel, 0);
    const int before = knob->value;
    const auto from = mark();
    knob->mouseWheelMove(mouseAt(*knob, 30, 40), wheelStep(1.0f));
    EXPECT_EQ(since(from, 1), (std::vector<Bytes>{{0xB0 + channel, controller, before + 1}}));
    EXPECT_EQ(knob->value, before + 1);
    // Hovering shows the row's caption on the status line; leaving clears it.
    knob->mouseEnter(mouseAt(*knob, 5, 5));
    pumpUntil([&] { return panel().statusLabel->text.isNotEmpty(); });
    {
        const juce::ScopedLock sl(state.stateLock);
        EXPECT_EQ(panel().statusLabel->text, state.GetCapDescription(knob->id));
    }
    knob->mouseExit(mouseAt(*knob, 5, 5));
    pumpUntil([&] { return panel().statusLabel->text.isEmpty(); });
    EXPECT_EQ(panel().statusLabel->text, "");
}

// A program change played on the instrument reaches the panel through the
// channel's program row; the panel redraws for it.
TEST_F(ChannelPanelThreads, AProgramChangeOnTheInstrumentIsFollowed)
{
    openPanel();
    const int organ = firstProgram(true);
    ASSERT_LT(organ, 128 * 128);
    sim().sendUnrequested(porttest::blockOf({0xB0 + channel, 32, organ / 128}));
    sim().sendUnrequested(porttest::blockOf({0xC0 + channel, organ % 128}));
    ASSERT_TRUE(pumpUntil([&] { return panel().program == organ && !panel().redrawPending; }));
    EXPECT_EQ(panel().lcd->number, organ);
    EXPECT_EQ(panel().layoutKey, PrgSelClass::organKey);
    EXPECT_EQ(panel().controls[7]->type, ZivContDrawbar);

    // One on another channel changes nothing here.
    sim().sendUnrequested(porttest::blockOf({0xC0 + channel + 1, 5}));
    ASSERT_TRUE(
        pumpUntil([&] { return ValueOf(state, APT::ChannelRow(channel + 1, ParamRows::program)) == 5; }));
    settle();
    EXPECT_EQ(panel().program, organ);
}

// The panel's program list chooses the channel's program, as the browser's does.
TEST_F(ChannelPanelThreads, TheProgramListChoosesAProgram)
{
    openPanel();
    auto& list = *panel().listPanel;
    press(*list.bankButtons[1]);
    ASSERT_EQ(list.sortMode, SelectorPanel::listBank);
    auto& grid = *list.grid;
    const int program = grid.ItemAt(3);
    ASSERT_GT(program, 0);
    grid.mouseDown(mouseAt(grid, 60, 3 * 34 + 10));
    grid.mouseUp(mouseAt(grid, 60, 3 * 34 + 10));
    const Bytes select{0xF0,    0x07,         0x42,           0x01, 0x00, OwnSysEx::PROGRAM_SELECT,
                       channel, program >> 7, program & 0x7F, 0xF7};
    EXPECT_TRUE(pumpUntil([&] { return received(select); }));
    EXPECT_TRUE(pumpUntil([&] { return panel().program == program && !panel().redrawPending; }));
    EXPECT_EQ(state.Get_CUR_PROGRAM(channel), program);
    EXPECT_EQ(browser().lcd->number, program);
    EXPECT_TRUE(panel().eventQueue.isEmpty());

    // A typed number on the keypad shows on the panel's display and is chosen on Enter.
    for (auto* key : list.keypadButtons)
        if (key->id == 4) press(*key);
    EXPECT_EQ(panel().lcd->insertNum, 4);
    for (auto* key : list.keypadButtons)
        if (key->id == SelectorPanel::keyEnter) press(*key);
    EXPECT_TRUE(pumpUntil([&] { return panel().program == 4 && !panel().redrawPending; }));
    // The list itself is never shown.
    EXPECT_FALSE(list.isVisible());
}

// Where the channel panel goes after PARAMETERS, on the user's roads: a
// change of screen closes it until PARAMETERS opens it again, while the
// browser it only uncovered (a click on its display) brings it back when it
// turns to another channel.
namespace
{
struct ChannelPanelRoadsThreads;

struct PanelRoad
{
    const char* name;
    std::function<void(ChannelPanelRoadsThreads&)> steps;
    // The panel lies over the browser again, on this channel; -1 when it
    // stays closed.
    int channelShown;
};

void PrintTo(const PanelRoad& road, std::ostream* out)
{
    *out << road.name;
}

struct ChannelPanelRoadsThreads : cqstest::MusicianOnSimulator, testing::WithParamInterface<PanelRoad>
{
    PrgSelClass& panel() { return *main->channelPanel; }

    void uncoverTheBrowser()
    {
        click(*panel().lcd);
        ASSERT_FALSE(panel().isVisible());
    }
};

constexpr int otherChannel = 4;

const PanelRoad panelRoads[] = {
    {"MixerThenProgram",
     [](ChannelPanelRoadsThreads& t)
     {
         t.bar(BarCode::mixer);
         ASSERT_TRUE(pumpUntil([&] { return t.main->mixer->getHeight() > MainComp::mixerStrip; }));
         t.openProgramBrowser();
     },
     -1},
    {"ControlsThenProgram",
     [](ChannelPanelRoadsThreads& t)
     {
         t.bar(BarCode::controls);
         ASSERT_TRUE(pumpUntil([&] { return cqstest::ScreensFixture::up(t.main->controllers.get()); }));
         t.openProgramBrowser();
     },
     -1},
    {"MultiThenProgram",
     [](ChannelPanelRoadsThreads& t)
     {
         t.openSetupBrowser();
         t.openProgramBrowser();
     },
     -1},
    {"TheDisplayThenEditThenProgram",
     [](ChannelPanelRoadsThreads& t)
     {
         t.uncoverTheBrowser();
         t.click(*t.main->programSelector->functionButtons[iPrgSelClass::editIndex]);
         ASSERT_TRUE(pumpUntil([&] { return cqstest::ScreensFixture::up(t.main->programEditor.get()); }));
         t.openProgramBrowser();
     },
     -1},
    {"TheDisplayThenProgram",
     [](ChannelPanelRoadsThreads& t)
     {
         t.uncoverTheBrowser();
         t.openProgramBrowser();
     },
     -1},
    {"TheDisplayThenAnotherChannelOnTheKeyboard",
     [](ChannelPanelRoadsThreads& t)
     {
         t.uncoverTheBrowser();
         t.bar(BarCode::keys);
         ASSERT_TRUE(pumpUntil([&] { return t.main->keyboard->isVisible(); }));
         MenuRunner::SetAnswererForTests([](const juce::PopupMenu&) { return otherChannel + 1; });
         t.click(*t.main->keyboard->channelLabel);
         cqstest::drainMessages();
         t.bar(BarCode::keys);
     },
     otherChannel},
};
} // namespace

TEST_P(ChannelPanelRoadsThreads, AfterParameters)
{
    const auto& road = GetParam();
    openProgramBrowser();
    click(*main->programSelector->functionButtons[iPrgSelClass::parametersIndex]);
    ASSERT_TRUE(pumpUntil([&] { return up(main->channelPanel.get()); }));
    road.steps(*this);
    ASSERT_FALSE(HasFatalFailure());
    cqstest::drainMessages();

    ASSERT_TRUE(up(main->programSelector.get()));
    const auto centre = user->centreOf(*main->programSelector);
    auto& under = user->under(centre);
    if (road.channelShown < 0)
    {
        EXPECT_FALSE(up(main->channelPanel.get()));
        EXPECT_TRUE(&under == main->programSelector.get() || main->programSelector->isParentOf(&under));
    }
    else
    {
        EXPECT_TRUE(up(main->channelPanel.get()));
        EXPECT_TRUE(&under == &panel() || panel().isParentOf(&under));
        EXPECT_EQ(panel().channel, road.channelShown);
        EXPECT_EQ(main->programSelector->channel, road.channelShown);
    }
}

INSTANTIATE_TEST_SUITE_P(Roads, ChannelPanelRoadsThreads, testing::ValuesIn(panelRoads),
                         [](const testing::TestParamInfo<PanelRoad>& info)
                         { return std::string(info.param.name); });
