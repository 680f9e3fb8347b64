/*
 * Tracks the edit-buffer requests in flight as a list, oldest first. Read turns raw bytes into a
 * key, Asked appends an entry, Overtake marks entries whose answers would be stale, and Answered
 * matches an arriving dump to its entry. Entries past expiryMs are removed when Asked or Answered
 * runs.
 */
#include "link/PendingAnswers.h"

#include "base/OwnSysEx.h"

#include <algorithm>

namespace
{
// The types of the edit buffers whose parts are asked for one by one.
bool HasEditBuffer(int type)
{
    return type == OwnSysEx::BUFR_PROGRAM || type == OwnSysEx::BUFR_MASTER || type == OwnSysEx::BUFR_SETUP ||
           type == OwnSysEx::BUFR_FXCHAIN;
}
} // namespace

PendingAnswers::Message PendingAnswers::Read(const juce::uint8* b, size_t size)
{
    using namespace OwnSysEx;
    constexpr size_t requestSize = dataIndex + 1;
    if (b == nullptr || size < requestSize || b[0] != start || b[size - 1] != end || b[1] != manufacturer ||
        b[2] != product1 || b[3] != product2)
        return {};
    const int type = b[typeIndex], bank = b[bankIndex], mode = b[modeIndex];
    // Object number 0 and a bank other than the stored objects' name an edit buffer.
    if (!HasEditBuffer(type) || b[numberHighIndex] != 0 || b[numberLowIndex] != 0 || bank == storedBank)
        return {};
    const Key key{type, bank, b[subIndex], b[itemIndex]};
    // A request is told by mode 0 together with its exact length, the end byte standing where data
    // would begin.
    if (mode == 0 && size == requestSize) return {Message::request, key, mode};
    if (mode == lastPart || mode == moreToFollow) return {Message::dump, key, mode};
    return {};
}

void PendingAnswers::Expire(double nowMs)
{
    std::erase_if(entries, [nowMs](const Entry& e) { return nowMs - e.sentMs > expiryMs; });
}

void PendingAnswers::Asked(const Key& key, double nowMs)
{
    Expire(nowMs);
    entries.push_back({key, nowMs, false});
}

std::vector<PendingAnswers::Key> PendingAnswers::Overtake(int type, int bank, int sub)
{
    std::vector<Key> again;
    for (auto& e : entries)
    {
        if (e.overtaken || e.key.type != type || (bank != anyBank && e.key.bank != bank) ||
            (sub != anySub && e.key.sub != sub))
            continue;
        // The entry stays listed, so that its late answer is recognised and not taken for the
        // answer to the repeated request.
        e.overtaken = true;
        if (std::find(again.begin(), again.end(), e.key) == again.end()) again.push_back(e.key);
    }
    return again;
}

bool PendingAnswers::Awaits(const Key& key, double nowMs) const
{
    // Being const, this cannot expire entries, so it checks their age itself.
    return std::any_of(entries.begin(), entries.end(),
                       [&](const Entry& e)
                       { return !e.overtaken && e.key == key && nowMs - e.sentMs <= expiryMs; });
}

PendingAnswers::Answer PendingAnswers::Answered(const Key& key, double nowMs)
{
    Expire(nowMs);
    const auto it =
        std::find_if(entries.begin(), entries.end(), [&](const Entry& e) { return e.key == key; });
    if (it == entries.end()) return Answer::unasked;
    const bool overtaken = it->overtaken;
    // With A, B and C waiting, an answer to B removes A and B and leaves C. The flag is copied
    // first because erase invalidates the iterator.
    entries.erase(entries.begin(), it + 1);
    return overtaken ? Answer::overtaken : Answer::current;
}
