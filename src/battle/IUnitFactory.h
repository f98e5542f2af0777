#pragma once
// What the board needs of the battle controller and of its units. The game's GameController
// implements it (its units are BaseCharacters); the board code calls nothing else of either, so it
// runs against a recording stand-in in tests.
//
// A unit is the component that AddUnit made; the board keeps it in GroupUnit::listUnits as a
// handle and moves it through its transform only.
#include <cstdint>

#include "battle/CharacterMergeEffectState.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "state/CharacterClass.h"
#include "state/CharacterGroupTier.h"

namespace engine {
class Transform;
}

namespace Quenzo {

class IUnitFactory {
public:
    virtual ~IUnitFactory() = default;

    // ---- battle controller ----
    // Creates a unit on the field (in listAlly or listEnemy, and in listUnit) at a world position
    // with world Euler angles, under `parent`. Null when the class has no unit of that tier.
    virtual engine::Component* AddUnit(bool isAlly, CharacterClass unitClass, CharacterGroupTier tier,
                                       engine::Vector3 position, engine::Vector3 angles, engine::Transform* parent) = 0;
    // Takes a unit off the field (out of listAlly and listUnit) and returns its object to the pool.
    virtual void RemoveUnit(engine::Component& unit) = 0;
    // Refreshes the price texts and the buy buttons.
    virtual void CheckEnableButtonBuy() = 0;
    // The price of the next board slot.
    virtual int64_t CurrentPriceLand() = 0;
    // Sets up the level with index `level` again.
    virtual void InitLevel(int level) = 0;

    // ---- unit looks on the board ----
    // The normal ally look: the high-tier material of its tier for tiers 6 to 10, else the alive
    // ally material, and the normal item look.
    virtual void SetNormalMaterial(engine::Component& unit) = 0;
    // The ally cannot-merge material and item look.
    virtual void SetDisableMergeMaterial(engine::Component& unit) = 0;
    // Leaves idle and floats (true), or leaves floating and idles (false).
    virtual void SetAnimFloating(engine::Component& unit, bool isFloating) = 0;
    // Plays the start effect (a unit that has just appeared or merged).
    virtual void SetMerged(engine::Component& unit) = 0;
    virtual void SetPossibleMergeEffect(engine::Component& unit, CharacterMergeEffectState state) = 0;
};

// A factory that lives in the scene: a component that implements IUnitFactory. Reads as gone
// (null) once that component is destroyed.
class UnitFactoryRef {
public:
    UnitFactoryRef() = default;
    template <class T>
    UnitFactoryRef(T* factory) : m_Component(factory), m_Factory(factory) {}
    // The first component of the current scene that implements IUnitFactory (none: empty).
    static UnitFactoryRef FindInScene();

    IUnitFactory* Get() const { return m_Component ? m_Factory : nullptr; }
    IUnitFactory* operator->() const { return Get(); }
    explicit operator bool() const { return Get() != nullptr; }

private:
    engine::Handle<engine::Component> m_Component;
    IUnitFactory* m_Factory = nullptr;
};

}  // namespace Quenzo
