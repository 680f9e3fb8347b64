#include "progedit/ProgramZB5Edit.h"
#include "OrganFixtures.h"
#include "base/PanelId.h"

using namespace progedit;

namespace
{
// The organ's registration: 16' 40, 8' 90.
std::vector<ProgramFixtures::VptEntry> registration()
{
    return {entry(12, 40), entry(22, 90), entry(80, 5), entry(81, 6)};
}

class OrganEditor : public EditorTest
{
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        editor = std::make_unique<ProgramZB5Edit>(*state, changer);
    }
    void TearDown() override
    {
        editor.reset();
        EditorTest::TearDown();
    }

    ZivBut& button(int id) { return buttonWithId(editor->buttons, id); }

    // A notifying import into a channel's buffer, its broadcast delivered.
    template <typename Import> void import(int ch, Import&& doImport)
    {
        {
            const juce::ScopedLock sl(state->stateLock);
            doImport(*state->qn8.editBuffers[ch]);
        }
        state->qn8.editBuffers[ch]->dispatchPendingMessages();
    }

    RecordingChanger changer;
    std::unique_ptr<ProgramZB5Edit> editor;
};
} // namespace

TEST_F(OrganEditor, BuildsTheFxStripDrawbarsButtonsAndDisplay)
{
    EXPECT_EQ(editor->fxPanel->getBounds(), juce::Rectangle<int>(14, 58, 944, 106));
    EXPECT_EQ(editor->drawbars->getBounds(), juce::Rectangle<int>(14, 180, 944, 600));
    struct Expected
    {
        const char* caption;
        int id, x, y, w;
    };
    const Expected expected[] = {{"CLOSE", 1111, 910, 610, 60},
                                 {"INFO", 78, 355, 14, 80},
                                 {"ARP", 971, 450, 14, 80},
                                 {"WRITE", 969, 545, 14, 80}};
    ASSERT_EQ(editor->buttons.size(), 4);
    for (int i = 0; i < 4; ++i)
    {
        SCOPED_TRACE(i);
        const auto& b = *editor->buttons[i];
        EXPECT_EQ(b.caption, expected[i].caption);
        EXPECT_EQ(b.id, expected[i].id);
        EXPECT_EQ(b.getBounds(), juce::Rectangle<int>(expected[i].x, expected[i].y, expected[i].w, 36));
        EXPECT_EQ(b.style, ZivButCentred);
        EXPECT_FALSE(b.showLED);
        EXPECT_TRUE(b.isVisible());
        // Over the panels.
        EXPECT_GT(editor->getIndexOfChildComponent(&b),
                  editor->getIndexOfChildComponent(editor->drawbars.get()));
    }
    EXPECT_EQ(editor->display.objName, "Nam");
    EXPECT_EQ(editor->display.getPosition(), juce::Point<int>(40, 2));
    EXPECT_FALSE(editor->isShown);
    EXPECT_EQ(editor->arpEditor, nullptr);
}

// Shown for an organ channel: its program on the display, the FX strip and
// the drawbars bound to the channel, the drawbars at its registration.
TEST_F(OrganEditor, ShowsAnOrganChannelsProgram)
{
    auto image = organProgram(registration(), {}, "Jazz Test");
    image[30] = 4;
    load(*state, 4, image);
    state->Program_Param_Set(4 * 16 + 11, 155);
    state->currentPanel = PanelId::programSelector;
    editor->RestoreMe(4, mainArea);

    EXPECT_TRUE(editor->isShown);
    EXPECT_TRUE(editor->isVisible());
    EXPECT_EQ(editor->shownChannel, 4);
    EXPECT_EQ(editor->getBounds(), juce::Rectangle<int>(16, 64, 992, 704));
    EXPECT_EQ(state->currentPanel, PanelId::organEditor);
    EXPECT_EQ(state->previousPanel, PanelId::programSelector);
    const auto& d = editor->display;
    EXPECT_EQ(d.objName, "Jazz Test           ");
    EXPECT_EQ(d.number, 155);
    EXPECT_EQ(d.line1, "ORGAN");
    EXPECT_EQ(d.line2, "Ch. 5");
    EXPECT_EQ(d.line3, "ZB5");
    EXPECT_EQ(editor->fxPanel->channel, 4);
    EXPECT_EQ(editor->drawbars->channel, 4);
    EXPECT_EQ(editor->drawbars->drawbars[0]->value, 40);
    EXPECT_EQ(editor->drawbars->drawbars[2]->value, 90);
    EXPECT_EQ(editor->drawbars->drawbars[2]->id, 790);

    // The window growing leaves CLOSE where it is.
    editor->RestoreMe(4, {0, 0, 1400, 900});
    EXPECT_EQ(button(1111).getBounds(), juce::Rectangle<int>(910, 610, 60, 36));
    EXPECT_EQ(state->previousPanel, PanelId::programSelector);
}

// A layered program is the layered editor's; channels outside 0-15 are no
// one's: nothing changes.
TEST_F(OrganEditor, RefusesEveryOtherProgram)
{
    load(*state, 3, programWith({}));
    state->currentPanel = PanelId::mixer;
    for (int ch : {3, -1, 16})
    {
        SCOPED_TRACE(ch);
        editor->RestoreMe(ch, mainArea);
        EXPECT_FALSE(editor->isShown);
        EXPECT_FALSE(editor->isVisible());
        EXPECT_EQ(editor->shownChannel, 0);
        EXPECT_EQ(state->currentPanel, PanelId::mixer);
        EXPECT_EQ(editor->drawbars->channel, 0);
    }
}

// The FX strip's requests go up as the control's own word, with the control
// that asked for the overlay; the FX-chain controls are among them.
TEST_F(OrganEditor, RelaysTheFxStripsRequests)
{
    load(*state, 7, organProgram(registration()));
    editor->RestoreMe(7, mainArea);
    auto& insert = *editor->fxPanel->controls[ProgComm_FXCont::insertChain];
    insert.mouseDown(mouseAt(insert, 10, 20));
    insert.mouseUp(mouseAt(insert, 10, 20));
    ASSERT_TRUE(pumpUntil([&] { return !editor->events.isEmpty(); }));
    EXPECT_EQ(take(editor->events), (std::vector<EventWord>{MakeEventWord(19, 84, 0, 7, 0)}));
    EXPECT_EQ(editor->overlayControl, &insert);
}

// The Common's answer redraws the display's category and the FX strip but leaves the
// drawbars as they play; layers, other parts and other channels redraw
// nothing.
TEST_F(OrganEditor, FollowsTheShownChannelsCommonOnly)
{
    auto image = organProgram(registration());
    image[30] = 4;
    load(*state, 2, image);
    load(*state, 3, organProgram(registration()));
    editor->RestoreMe(2, mainArea);
    auto& send = *editor->fxPanel->controls[ProgComm_FXCont::aux1Send];
    const int sendBefore = send.value;
    editor->drawbars->Parameter_Change(drawbarRow(2, 0), 100);

    juce::MemoryBlock common(133, true);
    common[30 - 25] = 6;
    common[111 - 25] = 33;
    common[157 - 25] = 'x';
    import(3, [&](ObjProgramEditClass& b) { b.importCOMMON(common, true);
});
EXPECT_EQ(send.value, sendBefore);
    import(2, [&](ObjProgramEditClass& b) { b.importLAYER(juce::MemoryBlock(318, true), 0, true);
    });
    import(2, [&](ObjProgramEditClass& b) { b.importINFO({}, true);
    });
    EXPECT_EQ(send.value, sendBefore);
    EXPECT_EQ(editor->display.line1, "ORGAN");

    import(2, [&](ObjProgramEditClass& b) { b.importCOMMON(common, true);
    });
    EXPECT_EQ(send.value, 33);
    EXPECT_EQ(editor->display.line1, "PADS");
    EXPECT_EQ(editor->drawbars->drawbars[0]->value, 100);
    }
