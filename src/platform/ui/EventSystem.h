#pragma once
#include <vector>

#include "platform/math/Vector2.h"

namespace Pellmoor::Platform {

class GameObject;

enum class PointerButton { Left, Right, Middle };

// What a pointer handler is told. Positions are screen pixels (origin
// bottom-left); delta is the movement since the previous event of this
// pointer. Touches use their finger id as pointerId, the mouse buttons -1
// (left), -2 (right) and -3 (middle).
struct PointerEventData {
    int pointerId = -1;
    Vector2 position;
    Vector2 delta;
    Vector2 pressPosition;
    PointerButton button = PointerButton::Left;
    int clickCount = 0;
    bool dragging = false;
    bool eligibleForClick = false;
    bool useDragThreshold = true;  // a potential-drag handler may switch it off
    GameObject* pointerPress = nullptr;           // the object that got the press
    GameObject* pointerDrag = nullptr;            // the object being dragged
    GameObject* pointerEnter = nullptr;           // the object under the pointer that takes enter/exit
    GameObject* pointerCurrentRaycast = nullptr;  // the topmost graphic's object under the pointer
};

// Routes pointers (mouse and every finger) to the UI. Each frame, after the
// layout pass, every pointer is hit-tested against the graphics of all
// canvases from the top down (canvases by sorting order, then reverse
// sibling order inside a canvas); the topmost graphic that is a raycast
// target, active and enabled, and not under a canvas group that lets
// pointers through, is hit. From the hit object the event goes to the first
// object up the hierarchy that has an active, enabled behaviour handling it
// (every such behaviour on that object is called).
//
// Press: pointer down on that object; click on release over the same click
// handler (not after a drag); pointer up always goes to the pressed object.
// Dragging starts once the pointer moved pixelDragThreshold pixels from the
// press: begin drag, drag on each move, end drag on release. A press also
// selects the first selectable up from the hit (or clears the selection).
class EventSystem {
public:
    class IPointerDownHandler {
    public:
        virtual ~IPointerDownHandler() = default;
        virtual void OnPointerDown(PointerEventData& data) = 0;
    };
    class IPointerUpHandler {
    public:
        virtual ~IPointerUpHandler() = default;
        virtual void OnPointerUp(PointerEventData& data) = 0;
    };
    class IPointerClickHandler {
    public:
        virtual ~IPointerClickHandler() = default;
        virtual void OnPointerClick(PointerEventData& data) = 0;
    };
    class IPointerEnterHandler {
    public:
        virtual ~IPointerEnterHandler() = default;
        virtual void OnPointerEnter(PointerEventData& data) = 0;
    };
    class IPointerExitHandler {
    public:
        virtual ~IPointerExitHandler() = default;
        virtual void OnPointerExit(PointerEventData& data) = 0;
    };
    // Told at the press which object would be dragged; may set
    // useDragThreshold false to get drag events from the first movement.
    class IInitializePotentialDragHandler {
    public:
        virtual ~IInitializePotentialDragHandler() = default;
        virtual void OnInitializePotentialDrag(PointerEventData& data) = 0;
    };
    class IBeginDragHandler {
    public:
        virtual ~IBeginDragHandler() = default;
        virtual void OnBeginDrag(PointerEventData& data) = 0;
    };
    class IDragHandler {
    public:
        virtual ~IDragHandler() = default;
        virtual void OnDrag(PointerEventData& data) = 0;
    };
    class IEndDragHandler {
    public:
        virtual ~IEndDragHandler() = default;
        virtual void OnEndDrag(PointerEventData& data) = 0;
    };
    class ISelectHandler {
    public:
        virtual ~ISelectHandler() = default;
        virtual void OnSelect() = 0;
    };
    class IDeselectHandler {
    public:
        virtual ~IDeselectHandler() = default;
        virtual void OnDeselect() = 0;
    };

    // Routes this frame's pointers (the UI system calls it).
    static void Process();

    // The topmost hit object under a screen point, or null.
    static GameObject* RaycastTop(Vector2 screenPoint);
    // Every hit object under the point, topmost first.
    static std::vector<GameObject*> RaycastAll(Vector2 screenPoint);
    // True when the pointer (default: the mouse) is over a UI graphic.
    static bool IsPointerOverGameObject(int pointerId = -1);

    static GameObject* currentSelectedGameObject();
    static void SetSelectedGameObject(GameObject* go);

    static int pixelDragThreshold();
    static void SetPixelDragThreshold(int pixels);
    // While disabled no pointer is routed (presses in progress are released).
    static bool enabled();
    static void SetEnabled(bool value);

    static void Reset();
};

using IPointerDownHandler = EventSystem::IPointerDownHandler;
using IPointerUpHandler = EventSystem::IPointerUpHandler;
using IPointerClickHandler = EventSystem::IPointerClickHandler;
using IPointerEnterHandler = EventSystem::IPointerEnterHandler;
using IPointerExitHandler = EventSystem::IPointerExitHandler;
using IInitializePotentialDragHandler = EventSystem::IInitializePotentialDragHandler;
using IBeginDragHandler = EventSystem::IBeginDragHandler;
using IDragHandler = EventSystem::IDragHandler;
using IEndDragHandler = EventSystem::IEndDragHandler;
using ISelectHandler = EventSystem::ISelectHandler;
using IDeselectHandler = EventSystem::IDeselectHandler;

}  // namespace Pellmoor::Platform
