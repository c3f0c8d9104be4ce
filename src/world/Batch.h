#pragma once
#include <vector>

#include "platform/math/Matrix4x4.h"
#include "world/ObjData.h"

namespace Pellmoor::Splashfin {

// Up to one instanced draw's worth of instances and their matrices, which
// are computed once (UpdateMatrices) and then drawn every frame as they are.
class Batch {
public:
    std::vector<ObjData> dataList;
    std::vector<Platform::Matrix4x4> matrices;

    void AddNewData(const ObjData& data) { dataList.push_back(data); }
    void UpdateMatrices();
};

}  // namespace Pellmoor::Splashfin
