#include "progedit/Prg_Copy.h"
#include "ProgEditFixtures.h"
#include "base/EventCodes.h"
#include "base/PanelId.h"
#include "link/StateTestSupport.h"

using namespace progedit;
using ProgramFixtures::Program;

namespace
{
constexpr int copyChannel = 5;
constexpr int destination = 3;

// Stored programs of the dialog's bank, by number.
enum Stored
{
    threeLayers = 1,
    twentyLayers,
    thirtyTwoLayers,
    fifteenLayers,
    sixteenLayers,
    fortyLayers, // a damaged count: more layers than a program holds
    negativeCount,
    unnamedLayers,
    keyRanges,
    lastStored = keyRanges
};

// A program of n fixture layers (layer k: key range 12 + k .. 108, level
// -k, named "Layer k") with bytes written over it at item positions.
std::string item(const std::string& name, int layers, std::initializer_list<std::pair<int, int>> bytes = {})
{
    Program p;
    p.name = name;
    p.layers = layers;
    auto b = ProgramFixtures::programBytes(p);
    for (auto [at, v] : bytes) b[static_cast<size_t>(at)] = static_cast<juce::uint8>(v);
    return ProgramFixtures::asString(b);
}

// The fixture layer's 20-character name.
juce::String storedName(int k)
{
    return ("Layer " + juce::String(k)).paddedRight(' ', 20);
}

std::pair<int, int> nameByte(int layer, int i, char c)
{
    return {layerStart(layer) + 290 + i, c};
}

class LayerImport : public EditorTest
{
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        std::initializer_list<std::pair<int, int>> unnamed = {
            nameByte(0, 0, 'L'),      nameByte(0, 1, 'a'),      nameByte(0, 2, 'y'),
            nameByte(0, 3, 'e'),      nameByte(0, 4, 'r'),      nameByte(0, 5, 'N'),
            nameByte(0, 6, 'a'),      nameByte(0, 7, 'm'),      nameByte(0, 8, 'e'),
            nameByte(0, 9, 'H'),      nameByte(0, 10, 'e'),     nameByte(0, 11, 'r'),
            nameByte(0, 12, 'e'),     nameByte(0, 13, '0'),     nameByte(0, 14, '1'),
            nameByte(0, 15, '2'),     nameByte(0, 16, '3'),     nameByte(0, 17, '4'),
            nameByte(0, 18, '5'),     nameByte(0, 19, '6'),     nameByte(1, 0, ' '),
            nameByte(1, 1, ' '),      nameByte(1, 2, ' '),      nameByte(1, 3, ' '),
            nameByte(1, 4, ' '),      nameByte(1, 5, ' '),      nameByte(1, 6, ' '),
            {layerStart(0) + 142, 0}, {layerStart(0) + 143, 7}, {layerStart(1) + 142, 0},
            {layerStart(1) + 143, 9}};
        statetest::fillBank(state->qn8.programBank->store, ObjType::program, lastStored,
                            {{threeLayers, item("Three Layers", 3)},
                             {twentyLayers, item("Twenty Layers", 20)},
                             {thirtyTwoLayers, item("Thirty-Two", 32)},
                             {fifteenLayers, item("Fifteen", 15)},
                             {sixteenLayers, item("Sixteen", 16)},
                             {fortyLayers, item("Forty", 40)},
                             {negativeCount, item("Negative", 2, {{60, 0xFD}})},
                             {unnamedLayers, item("Unnamed", 3, unnamed)},
                             {keyRanges, item("Key Ranges", 2,
                                              {{layerStart(0) + 2, 0},
                                               {layerStart(0) + 3, 127},
                                               {layerStart(1) + 2, 60},
                                               {layerStart(1) + 3, 71}})}});
        load(*state, copyChannel, programWith({}, 4, "  Target Prog  "));
        dialog = open(destination);
    }
    void TearDown() override
    {
        dialog.reset();
        EditorTest::TearDown();
    }

    // As the screen manager opens it.
    std::unique_ptr<Prg_Copy> open(int dest)
    {
        auto d = std::make_unique<Prg_Copy>(*state, copyChannel, dest, 0);
        d->grid->SetParams(SelType::programs, 0);
        d->SortBank(4, 0);
        d->ShowMe(16, 0, 992, 768);
        return d;
    }

    // A pick in the grid: its click posts the index set and then the select.
    void pick(int program)
    {
        dialog->grid->SelectItem(program, true);
        dialog->grid->dispatchPendingMessages();
    }

    // A word from the grid for any number, listed or not.
    void gridWord(int code, int program)
    {
        dialog->grid->events.add(MakeEventWord(code, SelType::programs, SelType::programs, 0, program));
        dialog->grid->sendChangeMessage();
        dialog->grid->dispatchPendingMessages();
    }

    // A press on row j, and the messages it starts.
    void pressRow(int j)
    {
        auto& row = *dialog->layerList.rows[j];
        row.mouseDown(mouseAt(row, 300, 16));
        settle(row);
    }

    void settle(ButtonLayerSm& row)
    {
        row.dispatchPendingMessages();
        dialog->layerList.dispatchPendingMessages();
    }

    int visibleRows() const
    {
        int n = 0;
        for (auto* row : dialog->layerList.rows) n += row->isVisible() ? 1 : 0;
        return n;
    }

    juce::MemoryBlock channelLayer(int k)
    {
        juce::MemoryBlock out;
        const juce::ScopedLock sl(state->stateLock);
        state->qn8.editBuffers[copyChannel]->layers[k]->GetLayer(out);
        return out;
    }

    juce::MemoryBlock storedLayer(int program, int k)
    {
        juce::MemoryBlock out;
        state->qn8.programBank->GetLayer(program, 0, k, out);
        return out;
    }

    std::unique_ptr<Prg_Copy> dialog;
};
} // namespace

// Opened, the dialog shows its title, the program list and CLOSE; the layer
// list, the status and the scroll bar wait for the first pick, and a copy
// does nothing yet.
TEST_F(LayerImport, OpensWithTheTitleAndTheProgramListOnly)
{
    EXPECT_EQ(dialog->Title(), "Copy to Target Prog Layer 4 From:");
    EXPECT_EQ(dialog->getBounds(), juce::Rectangle<int>(16, 0, 992, 768));
    EXPECT_TRUE(dialog->isAlwaysOnTop());
    EXPECT_TRUE(dialog->grid->isVisible());
    EXPECT_EQ(dialog->grid->getBounds(), juce::Rectangle<int>(31, 80, 274, 476));
    EXPECT_EQ(dialog->gridFrame, dialog->grid->getBounds());
    EXPECT_EQ(dialog->grid->rows, static_cast<int>(lastStored));
    EXPECT_TRUE(dialog->buttons[0]->isVisible());
    EXPECT_EQ(dialog->buttons[0]->getBounds(), juce::Rectangle<int>(820, 704, 80, 36));
    EXPECT_FALSE(dialog->buttons[1]->isVisible());
    EXPECT_FALSE(dialog->layerList.isVisible());
    EXPECT_FALSE(dialog->status.isVisible());
    EXPECT_FALSE(dialog->scrollBar.isVisible());

    const auto before = channelLayer(destination);
    dialog->ApplyLayer(0);
    EXPECT_EQ(channelLayer(destination), before);
    EXPECT_TRUE(dialog->status.getText().isEmpty());
}

// Rows follow the picked program's layer count, at most the 32 a program
// holds; the scroll bar shows from 16 layers on and reaches the last row.
// A damaged count above 32 lists and scrolls 32 rows; a negative one none.
TEST_F(LayerImport, RowsAndScrollBarFollowTheLayerCount)
{
    struct Case
    {
        int program, rows;
        bool bar;
        int maximum;
    };
    for (const auto& c : {Case{fifteenLayers, 15, false, 0}, Case{sixteenLayers, 16, true, 40},
                          Case{thirtyTwoLayers, 32, true, 680}, Case{fortyLayers, 32, true, 680},
                          Case{negativeCount, 0, false, 0}, Case{threeLayers, 3, false, 0}})
    {
        SCOPED_TRACE(c.program);
        pick(c.program);
        EXPECT_EQ(visibleRows(), c.rows);
        EXPECT_EQ(dialog->layerList.rowsInUse, c.rows);
        EXPECT_EQ(dialog->scrollBar.isVisible(), c.bar);
        if (!c.bar) continue;
        EXPECT_EQ(dialog->scrollBar.maximum, c.maximum);
        // At the end of the bar the last row is wholly in view.
        dialog->scrollBar.Increase(c.maximum);
        dialog->scrollBar.dispatchPendingMessages();
        const auto last = dialog->layerList.rows[c.rows - 1]->getBounds();
        EXPECT_GE(last.getY(), 0);
        EXPECT_LE(last.getBottom(), dialog->layerList.getHeight());
        EXPECT_GT(last.getBottom(), dialog->layerList.getHeight() - LayerSumSm::rowPitch);
    }
}

// A program picked after scrolling another starts at the top, without a bar.
TEST_F(LayerImport, APickStartsAtTheTopOfTheList)
{
    pick(twentyLayers);
    ASSERT_TRUE(dialog->scrollBar.isVisible());
    EXPECT_EQ(dialog->scrollBar.maximum, 200);
    dialog->scrollBar.Increase(120);
    dialog->scrollBar.dispatchPendingMessages();
    EXPECT_EQ(dialog->layerList.rows[0]->getY(), -120);

    pick(threeLayers);
    EXPECT_FALSE(dialog->scrollBar.isVisible());
    for (int j = 0; j < 3; ++j) EXPECT_EQ(dialog->layerList.rows[j]->getY(), 40 * j);
    EXPECT_EQ(dialog->layerList.rows[0]->layerName, storedName(0));
    EXPECT_EQ(dialog->layerList.rows[2]->layerName, storedName(2));

    // The bar comes back at its top for a long program.
    pick(thirtyTwoLayers);
    EXPECT_EQ(dialog->scrollBar.position, 0);
    EXPECT_EQ(dialog->layerList.rows[0]->getY(), 0);
}

// A row shows the stored layer: its level, its key range and its name, or
// its first key map's name when the layer was never named.
TEST_F(LayerImport, RowsShowTheStoredLayers)
{
    pick(twentyLayers);
    const auto& row = *dialog->layerList.rows[7];
    EXPECT_EQ(row.level->value, -7);
    EXPECT_EQ(row.keyZoneLow, 19);
    EXPECT_EQ(row.keyZoneHigh, 108);
    EXPECT_EQ(row.layerName, storedName(7));
    EXPECT_EQ(row.level->address.domain, 0);

    pick(unnamedLayers);
    const auto& rows = dialog->layerList.rows;
    EXPECT_EQ(rows[0]->layerName, state->qn8.GetParDes(2700, 7));
    EXPECT_EQ(rows[1]->layerName, state->qn8.GetParDes(2700, 9));
    EXPECT_FALSE(rows[0]->layerName.isEmpty());
    EXPECT_NE(rows[0]->layerName, rows[1]->layerName);
    EXPECT_EQ(rows[2]->layerName, storedName(2));
}

// The strip is darkened outside the key range: for 60 to 71 left of x 140
// and from x 168 on, against the strip of a layer over all 128 keys.
TEST_F(LayerImport, TheKeyStripIsShadedOutsideTheKeyRange)
{
    pick(keyRanges);
    const auto full = snapshot(*dialog->layerList.rows[0]);
    const auto octave = snapshot(*dialog->layerList.rows[1]);
    // Along the white keys' lower part, where the strip is light.
    const int y = ButtonLayerSm::stripY + ButtonLayerSm::stripHeight - 3;
    const auto darker = [&](int x)
    {
        const int at = ButtonLayerSm::stripX + x;
        return brightness(octave.getPixelAt(at, y)) < brightness(full.getPixelAt(at, y)) - 1.0f;
    };
    int outside = 0, shadedInside = 0, shadedOutside = 0;
    for (int x = 0; x < 300; ++x)
    {
        const bool inRange = x >= 140 && x < 168;
        if (!inRange) ++outside;
        if (darker(x)) (inRange ? shadedInside : shadedOutside)++;
    }
    EXPECT_EQ(shadedInside, 0);
    EXPECT_GT(shadedOutside, outside * 8 / 10);
}

// A press on a row copies that layer at once into the channel's edit
// buffer, which broadcasts it as the destination's import; the row is marked
// and the status names the copy.
TEST_F(LayerImport, APressOnARowCopiesItsLayer)
{
    ChangeRecorder heard;
    state->qn8.editBuffers[copyChannel]->addChangeListener(&heard);
    pick(twentyLayers);
    EXPECT_TRUE(dialog->layerList.highlightOff);
    EXPECT_EQ(dialog->status.getText(), "Twenty Layers: layer 1: Layer 0");

    pressRow(1);
    EXPECT_EQ(dialog->layerList.selectedRow, 1);
    EXPECT_FALSE(dialog->layerList.highlightOff);
    EXPECT_EQ(channelLayer(destination), storedLayer(twentyLayers, 1));
    EXPECT_EQ(dialog->status.getText(), "Twenty Layers: layer 2: Layer 1 - Copied.");
    state->qn8.editBuffers[copyChannel]->dispatchPendingMessages();
    EXPECT_EQ(heard.sources.size(), 1u);
    EXPECT_EQ(state->qn8.editBuffers[copyChannel]->ImportCode, destination);

    // Another pick keeps the row selected but unmarked; the next press copies
    // again into the same destination.
    pick(threeLayers);
    EXPECT_TRUE(dialog->layerList.highlightOff);
    EXPECT_EQ(dialog->status.getText(), "Three Layers: layer 2: Layer 1");
    EXPECT_EQ(channelLayer(destination), storedLayer(twentyLayers, 1));
    pressRow(2);
    EXPECT_EQ(channelLayer(destination), storedLayer(threeLayers, 2));
    // Only the destination changed.
    EXPECT_EQ(channelLayer(0), juce::MemoryBlock(ProgramFixtures::block(ProgramFixtures::layerImage(0))));
    state->qn8.editBuffers[copyChannel]->removeChangeListener(&heard);
}

namespace
{
// Hands a gesture to whatever component takes the pointer at a point of the
// dialog, as the desktop does.
juce::Component* componentAt(Prg_Copy& dialog, juce::Point<int> p)
{
    return dialog.getComponentAt(p);
}
} // namespace

// A press on a row's level field picks the row like a press elsewhere on it
// and opens nothing; a wheel step over the field changes nothing and copies
// nothing: only a press picks a row.
TEST_F(LayerImport, OnlyAPressOnTheLevelFieldPicksTheRow)
{
    pick(twentyLayers);
    const auto before = channelLayer(destination);
    auto& row = *dialog->layerList.rows[4];
    const auto field = dialog->getLocalPoint(&row, juce::Point<int>(190, 10));
    auto* target = componentAt(*dialog, field);
    ASSERT_EQ(target, &row);

    const auto local = row.getLocalPoint(dialog.get(), field);
    target->mouseWheelMove(mouseAt(*target, local.x, local.y), wheelStep(1.0f));
    target->mouseWheelMove(mouseAt(*target, local.x, local.y), wheelStep(-1.0f));
    settle(row);
    EXPECT_EQ(row.level->value, -4);
    EXPECT_TRUE(row.level->eventQueue.isEmpty());
    EXPECT_EQ(channelLayer(destination), before);
    EXPECT_TRUE(dialog->layerList.highlightOff);

    target->mouseDown(mouseAt(*target, local.x, local.y));
    settle(row);
    EXPECT_EQ(dialog->layerList.selectedRow, 4);
    EXPECT_EQ(channelLayer(destination), storedLayer(twentyLayers, 4));
    EXPECT_TRUE(row.level->eventQueue.isEmpty());
    EXPECT_EQ(row.level->value, -4);
}

// What copies nothing: a row whose layer slot was never filled, a program
// number the bank does not hold (whose first pick still opens the empty
// list), and a destination outside the 32 layers.
TEST_F(LayerImport, NothingIsCopiedWithoutALayerOrADestination)
{
    const auto before = channelLayer(destination);
    gridWord(EventCodes::selected, 999);
    EXPECT_TRUE(dialog->layerList.isVisible());
    EXPECT_TRUE(dialog->status.isVisible());
    EXPECT_EQ(dialog->pickedProgram, -1);
    EXPECT_EQ(visibleRows(), 0);
    dialog->ApplyLayer(0);
    EXPECT_EQ(channelLayer(destination), before);

    pick(threeLayers);
    dialog->ApplyLayer(5);
    dialog->ApplyLayer(-1);
    dialog->ApplyLayer(32);
    EXPECT_EQ(channelLayer(destination), before);
    EXPECT_FALSE(dialog->status.getText().endsWith(" - Copied."));

    for (int dest : {-1, 32, 40})
    {
        SCOPED_TRACE(dest);
        dialog = open(dest);
        pick(threeLayers);
        dialog->ApplyLayer(1);
        EXPECT_FALSE(dialog->status.getText().endsWith(" - Copied."));
        for (int k = 0; k < 4; ++k)
            EXPECT_EQ(channelLayer(k),
                      juce::MemoryBlock(ProgramFixtures::block(ProgramFixtures::layerImage(k))));
    }
}

// The grid's selects and index sets pick a program; its other words (a
// double click, a pop-up click) pick nothing; the grid's queue is emptied.
TEST_F(LayerImport, OnlyTheGridsSelectAndIndexSetPick)
{
    struct Case
    {
        int code, program, picked;
    };
    for (const auto& c : {Case{EventCodes::indexSet, threeLayers, threeLayers},
                          Case{EventCodes::doubleClicked, twentyLayers, threeLayers},
                          Case{EventCodes::popUpOther, twentyLayers, threeLayers},
                          Case{EventCodes::close, twentyLayers, threeLayers},
                          Case{EventCodes::selected, twentyLayers, twentyLayers}})
    {
        SCOPED_TRACE(c.code);
        gridWord(c.code, c.program);
        EXPECT_EQ(dialog->pickedProgram, c.picked);
        EXPECT_TRUE(dialog->grid->events.isEmpty());
    }
}

// CLOSE posts code 13 and broadcasts; the copies made stay.
TEST_F(LayerImport, ClosePostsCodeThirteen)
{
    pick(threeLayers);
    pressRow(0);
    ChangeRecorder heard;
    dialog->addChangeListener(&heard);
    dialog->buttons[0]->Action();
    dialog->buttons[0]->dispatchPendingMessages();
    dialog->dispatchPendingMessages();
    EXPECT_EQ(heard.sources, std::vector<juce::ChangeBroadcaster*>{dialog.get()});
    EXPECT_EQ(take(dialog->events), std::vector<EventWord>{MakeEventWord(EventCodes::close, 0, 0, 0, 0)});
    EXPECT_EQ(channelLayer(destination), storedLayer(threeLayers, 0));
    dialog->removeChangeListener(&heard);
}
