#include "AppScript.h"
#include "TestSimulator.h"
#include "base/AppFiles.h"
#include "link/MidiPortSystem.h"
#include "link/SettingsIni.h"
#include "sim/InstrumentSimulator.h"
#include "sim/SimMemory.h"

#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <string>

#include <sys/wait.h>

using cqstest::AppScript;
using cqstest::FreshHome;
using cqstest::ProgramsStoredIn;

// Starts the real application on a virtual X server (scripts/app-shot.sh) in a
// fresh home folder: its window stands at x 100, y 0 with 1024 by 768 pixels,
// shows the splash and then the frame with the program browser, which lists
// the FACTORY bank, takes a program when clicked, shows its channel panel
// with PARAMETERS and opens its editor with EDIT; the quit window button ends
// it with status 0, after the files kept between runs have been written.
TEST(AppWindow, StartsShowsTheSplashThenTheProgramBrowserAndQuitsThroughTheWindowButton)
{
    const AppScript driver("app-shot.sh");
    if (driver.cannotRun.isNotEmpty()) GTEST_SKIP() << driver.cannotRun;
    FreshHome home;
    juce::TemporaryFile picture(".png"), browserPicture(".png"), editorPicture(".png"), panelPicture(".png");
    ASSERT_EQ(
        driver.run({picture.getFile().getFullPathName(), browserPicture.getFile().getFullPathName(),
                    editorPicture.getFile().getFullPathName(), panelPicture.getFile().getFullPathName()},
                   "CQS_APP_HOME=" + home.folder.getFullPathName().quoted()),
        0);

    const auto shot = juce::ImageFileFormat::loadFrom(picture.getFile());
    ASSERT_TRUE(shot.isValid());
    EXPECT_EQ(shot.getWidth(), 1024);
    EXPECT_EQ(shot.getHeight(), 384);
    // The splash half and the frame half differ.
    int differing = 0;
    for (int y = 0; y < 384; y += 8)
        for (int x = 0; x < 512; x += 8)
            if (shot.getPixelAt(x, y) != shot.getPixelAt(x + 512, y)) ++differing;
    EXPECT_GT(differing, 1000);

    // The browser, at (16, 126) of the content inside the window's 4-pixel
    // border: the FACTORY button's lamp alone is lit, and the seventh row of
    // the list, the program chosen, alone has its text drawn bright.
    const auto browser = juce::ImageFileFormat::loadFrom(browserPicture.getFile());
    ASSERT_TRUE(browser.isValid());
    ASSERT_EQ(browser.getBounds(), juce::Rectangle<int>(1024, 768));
    const juce::Point<int> origin(4 + 16, 4 + 126);
    const auto lamp = [&](int buttonY)
    { return browser.getPixelAt(origin.x + 354, origin.y + buttonY + 24); };
    EXPECT_GT(lamp(76).getBrightness(), 0.8f);
    EXPECT_LT(lamp(30).getBrightness(), 0.4f);
    EXPECT_LT(lamp(122).getBrightness(), 0.4f);
    const auto brightestText = [&](int row)
    {
        float most = 0.0f;
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 200; ++x)
                most = std::max(
                    most,
                    browser.getPixelAt(origin.x + 40 + x, origin.y + 24 + row * 34 + y).getBrightness());
        return most;
    };
    const float chosen = brightestText(6);
    for (int row = 0; row < 16; ++row)
    {
        if (row != 6)
        {
            EXPECT_LT(brightestText(row), chosen - 0.1f) << row;
        }
    }

    // The channel panel over the browser: the list is gone under the
    // panel's picture, the level fader's lamps at (362, 26) are lit, and
    // below the controls the panel is its plain dark fill.
    const auto panel = juce::ImageFileFormat::loadFrom(panelPicture.getFile());
    ASSERT_TRUE(panel.isValid());
    ASSERT_EQ(panel.getBounds(), juce::Rectangle<int>(1024, 768));
    int covered = 0;
    for (int y = 0; y < 560; y += 4)
        for (int x = 0; x < 280; x += 4)
            if (panel.getPixelAt(origin.x + 10 + x, origin.y + 10 + y) !=
                browser.getPixelAt(origin.x + 10 + x, origin.y + 10 + y))
                ++covered;
    EXPECT_GT(covered, 5000);
    int litLamps = 0;
    for (int y = 26; y < 170; ++y)
    {
        const auto c = panel.getPixelAt(origin.x + 320 + 42, origin.y + y);
        if (c.getRed() > 180 && c.getRed() > c.getBlue() + 60) ++litLamps;
    }
    EXPECT_GT(litLamps, 20);
    const auto fill = panel.getPixelAt(origin.x + 500, origin.y + 600);
    EXPECT_EQ(fill.getRed(), 0x13);
    EXPECT_EQ(fill.getGreen(), 0x13);
    EXPECT_EQ(fill.getBlue(), 0x13);

    // EDIT put the program's editor in the browser's place: its FACTORY lamp
    // is gone, and most of the main area below the mixer strip changed.
    const auto editor = juce::ImageFileFormat::loadFrom(editorPicture.getFile());
    ASSERT_TRUE(editor.isValid());
    EXPECT_LT(editor.getPixelAt(origin.x + 354, origin.y + 76 + 24).getBrightness(), 0.4f);
    int changed = 0, all = 0;
    for (int y = origin.y; y < 760; y += 4)
        for (int x = origin.x; x < 1000; x += 4, ++all)
            if (editor.getPixelAt(x, y) != browser.getPixelAt(x, y)) ++changed;
    EXPECT_GT(changed, all / 2);

    // The application folder of that home holds what quitting wrote.
    AppFiles::SetUserDataRootForTests(home.folder.getChildFile(".config"));
    // The settings carry the content's size, known only once the window
    // stood: they were written on the way out.
    const auto settings = SettingsIni::StringToArray(SettingsIni::OpenFileStr(AppFiles::SettingsFile()));
    ASSERT_GE(settings.size(), 8) << AppFiles::SettingsFile().getFullPathName();
    EXPECT_GT(settings[6].getIntValue(), 0);
    EXPECT_GT(settings[7].getIntValue(), 0);
    EXPECT_TRUE(AppFiles::Arrangement().existsAsFile()) << AppFiles::Arrangement().getFullPathName();
    // Every bank that starts filled from factory data is written back.
    for (const auto& bank :
         {AppFiles::DataFileProgram(), AppFiles::DataFileSetup(), AppFiles::DataFileFXChain(),
          AppFiles::DataFileKeyMap(), AppFiles::DataFilePatInt(), AppFiles::DataFilePatShift(),
          AppFiles::DataFilePatVel()})
        EXPECT_GT(bank.getSize(), 0) << bank.getFullPathName();
}

// A fresh start scans the ports and finds the simulator, which the settings
// then keep; the setup panel and a bulk receive open from the screens; the
// next start opens that pair again.
TEST(AppWindow, PortScanFindsTheSimulatorAndTheNextStartKeepsItsPair)
{
    const AppScript driver("app-midi-shot.sh");
    if (driver.cannotRun.isNotEmpty()) GTEST_SKIP() << driver.cannotRun;
    FreshHome home;
    const auto pictures = home.folder.getChildFile("pictures");
    pictures.createDirectory();
    const auto run = [&](bool shots)
    {
        juce::StringArray args{home.folder.getChildFile("home").getFullPathName()};
        if (shots)
            args.addArray({pictures.getChildFile("setup.png").getFullPathName(),
                           pictures.getChildFile("receive.png").getFullPathName()});
        return driver.run(args);
    };
    const auto savedPair = [&]
    {
        AppFiles::SetUserDataRootForTests(home.folder.getChildFile("home/.config"));
        const auto settings = SettingsIni::StringToArray(SettingsIni::OpenFileStr(AppFiles::SettingsFile()));
        AppFiles::SetUserDataRootForTests({});
        return juce::StringArray{settings[SettingsIni::midiInPort], settings[SettingsIni::midiOutPort]};
    };
    const juce::StringArray simulatorPair{
        juce::String(MidiPortSystem::getInputDevices().indexOf(SimulatorPort::portName) + 1),
        juce::String(MidiPortSystem::getOutputDevices().indexOf(SimulatorPort::portName) + 1)};

    ASSERT_EQ(run(true), 0);
    EXPECT_EQ(savedPair(), simulatorPair);
    const auto setup = juce::ImageFileFormat::loadFrom(pictures.getChildFile("setup.png"));
    ASSERT_TRUE(setup.isValid());
    // Both port lamps of the setup panel are lit.
    EXPECT_EQ(setup.getPixelAt(4 + 20 + 295, 4 + 120 + 72), juce::Colours::red);
    EXPECT_EQ(setup.getPixelAt(4 + 20 + 295, 4 + 120 + 122), juce::Colours::red);

    ASSERT_EQ(run(false), 0);
    EXPECT_EQ(savedPair(), simulatorPair);
}

// MULTI on the top bar shows the setup browser on the factory setups of the
// instrument the port scan found (the simulator), with the zones of setup 1
// beside the list; its EDIT opens the setup editor, whose zone button 2 shows
// that zone and whose SLIDER button its slider rows (scripts/app-setup-shot.sh).
TEST(AppWindow, MultiModeShowsTheSetupBrowserAndItsEditTheSetupEditor)
{
    const AppScript driver("app-setup-shot.sh");
    if (driver.cannotRun.isNotEmpty()) GTEST_SKIP() << driver.cannotRun;
    FreshHome pictures;
    const auto browserFile = pictures.folder.getChildFile("setup-browser.png");
    const auto editorFile = pictures.folder.getChildFile("setup-editor.png");
    const auto rowsFile = pictures.folder.getChildFile("setup-controllers.png");
    ASSERT_EQ(
        driver.run({browserFile.getFullPathName(), editorFile.getFullPathName(), rowsFile.getFullPathName()}),
        0);

    const auto browser = juce::ImageFileFormat::loadFrom(browserFile);
    const auto editor = juce::ImageFileFormat::loadFrom(editorFile);
    ASSERT_TRUE(browser.isValid());
    ASSERT_TRUE(editor.isValid());
    const auto lightIn = [](const juce::Image& img, juce::Rectangle<int> area)
    {
        int n = 0;
        for (int y = area.getY(); y < area.getBottom(); ++y)
            for (int x = area.getX(); x < area.getRight(); ++x)
                if (img.getPixelAt(x, y).getPerceivedBrightness() > 0.6f) ++n;
        return n;
    };
    // The window's border is 4 pixels; the browser lies in the main area at
    // (16, 64), its zone rows 28 pixels apart. The factory setups hold 4 to 8
    // zones: the first ones name their programs, the rows after them are empty.
    int zones = 0;
    while (zones < 16 && lightIn(browser, {4 + 16 + 335, 4 + 64 + 183 + 28 * zones, 140, 22}) > 20) ++zones;
    EXPECT_GE(zones, 4);
    EXPECT_LE(zones, 8);
    EXPECT_EQ(lightIn(browser, {4 + 16 + 335, 4 + 64 + 183 + 28 * zones, 140, 22}), 0);
    // The editor: its page column and the open page's title.
    EXPECT_GT(lightIn(editor, {4 + 16 + 10, 4 + 64 + 174, 87, 38}), 20);
    EXPECT_GT(lightIn(editor, {4 + 16 + 110 + 44, 4 + 64 + 160 + 16, 90, 14}), 10);

    // SLIDER put its rows in the ZONE page's place, with legible captions.
    const auto rows = juce::ImageFileFormat::loadFrom(rowsFile);
    ASSERT_TRUE(rows.isValid());
    const juce::Rectangle<int> page{4 + 16 + 110, 4 + 64 + 160, 840, 456};
    EXPECT_GT(lightIn(rows, page), 500);
    int changed = 0;
    for (int y = page.getY(); y < page.getBottom(); y += 2)
        for (int x = page.getX(); x < page.getRight(); x += 2)
            if (rows.getPixelAt(x, y) != editor.getPixelAt(x, y)) ++changed;
    EXPECT_GT(changed, 5000);
}

// The application runs once per application folder: started again on it
// while it runs, with its window off the screen, the later start ends by
// itself and brings the first window back, the only one shown, whatever its
// environment: with or without a runtime folder while the first has the
// other, its home folder through a link, a relative path or a bind mount
// (where the machine lets one be made). The program the
// first then stores is kept in the simulator's memory file
// (scripts/app-second-start.sh).
TEST(AppWindow, ALaterStartBringsTheRunningWindowBackAndEnds)
{
    const AppScript driver("app-second-start.sh");
    if (driver.cannotRun.isNotEmpty()) GTEST_SKIP() << driver.cannotRun;
    for (const char* environment :
         {"same", "runtime-first", "runtime-later", "linked-home", "relative-home", "bound-home"})
    {
        FreshHome home;
        const auto folder = home.folder.getChildFile("home");
        const int status = driver.run({"running", environment, folder.getFullPathName()});
        if (WIFEXITED(status) && WEXITSTATUS(status) == 77)
        {
            std::cout << environment << " skipped: the machine cannot make it\n";
            continue;
        }
        EXPECT_EQ(status, 0) << environment;
        AppFiles::SetUserDataRootForTests(folder.getChildFile(".config"));
        EXPECT_EQ(ProgramsStoredIn(AppFiles::SimulatorMemory()), 1) << environment;
    }
}

// A start while the running application is ending, its quit telling what it
// could not save, its quit clicked as it came forward for the start, or its
// process being killed, does not hand over to it: it takes its place once it
// has ended, shows its own window and quits through it
// (scripts/app-second-start.sh).
TEST(AppWindow, AStartWhileTheRunningOneEndsShowsItsOwnWindow)
{
    const AppScript driver("app-second-start.sh");
    if (driver.cannotRun.isNotEmpty()) GTEST_SKIP() << driver.cannotRun;
    for (const char* end : {"quitting", "quit-click", "killed"}) EXPECT_EQ(driver.run({end}), 0) << end;
}

// A start whose running application's quit is clicked at any moment in the
// two seconds after it began (before, while and after that one came forward
// for it) takes its place once it has ended and shows its own window: a
// start never ends without a window (scripts/app-second-start.sh).
TEST(AppWindow, AStartWhoseRunningOneQuitsMomentsLaterShowsItsOwnWindow)
{
    const AppScript driver("app-second-start.sh");
    if (driver.cannotRun.isNotEmpty()) GTEST_SKIP() << driver.cannotRun;
    for (const juce::String seconds : {"0.3", "1.08", "1.5", "2.0"})
        EXPECT_EQ(driver.run({"quit-after-" + seconds}), 0) << seconds;
}

// A start that cannot reach the running application (held still, its pipe
// removed) says why in a window of its own and on its standard error, and
// ends once that window is closed, without a second window of the
// application; the running one, let go on, comes forward for the next start
// (scripts/app-second-start.sh).
TEST(AppWindow, AStartThatCannotReachTheRunningOneSaysWhy)
{
    const AppScript driver("app-second-start.sh");
    if (driver.cannotRun.isNotEmpty()) GTEST_SKIP() << driver.cannotRun;
    EXPECT_EQ(driver.run({"unreachable"}), 0);
}

// A fast drag of the window's left border moves the edge with the pointer
// (scripts/app-window-border.sh), and the settings keep the content's new
// size; a start that changes nothing then writes the size it read.
TEST(AppWindow, TheLeftBorderFollowsAFastDragAndAnIdleStartKeepsTheSize)
{
    const AppScript driver("app-window-border.sh");
    if (driver.cannotRun.isNotEmpty()) GTEST_SKIP() << driver.cannotRun;
    FreshHome home;
    const auto run = [&](const char* steps) {
        return driver.run({home.folder.getChildFile("home").getFullPathName(), steps});
    };
    AppFiles::SetUserDataRootForTests(home.folder.getChildFile("home/.config"));
    const auto storedSize = []
    {
        const auto settings = SettingsIni::Load(AppFiles::SettingsFile());
        return settings[SettingsIni::editorWidth] + "x" + settings[SettingsIni::editorHeight];
    };

    ASSERT_EQ(run("drag"), 0);
    // The window of 1024 by 768 pixels, 200 wider, less its border of 4.
    EXPECT_EQ(storedSize(), "1216x760");

    auto settings = SettingsIni::Load(AppFiles::SettingsFile());
    settings.set(SettingsIni::editorWidth, "1022");
    settings.set(SettingsIni::editorHeight, "766");
    ASSERT_TRUE(SettingsIni::Save(AppFiles::SettingsFile(), settings));
    ASSERT_EQ(run("idle"), 0);
    EXPECT_EQ(storedSize(), "1022x766");
}

// The library window closes at the first click of DONE or CANCEL, also after
// APPLY: with no further input the window shows the screen under it again
// (scripts/app-library-close.sh).
TEST(AppWindow, TheLibraryClosesAtTheFirstClickAndUncoversTheScreen)
{
    const AppScript driver("app-library-close.sh");
    if (driver.cannotRun.isNotEmpty()) GTEST_SKIP() << driver.cannotRun;
    EXPECT_EQ(driver.run(), 0);
}

// A choice in the keyboard's channel menu, which reaches over the window's
// wooden side: with no further input the side shows again as it was
// (scripts/app-menu-close.sh).
TEST(AppWindow, AChoiceInAMenuLeavesNothingOfItOnTheWindow)
{
    const AppScript driver("app-menu-close.sh");
    if (driver.cannotRun.isNotEmpty()) GTEST_SKIP() << driver.cannotRun;
    EXPECT_EQ(driver.run(), 0);
}

// A run of the application driven by one case of scripts/app-quit-under.sh,
// which ends with the window's quit button.
class AppQuits : public ::testing::TestWithParam<const char*>
{
};

// The run ends with status 0, whatever was open or on its way when the quit
// button was clicked, and the quit saves what a quit saves.
TEST_P(AppQuits, WithStatusZeroAndSaves)
{
    const AppScript driver("app-quit-under.sh");
    if (driver.cannotRun.isNotEmpty()) GTEST_SKIP() << driver.cannotRun;
    FreshHome home;
    ASSERT_EQ(driver.run({home.folder.getChildFile("home").getFullPathName(), GetParam()}), 0);
    AppFiles::SetUserDataRootForTests(home.folder.getChildFile("home/.config"));
    EXPECT_TRUE(AppFiles::Arrangement().existsAsFile()) << AppFiles::Arrangement().getFullPathName();
    EXPECT_TRUE(AppFiles::SettingsFile().existsAsFile()) << AppFiles::SettingsFile().getFullPathName();
}

namespace
{
std::string quitCaseName(const ::testing::TestParamInfo<const char*>& info)
{
    return juce::String(info.param).replaceCharacter('-', '_').toStdString();
}
} // namespace

// Whatever dialog, question, chooser or menu is open, the quit button quits.
INSTANTIATE_TEST_SUITE_P(UnderEveryWindow, AppQuits,
                         ::testing::Values("splash", "about", "midi-setup", "port-menu", "receive-chooser",
                                           "transfer-dialog", "keyboard-channel-menu", "write-dialog",
                                           "layer-copy-menu", "library", "library-question",
                                           "library-load-chooser", "library-save-chooser",
                                           "library-new-folder", "library-overwrite-question"),
                         quitCaseName);

// The library takes the user's fast double actions, a click that opens a file
// chooser or closes the library and one right behind it, and goes on whole:
// to its CANCEL, then the quit.
INSTANTIATE_TEST_SUITE_P(AfterAFastDoubleAction, AppQuits,
                         ::testing::Values("load-then-library", "load-then-cancel", "cancel-then-load",
                                           "save-then-library", "save-then-done", "clear-yes-then-library",
                                           "load-yes-then-library"),
                         quitCaseName);
