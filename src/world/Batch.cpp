/*
 * Rebuilds the matrices in dataList order; instances added later have no matrix until
 * UpdateMatrices runs again.
 */
#include "world/Batch.h"

namespace Pellmoor::Splashfin {

void Batch::UpdateMatrices() {
    matrices.clear();
    matrices.reserve(dataList.size());
    for (const ObjData& data : dataList) matrices.push_back(data.matrix());
}

}  // namespace Pellmoor::Splashfin
