#include "NameCases.h"
#include "UserProgramsBank.h"
#include "Waits.h"
#include "WriteDialogSteps.h"
#include "app/MusicianFixture.h"
#include "base/ObjType.h"
#include "controls/ZonesArray.h"
#include "dialogs/ProgBar.h"
#include "dialogs/RecTrn.h"
#include "dialogs/WriteSnd.h"
#include "setupedit/SetupEdit.h"
#include "setupedit/SetupPageId.h"
#include "setupedit/SetupPages.h"
#include "sim/SimMemory.h"
#include "widgets/ZivBut.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <ostream>
#include <string>

// The musician's own setup, received from the instrument and chosen on the
// keypad, edited on a screen and written to a free number: one WRITE stores
// the edit under the name the write dialog shows, whatever screen made the
// edit. What the dialog notes before the store is what the screens hold, the
// edit with it, so the instrument's buffer read before the store is no news.
namespace editedsetupwrite
{
constexpr int gigSplit = 1025, otherSong = 1026;
constexpr int nameField = 20;

struct SetupEditStep
{
    const char* name;
    // Leaves the setup editor on show, the edit sent.
    std::function<void(struct EditedSetupWriteThreads&)> make;
};

struct WriteCase
{
    SetupEditStep edit;
    // The name typed in the rename box; null: the name shown is kept.
    const char* typed;
};

void PrintTo(const WriteCase& c, std::ostream* os)
{
    *os << c.edit.name << (c.typed != nullptr ? "Renamed" : "NameKept");
}

struct EditedSetupWriteThreads : cqstest::MusicianOnSimulator, testing::WithParamInterface<WriteCase>
{
    static juce::MemoryBlock Stored(int id)
    {
        return sim().withMemory(
            [id](SimMemory& m)
            {
                const auto it = m.objects.find({ObjType::setup, id});
                return it != m.objects.end() ? it->second : juce::MemoryBlock();
            });
    }

    static juce::MemoryBlock InstrumentsBuffer()
    {
        return sim().withMemory([](SimMemory& m) { return m.setupEdit; });
    }

    juce::MemoryBlock AppsBuffer()
    {
        return state.road.Read([&] { return state.qn8.multiEdit->image.GetData(); });
    }

    static juce::String NameOf(const juce::MemoryBlock& setup)
    {
        return juce::String(static_cast<const char*>(setup.getData()),
                            std::min(setup.getSize(), static_cast<size_t>(nameField)))
            .trimEnd();
    }

    static juce::MemoryBlock PastName(const juce::MemoryBlock& setup)
    {
        if (setup.getSize() <= static_cast<size_t>(nameField)) return {};
        return {static_cast<const char*>(setup.getData()) + nameField, setup.getSize() - nameField};
    }

    // RECEIVE DATA of the setups in the user's range the instrument holds.
    void ReceiveSetups()
    {
        main->show_RECEIVE_TRANSMIT(true, ProgBar::receive);
        auto& chooser = *main->transferDialog;
        click(*chooser.buttons[3]);
        ASSERT_TRUE(pumpUntil([&] { return chooser.progBar != nullptr; }));
        auto& bar = *chooser.progBar;
        bar.fromField.setText(juce::String(gigSplit));
        bar.toField.setText(juce::String(otherSong));
        click(bar.startButton);
        ASSERT_TRUE(pumpUntil([&] { return bar.outcome.isNotEmpty(); }));
        main->show_RECEIVE_TRANSMIT(false, 0);
    }

    void OpenPage(int zone, int page)
    {
        openSetupEditor();
        auto& editor = *main->setupEditor;
        click(*editor.zoneButtons[zone]);
        click(buttonWithId(editor.pageButtons, page));
    }

    // Notches of the wheel over a field: up for a positive count.
    void Turn(juce::Component& field, int notches)
    {
        for (int n = 0; n < std::abs(notches); ++n)
            user->wheel(user->centreOf(field), notches > 0 ? 1.0f : -1.0f);
        everythingSentArrived();
    }

    static ZivBut& Button(WriteSnd& w, const char* caption)
    {
        return **std::find_if(w.buttons.begin(), w.buttons.end(),
                              [&](const ZivBut* b) { return b->caption == caption; });
    }
};

const SetupEditStep zoneVolume{"ZoneVolume", [](EditedSetupWriteThreads& t)
                               {
                                   t.OpenPage(0, SetupPageId::zone);
                                   t.Turn(t.main->setupEditor->zonePage->control(Setp_Zone::volume), -3);
                               }};

const SetupEditStep zoneProgramOnTheBrowser{"ZoneProgramOnTheBrowser", [](EditedSetupWriteThreads& t)
                                            {
                                                t.openSetupBrowser();
                                                t.Turn(*t.main->setupSelector->zones->programBoxes[0], 1);
                                                t.openSetupEditor();
                                            }};

const SetupEditStep commonAuxFxChannel{
    "CommonAuxFxChannel", [](EditedSetupWriteThreads& t)
    {
        t.OpenPage(0, SetupPageId::common);
        t.Turn(t.main->setupEditor->commonPage->control(Setp_Common::auxFxSlot), 1);
    }};

const WriteCase writeCases[] = {
    {zoneVolume, "Song2 Split"},
    {zoneVolume, nullptr},
    {zoneProgramOnTheBrowser, "Song2 Split"},
    {zoneProgramOnTheBrowser, nullptr},
    {commonAuxFxChannel, "Song2 Split"},
    {commonAuxFxChannel, nullptr},
};
} // namespace editedsetupwrite

using namespace editedsetupwrite;

// Received, chosen on the keypad, edited, WRITE offers a free number, the
// name is typed or kept, and one WRITE stores: the dialog closes, the number
// holds the edit byte for byte under the name, as the instrument's buffer
// and the screens do.
TEST_P(EditedSetupWriteThreads, OneWriteStoresTheEditUnderTheNameShown)
{
    const auto& c = GetParam();
    const auto held = cqstest::StoredObject(ObjType::setup, "Gig Split");
    sim().withMemory(
        [&](SimMemory& m)
        {
            m.objects[{ObjType::setup, gigSplit}] = held;
            m.objects[{ObjType::setup, otherSong}] = cqstest::StoredObject(ObjType::setup, "Other Song");
        });
    ReceiveSetups();
    chooseSetupOnKeypad(gigSplit);
    ASSERT_TRUE(pumpUntil([&] { return !state.SetupBeingRead() && AppsBuffer() == InstrumentsBuffer(); }));
    ASSERT_TRUE(AppsBuffer() == held);

    c.edit.make(*this);
    ASSERT_FALSE(InstrumentsBuffer() == held) << "the instrument took the edit";
    EXPECT_TRUE(AppsBuffer() == InstrumentsBuffer()) << "the screens hold the edit";

    click(*main->setupEditor->actionButtons[SetupEdit::writeIndex]);
    auto& w = cqstest::awaited([&] { return main->writeDialog.get(); });
    ASSERT_TRUE(pumpUntil([&] { return cqstest::Offered(w); }));
    const int id = w.lcd.number;
    EXPECT_EQ(id, otherSong + 1);
    if (c.typed != nullptr)
    {
        click(Button(w, "RENAME"));
        ASSERT_TRUE(w.renaming);
        cqstest::typeName(w.renameBox->nameEditor, c.typed);
        w.keyPressed(juce::KeyPress(juce::KeyPress::returnKey));
    }
    const juce::String name = c.typed != nullptr ? c.typed : "Gig Split";
    ASSERT_EQ(w.lcd.objName.trimEnd(), name);

    click(Button(w, "WRITE"));
    // Closed as stored, or says why not once it has heard the instrument.
    ASSERT_TRUE(pumpUntil(
        [&]
        {
            return main->writeDialog == nullptr ||
                   (w.statusLabel.isVisible() && !w.readingBuffer && w.storingId == 0 && w.askingId == 0);
        }));
    ASSERT_TRUE(main->writeDialog == nullptr) << w.statusLabel.getText();
    const auto written = Stored(id);
    EXPECT_EQ(NameOf(written), name);
    EXPECT_TRUE(PastName(written) == PastName(InstrumentsBuffer())) << "the edit, byte for byte";
    EXPECT_FALSE(PastName(written) == PastName(held));
    EXPECT_TRUE(PastName(AppsBuffer()) == PastName(written)) << "the screens hold what was stored";
}

INSTANTIATE_TEST_SUITE_P(Edits, EditedSetupWriteThreads, testing::ValuesIn(writeCases),
                         [](const auto& info)
                         {
                             const auto& c = info.param;
                             return std::string(c.edit.name) + (c.typed != nullptr ? "Renamed" : "NameKept");
                         });
