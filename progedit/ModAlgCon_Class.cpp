/*
 * Lays out two centred, read-only labels at fixed places on a white panel.
 */
#include "progedit/ModAlgCon_Class.h"

ModAlgCon_Class::ModAlgCon_Class()
{
    // Both labels get the same look, so a change made here applies to the pair.
    for (auto* label : {&first, &second})
    {
        addAndMakeVisible(label);
        label->setFont(juce::Font("Arial", 13.0f, juce::Font::plain));
        label->setJustificationType(juce::Justification::centred);
        label->setEditable(false, false, false);
        label->setColour(juce::Label::outlineColourId, juce::Colours::black);
        label->setColour(juce::TextEditor::textColourId, juce::Colours::black);
        label->setColour(juce::TextEditor::backgroundColourId, juce::Colours::transparentBlack);
    }
    // Setting the size calls resized, which gives the labels their bounds.
    setSize(600, 400);
}

void ModAlgCon_Class::paint(juce::Graphics& g)
{
    g.fillAll(juce::Colours::white);
}

void ModAlgCon_Class::resized()
{
    first.setBounds(75, 60, 74, 16);
    second.setBounds(158, 10, 100, 16);
}
