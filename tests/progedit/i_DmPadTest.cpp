/*
 * Drives pads with synthetic mouse events and checks the MIDI bytes that arrive, then paints pads
 * to images and checks their pixels. In the port tests, moving or pressing on a pad sends one
 * note-on, and leaving or deleting it sends the note-off. The light tests call the note methods
 * directly and take snapshots, because a pad's lit flag changes when it is painted. Message checks
 * depend on order, as received() yields just what came since its last call.
 */
#include "DrumPadFixtures.h"
#include "link/SimulatorStateFixture.h"

#include <gtest/gtest.h>

using drumtest::DrumPadsTest;
using porttest::Bytes;

namespace
{
// Compares channels, not brightness, so a grey pixel fails however bright; with red 50 it takes
// blue 91 and green 81 to pass.
bool litOverlayAt(const juce::Image& img, int x, int y)
{
    // The light is a translucent cyan over the pad picture.
    const auto c = img.getPixelAt(x, y);
    return c.getBlue() > c.getRed() + 40 && c.getGreen() > c.getRed() + 30;
}

// A pad playing through the simulator's port pair.
class DrumPadThreads : public simstate::SimStateTest
{
protected:
    i_DmPad& makePad(int note, int height = 100)
    {
        // Destroys the pad made before, so a reference from an earlier call must not be used
        // afterwards.
        pad = std::make_unique<i_DmPad>(*state);
        pad->InitializeMe(0, 0, 100, height, "Kick", note);
        return *pad;
    }

    std::unique_ptr<i_DmPad> pad;
};
} // namespace

TEST_F(DrumPadThreads, APadSoundsWhileThePointerIsOverIt)
{
    state->midiChannel = 10;
    auto& p = makePad(36);
    p.mouseEnter(mouseAt(p, 50, 0));
    EXPECT_EQ(received(), std::vector<Bytes>{});
    p.mouseMove(mouseAt(p, 50, 2));
    p.mouseMove(mouseAt(p, 60, 20));
    p.mouseDown(mouseAt(p, 60, 20));
    // Channel 10 is 9 in the status byte, hence 0x99; moving on and pressing while the pad sounds
    // add no second note-on.
    EXPECT_EQ(received(), (std::vector<Bytes>{{0x99, 36, 100}}));
    EXPECT_TRUE(p.sounding);
    EXPECT_EQ(p.velocity, 100);

    p.mouseExit(mouseAt(p, 60, 120));
    // With nothing sounding any more, a repeated exit sends no second note-off.
    p.mouseExit(mouseAt(p, 60, 120));
    EXPECT_EQ(received(), (std::vector<Bytes>{{0x89, 36, 0}}));
    EXPECT_FALSE(p.sounding);
    EXPECT_EQ(p.velocity, 0);

    // The channel is the state's current one at each note.
    state->midiChannel = 1;
    p.mouseDown(mouseAt(p, 10, 10));
    p.mouseExit(mouseAt(p, 10, 110));
    EXPECT_EQ(received(), (std::vector<Bytes>{{0x90, 36, 100}, {0x80, 36, 0}}));
}

TEST_F(DrumPadThreads, NothingPlaysBelowTheLowestRowNorANoteAboveTheRange)
{
    // At 500 high, rows 370 and 371 both lie inside the pad: 370 still plays, 371 does not.
    auto& tall = makePad(40, 500);
    tall.mouseMove(mouseAt(tall, 10, 371));
    tall.mouseDown(mouseAt(tall, 10, 400));
    tall.mouseExit(mouseAt(tall, 10, 600));
    EXPECT_FALSE(tall.sounding);
    tall.mouseMove(mouseAt(tall, 10, 370));
    tall.mouseExit(mouseAt(tall, 10, 600));
    EXPECT_EQ(received(), (std::vector<Bytes>{{0x90, 40, 100}, {0x80, 40, 0}}));

    auto& high = makePad(200);
    high.mouseDown(mouseAt(high, 10, 10));
    high.mouseExit(mouseAt(high, 10, 110));
    EXPECT_EQ(received(), std::vector<Bytes>{});
}

// A pad taken away while it sounds, alone or with its kit view, ends its
// note, so the instrument is not left holding it.
TEST_F(DrumPadThreads, APadDeletedWhileSoundingEndsItsNote)
{
    // The pad exists by the time *pad is read, since C++17 evaluates makePad before the call's
    // arguments.
    makePad(38).mouseDown(mouseAt(*pad, 5, 5));
    pad.reset();
    EXPECT_EQ(received(), (std::vector<Bytes>{{0x90, 38, 100}, {0x80, 38, 0}}));

    auto view = std::make_unique<i_DrumPads>(*state);
    // Both pads carry note 24, and each sends its own note-off.
    view->pads[4]->mouseMove(mouseAt(*view->pads[4], 5, 5));
    view->pads[9]->mouseMove(mouseAt(*view->pads[9], 5, 5));
    view.reset();
    EXPECT_EQ(received(),
              (std::vector<Bytes>{{0x90, 24, 100}, {0x90, 24, 100}, {0x80, 24, 0}, {0x80, 24, 0}}));
}

TEST_F(DrumPadsTest, ThePadsLightFollowsItsSoundAfterTheDelay)
{
    auto& pad = *view().pads[0];
    EXPECT_EQ(i_DmPad::lightDelayMs, 40);
    pad.NoteON(10);
    EXPECT_TRUE(pad.isTimerRunning());
    // Until the pad is painted again its last picture stays dark.
    EXPECT_FALSE(pad.lit);
    auto img = snapshot(pad);
    EXPECT_TRUE(pad.lit);
    EXPECT_TRUE(litOverlayAt(img, 50, 50));
    EXPECT_TRUE(pumpUntil([&] { return !pad.isTimerRunning(); }));

    pad.NoteOFF();
    EXPECT_TRUE(pad.isTimerRunning());
    img = snapshot(pad);
    EXPECT_FALSE(pad.lit);
    EXPECT_FALSE(litOverlayAt(img, 50, 50));
    EXPECT_TRUE(pumpUntil([&] { return !pad.isTimerRunning(); }));
}

TEST_F(DrumPadsTest, APadLargerThanItsPictureIsFilledWithTheBackdrop)
{
    auto& pad = *view().pads[2];
    pad.setSize(160, 130);
    const auto img = snapshot(pad);
    const juce::Colour backdrop(i_DmPad::backdrop);
    // Two points lie in the top row, one right of the picture and one below it.
    for (auto [x, y] : {std::pair{0, 0}, std::pair{99, 0}, std::pair{150, 50}, std::pair{50, 120}})
        EXPECT_EQ(img.getPixelAt(x, y), backdrop) << x << "," << y;
    EXPECT_NE(img.getPixelAt(50, 50), backdrop);
}
