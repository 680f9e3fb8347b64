#pragma once

#include "setupedit/ZoneRowPage.h"

// The seven controller-row pages of the setup editor: each is a row page
// with its own rows (caption and controller number) and row kind.
class Setp_Wheel final : public ZoneRowPage
{
public:
    explicit Setp_Wheel(MidiCntrState& state);
};

class Setp_Pressure final : public ZoneRowPage
{
public:
    explicit Setp_Pressure(MidiCntrState& state);
};

class Setp_CCPedal final : public ZoneRowPage
{
public:
    explicit Setp_CCPedal(MidiCntrState& state);
};

class Setp_Sliders final : public ZoneRowPage
{
public:
    explicit Setp_Sliders(MidiCntrState& state);
};

class Setp_Switches final : public ZoneRowPage
{
public:
    explicit Setp_Switches(MidiCntrState& state);
};

class Setp_PedalSW final : public ZoneRowPage
{
public:
    explicit Setp_PedalSW(MidiCntrState& state);
};

class Setp_KeyTrig final : public ZoneRowPage
{
public:
    static constexpr int firstKey = 18;
    explicit Setp_KeyTrig(MidiCntrState& state);
};
