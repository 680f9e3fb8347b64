/*
 * Checks the small object banks: the type number each bank class carries, and how a loaded bank
 * hands an item to its edit image. A bank first takes its bytes through store.Set_Data, after
 * which LoadFromRomToEdit copies one item by number; without that load the store refuses new
 * items.
 */
#include <gtest/gtest.h>

#include "model/BankImageBuilder.h"
#include "model/ObjAlgClass.h"
#include "model/ObjArpClass.h"
#include "model/ObjFXPresetClass.h"
#include "model/ObjKeyMapClass.h"
#include "model/ObjPatIntClass.h"
#include "model/ObjPatShiftClass.h"
#include "model/ObjPatVelClass.h"
#include "model/ObjSampleClass.h"
#include "model/ObjSongClass.h"

TEST(SmallBanks, EachBankCarriesItsObjectType)
{
    EXPECT_EQ(ObjKeyMapClass::objectType, 133);
    EXPECT_EQ(ObjArpClass::objectType, 168);
    EXPECT_EQ(ObjPatIntClass::objectType, 103);
    EXPECT_EQ(ObjPatShiftClass::objectType, 163);
    EXPECT_EQ(ObjPatVelClass::objectType, 164);
    EXPECT_EQ(ObjAlgClass::objectType, 149);
    EXPECT_EQ(ObjSongClass::objectType, 112);
    EXPECT_EQ(ObjSampleClass::objectType, 158);
    EXPECT_EQ(ObjFXPresetClass::objectType, 151);
}

TEST(SmallBanks, LoadFromRomToEditCopiesTheWholeItemOrNothing)
{
    ObjPatShiftClass bank;
    const std::string pattern = itemContent("Shift A", 30, 5);
    bank.store.Set_Data(ObjPatShiftClass::objectType,
                        asBlock(bankImage(163, slotRange(1, 3), {{1, pattern}})), 1, 2, true);

    bank.LoadFromRomToEdit(1);
    EXPECT_EQ(stringOf(bank.editImage.GetData()), pattern);
    // Slot 2 is in the bank but holds no item, and 99 lies outside it. Both must empty the edit
    // image, or item 1 from the load before would still be there.
    bank.LoadFromRomToEdit(2);
    EXPECT_EQ(bank.editImage.GetSize(), 0);
    bank.LoadFromRomToEdit(99);
    EXPECT_EQ(bank.editImage.GetSize(), 0);
}

TEST(SmallBanks, AnUnloadedBankTakesNoObjects)
{
    ObjSongClass songs;
    const juce::MemoryBlock name = asBlock(itemContent("Song", 0));
    EXPECT_FALSE(songs.store.SetItemWithName(1, asBlock("song bytes"), name));
    EXPECT_EQ(songs.store.bankBytes.getSize(), 0u);
    EXPECT_FALSE(songs.store.ItemExists(1));
    EXPECT_EQ(songs.store.GetObjName(1), "");
}
