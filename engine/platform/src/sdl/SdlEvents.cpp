#include "sdl/SdlEvents.h"

#include <cstdint>

namespace ZOR::platform::sdl {
namespace {

struct KeyPair
{
    SDL_Keycode key;
    int code;
};

// Keys whose virtual-key code is not a plain function of the key's character.
constexpr KeyPair kKeys[] = {
    {SDLK_BACKSPACE, 8},    {SDLK_TAB, 9},         {SDLK_CLEAR, 12},       {SDLK_RETURN, 13},
    {SDLK_KP_ENTER, 13},    {SDLK_LSHIFT, 16},     {SDLK_RSHIFT, 16},      {SDLK_LCTRL, 17},
    {SDLK_RCTRL, 17},       {SDLK_LALT, 18},       {SDLK_RALT, 18},        {SDLK_PAUSE, 19},
    {SDLK_CAPSLOCK, 20},    {SDLK_ESCAPE, 27},     {SDLK_SPACE, 32},       {SDLK_PAGEUP, 33},
    {SDLK_PAGEDOWN, 34},    {SDLK_END, 35},        {SDLK_HOME, 36},        {SDLK_LEFT, 37},
    {SDLK_UP, 38},          {SDLK_RIGHT, 39},      {SDLK_DOWN, 40},        {SDLK_PRINTSCREEN, 44},
    {SDLK_INSERT, 45},      {SDLK_DELETE, 46},     {SDLK_LGUI, 91},        {SDLK_RGUI, 92},
    {SDLK_APPLICATION, 93}, {SDLK_KP_0, 96},       {SDLK_KP_1, 97},        {SDLK_KP_2, 98},
    {SDLK_KP_3, 99},        {SDLK_KP_4, 100},      {SDLK_KP_5, 101},       {SDLK_KP_6, 102},
    {SDLK_KP_7, 103},       {SDLK_KP_8, 104},      {SDLK_KP_9, 105},       {SDLK_KP_MULTIPLY, 106},
    {SDLK_KP_PLUS, 107},    {SDLK_KP_MINUS, 109},  {SDLK_KP_PERIOD, 110},  {SDLK_KP_DIVIDE, 111},
    {SDLK_NUMLOCKCLEAR, 144}, {SDLK_SCROLLLOCK, 145}, {SDLK_SEMICOLON, 186}, {SDLK_EQUALS, 187},
    {SDLK_COMMA, 188},      {SDLK_MINUS, 189},     {SDLK_PERIOD, 190},     {SDLK_SLASH, 191},
    {SDLK_BACKQUOTE, 192},  {SDLK_LEFTBRACKET, 219}, {SDLK_BACKSLASH, 220}, {SDLK_RIGHTBRACKET, 221},
    {SDLK_QUOTE, 222},
};

struct ScancodePair
{
    SDL_Scancode scancode;
    int code;
};

// Punctuation keys by their place on the keyboard, for layouts that put
// letters of their own there.
constexpr ScancodePair kPlaces[] = {
    {SDL_SCANCODE_SEMICOLON, 186}, {SDL_SCANCODE_EQUALS, 187},       {SDL_SCANCODE_COMMA, 188},
    {SDL_SCANCODE_MINUS, 189},     {SDL_SCANCODE_PERIOD, 190},       {SDL_SCANCODE_SLASH, 191},
    {SDL_SCANCODE_GRAVE, 192},     {SDL_SCANCODE_LEFTBRACKET, 219},  {SDL_SCANCODE_BACKSLASH, 220},
    {SDL_SCANCODE_RIGHTBRACKET, 221}, {SDL_SCANCODE_APOSTROPHE, 222}, {SDL_SCANCODE_NONUSBACKSLASH, 226},
};

// Decodes UTF-8 into code points, at most max of them; a damaged sequence
// gives U+FFFD and reading goes on at the next byte.
int DecodeUtf8(const char* text, char32_t* out, int max)
{
    int count = 0;
    const auto* p = reinterpret_cast<const unsigned char*>(text);
    while (*p != 0 && count < max) {
        char32_t cp = 0xFFFD;
        int extra = 0;
        if (*p < 0x80) {
            cp = *p;
        } else if ((*p & 0xE0) == 0xC0) {
            cp = *p & 0x1Fu;
            extra = 1;
        } else if ((*p & 0xF0) == 0xE0) {
            cp = *p & 0x0Fu;
            extra = 2;
        } else if ((*p & 0xF8) == 0xF0) {
            cp = *p & 0x07u;
            extra = 3;
        } else {
            extra = -1;
        }
        ++p;
        bool ok = extra >= 0;
        for (int i = 0; ok && i < extra; ++i, ++p) {
            if ((*p & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            cp = (cp << 6) | (*p & 0x3Fu);
        }
        out[count++] = ok ? cp : char32_t{0xFFFD};
    }
    return count;
}

void ReadModifiers(const SDL_Keysym& keysym, Event& out)
{
    out.shiftDown = (keysym.mod & KMOD_SHIFT) != 0;
    const Uint8* keys = SDL_GetKeyboardState(nullptr);
    const bool capsHeld = keysym.scancode == SDL_SCANCODE_CAPSLOCK || (keys != nullptr && keys[SDL_SCANCODE_CAPSLOCK] != 0);
    out.capsLock = (keysym.mod & KMOD_CAPS) != 0 || capsHeld;
}

} // namespace

int VirtualKeyFromSdl(SDL_Keycode key, SDL_Scancode scancode)
{
    if (key >= SDLK_a && key <= SDLK_z)
        return 'A' + (key - SDLK_a);
    if (key >= SDLK_0 && key <= SDLK_9)
        return '0' + (key - SDLK_0);
    if (key >= SDLK_F1 && key <= SDLK_F12)
        return 112 + (key - SDLK_F1);
    if (key >= SDLK_F13 && key <= SDLK_F24)
        return 124 + (key - SDLK_F13);
    for (const KeyPair& pair : kKeys)
        if (pair.key == key)
            return pair.code;
    // Keys of other layouts (accented letters and the like) keep the code of
    // the key at the same place on a US keyboard.
    if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z)
        return 'A' + (scancode - SDL_SCANCODE_A);
    if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_9)
        return '1' + (scancode - SDL_SCANCODE_1);
    if (scancode == SDL_SCANCODE_0)
        return '0';
    for (const ScancodePair& pair : kPlaces)
        if (pair.scancode == scancode)
            return pair.code;
    return 0;
}

int ButtonFromSdl(Uint8 button)
{
    switch (button) {
    case SDL_BUTTON_LEFT: return 1;
    case SDL_BUTTON_RIGHT: return 2;
    case SDL_BUTTON_MIDDLE: return 4;
    default: return 0;
    }
}

bool SdlEventReader::Poll(Event& out)
{
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        out = Event{};
        if (Translate(event, out))
            return true;
    }
    return false;
}

void SdlEventReader::JoinTypedText(Event& out)
{
    // SDL queues the text a key typed as its own event right after the
    // key-down; the engine wants the characters in hand when the key-down is
    // handled.
    SDL_Event next;
    if (SDL_PeepEvents(&next, 1, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) != 1 || next.type != SDL_TEXTINPUT)
        return;
    SDL_PeepEvents(&next, 1, SDL_GETEVENT, SDL_TEXTINPUT, SDL_TEXTINPUT);
    out.textLength = DecodeUtf8(next.text.text, out.text, Event::kMaxText);
}

bool SdlEventReader::Translate(const SDL_Event& event, Event& out)
{
    // The window system's own messages come between SDL's events and leave
    // the pairing of a close with its quit alone.
    if (event.type == SDL_SYSWMEVENT)
        return systemFilter_ && systemFilter_(event.syswm.msg, out);
    const bool afterWindowClose = lastWasWindowClose_;
    lastWasWindowClose_ = false;
    switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        out.code = VirtualKeyFromSdl(event.key.keysym.sym, event.key.keysym.scancode);
        if (out.code == 0)
            return false;
        out.type = event.type == SDL_KEYDOWN ? EventType::KeyDown : EventType::KeyUp;
        out.repeat = event.key.repeat != 0;
        ReadModifiers(event.key.keysym, out);
        if (out.type == EventType::KeyDown)
            JoinTypedText(out);
        return true;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        out.code = ButtonFromSdl(event.button.button);
        if (out.code == 0)
            return false;
        out.type = event.type == SDL_MOUSEBUTTONDOWN ? EventType::ButtonDown : EventType::ButtonUp;
        out.x = event.button.x;
        out.y = event.button.y;
        return true;
    case SDL_MOUSEMOTION:
        out.type = EventType::MouseMove;
        out.x = event.motion.x;
        out.y = event.motion.y;
        return true;
    case SDL_WINDOWEVENT:
        switch (event.window.event) {
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            out.type = EventType::FocusGained;
            return true;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            // Also when minimising takes the focus: a minimised game falls silent.
            out.type = EventType::FocusLost;
            return true;
        case SDL_WINDOWEVENT_EXPOSED:
            out.type = EventType::Exposed;
            return true;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            out.type = EventType::SizeChanged;
            out.x = event.window.data1;
            out.y = event.window.data2;
            return true;
        case SDL_WINDOWEVENT_CLOSE:
            lastWasWindowClose_ = true;
            out.type = EventType::CloseRequest;
            return true;
        default:
            return false;
        }
    case SDL_QUIT:
        if (afterWindowClose)
            return false;
        out.type = EventType::CloseRequest;
        return true;
    default:
        // Text input without a key-down before it (input methods) is dropped.
        return false;
    }
}

} // namespace ZOR::platform::sdl
