#pragma once
#include <string>

#include "platform/input/Display.h"
#include "platform/input/Input.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiModule.h"
#include "scene/EngineFixture.h"

// A headless UI: the engine fixture plus input and the UI installed, on a
// 1080x1920 screen (so one canvas unit is one pixel), with helpers to build
// elements and to press the mouse or a finger.
class UiFixture : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Pellmoor::Platform::Display::SetSize(1080, 1920);
        Pellmoor::Platform::UiModule::Install(true);
    }
    void TearDown() override {
        Pellmoor::Platform::Input::Reset();
        EngineFixture::TearDown();
        Pellmoor::Platform::Display::Reset();
    }

    Pellmoor::Platform::Canvas* MakeCanvas(const std::string& name = "Canvas", int sortingOrder = 0) {
        using namespace Pellmoor::Platform;
        GameObject* go = GameObject::Create(name);
        go->AddComponent<RectTransform>();
        auto* canvas = go->AddComponent<Canvas>();
        canvas->sortingOrder = sortingOrder;
        return canvas;
    }

    // A child element pinned by its centre at `centre` (canvas units from the
    // parent's lower-left corner) with the given size.
    Pellmoor::Platform::RectTransform* MakeRect(const std::string& name, Pellmoor::Platform::Transform* parent,
                                                Pellmoor::Platform::Vector2 centre, Pellmoor::Platform::Vector2 size) {
        using namespace Pellmoor::Platform;
        GameObject* go = GameObject::Create(name);
        auto* rt = go->AddComponent<RectTransform>();
        rt->SetParent(parent, false);
        rt->SetLayout({0, 0}, {0, 0}, {0.5f, 0.5f}, centre, size);
        return rt;
    }

    Pellmoor::Platform::Image* MakeImage(const std::string& name, Pellmoor::Platform::Transform* parent,
                                         Pellmoor::Platform::Vector2 centre, Pellmoor::Platform::Vector2 size) {
        return MakeRect(name, parent, centre, size)->gameObject()->AddComponent<Pellmoor::Platform::Image>();
    }

    void MouseDown(Pellmoor::Platform::Vector2 p) {
        Pellmoor::Platform::Input::InjectMouseButton(0, true, p);
        Frames(1);
    }
    void MouseUp(Pellmoor::Platform::Vector2 p) {
        Pellmoor::Platform::Input::InjectMouseButton(0, false, p);
        Frames(1);
    }
    void MouseMove(Pellmoor::Platform::Vector2 p) {
        Pellmoor::Platform::Input::InjectMouseMove(p);
        Frames(1);
    }
    void Click(Pellmoor::Platform::Vector2 p) {
        MouseDown(p);
        MouseUp(p);
    }
};
