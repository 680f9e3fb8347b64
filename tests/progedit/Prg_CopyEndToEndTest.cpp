#include "ProgEditFixtures.h"
#include "base/PanelId.h"
#include "link/SimulatorStateFixture.h"
#include "model/ProgramBlocks.h"
#include "progedit/Prg_Copy.h"
#include "protocol/SysExPacking.h"

using namespace progedit;
using simstate::sim;

namespace
{
constexpr int importChannel = 6;
constexpr int importDestination = 0;

// The layer import dialog on a central state whose output is the simulator;
// both sides hold the factory banks and factory program 1 on every channel.
class LayerImportThreads : public simstate::SimStateTest
{
protected:
    void SetUp() override
    {
        SimStateTest::SetUp();
        sim().seedFactoryBanks();
        state->EDIT_Program_Load(importChannel, 1);
        dialog = std::make_unique<Prg_Copy>(*state, importChannel, importDestination, 0);
        dialog->grid->SetParams(SelType::programs, 0);
        dialog->SortBank(4, 0);
        dialog->ShowMe(16, 0, 992, 768);
        received();
    }
    void TearDown() override
    {
        dialog.reset();
        SimStateTest::TearDown();
    }

    void pressRow(int j)
    {
        auto& row = *dialog->layerList.rows[j];
        row.mouseDown(mouseAt(row, 300, 16));
        row.dispatchPendingMessages();
        dialog->layerList.dispatchPendingMessages();
    }

    juce::MemoryBlock storedLayer(int program, int k)
    {
        juce::MemoryBlock out;
        state->qn8.programBank->GetLayer(program, 0, k, out);
        return out;
    }

    juce::MemoryBlock instrumentLayer(int k)
    {
        return sim().withMemory(
            [k](SimMemory& m)
            {
                return BoundedBytes(m.programEdit[importChannel])
                    .copy(ProgramBlocks::layerPos(k), ProgramBlocks::layerSize);
            });
    }

    juce::MemoryBlock systemLayer(int k)
    {
        juce::MemoryBlock out;
        const juce::ScopedLock sl(state->stateLock);
        state->qn8.editBuffers[importChannel]->layers[k]->GetLayer(out);
        return out;
    }

    std::unique_ptr<Prg_Copy> dialog;
};
} // namespace

// A press on a layer row sends that layer, as stored, to the channel's edit
// buffer in the instrument as one layer dump of 377 bytes, which leaves in a
// piece of 256 bytes and one of 121; the instrument and the system then hold
// the same new layer. Each press sends it again.
TEST_F(LayerImportThreads, ARowPressSendsTheLayerAsOneDumpAndTheInstrumentKeepsIt)
{
    const int program = programWithMoreLayersThan(*state, 2);
    ASSERT_GT(program, 0);
    const auto layer = storedLayer(program, 2);
    ASSERT_EQ(layer.getSize(), 318u);
    ASSERT_NE(instrumentLayer(importDestination), layer);

    dialog->grid->SelectItem(program, true);
    dialog->grid->dispatchPendingMessages();
    EXPECT_TRUE(received().empty());

    for (int press = 0; press < 2; ++press)
    {
        SCOPED_TRACE(press);
        const auto piecesBefore = sim().getReceivedPieces().size();
        pressRow(2);
        const auto got = received();
        ASSERT_EQ(got.size(), 1u);
        const auto& dump = got[0];
        ASSERT_EQ(dump.size(), 377u);
        EXPECT_EQ(porttest::Bytes(dump.begin(), dump.begin() + 12),
                  (porttest::Bytes{0xF0, 0x07, 0x42, 0x01, 0x00, 0x02, 0x00, 0x00, importChannel, 0x01,
                                   importDestination, 0x01}));
        EXPECT_EQ(dump.back(), 0xF7);
        const auto data =
            zivclass::DATA_UN_PACK(porttest::blockOf(porttest::Bytes(dump.begin() + 12, dump.end() - 1)));
        EXPECT_EQ(data, layer);

        const auto pieces = sim().getReceivedPieces();
        ASSERT_GE(pieces.size(), piecesBefore + 2);
        EXPECT_EQ(pieces[piecesBefore].getSize(), 256u);
        EXPECT_EQ(pieces[piecesBefore + 1].getSize(), 121u);

        EXPECT_EQ(instrumentLayer(importDestination), layer);
        EXPECT_EQ(systemLayer(importDestination), layer);
        EXPECT_TRUE(dialog->status.getText().endsWith(" - Copied."));
    }
}

// Before a program is picked, and for a layer row beyond the picked
// program's layers, nothing goes to the instrument.
TEST_F(LayerImportThreads, NothingIsSentWithoutALayerToCopy)
{
    const auto before = instrumentLayer(importDestination);
    dialog->ApplyLayer(0);
    const int program = programWithMoreLayersThan(*state, 2);
    dialog->grid->SelectItem(program, true);
    dialog->grid->dispatchPendingMessages();
    dialog->ApplyLayer(state->qn8.programBank->NumOfLayers(program, 0));
    EXPECT_TRUE(received().empty());
    EXPECT_EQ(instrumentLayer(importDestination), before);
}
