// Library files are read from wherever the user points the load dialog.
#include "library/LibraryFile.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const juce::MemoryBlock image(data, size);
    const auto items = LibraryFile::Parse(image);
    const bool whole = LibraryFile::ReadsWhole(image);
    if (!items)
    {
        // Only a library of no items is whole without items.
        if (whole && size != LibraryFile::numberSize) std::abort();
        return 0;
    }

    // Only the one record cut short grows, and never beyond the completion
    // limit.
    juce::OwnedArray<LibObj> list;
    size_t total = 0;
    for (const auto& bytes : *items)
    {
        if (bytes.getSize() == 0) std::abort();
        total += bytes.getSize();
        list.add(new LibObj(bytes));
        list.getLast()->NAME();
        list.getLast()->get_DATA();
    }
    if (total > size + LibraryFile::longestCompletion) std::abort();

    // A save after a damaged load keeps every record the load returned, in
    // order, and reads back whole.
    const auto saved = LibraryFile::CollectData(list);
    const auto again = LibraryFile::Parse(saved);
    if (!again || *again != *items || !LibraryFile::ReadsWhole(saved)) std::abort();
    if (whole != (saved == image)) std::abort();
    return 0;
}
