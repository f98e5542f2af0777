/*
 * Turns queued input events into state that stays constant for a frame. InputScript and other
 * callers only enqueue; the hook in the runtime's input phase calls BeginFrame, which clears last
 * frame's edges, carries out postponed releases and then applies the queue in order. The getters
 * read the resulting state, so a queued event is visible from the next input phase on. All of it
 * lives in one shared InputState, which is tied to a runtime by a lease and reset when another
 * runtime attaches.
 */
#include "engine/Input.h"

#include <algorithm>
#include <array>
#include <memory>

#include "engine/Runtime.h"
#include "engine/Time.h"

namespace engine {
namespace {

constexpr int kMouseButtons = 3;

// held lasts from press to release, while down and up last for one frame. A quick press and
// release can set both down and up in the same frame.
struct ButtonState {
    bool held = false;
    bool down = false;
    bool up = false;
    bool releaseNextFrame = false;
};

// Lives as long as the runtime hook that applies input: when the runtime is destroyed, its hooks
// go with it and so does the last reference to the lease.
struct Lease {
    // Compared only while the lease is alive, because a later runtime could be placed at the same
    // address.
    Runtime* runtime = nullptr;
};

struct InputState {
    std::vector<InputEvent> queue;
    std::vector<InputEvent> applying;  // the queue being applied; swapped so both keep their buffers
    std::array<ButtonState, kMouseButtons> mouse{};
    Vector2 mousePosition{};
    Vector2 scroll{};
    std::array<ButtonState, kKeyCodeCount> keys{};
    bool anyKeyDown = false;
    std::string inputString;
    std::vector<Touch> touches;
    std::vector<int> endNextFrame;     // touches that began and ended in one frame
    std::vector<int> cancelNextFrame;
    int primaryFinger = -1;            // the finger that drives the mouse
    std::weak_ptr<Lease> lease;
    bool everAttached = false;
    InputScript script;
};

// Built on first use, so it is ready whichever caller comes first.
InputState& S() {
    static InputState s;
    return s;
}

// Gives -1 for code 0 and for codes outside the table; callers must test for that before indexing.
int KeyIndex(KeyCode key) {
    int k = static_cast<int>(key);
    return (k > 0 && k < kKeyCodeCount) ? k : -1;
}

// Pressing a held button gives no second down edge. It does cancel a postponed release, so a
// caller that wants one has to set the flag after this call.
void PressButton(ButtonState& b) {
    if (!b.held) {
        b.held = true;
        b.down = true;
    }
    b.releaseNextFrame = false;
}

void ReleaseButton(ButtonState& b) {
    if (b.held) {
        b.held = false;
        b.up = true;
    }
    b.releaseNextFrame = false;
}

// Marks a touch end without coordinates. It is passed on unchanged, so comparing with == is
// reliable.
constexpr Vector2 kNoPosition{-1e30f, -1e30f};

Touch* FindTouch(int id) {
    for (auto& t : S().touches)
        if (t.fingerId == id) return &t;
    return nullptr;
}

// Ended and canceled touches stay in the list until the next BeginFrame, so that game code can see
// the final phase.
bool IsLive(const Touch& t) { return t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled; }

void EndTouch(int id, bool cancel) {
    auto& s = S();
    Touch* t = FindTouch(id);
    if (!t || !IsLive(*t)) return;
    // The id is parked for the next frame. By then BeginFrame has turned the phase to Stationary,
    // so the repeated call gets past this check.
    if (t->phase == TouchPhase::Began) {
        // A touch must be seen as began for one frame before it ends.
        auto& list = cancel ? s.cancelNextFrame : s.endNextFrame;
        if (std::find(list.begin(), list.end(), id) == list.end()) list.push_back(id);
        return;
    }
    t->phase = cancel ? TouchPhase::Canceled : TouchPhase::Ended;
    // The simulated mouse button goes up with its finger, and a later touch may then take over the
    // mouse.
    if (id == s.primaryFinger) {
        ReleaseButton(s.mouse[0]);
        s.primaryFinger = -1;
    }
}

void Apply(const InputEvent& e) {
    auto& s = S();
    switch (e.kind) {
        case InputEvent::Kind::MouseMove:
            s.mousePosition = e.position;
            break;
        case InputEvent::Kind::MousePress:
            // An unknown button drops the whole event, including its position.
            if (e.button < 0 || e.button >= kMouseButtons) break;
            s.mousePosition = e.position;
            PressButton(s.mouse[e.button]);
            // Comes after PressButton, which clears the flag.
            s.mouse[e.button].releaseNextFrame = e.releaseNextFrame;
            break;
        case InputEvent::Kind::MouseRelease:
            if (e.button < 0 || e.button >= kMouseButtons) break;
            s.mousePosition = e.position;
            ReleaseButton(s.mouse[e.button]);
            break;
        case InputEvent::Kind::MouseScroll:
            s.scroll += e.position;
            break;
        case InputEvent::Kind::KeyDown: {
            int k = KeyIndex(e.key);
            if (k < 0) break;
            // Has to be checked before PressButton sets held; a repeated key down while the key is
            // held does not count as new.
            if (!s.keys[k].held) s.anyKeyDown = true;
            PressButton(s.keys[k]);
            s.keys[k].releaseNextFrame = e.releaseNextFrame;
            break;
        }
        case InputEvent::Kind::KeyUp: {
            int k = KeyIndex(e.key);
            if (k >= 0) ReleaseButton(s.keys[k]);
            break;
        }
        case InputEvent::Kind::Text:
            s.inputString += e.text;
            break;
        case InputEvent::Kind::TouchBegin: {
            Touch* t = FindTouch(e.button);
            if (t && IsLive(*t)) {
                // Already down: treat as a move.
                t->deltaPosition = t->deltaPosition + (e.position - t->position);
                t->position = e.position;
                if (t->phase == TouchPhase::Stationary) t->phase = TouchPhase::Moved;
                break;
            }
            // With another finger still down, the new touch does not take over the mouse.
            bool anyLive = std::any_of(s.touches.begin(), s.touches.end(), IsLive);
            // The finger came back in the frame in which its last touch ended. The old record
            // goes, so that an id appears once in the list; t must not be used after this.
            if (t) std::erase_if(s.touches, [&](const Touch& x) { return x.fingerId == e.button; });
            Touch nt;
            nt.fingerId = e.button;
            nt.position = e.position;
            nt.phase = TouchPhase::Began;
            nt.deltaTime = Time::unscaledDeltaTime();
            s.touches.push_back(nt);
            if (Input::simulateMouseWithTouches && !anyLive && s.primaryFinger < 0) {
                s.primaryFinger = e.button;
                s.mousePosition = e.position;
                PressButton(s.mouse[0]);
            }
            break;
        }
        case InputEvent::Kind::TouchMove: {
            Touch* t = FindTouch(e.button);
            if (!t || !IsLive(*t)) break;
            // Adds up over the frame: moves from 10 to 14 and on to 20 leave a delta of 10.
            t->deltaPosition = t->deltaPosition + (e.position - t->position);
            t->position = e.position;
            t->deltaTime = Time::unscaledDeltaTime();
            // A touch that began in this frame keeps the phase Began even when it moves.
            if (t->phase == TouchPhase::Stationary) t->phase = TouchPhase::Moved;
            if (e.button == s.primaryFinger) s.mousePosition = e.position;
            break;
        }
        case InputEvent::Kind::TouchEnd:
        case InputEvent::Kind::TouchCancel: {
            Touch* t = FindTouch(e.button);
            if (!t) break;
            // The final position is taken over before the touch ends. An end without coordinates
            // keeps the last known position.
            if (e.kind == InputEvent::Kind::TouchEnd && IsLive(*t) && e.position != kNoPosition) {
                t->deltaPosition = t->deltaPosition + (e.position - t->position);
                t->position = e.position;
                if (e.button == s.primaryFinger) s.mousePosition = e.position;
            }
            EndTouch(e.button, e.kind == InputEvent::Kind::TouchCancel);
            break;
        }
    }
}

}  // namespace

bool Input::simulateMouseWithTouches = true;

// Attaches first, so a state left by an earlier runtime is reset before the script is used.
InputScript& Input::Script() {
    Attach();
    return S().script;
}


void Input::Attach() {
    if (Runtime* rt = Runtime::Current()) Attach(*rt);
}

void Input::Attach(Runtime& runtime) {
    auto& s = S();
    auto lease = s.lease.lock();
    // Makes repeated calls cheap and keeps a second hook from being added for the same runtime.
    if (lease && lease->runtime == &runtime) return;
    // A new runtime starts from a neutral state; events queued for an earlier one are dropped.
    if (s.everAttached) s = InputState{};
    // Still false at the first attach, so events queued before any runtime existed survive it.
    s.everAttached = true;
    auto fresh = std::make_shared<Lease>();
    fresh->runtime = &runtime;
    // Only a weak reference is kept here; the hook below owns the lease, which therefore expires
    // together with the hook.
    s.lease = fresh;
    runtime.AddHook(FramePhase::Input, [fresh] {
        // With several runtimes alive, only the current one may advance the shared input state.
        if (Runtime::Current() == fresh->runtime) Input::BeginFrame();
    });
}

// Attaching can reset the whole state, so it must come before the push or the new event would be
// lost.
void Input::Enqueue(InputEvent event) {
    Attach();
    S().queue.push_back(std::move(event));
}

// The order matters. Old edges are cleared before postponed releases set new ones, and those come
// before the queue, so a button clicked in two successive frames shows up and down together in the
// second. A single Click gives held and down in its first frame and up in the next.
void Input::BeginFrame() {
    auto& s = S();
    for (auto& b : s.mouse) b.down = b.up = false;
    for (auto& k : s.keys) k.down = k.up = false;
    s.anyKeyDown = false;
    s.scroll = {};
    s.inputString.clear();
    // Touches that ended in the last frame have been visible for that frame and go now; the
    // survivors count as stationary until an event moves them.
    std::erase_if(s.touches, [](const Touch& t) { return !IsLive(t); });
    for (auto& t : s.touches) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {};
    }
    // Releases that were due from the last frame.
    for (auto& b : s.mouse)
        if (b.releaseNextFrame) ReleaseButton(b);
    for (auto& k : s.keys)
        if (k.releaseNextFrame) ReleaseButton(k);
    auto ends = std::move(s.endNextFrame);
    auto cancels = std::move(s.cancelNextFrame);
    // A moved-from vector has no guaranteed content, so both lists are emptied explicitly before
    // EndTouch may add to them.
    s.endNextFrame.clear();
    s.cancelNextFrame.clear();
    for (int id : ends) EndTouch(id, false);
    for (int id : cancels) EndTouch(id, true);

    // The queue takes over the empty buffer, so an event added during the loop would wait for the
    // next frame and not disturb the iteration.
    s.applying.swap(s.queue);
    s.queue.clear();
    for (const auto& e : s.applying) Apply(e);
    s.applying.clear();
}

// The range test comes first, so an unknown button reads as not pressed and never indexes the
// array.
bool Input::GetMouseButton(int button) {
    return button >= 0 && button < kMouseButtons && S().mouse[button].held;
}
bool Input::GetMouseButtonDown(int button) {
    return button >= 0 && button < kMouseButtons && S().mouse[button].down;
}
bool Input::GetMouseButtonUp(int button) {
    return button >= 0 && button < kMouseButtons && S().mouse[button].up;
}
Vector3 Input::mousePosition() { return {S().mousePosition.x, S().mousePosition.y, 0.0f}; }
Vector2 Input::mouseScrollDelta() { return S().scroll; }

int Input::touchCount() { return static_cast<int>(S().touches.size()); }
// Returns a copy that stays unchanged in later frames; an index out of range gives a default
// Touch.
Touch Input::GetTouch(int index) {
    auto& t = S().touches;
    if (index < 0 || index >= static_cast<int>(t.size())) return Touch{};
    return t[static_cast<size_t>(index)];
}
// Refers to the live list, which the next BeginFrame changes; copy it to keep it longer.
const std::vector<Touch>& Input::touches() { return S().touches; }

bool Input::GetKey(KeyCode key) {
    int k = KeyIndex(key);
    return k >= 0 && S().keys[k].held;
}
bool Input::GetKeyDown(KeyCode key) {
    int k = KeyIndex(key);
    return k >= 0 && S().keys[k].down;
}
bool Input::GetKeyUp(KeyCode key) {
    int k = KeyIndex(key);
    return k >= 0 && S().keys[k].up;
}
// Mouse buttons count as keys here, and so does a touch that drives the mouse.
bool Input::anyKey() {
    auto& s = S();
    return std::any_of(s.keys.begin(), s.keys.end(), [](const ButtonState& b) { return b.held; }) ||
           std::any_of(s.mouse.begin(), s.mouse.end(), [](const ButtonState& b) { return b.held; });
}
// Key presses were noted in a flag when applied, while mouse presses are looked up from their
// edges.
bool Input::anyKeyDown() {
    auto& s = S();
    return s.anyKeyDown || std::any_of(s.mouse.begin(), s.mouse.end(), [](const ButtonState& b) { return b.down; });
}
const std::string& Input::inputString() { return S().inputString; }

void Input::ResetForTests() {
    S() = InputState{};
    simulateMouseWithTouches = true;
}

// ---------------------------------------------------------------------------------------------
// InputScript

namespace {
// For touch events, button carries the finger id.
InputEvent Make(InputEvent::Kind kind, Vector2 p = {}, int button = 0) {
    InputEvent e;
    e.kind = kind;
    e.position = p;
    e.button = button;
    return e;
}
// The last queued mouse event wins. After Press(10, 20) a Release() without coordinates lands at
// (10, 20), although the press has not been applied yet.
Vector2 PendingMousePosition() {
    // The position the mouse will have once the queue is applied.
    auto& s = S();
    Vector2 p = s.mousePosition;
    for (const auto& e : s.queue) {
        switch (e.kind) {
            case InputEvent::Kind::MouseMove:
            case InputEvent::Kind::MousePress:
            case InputEvent::Kind::MouseRelease:
                p = e.position;
                break;
            default:
                break;
        }
    }
    return p;
}
}  // namespace

// Like the other script calls it only queues an event and returns the script for chaining; calls
// chained together are applied in the same frame, in order.
InputScript& InputScript::Move(float x, float y) {
    Input::Enqueue(Make(InputEvent::Kind::MouseMove, {x, y}));
    return *this;
}
InputScript& InputScript::Press(float x, float y, int button) {
    Input::Enqueue(Make(InputEvent::Kind::MousePress, {x, y}, button));
    return *this;
}
InputScript& InputScript::Release(int button) {
    Input::Enqueue(Make(InputEvent::Kind::MouseRelease, PendingMousePosition(), button));
    return *this;
}
InputScript& InputScript::Release(float x, float y, int button) {
    Input::Enqueue(Make(InputEvent::Kind::MouseRelease, {x, y}, button));
    return *this;
}
// A single press event that carries its own release: BeginFrame lets go of the button one frame
// later, so the game sees it held for a frame.
InputScript& InputScript::Click(float x, float y, int button) {
    auto e = Make(InputEvent::Kind::MousePress, {x, y}, button);
    e.releaseNextFrame = true;
    Input::Enqueue(e);
    return *this;
}
// The scroll amounts travel in the position field, and several scrolls in one frame add up.
InputScript& InputScript::Scroll(float dx, float dy) {
    Input::Enqueue(Make(InputEvent::Kind::MouseScroll, {dx, dy}));
    return *this;
}
InputScript& InputScript::KeyDown(KeyCode key) {
    auto e = Make(InputEvent::Kind::KeyDown);
    e.key = key;
    Input::Enqueue(e);
    return *this;
}
InputScript& InputScript::KeyUp(KeyCode key) {
    auto e = Make(InputEvent::Kind::KeyUp);
    e.key = key;
    Input::Enqueue(e);
    return *this;
}
// Works like Click: down in one frame, up in the next, without a KeyUp from the script.
InputScript& InputScript::KeyTap(KeyCode key) {
    auto e = Make(InputEvent::Kind::KeyDown);
    e.key = key;
    e.releaseNextFrame = true;
    Input::Enqueue(e);
    return *this;
}
// The text is copied into the event, because the caller's view may be gone when the queue is
// applied.
InputScript& InputScript::Type(std::string_view utf8) {
    auto e = Make(InputEvent::Kind::Text);
    e.text = std::string(utf8);
    Input::Enqueue(e);
    return *this;
}
InputScript& InputScript::TouchBegin(int fingerId, float x, float y) {
    Input::Enqueue(Make(InputEvent::Kind::TouchBegin, {x, y}, fingerId));
    return *this;
}
InputScript& InputScript::TouchMove(int fingerId, float x, float y) {
    Input::Enqueue(Make(InputEvent::Kind::TouchMove, {x, y}, fingerId));
    return *this;
}
// Ends the touch where it was last seen. If it began in the same frame, the end is postponed to
// the next one.
InputScript& InputScript::TouchEnd(int fingerId) {
    Input::Enqueue(Make(InputEvent::Kind::TouchEnd, kNoPosition, fingerId));
    return *this;
}
InputScript& InputScript::TouchEnd(int fingerId, float x, float y) {
    Input::Enqueue(Make(InputEvent::Kind::TouchEnd, {x, y}, fingerId));
    return *this;
}
// Ends the touch with the phase Canceled and no final move; a mouse button driven by this finger
// is released as well.
InputScript& InputScript::TouchCancel(int fingerId) {
    Input::Enqueue(Make(InputEvent::Kind::TouchCancel, kNoPosition, fingerId));
    return *this;
}

}  // namespace engine
