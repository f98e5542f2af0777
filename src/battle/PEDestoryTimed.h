#pragma once
// An empty component that some effect templates still carry.
#include "engine/Component.h"

class PEDestoryTimed : public engine::Cloneable<PEDestoryTimed> {};
