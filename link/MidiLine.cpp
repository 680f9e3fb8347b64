/*
 * Queues outgoing MIDI as units and hands it out message by message. add splits a block: seven
 * controllers that editAt recognises go to addEdit, which may renew an edit still waiting, and
 * each other message becomes a unit of its own. take empties the front unit before the next one
 * gets its turn. The queue has no lock, so its callers must serialise access; the line rate alone
 * is atomic, being shared by all lines.
 */
#include "link/MidiLine.h"

#include <algorithm>
#include <atomic>

namespace
{
std::atomic<double> lineRate{MidiLine::dinBytesPerSecond};

constexpr int editControllers[] = {110, 111, 112, 113, 114, 118, 119};
constexpr int editSize = 7;

// The address of the parameter edit that starts at `from`: seven controllers
// of one channel, in the order of editControllers. False for anything else.
bool editAt(const std::vector<juce::MidiMessage>& messages, size_t from, QarAddress& address)
{
    // The caller keeps from below the size, so this unsigned subtraction cannot wrap.
    if (messages.size() - from < editSize) return false;
    const int channel = messages[from].getChannel();
    juce::uint8 data[editSize];
    for (int i = 0; i < editSize; ++i)
    {
        const auto& m = messages[from + static_cast<size_t>(i)];
        if (!m.isController() || m.getChannel() != channel || m.getControllerNumber() != editControllers[i])
            return false;
        data[i] = static_cast<juce::uint8>(m.getControllerValue());
    }
    // JUCE counts channels from 1, the address from 0. The values of controllers 118 and 119 stay
    // out of the address, so edits that differ only there count as the same parameter.
    address = {static_cast<juce::uint8>(channel - 1), data[0], data[1], data[2], data[3], data[4]};
    return true;
}

bool isRealTime(const juce::MidiMessage& m)
{
    return m.getRawDataSize() == 1 && m.getRawData()[0] >= 0xF8;
}
} // namespace

void MidiLine::setBytesPerSecond(double bytesPerSecond)
{
    lineRate = bytesPerSecond;
}

double MidiLine::bytesPerSecond()
{
    return lineRate;
}

double MidiLine::wireMs(int bytes)
{
    const double rate = lineRate;
    // At the DIN rate a three-byte message takes 1000 * 3 / 3125 = 0.96 ms.
    return rate > 0.0 ? 1000.0 * bytes / rate : 0.0;
}

void MidiLine::add(const juce::MidiBuffer& block)
{
    std::vector<juce::MidiMessage> messages;
    for (const auto metadata : block) messages.push_back(metadata.getMessage());

    for (size_t i = 0; i < messages.size();)
    {
        QarAddress address;
        if (editAt(messages, i, address))
        {
            addEdit(address, {messages.begin() + static_cast<long>(i),
                              messages.begin() + static_cast<long>(i + editSize)});
            i += editSize;
            continue;
        }
        const auto kind = isRealTime(messages[i]) ? Kind::clock : Kind::other;
        units.push_back({kind, {}, {messages[i]}});
        ++i;
    }
}

void MidiLine::addEdit(const QarAddress& address, std::vector<juce::MidiMessage> pieces)
{
    // Back to the first unit this one may not pass: one already on the line,
    // or anything but a parameter edit or a clock.
    for (auto u = units.rbegin(); u != units.rend() && u->sent == 0 && u->kind != Kind::other; ++u)
    {
        if (u->kind == Kind::edit && u->address == address)
        {
            // The newer value takes the older one's place: A=1, B=5, A=9 leaves as A=9, B=5.
            u->pieces = std::move(pieces);
            return;
        }
    }
    units.push_back({Kind::edit, address, std::move(pieces)});
}

void MidiLine::addSysEx(const void* data, int size, int pieceSize)
{
    if (size <= 0) return;
    const auto* bytes = static_cast<const juce::uint8*>(data);
    // A piece size below 1 would keep the loop from advancing. With 256, a SysEx of 600 bytes
    // becomes pieces of 256, 256 and 88.
    const int piece = juce::jmax(1, pieceSize);
    Unit unit{Kind::other, {}, {}};
    for (int start = 0; start < size; start += piece)
        unit.pieces.emplace_back(bytes + start, juce::jmin(piece, size - start));
    units.push_back(std::move(unit));
}

int MidiLine::size() const
{
    size_t n = 0;
    for (const auto& u : units) n += u.pieces.size() - u.sent;
    return static_cast<int>(n);
}

juce::MidiMessage MidiLine::take()
{
    auto& unit = units.front();
    auto message = std::move(unit.pieces[unit.sent++]);
    // A finished unit goes at once, so the front unit still has a piece to give whenever the line
    // is not empty.
    if (unit.sent == unit.pieces.size()) units.pop_front();
    return message;
}
