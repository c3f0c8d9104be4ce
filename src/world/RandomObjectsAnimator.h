#pragma once
#include <string>
#include <vector>

#include "platform/core/TypeInfo.h"
#include "world/FrameStepBehaviour.h"
#include "platform/scene/Ref.h"

namespace Pellmoor::Platform {
class Animator;
class GameObject;
}

namespace Pellmoor::Splashfin {

// Shows or hides a list of animated items one by one: each item waits its
// delay, then its object is activated and the "Appear" or "Disappear"
// trigger fires on its state machine. Delays are random, or a fixed stagger
// in list order. Runs on scaled frame time, once a frame.
class RandomObjectsAnimator : public FrameStepBehaviour {
    PELLMOOR_OBJECT(RandomObjectsAnimator, FrameStepBehaviour)
public:
    static constexpr const char* kAppearTrigger = "Appear";
    static constexpr const char* kDisappearTrigger = "Disappear";

    struct AppearAnimator {
        Platform::Ref<Platform::Animator> animator;
        float delay = 0.0f;  // seconds left; negative: done
        PELLMOOR_RECORD(AppearAnimator)
        static void Reflect(Platform::TypeBuilder<AppearAnimator>& t);
    };

    static void Reflect(Platform::TypeBuilder<RandomObjectsAnimator>& t);

    float minAppearDelay = 0.0f;
    float appearDelay = 0.5f;      // random: latest delay; ordered: step per item
    float disappearDelay = 0.25f;  // latest random delay before disappearing
    bool appearOnEnable = false;
    bool random = true;
    std::vector<AppearAnimator> appearList;

    // Hides every item, then shows them after their delays.
    void Appear();
    // Fires "Disappear" on every item after a random delay.
    void Disappear();
    // Adds the state machine on that object (an object without one is skipped).
    void AddObject(Platform::GameObject* object);
    // Adds a state machine unless it is listed already.
    void AddAnimator(Platform::Animator* animator);
    void ResetAnimators() { appearList.clear(); }
    void Update(float dT);

    const std::string& GetCurrentTrigger() const { return _currentTrigger; }
    int GetAppearCount() const { return _appearCount; }

    void OnEnable() override;

protected:
    // Every frame: Update(dT) with the scaled frame time.
    void FrameStep(float deltaTime) override { Update(deltaTime); }

private:
    std::string _currentTrigger;
    int _appearCount = 0;  // items still waiting
};

}  // namespace Pellmoor::Splashfin
