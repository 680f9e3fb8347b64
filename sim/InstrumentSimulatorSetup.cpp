#include "sim/InstrumentSimulator.h"

#include "model/ObjMultiClass.h"
#include "model/ParameterEdits.h"

// Through the model's writer of the field the address names, which changes
// the common part alone, so the zones are left byte for byte as they were.
bool InstrumentSimulator::applySetupEdit(const QarEdit& e)
{
    if (e.domain != ParameterEdits::baseDomain && e.domain != ParameterEdits::fxDomain) return false;
    auto& image = memory.setupEdit;
    if (image.isEmpty()) return true;
    ObjMultiClass setup;
    setup.Set_Data(image);
    ParameterEdits::ApplyToSetupCommon(setup, e.Address(), e.value);
    image = setup.image.GetData();
    return true;
}
