#pragma once
// Touches, mouse, keys and typed text, as seen in the current frame. Screen positions are pixels
// of the emulated device with the origin at the bottom-left. The input system (first in the frame)
// turns SDL's events into input events and applies them, together with the events tests inject,
// through one path (Input::Apply), so an injected tap is a real tap for everything downstream.
//
// The first touch also acts as mouse button 0 and the mouse position, unless touch-as-mouse is
// switched off (SetSimulateMouseWithTouches(false)); the desktop mouse is not affected by it.
#include "platform/core/Math.h"
#include "platform/core/Runtime.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace platform {

class Object;

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vector2 position;
    Vector2 deltaPosition; // movement since the last frame
    Vector2 rawPosition;   // where it went down
    TouchPhase phase = TouchPhase::Began;
    int tapCount = 1;
};

// Keys by their SDL key code: letters and digits are their lower-case ASCII characters.
enum class KeyCode : int {
    None = 0,
    Backspace = 8,
    Tab = 9,
    Return = 13,
    Escape = 27,
    Space = 32,
    Delete = 127,
    Alpha0 = '0',
    Alpha1,
    Alpha2,
    Alpha3,
    Alpha4,
    Alpha5,
    Alpha6,
    Alpha7,
    Alpha8,
    Alpha9,
    A = 'a',
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    RightArrow = 0x4000004F,
    LeftArrow = 0x40000050,
    DownArrow = 0x40000051,
    UpArrow = 0x40000052,
    Home = 0x4000004A,
    End = 0x4000004D,
    KeypadEnter = 0x40000058,
};

// One input event, from SDL or injected.
struct InputEvent {
    enum class Kind {
        TouchDown,
        TouchMove,
        TouchUp,
        MouseDown,
        MouseUp,
        MouseMove,
        MouseWheel,
        KeyDown,
        KeyUp,
        Text,
        Quit
    };
    InputEvent() = default;
    explicit InputEvent(Kind k, int identifier = 0, Vector2 where = {}) : kind(k), id(identifier), position(where) {}
    Kind kind = Kind::MouseMove;
    int id = 0;       // finger id, or mouse button (0 left, 1 right, 2 middle)
    Vector2 position; // screen pixels, origin bottom-left; the wheel's delta for MouseWheel
    KeyCode key = KeyCode::None;
    std::string text; // UTF-8, for Text
};

class Input {
public:
    // Touches of this frame, ended ones included in the frame they ended.
    static int touchCount();
    static Touch GetTouch(int index);
    static const std::vector<Touch>& touches();

    static Vector2 mousePosition();
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button); // went down this frame
    static bool GetMouseButtonUp(int button);   // went up this frame
    static Vector2 mouseScrollDelta();
    static bool mousePresent(); // a real mouse moved during the run
    // Whether the mouse state of this frame was made from a touch.
    static bool mouseFromTouch();

    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    // The platform's back key, reported as escape. Every reader sees the same press this frame.
    static bool BackKeyDown() { return GetKeyDown(KeyCode::Escape); }
    static bool BackKeyUp() { return GetKeyUp(KeyCode::Escape); }
    // Text typed this frame (UTF-8), while text input is on.
    static const std::string& inputString();

    static bool simulateMouseWithTouches();
    static void SetSimulateMouseWithTouches(bool value);
    static void StartTextInput();
    static void StopTextInput();
    static bool textInputActive();

    // ---- injection (tests) ----
    // Applied at the start of the frame `framesAhead` frames from now (1: the next frame).
    static void Queue(InputEvent event, int framesAhead = 1);
    // A touch that goes down next frame and up the frame after.
    static void Tap(Vector2 screen, int fingerId = 0);
    // Taps the screen point of an object (an interface element's centre, or a world object seen
    // through the main camera). False when the object has no point on screen.
    static bool TapObject(Object& object);
    // A touch down at `from` next frame, `steps` moves to `to` in the frames after, then up.
    static void Drag(Vector2 from, Vector2 to, int steps = 5, int fingerId = 0);
    // The same with the mouse (button 0).
    static void MouseClick(Vector2 screen);
    static void MouseDrag(Vector2 from, Vector2 to, int steps = 5);
    static void PressKey(KeyCode key);
    static void TypeText(const std::string& utf8);
    // Frames of injected events still to come.
    static bool InjectionPending();

    // Where an object is on screen; the interface toolkit adds a locator for its elements.
    using Locator = std::function<std::optional<Vector2>(Object&)>;
    static void SetObjectLocator(Locator locator);
    static std::optional<Vector2> ScreenPointOf(Object& object);

    // ---- the frame (input system) ----
    static void BeginFrame();
    static void Apply(const InputEvent& event);
    static void ApplyDueInjections();
    static void Reset();
};

class InputSystem : public System {
public:
    explicit InputSystem(Runtime& runtime);
    ~InputSystem() override;
    void PreUpdate() override;
    bool WantsQuit() override { return quit_; }
    static InputSystem* Current();

private:
    void PollSdl();
    bool quit_ = false;
};

} // namespace platform
