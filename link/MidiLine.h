#pragma once

#include "base/QarAddress.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <deque>
#include <vector>

// What waits for the MIDI line of one output, in the order it will leave.
// Messages are queued as units that nothing else enters: the seven
// controllers of one parameter edit, a SysEx with all its pieces, or one
// other message. A parameter edit still waiting takes the newer value of a
// later edit of the same address, as long as only other parameter edits (or
// clock messages) stand between them; so the last value of every address
// goes out, in the place of its first, and nothing overtakes a dump, a
// request or a note.
class MidiLine
{
public:
    // DIN MIDI: 31250 baud, ten bits a byte.
    static constexpr double dinBytesPerSecond = 3125.0;

    // The rate of every output line; a test may set another for itself. A
    // rate that is not positive paces nothing.
    static void setBytesPerSecond(double bytesPerSecond);
    static double bytesPerSecond();
    // The time the line takes to carry that many bytes.
    static double wireMs(int bytes);

    // Queues each message of the block in order, the parameter edits among
    // them as units.
    void add(const juce::MidiBuffer& block);
    // Queues a SysEx as one unit of pieces of at most pieceSize bytes.
    void addSysEx(const void* data, int size, int pieceSize);

    bool isEmpty() const noexcept { return units.empty(); }
    // The messages (SysEx pieces) still waiting.
    int size() const;
    // Removes and returns the next message to send; the line must not be empty.
    juce::MidiMessage take();

private:
    enum class Kind
    {
        edit,  // a parameter edit
        clock, // a system real-time message: time only, it binds no order
        other
    };

    struct Unit
    {
        Kind kind;
        QarAddress address;
        std::vector<juce::MidiMessage> pieces;
        size_t sent = 0;
    };

    void addEdit(const QarAddress& address, std::vector<juce::MidiMessage> pieces);

    std::deque<Unit> units;
};
