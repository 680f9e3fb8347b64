#include "app/MusicianFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

// The footer as the musician meets it: its status line shows on every
// screen and says at once, whole, when the instrument comes on line, and a
// pull on it brings the keyboard up like a drawer.
namespace
{
using cqstest::drainMessages;

struct FooterThreads : cqstest::MusicianOnSimulator
{
    // The footer's strip between the wood sides, in window coordinates.
    juce::Rectangle<int> footerStrip() const
    {
        return main->appFoot->getBounds().getIntersection({16, 0, main->getWidth() - 32, main->getHeight()});
    }

    // The window as it shows, painted whole.
    juce::Image window() const
    {
        juce::Image img(juce::Image::ARGB, main->getWidth(), main->getHeight(), true);
        juce::Graphics g(img);
        main->paintEntireComponent(g, false);
        return img;
    }

    // Nothing lies over any point of the footer's strip.
    void expectFooterUncovered()
    {
        const auto strip = footerStrip();
        for (int y = strip.getY(); y < strip.getBottom(); y += 3)
            for (int x = strip.getX(); x < strip.getRight(); x += 16)
                ASSERT_EQ(&user->under({x, y}), main->appFoot.get()) << x << ", " << y;
    }

    // The status line's text shows in the window: without the footer the
    // strip would look otherwise.
    void expectStatusShows()
    {
        ASSERT_FALSE(main->appFoot->statusText.isEmpty());
        const auto with = window().getClippedImage(footerStrip());
        main->appFoot->setVisible(false);
        const auto without = window().getClippedImage(footerStrip());
        main->appFoot->setVisible(true);
        EXPECT_GT(differingPixels(with, without), 20);
    }

    static int differingPixels(const juce::Image& a, const juce::Image& b)
    {
        int n = 0;
        for (int y = 0; y < a.getHeight(); ++y)
            for (int x = 0; x < a.getWidth(); ++x)
                if (a.getPixelAt(x, y) != b.getPixelAt(x, y)) ++n;
        return n;
    }

    // The status line as the instrument leaves it: OFF-LINE while it stays
    // silent, its name and ON-LINE once it answers.
    void pollTheInstrument(bool answering)
    {
        sim().setSilent(!answering);
        state.getPOLL();
        ASSERT_TRUE(pumpUntil(
            [&]
            {
                return answering ? main->appFoot->statusText.endsWith(": ON-LINE")
                                 : main->appFoot->statusText == "OFF-LINE";
            }));
        drainMessages();
    }

    // A press on the footer, a pull up by `pull` pixels, the release.
    void pullTheFooter(int pull)
    {
        const juce::Point<int> from(300, main->appFoot->getY() + 10);
        user->press(from);
        drainMessages();
        user->drag(from.translated(0, -pull / 2));
        drainMessages();
        user->drag(from.translated(0, -pull));
        drainMessages();
        user->release(from.translated(0, -pull));
        drainMessages();
    }
};

struct Screen
{
    const char* name;
    std::function<void(cqstest::MusicianOnSimulator&)> steps;
};

void PrintTo(const Screen& screen, std::ostream* out)
{
    *out << screen.name;
}

struct FooterOnScreenThreads : FooterThreads, testing::WithParamInterface<Screen>
{
};

using M = cqstest::MusicianOnSimulator;

const Screen screens[] = {
    {"ProgramBrowser", [](M& t) { t.openProgramBrowser(); }},
    {"ChannelPanel",
     [](M& t)
     {
         t.openProgramBrowser();
         t.click(*t.main->programSelector->functionButtons[iPrgSelClass::parametersIndex]);
         ASSERT_TRUE(pumpUntil([&] { return M::up(t.main->channelPanel.get()); }));
     }},
    {"ParameterTable",
     [](M& t)
     {
         t.openProgramBrowser();
         t.click(*t.main->programSelector->functionButtons[iPrgSelClass::infoIndex]);
         ASSERT_TRUE(pumpUntil([&] { return M::up(t.main->vptPanel.get()); }));
     }},
    {"ProgramEditor", [](M& t) { t.openProgramEditor(); }},
    {"ChainBrowser",
     [](M& t)
     {
         t.openProgramEditor();
         t.openChainBrowserFrom(*t.main->programEditor->fxPanel);
     }},
    {"LayerImport",
     [](M& t)
     {
         t.openProgramEditor();
         MenuRunner::SetAnswererForTests([](const juce::PopupMenu&) { return 1; });
         t.click(buttonWithId(t.main->programEditor->buttons, ProgramEditShell::idImportLayer));
         ASSERT_TRUE(pumpUntil([&] { return t.main->layerImport != nullptr; }));
     }},
    {"Mixer",
     [](M& t)
     {
         t.bar(BarCode::mixer);
         ASSERT_TRUE(pumpUntil([&] { return M::up(t.main->mixer.get()); }));
     }},
    {"Controllers",
     [](M& t)
     {
         t.bar(BarCode::controls);
         ASSERT_TRUE(pumpUntil([&] { return M::up(t.main->controllers.get()); }));
     }},
    {"ReceiveChooser",
     [](M& t)
     {
         t.bar(BarCode::midi);
         ASSERT_TRUE(
             pumpUntil([&] { return t.main->midiSetup != nullptr && t.main->midiSetup->isVisible(); }));
         t.click(*t.main->midiSetup->receiveButton);
         ASSERT_TRUE(
             pumpUntil([&] { return t.main->transferDialog != nullptr && t.main->transferDialogShown; }));
     }},
    {"SetupBrowser", [](M& t) { t.openSetupBrowser(); }},
    {"SetupEditor", [](M& t) { t.openSetupEditor(); }},
    {"ZoneImport",
     [](M& t)
     {
         t.openSetupEditor();
         t.click(*t.main->setupEditor->actionButtons[SetupEdit::importZoneIndex]);
         ASSERT_TRUE(pumpUntil([&] { return t.main->zoneImport != nullptr; }));
     }},
};
} // namespace

TEST_P(FooterOnScreenThreads, ShowsTheStatusLine)
{
    GetParam().steps(*this);
    ASSERT_FALSE(HasFatalFailure());
    pollTheInstrument(true);
    expectFooterUncovered();
    expectStatusShows();
}

INSTANTIATE_TEST_SUITE_P(Screens, FooterOnScreenThreads, testing::ValuesIn(screens),
                         [](const testing::TestParamInfo<Screen>& info)
                         { return std::string(info.param.name); });

// Going on line after OFF-LINE, the footer shows the new status whole: what
// the window shows of it equals a repaint of the whole footer.
TEST_F(FooterThreads, GoingOnLineRepaintsTheWholeStatusLine)
{
    openProgramBrowser();
    // The footer keeps what it painted and paints again only where it is
    // told to, as a window on screen does.
    main->appFoot->setBufferedToImage(true);
    pollTheInstrument(false);
    window();
    pollTheInstrument(true);
    const auto afterTheChange = window().getClippedImage(footerStrip());
    main->appFoot->repaint();
    const auto repaintedWhole = window().getClippedImage(footerStrip());
    EXPECT_EQ(differingPixels(afterTheChange, repaintedWhole), 0);
}

// Pulled up far enough from the footer, on the screens that lie over the
// footer's strip, the keyboard opens and stays.
TEST_F(FooterThreads, PullingTheFooterUpOpensTheKeyboard)
{
    const std::function<void()> ways[] = {[this] { openProgramBrowser(); }, [this] { openSetupEditor(); },
                                          [this] { openProgramEditor(); }};
    for (const auto& open : ways)
    {
        open();
        ASSERT_FALSE(state.pianoRaised);
        pullTheFooter(200);
        EXPECT_TRUE(state.pianoRaised);
        EXPECT_TRUE(main->keyboard->isVisible());
        EXPECT_EQ(main->keyboard->getBounds(), juce::Rectangle<int>(16, main->KeyboardOpenY(), 992, 460));
        // KEYS closes it again.
        bar(BarCode::keys);
        ASSERT_FALSE(state.pianoRaised);
    }
}
