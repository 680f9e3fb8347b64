#pragma once

#include <juce_core/juce_core.h>

// Bytes that their copies share until one of them is changed, which then
// takes a copy of its own: a bank image kept as its file was read, copied
// for a save or taken from the factory's costs no second copy while nothing
// changes it. Copies of one value may be read and dropped on any threads; a
// value that one thread changes while another copies it needs a lock, as a
// MemoryBlock would.
class SharedBytes
{
public:
    SharedBytes() = default;
    explicit SharedBytes(const juce::MemoryBlock& bytes);
    explicit SharedBytes(juce::MemoryBlock&& bytes);
    SharedBytes& operator=(const juce::MemoryBlock& bytes);
    SharedBytes& operator=(juce::MemoryBlock&& bytes);

    // The bytes as a block, valid while this value is neither changed nor gone.
    operator const juce::MemoryBlock&() const;

    const void* getData() const noexcept;
    size_t getSize() const noexcept;
    bool isEmpty() const noexcept { return getSize() == 0; }
    // The bytes to write into, this value's own from now on.
    void* WritableData();
    void append(const void* data, size_t size);
    void insert(const void* data, size_t size, size_t at);
    void removeSection(size_t at, size_t size);
    void reset() { shared = nullptr; }

    // Whether these copies hold one and the same block, not just equal bytes.
    bool SharesWith(const SharedBytes& other) const { return shared == other.shared; }

    friend bool operator==(const SharedBytes& a, const SharedBytes& b);
    friend bool operator==(const SharedBytes& a, const juce::MemoryBlock& b);

private:
    // The count of the holders is read with an ordering that sees every
    // read by a holder gone before, so a block no one else holds any more
    // can be changed in place.
    struct Block : juce::ReferenceCountedObject
    {
        explicit Block(juce::MemoryBlock b) : bytes(std::move(b)) {}
        juce::MemoryBlock bytes;
    };

    juce::MemoryBlock& own();

    juce::ReferenceCountedObjectPtr<Block> shared;
};
