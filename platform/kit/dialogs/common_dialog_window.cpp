#include "platform/kit/dialogs/common_dialog_window.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QWindow>

#include "platform/kit/core/kit_defs.h"
#include "platform/win32/core/messages.h"

namespace {

QWidget* OwnerWidget(HWND owner) {
  SOUI::SNativeWnd* host = owner ? SOUI::SNativeWnd::FromHwnd(owner) : nullptr;
  return host ? host->GetNativeWidget() : nullptr;
}

}  // namespace

CommonDialogWindow::CommonDialogWindow(QDialog& dialog, const std::wstring& title, HWND owner) : dialog_(dialog) {
  const QSize size = dialog.sizeHint();
  QPoint at(0, 0);
  QWidget* ownerWidget = OwnerWidget(owner);
  if (ownerWidget) at = ownerWidget->geometry().center() - QPoint(size.width() / 2, size.height() / 2);
  CreateNative(&dialog, title, SOUI::WS_POPUP, 0, at.x(), at.y(), size.width(), size.height(), owner);
  // The message core makes its windows frameless; a system dialog has the window manager's frame.
  dialog.setWindowFlags(Qt::Dialog);
  dialog.setWindowModality(Qt::ApplicationModal);
  dialog.move(at);
  // Owned, not parented: the registry disables the owner while the dialog runs, and a disabled
  // parent would disable the dialog with it.
  if (ownerWidget) {
    dialog.winId();
    ownerWidget->winId();
    dialog.windowHandle()->setTransientParent(ownerWidget->windowHandle());
  }
}

BOOL CommonDialogWindow::ProcessWindowMessage(HWND, UINT msg, WPARAM, LPARAM, LRESULT& result, DWORD) {
  if (msg != WM_CLOSE) return FALSE;
  dialog_.reject();
  result = 0;
  return TRUE;
}

QBoxLayout* OkCancelRow(QDialog& dialog) {
  auto* row = new QHBoxLayout;
  row->addStretch();
  auto* ok = new QPushButton(QStringLiteral("确定"));
  ok->setObjectName(QStringLiteral("btn_ok"));
  ok->setDefault(true);
  QObject::connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
  auto* cancel = new QPushButton(QStringLiteral("取消"));
  cancel->setObjectName(QStringLiteral("btn_cancel"));
  QObject::connect(cancel, &QPushButton::clicked, &dialog, &QDialog::reject);
  row->addWidget(ok);
  row->addWidget(cancel);
  return row;
}
