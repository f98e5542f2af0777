#pragma once
// Placeholder until the trains: the train-hit predictor (in Quenzo::Pool) holds only the predicted
// walk-in time that each dispatched unit writes.
class RoadBoxPredictor {
public:
    float timeMoveToCenter = 0.0f;  // seconds a unit takes from its slot to the centre line
};
