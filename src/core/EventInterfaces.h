#pragma once
// The lifecycle and listener interfaces through which the controller host drives controllers.
#include <string_view>

#include "core/EventParam.h"

namespace Quenzo {

class IController {
public:
    virtual ~IController() = default;
    // Registers the controller in Controllers under its own type.
    virtual void LocateController() = 0;
};

class IEventBehaviour {
public:
    virtual ~IEventBehaviour() = default;
    // Whether the controller's own scene object is active by itself.
    virtual bool IsActive() = 0;
};

class IEventAwake {
public:
    virtual ~IEventAwake() = default;
    virtual void BehaviourAwake() = 0;
};

class IEventStart {
public:
    virtual ~IEventStart() = default;
    virtual void BehaviourStart() = 0;
};

class IEventUpdate {
public:
    virtual ~IEventUpdate() = default;
    virtual void BehaviourUpdate(float deltaTime) = 0;
};

class IEventFixedUpdate {
public:
    virtual ~IEventFixedUpdate() = default;
    virtual void BehaviourFixedUpdate(float deltaTime) = 0;
};

class IEventListener {
public:
    virtual ~IEventListener() = default;
    // The payload is shared by every listener of one raise; a listener that keeps it copies it.
    virtual void OnEventRaise(std::string_view gameEvent, const EventParam& param) = 0;
};

}  // namespace Quenzo
