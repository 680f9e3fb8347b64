/*
 * Builds a smaller program browser from the parts SelectorPanel offers and places them for the
 * channel panel. The constructor makes the grid and buttons, storing a home position for each
 * button in the three groups; PrgShowMe then sets the channel and a zero offset, places everything
 * and has the backdrop drawn anew. Listing, stepping and number entry run in SelectorPanel.
 */
#include "selectors/ProgPanel.h"

#include "base/ObjType.h"
#include "base/PanelId.h"
#include "widgets/FeelAndLook.h"

namespace
{
constexpr int organCategory = 4;
constexpr juce::uint32 organCaption = 0xff00abdf;
constexpr juce::Point<int> gridAt{30, 26};
} // namespace

ProgPanel::ProgPanel(MidiCntrState& s, LCD_Comp& d)
    : SelectorPanel(s, SelType::programs, PanelId::programSelector, -3600), display(d)
{
    MakeGrid(s.qn8.programBank->store, {50, 180, 0, 0}, 218, 274, 544);
    closeButton.textColour = 0xffffffff;
    closeButton.showLED = false;
    closeButton.setPosition(838, 518, 60, 36);
    addAndMakeVisible(closeButton);

    MakeKeypad({{760, 806, 852}, {17, 53, 89, 125}, {44, 34}, {678, 89}, {678, 53}, {44, 34}});
    AddButton(bankButtons, "ALL", allId, ZivButStandard, 11.0f, {360, 220, 74, 34}, true);
    AddButton(bankButtons, "FACTORY", 0, ZivButStandard, 11.0f, {360, 270, 74, 34}, true);
    AddButton(bankButtons, "USER", 1, ZivButStandard, 11.0f, {360, 320, 74, 34}, true);
    for (int k = 0; k <= 20; ++k)
    {
        const int r = (k - 1) / 4, c = (k - 1) % 4;
        // Button 0 stays hidden and off the panel, but keeps the index in categoryButtons equal to
        // the category number. The others fill rows of four: category 6 has r 1 and c 1, so it
        // lands at 580, 270.
        const juce::Rectangle<int> at = k == 0 ? juce::Rectangle<int>(-1000, 208, 74, 34)
                                               : juce::Rectangle<int>(490 + 90 * c, 220 + 50 * r, 74, 34);
        const auto caption = k == 0 ? juce::String("- - - - -") : DataMBHolderClass::CategoryPrg_M(k);
        auto* button =
            AddButton(categoryButtons, caption, firstCategoryId + k, ZivButStandard, 11.0f, at, true);
        if (k == 0) button->setVisible(false);
        if (k == organCategory) button->textColour = organCaption;
    }
    MoveEverything();
}

void ProgPanel::PrgShowMe(int ch, int x, int y, int w, int h)
{
    channel = ch;
    shown = true;
    BringToFront();
    Record();
    contentWidth = w;
    originX = originY = 0;
    MoveEverything();
    setVisible(true);
    setBounds(x, y, w, h);
    Repaint();
}

void ProgPanel::MoveEverything()
{
    grid->MoveMe(originX + gridAt.x, originY + gridAt.y);
    gridFrame = grid->getBounds();
    // Positions are counted from the stored home position, not the present one, so repeated calls
    // don't add up. The vertical offset moves the grid alone.
    for (auto* group : {&bankButtons, &keypadButtons, &categoryButtons})
        for (auto* button : *group) button->Place(button->posH.x + originX, button->posH.y);
}

void ProgPanel::PaintBackdrop(juce::Graphics& g)
{
    g.fillAll(juce::Colour(0xff131313));
    for (auto* button : keypadButtons) button->DropShadow(g, 0, 0, 2, 3);
    g.setColour(juce::Colours::white);
    g.setFont(juce::Font("Arial", 13.0f, juce::Font::plain));
    g.drawText("BANK", 360, 182, 74, 30, juce::Justification::centred, false);
    g.drawText("CATEGORY", 560, 182, 200, 30, juce::Justification::centred, false);
    state.feelAndLook.MakeRamka(g, gridFrame.getX(), gridFrame.getY(), gridFrame.getWidth(),
                                gridFrame.getHeight());
}
