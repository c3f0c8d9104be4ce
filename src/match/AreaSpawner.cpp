/*
 * Places a batch of template copies at random points in the configured zones. For each attempt
 * Spawn asks NextZoneIndex for a zone, then GetTemplate for a source, and positions the copy in
 * the root's local space. The two zone pickers keep their state in members, so the bag carries
 * over from one Spawn call to the next.
 */
#include "match/AreaSpawner.h"

#include "match/TemplatesList.h"
#include "platform/assets/Cloner.h"
#include "platform/core/FieldTypes.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace Pellmoor::Splashfin {

using namespace Platform;

void AreaSpawner::Reflect(TypeBuilder<AreaSpawner>& t) {
    t.PELLMOOR_FIELD(objectsRoot)
        .PELLMOOR_FIELD(spawnTemplate)
        .PELLMOOR_FIELD(templatesList)
        .PELLMOOR_FIELD(spawnOnStart)
        .PELLMOOR_FIELD(settings)
        .PELLMOOR_FIELD(useWeightedSearch)
        .Method("Spawn", &AreaSpawner::SpawnDefault);
}

void AreaSpawner::Start() {
    if (spawnOnStart) Spawn(0);
}

// The list takes precedence: once it is set, spawnTemplate is not consulted, even if the list
// returns null.
GameObject* AreaSpawner::GetTemplate() const {
    if (templatesList) return templatesList->GetRandomTemplate();
    return spawnTemplate ? spawnTemplate->gameObject() : nullptr;
}

// Draws without replacement. With three zones the bag starts as 0, 1, 2; drawing 1 leaves 0 and 2,
// and it is refilled only once empty.
int AreaSpawner::BagIndex() {
    const int zones = settings.GetSpawnZonesCount();
    if (zones <= 0) {
        Log::Error("AreaSpawner '" + name() + "': no spawn zones; zone 0 is used");
        return 0;
    }
    if (_areaIndexes.empty())
        for (int i = 0; i < zones; ++i) _areaIndexes.push_back(i);
    const auto pick = static_cast<size_t>(Random::Range(0, static_cast<int>(_areaIndexes.size())));
    const int index = _areaIndexes[pick];
    _areaIndexes.erase(_areaIndexes.begin() + static_cast<std::ptrdiff_t>(pick));
    return index;
}

// Picks a zone with a chance proportional to its radius, using cached running sums. Radii 1, 2 and
// 3 give sums 1, 3 and 6; a random value of 0.4 makes the threshold 2.4, and the first sum to
// reach it is 3, so zone 1 is chosen.
int AreaSpawner::WeightedIndex() {
    const int zones = settings.GetSpawnZonesCount();
    if (zones <= 0) return 0;
    if (static_cast<int>(_weights.size()) != zones) {
        _weights.clear();
        float sum = 0.0f;
        for (const SpawnZone& zone : settings.spawnZones) {
            sum += zone.circleRadius;
            _weights.push_back(sum);
        }
    }
    const float threshold = Random::value() * _weights.back();
    for (int i = 0; i < zones; ++i)
        if (_weights[static_cast<size_t>(i)] >= threshold) return i;
    return zones - 1;
}

int AreaSpawner::NextZoneIndex() { return useWeightedSearch ? WeightedIndex() : BagIndex(); }

int AreaSpawner::Spawn(int count) {
    if (count <= 0) count = settings.toysCount;
    if (count <= 0) return 0;
    Transform* root = objectsRoot ? objectsRoot.get() : transform();
    int made = 0;
    for (int n = 0; n < count; ++n) {
        // The cap counts attempts, so failed copies use it up too.
        if (n >= kMaxObjects) {
            Log::Error("Infinity cycle!");
            break;
        }
        const SpawnZone zone = settings.GetSpawnZoneByIndex(NextZoneIndex());
        const Vector2 point = Random::insideUnitCircle();
        GameObject* source = GetTemplate();
        if (!source) {
            Log::Error("AreaSpawner '" + name() + "': no template (spawnTemplate or templatesList) is set");
            // Ends the batch but keeps the copies already made, and the return value still counts
            // them.
            break;
        }
        GameObject* copy = Instantiate(source, root);
        if (!copy) continue;
        // The circle lies flat: the point's y is spread along z, while the height comes straight
        // from the zone.
        copy->transform()->SetLocalPosition(Vector3(zone.position.x + point.x * zone.circleRadius, zone.position.y,
                                                    zone.position.z + point.y * zone.circleRadius));
        ++made;
    }
    return made;
}

}  // namespace Pellmoor::Splashfin
