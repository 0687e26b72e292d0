#pragma once
// The input-method context of a host window, with the Win32 calls that use it, over Qt's input
// method. Each host window has one context of its own; taking it away (associating null) turns the
// input method off for the kit windows of that host that take input-method text, associating it
// again turns it back on. What the input method composes reaches such a window as messages:
// WM_IME_COMPOSITION (lParam: the GCS_ parts that changed) for each change of the preedit text and
// for a commit, followed by WM_IME_ENDCOMPOSITION after a commit; the window reads the texts with
// ImmGetCompositionStringW. The point of the composition window is where the input method is told
// the caret is, so that its candidates appear under it.
//
// Threading: user-interface thread only.
#include <memory>
#include <string>

#include "platform/kit/core/kit_types.h"

class QObject;

namespace SOUI {

class SWindow;
struct InputContext;
using HIMC = InputContext*;

inline constexpr DWORD GCS_COMPSTR = 0x0008;
inline constexpr DWORD GCS_RESULTSTR = 0x0800;
inline constexpr DWORD CFS_POINT = 0x0002;

struct COMPOSITIONFORM {
  DWORD dwStyle;
  POINT ptCurrentPos;  // host-client coordinates
  RECT rcArea;
};

// The context associated with the window, or null when it was taken away.
HIMC ImmGetContext(HWND hwnd);
BOOL ImmReleaseContext(HWND hwnd, HIMC himc);
// Associates `himc` (null takes the context away) and returns the one associated before.
HIMC ImmAssociateContext(HWND hwnd, HIMC himc);
BOOL ImmSetCompositionWindow(HIMC himc, const COMPOSITIONFORM* form);
// Copies GCS_COMPSTR or GCS_RESULTSTR into `buf` (up to `bytes` bytes, no terminator) and returns
// the bytes copied; with a null buffer or no room, the bytes the text needs. Negative for another
// part or no context.
LONG ImmGetCompositionStringW(HIMC himc, DWORD index, void* buf, DWORD bytes);

// Lets a kit window take input-method text as messages while this object lives.
class SImeInput {
 public:
  explicit SImeInput(SWindow* owner);
  ~SImeInput();
  SImeInput(const SImeInput&) = delete;
  SImeInput& operator=(const SImeInput&) = delete;

  SWindow* Owner() const { return owner_; }

 private:
  SWindow* owner_;
  std::unique_ptr<QObject> filter_;
};

}  // namespace SOUI
