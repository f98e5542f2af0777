/*
 * Carries an event's arguments by position; what a slot means depends on the event, so the raiser
 * and the reader must agree on both slot and type.
 */
#pragma once
// The event payload: six boxed slots, `sender` then `p0` to `p4`, copied by value.
// Slots not given are empty.
#include "engine/Box.h"

namespace Quenzo {

struct EventParam {
    engine::Box sender;
    engine::Box p0;
    engine::Box p1;
    engine::Box p2;
    engine::Box p3;
    engine::Box p4;

    EventParam() = default;
    // Explicit, so a lone Box is not silently converted into a payload.
    explicit EventParam(engine::Box s) : sender(std::move(s)) {}
    // Slots fill from the left: two boxes set sender and p0 and leave p1 to p4 empty. Boxes are
    // taken by value and then moved into place.
    EventParam(engine::Box s, engine::Box a) : sender(std::move(s)), p0(std::move(a)) {}
    EventParam(engine::Box s, engine::Box a, engine::Box b) : sender(std::move(s)), p0(std::move(a)), p1(std::move(b)) {}
    EventParam(engine::Box s, engine::Box a, engine::Box b, engine::Box c)
        : sender(std::move(s)), p0(std::move(a)), p1(std::move(b)), p2(std::move(c)) {}
    EventParam(engine::Box s, engine::Box a, engine::Box b, engine::Box c, engine::Box d)
        : sender(std::move(s)), p0(std::move(a)), p1(std::move(b)), p2(std::move(c)), p3(std::move(d)) {}
    EventParam(engine::Box s, engine::Box a, engine::Box b, engine::Box c, engine::Box d, engine::Box e)
        : sender(std::move(s)), p0(std::move(a)), p1(std::move(b)), p2(std::move(c)), p3(std::move(d)), p4(std::move(e)) {}
};

}  // namespace Quenzo
