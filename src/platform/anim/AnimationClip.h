#pragma once
#include <string>
#include <vector>

#include "platform/core/FieldTypes.h"
#include "platform/math/AnimationCurve.h"
#include "platform/scene/ScriptableObject.h"

namespace Pellmoor::Platform {

// The transform property a track drives.
PELLMOOR_ENUM(AnimatedProperty, LocalPosition, LocalRotation, LocalScale)

// One property of one transform over time. The transform is found by its
// path of child names from the animator's object ("" is the object itself,
// "Body/Head" a grandchild). Each component has its own curve (rotation in
// Euler degrees); a component without keys is not animated.
//
// By default a track is relative to the rest pose (the pose the transform
// had when the animator bound it): positions add to it, rotations turn on top
// of it, scales multiply it. With `absolute` the curves are the values.
struct AnimationTrack {
    std::string path;
    AnimatedProperty property = AnimatedProperty::LocalPosition;
    bool absolute = false;
    AnimationCurve x, y, z;

    PELLMOOR_RECORD(AnimationTrack)
    static void Reflect(TypeBuilder<AnimationTrack>& t);
    bool Animates(int component) const;
    // The last key time over the three curves (0 without keys).
    float LastKeyTime() const;
};

// A procedural animation clip (a settings asset): transform tracks with
// curves. JSON:
//   { "type": "AnimationClip", "length": 1.2, "loop": true,
//     "tracks": [ { "path": "Body", "property": "LocalPosition",
//                   "y": [[0, 0], [0.6, 0.05], [1.2, 0]] } ] }
class AnimationClip : public ScriptableObject {
    PELLMOOR_OBJECT(AnimationClip, ScriptableObject)
public:
    // Seconds; 0 takes the last key of any track.
    float length = 0;
    bool loop = true;
    std::vector<AnimationTrack> tracks;

    static void Reflect(TypeBuilder<AnimationClip>& t);
    void OnLoaded() override;

    // The clip's length in seconds (never below a millisecond).
    float duration() const;
    // Clip time for a state time: wrapped when looping, else held at the end.
    float LocalTime(float time, bool looping) const;
};

}  // namespace Pellmoor::Platform
