#pragma once

#include "setupedit/SetupPage.h"
#include "setupedit/ZoneRow.h"
#include "widgets/LscrollClass.h"

#include <functional>
#include <memory>
#include <span>

// A setup-editor page of controller rows, one 76-pixel row per physical
// controller of the zone, stacked from the top. Pages with more rows than fit
// carry a touch strip at the right that scrolls them; on release the rows
// snap to a whole row. A Mode change shows its row's other controls; a
// value-entry request is passed up with the row and control that asked.
class ZoneRowPage : public SetupPage
{
public:
    struct RowDef
    {
        const char* caption;
        int controllerNumber;
    };
    using MakeRow = std::function<std::unique_ptr<ZoneRow>(MidiCntrState&, const juce::String&, int)>;

    static constexpr int stripX = 795, stripY = 10, stripW = 44;
    static constexpr int stripMargin = 60;

    // Without scrolling: no strip, rows as wide as the page.
    ZoneRowPage(MidiCntrState& state, const juce::String& title, std::span<const RowDef> rows,
                const MakeRow& make, bool scrolls);
    ~ZoneRowPage() override;

    void paint(juce::Graphics& g) override;
    void resized() override {}
    // Over the rows' free spots and the strip: a row a notch, as every list.
    void mouseWheelMove(const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel) override;
    void changeListenerCallback(juce::ChangeBroadcaster* source) override;

    void SetPosition(float scale, int x, int y, int w, int h) override;
    // Every row reads the zone back.
    void setZone(int zone);
    // The rows move up by top pixels.
    void SetControlTop(int top);
    // The offset a strip released at position p leaves: whole rows, more than
    // half a row rounding up.
    static int SnapTop(int p);

    juce::OwnedArray<ZoneRow> rows;
    std::unique_ptr<LscrollClass> scrollStrip;
    int controlTop = 0;
    int rowCount = 0;
    int askingRow = -1;
    int askingIndex = -1;

private:
    int RowWidth() const { return getWidth() - (scrollStrip != nullptr ? stripMargin : 0); }

    juce::Image picture;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZoneRowPage)
};
