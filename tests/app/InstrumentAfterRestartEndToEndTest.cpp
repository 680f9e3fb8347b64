#include "ByteHelpers.h"
#include "app/RestartFixture.h"
#include "base/AppFiles.h"
#include "base/BarCode.h"
#include "base/ObjType.h"
#include "base/ParamRows.h"
#include "link/AutoParamTable.h"
#include "model/ObjProgramEditClass.h"
#include "model/PlugBank.h"
#include "progedit/B3drawers.h"
#include "progedit/ProgComm_CommonCont.h"
#include "progedit/ProgComm_FXCont.h"
#include "progedit/ProgramEdit.h"
#include "widgets/WidgetTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

// The musician quits and starts the application again while the instrument
// stays on: after the start every screen shows what the instrument holds for
// each channel and the playing mode it is in, and the start changes nothing
// the instrument holds. Two starts on one home and one simulator memory.
namespace
{
using APT = AutoParamTable;
using cqstest::AppRun;
using cqstest::RestartedMusician;
using cqstest::ScreensFixture;

// The channel the window shows at a start, and another.
constexpr int firstChannel = 0, secondChannel = 1;
constexpr int hallIvoriesProgram = 7;
constexpr int smokyDrawbarsProgram = 159; // an organ
constexpr int fourFootController = 23, rotaryController = 81;
constexpr int restartSetup = 5;

std::unique_ptr<ObjProgramEditClass> programOf(const juce::MemoryBlock& image)
{
    auto program = std::make_unique<ObjProgramEditClass>();
    program->SetProgram(image);
    return program;
}

juce::MemoryBlock banksProgram(AppRun& run, int number)
{
    return run.state().road.Read([&] { return run.state().qn8.programBank->store.GetItem(number); });
}

// Every channel's edit buffer of the application holds what the
// instrument's holds.
bool everyChannelAsTheInstrument(AppRun& run)
{
    for (int c = 0; c < SimMemory::numChannels; ++c)
        if (appsProgram(run, c) != instrumentsProgram(run, c)) return false;
    return true;
}

// The entry of the program's Virtual Parameter Table that the controller
// plays; -1 for none.
int entryOf(const ObjProgramEditClass& program, int controller)
{
    for (int k = 0; k < program.get_Item_Count_VP(); ++k)
        if (program.get_vp_midi_cc(k) == controller) return k;
    return -1;
}

// A row of the channel changed as the mixer and the channel panel change it.
void changeRow(AppRun& run, int row, int value)
{
    run.processor->PARAM_CHANGE(row, value, true, false, false, true);
}

juce::String slotName(const NameSlot& slot)
{
    return slot.nameLine2.isEmpty() ? slot.nameLine1 : slot.nameLine1 + " " + slot.nameLine2;
}

juce::String panelValue(MainComp& m, int row)
{
    const auto& panel = *m.channelPanel;
    for (int i = 0; i < panel.controlCount; ++i)
        if (panel.controls[i]->id == row) return juce::String(panel.controls[i]->value);
    return "not on the panel";
}

juce::String mixerValue(MainComp& m, int k)
{
    return juce::String(m.mixer->channels[firstChannel]->controls[k]->value);
}

ProgramEditShell& editorOnShow(MainComp& m)
{
    if (ScreensFixture::up(m.organEditor.get())) return *m.organEditor;
    return *m.programEditor;
}

// A value of the channel's program changed on the instrument before the
// quit, as the instrument holds it and as each screen that shows it reads it
// (nullptr: the screen does not show it).
struct ChannelValue
{
    const char* what;
    int program;
    void (*change)(AppRun&);
    juce::String (*held)(const ObjProgramEditClass&);
    juce::String (*mixer)(MainComp&);
    juce::String (*panel)(MainComp&);
    // The controller whose entry the Virtual Parameter Table shows; 0 for none.
    int tableController;
    juce::String (*editor)(MainComp&);
};

using FX = ProgComm_FXCont;
using CM = ProgComm_CommonCont;
using PEC = ObjProgramEditClass;
constexpr int channelRow(int k)
{
    return APT::ChannelRow(firstChannel, k);
}
constexpr int ccRow(int cc)
{
    return APT::CcRow(firstChannel, cc);
}

const ChannelValue channelValues[] = {
    {"level", hallIvoriesProgram, [](AppRun& r) { changeRow(r, channelRow(ParamRows::level), -36); },
     [](const PEC& p) { return juce::String(p.Common_OutGain()); },
     [](MainComp& m) { return mixerValue(m, ParamRows::level); },
     [](MainComp& m) { return panelValue(m, channelRow(ParamRows::level)); }, 0,
     [](MainComp& m) { return juce::String(m.programEditor->commonPanel->controls[CM::outGain]->value); }},
    {"pan", hallIvoriesProgram, [](AppRun& r) { changeRow(r, channelRow(ParamRows::pan), -40); },
     [](const PEC& p) { return juce::String(p.Common_OutPan()); },
     [](MainComp& m) { return mixerValue(m, ParamRows::pan); },
     [](MainComp& m) { return panelValue(m, channelRow(ParamRows::pan)); }, 0,
     [](MainComp& m) { return juce::String(m.programEditor->commonPanel->controls[CM::outPan]->value); }},
    {"Aux 1 send", hallIvoriesProgram, [](AppRun& r) { changeRow(r, channelRow(ParamRows::aux1Level), 101); },
     [](const PEC& p) { return juce::String(p.Common_Aux_1_Send()); },
     [](MainComp& m) { return mixerValue(m, ParamRows::aux1Level); },
     [](MainComp& m) { return panelValue(m, channelRow(ParamRows::aux1Level)); }, 0,
     [](MainComp& m) { return juce::String(m.programEditor->fxPanel->controls[FX::aux1Send]->value); }},
    {"the 4' drawbar's entry", smokyDrawbarsProgram,
     [](AppRun& r) { changeRow(r, ccRow(fourFootController), 56); },
     [](const PEC& p) { return juce::String(p.get_vp_value(entryOf(p, fourFootController))); }, nullptr,
     [](MainComp& m) { return panelValue(m, ccRow(fourFootController)); }, fourFootController,
     [](MainComp& m) { return juce::String(m.organEditor->drawbars->drawbars[3]->value); }},
    {"the Rotary switch's entry", smokyDrawbarsProgram,
     [](AppRun& r) { changeRow(r, ccRow(rotaryController), 127); },
     [](const PEC& p) { return juce::String(p.get_vp_value(entryOf(p, rotaryController))); }, nullptr,
     [](MainComp& m) { return panelValue(m, ccRow(rotaryController)); }, rotaryController, nullptr},
    // Renamed on the instrument's own panel: no message of this side names
    // an edit buffer.
    {"the name", hallIvoriesProgram,
     [](AppRun& r)
     {
         r.sim().changeOnPanel(
             [](SimMemory& m)
             {
                 auto& edit = m.programEdit[firstChannel];
                 const juce::String name("Panel Renamed");
                 for (int i = 0; i < 20; ++i) edit[i] = static_cast<char>(i < name.length() ? name[i] : ' ');
             });
     },
     [](const PEC& p) { return p.GETNAME().trimEnd(); },
     [](MainComp& m) { return slotName(*m.mixer->header.slots[firstChannel]); },
     [](MainComp& m) { return m.channelPanel->lcd->objName.trimEnd(); }, 0,
     [](MainComp& m) { return editorOnShow(m).display.objName.trimEnd(); }},
};
} // namespace

// The channel the window shows, its program's value changed on the
// instrument, then the application quit and started again: the mixer strip
// and the channel panel, on show while the start reads the channel, show the
// instrument's value, and so do the Virtual Parameter Table and the editor
// opened after; the application's edit buffer holds the instrument's bytes.
TEST_F(SimulatorRestartThreads, EveryScreenShowsTheChannelAsTheInstrumentHoldsItAfterARestart)
{
    for (const auto& c : channelValues)
    {
        SCOPED_TRACE(c.what);
        {
            AppRun first;
            RestartedMusician musician(first);
            ASSERT_TRUE(musician.started);
            choose(first, firstChannel, c.program);
            const auto stored = programOf(instrumentsProgram(first, firstChannel));
            c.change(first);
            ASSERT_TRUE(pumpUntil(
                [&]
                { return c.held(*programOf(instrumentsProgram(first, firstChannel))) != c.held(*stored); }));
        }

        AppRun second;
        RestartedMusician musician(second);
        ASSERT_TRUE(musician.started);
        auto& main = *second.main;
        musician.user.click(*main.programSelector->functionButtons[iPrgSelClass::parametersIndex]);
        ASSERT_TRUE(pumpUntil([&] { return ScreensFixture::up(main.channelPanel.get()); }));

        const auto held = instrumentsProgram(second, firstChannel);
        const auto program = programOf(held);
        const auto value = c.held(*program);
        ASSERT_NE(value, c.held(*programOf(banksProgram(second, c.program))));
        ASSERT_TRUE(pumpUntil([&] { return appsProgram(second, firstChannel) == held; }));
        // On show meanwhile, they are redrawn as the parts arrive.
        if (c.mixer != nullptr)
        {
            EXPECT_TRUE(pumpUntil([&] { return c.mixer(main) == value; })) << "mixer: " << c.mixer(main);
        }
        EXPECT_TRUE(pumpUntil([&] { return c.panel(main) == value; })) << "channel panel: " << c.panel(main);

        musician.user.click(*main.channelPanel->lcd);
        ASSERT_TRUE(pumpUntil([&] { return ScreensFixture::up(main.programSelector.get()); }));
        if (c.tableController != 0)
        {
            musician.user.click(*main.programSelector->functionButtons[iPrgSelClass::infoIndex]);
            ASSERT_TRUE(pumpUntil([&] { return ScreensFixture::up(main.vptPanel.get()); }));
            const int entry = entryOf(*program, c.tableController);
            ASSERT_GE(entry, 0);
            EXPECT_EQ(main.vptPanel->grid->getCaption(entry, 5), value) << "table";
            musician.user.click(buttonWithId(main.vptPanel->buttons, VinfoPclass::idClose));
            ASSERT_TRUE(pumpUntil([&] { return !ScreensFixture::up(main.vptPanel.get()); }));
            musician.bar(BarCode::program);
            ASSERT_TRUE(pumpUntil([&] { return ScreensFixture::up(main.programSelector.get()); }));
        }
        if (c.editor != nullptr)
        {
            musician.user.click(*main.programSelector->functionButtons[iPrgSelClass::editIndex]);
            ASSERT_TRUE(pumpUntil(
                [&] {
                    return ScreensFixture::up(main.programEditor.get()) ||
                           ScreensFixture::up(main.organEditor.get());
                }));
            cqstest::settle();
            EXPECT_EQ(c.editor(main), value) << "editor";
        }
        EXPECT_EQ(cqstest::bytesOf(appsProgram(second, firstChannel)), cqstest::bytesOf(held));
    }
}

// Channel 2 played "Smoky Drawbars", written to 1025 under its own name;
// from channel 1 "Hall Ivories" was written over 1025, and channel 2 still
// holds the organ. After a start the mixer names channel 2's program as its
// edit buffer does, its editor is the organ's, and WRITE with Return stores
// the organ under the organ's name: one program's name and sound.
namespace
{
void showChannel(RestartedMusician& musician, int channel)
{
    auto& main = *musician.run.main;
    musician.user.click(*main.mixer->header.slots[channel]);
    ASSERT_TRUE(pumpUntil(
        [&]
        {
            return ScreensFixture::up(main.programSelector.get()) &&
                   main.programSelector->grid->listChannel == channel;
        }));
    cqstest::settle();
}

void openEditor(RestartedMusician& musician)
{
    auto& main = *musician.run.main;
    musician.user.click(*main.programSelector->functionButtons[iPrgSelClass::editIndex]);
    ASSERT_TRUE(pumpUntil(
        [&] {
            return ScreensFixture::up(main.programEditor.get()) || ScreensFixture::up(main.organEditor.get());
        }));
    cqstest::settle();
}

// WRITE in the editor on show, the number the write dialog offers or the one
// picked in its list, then Return: stored and read back. A number this run
// has seen, as one it stored and read back, is replaced by that one Return.
void writeFromTheEditor(RestartedMusician& musician, int number)
{
    auto& main = *musician.run.main;
    musician.user.click(buttonWithId(editorOnShow(main).buttons, ProgramEditShell::idWrite));
    ASSERT_TRUE(pumpUntil([&] { return main.writeDialog != nullptr && main.writeDialog->isVisible(); }));
    auto& dialog = *main.writeDialog;
    if (number != 0)
    {
        dialog.grid->SelectItem(number, true);
        cqstest::drainMessages();
        ASSERT_EQ(dialog.lcd.number, number);
    }
    dialog.keyPressed(juce::KeyPress(juce::KeyPress::returnKey));
    ASSERT_TRUE(pumpUntil([&] { return main.writeDialog == nullptr; }));
}

constexpr int writtenFirst = 1025, writtenAfterRestart = 1026;

// A program's bytes after its name.
cqstest::Bytes soundOf(const juce::MemoryBlock& program)
{
    constexpr size_t nameLength = 20;
    if (program.getSize() < nameLength) return {};
    return cqstest::bytesOf(static_cast<const char*>(program.getData()) + nameLength,
                            program.getSize() - nameLength);
}
} // namespace

TEST_F(SimulatorRestartThreads, WriteAfterARestartStoresTheNameAndSoundOfOneProgram)
{
    {
        AppRun first;
        RestartedMusician musician(first);
        ASSERT_TRUE(musician.started);
        showChannel(musician, secondChannel);
        choose(first, secondChannel, smokyDrawbarsProgram);
        openEditor(musician);
        writeFromTheEditor(musician, 0);
        ASSERT_EQ(first.state().Get_CUR_PROGRAM(secondChannel), writtenFirst);

        showChannel(musician, firstChannel);
        choose(first, firstChannel, hallIvoriesProgram);
        openEditor(musician);
        writeFromTheEditor(musician, writtenFirst);
        ASSERT_TRUE(pumpUntil(
            [&]
            {
                return first.sim().withMemory([](SimMemory& m) { return m.channelProgram[firstChannel]; }) ==
                       writtenFirst;
            }));
    }

    AppRun second;
    RestartedMusician musician(second);
    ASSERT_TRUE(musician.started);
    const auto organ = instrumentsProgram(second, secondChannel);
    const auto organName = programOf(organ)->GETNAME().trimEnd();
    ASSERT_EQ(organName, programOf(banksProgram(second, smokyDrawbarsProgram))->GETNAME().trimEnd());
    ASSERT_NE(programOf(banksProgram(second, writtenFirst))->GETNAME().trimEnd(), organName);

    EXPECT_TRUE(pumpUntil([&] { return everyChannelAsTheInstrument(second); }));
    cqstest::settle();
    const auto& slot = *second.main->mixer->header.slots[secondChannel];
    EXPECT_EQ(slot.numberText, juce::String(writtenFirst).paddedLeft('0', 4));
    EXPECT_EQ(slotName(slot), organName);

    showChannel(musician, secondChannel);
    EXPECT_EQ(second.main->programSelector->lcd->objName.trimEnd(), organName);
    openEditor(musician);
    EXPECT_TRUE(ScreensFixture::up(second.main->organEditor.get()));
    EXPECT_EQ(editorOnShow(*second.main).display.objName.trimEnd(), organName);
    writeFromTheEditor(musician, 0);

    const auto stored = second.stored(ObjType::program, writtenAfterRestart);
    ASSERT_EQ(stored.getSize(), organ.getSize());
    EXPECT_EQ(programOf(stored)->GETNAME().trimEnd(), organName);
    EXPECT_EQ(soundOf(stored), soundOf(organ));
}

// The playing mode the musician left the instrument in, and its setup, kept
// by a start: the application opens in that mode, as the arrangement file
// keeps it, and sends no mode; the instrument stays as it was. A file that
// keeps no valid mode opens Program mode, still sending none.
namespace
{
struct ModeAfterRestart
{
    const char* what;
    // Program mode chosen after the setup.
    bool programAfter;
    // What becomes of the arrangement file while the application is off.
    std::function<void(const juce::File&)> meanwhile;
    int shown;
};

// The file's mode byte set to the value, the rest as the quit wrote it.
std::function<void(const juce::File&)> modeByte(int mode)
{
    return [mode](const juce::File& f)
    {
        juce::MemoryBlock bytes;
        ASSERT_TRUE(f.loadFileAsData(bytes));
        ASSERT_EQ(bytes.getSize(), PlugBank::settingsBlockSize);
        bytes[PlugBank::settingsHeadSize + 58] = static_cast<char>(mode);
        f.replaceWithData(bytes.getData(), bytes.getSize());
    };
}

const ModeAfterRestart modesAfterRestart[] = {
    {"Multi mode", false, nullptr, 2},
    {"Program mode after Multi mode", true, nullptr, 1},
    {"a file keeping mode 0", false, modeByte(0), 1},
    {"a file keeping mode 3", false, modeByte(3), 1},
    {"no arrangement file", false, [](const juce::File& f) { f.deleteFile(); }, 1},
};

// The playing modes the instrument was told in this run.
std::vector<int> modesSentIn(AppRun& run)
{
    std::vector<int> modes;
    for (const auto& e : run.sim().getQarEdits())
        if (e.domain == InstrumentSimulator::playingModeDomain &&
            e.param == InstrumentSimulator::playingModeParam)
            modes.push_back(e.value);
    return modes;
}

std::pair<int, int> instrumentsModeAndSetup(AppRun& run)
{
    return run.sim().withMemory([](SimMemory& m) { return std::pair(m.playingMode, m.currentSetup); });
}
} // namespace

TEST_F(SimulatorRestartThreads, AStartKeepsThePlayingModeAndItsSetup)
{
    for (const auto& c : modesAfterRestart)
    {
        SCOPED_TRACE(c.what);
        std::pair<int, int> left;
        {
            AppRun first;
            RestartedMusician musician(first);
            ASSERT_TRUE(musician.started);
            musician.chooseSetup(restartSetup);
            if (c.programAfter) musician.bar(BarCode::program);
            const int mode = c.programAfter ? 1 : 2;
            ASSERT_TRUE(pumpUntil([&] { return instrumentsModeAndSetup(first).first == mode; }));
            left = instrumentsModeAndSetup(first);
        }
        if (c.meanwhile) c.meanwhile(AppFiles::Arrangement());

        AppRun second;
        RestartedMusician musician(second);
        ASSERT_TRUE(musician.started);
        ASSERT_TRUE(pumpUntil([&] { return everyChannelAsTheInstrument(second); }));
        cqstest::settle();
        auto& main = *second.main;
        EXPECT_EQ(main.screenMode, c.shown);
        EXPECT_EQ(second.state().qn8.playingMode, c.shown);
        EXPECT_EQ(main.appBar->buttons[AppBar::multiIndex]->value, c.shown == 2);
        EXPECT_EQ(main.appBar->buttons[AppBar::programIndex]->value, c.shown == 1);
        if (c.shown == 2)
        {
            ASSERT_TRUE(ScreensFixture::up(main.setupSelector.get()));
            EXPECT_EQ(main.setupSelector->lcd->number, restartSetup);
        }
        else
        {
            EXPECT_TRUE(ScreensFixture::up(main.programSelector.get()));
        }
        EXPECT_EQ(modesSentIn(second), std::vector<int>{});
        EXPECT_EQ(instrumentsModeAndSetup(second), left);
    }
}

// The musician's last run leaves the instrument in Program or Multi mode; a
// start with nothing touched, then a quit, leaves the simulator's memory, as
// its file keeps it, byte for byte as it was.
TEST_F(SimulatorRestartThreads, AnIdleStartAndQuitLeaveTheInstrumentsMemoryAsItWas)
{
    for (const bool multi : {false, true})
    {
        SCOPED_TRACE(multi ? "Multi mode" : "Program mode");
        {
            AppRun first;
            RestartedMusician musician(first);
            ASSERT_TRUE(musician.started);
            choose(first, secondChannel, smokyDrawbarsProgram);
            changeRow(first, APT::ChannelRow(firstChannel, ParamRows::level), -20);
            changeRow(first, APT::CcRow(secondChannel, fourFootController), 90);
            if (multi)
                musician.chooseSetup(restartSetup);
            else
                musician.bar(BarCode::program);
            ASSERT_TRUE(pumpUntil(
                [&]
                {
                    return programOf(instrumentsProgram(first, firstChannel))->Common_OutGain() == -20 &&
                           first.sim().withMemory([](SimMemory& m) { return m.playingMode; }) ==
                               (multi ? 2 : 1);
                }));
        }
        const auto file = AppFiles::SimulatorMemory();
        juce::MemoryBlock before, after;
        ASSERT_TRUE(file.loadFileAsData(before));
        {
            AppRun second;
            RestartedMusician musician(second);
            ASSERT_TRUE(musician.started);
            EXPECT_TRUE(pumpUntil([&] { return everyChannelAsTheInstrument(second); }));
            second.state().getPOLL();
            ASSERT_TRUE(pumpUntil(
                [&]
                {
                    const juce::ScopedLock sl(second.state().stateLock);
                    return second.state().deviceAnswered;
                }));
            cqstest::settle();
        }
        ASSERT_TRUE(file.loadFileAsData(after));
        EXPECT_EQ(cqstest::bytesOf(after), cqstest::bytesOf(before));
    }
}
