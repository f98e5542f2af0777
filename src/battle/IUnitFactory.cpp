/*
 * Finds the scene's factory and keeps it only if it is also a component, because the reference
 * needs that component's handle to notice destruction.
 */
#include "battle/IUnitFactory.h"

#include "engine/Runtime.h"

namespace Quenzo {

UnitFactoryRef UnitFactoryRef::FindInScene() {
    UnitFactoryRef ref;
    engine::Runtime* rt = engine::Runtime::Current();
    IUnitFactory* factory = rt ? rt->FindObjectOfType<IUnitFactory>() : nullptr;
    if (auto* component = dynamic_cast<engine::Component*>(factory)) {
        ref.m_Component = component;
        ref.m_Factory = factory;
    }
    return ref;
}

}  // namespace Quenzo
