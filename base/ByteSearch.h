#pragma once

#include <cstddef>
#include <string_view>

namespace ByteSearch
{
// Where `pattern` (length bytes) first lies in data[from, size): its offset,
// or `size` when it lies nowhere. The standard library's search
// reads up to the place it finds; memmem's checkers under the sanitizers read
// the whole rest of the block at every call, which made taking a bank of
// several megabytes apart quadratic there.
inline size_t Find(const void* data, size_t size, size_t from, const void* pattern, size_t length)
{
    if (from > size) return size;
    const std::string_view block(static_cast<const char*>(data), size);
    const auto at = block.find(std::string_view(static_cast<const char*>(pattern), length), from);
    return at == std::string_view::npos ? size : at;
}
} // namespace ByteSearch
