#include "progedit/ProgramEdit.h"
#include "ProgEditFixtures.h"
#include "base/MenuRunner.h"
#include "base/PanelId.h"

using namespace progedit;

namespace
{
class Editor : public EditorTest
{
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        editor = std::make_unique<ProgramEdit>(*state);
        editor->addChangeListener(&recorder);
    }
    void TearDown() override
    {
        MenuRunner::SetAnswererForTests({});
        editor->removeChangeListener(&recorder);
        editor.reset();
        EditorTest::TearDown();
    }

    ZivBut& button(int id) { return buttonWithId(editor->buttons, id); }

    // The button's message and the editor's answer delivered at once.
    void press(int id)
    {
        button(id).Action();
        button(id).dispatchPendingMessages();
        editor->dispatchPendingMessages();
    }

    std::unique_ptr<ProgramEdit> editor;
    ChangeRecorder recorder;
};
} // namespace

TEST_F(Editor, BuildsItsPanelsButtonsAndDisplay)
{
    EXPECT_EQ(editor->commonPanel->getBounds(), juce::Rectangle<int>(10, 58, 944, 106));
    EXPECT_EQ(editor->fxPanel->getBounds(), juce::Rectangle<int>(10, 174, 944, 106));
    EXPECT_EQ(editor->layerList->getBounds(), juce::Rectangle<int>(10, 290, 1000, 350));
    struct Expected
    {
        const char* caption;
        int id, x, y;
    };
    const Expected expected[] = {{"CLOSE", 1111, 917, 636},
                                 {"INFO", 78, 375, 6},
                                 {"ARP", 971, 490, 6},
                                 {"WRITE", 969, 605, 6},
                                 {"IMPORT LAYER", 968, 720, 6}};
    ASSERT_EQ(editor->buttons.size(), 5);
    for (int i = 0; i < 5; ++i)
    {
        const auto& b = *editor->buttons[i];
        EXPECT_EQ(b.caption, expected[i].caption);
        EXPECT_EQ(b.id, expected[i].id);
        EXPECT_EQ(b.getPosition(), juce::Point<int>(expected[i].x, expected[i].y));
        EXPECT_EQ(b.style, ZivButCentred);
        EXPECT_FALSE(b.showLED);
    }
    EXPECT_TRUE(button(971).isVisible());
    EXPECT_EQ(editor->arpEditor, nullptr);
    EXPECT_EQ(editor->display.objName, "Nam");
    EXPECT_EQ(editor->display.getPosition(), juce::Point<int>(40, 4));
    EXPECT_FALSE(editor->isShown);
}

// Shown for a channel: its program on the display and the panels, bound to
// the channel, at the bounds given; CLOSE in the lower right corner.
TEST_F(Editor, ShowsTheChannelsProgram)
{
    load(*state, 5, programWith({{30, 6}, {31, 2}, {62, 7}}, 3, "Warm Pad"));
    state->Program_Param_Set(5 * 16 + 11, 300);
    state->currentPanel = PanelId::programSelector;
    editor->RestoreMe(5, mainArea);

    EXPECT_TRUE(editor->isShown);
    EXPECT_TRUE(editor->isVisible());
    EXPECT_EQ(editor->shownChannel, 5);
    EXPECT_EQ(editor->getBounds(), juce::Rectangle<int>(16, 64, 992, 704));
    EXPECT_EQ(button(1111).getBounds(), juce::Rectangle<int>(992 - 67, 704 - 46, 60, 36));
    EXPECT_EQ(state->currentPanel, PanelId::programEditor);
    EXPECT_EQ(state->previousPanel, PanelId::programSelector);

    const auto& d = editor->display;
    EXPECT_EQ(d.objName, "Warm Pad            ");
    EXPECT_EQ(d.number, 300);
    EXPECT_EQ(std::make_pair(d.mainCat, d.subCat), std::make_pair(6, 2));
    EXPECT_EQ(d.line1, "PADS");
    EXPECT_EQ(d.line2, "Ch. 6");
    EXPECT_EQ(d.line3, "MORF");
    EXPECT_EQ(editor->commonPanel->controls[ProgComm_CommonCont::pitchBendUp]->value, 7);
    EXPECT_EQ(editor->commonPanel->channel, 5);
    EXPECT_EQ(editor->fxPanel->channel, 5);
    EXPECT_EQ(editor->layerList->rows[2]->controls[0]->address.channel, 5);
    EXPECT_TRUE(editor->layerList->rows[2]->isVisible());
    EXPECT_FALSE(editor->layerList->rows[3]->isVisible());

    // Shown again while current (a re-layout), the history stays.
    editor->RestoreMe(5, mainArea);
    EXPECT_EQ(state->previousPanel, PanelId::programSelector);
}

// An organ program is the organ editor's: nothing changes. An image of
// exactly 157 bytes holds no organ mark.
TEST_F(Editor, RefusesAnOrganProgram)
{
    load(*state, 3, programWith({{157, 'x'}}));
    state->currentPanel = PanelId::mixer;
    editor->RestoreMe(3, mainArea);
    EXPECT_FALSE(editor->isShown);
    EXPECT_EQ(editor->shownChannel, 0);
    EXPECT_EQ(state->currentPanel, PanelId::mixer);
    EXPECT_FALSE(editor->isVisible());

    auto image = programWith({});
    image.setSize(157);
    load(*state, 3, image);
    editor->RestoreMe(3, mainArea);
    EXPECT_TRUE(editor->isShown);
    EXPECT_EQ(editor->shownChannel, 3);

    editor->RestoreMe(16, mainArea);
    editor->RestoreMe(-1, mainArea);
    EXPECT_EQ(editor->shownChannel, 3);
}

// UpdateMe refreshes only the channel on show.
TEST_F(Editor, RefreshesOnlyTheShownChannel)
{
    load(*state, 2, programWith({{62, 4}}));
    editor->RestoreMe(2, mainArea);
    load(*state, 2, programWith({{62, 9}}));
    load(*state, 3, programWith({{62, 11}}));
    editor->UpdateMe(3);
    EXPECT_EQ(editor->commonPanel->controls[ProgComm_CommonCont::pitchBendUp]->value, 4);
    EXPECT_EQ(editor->commonPanel->channel, 2);
    editor->UpdateMe(2);
    EXPECT_EQ(editor->commonPanel->controls[ProgComm_CommonCont::pitchBendUp]->value, 9);
}

// A changed part of the shown channel's edit buffer, handed over by the
// screen manager, redraws what shows it; what the buffer holds otherwise
// shows only when the editor redraws.
TEST_F(Editor, RedrawsThePartsHandedToIt)
{
    load(*state, 2, programWith({{62, 4}}));
    editor->RestoreMe(2, mainArea);
    auto& up = *editor->commonPanel->controls[ProgComm_CommonCont::pitchBendUp];

    // A layer redraws everything, the Common included.
    load(*state, 2, programWith({{62, 6}}));
    EXPECT_EQ(up.value, 4);
    juce::MemoryBlock layer(318, true);
    layer[2] = 40;
    layer[3] = 50;
    {
        const juce::ScopedLock sl(state->stateLock);
        state->qn8.editBuffers[2]->importLAYER(layer, 1, true);
    }
    editor->PartChanged(1);
    EXPECT_EQ(up.value, 6);
    EXPECT_EQ(editor->layerList->rows[1]->controls[ButtonLayerClass::keyZoneLow]->value, 40);

    // Parts the editor does not show change nothing.
    load(*state, 2, programWith({{62, 8}}));
    {
        const juce::ScopedLock sl(state->stateLock);
        state->qn8.editBuffers[2]->importINFO({}, true);
    }
    editor->PartChanged(ObjProgramEditClass::importedInfo);
    EXPECT_EQ(up.value, 6);
}

// A hidden editor redraws at its next show, not on imports.
TEST_F(Editor, AHiddenEditorIgnoresImports)
{
    load(*state, 2, programWith({{62, 4}}));
    editor->RestoreMe(2, mainArea);
    editor->HideMe();
    juce::MemoryBlock common(133, true);
    common[62 - 25] = 11;
    {
        const juce::ScopedLock sl(state->stateLock);
        state->qn8.editBuffers[2]->importCOMMON(common, true);
    }
    state->qn8.editBuffers[2]->dispatchPendingMessages();
    EXPECT_EQ(editor->commonPanel->controls[ProgComm_CommonCont::pitchBendUp]->value, 4);
    editor->RestoreMe(2, mainArea);
    EXPECT_EQ(editor->commonPanel->controls[ProgComm_CommonCont::pitchBendUp]->value, 11);
}

// IMPORT LAYER offers a destination per layer; the pick goes up as code 22
// with the layer's index.
TEST_F(Editor, ImportLayerAsksForTheDestinationLayer)
{
    load(*state, 6, programWith({}, 4));
    state->Program_Param_Set(6 * 16 + 11, 42);
    editor->RestoreMe(6, mainArea);

    juce::StringArray offered;
    int answer = 3;
    MenuRunner::SetAnswererForTests(
        [&](const juce::PopupMenu& menu)
        {
            offered.clear();
            for (juce::PopupMenu::MenuItemIterator it(menu); it.next();)
                offered.add(juce::String(it.getItem().itemID) + ":" + it.getItem().text);
            return answer;
        });
    press(968);
    settle();
    EXPECT_EQ(offered, juce::StringArray({"1:Copy to Layer 1", "2:Copy to Layer 2", "3:Copy to Layer 3",
                                          "4:Copy to Layer 4"}));
    EXPECT_EQ(take(editor->events), (std::vector<EventWord>{MakeEventWord(22, 2, 11, 6, 42)}));

    answer = 0;
    press(968);
    settle();
    EXPECT_TRUE(editor->events.isEmpty());

    // No layers, no destinations; more than 32 offer 32.
    for (auto [count, items] : {std::pair{0, 0}, std::pair{-3, 0}, std::pair{40, 32}})
    {
        load(*state, 6, programWith({{60, count & 0xFF}}));
        press(968);
        EXPECT_EQ(offered.size(), items) << count;
    }
}

// A control's request goes up as the control's own word; for the value-entry
// overlay the editor keeps the control that asked.
TEST_F(Editor, RelaysItsPanelsRequestsWithTheAskingControl)
{
    load(*state, 7, richProgram());
    editor->RestoreMe(7, mainArea);

    auto& aux1 = *editor->fxPanel->controls[ProgComm_FXCont::aux1Chain];
    aux1.mouseDown(mouseAt(aux1, 10, 20));
    aux1.mouseUp(mouseAt(aux1, 10, 20));
    ASSERT_TRUE(pumpUntil([&] { return !editor->events.isEmpty(); }));
    EXPECT_EQ(take(editor->events), (std::vector<EventWord>{MakeEventWord(19, 96, 0, 7, 0)}));
    EXPECT_EQ(editor->overlayControl, &aux1);

    auto& rate = *editor->commonPanel->controls[ProgComm_CommonCont::portamentoRate];
    rate.mouseDoubleClick(mouseAt(rate, 5, 5));
    ASSERT_TRUE(pumpUntil([&] { return !editor->events.isEmpty(); }));
    EXPECT_EQ(EventId(take(editor->events)[0]), 38);
    EXPECT_EQ(editor->overlayControl, &rate);

    auto& keyMap = *editor->layerList->rows[1]->controls[ButtonLayerClass::keyMap1];
    keyMap.mouseDown(mouseAt(keyMap, 5, 5));
    ASSERT_TRUE(pumpUntil([&] { return !editor->events.isEmpty(); }));
    EXPECT_EQ(EventId(take(editor->events)[0]), 0);
    EXPECT_EQ(editor->overlayControl, &keyMap);

    // An object-selector request goes up and leaves the overlay's control.
    aux1.eventQueue.add(MakeEventWord(18, 96, 122, 7, 9));
    aux1.sendChangeMessage();
    ASSERT_TRUE(pumpUntil([&] { return !editor->events.isEmpty(); }));
    EXPECT_EQ(take(editor->events), (std::vector<EventWord>{MakeEventWord(18, 96, 122, 7, 9)}));
    EXPECT_EQ(editor->overlayControl, &keyMap);
}
