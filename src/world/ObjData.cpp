#include "world/ObjData.h"
