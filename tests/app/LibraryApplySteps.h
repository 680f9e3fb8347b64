#pragma once

#include "app/MainComp.h"
#include "app/PlugQSAudioProcessor.h"
#include "base/AppFiles.h"
#include "library/LIB_win.h"
#include "library/LibClass.h"
#include "library/LibObj.h"
#include "library/LibraryFile.h"
#include "widgets/WidgetTestSupport.h"

#include <gtest/gtest.h>

#include <memory>

namespace cqstest
{
// The library file holds one item, the arrangement `block` under `name`: the
// library window opens on it and the item is clicked, its preview shown.
inline LibClass* OpenLibraryItem(MainComp& main, PlugQSAudioProcessor& processor,
                                 const juce::MemoryBlock& block, const juce::String& name)
{
    juce::OwnedArray<LibObj> items;
    items.add(new LibObj())->set_Item(block, name, 0, 0, 0);
    const auto bytes = LibraryFile::CollectData(items);
    EXPECT_TRUE(AppFiles::ObjectLib().replaceWithData(bytes.getData(), bytes.getSize()));
    main.libraryWindow = std::make_unique<LIB_win>(&processor);
    auto& panel = *main.libraryWindow->panel;
    panel.setSize(1024, 768);
    panel.addChangeListener(&main);
    if (panel.fileList->items.size() != 1)
    {
        ADD_FAILURE() << "the library file's item";
        return nullptr;
    }
    auto& list = *panel.fileList;
    list.mouseDown(mouseAt(list, 100, 10));
    list.dispatchPendingMessages();
    return &panel;
}

// The item opened, APPLY pressed, and DONE closes the window.
inline void ApplyLibraryItem(MainComp& main, PlugQSAudioProcessor& processor, const juce::MemoryBlock& block,
                             const juce::String& name)
{
    auto* panel = OpenLibraryItem(main, processor, block, name);
    ASSERT_NE(panel, nullptr);
    auto& apply = *panel->buttons[LibClass::applyButton];
    apply.mouseDown(mouseAt(apply, 5, 5));
    apply.mouseUp(mouseAt(apply, 5, 5));
    apply.dispatchPendingMessages();
    main.show_Lib(false);
}
} // namespace cqstest
