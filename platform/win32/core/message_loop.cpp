#include "platform/win32/core/message_loop.h"

#include <QEventLoop>

#include "platform/win32/core/ui_dispatcher.h"

CMessageLoop::CMessageLoop() : loop_(std::make_unique<QEventLoop>()) {}

CMessageLoop::~CMessageLoop() = default;

int CMessageLoop::Run() {
  auto* dispatcher = win32_core::UiDispatcher::Instance();
  int code = 0;
  if (!dispatcher || dispatcher->TakePendingQuit(&code)) return code;
  running_ = true;
  exiting_ = false;
  dispatcher->PushLoop(this);
  code = loop_->exec(QEventLoop::AllEvents);
  running_ = false;
  exiting_ = false;
  dispatcher->PopLoop(this);
  return code;
}

void CMessageLoop::Quit(int code) {
  if (exiting_) return;
  exiting_ = running_;
  loop_->exit(code);
}

bool CMessageLoop::IsRunning() const { return running_; }
