#pragma once
// Input to the test X server as a user would give it, through the XTest extension: pointer moves,
// clicks and drags, keys with modifiers, and typing of text. The driver holds the screen lock
// while it lives, so tests that paint, click or type never overlap.
//
// Every call returns once the server has the events; the application under test sees them when
// its event loop runs next (wait with ASSERT_EVENTUALLY). Coordinates are the root window's.
//
// Threading: one thread per driver.
//
// The header leaves Xlib out, so window tests that use the kit's names may include it; keys are
// X keysyms (XK_Return … from <X11/keysym.h>).
#include <map>
#include <string>

#include "tests/support/screen_lock.h"

struct _XDisplay;

class XTestInput {
 public:
  using KeySym = unsigned long;  // as X defines it

  enum Modifier : unsigned { kNone = 0, kShift = 1, kControl = 2, kAlt = 4, kSuper = 8 };
  enum Button : unsigned { kLeft = 1, kMiddle = 2, kRight = 3 };

  XTestInput();
  ~XTestInput();
  XTestInput(const XTestInput&) = delete;
  XTestInput& operator=(const XTestInput&) = delete;

  // False when no display could be opened (every other call then does nothing).
  bool IsReady() const { return display_ != nullptr; }

  void MovePointer(int x, int y);
  void Press(unsigned button = kLeft);
  void Release(unsigned button = kLeft);
  void Click(int x, int y, unsigned button = kLeft);
  void DoubleClick(int x, int y, unsigned button = kLeft);
  // Presses at the start, moves in `steps` even steps and releases at the end.
  void Drag(int fromX, int fromY, int toX, int toY, unsigned button = kLeft, int steps = 8);
  // The same drag sent to the server in one go, as a quick flick on a busy machine reaches the
  // application: the press, the moves and the release in one read.
  void DragInOneBatch(int fromX, int fromY, int toX, int toY, unsigned button = kLeft, int steps = 8);

  // Holds the modifiers' keys down, or lets them go (Alt held: a window manager's own move of the
  // window under the pointer).
  void HoldModifiers(unsigned modifiers, bool down);
  // Presses and releases the key of that keysym (XK_Return, XK_a, XK_F5 …) with the modifiers held.
  void Key(KeySym key, unsigned modifiers = kNone);
  // Sets CapsLock and NumLock on or off, as their keys would.
  void SetLocks(bool capsLock, bool numLock);
  // Types UTF-8 text character by character; a character no key of the keyboard makes is typed
  // through a spare key code lent to it until the driver goes (the application reads the new
  // mapping only when it comes to the key, so the mapping must still hold then).
  void Type(const std::string& utf8);

 private:
  void Modifiers(unsigned modifiers, bool down);
  // A drag's events, each sent to the server alone or all in one go.
  void SendDrag(int fromX, int fromY, int toX, int toY, unsigned button, int steps, bool eachAlone);
  void TypeKeySym(KeySym sym);
  void Flush();
  // A key code without symbols, now bound to `sym`; 0 when none is free.
  int LendKeyCode(KeySym sym);

  ScreenLock lock_;
  _XDisplay* display_;
  std::map<KeySym, int> lent_;
};
