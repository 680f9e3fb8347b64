#pragma once

#include "base/PanelId.h"
#include "setupedit/SetupEdit.h"
#include "widgets/WidgetTestSupport.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

namespace setupedittest
{
// The main area of the 1024 x 768 window.
constexpr int areaX = 16, areaY = 64, areaW = 992, areaH = 704;

// Every page the editor holds, the arpeggiator editor among them.
inline std::vector<juce::Component*> openPages(SetupEdit& e)
{
    std::vector<juce::Component*> pages = {e.zonePage.get(),   e.commonPage.get(),      e.wheelPage.get(),
                                           e.sliderPage.get(), e.switchPage.get(),      e.riffPage.get(),
                                           e.fxPage.get(),     e.pedalSwitchPage.get(), e.drumPadPage.get(),
                                           e.keysPage.get(),   e.ccPedalPage.get(),     e.pressurePage.get(),
                                           e.mixPage.get(),    e.arpEditor.get()};
    std::erase(pages, nullptr);
    return pages;
}

// The one page open; null when none or several are open, or the
// arpeggiator editor is.
inline SetupPage* openPage(SetupEdit& e)
{
    const auto pages = openPages(e);
    return pages.size() == 1 ? dynamic_cast<SetupPage*>(pages.front()) : nullptr;
}

inline ZivBut& pageButton(SetupEdit& e, int page)
{
    for (auto* b : e.pageButtons)
        if (b->id == page) return *b;
    ADD_FAILURE() << "no button for page " << page;
    return *e.pageButtons.getFirst();
}

// A press on a button, delivered.
inline void press(ZivBut& b)
{
    b.mouseDown(mouseAt(b, 5, 5));
    b.mouseUp(mouseAt(b, 5, 5));
    settle();
}

inline std::vector<EventWord> takeWords(SetupEdit& e)
{
    std::vector<EventWord> words(e.events.begin(), e.events.end());
    e.events.clearQuick();
    return words;
}
} // namespace setupedittest
