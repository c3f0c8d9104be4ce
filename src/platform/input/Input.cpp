/*
 * Turns SDL events and injected ones into per-frame input state. Translate or an Inject method
 * builds a RawEvent, Queue stores it, and Process applies queued events to the single State until
 * one would hide an edge of the current frame; that one and those behind it wait for the next
 * frame. HandleEvent processes at once, while injected events wait for BeginFrame or the next used
 * SDL event. The frame counter must advance before a frame's events are fed, since the first call
 * that sees a new count clears the edges, deltas and text events. The getters only read State,
 * which has no lock.
 */
#include "platform/input/Input.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <deque>
#include <set>

#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/input/Display.h"
#include "platform/scene/World.h"

namespace Pellmoor::Platform {

// Key codes are cast between KeyCode and SDL without a table, so the numbers must match. These
// samples stop the build if they drift apart.
static_assert(static_cast<int32_t>(KeyCode::RightArrow) == SDLK_RIGHT);
static_assert(static_cast<int32_t>(KeyCode::UpArrow) == SDLK_UP);
static_assert(static_cast<int32_t>(KeyCode::F11) == SDLK_F11);
static_assert(static_cast<int32_t>(KeyCode::Home) == SDLK_HOME);
static_assert(static_cast<int32_t>(KeyCode::End) == SDLK_END);
static_assert(static_cast<int32_t>(KeyCode::KeypadEnter) == SDLK_KP_ENTER);
static_assert(static_cast<int32_t>(KeyCode::RightAlt) == SDLK_RALT);
// Translate stores SDL's button number as it is, and it later indexes Pad::held and is compared
// with GamepadButton.
static_assert(static_cast<int>(GamepadButton::DpadRight) == SDL_CONTROLLER_BUTTON_DPAD_RIGHT);

namespace {

// One queued event of either origin. Which fields count depends on type; the rest keep their
// defaults.
struct RawEvent {
    enum class Type {
        Key, MouseMove, MouseButton, MouseWheel, Touch, Text, Composition,
        PadAdded, PadRemoved, PadAxis, PadButton, PadFake, Focus
    };
    Type type = Type::Key;
    int32_t key = 0;
    // Pressed for keys and buttons, gained for Focus, connected for PadFake.
    bool down = false;
    bool repeat = false;
    // Mouse: 0 left, 1 right, 2 middle. PadButton: a GamepadButton number.
    int button = 0;
    // In Display pixels with y growing upwards, already converted from window coordinates.
    Vector2 position;
    Vector2 delta;
    TouchPhase phase = TouchPhase::Began;
    int64_t finger = 0;
    bool directFinger = false;  // injected: `finger` is the finger id itself
    std::string text;
    int cursor = 0;
    // SDL's device index for PadAdded, but the instance id for the other pad events; the two
    // numbers are not interchangeable.
    int device = 0;
    int axis = 0;
    float value = 0;
    bool broadcast = false;  // focus: tell the behaviours (the window does it for its own events)
};

// Plain copyable record that does not close its handle: whoever drops a Pad must do it, as
// PadRemoved and Reset do.
struct Pad {
    SDL_GameController* handle = nullptr;  // null for a test controller
    int instance = -1;
    // Left stick x and y, up positive, before the dead zone is applied.
    float axes[2] = {0, 0};
    bool held[static_cast<int>(GamepadButton::Count)] = {};
};

// Codes that changed during the current frame. A key can be held without being in either list,
// because StartFrameIfNeeded empties both while the held state stays.
struct Edge {
    std::vector<int32_t> down;
    std::vector<int32_t> up;
    bool Contains(const std::vector<int32_t>& v, int32_t k) const { return std::find(v.begin(), v.end(), k) != v.end(); }
};

struct State {
    // The frame count the edges below belong to; -1 after a reset makes the next feed start a new
    // frame.
    int64_t frame = -1;
    std::deque<RawEvent> queue;

    std::set<int32_t> keysHeld;
    Edge keys;

    Vector2 mouse;
    Vector2 mouseDelta;
    Vector2 scroll;
    bool mousePresent = false;
    bool mouseHeld[3] = {};
    // Stays after the release, until the same button is pressed again.
    Vector2 mousePressPosition[3];
    Edge mouseEdge;

    // Ended and canceled touches remain here until the next frame starts, so that callers get to
    // see the last phase.
    std::vector<Touch> touches;
    std::vector<std::pair<int64_t, int>> fingerMap;  // SDL finger -> finger id

    std::vector<Pad> pads;
    Edge padEdge;
    float deadZone = 0.2f;
    Input::RumbleRequest lastRumble;

    // While false, text, composition and editing keys are dropped when applied, not when queued.
    bool textActive = false;
    std::vector<TextInputEvent> textEvents;
    std::string composition;
    int compositionCursor = 0;

    bool focus = true;
    bool sdl = false;
    // Names already reported by GetAxis, so that a call made every frame logs an unknown name
    // once.
    std::set<std::string, std::less<>> unknownAxes;
};

State& S() {
    static State s;
    return s;
}

// Keys a text field must act on although they produce no text; Apply passes them on as text
// events.
bool IsEditingKey(int32_t key) {
    switch (static_cast<KeyCode>(key)) {
        case KeyCode::Backspace:
        case KeyCode::Delete:
        case KeyCode::LeftArrow:
        case KeyCode::RightArrow:
        case KeyCode::UpArrow:
        case KeyCode::DownArrow:
        case KeyCode::Home:
        case KeyCode::End:
        case KeyCode::Return:
        case KeyCode::KeypadEnter:
        case KeyCode::Escape:
        case KeyCode::Tab:
            return true;
        default:
            return false;
    }
}

// The pointer leads into the touches vector, so adding or erasing a touch invalidates it.
Touch* FindTouch(int id) {
    for (Touch& t : S().touches)
        if (t.fingerId == id) return &t;
    return nullptr;
}

// Maps SDL's finger number to the smallest id not in use: with ids 0 and 2 taken, a new finger
// gets 1. Without create an unknown finger gives -1, so a stray move or release adds no entry.
int FingerIdFor(const RawEvent& e, bool create) {
    State& s = S();
    if (e.directFinger) return static_cast<int>(e.finger);
    for (auto& [sdlId, id] : s.fingerMap)
        if (sdlId == e.finger) return id;
    if (!create) return -1;
    int id = 0;
    while (std::any_of(s.fingerMap.begin(), s.fingerMap.end(), [&](auto& p) { return p.second == id; })) ++id;
    s.fingerMap.emplace_back(e.finger, id);
    return id;
}

// Frees the id for a later finger. Injected fingers carry their own id and are never in the map.
void ForgetFinger(const RawEvent& e) {
    State& s = S();
    if (e.directFinger) return;
    s.fingerMap.erase(std::remove_if(s.fingerMap.begin(), s.fingerMap.end(),
                                     [&](auto& p) { return p.first == e.finger; }),
                      s.fingerMap.end());
}

// The front pad is the only one whose sticks and buttons are read. Inserting or erasing pads
// invalidates the pointer.
Pad* PrimaryPad() { return S().pads.empty() ? nullptr : &S().pads.front(); }

// True when applying the event now would hide an edge of this frame (a
// release right after a press of the same key, button or finger).
bool ConflictsWithThisFrame(const RawEvent& e) {
    State& s = S();
    switch (e.type) {
        case RawEvent::Type::Key:
            // Repeats make no edge, so they never have to wait.
            if (e.repeat) return false;
            return e.down ? s.keys.Contains(s.keys.up, e.key) : s.keys.Contains(s.keys.down, e.key);
        case RawEvent::Type::MouseButton:
            return e.down ? s.mouseEdge.Contains(s.mouseEdge.up, e.button)
                          : s.mouseEdge.Contains(s.mouseEdge.down, e.button);
        case RawEvent::Type::PadButton:
            return e.down ? s.padEdge.Contains(s.padEdge.up, e.button) : s.padEdge.Contains(s.padEdge.down, e.button);
        case RawEvent::Type::Touch: {
            int id = FingerIdFor(e, false);
            Touch* t = id >= 0 ? FindTouch(id) : nullptr;
            if (!t) return false;
            if (e.phase == TouchPhase::Began)
                return t->phase == TouchPhase::Ended || t->phase == TouchPhase::Canceled;
            // A tap that begins and ends within one frame is split: Began is seen now, and the
            // release waits for the next frame, where the touch is no longer Began.
            if (e.phase == TouchPhase::Ended || e.phase == TouchPhase::Canceled) return t->phase == TouchPhase::Began;
            return false;
        }
        default:
            return false;
    }
}

// Used on focus loss, since releases that happen elsewhere may not be delivered here. It records
// up edges just as real releases would, so code waiting for a release still gets one.
void ReleaseEverything() {
    State& s = S();
    for (int32_t k : s.keysHeld) s.keys.up.push_back(k);
    s.keysHeld.clear();
    for (int b = 0; b < 3; ++b)
        if (s.mouseHeld[b]) {
            s.mouseHeld[b] = false;
            s.mouseEdge.up.push_back(b);
        }
    // Already ended touches keep their phase; the others become canceled and are erased when the
    // next frame starts.
    for (Touch& t : s.touches)
        if (t.phase != TouchPhase::Ended) t.phase = TouchPhase::Canceled;
    // Later moves and releases of these SDL fingers now find no id and are ignored until a new
    // press.
    s.fingerMap.clear();
}

void Apply(const RawEvent& e) {
    State& s = S();
    switch (e.type) {
        case RawEvent::Type::Key:
            if (e.down) {
                // insert reports whether the key was new, so a second press without a release adds
                // no second edge.
                if (!e.repeat && s.keysHeld.insert(e.key).second) s.keys.down.push_back(e.key);
                // Repeats are let through here on purpose: a held Backspace gives one text event
                // per repeat but only one down edge.
                if (s.textActive && IsEditingKey(e.key)) s.textEvents.push_back({static_cast<KeyCode>(e.key), {}});
                // Ctrl+A reaches a text field as "select all"; the letter
                // itself is not typed (SDL sends no text for it).
                const bool ctrl = s.keysHeld.count(static_cast<int32_t>(KeyCode::LeftControl)) ||
                                  s.keysHeld.count(static_cast<int32_t>(KeyCode::RightControl));
                if (s.textActive && ctrl && e.key == static_cast<int32_t>(KeyCode::A))
                    s.textEvents.push_back({KeyCode::A, {}});
            } else if (s.keysHeld.erase(e.key)) {
                s.keys.up.push_back(e.key);
            }
            break;
        case RawEvent::Type::MouseMove:
            // Adds up over the frame: moves from x 10 to 15 and then to 18 leave a delta of 8.
            s.mouseDelta += e.position - s.mouse;
            s.mouse = e.position;
            s.mousePresent = true;
            break;
        case RawEvent::Type::MouseButton:
            s.mouseDelta += e.position - s.mouse;
            s.mouse = e.position;
            s.mousePresent = true;
            // Any other button still moves the pointer, but must not index the three-element
            // arrays.
            if (e.button < 0 || e.button > 2) break;
            if (e.down && !s.mouseHeld[e.button]) {
                s.mouseHeld[e.button] = true;
                s.mousePressPosition[e.button] = e.position;
                s.mouseEdge.down.push_back(e.button);
            } else if (!e.down && s.mouseHeld[e.button]) {
                s.mouseHeld[e.button] = false;
                s.mouseEdge.up.push_back(e.button);
            }
            break;
        case RawEvent::Type::MouseWheel:
            s.scroll += e.delta;
            break;
        case RawEvent::Type::Touch: {
            if (e.phase == TouchPhase::Began) {
                int id = FingerIdFor(e, true);
                Touch* t = FindTouch(id);
                // The same id may still have a record, which is then restarted in place instead of
                // being listed twice.
                if (!t) {
                    s.touches.push_back({});
                    t = &s.touches.back();
                }
                *t = Touch{id, e.position, {}, e.position, TouchPhase::Began};
                break;
            }
            int id = FingerIdFor(e, false);
            Touch* t = id >= 0 ? FindTouch(id) : nullptr;
            // Finished touches take no more changes, for instance a late move after focus loss.
            if (!t || t->phase == TouchPhase::Ended || t->phase == TouchPhase::Canceled) break;
            t->deltaPosition += e.position - t->position;
            t->position = e.position;
            if (e.phase == TouchPhase::Moved) {
                // A move in the frame of the press updates the position and delta but keeps Began,
                // otherwise the start of the touch would never be seen.
                if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
            } else if (e.phase == TouchPhase::Ended || e.phase == TouchPhase::Canceled) {
                t->phase = e.phase;
                ForgetFinger(e);
            }
            break;
        }
        case RawEvent::Type::Text:
            if (s.textActive && !e.text.empty()) {
                // Committed text takes the place of the text being composed, so the composition is
                // emptied with it.
                s.textEvents.push_back({KeyCode::None, e.text});
                s.composition.clear();
                s.compositionCursor = 0;
            }
            break;
        case RawEvent::Type::Composition:
            if (s.textActive) {
                s.composition = e.text;
                s.compositionCursor = e.cursor;
            }
            break;
        case RawEvent::Type::PadAdded: {
            SDL_GameController* gc = SDL_GameControllerOpen(e.device);
            if (!gc) {
                Log::Error(std::string("Input: cannot open game controller: ") + SDL_GetError());
                break;
            }
            int instance = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(gc));
            // The same controller can be announced twice, by OpenConnectedGamepads and by SDL's
            // own event. SDL counts opens, so closing here gives back only the extra one and
            // leaves the listed handle usable.
            for (const Pad& p : s.pads)
                if (p.instance == instance) {
                    SDL_GameControllerClose(gc);
                    return;
                }
            Pad pad;
            pad.handle = gc;
            pad.instance = instance;
            s.pads.push_back(pad);
            const char* name = SDL_GameControllerName(gc);
            Log::Info(std::string("Input: game controller connected: ") + (name ? name : "unnamed"));
            break;
        }
        case RawEvent::Type::PadRemoved:
            for (auto it = s.pads.begin(); it != s.pads.end(); ++it)
                if (it->instance == e.device) {
                    if (it->handle) SDL_GameControllerClose(it->handle);
                    // Erasing invalidates the iterator, so the loop has to end here.
                    s.pads.erase(it);
                    break;
                }
            break;
        case RawEvent::Type::PadFake:
            if (e.down) {
                // At most one test controller exists. It goes to the front, which makes it the
                // primary pad even when real ones are connected.
                if (std::none_of(s.pads.begin(), s.pads.end(), [](const Pad& p) { return !p.handle; }))
                    s.pads.insert(s.pads.begin(), Pad{});
            } else {
                s.pads.erase(std::remove_if(s.pads.begin(), s.pads.end(), [](const Pad& p) { return !p.handle; }),
                             s.pads.end());
            }
            break;
        case RawEvent::Type::PadAxis: {
            Pad* pad = nullptr;
            for (Pad& p : s.pads)
                if (p.instance == e.device) pad = &p;
            // Other pads are ignored; the clamp covers injected values outside -1..1.
            if (pad && pad == PrimaryPad() && e.axis >= 0 && e.axis < 2) pad->axes[e.axis] = std::clamp(e.value, -1.0f, 1.0f);
            break;
        }
        case RawEvent::Type::PadButton: {
            Pad* pad = nullptr;
            for (Pad& p : s.pads)
                if (p.instance == e.device) pad = &p;
            if (!pad || pad != PrimaryPad() || e.button < 0 || e.button >= static_cast<int>(GamepadButton::Count))
                break;
            // Edges are found by comparing with the old held value, so held is written last.
            if (e.down && !pad->held[e.button]) s.padEdge.down.push_back(e.button);
            if (!e.down && pad->held[e.button]) s.padEdge.up.push_back(e.button);
            pad->held[e.button] = e.down;
            break;
        }
        case RawEvent::Type::Focus:
            // A repeated focus state changes nothing, so behaviours are not told twice.
            if (s.focus == e.down) break;
            s.focus = e.down;
            if (!s.focus) ReleaseEverything();
            // Sent after the state is updated, so behaviours asking hasFocus or GetKey already see
            // the result.
            if (e.broadcast) World::Get().BroadcastFocus(s.focus);
            break;
    }
}

// Stopping at the first conflict keeps the order of all events. If A down, A up and B down arrive
// together, this frame shows A down and the next one shows A up and B down. The new frame clears
// the edges, so the waiting event then goes through.
void Process() {
    State& s = S();
    while (!s.queue.empty()) {
        if (ConflictsWithThisFrame(s.queue.front())) break;
        // Taken off the queue before it is applied, because the focus broadcast runs other code
        // that may queue or process events itself.
        RawEvent e = std::move(s.queue.front());
        s.queue.pop_front();
        Apply(e);
    }
}

// Does its work once per frame count, whichever of HandleEvent and BeginFrame comes first; later
// calls in that frame keep the edges gathered so far. Held keys, held buttons and the pointer
// position carry over.
void StartFrameIfNeeded() {
    State& s = S();
    if (s.frame == Time::frameCount()) return;
    s.frame = Time::frameCount();
    s.keys = {};
    s.mouseEdge = {};
    s.padEdge = {};
    s.mouseDelta = {};
    s.scroll = {};
    s.textEvents.clear();
    s.touches.erase(std::remove_if(s.touches.begin(), s.touches.end(),
                                   [](const Touch& t) {
                                       return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
                                   }),
                    s.touches.end());
    // Surviving touches count as resting until a move arrives in this frame.
    for (Touch& t : s.touches) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {};
    }
}

// Takes the middle of the window point, scales it to pixels and flips y. At 2 pixels per point and
// height 1920, (10, 20) becomes (21, 1879).
Vector2 FromWindowPoint(float x, float y) {
    float ppp = Display::pixelsPerPoint();
    return {(x + 0.5f) * ppp, static_cast<float>(Display::height()) - (y + 0.5f) * ppp};
}

// Translates an SDL event; false for events input does not use.
bool Translate(const SDL_Event& ev, RawEvent& e) {
    switch (ev.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            e.type = RawEvent::Type::Key;
            // The key code follows the keyboard layout, not the physical position of the key.
            e.key = ev.key.keysym.sym;
            e.down = ev.type == SDL_KEYDOWN;
            e.repeat = ev.key.repeat != 0;
            return true;
        case SDL_MOUSEMOTION:
            // SDL can also report touches as mouse events under this id; dropping them keeps a
            // finger from counting as touch and mouse at once.
            if (ev.motion.which == SDL_TOUCH_MOUSEID) return false;
            e.type = RawEvent::Type::MouseMove;
            e.position = FromWindowPoint(static_cast<float>(ev.motion.x), static_cast<float>(ev.motion.y));
            return true;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (ev.button.which == SDL_TOUCH_MOUSEID) return false;
            e.type = RawEvent::Type::MouseButton;
            e.down = ev.type == SDL_MOUSEBUTTONDOWN;
            e.button = ev.button.button == SDL_BUTTON_LEFT ? 0 : ev.button.button == SDL_BUTTON_RIGHT ? 1
                     : ev.button.button == SDL_BUTTON_MIDDLE ? 2 : -1;
            e.position = FromWindowPoint(static_cast<float>(ev.button.x), static_cast<float>(ev.button.y));
            // Extra mouse buttons were given -1 above and are dropped here.
            return e.button >= 0;
        case SDL_MOUSEWHEEL: {
            if (ev.wheel.which == SDL_TOUCH_MOUSEID) return false;
            e.type = RawEvent::Type::MouseWheel;
            // A flipped wheel reports reversed values, so they are negated to keep one direction
            // meaning.
            float flip = ev.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            e.delta = {ev.wheel.preciseX * flip, ev.wheel.preciseY * flip};
            return true;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            e.type = RawEvent::Type::Touch;
            e.finger = static_cast<int64_t>(ev.tfinger.fingerId);
            e.phase = ev.type == SDL_FINGERDOWN ? TouchPhase::Began
                    : ev.type == SDL_FINGERUP   ? TouchPhase::Ended
                                                : TouchPhase::Moved;
            // SDL gives finger positions as 0..1 of the window with y downwards: y 0.25 on a
            // height of 960 becomes 720.
            e.position = {std::clamp(ev.tfinger.x, 0.0f, 1.0f) * static_cast<float>(Display::width()),
                          (1.0f - std::clamp(ev.tfinger.y, 0.0f, 1.0f)) * static_cast<float>(Display::height())};
            return true;
        case SDL_TEXTINPUT:
            e.type = RawEvent::Type::Text;
            e.text = ev.text.text;
            return true;
        case SDL_TEXTEDITING:
            e.type = RawEvent::Type::Composition;
            e.text = ev.edit.text;
            e.cursor = ev.edit.start;
            return true;
        case SDL_CONTROLLERDEVICEADDED:
            e.type = RawEvent::Type::PadAdded;
            e.device = ev.cdevice.which;
            return true;
        case SDL_CONTROLLERDEVICEREMOVED:
            e.type = RawEvent::Type::PadRemoved;
            e.device = ev.cdevice.which;
            return true;
        case SDL_CONTROLLERAXISMOTION: {
            // Only the left stick is used; the right stick and the triggers end here.
            if (ev.caxis.axis != SDL_CONTROLLER_AXIS_LEFTX && ev.caxis.axis != SDL_CONTROLLER_AXIS_LEFTY) return false;
            e.type = RawEvent::Type::PadAxis;
            e.device = ev.caxis.which;
            e.axis = ev.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX ? 0 : 1;
            // The lowest raw value, -32768, divides to slightly below -1, hence the max.
            float v = std::max(-1.0f, static_cast<float>(ev.caxis.value) / 32767.0f);
            e.value = e.axis == 1 ? -v : v;  // SDL's y grows downwards
            return true;
        }
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            e.type = RawEvent::Type::PadButton;
            e.device = ev.cbutton.which;
            e.button = ev.cbutton.button;
            e.down = ev.type == SDL_CONTROLLERBUTTONDOWN;
            return true;
        case SDL_WINDOWEVENT:
            if (ev.window.event == SDL_WINDOWEVENT_FOCUS_GAINED || ev.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                e.type = RawEvent::Type::Focus;
                e.down = ev.window.event == SDL_WINDOWEVENT_FOCUS_GAINED;
                return true;
            }
            return false;
        default:
            return false;
    }
}

void Queue(RawEvent e) { S().queue.push_back(std::move(e)); }

// Must equal the default of Pad::instance, since that is how injected axis and button events find
// the test controller.
constexpr int kFakePadInstance = -1;

}  // namespace

// Keyboard ---------------------------------------------------------------------

bool Input::GetKey(KeyCode key) { return S().keysHeld.count(static_cast<int32_t>(key)) > 0; }
// Stays true for the whole frame, however often it is asked, and whether or not the key is still
// held.
bool Input::GetKeyDown(KeyCode key) { return S().keys.Contains(S().keys.down, static_cast<int32_t>(key)); }
bool Input::GetKeyUp(KeyCode key) { return S().keys.Contains(S().keys.up, static_cast<int32_t>(key)); }
bool Input::anyKey() { return !S().keysHeld.empty(); }
bool Input::anyKeyDown() { return !S().keys.down.empty(); }

// Mouse ------------------------------------------------------------------------

Vector2 Input::mousePosition() { return S().mouse; }
Vector2 Input::mouseDelta() { return S().mouseDelta; }
Vector2 Input::mouseScrollDelta() { return S().scroll; }
bool Input::mousePresent() { return S().mousePresent; }
// The range check guards the array. The edge getters below search a list instead, so an unknown
// button simply is not found.
bool Input::GetMouseButton(int button) { return button >= 0 && button < 3 && S().mouseHeld[button]; }
bool Input::GetMouseButtonDown(int button) { return S().mouseEdge.Contains(S().mouseEdge.down, button); }
bool Input::GetMouseButtonUp(int button) { return S().mouseEdge.Contains(S().mouseEdge.up, button); }
Vector2 Input::mousePressPosition(int button) {
    return button >= 0 && button < 3 ? S().mousePressPosition[button] : Vector2{};
}

// Touch ------------------------------------------------------------------------

int Input::touchCount() { return static_cast<int>(S().touches.size()); }

// A bad index gives an ended touch with finger id -1, so a caller that goes on anyway sees no
// active finger.
Touch Input::GetTouch(int index) {
    if (index < 0 || index >= touchCount()) {
        Log::Error("Input::GetTouch: no touch at index " + std::to_string(index) + " (touchCount " +
                   std::to_string(touchCount()) + ")");
        Touch t;
        t.fingerId = -1;
        t.phase = TouchPhase::Ended;
        return t;
    }
    return S().touches[static_cast<size_t>(index)];
}

// Refers to the live list, which changes with the next processed event or frame; copy it to keep
// it.
const std::vector<Touch>& Input::touches() { return S().touches; }

// Game controllers -------------------------------------------------------------

int Input::gamepadCount() { return static_cast<int>(S().pads.size()); }

bool Input::GetGamepadButton(GamepadButton button) {
    Pad* pad = PrimaryPad();
    int b = static_cast<int>(button);
    return pad && b >= 0 && b < static_cast<int>(GamepadButton::Count) && pad->held[b];
}

bool Input::GetGamepadButtonDown(GamepadButton button) {
    return S().padEdge.Contains(S().padEdge.down, static_cast<int>(button));
}

Vector2 Input::gamepadLeftStick() {
    Pad* pad = PrimaryPad();
    if (!pad) return {};
    Vector2 v{pad->axes[0], pad->axes[1]};
    float m = v.magnitude();
    float dz = S().deadZone;
    // The second test matters when the dead zone is 0: a centred stick would otherwise divide by
    // zero below.
    if (m <= dz || m <= 0.0f) return {};
    // Rescales so that output starts at 0 on the edge of the dead zone instead of jumping. With a
    // dead zone of 0.2, a length of 0.6 gives 0.4 / 0.8 = 0.5. Corner positions longer than 1 are
    // capped at 1.
    float scaled = std::min(1.0f, (m - dz) / (1.0f - dz));
    return v * (scaled / m);
}

float Input::stickDeadZone() { return S().deadZone; }

void Input::SetStickDeadZone(float deadZone) {
    // 1 is excluded because gamepadLeftStick divides by 1 minus this value. A refused value leaves
    // the old one in place.
    if (!std::isfinite(deadZone) || deadZone < 0.0f || deadZone >= 1.0f) {
        Log::Error("Input: stick dead zone must be in 0..1 (got " + std::to_string(deadZone) + ")");
        return;
    }
    S().deadZone = deadZone;
}

bool Input::Rumble(float lowFrequency, float highFrequency, int milliseconds) {
    Pad* pad = PrimaryPad();
    if (!pad) return false;
    // Maps 0..1 to SDL's 16-bit range, so 0.5 becomes 32768 after rounding. Values that are not
    // finite become 0, as they cannot be rounded to an integer.
    auto strength = [](float f) {
        if (!std::isfinite(f)) f = 0;
        return static_cast<Uint16>(std::lround(std::clamp(f, 0.0f, 1.0f) * 65535.0f));
    };
    Uint32 ms = static_cast<Uint32>(std::max(0, milliseconds));
    S().lastRumble = {std::clamp(lowFrequency, 0.0f, 1.0f), std::clamp(highFrequency, 0.0f, 1.0f), static_cast<int>(ms)};
    // The test controller has no motor: the request was recorded above for lastRumble and counts
    // as done.
    if (!pad->handle) return true;
    return SDL_GameControllerRumble(pad->handle, strength(lowFrequency), strength(highFrequency), ms) == 0;
}

Input::RumbleRequest Input::lastRumble() { return S().lastRumble; }

// Axes -------------------------------------------------------------------------

Vector2 Input::moveAxes() {
    auto held = [](KeyCode a, KeyCode b) { return GetKey(a) || GetKey(b); };
    // Opposite keys cancel to 0, and a letter held together with its arrow still counts once.
    Vector2 keys{(held(KeyCode::D, KeyCode::RightArrow) ? 1.0f : 0.0f) - (held(KeyCode::A, KeyCode::LeftArrow) ? 1.0f : 0.0f),
                 (held(KeyCode::W, KeyCode::UpArrow) ? 1.0f : 0.0f) - (held(KeyCode::S, KeyCode::DownArrow) ? 1.0f : 0.0f)};
    Vector2 v = keys + gamepadLeftStick();
    // Keeps diagonals from being faster: D and W give (1, 1), which is shortened to about (0.71,
    // 0.71).
    return Vector2::ClampMagnitude(v, 1.0f);
}

float Input::GetAxis(std::string_view name) {
    if (name == "Horizontal") return moveAxes().x;
    if (name == "Vertical") return moveAxes().y;
    // The mouse axes are this frame's movement in pixels and are not limited to -1..1.
    if (name == "Mouse X") return S().mouseDelta.x;
    if (name == "Mouse Y") return S().mouseDelta.y;
    // insert succeeds only for a new name, so each one is logged once until Reset empties the set.
    if (S().unknownAxes.insert(std::string(name)).second)
        Log::Error("Input::GetAxis: unknown axis '" + std::string(name) + "'");
    return 0.0f;
}

// Text -------------------------------------------------------------------------

void Input::StartTextInput() {
    State& s = S();
    // Calling it again while active must not wipe a composition in progress.
    if (s.textActive) return;
    s.textActive = true;
    s.composition.clear();
    s.compositionCursor = 0;
    if (s.sdl) SDL_StartTextInput();
}

void Input::StopTextInput() {
    State& s = S();
    if (!s.textActive) return;
    s.textActive = false;
    s.composition.clear();
    s.compositionCursor = 0;
    if (s.sdl) SDL_StopTextInput();
}

bool Input::textInputActive() { return S().textActive; }

void Input::SetTextInputRect(float x, float y, float width, float height) {
    if (!S().sdl) return;
    float ppp = Display::pixelsPerPoint();
    SDL_Rect r;
    r.x = static_cast<int>(x / ppp);
    // The given y is the bottom edge counted upwards, while SDL wants the top edge counted
    // downwards. With height 1920, 2 pixels per point, y 100 and height 60, the result is (1920 -
    // 160) / 2 = 880.
    r.y = static_cast<int>((static_cast<float>(Display::height()) - (y + height)) / ppp);
    r.w = static_cast<int>(width / ppp);
    r.h = static_cast<int>(height / ppp);
    SDL_SetTextInputRect(&r);
}

const std::vector<TextInputEvent>& Input::textEvents() { return S().textEvents; }
const std::string& Input::compositionString() { return S().composition; }
int Input::compositionCursor() { return S().compositionCursor; }

bool Input::hasFocus() { return S().focus; }

// Feeding ----------------------------------------------------------------------

void Input::HandleEvent(const SDL_Event& event) {
    RawEvent e;
    if (!Translate(event, e)) return;
    // The new frame must start before the event is applied, or its edge would be cleared by the
    // next BeginFrame of the same count.
    StartFrameIfNeeded();
    Queue(std::move(e));
    Process();
}

// Only queues, unlike HandleEvent. The position is converted now, with the display size at this
// moment.
void Input::Inject(const SDL_Event& event) {
    RawEvent e;
    if (Translate(event, e)) Queue(std::move(e));
}

void Input::InjectKey(KeyCode key, bool down, bool repeat) {
    RawEvent e;
    e.type = RawEvent::Type::Key;
    e.key = static_cast<int32_t>(key);
    e.down = down;
    // A release is never marked as a repeat, because ConflictsWithThisFrame lets repeats pass
    // unchecked.
    e.repeat = repeat && down;
    Queue(std::move(e));
}

void Input::InjectMouseMove(Vector2 position) {
    RawEvent e;
    e.type = RawEvent::Type::MouseMove;
    e.position = position;
    Queue(std::move(e));
}

// The position is in Display pixels with y upwards and also moves the pointer, just as a real
// click does.
void Input::InjectMouseButton(int button, bool down, Vector2 position) {
    RawEvent e;
    e.type = RawEvent::Type::MouseButton;
    e.button = button;
    e.down = down;
    e.position = position;
    Queue(std::move(e));
}

void Input::InjectMouseScroll(Vector2 delta) {
    RawEvent e;
    e.type = RawEvent::Type::MouseWheel;
    e.delta = delta;
    Queue(std::move(e));
}

void Input::InjectTouch(int fingerId, TouchPhase phase, Vector2 position) {
    // Stationary is set by StartFrameIfNeeded for touches that did not move, so there is no such
    // event to apply.
    if (phase == TouchPhase::Stationary) return;
    RawEvent e;
    e.type = RawEvent::Type::Touch;
    e.finger = fingerId;
    e.directFinger = true;
    e.phase = phase;
    e.position = position;
    Queue(std::move(e));
}

void Input::InjectText(std::string_view utf8) {
    RawEvent e;
    e.type = RawEvent::Type::Text;
    e.text = std::string(utf8);
    Queue(std::move(e));
}

void Input::InjectComposition(std::string_view utf8, int cursor) {
    RawEvent e;
    e.type = RawEvent::Type::Composition;
    e.text = std::string(utf8);
    e.cursor = cursor;
    Queue(std::move(e));
}

// Has to be queued before the axis and button events meant for it; without the test controller
// those find no pad and are dropped.
void Input::InjectGamepadConnected(bool connected) {
    RawEvent e;
    e.type = RawEvent::Type::PadFake;
    e.down = connected;
    Queue(std::move(e));
}

void Input::InjectGamepadAxis(int axis, float value) {
    RawEvent e;
    e.type = RawEvent::Type::PadAxis;
    e.device = kFakePadInstance;
    e.axis = axis;
    e.value = value;
    Queue(std::move(e));
}

void Input::InjectGamepadButton(GamepadButton button, bool down) {
    RawEvent e;
    e.type = RawEvent::Type::PadButton;
    e.device = kFakePadInstance;
    e.button = static_cast<int>(button);
    e.down = down;
    Queue(std::move(e));
}

void Input::InjectFocus(bool hasFocus) {
    RawEvent e;
    e.type = RawEvent::Type::Focus;
    e.down = hasFocus;
    // No window event stands behind an injected change, so Input must tell the behaviours itself.
    e.broadcast = true;
    Queue(std::move(e));
}

// Needed in frames without SDL events too: it ends the last frame's edges and applies injected and
// held-back events.
void Input::BeginFrame() {
    StartFrameIfNeeded();
    Process();
}

void Input::Reset() {
    State& s = S();
    // Replacing the state below would lose the handles without closing them.
    for (Pad& p : s.pads)
        if (p.handle) SDL_GameControllerClose(p.handle);
    bool sdl = s.sdl;
    bool wasActive = s.textActive;
    s = State{};
    // Whether SDL is available outlives a reset; everything else, including the queue and the dead
    // zone, returns to its defaults.
    s.sdl = sdl;
    if (sdl && wasActive) SDL_StopTextInput();
}

// Only stores the flag; text input that is already active is neither started nor stopped in SDL.
void Input::SetSdlAvailable(bool available) { S().sdl = available; }

// Queues controllers that are already plugged in. They are opened when the queue is processed, so
// gamepadCount does not change before that.
void Input::OpenConnectedGamepads() {
    if (!S().sdl) return;
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        if (!SDL_IsGameController(i)) continue;
        RawEvent e;
        e.type = RawEvent::Type::PadAdded;
        e.device = i;
        Queue(std::move(e));
    }
}

}  // namespace Pellmoor::Platform
