#include "ArpFixtures.h"
#include "EditorThreadsFixture.h"
#include "protocol/FIFO_Class.h"

#include <functional>

using namespace progedit;
using progedit::channel;
using simstate::sim;
using Edit = InstrumentSimulator::QarEdit;
using FX = ProgComm_FXCont;
using Common = ProgComm_CommonCont;
using Row = ButtonLayerClass;

namespace
{
porttest::Bytes commonRequest(int ch)
{
    return {0xF0, 0x07, 0x42, 0x01, 0x00, 0x02, 0x00, 0x00, ch, 0x00, 0x00, 0x00, 0xF7};
}

porttest::Bytes layerRequest(int ch, int k)
{
    return {0xF0, 0x07, 0x42, 0x01, 0x00, 0x02, 0x00, 0x00, ch, 0x01, k, 0x00, 0xF7};
}

void wheel(VlmCont& c, float notch)
{
    c.mouseWheelMove(mouseAt(c, 5, 5), wheelStep(notch));
}

void click(VlmCont& c)
{
    c.mouseDown(mouseAt(c, 5, 5));
    c.mouseUp(mouseAt(c, 5, 5));
}

void drag(VlmCont& c, int dx, int dy)
{
    c.mouseDown(mouseAt(c, 30, 40));
    c.mouseDrag(mouseAt(c, 30 + dx, 40 + dy));
    c.mouseUp(mouseAt(c, 30 + dx, 40 + dy));
}
} // namespace

// Shown, the editor asks for the channel's Common (exactly once), then for
// each layer the Common names, and shows the instrument's program.
TEST_F(EditorThreads, OpeningAsksForTheCommonAndShowsTheInstrumentsProgram)
{
    const int l2 = layerStart(2);
    bothHold(
        channel, richProgram(),
        programWith({{30, 10}, {62, 9}, {83, -20 & 0xFF}, {108, 0}, {111, 110}, {l2 + 208, -30 & 0xFF}}, 3));
    received();

    const auto sent = prepareForAnswers(channel);
    editor->RestoreMe(channel, mainArea);
    const auto first = received();
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(first.front(), commonRequest(channel));

    awaitAnswers(channel, sent);
    EXPECT_TRUE(editor->layerList->rows[2]->isVisible());
    EXPECT_EQ(editor->commonPanel->controls[Common::pitchBendUp]->value, 9);
    EXPECT_EQ(editor->commonPanel->controls[Common::outPan]->value, -20);
    EXPECT_EQ(editor->fxPanel->controls[FX::aux1Send]->maximum, 120);
    EXPECT_EQ(editor->fxPanel->controls[FX::aux1Send]->value, 110);
    EXPECT_EQ(editor->layerList->rows[2]->controls[Row::level]->value, -30);
    EXPECT_EQ(editor->display.line1, "BRASS");

    auto asked = first;
    for (const auto& m : received()) asked.push_back(m);
    EXPECT_EQ(asked, (std::vector<porttest::Bytes>{commonRequest(channel), layerRequest(channel, 0),
                                                   layerRequest(channel, 1), layerRequest(channel, 2)}));
}

namespace
{
enum Gesture
{
    wheelUp,
    wheelDown,
    dragUp,    // 10 pixels up
    dragRight, // 5 pixels right
    dragDown,  // 5 pixels down
    tap,
    overlay // the value-entry overlay sets `entered`
};

struct ControlCase
{
    const char* what;
    std::function<VlmCont&(ProgramEdit&)> control;
    Gesture gesture;
    int entered;
    std::array<int, 6> edit; // domain, part, block, item, param, value
    int at, bit;             // where the instrument keeps it: bit 0-7, -1 a signed byte, -2 a word
    int stored;
    int shown; // by the editor shown again
};

std::function<VlmCont&(ProgramEdit&)> fxControl(int i)
{
    return [i](ProgramEdit& e) -> VlmCont& { return *e.fxPanel->controls[i]; };
}
std::function<VlmCont&(ProgramEdit&)> commonControl(int i)
{
    return [i](ProgramEdit& e) -> VlmCont& { return *e.commonPanel->controls[i]; };
}
std::function<VlmCont&(ProgramEdit&)> layerControl(int i)
{
    return [i](ProgramEdit& e) -> VlmCont& { return *e.layerList->rows[1]->controls[i]; };
}
} // namespace

// Each control of the three panels sends its edit on the channel; the
// instrument keeps it, and the editor shown again shows it from the
// instrument's answers. Cases run in order on one program.
TEST_F(EditorThreads, EveryControlSendsItsEditAndTheInstrumentKeepsIt)
{
    const int l1 = layerStart(1);
    const ControlCase cases[] = {
        {"Insert chain", fxControl(FX::insertChain), wheelUp, 0, {1, 0, 5, 0, 1, 6}, 109, -2, 6, 6},
        // The send goes out with its pre/post flag in one byte.
        {"Aux 1 send", fxControl(FX::aux1Send), dragUp, 0, {1, 0, 5, 0, 2, 188}, 111, -1, -68, 60},
        {"Aux 2 send", fxControl(FX::aux2Send), wheelDown, 0, {1, 0, 5, 0, 3, 29}, 112, -1, 29, 29},
        {"Aux 1 mod", fxControl(FX::aux1Mod), wheelUp, 0, {1, 0, 5, 0, 6, 4}, 115, -1, 4, 4},
        {"Aux 2 mod", fxControl(FX::aux2Mod), wheelUp, 0, {1, 0, 5, 0, 7, 5}, 116, -1, 5, 5},
        {"Aux 1 chain", fxControl(FX::aux1Chain), wheelUp, 0, {1, 0, 5, 1, 1, 8}, 121, -2, 8, 8},
        {"Aux 2 chain", fxControl(FX::aux2Chain), wheelDown, 0, {1, 0, 5, 2, 1, 8}, 133, -2, 8, 8},
        // The Insert output goes out in the flag byte with both aux types.
        {"Insert out", fxControl(FX::insertOut), overlay, 1, {1, 0, 5, 0, 0, 7}, 108, -1, 7, 1},
        {"Aux 1 out", fxControl(FX::aux1Out), overlay, 1, {1, 0, 5, 1, 0, 1}, 120, 0, 1, 1},
        {"Aux 2 out", fxControl(FX::aux2Out), overlay, 0, {1, 0, 5, 2, 0, 0}, 132, 0, 0, 0},
        {"Aux 1 pre/post", fxControl(FX::aux1PrePost), tap, 0, {1, 0, 5, 0, 2, 60}, 111, 7, 0, 0},
        {"Aux 2 pre/post", fxControl(FX::aux2PrePost), tap, 0, {1, 0, 5, 0, 3, 157}, 112, 7, 1, 1},
        {"Pitch bend up", commonControl(Common::pitchBendUp), wheelUp, 0, {1, 0, 1, 0, 3, 3}, 62, -1, 3, 3},
        // Stored positive, shown negative.
        {"Pitch bend down",
         commonControl(Common::pitchBendDown),
         wheelUp,
         0,
         {1, 0, 1, 0, 19, 11},
         78,
         -1,
         11,
         -11},
        {"Rate", commonControl(Common::portamentoRate), wheelUp, 0, {1, 0, 1, 0, 4, 41}, 63, -1, 41, 41},
        {"Out gain", commonControl(Common::outGain), dragUp, 0, {1, 0, 1, 0, 20, 4}, 80, -1, 4, 4},
        {"Out pan mode", commonControl(Common::outPanMode), tap, 0, {1, 0, 1, 0, 21, 1}, 82, -1, 1, 1},
        {"Out pan", commonControl(Common::outPan), dragUp, 0, {1, 0, 1, 0, 22, 20}, 83, -1, 20, 20},
        {"Drum remap", commonControl(Common::drumRemap), tap, 0, {1, 0, 1, 0, 6, 2}, 65, -1, 2, 2},
        {"Song", commonControl(Common::song), overlay, 5, {1, 0, 0, 0, 2, 5}, 32, -2, 5, 5},
        {"Legato", commonControl(Common::legatoPlay), tap, 0, {1, 0, 1, 0, 27, 1}, 61, 4, 1, 1},
        {"Attack", commonControl(Common::portamentoAttack), tap, 0, {1, 0, 1, 0, 26, 1}, 61, 3, 1, 1},
        // The crossfade reads the attack's bit, so it shows on now.
        {"Crossfade", commonControl(Common::monoSampleXfade), tap, 0, {1, 0, 1, 0, 28, 0}, 61, 3, 0, 0},
        {"Portamento", commonControl(Common::portamento), tap, 0, {1, 0, 1, 0, 25, 0}, 61, 1, 0, 0},
        // Globals sends the whole flag byte: mono and legato on, and its own bit.
        {"Globals", commonControl(Common::globals), overlay, 1, {1, 0, 1, 0, 2, 0b10101}, 61, 2, 1, 1},
        {"Monophonic", commonControl(Common::monophonic), tap, 0, {1, 0, 1, 0, 24, 0}, 61, 0, 0, 0},
        {"Key map 1", layerControl(Row::keyMap1), wheelUp, 0, {2, 1, 10, 0, 10, 11}, l1 + 142, -2, 11, 11},
        {"Key map 2", layerControl(Row::keyMap2), wheelUp, 0, {2, 1, 10, 0, 7, 12}, l1 + 138, -2, 12, 12},
        {"Level", layerControl(Row::level), wheelDown, 0, {2, 1, 11, 0, 1, -2}, l1 + 208, -1, -2, -2},
        {"Key zone low",
         layerControl(Row::keyZoneLow),
         dragRight,
         0,
         {2, 1, 1, 0, 3, 18},
         l1 + 2,
         -1,
         18,
         18},
        {"Key zone high",
         layerControl(Row::keyZoneHigh),
         dragDown,
         0,
         {2, 1, 1, 0, 4, 103},
         l1 + 3,
         -1,
         103,
         103},
    };
    bothHold(channel, richProgram(), richProgram());
    showAndSettle();

    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        auto& control = c.control(*editor);
        const auto before = sim().getQarEdits(channel).size();
        switch (c.gesture)
        {
        case wheelUp:
        case wheelDown:
            wheel(control, c.gesture == wheelUp ? 1.0f : -1.0f);
            break;
        case dragUp:
            drag(control, 0, -10);
            break;
        case dragRight:
            drag(control, 5, 0);
            break;
        case dragDown:
            drag(control, 0, 5);
            break;
        case tap:
            click(control);
            break;
        case overlay:
            control.setValue(c.entered, true, true);
            break;
        }
        ASSERT_TRUE(pumpUntil([&] { return sim().getQarEdits(channel).size() > before; }));
        const auto& e = c.edit;
        EXPECT_EQ(sim().getQarEdits(channel).back(), (Edit{channel, e[0], e[1], e[2], e[3], e[4], e[5]}));
        EXPECT_EQ(instrumentByte(c.at, c.bit), c.stored);

        showAndSettle();
        auto& again = c.control(*editor);
        EXPECT_TRUE(pumpUntil([&] { return again.value == c.shown; })) << again.value;
    }
    // Nothing but the editor's own edits reached the instrument.
    EXPECT_EQ(sim().getQarEdits(channel).size(), std::size(cases));
}

// A type switch turned off clears only its own bit of the FX flag byte and
// sends the whole byte, as turning it on does; the edit buffer keeps the byte.
TEST_F(EditorThreads, ATypeSwitchChangesOnlyItsOwnBitOfTheFlagByte)
{
    bothHold(channel, programWith({{108, 0b111}}), programWith({{108, 0b111}}));
    showAndSettle();
    struct Step
    {
        int type, sent;
    };
    for (const auto& step : {Step{FX::aux1Type, 0b101}, Step{FX::aux2Type, 0b001}, Step{FX::aux1Type, 0b011}})
    {
        SCOPED_TRACE(step.sent);
        const auto before = sim().getQarEdits(channel).size();
        click(*editor->fxPanel->controls[step.type]);
        ASSERT_TRUE(pumpUntil([&] { return sim().getQarEdits(channel).size() > before; }));
        EXPECT_EQ(sim().getQarEdits(channel).back(), (Edit{channel, 1, 0, 5, 0, 0, step.sent}));
        EXPECT_EQ(instrumentByte(108, -1), step.sent);
        const juce::ScopedLock sl(state->stateLock);
        EXPECT_EQ(BoundedBytes(state->qn8.editBuffers[channel]->image.imageBytes).u8(108), step.sent);
    }
    // Off, the Aux 2 send has the level's range again.
    EXPECT_TRUE(pumpUntil([&] { return editor->fxPanel->controls[FX::aux1Send]->maximum == 100; }));
    EXPECT_EQ(editor->fxPanel->controls[FX::aux2Send]->maximum, 120);
}

// The two ends of a layer's key range never cross on the instrument either:
// the end that follows is sent too.
TEST_F(EditorThreads, TheKeyRangeStaysWholeOnTheInstrument)
{
    bothHold(channel, programWith({}), programWith({}));
    showAndSettle();
    auto& row = *editor->layerList->rows[0];
    row.controls[Row::keyZoneLow]->setValue(110, true, true);
    ASSERT_TRUE(pumpUntil([&] { return sim().getQarEdits(channel).size() >= 2; }));
    EXPECT_EQ(sim().getQarEdits(channel),
              (std::vector<Edit>{{channel, 2, 0, 1, 0, 3, 110}, {channel, 2, 0, 1, 0, 4, 110}}));
    EXPECT_EQ(instrumentByte(layerStart(0) + 2, -1), 110);
    EXPECT_EQ(instrumentByte(layerStart(0) + 3, -1), 110);
}

// Another channel's import is not the editor's: it does not redraw the
// editor (which would show what the shown channel's buffer holds now) nor
// make it ask again. Its own channel's next import is shown.
TEST_F(EditorThreads, ImportsOfAnotherChannelLeaveTheEditorAlone)
{
    bothHold(channel, programWith({{62, 5}}), programWith({{62, 5}}));
    bothHold(9, programWith({{62, 5}}), programWith({{62, 33}}, 4));
    showAndSettle();
    received();
    auto& up = *editor->commonPanel->controls[Common::pitchBendUp];
    load(*state, channel, programWith({{62, 7}}));

    state->SEND_velm_SYSEX(FIFO_Class::ASK_PROGRAM_COMM(0, 9));
    ASSERT_TRUE(pumpUntil(
        [&]
        {
            const juce::ScopedLock sl(state->stateLock);
            return state->qn8.editBuffers[9]->Common_PitchBendUp() == 33;
        }));
    state->handler->dispatchPendingMessages();
    EXPECT_EQ(up.value, 5);
    EXPECT_EQ(editor->commonPanel->channel, channel);
    EXPECT_EQ(requests(), (std::vector<porttest::Bytes>{commonRequest(9)}));

    sim().withMemory([](SimMemory& m) { m.programEdit[channel][62] = 44; });
    state->SEND_velm_SYSEX(FIFO_Class::ASK_PROGRAM_COMM(0, channel));
    EXPECT_TRUE(pumpUntil([&] { return up.value == 44; }));
}

// Every show asks for the Common once; layers that arrive later redraw the
// editor without asking again.
TEST_F(EditorThreads, LayerImportsRedrawWithoutAskingAgain)
{
    bothHold(channel, programWith({}, 3), programWith({}, 3));
    received();
    showAndSettle();
    const auto countCommon = [](const std::vector<porttest::Bytes>& list)
    { return std::count(list.begin(), list.end(), commonRequest(channel)); };
    EXPECT_EQ(countCommon(requests()), 1);

    for (int round = 0; round < 3; ++round)
    {
        sim().withMemory([round](SimMemory& m)
                         { m.programEdit[channel][static_cast<size_t>(layerStart(2) + 208)] = -10 - round; });
        for (int k = 0; k < 3; ++k) state->SEND_velm_SYSEX(FIFO_Class::ASK_PROGRAM_LAYER(0, channel, k));
        auto& level = *editor->layerList->rows[2]->controls[Row::level];
        ASSERT_TRUE(pumpUntil([&] { return level.value == -10 - round; }));
    }
    settle();
    const auto asked = requests();
    EXPECT_EQ(countCommon(asked), 0);
    EXPECT_EQ(asked.size(), 9u);

    // The next show asks again, once.
    showAndSettle();
    EXPECT_EQ(countCommon(requests()), 1);
}

// Thirty-two layers fill the list: the strip scrolls to the last, whose
// controls edit layer 32. A count above 32 shows and asks for 32.
TEST_F(EditorThreads, ThirtyTwoLayersScrollAndNoMore)
{
    auto image = programWith({}, 32);
    bothHold(channel, image, image);
    received();
    showAndSettle();
    EXPECT_EQ(requests().size(), 33u);
    auto& list = *editor->layerList;
    for (auto* row : list.rows) EXPECT_TRUE(row->isVisible());
    ASSERT_TRUE(list.dragStrip.isVisible());
    EXPECT_EQ(list.dragStrip.maximum, 1250);

    auto& strip = list.dragStrip;
    strip.mouseDown(mouseAt(strip, 25, 0));
    strip.mouseDrag(mouseAt(strip, 25, 300));
    strip.mouseUp(mouseAt(strip, 25, 300));
    ASSERT_TRUE(pumpUntil([&] { return list.controlTop == 1250; }));
    EXPECT_EQ(list.rows[31]->getY(), 300);
    EXPECT_TRUE(list.getLocalBounds().contains(list.rows[31]->getBounds()));

    auto& level = *list.rows[31]->controls[Row::level];
    wheel(level, 1.0f);
    ASSERT_TRUE(pumpUntil([&] { return !sim().getQarEdits(channel).empty(); }));
    EXPECT_EQ(sim().getQarEdits(channel).back(), (Edit{channel, 2, 31, 11, 0, 1, -30}));
    EXPECT_EQ(instrumentByte(layerStart(31) + 208, -1), -30);

    // The count byte says 40: still 32 rows to scroll, 32 layers asked for.
    image[60] = 40;
    bothHold(channel, image, image);
    received();
    showAndSettle();
    EXPECT_EQ(requests().size(), 33u);
    int shown = 0;
    for (auto* row : list.rows) shown += row->isVisible() ? 1 : 0;
    EXPECT_EQ(shown, 32);
    EXPECT_EQ(list.dragStrip.maximum, 1250);
}

// An edit leaves as the seven controllers of its address on the MIDI channel
// of the channel shown: here the editor on channels 6, 10 and 3.
TEST_F(EditorThreads, AnEditLeavesAsSevenControllersOnTheShownChannel)
{
    struct Case
    {
        int channel;
        std::function<VlmCont&(ProgramEdit&)> control;
        int value;
        std::array<int, 5> address;
    };
    const auto row5Level = [](ProgramEdit& e) -> VlmCont&
    { return *e.layerList->rows[5]->controls[Row::level]; };
    const Case cases[] = {
        {5, fxControl(FX::aux2Chain), 12, {1, 0, 5, 2, 1}},
        {5, fxControl(FX::aux2Mod), 7, {1, 0, 5, 0, 7}},
        {9, commonControl(Common::outGain), -10, {1, 0, 1, 0, 20}},
        {2, row5Level, -6, {2, 5, 11, 0, 1}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.channel);
        bothHold(c.channel, programWith({}, 6), programWith({}, 6));
        showAndSettle(c.channel);
        received();
        c.control(*editor).setValue(c.value, true, true);
        EXPECT_EQ(received(), simstate::qarMessages(c.channel, c.address, c.value));
    }
}

// ARP asks the instrument for the channel's arpeggiator and shows it; its
// step edits go out on the channel.
TEST_F(EditorThreads, ArpShowsTheChannelsArpeggiatorFromTheInstrument)
{
    auto a = arptest::stepSequencer(12);
    a.latch = 3;
    const auto program = arptest::programWithArp(arptest::arpImage(a));
    bothHold(channel, program, program);
    showAndSettle();
    received();

    auto* arp = editor->buttons[2];
    ASSERT_EQ(arp->id, ProgramEdit::idArp);
    arp->Action();
    ASSERT_TRUE(pumpUntil(
        [&] { return editor->arpEditor != nullptr && editor->arpEditor->arpCont->grid.isVisible(); }));
    EXPECT_EQ(received(), (std::vector<porttest::Bytes>{{0xF0, 0x07, 0x42, 0x01, 0x00, 0x02, 0x00, 0x00,
                                                         channel, 0x06, 0x00, 0x00, 0xF7}}));
    auto& panel = *editor->arpEditor->arpCont;
    EXPECT_EQ(panel.control(Arp_Cont::latch).value, 3);
    EXPECT_EQ(panel.grid.steps(), 12);
    EXPECT_EQ(panel.grid.note.value(5), a.notes[5]);

    auto& note = panel.grid.note;
    note.mouseDown(mouseAt(note, 5 * 54 + 10, 150));
    note.mouseDrag(mouseAt(note, 5 * 54 + 18, 150));
    EXPECT_EQ(received(), simstate::qarMessages(channel, {1, 0, 6, 5, 34}, a.notes[5] + 2));
}
