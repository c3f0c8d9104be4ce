#pragma once
#include <string>

#include "core/CoreModule.h"
#include "platform/input/Display.h"
#include "platform/input/Input.h"
#include "platform/scene/EngineFixture.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiModule.h"
#include "ui/ScreensModule.h"

// A headless UI on a 1080x1920 screen (one canvas unit is one pixel) with the
// screens' types known. SetUp runs the first frame (no elapsed time), so
// every further frame advances the clock by kFrame.
class WidgetsFixture : public EngineFixture {
protected:
    static constexpr float kFrame = 1.0f / 50.0f;

    void SetUp() override {
        EngineFixture::SetUp();
        Pellmoor::Platform::Display::SetSize(1080, 1920);
        Pellmoor::Platform::UiModule::Install(true);
        Pellmoor::Splashfin::CoreModule::Register();
        Pellmoor::Splashfin::ScreensModule::Register();
        Frames(1);
    }
    void TearDown() override {
        Pellmoor::Platform::Input::Reset();
        EngineFixture::TearDown();
        Pellmoor::Platform::Display::Reset();
    }

    Pellmoor::Platform::Transform* MakeCanvas(const std::string& name = "Canvas") {
        using namespace Pellmoor::Platform;
        GameObject* go = GameObject::Create(name);
        go->AddComponent<RectTransform>();
        go->AddComponent<Canvas>();
        return go->transform();
    }

    // A child element pinned by its centre at `centre` (canvas units from the
    // parent's lower-left corner).
    Pellmoor::Platform::RectTransform* MakeRect(const std::string& name, Pellmoor::Platform::Transform* parent,
                                                Pellmoor::Platform::Vector2 centre, Pellmoor::Platform::Vector2 size) {
        using namespace Pellmoor::Platform;
        GameObject* go = GameObject::Create(name);
        auto* rt = go->AddComponent<RectTransform>();
        rt->SetParent(parent, false);
        rt->SetLayout({0, 0}, {0, 0}, {0.5f, 0.5f}, centre, size);
        return rt;
    }

    void MouseDown(Pellmoor::Platform::Vector2 p) {
        Pellmoor::Platform::Input::InjectMouseButton(0, true, p);
        Frames(1);
    }
    void MouseUp(Pellmoor::Platform::Vector2 p) {
        Pellmoor::Platform::Input::InjectMouseButton(0, false, p);
        Frames(1);
    }
};
