/*
 * Turns the frame's touches and mouse buttons into pointer, drag and selection callbacks on UI
 * objects. Process gathers the input, keeps one record per pointer id from frame to frame,
 * hit-tests the UI draw list, and passes the hit to Press, Move, Release and UpdateEnter. Those
 * search upwards from the hit object for a handler and call it. The records, the selection, the
 * drag threshold and the on/off switch share one State. A callback may change the scene, so
 * objects are kept as Ref and checked again before use.
 */
#include "platform/ui/EventSystem.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UiSystem.h"

namespace Pellmoor::Platform {

namespace {

// Longest gap in seconds between a click's release and the next press for clickCount to rise.
// After a click at 10.0, a press at 10.2 gives count 2, one at 10.35 starts again at 1.
constexpr float kDoubleClickTime = 0.3f;

// What is remembered of one pointer between frames. press, clickTarget and drag last from Press to
// Release; enter and raycast also change while nothing is pressed.
struct PointerState {
    bool pressed = false;
    bool dragging = false;
    bool eligibleForClick = false;
    bool useDragThreshold = true;
    PointerButton button = PointerButton::Left;
    Vector2 position;
    Vector2 pressPosition;
    Ref<GameObject> press;
    // Kept apart from press, which may be a different object (the pointer-down handler) and which
    // Move clears when a drag takes over.
    Ref<GameObject> clickTarget;
    Ref<GameObject> drag;
    Ref<GameObject> enter;
    Ref<GameObject> raycast;
    int clickCount = 0;
    // Far in the past, so the very first press counts as 1 even just after start-up.
    float lastClickTime = -100.0f;
    bool seen = false;
};

struct State {
    std::map<int, PointerState> pointers;
    Ref<GameObject> selected;
    int dragThreshold = 10;
    bool enabled = true;
};

State& S() {
    static State s;
    return s;
}

// The first object from `go` upwards with an active, enabled behaviour of type T.
template <class T>
GameObject* FindHandler(GameObject* go) {
    // A null start returns null. An object whose handler is disabled or being destroyed is passed
    // over and the search goes on to its parent.
    for (Transform* t = go ? go->transform() : nullptr; t; t = t->parent()) {
        GameObject* g = t->gameObject();
        for (const auto& c : g->components()) {
            auto* b = dynamic_cast<Behaviour*>(c.get());
            if (b && b->isActiveAndEnabled() && !b->IsDestroyRequested() && dynamic_cast<T*>(c.get())) return g;
        }
    }
    return nullptr;
}

// Calls fn on every active, enabled behaviour of type T on the object.
template <class T, class Fn>
bool Execute(GameObject* go, Fn fn) {
    if (!go) return false;
    // Collected before any call, because a handler may add or remove components and upset a loop
    // over components().
    std::vector<Ref<Behaviour>> handlers;
    for (const auto& c : go->components()) {
        auto* b = dynamic_cast<Behaviour*>(c.get());
        if (b && dynamic_cast<T*>(c.get())) handlers.emplace_back(b);
    }
    bool any = false;
    for (const Ref<Behaviour>& h : handlers) {
        Behaviour* b = h.get();
        // Checked right before the call: an earlier handler may have disabled or destroyed this
        // one.
        if (!b || !b->isActiveAndEnabled() || b->IsDestroyRequested()) continue;
        fn(*dynamic_cast<T*>(b));
        any = true;
    }
    return any;
}

// The event is a snapshot: what a handler writes into it does not reach the PointerState unless
// the caller copies it back, as Press does with useDragThreshold.
PointerEventData MakeData(int id, const PointerState& p, Vector2 delta) {
    PointerEventData d;
    d.pointerId = id;
    d.position = p.position;
    d.delta = delta;
    d.pressPosition = p.pressPosition;
    d.button = p.button;
    d.clickCount = p.clickCount;
    d.dragging = p.dragging;
    d.eligibleForClick = p.eligibleForClick;
    d.useDragThreshold = p.useDragThreshold;
    d.pointerPress = p.press.get();
    d.pointerDrag = p.drag.get();
    d.pointerEnter = p.enter.get();
    d.pointerCurrentRaycast = p.raycast.get();
    return d;
}

// Stores the new selection before any callback, so OnDeselect already sees it as the current one.
// Selecting the same object again sends nothing.
void Select(GameObject* go) {
    State& s = S();
    if (s.selected.get() == go) return;
    GameObject* old = s.selected.get();
    s.selected = go;
    if (old) Execute<IDeselectHandler>(old, [](IDeselectHandler& h) { h.OnDeselect(); });
    // OnDeselect may itself have selected something else; that nested call has told its own
    // object, so this one is skipped.
    if (go && s.selected.get() == go) Execute<ISelectHandler>(go, [](ISelectHandler& h) { h.OnSelect(); });
}

// Moves the hover to the nearest enter handler up from the hit, or to the nearest exit handler
// when there is none. Moving between two children of one handler sends nothing. Because enter
// changes first, the exit event also carries the new object in pointerEnter.
void UpdateEnter(int id, PointerState& p, GameObject* hit) {
    GameObject* target = FindHandler<IPointerEnterHandler>(hit);
    if (!target) target = FindHandler<IPointerExitHandler>(hit);
    if (p.enter.get() == target) return;
    GameObject* old = p.enter.get();
    p.enter = target;
    PointerEventData d = MakeData(id, p, {});
    if (old) Execute<IPointerExitHandler>(old, [&](IPointerExitHandler& h) { h.OnPointerExit(d); });
    if (target) Execute<IPointerEnterHandler>(target, [&](IPointerEnterHandler& h) { h.OnPointerEnter(d); });
}

void Press(int id, PointerState& p, GameObject* hit) {
    p.pressed = true;
    p.dragging = false;
    p.eligibleForClick = true;
    p.pressPosition = p.position;
    p.raycast = hit;
    GameObject* down = FindHandler<IPointerDownHandler>(hit);
    GameObject* click = FindHandler<IPointerClickHandler>(hit);
    // An object that handles clicks but not pointer down is still recorded as pressed.
    p.press = down ? down : click;
    p.clickTarget = click;
    p.drag = FindHandler<IDragHandler>(hit);
    p.useDragThreshold = true;
    if (GameObject* drag = p.drag.get()) {
        PointerEventData init = MakeData(id, p, {});
        Execute<IInitializePotentialDragHandler>(drag, [&](IInitializePotentialDragHandler& h) {
            h.OnInitializePotentialDrag(init);
        });
        // Copied back by hand, since the handler changed the event and not the pointer's record.
        p.useDragThreshold = init.useDragThreshold;
    }
    float now = Time::unscaledTime();
    if (now - p.lastClickTime < kDoubleClickTime) ++p.clickCount;
    else p.clickCount = 1;
    // Selection comes before pointer down, so an OnPointerDown that selects something itself has
    // the last word.
    Select(FindHandler<ISelectHandler>(hit));
    PointerEventData d = MakeData(id, p, {});
    if (down) Execute<IPointerDownHandler>(down, [&](IPointerDownHandler& h) { h.OnPointerDown(d); });
}

void Move(int id, PointerState& p, Vector2 delta) {
    if (!p.pressed) return;
    GameObject* drag = p.drag.get();
    if (!drag) return;
    State& s = S();
    const float threshold = p.useDragThreshold ? static_cast<float>(s.dragThreshold) : 0.0f;
    // With the threshold at 0 the distance test below passes for a still pointer too; this check
    // makes the drag wait for real movement.
    bool moved = p.position != p.pressPosition || delta != Vector2::zero();
    // Measured from the press and not per frame, so slow movement adds up: ten 1-pixel steps in a
    // straight line reach a threshold of 10.
    if (!p.dragging && moved && (p.position - p.pressPosition).magnitude() >= threshold) {
        p.dragging = true;
        p.eligibleForClick = false;
        PointerEventData d = MakeData(id, p, delta);
        Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(d); });
        // The drag went to another object, such as a list around the pressed button. The pressed
        // object gets its pointer up now, and clearing press keeps Release from sending a second
        // one.
        if (p.press.get() && p.press.get() != drag) {
            GameObject* pressed = p.press.get();
            p.press.reset();
            PointerEventData up = MakeData(id, p, delta);
            Execute<IPointerUpHandler>(pressed, [&](IPointerUpHandler& h) { h.OnPointerUp(up); });
        }
    }
    // Runs in the frame that began the drag as well. The drag object is fetched again because the
    // callbacks above may have destroyed it.
    if (p.dragging && (delta.x != 0.0f || delta.y != 0.0f) && p.drag.get()) {
        PointerEventData d = MakeData(id, p, delta);
        Execute<IDragHandler>(p.drag.get(), [&](IDragHandler& h) { h.OnDrag(d); });
    }
}

// Ends a press with pointer up, then click, then end drag. A canceled release skips only the
// click. The event is built before the state is cleared, so handlers still see what was pressed
// and dragged.
void Release(int id, PointerState& p, GameObject* hit, bool canceled) {
    if (!p.pressed) return;
    PointerEventData d = MakeData(id, p, {});
    d.pointerCurrentRaycast = hit;
    if (GameObject* pressed = p.press.get())
        Execute<IPointerUpHandler>(pressed, [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
    GameObject* click = FindHandler<IPointerClickHandler>(hit);
    // The click handler is looked up afresh and must match the one found at the press. Pressing a
    // button's label and releasing on its icon still clicks, as both lead up to the same object.
    if (!canceled && p.eligibleForClick && click && click == p.clickTarget.get()) {
        p.lastClickTime = Time::unscaledTime();
        Execute<IPointerClickHandler>(click, [&](IPointerClickHandler& h) { h.OnPointerClick(d); });
    }
    if (p.dragging && p.drag.get())
        Execute<IEndDragHandler>(p.drag.get(), [&](IEndDragHandler& h) { h.OnEndDrag(d); });
    p.pressed = false;
    p.dragging = false;
    p.eligibleForClick = false;
    p.press.reset();
    p.clickTarget.reset();
    p.drag.reset();
}

struct PointerInput {
    int id;
    Vector2 position;
    Vector2 pressPosition;  // where it went down, when `down`
    bool down;
    bool up;
    bool canceled;
    bool hover;  // takes enter/exit while not pressed
    PointerButton button;
};

}  // namespace

GameObject* EventSystem::RaycastTop(Vector2 screenPoint) {
    const auto& list = UiSystem::Get().drawList();
    // The draw list runs from back to front, so walking it in reverse meets the topmost graphic
    // first.
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
        Graphic* g = it->graphic.get();
        if (!g || !it->blocksRaycasts || !g->raycastTarget || !g->isActiveAndEnabled() || g->IsDestroyRequested())
            continue;
        if (g->Raycast(screenPoint)) return g->gameObject();
    }
    return nullptr;
}

std::vector<GameObject*> EventSystem::RaycastAll(Vector2 screenPoint) {
    std::vector<GameObject*> out;
    const auto& list = UiSystem::Get().drawList();
    // Same order and tests as RaycastTop, so the first entry is the object that call would return.
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
        Graphic* g = it->graphic.get();
        if (!g || !it->blocksRaycasts || !g->raycastTarget || !g->isActiveAndEnabled() || g->IsDestroyRequested())
            continue;
        if (g->Raycast(screenPoint)) out.push_back(g->gameObject());
    }
    return out;
}

bool EventSystem::IsPointerOverGameObject(int pointerId) {
    auto it = S().pointers.find(pointerId);
    // A tracked pointer answers from the hit stored during Process; an untracked mouse is tested
    // on the spot, and other unknown ids give false.
    if (it != S().pointers.end()) return it->second.raycast.get() != nullptr;
    if (pointerId == -1 && Input::mousePresent()) return RaycastTop(Input::mousePosition()) != nullptr;
    return false;
}

GameObject* EventSystem::currentSelectedGameObject() { return S().selected.get(); }
void EventSystem::SetSelectedGameObject(GameObject* go) { Select(go); }

int EventSystem::pixelDragThreshold() { return S().dragThreshold; }
void EventSystem::SetPixelDragThreshold(int pixels) { S().dragThreshold = std::max(0, pixels); }

bool EventSystem::enabled() { return S().enabled; }

void EventSystem::SetEnabled(bool value) {
    State& s = S();
    if (s.enabled == value) return;
    s.enabled = value;
    // Process returns early while disabled, so presses and hovers have to be ended here: handlers
    // get pointer up, end drag and exit, but no click.
    if (!value)
        for (auto& [id, p] : s.pointers) {
            Release(id, p, nullptr, true);
            UpdateEnter(id, p, nullptr);
        }
}

// Forgets pointers and selection without sending callbacks, and restores the default threshold and
// enabled state.
void EventSystem::Reset() { S() = State{}; }

void EventSystem::Process() {
    State& s = S();
    if (!s.enabled) return;
    std::vector<PointerInput> inputs;
    for (const Touch& t : Input::touches()) {
        bool down = t.phase == TouchPhase::Began;
        bool ended = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
        inputs.push_back({t.fingerId, t.position, t.rawPosition, down, ended, t.phase == TouchPhase::Canceled,
                          false, PointerButton::Left});
    }
    if (Input::mousePresent()) {
        for (int b = 0; b < 3; ++b) {
            // Buttons 0, 1 and 2 become ids -1, -2 and -3, so each has its own press and drag and
            // stays apart from touches, which are taken to have ids from 0 up.
            int id = -1 - b;
            bool known = s.pointers.count(id) > 0;
            bool down = Input::GetMouseButtonDown(b), up = Input::GetMouseButtonUp(b);
            // The left button is reported every frame because it carries the mouse's hover; the
            // others join once they are used.
            if (b > 0 && !known && !down && !up && !Input::GetMouseButton(b)) continue;
            inputs.push_back({id, Input::mousePosition(), Input::mousePressPosition(b), down, up, false, b == 0,
                              static_cast<PointerButton>(b)});
        }
    }
    for (auto& [id, p] : s.pointers) p.seen = false;
    for (const PointerInput& in : inputs) {
        PointerState& p = s.pointers[in.id];
        p.seen = true;
        p.button = in.button;
        // For a new id this delta has no real starting point. Move ignores it while nothing is
        // pressed, and a press computes its own.
        Vector2 delta = in.position - p.position;
        GameObject* hit = nullptr;
        if (in.down && !p.pressed) {
            // A press and a move can arrive in one frame (a quick flick): the
            // press happens where the pointer went down, then the move follows,
            // so a drag gets its start and its direction whatever the timing.
            p.position = in.pressPosition;
            GameObject* pressHit = RaycastTop(in.pressPosition);
            p.raycast = pressHit;
            // Fingers do not hover, so they enter at the press and exit at the release. Right and
            // middle buttons send neither.
            if (in.hover || in.id >= 0) UpdateEnter(in.id, p, pressHit);
            Press(in.id, p, pressHit);
            delta = in.position - in.pressPosition;
            p.position = in.position;
            hit = RaycastTop(in.position);
            p.raycast = hit;
            // For a press at (100,100) with the pointer now at (130,100), delta is (30,0): past
            // the default threshold, so the drag begins in this same frame.
            if (delta != Vector2::zero()) Move(in.id, p, delta);
        } else {
            p.position = in.position;
            hit = RaycastTop(in.position);
            p.raycast = hit;
            Move(in.id, p, delta);
            // Hover is frozen while the button is held. In the release frame pressed is still true
            // here, so hover catches up on the next Process.
            if (in.hover && !p.pressed) UpdateEnter(in.id, p, hit);
        }
        // Handled after the press above, so a pointer that goes down and up within one frame still
        // gives a whole click.
        if (in.up) {
            Release(in.id, p, hit, in.canceled);
            if (!in.hover) UpdateEnter(in.id, p, nullptr);
        }
    }
    // Pointers that went away without a release (a lost focus).
    for (auto it = s.pointers.begin(); it != s.pointers.end();) {
        if (!it->second.seen) {
            Release(it->first, it->second, nullptr, true);
            UpdateEnter(it->first, it->second, nullptr);
            it = s.pointers.erase(it);
        } else if (it->first >= 0 && !it->second.pressed) {
            // A finished touch is forgotten, so a later one with the same finger id starts from a
            // fresh record.
            it = s.pointers.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace Pellmoor::Platform
