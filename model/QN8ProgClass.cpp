/*
 * Decodes a Common block, then spreads its bytes over single fields and a value table. SetCommon
 * and SetCommonR both start with decode, because u8 reads from decodedCommon. SetCommon goes on to
 * fill commonValues and globalOn, while SetCommonR adds the sub-category and leaves those two as
 * they were.
 */
#include "model/QN8ProgClass.h"

#include "model/SYXcoder.h"

namespace
{
// The packed Common bytes follow the plain name.
constexpr int programNameLength = 20;
constexpr int organMark = 0x78;
} // namespace

QN8ProgClass::QN8ProgClass()
{
    // Array::set appends when the index is past the end, so the table needs its full length before
    // SetCommon writes by index.
    commonValues.insertMultiple(0, 0, valueCount);
}

juce::Array<juce::uint8> QN8ProgClass::Data_DeCode(const juce::MemoryBlock& block, int start)
{
    return SYXcoder::Data_DeCode(block, start);
}

void QN8ProgClass::decode(const juce::MemoryBlock& common)
{
    rawCommon.replaceAll(common.getData(), common.getSize());
    decodedCommon = Data_DeCode(common, programNameLength);
    category = u8(5);
    layerCount = u8(35);
    organ = u8(132) == organMark;
}

void QN8ProgClass::SetCommon(const juce::MemoryBlock& common)
{
    decode(common);
    auto& v = commonValues;
    auto s8 = [this](int k) { return static_cast<int>(static_cast<juce::int8>(u8(k))); };
    auto bitOf = [this](int k, int b) { return (u8(k) >> b) & 1; };

    // High byte first: bytes 1 and 44 give 300.
    v.set(8, u8(7) * 256 + u8(8));
    for (int k = 40; k <= 51; ++k) v.set(k, u8(k));
    v.set(52, u8(52) & 1);
    for (int k : {37, 53, 55, 58}) v.set(k, s8(k));
    for (int k : {38, 57}) v.set(k, u8(k));
    for (int k = 61; k <= 79; ++k) v.set(k, u8(k));
    for (int k : {84, 96, 108}) v.set(k, u8(k) * 256 + u8(k + 1));
    // Byte 83 carries three flags, split over entries 83, 176 and 177.
    v.set(83, bitOf(83, 0));
    v.set(176, bitOf(83, 1));
    v.set(177, bitOf(83, 2));
    // A byte 86 of 0x85 gives 5 here and 1 in entry 186.
    v.set(86, u8(86) & 127);
    v.set(87, u8(87) & 127);
    v.set(186, bitOf(86, 7));
    v.set(187, bitOf(87, 7));
    v.set(90, u8(90));
    v.set(91, u8(91));
    v.set(95, u8(95) & 1);
    v.set(107, u8(107) & 1);
    v.set(100, bitOf(36, 2));
    v.set(102, bitOf(36, 0));
    v.set(103, bitOf(36, 4));
    v.set(104, bitOf(36, 1));
    v.set(105, bitOf(36, 3));

    globalOn = v[100] != 0;
    // Legato play and portamento attack are kept as their opposites.
    v.set(103, v[103] == 1 ? 0 : 1);
    v.set(105, v[105] == 1 ? 0 : 1);
}

void QN8ProgClass::SetCommonR(const juce::MemoryBlock& common)
{
    decode(common);
    subCategory = u8(6);
}
