/*
 * Drives PendingAnswers, which matches arriving answers to the requests sent for them, through a
 * table of scripted cases, and checks separately which messages it reads as requests or dumps.
 * Each case is a list of steps built by Ask, Overtake and Lands; the first test replays them in
 * order on a new object, compares each result and then counts the requests still waiting. Times
 * come from the steps, so expiry is tested without real delay. The second test frames raw messages
 * and compares the kind and key that Read gives.
 */
#include "link/PendingAnswers.h"
#include "base/OwnSysEx.h"
#include "model/QN8Class.h"
#include "protocol/FIFO_Class.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pendinganswers
{
using Key = PendingAnswers::Key;
using Answer = PendingAnswers::Answer;
using Kind = PendingAnswers::Message::Kind;

constexpr int program = OwnSysEx::BUFR_PROGRAM;
constexpr int setup = OwnSysEx::BUFR_SETUP;
constexpr int chain = OwnSysEx::BUFR_FXCHAIN;
constexpr int master = OwnSysEx::BUFR_MASTER;

// A key holds type, bank, sub and index, in that order. Some pairs differ in one field alone:
// common2 and common3 in the bank, layer0 and layer1 in the index, common2 and layer0 in the sub.
const Key common2{program, 2, DumpSub::programCommon, 0};
const Key common3{program, 3, DumpSub::programCommon, 0};
const Key layer0{program, 2, DumpSub::programLayer, 0};
const Key layer1{program, 2, DumpSub::programLayer, 1};
const Key chain2{chain, 2, DumpSub::chain, 0};
const Key zone1{setup, 0, DumpSub::setupZone, 1};
const Key volp{master, 0, DumpSub::masterVolp, 0};

// One step: a request sent, an overtake of a type's (and bank's) requests
// with the parts it asks for again, or an answer arriving with what it is
// taken for.
struct Step
{
    enum Op
    {
        ask,
        overtake,
        answer
    };
    Op op;
    Key key;
    double atMs = 0;
    // Read only for an answer step, as the list below is only for an overtake; the defaults fill
    // the other steps.
    Answer taken = Answer::unasked;
    std::vector<Key> again = {};
};

Step Ask(const Key& k, double at = 0)
{
    return {Step::ask, k, at};
}
Step Overtake(int type, int bank, std::vector<Key> again)
{
    // Only the type and bank of this key reach PendingAnswers, so sub and index are filled with 0.
    return {Step::overtake, {type, bank, 0, 0}, 0, Answer::unasked, std::move(again)};
}
Step Lands(const Key& k, Answer a, double at = 0)
{
    return {Step::answer, k, at, a};
}

struct Case
{
    std::string what;
    std::vector<Step> steps;
    // Overtaken requests count too: they stay until an answer settles them or they expire.
    size_t waitingAfter;
};

// Ask uses time 0 unless told otherwise, so an answer landing at this time finds such a request
// one millisecond past its expiry.
const double late = PendingAnswers::expiryMs + 1;
constexpr int anyBank = PendingAnswers::anyBank;

// Answers are expected in the order of the requests, so one that matches also settles what was
// sent before it: with layer1 overtaken and common3 asked after it, the answer to common3 removes
// both, and layer1's own answer is then unasked. An unasked answer settles nothing, so layer1
// still waits after common2 lands at 10 ms. In the second-overtake case zone1 is asked twice and
// volp once; all are overtaken and none answered, which leaves 3.
const std::vector<Case> cases = {
    {"an answer to a standing request lands", {Ask(common2), Lands(common2, Answer::current)}, 0},
    {"an answer no request waits for lands as it is", {Lands(common2, Answer::unasked)}, 0},
    {"an answer after a request's own answer is unasked",
     {Ask(common2), Lands(common2, Answer::current), Lands(common2, Answer::unasked)},
     0},
    {"answers match on the type, bank, sub and index",
     {Ask(layer0), Ask(layer1), Ask(common3), Lands(layer0, Answer::current), Lands(layer1, Answer::current),
      Lands(common3, Answer::current), Lands(common2, Answer::unasked)},
     0},
    {"an overtaken request's answer is dropped and its part asked for again",
     {Ask(common2), Overtake(program, 2, {common2}), Ask(common2), Lands(common2, Answer::overtaken),
      Lands(common2, Answer::current)},
     0},
    {"a program choice overtakes the channel's requests alone",
     {Ask(common2), Ask(common3), Ask(zone1), Overtake(program, 3, {common3}),
      Lands(common2, Answer::current), Lands(common3, Answer::overtaken), Lands(zone1, Answer::current)},
     0},
    {"every bank's requests of a type are overtaken at once",
     {Ask(common2), Ask(common3), Ask(chain2), Overtake(program, anyBank, {common2, common3}),
      Lands(common2, Answer::overtaken), Lands(common3, Answer::overtaken), Lands(chain2, Answer::current)},
     0},
    {"a part asked for twice is asked for again once",
     {Ask(zone1), Ask(zone1), Overtake(setup, 0, {zone1}), Lands(zone1, Answer::overtaken),
      Lands(zone1, Answer::overtaken)},
     0},
    {"a second overtake asks again only for the requests sent since the first",
     {Ask(zone1), Ask(volp), Overtake(setup, 0, {zone1}), Ask(zone1), Overtake(setup, 0, {zone1}),
      Overtake(master, 0, {volp})},
     3},
    {"a request sent after the overtake stands",
     {Ask(volp), Overtake(master, 0, {volp}), Ask(layer0), Lands(volp, Answer::overtaken),
      Lands(layer0, Answer::current)},
     0},
    {"an answer after its request expired is unasked",
     {Ask(common2), Overtake(program, 2, {common2}), Lands(common2, Answer::unasked, late)},
     0},
    {"a request never answered waits until it expires",
     {Ask(layer1, 0), Lands(common2, Answer::unasked, 10)},
     1},
    {"a request never answered is settled by the answer to a later one",
     {Ask(layer1), Overtake(program, 2, {layer1}), Ask(common3), Lands(common3, Answer::current),
      Lands(layer1, Answer::unasked)},
     0},
    {"requests that expired leave with the next request",
     {Ask(layer1, 0), Ask(layer0, 1), Ask(common2, late + 0.5)},
     1},
};

TEST(PendingAnswers, EachAnswerIsTakenForWhatItAnswers)
{
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        PendingAnswers pending;
        int n = 0;
        for (const auto& s : c.steps)
        {
            SCOPED_TRACE("step " + std::to_string(++n));
            if (s.op == Step::ask) pending.Asked(s.key, s.atMs);
            if (s.op == Step::overtake)
            {
                // Vector equality includes the order, so the keys must come back in the order
                // listed, and a key asked for twice must come back once.
                EXPECT_TRUE(pending.Overtake(s.key.type, s.key.bank) == s.again);
            }
            if (s.op == Step::answer)
            {
                // Answered settles the request as well as judging the answer, so it is called once
                // for each answer step.
                EXPECT_EQ(pending.Answered(s.key, s.atMs), s.taken);
            }
        }
        EXPECT_EQ(pending.Waiting(), c.waitingAfter);
    }
}

// The request body with the five head bytes in place of its four placeholders.
std::vector<juce::uint8> Framed(const juce::MemoryBlock& placeholderForm)
{
    std::vector<juce::uint8> m{OwnSysEx::start, OwnSysEx::manufacturer, OwnSysEx::product1,
                               OwnSysEx::product2, 0};
    const auto* b = static_cast<const juce::uint8*>(placeholderForm.getData());
    // Copying starts after the four placeholders, so the body must hold at least four bytes; the
    // result is one byte longer than the body.
    m.insert(m.end(), b + 4, b + placeholderForm.getSize());
    return m;
}

std::vector<juce::uint8> Dump(int number, int type, int bank, int sub, int index, int mode)
{
    juce::MemoryBlock m;
    // The payload is the same eight zero bytes in every dump, so the cases differ only in their
    // arguments.
    QN8Class::Dump_Print(number, type, bank, sub, index, juce::MemoryBlock(8, true), mode, m);
    return Framed(m);
}

struct ReadCase
{
    std::string what;
    std::vector<juce::uint8> bytes;
    Kind kind;
    Key key;
};

TEST(PendingAnswers, ReadsRequestsAndDumpsOfEditBuffersAlone)
{
    auto cutShort = Framed(FIFO_Class::ASK_PROGRAM_COMM(0, 2));
    // Takes out the last byte but one: the message is a byte short but keeps its final byte, so a
    // proper ending alone must not get it accepted.
    cutShort.erase(cutShort.end() - 2);
    auto otherMaker = Framed(FIFO_Class::ASK_PROGRAM_COMM(0, 2));
    // Byte 1 is the manufacturer set by Framed. The rest is a valid request, so this byte alone
    // must make Read refuse it.
    otherMaker[1] = 0x41;
    // Number 0 stands for the edit buffer: a program's Common with number 0 and bank 2 reads as
    // common2, while numbers 5 and 7 give other. A dump counts whether it is the last part or more
    // follows.
    const std::vector<ReadCase> reads = {
        {"a program's Common asked for", Framed(FIFO_Class::ASK_PROGRAM_COMM(0, 2)), Kind::request, common2},
        {"a program's layer asked for", Framed(FIFO_Class::ASK_PROGRAM_LAYER(0, 2, 1)), Kind::request,
         layer1},
        {"a channel's chain asked for", Framed(FIFO_Class::ASK_FX_CHAIN(0, 2, 0)), Kind::request, chain2},
        {"a setup zone asked for", Framed(FIFO_Class::ASK_SETUP_ZONE(0, 1)), Kind::request, zone1},
        {"the master's VolP asked for", Framed(FIFO_Class::ASK_MASTER_VOLP()), Kind::request, volp},
        {"a stored program asked for", Framed(FIFO_Class::ASK_PROGRAM_COMM(5, 2)), Kind::other, {}},
        {"a request cut short", cutShort, Kind::other, {}},
        {"another maker's message", otherMaker, Kind::other, {}},
        {"an algorithm asked for", Framed(FIFO_Class::ASK_ALG(0, 2, 1)), Kind::other, {}},
        {"a store request", {0xF0, 0x07, 0x42, 0x01, 0, master, 0, 0, 0, 0, 0, 0x11, 0xF7}, Kind::other, {}},
        {"a zone's dump", Dump(0, setup, 0, DumpSub::setupZone, 1, OwnSysEx::lastPart), Kind::dump, zone1},
        {"a part of a program's dump", Dump(0, program, 2, DumpSub::programLayer, 0, OwnSysEx::moreToFollow),
         Kind::dump, layer0},
        {"a stored program's dump",
         Dump(7, program, 2, DumpSub::programCommon, 0, OwnSysEx::lastPart),
         Kind::other,
         {}},
        {"a program choice",
         {0xF0, 0x07, 0x42, 0x01, 0, OwnSysEx::PROGRAM_SELECT, 2, 0, 5, 0xF7},
         Kind::other,
         {}},
        {"nothing", {}, Kind::other, {}},
    };
    for (const auto& r : reads)
    {
        SCOPED_TRACE(r.what);
        // For the case without bytes, data() may be null and the size is 0, so Read must not touch
        // the pointer before checking the size.
        const auto m = PendingAnswers::Read(r.bytes.data(), r.bytes.size());
        EXPECT_EQ(m.kind, r.kind);
        if (r.kind != Kind::other)
        {
            EXPECT_TRUE(m.key == r.key);
        }
    }
}
} // namespace pendinganswers
