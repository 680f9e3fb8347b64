/*
 * Implements copy-on-write over a counted block: reads go straight to the shared block, while
 * changes in place go through own(). A value without bytes may have no block, so each read allows
 * for null.
 */
#include "base/SharedBytes.h"

SharedBytes::SharedBytes(const juce::MemoryBlock& bytes)
    : shared(bytes.isEmpty() ? nullptr : new Block(bytes))
{
}

SharedBytes::SharedBytes(juce::MemoryBlock&& bytes)
    : shared(bytes.isEmpty() ? nullptr : new Block(std::move(bytes)))
{
}

SharedBytes& SharedBytes::operator=(const juce::MemoryBlock& bytes)
{
    shared = bytes.isEmpty() ? nullptr : new Block(bytes);
    return *this;
}

SharedBytes& SharedBytes::operator=(juce::MemoryBlock&& bytes)
{
    shared = bytes.isEmpty() ? nullptr : new Block(std::move(bytes));
    return *this;
}

SharedBytes::operator const juce::MemoryBlock&() const
{
    // Being static, it lets a value without a block return a reference that outlasts the call.
    static const juce::MemoryBlock none;
    return shared != nullptr ? shared->bytes : none;
}

const void* SharedBytes::getData() const noexcept
{
    return shared != nullptr ? shared->bytes.getData() : nullptr;
}

size_t SharedBytes::getSize() const noexcept
{
    return shared != nullptr ? shared->bytes.getSize() : 0;
}

// Makes this value the sole holder of its block: of two holders, the one that writes gets a clone
// and the other keeps the old bytes.
juce::MemoryBlock& SharedBytes::own()
{
    if (shared == nullptr)
        shared = new Block({});
    else if (shared->getReferenceCount() > 1)
        shared = new Block(shared->bytes);
    return shared->bytes;
}

void* SharedBytes::WritableData()
{
    return own().getData();
}

void SharedBytes::append(const void* data, size_t size)
{
    if (size > 0) own().append(data, size);
}

void SharedBytes::insert(const void* data, size_t size, size_t at)
{
    if (size > 0) own().insert(data, size, at);
}

void SharedBytes::removeSection(size_t at, size_t size)
{
    // Removing nothing must not cost a shared block its copy.
    if (size > 0 && at < getSize()) own().removeSection(at, size);
}

bool operator==(const SharedBytes& a, const SharedBytes& b)
{
    // One block, or none on both sides, is equal without comparing bytes; no block also equals an
    // empty one.
    return a.shared == b.shared ||
           static_cast<const juce::MemoryBlock&>(a) == static_cast<const juce::MemoryBlock&>(b);
}

bool operator==(const SharedBytes& a, const juce::MemoryBlock& b)
{
    return static_cast<const juce::MemoryBlock&>(a) == b;
}
