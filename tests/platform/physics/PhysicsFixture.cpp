#include "physics/PhysicsFixture.h"

