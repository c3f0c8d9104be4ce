#pragma once
#include "platform/render/Camera.h"
#include "platform/render/RenderModule.h"
#include "platform/render/RenderSettings.h"
#include "scene/EngineFixture.h"

// A fresh engine (50 frames a second: one fixed step of 0.02 s per frame)
// with the rendering types registered and the headless renderer installed.
class RenderFixture : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        using namespace Pellmoor::Platform;
        RenderModule::Register();
        RenderModule::Install(true);
        RenderSettings::Reset();
        Camera::SetVirtualScreenSize(540, 960);
    }
};
