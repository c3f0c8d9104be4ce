/*
 * Names the module's types one after another so that content can refer to them. Register calls
 * TypeOf once for each type and drops the result, so the calls are made for their effect on the
 * type registry alone. The list is kept by hand and matches the world headers included here, so a
 * new type needs both an include and a line in Register. Content that names these types has to be
 * loaded after Register has run.
 */
#include "world/WorldModule.h"

#include "platform/core/TypeInfo.h"
#include "world/BernoulliLemniscateAnimation.h"
#include "world/CurvedRotationAnimation.h"
#include "world/DoAnimation.h"
#include "world/DoAnimationController.h"
#include "world/DoMoveAnimation.h"
#include "world/DoRotateAnimation.h"
#include "world/DoScaleAnimation.h"
#include "world/FrameStepBehaviour.h"
#include "world/NotificationAnimation.h"
#include "world/RandomObjectsAnimator.h"
#include "world/SimpleRotationAnimation.h"
#include "world/SinColorAnimation.h"
#include "world/SinRotationAnimation.h"
#include "world/TweenCapacitySetter.h"
#include "world/TweenMoveAnimation.h"
#include "world/TweenScaleAnimation.h"
#include "world/CameraController.h"
#include "world/CameraFieldOfViewUpdate.h"
#include "world/CameraFOVByObjectRotation.h"
#include "world/CameraFOVDMPower.h"
#include "world/CameraShaker.h"
#include "world/CanvasRenderCam.h"
#include "world/FollowByDistance.h"
#include "world/LookAtCamera.h"
#include "world/SmoothDamp.h"
#include "world/SmoothRotate.h"
#include "world/CameraFollowSetter.h"
#include "world/CameraSmoothFollowDMPower.h"
#include "world/FxLabelMotion.h"
#include "world/FxManager.h"
#include "world/FxManagerSettings.h"
#include "world/ColorsPalette.h"
#include "world/FoamBlock.h"
#include "world/FoamBreaker.h"
#include "world/FoamController.h"
#include "world/FoamDestroyer.h"
#include "world/FoamDestroyerMono.h"
#include "world/FoamDestroyerObject.h"
#include "world/FoamRenderer.h"
#include "world/FoamSpawner.h"
#include "world/LevelColorSetCollection.h"
#include "world/LevelColorSetCreator.h"
#include "world/LevelViewModifier.h"
#include "world/UnitFoamColor.h"
#include "world/LevelColorSet.h"
#include "world/LevelEnvironment.h"
#include "world/SceneCameraObserver.h"
#include "world/SceneLight.h"
#include "world/SmoothFollow.h"
#include "world/RagdollController.h"
#include "world/UnitBlood.h"
#include "world/UnitDeathEffect.h"
#include "world/UnitModelRotator.h"
#include "world/UnitMovestepsController.h"
#include "world/UnitShadowRotationFixer.h"
#include "world/UnitWinEffect.h"
#include "world/VornholtGrowBone.h"
#include "world/RingMeshGenerator.h"
#include "world/InstancedMaterialSpawner.h"
#include "world/IconsRenderer.h"
#include "world/AntennaWobble.h"
#include "world/BonesCloner.h"
#include "world/BoneScaler.h"
#include "world/TorusBone.h"
#include "world/AnimatorRandomParameter.h"
#include "world/AnimatorSpeed.h"
#include "world/RandomScaler.h"
#include "world/RandomRotator.h"
#include "world/RotationCloner.h"
#include "world/RandomObjectActivator.h"
#include "world/RandomLabel.h"

namespace Pellmoor::Splashfin {

using Platform::TypeOf;

// Static and without state of its own: it takes no arguments, returns nothing and reports no
// failure to its caller.
void WorldModule::Register() {
    TypeOf<FxManager>();
    TypeOf<FxManagerSettings>();
    // The lines do not follow the references between types: UnitDeathEffect has a field for a
    // VornholtGrowBone and looks up RagdollController and UnitBlood, all of which come further
    // down.
    TypeOf<UnitDeathEffect>();
    // Like UnitDeathEffect, this type binds a method under the name "ShowEffect" in its Reflect.
    // The two stay apart because each binding belongs to its own type.
    TypeOf<UnitWinEffect>();
    TypeOf<RagdollController>();
    TypeOf<UnitBlood>();
    TypeOf<UnitModelRotator>();
    TypeOf<UnitMovestepsController>();
    TypeOf<UnitShadowRotationFixer>();
    TypeOf<FxLabelMotion>();
    // The fields its Reflect lists include some that the component itself does not read, such as
    // maxPower, so content that sets them still finds them.
    TypeOf<VornholtGrowBone>();
    TypeOf<RingMeshGenerator>();
    TypeOf<InstancedMaterialSpawner>();
    TypeOf<IconsRenderer>();
    TypeOf<AntennaWobble>();
    TypeOf<BonesCloner>();
    TypeOf<BoneScaler>();
    TypeOf<TorusBone>();
    TypeOf<AnimatorRandomParameter>();
    TypeOf<AnimatorSpeed>();
    TypeOf<RandomScaler>();
    TypeOf<RandomRotator>();
    TypeOf<RotationCloner>();
    TypeOf<RandomObjectActivator>();
    TypeOf<RandomLabel>();
    TypeOf<LevelEnvironment>();
    TypeOf<LevelColorSet>();
    TypeOf<ColorsPalette>();
    TypeOf<FoamBlock>();
    TypeOf<FoamBreaker>();
    TypeOf<FoamController>();
    TypeOf<FoamDestroyer>();
    TypeOf<FoamDestroyerMono>();
    TypeOf<FoamDestroyerObject>();
    TypeOf<FoamRenderer>();
    TypeOf<FoamSpawner>();
    TypeOf<LevelColorSetCollection>();
    TypeOf<LevelColorSetCreator>();
    TypeOf<LevelViewModifier>();
    // A ScriptableObject and not a Behaviour like the unit effects above; both kinds are
    // registered through the same call.
    TypeOf<UnitFoamColor>();
    TypeOf<SmoothFollow>();
    TypeOf<CameraSmoothFollowDMPower>();
    TypeOf<CameraFollowSetter>();
    TypeOf<SceneCameraObserver>();
    TypeOf<SceneLight>();
    // From here on come the animation types, then the camera and smoothing types; the grouping is
    // for the reader, as no line uses the result of another.
    TypeOf<BernoulliLemniscateAnimation>();
    TypeOf<CurvedRotationAnimation>();
    TypeOf<DoAnimation>();
    TypeOf<DoAnimationController>();
    TypeOf<DoMoveAnimation>();
    TypeOf<DoRotateAnimation>();
    TypeOf<DoScaleAnimation>();
    TypeOf<FrameStepBehaviour>();
    TypeOf<NotificationAnimation>();
    TypeOf<RandomObjectsAnimator>();
    TypeOf<SimpleRotationAnimation>();
    TypeOf<SinColorAnimation>();
    TypeOf<SinRotationAnimation>();
    TypeOf<TweenCapacitySetter>();
    TypeOf<TweenMoveAnimation>();
    TypeOf<TweenScaleAnimation>();
    TypeOf<CameraController>();
    TypeOf<CameraFieldOfViewUpdate>();
    TypeOf<CameraFOVByObjectRotation>();
    TypeOf<CameraFOVDMPower>();
    TypeOf<CameraShaker>();
    TypeOf<CanvasRenderCam>();
    TypeOf<FollowByDistance>();
    TypeOf<LookAtCamera>();
    TypeOf<SmoothDamp>();
    TypeOf<SmoothRotate>();
}

}  // namespace Pellmoor::Splashfin
