/*
 * Keeps one process-wide snapshot of touches, mouse, keys and text, which the static getters read.
 * Each frame PreUpdate first clears what lasts a single frame, then translates the waiting SDL
 * events, then delivers the scripted events that have come due. Both sources change the snapshot
 * through Apply. The injection helpers only queue events under a frame number, so nothing they do
 * is visible before a later PreUpdate.
 */
#include "platform/input/Input.h"

#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/render/Camera.h"

#include <SDL.h>

#include <algorithm>
#include <set>

namespace platform {
namespace {

// The held flags and keysHeld last across frames, while down, up, wheel, text and the keysDown and
// keysUp sets describe one frame and are emptied by BeginFrame.
struct State {
    std::vector<Touch> touches;
    Vector2 mouse;
    bool held[3] = {false, false, false};
    bool down[3] = {false, false, false};
    bool up[3] = {false, false, false};
    Vector2 wheel;
    bool mousePresent = false;
    bool mouseFromTouch = false;
    int mouseFinger = -1; // the touch that acts as the mouse
    std::set<int> keysHeld, keysDown, keysUp;
    std::string text;
    bool simulateMouse = true;
    bool textInput = false;
    long frame = 0;
    // Each entry is paired with the absolute frame number at which it falls due, not with a
    // countdown.
    std::vector<std::pair<long, InputEvent>> scripted;
    Input::Locator locator;
};

State& S() {
    static State s;
    return s;
}

InputSystem* gSystem = nullptr;

int ButtonIndex(int b) { return b >= 0 && b < 3 ? b : -1; }

// The position is taken over even for a button outside 0 to 2. A press and release within one
// frame leave both down and up set and held false, so a quick click is still seen.
void MousePress(int b, Vector2 pos, bool pressed) {
    auto& s = S();
    int i = ButtonIndex(b);
    s.mouse = pos;
    if (i < 0) return;
    if (pressed) {
        s.held[i] = true;
        s.down[i] = true;
    } else {
        s.held[i] = false;
        s.up[i] = true;
    }
}

// Ended and cancelled touches are skipped, so a finger id used again in the frame of its release
// starts a second touch. The pointer points into the vector and holds only until touches are added
// or removed.
Touch* FindTouch(int id) {
    for (auto& t : S().touches)
        if (t.fingerId == id && t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled) return &t;
    return nullptr;
}

} // namespace

int Input::touchCount() { return static_cast<int>(S().touches.size()); }
Touch Input::GetTouch(int index) {
    auto& t = S().touches;
    if (index < 0 || index >= static_cast<int>(t.size())) return Touch{};
    return t[index];
}
const std::vector<Touch>& Input::touches() { return S().touches; }
Vector2 Input::mousePosition() { return S().mouse; }
// The range check comes first and short-circuits, so an unknown button reads as false and never
// indexes the array.
bool Input::GetMouseButton(int b) { return ButtonIndex(b) >= 0 && S().held[b]; }
bool Input::GetMouseButtonDown(int b) { return ButtonIndex(b) >= 0 && S().down[b]; }
bool Input::GetMouseButtonUp(int b) { return ButtonIndex(b) >= 0 && S().up[b]; }
Vector2 Input::mouseScrollDelta() { return S().wheel; }
bool Input::mousePresent() { return S().mousePresent; }
bool Input::mouseFromTouch() { return S().mouseFromTouch; }
bool Input::GetKey(KeyCode k) { return S().keysHeld.count(static_cast<int>(k)) > 0; }
bool Input::GetKeyDown(KeyCode k) { return S().keysDown.count(static_cast<int>(k)) > 0; }
bool Input::GetKeyUp(KeyCode k) { return S().keysUp.count(static_cast<int>(k)) > 0; }
const std::string& Input::inputString() { return S().text; }
bool Input::simulateMouseWithTouches() { return S().simulateMouse; }
void Input::SetSimulateMouseWithTouches(bool value) { S().simulateMouse = value; }

void Input::StartTextInput() {
    // The flag is set even when SDL video is not running, so injected text is accepted without a
    // window.
    S().textInput = true;
    if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_StartTextInput();
}
void Input::StopTextInput() {
    S().textInput = false;
    if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_StopTextInput();
}
bool Input::textInputActive() { return S().textInput; }

// Everything goes back to its default, including the frame counter and the scripted events; only
// the object locator is carried over.
void Input::Reset() {
    Locator keep = std::move(S().locator);
    S() = State{};
    S().locator = std::move(keep);
}

void Input::BeginFrame() {
    auto& s = S();
    ++s.frame;
    // Touches that ended stayed in the list for the rest of their frame so that readers could see
    // the end; they go now.
    std::erase_if(s.touches,
                  [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; });
    for (auto& t : s.touches) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {};
    }
    for (int i = 0; i < 3; ++i) s.down[i] = s.up[i] = false;
    s.wheel = {};
    s.keysDown.clear();
    s.keysUp.clear();
    s.text.clear();
    // TouchUp clears mouseFinger at once, but the flag waits until here, so the frame with the
    // button's release still reports that it came from a touch.
    if (s.mouseFinger < 0) s.mouseFromTouch = false;
}

void Input::Apply(const InputEvent& e) {
    auto& s = S();
    using K = InputEvent::Kind;
    switch (e.kind) {
    case K::TouchDown: {
        if (FindTouch(e.id)) break; // already down
        Touch t;
        t.fingerId = e.id;
        t.position = t.rawPosition = e.position;
        t.phase = TouchPhase::Began;
        s.touches.push_back(t);
        // Only one touch at a time drives the mouse: a second finger that goes down while the
        // first is held leaves the button and position alone.
        if (s.simulateMouse && s.mouseFinger < 0) {
            s.mouseFinger = e.id;
            s.mouseFromTouch = true;
            MousePress(0, e.position, true);
        }
        break;
    }
    case K::TouchMove: {
        Touch* t = FindTouch(e.id);
        if (!t) break;
        // Several moves in one frame add up: from x 10 to 14 and then to 20 gives a delta of 4 + 6
        // = 10.
        t->deltaPosition += e.position - t->position;
        t->position = e.position;
        // A touch that began this frame keeps Began even when it also moves, otherwise readers
        // would miss its start.
        if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
        if (s.mouseFinger == e.id) s.mouse = e.position;
        break;
    }
    case K::TouchUp: {
        Touch* t = FindTouch(e.id);
        if (!t) break;
        t->deltaPosition += e.position - t->position;
        t->position = e.position;
        t->phase = TouchPhase::Ended;
        if (s.mouseFinger == e.id) {
            MousePress(0, e.position, false);
            s.mouseFinger = -1;
        }
        break;
    }
    case K::MouseDown:
    case K::MouseUp:
        s.mousePresent = true;
        s.mouseFromTouch = false;
        MousePress(e.id, e.position, e.kind == K::MouseDown);
        break;
    case K::MouseMove:
        s.mousePresent = true;
        // While a finger acts as the mouse, motion of the real mouse does not move the position.
        if (s.mouseFinger < 0) {
            s.mouseFromTouch = false;
            s.mouse = e.position;
        }
        break;
    case K::MouseWheel: s.wheel += e.position; break;
    case K::KeyDown:
        // Only a key that was not held counts as newly pressed, so a second KeyDown without a
        // KeyUp adds nothing.
        if (!s.keysHeld.count(static_cast<int>(e.key))) s.keysDown.insert(static_cast<int>(e.key));
        s.keysHeld.insert(static_cast<int>(e.key));
        break;
    case K::KeyUp:
        s.keysHeld.erase(static_cast<int>(e.key));
        s.keysUp.insert(static_cast<int>(e.key));
        break;
    case K::Text:
        if (s.textInput) s.text += e.text;
        break;
    case K::Quit: Application::Quit(); break;
    }
}

void Input::Queue(InputEvent event, int framesAhead) {
    // The least distance is one frame: queued in frame 10, a value of 3 falls due in frame 13, and
    // 0 in frame 11.
    S().scripted.push_back({S().frame + std::max(1, framesAhead), std::move(event)});
}

// The list is split and replaced before anything is applied, so Apply never runs during the walk
// over it. Events due together keep the order they were queued in, which MouseClick needs for its
// move before the press.
void Input::ApplyDueInjections() {
    auto& s = S();
    std::vector<InputEvent> due;
    std::vector<std::pair<long, InputEvent>> later;
    for (auto& [frame, e] : s.scripted) {
        if (frame <= s.frame) due.push_back(std::move(e));
        else later.push_back({frame, std::move(e)});
    }
    s.scripted = std::move(later);
    for (auto& e : due) Apply(e);
}

bool Input::InjectionPending() { return !S().scripted.empty(); }

void Input::Tap(Vector2 screen, int fingerId) {
    Queue(InputEvent(InputEvent::Kind::TouchDown, fingerId, screen), 1);
    Queue(InputEvent(InputEvent::Kind::TouchUp, fingerId, screen), 2);
}

void Input::Drag(Vector2 from, Vector2 to, int steps, int fingerId) {
    steps = std::max(1, steps);
    Queue(InputEvent(InputEvent::Kind::TouchDown, fingerId, from), 1);
    // With 5 steps the touch goes down at frame +1, moves at +2 to +6 and goes up at +7. The last
    // move has factor 5/5 and so lands exactly on the target.
    for (int i = 1; i <= steps; ++i)
        Queue(InputEvent(InputEvent::Kind::TouchMove, fingerId, Vector2::Lerp(from, to, static_cast<float>(i) / steps)),
              1 + i);
    Queue(InputEvent(InputEvent::Kind::TouchUp, fingerId, to), 2 + steps);
}

void Input::MouseClick(Vector2 screen) {
    Queue(InputEvent(InputEvent::Kind::MouseMove, 0, screen), 1);
    Queue(InputEvent(InputEvent::Kind::MouseDown, 0, screen), 1);
    Queue(InputEvent(InputEvent::Kind::MouseUp, 0, screen), 2);
}

void Input::MouseDrag(Vector2 from, Vector2 to, int steps) {
    steps = std::max(1, steps);
    Queue(InputEvent(InputEvent::Kind::MouseMove, 0, from), 1);
    Queue(InputEvent(InputEvent::Kind::MouseDown, 0, from), 1);
    for (int i = 1; i <= steps; ++i)
        Queue(InputEvent(InputEvent::Kind::MouseMove, 0, Vector2::Lerp(from, to, static_cast<float>(i) / steps)),
              1 + i);
    Queue(InputEvent(InputEvent::Kind::MouseUp, 0, to), 2 + steps);
}

void Input::PressKey(KeyCode key) {
    InputEvent down(InputEvent::Kind::KeyDown);
    down.key = key;
    InputEvent up(InputEvent::Kind::KeyUp);
    up.key = key;
    Queue(down, 1);
    Queue(up, 2);
}

void Input::TypeText(const std::string& utf8) {
    InputEvent e(InputEvent::Kind::Text);
    e.text = utf8;
    Queue(e, 1);
}

void Input::SetObjectLocator(Locator locator) { S().locator = std::move(locator); }

// The locator is asked first; when it has no answer, the main camera projects the object's
// position. Without a camera there is no point.
std::optional<Vector2> Input::ScreenPointOf(Object& object) {
    if (S().locator)
        if (auto p = S().locator(object)) return p;
    Camera* cam = Camera::main();
    if (!cam) return std::nullopt;
    Vector3 p = cam->WorldToScreenPoint(object.transform().position());
    return Vector2(p.x, p.y);
}

bool Input::TapObject(Object& object) {
    auto p = ScreenPointOf(object);
    if (!p) {
        Log::Warning("Input.TapObject: " + object.name() + " has no point on screen");
        return false;
    }
    // The point is fixed now but the touch goes down next frame, so an object that moves in
    // between is tapped where it was.
    Tap(*p);
    return true;
}

// ---- the system ----

InputSystem::InputSystem(Runtime&) {
    Input::Reset();
    gSystem = this;
}

InputSystem::~InputSystem() {
    // The pointer is cleared only if it still names this system, so destroying an older one does
    // not unset a newer one.
    if (gSystem == this) gSystem = nullptr;
    if (Input::textInputActive()) Input::StopTextInput();
}

InputSystem* InputSystem::Current() { return gSystem; }

void InputSystem::PreUpdate() {
    Input::BeginFrame();
    PollSdl();
    Input::ApplyDueInjections();
}

void InputSystem::PollSdl() {
    if (!SDL_WasInit(SDL_INIT_VIDEO)) return;
    const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    // Scales window coordinates to device pixels and flips y. For a 1080x1920 device in a 540x960
    // window, the point (270, 240) becomes x = 270 * 1080 / 540 = 540 and y = 1920 - 240 * 1920 /
    // 960 = 1440.
    auto fromWindow = [&](Uint32 windowId, int x, int y) {
        int ww = 0, wh = 0;
        if (SDL_Window* win = SDL_GetWindowFromID(windowId)) SDL_GetWindowSize(win, &ww, &wh);
        if (ww <= 0 || wh <= 0) ww = static_cast<int>(w), wh = static_cast<int>(h);
        return Vector2(x * w / ww, h - y * h / wh);
    };
    SDL_Event ev;
    using K = InputEvent::Kind;
    while (SDL_PollEvent(&ev)) {
        InputEvent e;
        switch (ev.type) {
        case SDL_QUIT:
            quit_ = true;
            e.kind = K::Quit;
            break;
        case SDL_WINDOWEVENT:
            // A minimised window is the desktop's "app in the background".
            if (ev.window.event == SDL_WINDOWEVENT_MINIMIZED) Application::SetPaused(true);
            else if (ev.window.event == SDL_WINDOWEVENT_RESTORED) Application::SetPaused(false);
            if (ev.window.event != SDL_WINDOWEVENT_CLOSE) continue;
            quit_ = true;
            e.kind = K::Quit;
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // SDL also makes mouse events out of touches. They are dropped because Apply derives
            // the mouse from the touch itself, and the switch for that would otherwise have no
            // effect.
            if (ev.button.which == SDL_TOUCH_MOUSEID) continue;
            e.kind = ev.type == SDL_MOUSEBUTTONDOWN ? K::MouseDown : K::MouseUp;
            e.id = ev.button.button == SDL_BUTTON_LEFT ? 0 : ev.button.button == SDL_BUTTON_RIGHT ? 1 : 2;
            e.position = fromWindow(ev.button.windowID, ev.button.x, ev.button.y);
            break;
        case SDL_MOUSEMOTION:
            if (ev.motion.which == SDL_TOUCH_MOUSEID) continue;
            e.kind = K::MouseMove;
            e.position = fromWindow(ev.motion.windowID, ev.motion.x, ev.motion.y);
            break;
        case SDL_MOUSEWHEEL:
            e.kind = K::MouseWheel;
            e.position = Vector2(ev.wheel.preciseX, ev.wheel.preciseY);
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION:
            e.kind = ev.type == SDL_FINGERDOWN ? K::TouchDown : ev.type == SDL_FINGERUP ? K::TouchUp : K::TouchMove;
            e.id = static_cast<int>(ev.tfinger.fingerId);
            // SDL gives finger positions as fractions from 0 to 1 with y downwards, so they are
            // scaled to pixels and y is flipped.
            e.position = Vector2(ev.tfinger.x * w, (1 - ev.tfinger.y) * h);
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            if (ev.key.repeat && ev.type == SDL_KEYDOWN && ev.key.keysym.sym != SDLK_BACKSPACE) continue;
            e.kind = ev.type == SDL_KEYDOWN ? K::KeyDown : K::KeyUp;
            SDL_Keycode sym = ev.key.keysym.sym;
            if (sym == SDLK_AC_BACK) sym = SDLK_ESCAPE; // the phone's back key
            e.key = static_cast<KeyCode>(sym);
            if (ev.key.repeat) {
                // Held backspace repeats: a fresh press each time.
                InputEvent up(K::KeyUp);
                up.key = e.key;
                // Releasing first takes the key out of keysHeld, so the KeyDown applied below
                // counts as new; both edges show in this frame.
                Input::Apply(up);
            }
            break;
        }
        case SDL_TEXTINPUT:
            e.kind = K::Text;
            e.text = ev.text.text;
            break;
        default: continue;
        }
        Input::Apply(e);
    }
}

} // namespace platform
