#include "platform/kit/window/ime_context.h"

#include <QGuiApplication>
#include <QInputMethod>
#include <QInputMethodEvent>
#include <QInputMethodQueryEvent>
#include <QWidget>

#include <algorithm>
#include <cstring>
#include <map>
#include <set>
#include <vector>

#include "platform/kit/window/SWindow.h"
#include "platform/win32/core/messages.h"

namespace SOUI {

struct InputContext {
  std::wstring composition;
  std::wstring result;
  POINT compositionPoint{0, 0};
};

namespace {

struct HostInput {
  InputContext own;
  HIMC associated = &own;
};

// Contexts live as long as a window of their host takes input-method text.
std::map<HWND, HostInput>& Hosts() {
  static std::map<HWND, HostInput> hosts;
  return hosts;
}

std::vector<SImeInput*>& Inputs() {
  static std::vector<SImeInput*> inputs;
  return inputs;
}

HostInput& HostOf(HWND hwnd) { return Hosts()[hwnd]; }

void ForgetHostsWithoutInputs() {
  std::set<HWND> live;
  for (SImeInput* in : Inputs()) live.insert(in->Owner()->GetHostHwnd());
  std::erase_if(Hosts(), [&](const auto& entry) { return !live.count(entry.first); });
}

}  // namespace

HIMC ImmGetContext(HWND hwnd) { return HostOf(hwnd).associated; }

BOOL ImmReleaseContext(HWND, HIMC himc) { return himc != nullptr; }

HIMC ImmAssociateContext(HWND hwnd, HIMC himc) {
  HIMC previous = std::exchange(HostOf(hwnd).associated, himc);
  for (SImeInput* in : Inputs())
    if (in->Owner()->GetHostHwnd() == hwnd) in->Owner()->GetWidget()->setAttribute(Qt::WA_InputMethodEnabled, himc != nullptr);
  if (QInputMethod* im = QGuiApplication::inputMethod()) im->update(Qt::ImEnabled);
  return previous;
}

BOOL ImmSetCompositionWindow(HIMC himc, const COMPOSITIONFORM* form) {
  if (!himc || !form) return FALSE;
  if (form->dwStyle & CFS_POINT) himc->compositionPoint = form->ptCurrentPos;
  if (QInputMethod* im = QGuiApplication::inputMethod()) im->update(Qt::ImCursorRectangle);
  return TRUE;
}

LONG ImmGetCompositionStringW(HIMC himc, DWORD index, void* buf, DWORD bytes) {
  if (!himc) return -1;
  const std::wstring* text = index == GCS_COMPSTR ? &himc->composition : index == GCS_RESULTSTR ? &himc->result : nullptr;
  if (!text) return -1;
  const DWORD need = static_cast<DWORD>(text->size() * sizeof(wchar_t));
  if (!buf || bytes < need) return static_cast<LONG>(need);
  std::memcpy(buf, text->data(), need);
  return static_cast<LONG>(need);
}

// Turns the input method's events on the owner's widget into its messages.
class ImeEventFilter : public QObject {
 public:
  explicit ImeEventFilter(SWindow* owner) : owner_(owner) {}

  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::InputMethod) {
      Compose(*static_cast<QInputMethodEvent*>(e));
      return true;
    }
    if (e->type() == QEvent::InputMethodQuery) {
      Answer(*static_cast<QInputMethodQueryEvent*>(e));
      return true;
    }
    return false;
  }

 private:
  void Compose(const QInputMethodEvent& e) {
    HIMC ctx = ImmGetContext(owner_->GetHostHwnd());
    if (!ctx) return;
    ctx->composition = e.preeditString().toStdWString();
    ctx->result = e.commitString().toStdWString();
    const bool committed = !ctx->result.empty();
    owner_->SSendMessage(WM_IME_COMPOSITION, 0, GCS_COMPSTR | (committed ? GCS_RESULTSTR : 0));
    if (committed) owner_->SSendMessage(WM_IME_ENDCOMPOSITION);
  }

  void Answer(QInputMethodQueryEvent& q) {
    HIMC ctx = ImmGetContext(owner_->GetHostHwnd());
    if (q.queries() & Qt::ImEnabled) q.setValue(Qt::ImEnabled, ctx != nullptr);
    if ((q.queries() & Qt::ImCursorRectangle) && ctx) {
      const CRect wnd = owner_->GetWindowRect();
      q.setValue(Qt::ImCursorRectangle,
                 QRect(ctx->compositionPoint.x - wnd.left, ctx->compositionPoint.y - wnd.top, 1, 1));
    }
    q.accept();
  }

  SWindow* owner_;
};

SImeInput::SImeInput(SWindow* owner) : owner_(owner), filter_(std::make_unique<ImeEventFilter>(owner)) {
  owner_->GetWidget()->installEventFilter(filter_.get());
  Inputs().push_back(this);
}

SImeInput::~SImeInput() {
  owner_->GetWidget()->removeEventFilter(filter_.get());
  std::erase(Inputs(), this);
  ForgetHostsWithoutInputs();
}

}  // namespace SOUI
