#pragma once
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/tween/TweenModule.h"
#include "platform/tween/Tweens.h"
#include "scene/EngineFixture.h"

// A fresh engine at 50 frames a second with the tween system installed. The
// first frame of a run has a zero time step, so a tween made before Frames()
// starts on frame 1 and has played k * 0.02 s after frame 1 + k.
class TweenFixture : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Pellmoor::Platform::TweenModule::Install(true);
    }
    void TearDown() override {
        Pellmoor::Platform::Tweens::Reset();
        EngineFixture::TearDown();
    }
    Pellmoor::Platform::Transform* NewTransform(const char* name = "T") {
        return Pellmoor::Platform::GameObject::Create(name)->transform();
    }
};
