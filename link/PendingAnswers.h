#pragma once

#include <juce_core/juce_core.h>

#include <vector>

// The requests for parts of the instrument's edit buffers that were sent and
// not yet answered, in the order they went out. A choice or an edit of an
// edit buffer overtakes the requests of that buffer still waiting: their
// answers hold the values from before it, so they are dropped, and each part
// is asked for again right after it, so that the answer given after the
// choice or edit is the one that lands. An answer no request waits for (a
// dump the instrument sends unasked, a receive) is no business of this list.
//
// Times are in milliseconds of one clock, given by the caller. Not locked:
// the central state keeps it under its lock.
class PendingAnswers
{
public:
    // What a request asks for and its answer's dump header carries again:
    // the object type, the bank (a program's channel), the sub and the index.
    struct Key
    {
        int type = 0, bank = 0, sub = 0, index = 0;
        bool operator==(const Key&) const = default;
    };

    // An own message of an edit buffer's part, read from its fields (F0
    // first): a request, or a dump of a part, which the instrument answers
    // with and this side changes a part with.
    struct Message
    {
        enum Kind
        {
            other,
            request,
            dump
        };
        Kind kind = other;
        Key key;
        int mode = 0;
    };
    static Message Read(const juce::uint8* bytes, size_t size);

    // An answer still missing this long after its request never comes.
    static constexpr double expiryMs = 10000.0;
    // Overtakes the requests of every bank of the type, of every sub.
    static constexpr int anyBank = -1;
    static constexpr int anySub = -1;

    void Asked(const Key& key, double nowMs);
    // The requests of the type (and bank, and sub) still waiting are
    // overtaken; the parts they ask for, each once, are to be asked for
    // again.
    std::vector<Key> Overtake(int type, int bank, int sub = anySub);
    // A request of the part waits for its answer, not overtaken.
    bool Awaits(const Key& key, double nowMs) const;

    // What an arrived answer is: one no request waits for, the answer to a
    // request that stands, or one to an overtaken request, which is dropped.
    enum class Answer
    {
        unasked,
        current,
        overtaken
    };
    // The instrument answers in order: the answer settles the oldest request
    // of its part, and every request sent before that one is settled too,
    // since it got no answer.
    Answer Answered(const Key& key, double nowMs);

    size_t Waiting() const { return entries.size(); }

private:
    struct Entry
    {
        Key key;
        double sentMs;
        bool overtaken;
    };
    void Expire(double nowMs);

    std::vector<Entry> entries;
};
