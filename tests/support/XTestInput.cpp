#include "tests/support/XTestInput.h"

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <utility>

namespace {

// The keysym of a Unicode character, as X names characters.
KeySym CharKeySym(char32_t c) {
  if (c == U'\n') return XK_Return;
  if (c == U'\t') return XK_Tab;
  if ((c >= 0x20 && c <= 0x7E) || (c >= 0xA0 && c <= 0xFF)) return c;
  return 0x01000000 | c;
}

std::u32string DecodeUtf8(const std::string& s) {
  std::u32string out;
  for (size_t i = 0; i < s.size();) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    const int n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : 4;
    char32_t cp = n == 1 ? c : n == 2 ? (c & 0x1F) : n == 3 ? (c & 0x0F) : (c & 0x07);
    for (int k = 1; k < n && i + k < s.size(); ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    out.push_back(cp);
    i += n;
  }
  return out;
}

}  // namespace

XTestInput::XTestInput() : display_(XOpenDisplay(nullptr)) {}

XTestInput::~XTestInput() {
  if (!display_) return;
  for (const auto& [sym, code] : lent_) {
    KeySym none[2] = {NoSymbol, NoSymbol};
    XChangeKeyboardMapping(display_, code, 2, none, 1);
  }
  XCloseDisplay(display_);
}

void XTestInput::Flush() { XSync(display_, False); }

void XTestInput::MovePointer(int x, int y) {
  if (!display_) return;
  XTestFakeMotionEvent(display_, -1, x, y, CurrentTime);
  Flush();
}

void XTestInput::Press(unsigned button) {
  if (!display_) return;
  XTestFakeButtonEvent(display_, button, True, CurrentTime);
  Flush();
}

void XTestInput::Release(unsigned button) {
  if (!display_) return;
  XTestFakeButtonEvent(display_, button, False, CurrentTime);
  Flush();
}

void XTestInput::Click(int x, int y, unsigned button) {
  MovePointer(x, y);
  Press(button);
  Release(button);
}

void XTestInput::DoubleClick(int x, int y, unsigned button) {
  Click(x, y, button);
  Press(button);
  Release(button);
}

void XTestInput::Drag(int fromX, int fromY, int toX, int toY, unsigned button, int steps) {
  SendDrag(fromX, fromY, toX, toY, button, steps, true);
}

void XTestInput::DragInOneBatch(int fromX, int fromY, int toX, int toY, unsigned button, int steps) {
  SendDrag(fromX, fromY, toX, toY, button, steps, false);
}

void XTestInput::SendDrag(int fromX, int fromY, int toX, int toY, unsigned button, int steps, bool eachAlone) {
  if (!display_) return;
  const auto Sent = [&] {
    if (eachAlone) Flush();
  };
  XTestFakeMotionEvent(display_, -1, fromX, fromY, CurrentTime);
  Sent();
  XTestFakeButtonEvent(display_, button, True, CurrentTime);
  Sent();
  steps = steps < 1 ? 1 : steps;
  for (int i = 1; i <= steps; ++i) {
    XTestFakeMotionEvent(display_, -1, fromX + (toX - fromX) * i / steps, fromY + (toY - fromY) * i / steps,
                         CurrentTime);
    Sent();
  }
  XTestFakeButtonEvent(display_, button, False, CurrentTime);
  Flush();
}

void XTestInput::HoldModifiers(unsigned modifiers, bool down) {
  if (!display_) return;
  Modifiers(modifiers, down);
  Flush();
}

void XTestInput::Modifiers(unsigned modifiers, bool down) {
  const std::pair<unsigned, KeySym> keys[] = {
      {kShift, XK_Shift_L}, {kControl, XK_Control_L}, {kAlt, XK_Alt_L}, {kSuper, XK_Super_L}};
  for (const auto& [flag, sym] : keys) {
    if (!(modifiers & flag)) continue;
    if (KeyCode code = XKeysymToKeycode(display_, sym)) XTestFakeKeyEvent(display_, code, down, CurrentTime);
  }
}

void XTestInput::Key(KeySym key, unsigned modifiers) {
  if (!display_) return;
  const KeyCode code = XKeysymToKeycode(display_, key);
  if (!code) return;
  Modifiers(modifiers, true);
  XTestFakeKeyEvent(display_, code, True, CurrentTime);
  XTestFakeKeyEvent(display_, code, False, CurrentTime);
  Modifiers(modifiers, false);
  Flush();
}

void XTestInput::SetLocks(bool capsLock, bool numLock) {
  if (!display_) return;
  const unsigned numLockMask = XkbKeysymToModifiers(display_, XK_Num_Lock);
  XkbLockModifiers(display_, XkbUseCoreKbd, LockMask | numLockMask,
                   (capsLock ? LockMask : 0) | (numLock ? numLockMask : 0));
  Flush();
}

void XTestInput::TypeKeySym(KeySym sym) {
  if (KeyCode code = XKeysymToKeycode(display_, sym)) {
    const bool shifted = XkbKeycodeToKeysym(display_, code, 0, 0) != sym && XkbKeycodeToKeysym(display_, code, 0, 1) == sym;
    Key(sym, shifted ? kShift : kNone);
    return;
  }
  if (const int code = LendKeyCode(sym)) {
    XTestFakeKeyEvent(display_, static_cast<unsigned>(code), True, CurrentTime);
    XTestFakeKeyEvent(display_, static_cast<unsigned>(code), False, CurrentTime);
    Flush();
  }
}

int XTestInput::LendKeyCode(KeySym sym) {
  if (auto it = lent_.find(sym); it != lent_.end()) return it->second;
  int minCode = 0, maxCode = 0, perCode = 0;
  XDisplayKeycodes(display_, &minCode, &maxCode);
  KeySym* map = XGetKeyboardMapping(display_, static_cast<KeyCode>(minCode), maxCode - minCode + 1, &perCode);
  int spare = 0;
  for (int code = maxCode; code >= minCode && !spare; --code) {
    bool empty = true;
    for (int k = 0; k < perCode; ++k) empty = empty && map[(code - minCode) * perCode + k] == NoSymbol;
    if (empty) spare = code;
  }
  XFree(map);
  if (!spare) return 0;
  KeySym both[2] = {sym, sym};
  XChangeKeyboardMapping(display_, spare, 2, both, 1);
  Flush();
  lent_[sym] = spare;
  return spare;
}

void XTestInput::Type(const std::string& utf8) {
  if (!display_) return;
  for (char32_t c : DecodeUtf8(utf8)) TypeKeySym(CharKeySym(c));
}
