#include "base/DeliberatePress.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

// A question raised by a press at 0 shows at `shownAt`; then the presses
// come, each made at `at`: the `clicks`th click of a run on the answering
// button, or a press of another button of the dialog. Only the press the
// case names answers, and no other.
namespace
{
constexpr int otherButton = 0;

struct Press
{
    juce::int64 at;
    // The click's count on the answering button; otherButton for a press
    // elsewhere in the dialog.
    int clicks;
};

struct Case
{
    const char* what;
    juce::int64 shownAt;
    std::vector<Press> presses;
    // The index of the press that answers, -1 for none.
    int answer;
};

const Case cases[] = {
    {"a double click at 80 ms", 30, {{80, 2}}, -1},
    {"a double click at 600 ms, a single click as the mouse counts", 30, {{600, 1}}, -1},
    {"a triple click at 300 ms", 30, {{300, 2}, {600, 3}}, -1},
    {"a triple click at 600 ms", 30, {{600, 1}, {1200, 1}}, -1},
    {"Return pressed twice", 20, {{150, 1}}, -1},
    {"Return held: repeats after 660 ms, 25 a second",
     20,
     {{660, 1},
      {700, 1},
      {740, 1},
      {780, 1},
      {820, 1},
      {860, 1},
      {900, 1},
      {940, 1},
      {980, 1},
      {1020, 1},
      {1060, 1},
      {1100, 1},
      {1140, 1},
      {1180, 1},
      {1220, 1},
      {1260, 1}},
     -1},
    {"a click before a slow question could be read", 2500, {{3000, 1}}, -1},
    {"a single press once the question could be read", 30, {{1500, 1}}, 0},
    {"Return held, then pressed once after a pause", 20, {{660, 1}, {700, 1}, {740, 1}, {1800, 1}}, 3},
    {"a press too soon, then one after a pause", 30, {{900, 1}, {2000, 1}}, 1},
    {"a double click made after reading: its first click answers", 30, {{1500, 1}, {1580, 2}}, 0},
    {"RENAME 0.3 s before, 1.5 s after the question", 30, {{1500, otherButton}, {1800, 1}}, -1},
    {"a row 0.6 s before, 1.5 s after the question", 30, {{1500, otherButton}, {2100, 1}}, -1},
    {"another button, then a second after it", 30, {{1500, otherButton}, {1800, 1}, {2850, 1}}, 2},
    {"0.95 s after the press that asked, shown with it", 0, {{950, 1}}, -1},
    {"1.05 s after the press that asked, shown with it", 0, {{1050, 1}}, 0},
    {"1.05 s after the press that asked, shown 0.1 s after it", 100, {{1050, 1}}, -1},
    {"0.95 s after the press that asked, then 1.05 s after that", 0, {{950, 1}, {2000, 1}}, 1},
};

class DeliberatePressTest : public testing::TestWithParam<Case>
{
};

void PrintTo(const Case& c, std::ostream* os)
{
    *os << c.what;
}
} // namespace

TEST_P(DeliberatePressTest, OnlyASinglePressAfterTheQuestionCouldBeReadAnswersIt)
{
    const auto& c = GetParam();
    DeliberatePress presses;
    EXPECT_FALSE(presses.Press(0, 1)) << "no question stands";
    presses.Asked(c.shownAt);
    for (size_t i = 0; i < c.presses.size(); ++i)
    {
        const auto& p = c.presses[i];
        if (p.clicks == otherButton)
        {
            presses.Took(p.at);
            continue;
        }
        EXPECT_EQ(presses.Press(p.at, p.clicks), static_cast<int>(i) == c.answer)
            << "press " << i << " at " << p.at;
    }
}

INSTANTIATE_TEST_SUITE_P(Presses, DeliberatePressTest, testing::ValuesIn(cases),
                         [](const auto& info)
                         {
                             std::string name;
                             for (const char* p = info.param.what; *p != 0; ++p)
                                 if (std::isalnum(static_cast<unsigned char>(*p)) != 0) name += *p;
                             return name;
                         });

// The mouse's clicks in a dialog, timed by the mouse's clock, which runs
// ahead of the machine's; each is handled late, as on a busy machine. A
// click of another button counts for the run, and a click is judged by when
// it was made.
namespace
{
struct DialogClicks : testing::Test
{
    // The mouse's clock runs this far ahead of the machine's.
    static constexpr juce::int64 leadMs = 5000;

    DialogClicks()
    {
        write.addAndMakeVisible(caption);
        dialog.addAndMakeVisible(write);
        dialog.addAndMakeVisible(rename);
        // A click heard at once shows the lead.
        DeliberatePress elsewhere;
        ClickMade(elsewhere, dialog, juce::Time::currentTimeMillis());
        presses.AnswerWith(write);
    }

    // A click on c made at `madeMs` on the machine's clock, heard now.
    static void ClickMade(DeliberatePress& listener, juce::Component& c, juce::int64 madeMs)
    {
        const auto made = juce::Time(madeMs + leadMs);
        const juce::MouseEvent e(juce::Desktop::getInstance().getMainMouseSource(), {}, {}, 0.0f, 0.0f, 0.0f,
                                 0.0f, 0.0f, &c, &c, made, {}, made, 1, false);
        listener.mouseDown(e);
    }
    void ClickMade(juce::Component& c, juce::int64 madeMs) { ClickMade(presses, c, madeMs); }

    juce::Component dialog, write, rename, caption;
    DeliberatePress presses;
};
} // namespace

TEST_F(DialogClicks, AnotherButtonsClickHandledLateStillCountsForTheRun)
{
    const auto now = juce::Time::currentTimeMillis();
    presses.Asked(now - 3000);
    ClickMade(rename, now - 1500);
    ClickMade(write, now - 1200);
    EXPECT_FALSE(presses.Pressed(juce::Time::currentTimeMillis())) << "0.3 s after RENAME";
    ClickMade(write, now - 100);
    EXPECT_TRUE(presses.Pressed(juce::Time::currentTimeMillis())) << "1.1 s after the WRITE before";
}

TEST_F(DialogClicks, AClickMadeBeforeTheQuestionCouldBeReadAnswersNothingHandledHowEverLate)
{
    const auto now = juce::Time::currentTimeMillis();
    presses.Asked(now - 2000);
    ClickMade(write, now - 1500);
    EXPECT_FALSE(presses.Pressed(juce::Time::currentTimeMillis())) << "made 0.5 s after the question showed";
}

TEST_F(DialogClicks, AClickOnTheAnsweringButtonsChildAnswers)
{
    const auto now = juce::Time::currentTimeMillis();
    presses.Asked(now - 3000);
    ClickMade(caption, now - 200);
    EXPECT_TRUE(presses.Pressed(juce::Time::currentTimeMillis()));
}
