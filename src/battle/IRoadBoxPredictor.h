#pragma once
// The question that the enemy dispatch asks before sending a unit over the road: would a train hit
// it if it left now? The battle controller registers the scene's predictor when it wakes
// (Pool::Get<RoadBoxPredictorRef>()->Set(...)); the left track's trains tell it their speed and
// the unit's walk tells it how long the unit needs to reach the middle of the road.
#include "engine/Component.h"
#include "engine/Object.h"

class IRoadBoxPredictor {
public:
    virtual ~IRoadBoxPredictor() = default;
    // The unit under test: a component that implements IRoadUnit, or null for none.
    virtual void SetUnit(engine::Component* unit) = 0;
    // How far from the unit's line the flank tests look, in world units.
    virtual void SetUnitRadius(float radius) = 0;
    // World units per second of the trains.
    virtual void SetTrainSpeed(float speed) = 0;
    // Seconds the unit needs to reach the middle of the road.
    virtual void SetTimeMoveToCenter(float seconds) = 0;
    // isCenter: the test on the unit's own line. Otherwise the right flank, then (when that is
    // clear) the left flank, each unitRadius beside the line.
    virtual bool IsPredictHitTrain(bool isAlly, bool isCenter) = 0;
};

// Pool record: the predictor of the battle. Reads as none before it is set and once the
// predictor's component is destroyed.
class RoadBoxPredictorRef {
public:
    IRoadBoxPredictor* Get() const { return m_Owner ? m_Predictor : nullptr; }
    // `predictor` is a scene component that implements IRoadBoxPredictor (or null).
    template <class P>
    void Set(P* predictor) {
        m_Predictor = predictor;
        m_Owner = engine::Handle<engine::Component>(predictor);
    }

private:
    IRoadBoxPredictor* m_Predictor = nullptr;
    engine::Handle<engine::Component> m_Owner;
};
