#include "platform/win32/clipboard/clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QThread>

#include <cwchar>

namespace {

struct OpenClipboardState {
  bool open = false;
  bool emptied = false;
  HGLOBAL text = nullptr;
};

OpenClipboardState g_state;

bool OnEventLoopThread() {
  const QCoreApplication* app = QCoreApplication::instance();
  return app && QThread::currentThread() == app->thread() && qobject_cast<const QGuiApplication*>(app);
}

QString TextOf(HGLOBAL memory) {
  const auto* units = static_cast<const wchar_t*>(GlobalLock(memory));
  const size_t capacity = GlobalSize(memory) / sizeof(wchar_t);
  const QString text = QString::fromWCharArray(units, static_cast<qsizetype>(wcsnlen(units, capacity)));
  GlobalUnlock(memory);
  return text;
}

}  // namespace

BOOL OpenClipboard(HWND) {
  if (g_state.open || !OnEventLoopThread()) return FALSE;
  g_state = OpenClipboardState{true, false, nullptr};
  return TRUE;
}

BOOL EmptyClipboard() {
  if (!g_state.open) return FALSE;
  g_state.emptied = true;
  g_state.text = GlobalFree(g_state.text);
  return TRUE;
}

HANDLE SetClipboardData(UINT format, HANDLE memory) {
  if (!g_state.open || format != CF_UNICODETEXT || !memory) return nullptr;
  GlobalFree(g_state.text);
  g_state.text = memory;
  return memory;
}

BOOL CloseClipboard() {
  if (!g_state.open) return FALSE;
  QClipboard* clipboard = QGuiApplication::clipboard();
  if (g_state.text) clipboard->setText(TextOf(g_state.text));
  else if (g_state.emptied) clipboard->clear();
  GlobalFree(g_state.text);
  g_state = OpenClipboardState{};
  return TRUE;
}
