#include "sim/InstrumentSimulator.h"

#include "model/ObjMultiClass.h"

#include <algorithm>

namespace
{
// The setup's common part: the Base block and the FX block.
constexpr int baseDomain = 4;
constexpr int fxDomain = 6;

// Where an edit lands: the model's group and number of the field it
// changes (block 0, item 0).
struct CommonField
{
    int domain, param, group, number;
};
// The Base block's mutes and channels; the FX block's overrides.
constexpr CommonField setupCommonFields[] = {
    {baseDomain, 3, 3, 16}, {baseDomain, 9, 3, 22}, {baseDomain, 10, 3, 24},
    {fxDomain, 2, 27, 0},   {fxDomain, 0, 272, 0},  {fxDomain, 6, 271, 0},
    {fxDomain, 3, 31, 0},   {fxDomain, 1, 312, 0},  {fxDomain, 7, 311, 0},
};

// Block 1 of the FX domain, item = the zone: allocation, AUX 1 level, AUX 1
// routing, AUX 2 level, AUX 2 routing, by param.
struct FxZoneField
{
    int param, group;
};
constexpr int allocGroup = 13, aux1LevelGroup = 17, aux1RouteGroup = 19, aux2LevelGroup = 23,
              aux2RouteGroup = 25;
constexpr FxZoneField fxZoneFields[] = {
    {0, allocGroup}, {2, aux1LevelGroup}, {4, aux1RouteGroup}, {3, aux2LevelGroup}, {5, aux2RouteGroup}};
constexpr int fxZoneBlock = 1;

// The model's parameter writer leaves the allocation and the routings to
// their own writers.
void Write(subObjMltCommon& common, ObjMultiClass& setup, int group, int number, int value)
{
    if (group == allocGroup) return common.write_FX_Allocation(number, value);
    if (group == aux1RouteGroup) return common.write_FX_AUX_1_Rt(number, value);
    if (group == aux2RouteGroup) return common.write_FX_AUX_2_Rt(number, value);
    setup.w_MULTI_PAR_VALUE(group, 0, number, value);
}
} // namespace

// Through the model's writer of the field the address names, on the common
// part alone, so the zones are left byte for byte as they were.
bool InstrumentSimulator::applySetupEdit(const QarEdit& e)
{
    if (e.domain != baseDomain && e.domain != fxDomain) return false;
    auto& image = memory.setupEdit;
    if (image.isEmpty()) return true;

    int group = 0, number = 0;
    if (e.domain == fxDomain && e.block == fxZoneBlock)
    {
        const auto* f = std::find_if(std::begin(fxZoneFields), std::end(fxZoneFields),
                                     [&](const FxZoneField& z) { return z.param == e.param; });
        if (f == std::end(fxZoneFields) || e.item >= ObjMultiClass::zoneSlots) return true;
        group = f->group;
        number = e.item;
    }
    else
    {
        const auto* f =
            std::find_if(std::begin(setupCommonFields), std::end(setupCommonFields),
                         [&](const CommonField& c) {
                             return c.domain == e.domain && e.block == 0 && e.item == 0 && c.param == e.param;
                         });
        if (f == std::end(setupCommonFields)) return true;
        group = f->group;
        number = f->number;
    }

    ObjMultiClass setup;
    setup.Set_Data(image);
    Write(*setup.common, setup, group, number, e.value);
    setup.ReplaceSection(setup.common->image.imageBytes, 0, setup.common->image.GetSize());
    image = setup.image.imageBytes;
    return true;
}
