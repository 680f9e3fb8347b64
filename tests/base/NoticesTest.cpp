/*
 * Pins down the life of a notice: told, waiting, taken once, and possibly withdrawn. The Notices
 * functions work on state shared by the whole process, which remembers the texts told in the
 * current run so that repeats are dropped. Listeners are only woken; the texts stay until Take
 * collects them. A notice told with a subject can be withdrawn by that subject, and TakeWithdrawn
 * then hands its text back.
 */
#include "base/Notices.h"

#include <gtest/gtest.h>

namespace
{
struct Counter : juce::AsyncUpdater
{
    void handleAsyncUpdate() override { ++delivered; }
    int delivered = 0;
};

// The notices outlive a single test, so they are cleared on both sides; otherwise a text told
// earlier would count as a repeat here.
class NoticesTest : public ::testing::Test
{
protected:
    void SetUp() override { Notices::Clear(); }
    void TearDown() override { Notices::Clear(); }
};
} // namespace

TEST_F(NoticesTest, ATextIsToldOnceInARunAndAgainInTheNext)
{
    Notices::Tell("A could not be written: no space");
    Notices::Tell("B kept aside");
    Notices::Tell("A could not be written: no space");
    EXPECT_EQ(Notices::Take(), juce::StringArray({"A could not be written: no space", "B kept aside"}));
    EXPECT_TRUE(Notices::Take().isEmpty()) << "taken once";

    Notices::Tell("B kept aside");
    EXPECT_TRUE(Notices::Take().isEmpty()) << "told already in this run";

    Notices::NewRun();
    Notices::Tell("B kept aside");
    EXPECT_EQ(Notices::Take(), juce::StringArray({"B kept aside"}));
}

// NewRun lets texts be told again but does not drop those still waiting, so a repeat of a waiting
// text must not add a second copy.
TEST_F(NoticesTest, TextsWaitingAtANewRunStayAndAreNotToldTwice)
{
    Notices::Tell("C left as it is");
    Notices::NewRun();
    Notices::Tell("C left as it is");
    EXPECT_EQ(Notices::Take(), juce::StringArray({"C left as it is"}));
}

TEST_F(NoticesTest, TheListenerIsWokenForWaitingAndNewTextsUntilItUnlistens)
{
    Counter counter;
    Notices::Tell("told before anyone listened");
    Notices::Listen(counter);
    // Runs a pending update on the spot and does nothing if none is pending, so the count shows
    // whether Tell or Listen triggered one, without a message loop.
    counter.handleUpdateNowIfNeeded();
    EXPECT_EQ(counter.delivered, 1) << "woken at once for the waiting text";

    Notices::Tell("told while listening");
    counter.handleUpdateNowIfNeeded();
    EXPECT_EQ(counter.delivered, 2);
    // Being woken took nothing: both texts still wait here.
    EXPECT_EQ(Notices::Take().size(), 2);

    Notices::Unlisten(counter);
    Notices::Tell("told after");
    counter.handleUpdateNowIfNeeded();
    EXPECT_EQ(counter.delivered, 2) << "no longer woken";
}

// Unlisten comes from the listener registered first, after the second has joined, so it must
// remove only the one it is given.
TEST_F(NoticesTest, AnotherListenerStaysWhenAnEarlierOneUnlistens)
{
    Counter first, second;
    Notices::Listen(first);
    Notices::Listen(second);
    Notices::Unlisten(first);
    Notices::Tell("for the second");
    second.handleUpdateNowIfNeeded();
    EXPECT_EQ(second.delivered, 1);
    Notices::Unlisten(second);
}

// A notice about a file that a good save makes untrue is taken back: from
// what waits, and from the line that shows it; it may be told again when it
// is true again. One without a subject stays.
TEST_F(NoticesTest, AWithdrawnNoticeIsTakenBackAndMayBeToldAgain)
{
    const juce::String failed = "A could not be written: no space";
    Notices::Tell(failed, "/x/A");
    Notices::Tell("A kept aside");
    Notices::Withdraw("/x/A");
    EXPECT_EQ(Notices::Take(), juce::StringArray({"A kept aside"})) << "the withdrawn one waits no more";
    // A text withdrawn before anyone took it is reported here as well.
    EXPECT_EQ(Notices::TakeWithdrawn(), juce::StringArray({failed}));

    Notices::Tell(failed, "/x/A");
    EXPECT_EQ(Notices::Take(), juce::StringArray({failed})) << "told again";
    Notices::Withdraw("/x/B");
    EXPECT_TRUE(Notices::TakeWithdrawn().isEmpty()) << "another file's save takes nothing back";
    Notices::Withdraw("/x/A");
    EXPECT_EQ(Notices::TakeWithdrawn(), juce::StringArray({failed}));
    Notices::Withdraw("/x/A");
    EXPECT_TRUE(Notices::TakeWithdrawn().isEmpty()) << "taken back once";
}

TEST_F(NoticesTest, TheFileTextsNameTheFileAndWhy)
{
    const auto file = juce::File("/x/Cadra QS/Favorites.dat");
    EXPECT_EQ(Notices::KeptAside(file, file.getSiblingFile("Favorites.dat.damaged")),
              "Favorites.dat could not be read whole: kept as Favorites.dat.damaged");
    EXPECT_EQ(Notices::NotWritten(file, "No space left on device"),
              "Favorites.dat could not be written: No space left on device");
    // NotWritten takes the bare reason, while LeftAsItIs takes the whole clause that follows the
    // file name. Both show the name without its folder.
    EXPECT_EQ(
        Notices::LeftAsItIs(file, "could not be read (Permission denied)"),
        "Favorites.dat could not be read (Permission denied): left as it is, changes to it are not kept");
}
