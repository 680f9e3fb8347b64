// Library files are read from wherever the user points the load dialog.
#include "app/LibraryFile.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const juce::MemoryBlock image(data, size);
    const auto items = LibraryFile::Parse(image);
    if (!items) return 0;

    // What was read writes back to a file that reads the same items.
    juce::OwnedArray<LibObj> list;
    size_t total = 0;
    for (const auto& bytes : *items)
    {
        if (bytes.getSize() == 0 || bytes.getSize() > size) std::abort();
        total += bytes.getSize();
        list.add(new LibObj(bytes));
        list.getLast()->NAME();
        list.getLast()->get_DATA();
    }
    if (total > size) std::abort();
    const auto again = LibraryFile::Parse(LibraryFile::CollectData(list));
    if (!again || *again != *items) std::abort();
    return 0;
}
