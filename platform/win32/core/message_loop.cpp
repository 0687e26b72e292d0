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
  dispatcher->PushLoop(this);
  code = loop_->exec(QEventLoop::AllEvents);
  dispatcher->PopLoop(this);
  running_ = false;
  return code;
}

void CMessageLoop::Quit(int code) { loop_->exit(code); }

bool CMessageLoop::IsRunning() const { return running_; }
