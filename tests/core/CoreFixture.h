#pragma once
#include "core/CoreModule.h"
#include "platform/scene/EngineFixture.h"

// An empty world at 50 frames a second with the shared game types known by
// name. SetUp runs the first frame (which has no elapsed time), so every
// further frame advances the clock by kFrame.
class CoreFixture : public EngineFixture {
protected:
    static constexpr float kFrame = 1.0f / 50.0f;
    void SetUp() override {
        EngineFixture::SetUp();
        Pellmoor::Splashfin::CoreModule::Register();
        Frames(1);
    }
};
