#pragma once

#include "base/ObjType.h"
#include "model/DataMBHolderClass.h"
#include "model/Factory_Banks_CQS.h"
#include "model/QN8Class.h"

#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>
#include <utility>

// A program bank file holding two user programs the instrument holds too.
namespace cqstest
{
constexpr int firstUserProgram = 1025, secondUserProgram = 1026;

// A stored program or setup as the instrument keeps it: the factory's one of
// the number (1-128) under another name.
inline juce::MemoryBlock FactoryObjectNamed(int type, int number, const char* name)
{
    DataMBHolderClass factory;
    const auto bank = Factory_Banks_CQS::Bank(type);
    factory.Set_Data(type, bank.data(), bank.size(), 1, 128, true);
    auto item = factory.GetItem(number);
    juce::MemoryBlock padded(20);
    padded.fillWith(' ');
    padded.copyFrom(name, 0, std::strlen(name));
    item.copyFrom(padded.getData(), 0, 20);
    return item;
}

// The factory's fifth of its kind under another name.
inline juce::MemoryBlock StoredObject(int type, const char* name)
{
    return FactoryObjectNamed(type, 5, name);
}

inline juce::MemoryBlock Program(const char* name)
{
    return StoredObject(ObjType::program, name);
}

// A bank file of the factory's objects of the type and the items given.
inline juce::MemoryBlock BankFileWith(int type,
                                      std::initializer_list<std::pair<int, juce::MemoryBlock>> items)
{
    DataMBHolderClass bank;
    const auto factory = Factory_Banks_CQS::Bank(type);
    bank.Set_Data(type, factory.data(), factory.size(), 1, 2048, true);
    for (const auto& [id, item] : items) EXPECT_TRUE(bank.SetItemX(id, item));
    return bank.bankBytes;
}

// What the bank file of the type on disk holds under the number.
inline juce::MemoryBlock InBankFile(int type, int id)
{
    juce::MemoryBlock bytes;
    if (!QN8Class::DataFileOf(type).loadFileAsData(bytes)) return {};
    DataMBHolderClass bank;
    bank.Set_Data(type, bytes, 1, 2048, true);
    return bank.GetItem(id);
}

// A program bank file with "KeepMe 1" at 1025 and "KeepMe 2" at 1026.
inline juce::MemoryBlock BankWithTwoUserPrograms()
{
    DataMBHolderClass bank;
    const auto factory = Factory_Banks_CQS::Bank(ObjType::program);
    bank.Set_Data(ObjType::program, factory.data(), factory.size(), 1, 2048, true);
    for (const auto& [id, name] :
         {std::pair{firstUserProgram, "KeepMe 1"}, std::pair{secondUserProgram, "KeepMe 2"}})
        EXPECT_TRUE(bank.SetItemX(id, Program(name)));
    return bank.bankBytes;
}
} // namespace cqstest
