#include "app/AboutPanel.h"
#include "app/AppBar.h"
#include "app/AppFoot.h"
#include "base/BarCode.h"
#include "base/Notices.h"
#include "base/ProjectVersion.h"
#include "widgets/TextProbe.h"
#include "widgets/WidgetTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

namespace
{
int heard(const ChangeRecorder& r, juce::ChangeBroadcaster* s)
{
    return static_cast<int>(std::count(r.sources.begin(), r.sources.end(), s));
}
} // namespace

TEST(AppBar, ButtonsStandWhereTheBarPutsThemAndReportTheirIds)
{
    AppBar bar;
    EXPECT_EQ(bar.getWidth(), 1024);
    EXPECT_EQ(bar.getHeight(), 64);
    struct Expect
    {
        const char* caption;
        int id;
        juce::Rectangle<int> bounds;
        bool led;
    };
    const Expect expected[] = {
        {"PROGRAM", 301, {50, 12, 96, 44}, true}, {"MULTI", 302, {151, 12, 96, 44}, true},
        {"MIDI", 77, {494, 12, 66, 44}, false},   {"KEYS", 967, {565, 12, 66, 44}, false},
        {"MIXER", 816, {272, 12, 96, 44}, false}, {"CONTROLS", 817, {373, 12, 96, 44}, false},
        {"ABOUT", 888, {636, 12, 66, 44}, false},
    };
    ASSERT_EQ(bar.buttons.size(), 7);
    ChangeRecorder rec;
    bar.addChangeListener(&rec);
    for (int i = 0; i < 7; ++i)
    {
        auto* b = bar.buttons[i];
        SCOPED_TRACE(expected[i].caption);
        EXPECT_EQ(b->caption, expected[i].caption);
        EXPECT_EQ(b->id, expected[i].id);
        EXPECT_EQ(b->getBounds(), expected[i].bounds);
        EXPECT_EQ(b->showLED, expected[i].led);
        EXPECT_EQ(b->textColour, 0xffeeeeeeu);
        EXPECT_TRUE(b->isVisible());

        rec.sources.clear();
        b->mouseDown(mouseAt(*b, 10, 10));
        settle();
        EXPECT_EQ(heard(rec, &bar), 1);
        EXPECT_EQ(bar.barCode, expected[i].id);
    }
    EXPECT_EQ(bar.buttons[AppBar::programIndex]->id, BarCode::program);
    EXPECT_EQ(bar.buttons[AppBar::multiIndex]->id, BarCode::multi);
    bar.removeChangeListener(&rec);
}

TEST(AppBar, MenuButtonReportsThroughTheBar)
{
    AppBar bar;
    ChangeRecorder rec;
    bar.addChangeListener(&rec);
    EXPECT_EQ(bar.menuButton->getBounds(), juce::Rectangle<int>(8, 18, 36, 36));
    // A release anywhere counts, even outside the button.
    bar.menuButton->mouseUp(mouseAt(*bar.menuButton, 200, 200));
    settle();
    ASSERT_EQ(rec.sources.size(), 1u);
    EXPECT_EQ(rec.sources[0], &bar);
    EXPECT_EQ(bar.barCode, BarCode::library);
    bar.removeChangeListener(&rec);
}

TEST(AppBar, EveryDragMovesAndAPlainClickSendsNothing)
{
    AppBar bar;
    bar.setBounds(0, 0, 1024, 64);
    ChangeRecorder rec;
    bar.addChangeListener(&rec);

    bar.mouseDown(mouseAt(bar, 800, 30));
    settle();
    EXPECT_TRUE(rec.sources.empty());

    bar.mouseDrag(mouseAt(bar, 820, 35));
    settle();
    bar.mouseDrag(mouseAt(bar, 850, 40));
    settle();
    EXPECT_EQ(heard(rec, &bar), 2);
    EXPECT_EQ(bar.barCode, BarCode::moveWindow);
    EXPECT_EQ(bar.downX, 800);
    EXPECT_EQ(bar.downY, 30);
    EXPECT_EQ(bar.dragX, 850);
    EXPECT_EQ(bar.dragY, 40);
    EXPECT_EQ(bar.winButtons->getBounds(), juce::Rectangle<int>(2, 1, 54, 22));
    bar.removeChangeListener(&rec);
}

TEST(WinMovCan, ReleaseOnThePressedZoneAloneCounts)
{
    struct Case
    {
        int downX, upX, upY;
        int broadcasts;
        int code;
    };
    const Case cases[] = {
        {5, 5, 10, 1, BarCode::quit},
        {5, 25, 10, 0, 0}, // pressed quit, released on minimise
        {5, 5, 40, 0, 0},
        {5, -3, 10, 0, 0}, // released below and left of the widget
        {25, 25, 10, 1, BarCode::minimise},
        {18, 34, 5, 1, BarCode::minimise},
        {40, 45, 10, 1, BarCode::fullScreen},
        {40, 60, 10, 0, 0}, // released right of the widget
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(juce::String(c.downX) + " -> " + juce::String(c.upX) + "," + juce::String(c.upY));
        WinMovCan w;
        w.setBounds(2, 1, 54, 22);
        ChangeRecorder rec;
        w.addChangeListener(&rec);
        w.mouseDown(mouseAt(w, c.downX, 10));
        w.mouseUp(mouseAt(w, c.upX, c.upY));
        settle();
        EXPECT_EQ(heard(rec, &w), c.broadcasts);
        if (c.broadcasts > 0)
        {
            EXPECT_EQ(w.code, c.code);
        }
        w.removeChangeListener(&rec);
    }
}

TEST(WinMovCan, HoverLightsOneZoneAndExitClearsAll)
{
    WinMovCan w;
    w.setBounds(0, 0, 54, 22);
    w.mouseMove(mouseAt(w, 3, 5));
    EXPECT_TRUE(w.quitHover);
    EXPECT_FALSE(w.minimiseHover || w.fullScreenHover);
    w.mouseMove(mouseAt(w, 26, 5));
    EXPECT_TRUE(w.minimiseHover);
    EXPECT_FALSE(w.quitHover || w.fullScreenHover);
    w.mouseMove(mouseAt(w, 50, 5));
    EXPECT_TRUE(w.fullScreenHover);
    EXPECT_FALSE(w.quitHover || w.minimiseHover);

    // The lit piece of the quit zone differs from the resting picture.
    const auto lit = snapshot(w);
    w.mouseExit(mouseAt(w, 80, 5));
    EXPECT_FALSE(w.quitHover || w.minimiseHover || w.fullScreenHover);
    const auto rest = snapshot(w);
    int differing = 0;
    for (int y = 2; y < 19; ++y)
        for (int x = 34; x < 50; ++x)
            if (lit.getPixelAt(x, y) != rest.getPixelAt(x, y)) ++differing;
    EXPECT_GT(differing, 0);
}

TEST(AppFoot, DrawerCodesAndDragPosition)
{
    AppFoot foot;
    foot.setBounds(16, 744, 1028, 20);
    ChangeRecorder rec;
    foot.addChangeListener(&rec);
    foot.mouseDown(mouseAt(foot, 100, 10));
    settle();
    EXPECT_EQ(foot.code, BarCode::drawerPress);
    foot.mouseDrag(mouseAt(foot, 104, -180));
    settle();
    EXPECT_EQ(foot.code, BarCode::drawerDrag);
    EXPECT_EQ(foot.dragX, 104);
    EXPECT_EQ(foot.dragY, -180);
    foot.mouseUp(mouseAt(foot, 104, -180));
    settle();
    EXPECT_EQ(foot.code, BarCode::drawerRelease);
    EXPECT_EQ(heard(rec, &foot), 3);
    foot.removeChangeListener(&rec);
}

TEST(AppFoot, StatusLinePaintsOnlyText)
{
    AppFoot foot;
    foot.setBounds(0, 0, 1028, 20);
    const auto blank = snapshot(foot);
    EXPECT_EQ(countPixels(blank, blank.getBounds(), [](juce::Colour c) { return c.getAlpha() > 0; }), 0);

    foot.statLabel_SetCaption(juce::String::repeatedString("OFF-LINE ", 80));
    const auto shot = snapshot(foot);
    const auto ink = [](juce::Colour c) { return c.getAlpha() > 0; };
    EXPECT_GT(countPixels(shot, {10, 3, 500, 14}, ink), 100);
    // A long text is cut at 500 pixels.
    EXPECT_EQ(countPixels(shot, {511, 0, 517, 20}, ink), 0);
    EXPECT_EQ(countPixels(shot, {0, 17, 1028, 3}, ink), 0);
}

// What the layers below tell stands after the connection text, in amber, the
// latest first, each once.
TEST(AppFoot, ANoticeToldShowsAfterTheConnectionText)
{
    Notices::Clear();
    AppFoot foot;
    foot.setBounds(0, 0, 1028, 20);
    foot.statLabel_SetCaption("OFF-LINE");
    Notices::Tell("Favorites.dat could not be written: No space left on device");
    Notices::Tell("Favorites.dat could not be written: No space left on device");
    cqstest::pumpUntil([&] { return !foot.notices.isEmpty(); });
    EXPECT_EQ(foot.notices,
              juce::StringArray({"Favorites.dat could not be written: No space left on device"}));

    const auto shot = snapshot(foot);
    const auto amber = [](juce::Colour c) { return c.getAlpha() > 0 && c.getRed() > c.getBlue() + 60; };
    const int textEnd = 10 + juce::Font("Arial", 11.0f, juce::Font::plain).getStringWidth("OFF-LINE");
    EXPECT_EQ(countPixels(shot, {0, 0, textEnd, 20}, amber), 0) << "the connection text stays white";
    EXPECT_GT(countPixels(shot, {textEnd, 0, 400, 20}, amber), 100);

    for (int i = 0; i < AppFoot::noticesKept + 1; ++i) Notices::Tell("notice " + juce::String(i));
    const auto latest = "notice " + juce::String(AppFoot::noticesKept);
    cqstest::pumpUntil([&] { return foot.notices.contains(latest); });
    EXPECT_EQ(foot.notices.size(), AppFoot::noticesKept);
    EXPECT_EQ(foot.notices[0], "notice 1") << "the latest ones";
    EXPECT_EQ(foot.notices[AppFoot::noticesKept - 1], latest);
    Notices::Clear();
}

namespace
{
// The runs of amber ink along the footer's text row, as [start, end) columns:
// a gap wider than a word space ends a run.
std::vector<std::pair<int, int>> amberRuns(const juce::Image& shot)
{
    std::vector<std::pair<int, int>> runs;
    int lastInk = -100;
    for (int x = 0; x < shot.getWidth(); ++x)
    {
        bool ink = false;
        for (int y = 0; y < shot.getHeight() && !ink; ++y)
        {
            const auto c = shot.getPixelAt(x, y);
            ink = c.getAlpha() > 0 && c.getRed() > c.getBlue() + 60;
        }
        if (!ink) continue;
        if (x - lastInk > 12)
            runs.emplace_back(x, x + 1);
        else
            runs.back().second = x + 1;
        lastInk = x;
    }
    return runs;
}
// The footer as the window places it, on line; no notice told before.
struct FooterInWindow
{
    FooterInWindow()
    {
        Notices::Clear();
        window.setSize(1024, 768);
        window.addAndMakeVisible(foot);
        foot.setBounds(16, 744, 1028, 20);
        foot.statLabel_SetCaption("Cadra QS ON-LINE");
    }
    ~FooterInWindow() { Notices::Clear(); }

    juce::Component window;
    AppFoot foot;
};
} // namespace

// Several notices on the window's footer: none is squeezed below the status
// line's size or cut at the window's edge. The latest shows first and whole,
// the one before it after it, and the oldest, for which the line has no room
// left, gives way until the latest goes.
TEST(AppFoot, EveryNoticeShowsWholeAtTheLinesSizeAndAnOlderOneGivesWay)
{
    FooterInWindow w;
    auto& foot = w.foot;
    const juce::String told[] = {"CQS_Setup_Data.dat could not be written: No space left on device",
                                 "CQS_Program_Data.dat could not be written: No space left on device",
                                 "Favorites.dat could not be written: No space left on device, for one more"};
    for (const auto& text : told) Notices::Tell(text, "/x/" + text.upToFirstOccurrenceOf(" ", false, false));
    cqstest::pumpUntil([&] { return foot.notices.size() == 3; });

    const juce::Font font("Arial", 11.0f, juce::Font::plain);
    const auto runs = amberRuns(snapshot(foot));
    ASSERT_EQ(runs.size(), 2u) << "two whole notices, the oldest gave way";
    const auto width = [](const std::pair<int, int>& run) { return run.second - run.first; };
    EXPECT_NEAR(width(runs[0]), font.getStringWidth(told[2]), 4) << "the latest, at the line's size";
    EXPECT_NEAR(width(runs[1]), font.getStringWidth(told[1]), 4) << "the one before";
    EXPECT_LT(runs[1].second, 1024 - 16 - 16) << "in the window, short of its wooden side";

    // Favorites.dat saved well: its notice goes, and the oldest shows again.
    Notices::Withdraw("/x/Favorites.dat");
    cqstest::pumpUntil([&] { return foot.notices.size() == 2; });
    const auto after = amberRuns(snapshot(foot));
    ASSERT_EQ(after.size(), 2u);
    EXPECT_NEAR(width(after[0]), font.getStringWidth(told[1]), 4);
    EXPECT_NEAR(width(after[1]), font.getStringWidth(told[0]), 4);
}

// A notice too long for the room after the connection text still shows
// whole, and the connection keeps its state beside it: its short form
// ("ON-LINE") stays, the device's name gives way.
TEST(AppFoot, ALatestNoticeTooLongForTheRoomLeftShowsBesideTheConnectionsState)
{
    FooterInWindow w;
    auto& foot = w.foot;
    foot.statLabel_SetCaption("VELMORAN CADRA QS: ON-LINE", "ON-LINE");
    const juce::Font font("Arial", 11.0f, juce::Font::plain);
    const int afterState = foot.textX + font.getStringWidth("ON-LINE") + 24;
    // Longer than the room after the connection text, within the room after its state.
    const juce::String end = " could not be written";
    juce::String longOne = "The folder /home/someone";
    while (font.getStringWidth(longOne + "/folder" + end) < foot.LineEnd() - afterState) longOne << "/folder";
    longOne << end;
    Notices::Tell(longOne);
    cqstest::pumpUntil([&] { return !foot.notices.isEmpty(); });
    ASSERT_GT(foot.textX + font.getStringWidth(foot.statusText) + 24 + font.getStringWidth(longOne),
              foot.LineEnd());

    const auto shot = snapshot(foot);
    const auto runs = amberRuns(shot);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_NEAR(runs[0].first, afterState, 3);
    EXPECT_NEAR(runs[0].second - runs[0].first, font.getStringWidth(longOne), 4) << "whole";
    EXPECT_EQ(foot.ShownStatus(), "ON-LINE");
    TextProbe probe(foot);
    EXPECT_TRUE(probe.ShowsWhole("ON-LINE", juce::Rectangle<float>(0, 0, static_cast<float>(afterState), 20)))
        << "the state stays";
    EXPECT_FALSE(probe.Find("VELMORAN")) << "the device's name gave way";
}

// A notice longer than the whole line, about a folder with a long path:
// it shows all the same, after the connection text, within the line, cut in
// the middle of the path, so that its start and its end say where and what.
TEST(AppFoot, ALatestNoticeLongerThanTheLineShowsCutInTheMiddleOfItsPath)
{
    FooterInWindow w;
    auto& foot = w.foot;
    juce::String path = "/home/someone";
    while (path.length() < 240) path << "/a-rather-long-folder";
    path << "/.config/Cadra QS";
    const auto told = "The folder " + path +
                      " could not be written (Read-only file system): what changes is "
                      "saved once it can be";
    Notices::Tell(told, path);
    cqstest::pumpUntil([&] { return !foot.notices.isEmpty(); });

    const auto placed = foot.PlaceNotices();
    ASSERT_EQ(placed.size(), 1u);
    const auto& shown = placed.front().text;
    EXPECT_TRUE(shown.startsWith("The folder /home/someone/")) << shown;
    EXPECT_TRUE(
        shown.endsWith("/Cadra QS could not be written (Read-only file system): what changes is saved "
                       "once it can be"))
        << shown;
    EXPECT_TRUE(shown.contains("...")) << shown;

    const juce::Font font("Arial", 11.0f, juce::Font::plain);
    const auto runs = amberRuns(snapshot(foot));
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_NEAR(runs[0].first, 10 + font.getStringWidth(foot.statusText) + 24, 3)
        << "after the connection's state";
    EXPECT_LE(runs[0].second, foot.LineEnd()) << "within the line, short of the window's edge";
    EXPECT_GT(runs[0].second, foot.LineEnd() - 40) << "the line's width taken";
}

// A text cut to a width: in the middle of the path it holds, or at its end
// when it holds none, or when even the path's ends would not fit.
TEST(AppFoot, ATextIsCutToTheWidthInItsPathOrAtItsEnd)
{
    const juce::Font font("Arial", 11.0f, juce::Font::plain);
    const juce::String path = "/home/someone/music/projects/live/Cadra QS";
    const auto text = "The folder " + path + " could not be written";
    const int whole = font.getStringWidth(text);
    const struct
    {
        const char* what;
        juce::String path;
        int width;
        juce::String starts, ends;
    } cases[] = {
        {"room enough", path, whole, text, text},
        {"a path", path, whole - 40, "The folder /home/", "live/Cadra QS could not be written"},
        {"no path", {}, whole - 40, "The folder /home/", "..."},
        {"a path the text does not hold", "/elsewhere", whole - 40, "The folder /home/", "..."},
        {"too little room for the path's ends", path, font.getStringWidth("The folder could not be"),
         "The folder", "..."},
    };
    for (const auto& c : cases)
    {
        const auto cut = AppFoot::FitText(font, text, c.path, c.width);
        EXPECT_LE(font.getStringWidth(cut), c.width) << c.what;
        EXPECT_TRUE(cut.startsWith(c.starts)) << c.what << ": " << cut;
        EXPECT_TRUE(cut.endsWith(c.ends)) << c.what << ": " << cut;
        EXPECT_EQ(cut == text, c.width >= whole) << c.what;
    }
}

TEST(AboutPanel, CarriesVersionAndANeutralLink)
{
    AboutPanel about(0);
    EXPECT_EQ(about.versionLabel->getText(), "Version: 1.0.9");
    EXPECT_EQ(about.versionLabel->getBounds(), juce::Rectangle<int>(50, 32, 150, 24));
    EXPECT_EQ(about.linkButton->getButtonText(), "Visit Webpage");
    EXPECT_EQ(about.linkButton->getBounds(), juce::Rectangle<int>(50, 50, 150, 30));
    const auto url = about.linkButton->getURL().toString(false);
    EXPECT_TRUE(url.startsWith("https://example.org/")) << url;
    EXPECT_FALSE(url.containsIgnoreCase("velmoran")) << url;
    EXPECT_FALSE(about.isSplash);
    EXPECT_FALSE(about.timerRunning);
    EXPECT_EQ(about.splashImage.getWidth(), 1024);
    EXPECT_EQ(about.splashImage.getHeight(), 768);
    // The picture's colours in their places: the wood strips at the sides are
    // brown, the metal between them a dark grey.
    for (const int x : {8, 1015})
    {
        const auto wood = about.splashImage.getPixelAt(x, 384);
        EXPECT_GT(wood.getRed(), wood.getBlue() + 20) << x;
    }
    const auto metal = about.splashImage.getPixelAt(512, 100);
    EXPECT_LT(std::abs(metal.getRed() - metal.getBlue()), 16);
    EXPECT_LT(metal.getBrightness(), 0.3f);
}

// The About box names one version, the program's own, and its credits stand
// whole on dark metal, where they can be read.
TEST(AboutPanel, ShowsOneVersionAndReadableCredits)
{
    AboutPanel about(0);
    about.setBounds(0, 0, 1024, 768);
    const TextProbe probe(about);
    EXPECT_TRUE(probe.ShowsWhole(juce::String("Version: ") + projectVersion));
    // The picture's glass box under the logo holds one line, the title: rows
    // of light text in one band, no version line of its own under it.
    const juce::Rectangle<int> glass(316, 364, 392, 62);
    int bands = 0;
    bool inText = false;
    for (int y = glass.getY(); y < glass.getBottom(); ++y)
    {
        const bool text = countPixels(about.splashImage, {glass.getX(), y, glass.getWidth(), 1},
                                      [](juce::Colour c) { return brightness(c) > 170.0f; }) > 0;
        if (text && !inText) ++bands;
        inText = text;
    }
    EXPECT_EQ(bands, 1);
    for (const char* line : AboutPanel::credits)
    {
        SCOPED_TRACE(line);
        ASSERT_TRUE(probe.ShowsWhole(line));
        const auto ground = probe.Find(line)->expanded(2.0f).getSmallestIntegerContainer();
        EXPECT_EQ(
            countPixels(about.splashImage, ground, [](juce::Colour c) { return brightness(c) > 100.0f; }), 0);
    }
}

TEST(AboutPanel, SplashTimerBroadcastsOnceAndNotBefore)
{
    // The time of the broadcast is taken, not a guess of how long the pump takes: a loaded
    // machine may run one message loop turn for longer than the splash's time.
    const auto shown = juce::Time::getMillisecondCounterHiRes();
    AboutPanel splash(400);
    ChangeRecorder rec;
    double heardAfter = -1.0;
    rec.onChange = [&] { heardAfter = juce::Time::getMillisecondCounterHiRes() - shown; };
    splash.addChangeListener(&rec);
    EXPECT_TRUE(splash.timerRunning);
    pumpUntil([&] { return !rec.sources.empty(); });
    EXPECT_EQ(rec.sources.size(), 1u);
    EXPECT_GE(heardAfter, 400.0);
    EXPECT_FALSE(splash.timerRunning);
    // The timer does not run again.
    pumpFor(900);
    EXPECT_EQ(rec.sources.size(), 1u);
    splash.removeChangeListener(&rec);
}

TEST(AboutPanel, ClickBeforeTheTimerClosesAtOnceAndTheTimerStaysQuiet)
{
    AboutPanel splash(300);
    ChangeRecorder rec;
    splash.addChangeListener(&rec);
    splash.mouseDown(mouseAt(splash, 10, 10));
    settle();
    EXPECT_EQ(rec.sources.size(), 1u);
    splash.CloseMe();
    EXPECT_FALSE(splash.timerRunning);
    EXPECT_FALSE(splash.isVisible());
    pumpFor(700);
    EXPECT_EQ(rec.sources.size(), 1u);
    splash.removeChangeListener(&rec);
}

TEST(AboutPanel, WithoutATimeItNeverClosesByItself)
{
    AboutPanel about(0);
    ChangeRecorder rec;
    about.addChangeListener(&rec);
    pumpFor(300);
    EXPECT_TRUE(rec.sources.empty());
    about.removeChangeListener(&rec);
}

TEST(AboutPanel, PaintsTheSplashWithCredits)
{
    AboutPanel about(0);
    about.setBounds(0, 0, 1024, 768);
    const auto shot = snapshot(about);
    const auto opaque = [](juce::Colour c) { return c.getAlpha() == 255; };
    EXPECT_EQ(countPixels(shot, shot.getBounds(), opaque), 1024 * 768);
    // Credit lines in light grey right of x 570 near the bottom.
    const auto credit = [](juce::Colour c)
    { return c.getRed() > 200 && c.getGreen() > 200 && c.getBlue() > 200; };
    EXPECT_GT(countPixels(shot, {570, 706, 400, 50}, credit), 100);
}
