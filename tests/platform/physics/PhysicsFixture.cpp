#include "physics/PhysicsFixture.h"

PELLMOOR_OBJECT_IMPL(PhysicsContactLog)
