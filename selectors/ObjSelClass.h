#pragma once

#include "selectors/SelectorPanel.h"

class QN8Class;

// What tells the object selectors apart: the kind listed, the panel's number
// and parking place, the bank listed (none for algorithms) and where the
// display sits in the content.
struct ObjSelKind
{
    int selType;
    int panelId;
    int parkX;
    DataMBHolderClass* (*holder)(QN8Class&);
    juce::Point<int> lcdAt;
};

namespace ObjSelKinds
{
extern const ObjSelKind keyMaps, algorithms, intonations, songs, velocityPatterns, shiftPatterns;
}

// One selector of a small object kind (key maps, algorithms, intonation
// tables, songs, velocity and shift patterns): the kind's bank listed whole
// or numbers up to 1024, a keypad, step buttons and a knob, EDIT, LIBRARY
// and OK. Its content of 950 x 598 is centred in the panel. A choice leaves
// only as the grid's words (group and id the kind, sub the channel, value the
// object); OK posts a bare 13. The algorithm selector lists nothing: no bank
// holds algorithms for it, so it has no grid and no bank buttons.
class ObjSelClass : public SelectorPanel
{
public:
    static constexpr int contentWidth = 950;
    static constexpr int contentHeight = 598;
    // Places of the function buttons in functionButtons.
    static constexpr int editIndex = 0;
    static constexpr int libraryIndex = 1;
    static constexpr int okIndex = 2;
    // Places of the bank buttons in bankButtons once made.
    static constexpr int bankIndex = 0;
    static constexpr int allIndex = 1;

    ObjSelClass(MidiCntrState& state, const ObjSelKind& kind);

    // A new list grid over the kind's bank; the bank buttons are made the
    // first time only.
    void MakeBanks();
    void ShowMe(int x, int y, int w, int h);

    const ObjSelKind& kind;
    int contentX = 0;
    juce::Point<int> lcdPosition;
    ZivBut* allButton = nullptr;

private:
    void MakeBankButtons(DataMBHolderClass& holder);

    void FunctionPressed(int index) override;
    void PaintBackdrop(juce::Graphics& g) override;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ObjSelClass)
};

// The six selectors by the names the screen manager keeps them under.
class KmpSelClass : public ObjSelClass
{
public:
    explicit KmpSelClass(MidiCntrState& s) : ObjSelClass(s, ObjSelKinds::keyMaps) {}
};

class AlgSelClass : public ObjSelClass
{
public:
    explicit AlgSelClass(MidiCntrState& s) : ObjSelClass(s, ObjSelKinds::algorithms) {}
};

class PatInSelClass : public ObjSelClass
{
public:
    explicit PatInSelClass(MidiCntrState& s) : ObjSelClass(s, ObjSelKinds::intonations) {}
};

class SngSelClass : public ObjSelClass
{
public:
    explicit SngSelClass(MidiCntrState& s) : ObjSelClass(s, ObjSelKinds::songs) {}
};

class PatVlSelClass : public ObjSelClass
{
public:
    explicit PatVlSelClass(MidiCntrState& s) : ObjSelClass(s, ObjSelKinds::velocityPatterns) {}
};

class PatShSelClass : public ObjSelClass
{
public:
    explicit PatShSelClass(MidiCntrState& s) : ObjSelClass(s, ObjSelKinds::shiftPatterns) {}
};
