#include "base/DeliberatePress.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

// A question raised by a press at 0 shows at `shownAt`; then the presses
// come, each made at `at`, the `clicks`th click of a run, handled at `at` plus
// a delay. Only the press the case names answers, and no other.
namespace
{
struct Press
{
    juce::int64 at;
    int clicks;
    juce::int64 handledLate = 0;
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
    {"the second click handled a second late", 30, {{80, 1, 1500}}, -1},
    {"a click before a slow question could be read", 2500, {{3000, 1}}, -1},
    {"a single press once the question could be read", 30, {{1500, 1}}, 0},
    {"Return held, then pressed once after a pause", 20, {{660, 1}, {700, 1}, {740, 1}, {1800, 1}}, 3},
    {"a press too soon, then one after a pause", 30, {{900, 1}, {2000, 1}}, 1},
    {"a double click made after reading: its first click answers", 30, {{1500, 1}, {1580, 2}}, 0},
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
    EXPECT_FALSE(presses.Press(0, 1, 0)) << "no question stands";
    presses.Asked(c.shownAt);
    for (size_t i = 0; i < c.presses.size(); ++i)
    {
        const auto& p = c.presses[i];
        EXPECT_EQ(presses.Press(p.at, p.clicks, p.at + p.handledLate), static_cast<int>(i) == c.answer)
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
