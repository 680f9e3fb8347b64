/*
 * Builds the messages that create, load, save and delete an object, and strings them into the full
 * write sequence. SPOOL_OBJECT is the path through it: one prepare message with the whole length
 * and the name, load messages at rising offsets, then one save. The order of the append calls is
 * the layout of a message. Offsets and lengths count unpacked object bytes, while the checksum
 * covers the packed ones.
 */
#include "FIFO_Class.h"

#include "SysExPacking.h"
#include "base/IoiBytes.h"
#include "base/ObjType.h"

namespace
{
constexpr int cmdLoad = 0x01;
constexpr int cmdNew = 0x06;
constexpr int cmdDelete = 0x07;
constexpr int cmdSave = 0x21;
constexpr int cmdSaveAs = 0x22;
constexpr int modeGetDeleted = 783;
constexpr int nameField = 18;
constexpr int nameChars = 16;

juce::MemoryBlock headed(int command, int type, int id)
{
    auto m = IoiBytes::body(command);
    IoiBytes::append14(m, type);
    IoiBytes::append14(m, id);
    return m;
}
} // namespace

// An algorithm goes out under the fixed name Alg whatever name is passed; other types keep theirs.
juce::MemoryBlock FIFO_Class::PREPARE_OBJECT(int type, int id, int length, const juce::String& name)
{
    auto m = headed(cmdNew, type, id);
    IoiBytes::append21(m, length);
    const auto field = FixName(type == ObjType::algorithm ? juce::String("Alg") : name);
    m.append(field.getData(), field.getSize());
    IoiBytes::end(m);
    return m;
}

juce::MemoryBlock FIFO_Class::Format_Object(const juce::MemoryBlock& data, int offset, int type, int id)
{
    auto m = headed(cmdLoad, type, id);
    IoiBytes::append21(m, offset);
    IoiBytes::append21(m, static_cast<int>(data.getSize()));
    // The packer must not add its F7 here: it would land ahead of the checksum, inside the
    // message.
    const auto packed = zivclass::DATA_PACK(data, false);
    m.append(packed.getData(), packed.getSize());
    const int sum = MakeCheckSum(packed);
    // The sum is below 16384, so it fits two 7-bit bytes, low one first: 300 goes out as 44, then
    // 2.
    IoiBytes::append7(m, sum % 128);
    IoiBytes::append7(m, sum / 128);
    IoiBytes::end(m);
    return m;
}

juce::MemoryBlock FIFO_Class::SAVE_OBJECT(int type, int id)
{
    auto m = headed(cmdSave, type, id);
    IoiBytes::end(m);
    return m;
}

juce::MemoryBlock FIFO_Class::SAVE_OBJECT_as(int type, int id, const juce::String& name)
{
    auto m = headed(cmdSaveAs, type, id);
    const auto field = FixName(name);
    m.append(field.getData(), field.getSize());
    IoiBytes::end(m);
    return m;
}

juce::MemoryBlock FIFO_Class::DELETE_OBJECT(int type, int id)
{
    // Unlike the other builders here, this one also changes ioiMode, so merely building the
    // message has a side effect.
    ioiMode = modeGetDeleted;
    juce::MemoryBlock m;
    IoiBytes::append7(m, 0x5A);
    IoiBytes::append7(m, cmdDelete);
    IoiBytes::append7(m, 0);
    IoiBytes::append14(m, type);
    IoiBytes::append14(m, id);
    IoiBytes::end(m);
    return m;
}

juce::MemoryBlock FIFO_Class::FixName(const juce::String& name)
{
    // Of the 18 zero bytes at most 16 are filled, so the field ends in at least two zeros.
    juce::MemoryBlock field(nameField, true);
    const int n = std::min(name.length(), nameChars);
    for (int i = 0; i < n; ++i)
    {
        // SysEx cannot carry a byte of 128 or more: such a character is sent as a blank.
        const auto c = static_cast<juce::uint32>(name[i]) & 0xFF;
        field[static_cast<size_t>(i)] = static_cast<char>(c < 0x80 ? c : 0x20);
    }
    return field;
}

int FIFO_Class::MakeCheckSum(const juce::MemoryBlock& block)
{
    int sum = 0;
    for (size_t i = 0; i < block.getSize(); ++i) sum = (sum + static_cast<juce::uint8>(block[i])) % 16384;
    return sum;
}

void FIFO_Class::SPOOL_OBJECT(const juce::MemoryBlock& object, const juce::String& name, int type, int id,
                              juce::MemoryBlock& spool, juce::Array<int>& ends)
{
    spool.setSize(0);
    ends.clearQuick();
    auto add = [&](const juce::MemoryBlock& message)
    {
        spool.append(message.getData(), message.getSize());
        // A running total: message k lies from ends[k - 1], or 0 for the first, up to ends[k].
        ends.add(static_cast<int>(spool.getSize()));
    };

    const int length = static_cast<int>(object.getSize());
    add(PREPARE_OBJECT(type, id, length, name));
    const int whole = length / writeChunk;
    // An object shorter than a chunk, even an empty one, still gets one load message at offset 0.
    if (whole == 0) add(Format_Object(object, 0, type, id));
    for (int i = 0; i < whole; ++i)
        add(Format_Object(juce::MemoryBlock(object.begin() + i * writeChunk, writeChunk), i * writeChunk,
                          type, id));
    // Two and a half chunks give loads at 0, writeChunk and 2 * writeChunk, five messages with
    // prepare and save. An exact multiple leaves no rest to send.
    if (whole > 0 && length > whole * writeChunk)
    {
        const int rest = length - whole * writeChunk;
        add(Format_Object(juce::MemoryBlock(object.begin() + whole * writeChunk, static_cast<size_t>(rest)),
                          whole * writeChunk, type, id));
    }
    add(SAVE_OBJECT(type, id));
}
