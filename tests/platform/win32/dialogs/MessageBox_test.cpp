#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>
#include <QThread>
#include <QTimer>

#include <atomic>
#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <thread>

#include "platform/win32/dialogs/message_box.h"
#include "platform/win32/dialogs/message_box_responder.h"
#include "tests/support/pump_events.h"

namespace {

// Each test makes its own application object (ctest runs every case in a process of its own,
// and one case runs without any).
class MessageBoxWithApplication : public ::testing::Test {
 protected:
  void TearDown() override { SetMessageBoxResponder({}); }
  int argc_ = 1;
  char name_[8] = "dialogs";
  char* argv_[2] = {name_, nullptr};
  QApplication app_{argc_, argv_};
};

struct Asked {
  std::wstring text;
  std::wstring caption;
  UINT type = 0;
  bool onUiThread = false;
};

}  // namespace

TEST(MessageBoxWithoutApplication, WritesToStandardErrorAndAnswersOk) {
  testing::internal::CaptureStderr();
  EXPECT_EQ(MessageBoxW(nullptr, L"thread id is same", L"err", MB_YESNO), IDOK);
  EXPECT_EQ(MessageBoxA(nullptr, "输出创建失败", "错误", MB_OK), IDOK);
  const std::string written = testing::internal::GetCapturedStderr();
  EXPECT_NE(written.find("err: thread id is same\n"), std::string::npos) << written;
  EXPECT_NE(written.find("错误: 输出创建失败\n"), std::string::npos) << written;
}

TEST_F(MessageBoxWithApplication, ResponderAnswersOnTheUiThreadForEveryCaller) {
  std::optional<Asked> asked;
  SetMessageBoxResponder([&](const std::wstring& text, const std::wstring& caption, UINT type) {
    asked = Asked{text, caption, type, QThread::currentThread() == app_.thread()};
    return IDNO;
  });

  EXPECT_EQ(MessageBoxW(nullptr, L"here", nullptr, MB_YESNO), IDNO);
  ASSERT_TRUE(asked);
  EXPECT_EQ(asked->caption, L"Error");
  EXPECT_TRUE(asked->onUiThread);

  // From a worker the call waits for the user-interface thread, which has not run yet.
  asked.reset();
  std::atomic<bool> calling{false};
  std::atomic<int> answer{0};
  std::thread worker([&] {
    calling = true;
    answer = MessageBoxW(nullptr, L"from a worker", L"提示", MB_YESNO | MB_ICONQUESTION);
  });
  while (!calling) std::this_thread::yield();
  EXPECT_EQ(answer.load(), 0);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (answer == 0 && std::chrono::steady_clock::now() < deadline) PumpEvents();
  worker.join();
  EXPECT_EQ(answer.load(), IDNO);
  ASSERT_TRUE(asked);
  EXPECT_TRUE(asked->onUiThread);
  EXPECT_EQ(asked->text, L"from a worker");
  EXPECT_EQ(asked->caption, L"提示");
  EXPECT_EQ(asked->type, MB_YESNO | MB_ICONQUESTION);
}

namespace {

struct BoxCase {
  UINT type;
  std::optional<QMessageBox::StandardButton> press;  // none: Escape
  int expected;
  QMessageBox::StandardButton expectedDefault;
};

// Shows a real box and answers it from a timer once it is up.
int AnswerRealBox(const BoxCase& c, QMessageBox::Icon* icon, QMessageBox::StandardButton* defaultButton) {
  QTimer timer;
  int ticks = 0;
  QObject::connect(&timer, &QTimer::timeout, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box) {
      if (++ticks > 1000) QApplication::closeAllWindows();  // never there: give up, do not hang
      return;
    }
    timer.stop();
    *icon = box->icon();
    *defaultButton = box->standardButton(box->defaultButton());
    if (c.press) {
      box->button(*c.press)->click();
    } else {
      QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
      QApplication::sendEvent(box, &escape);
    }
  });
  timer.start(10);
  return MessageBoxW(nullptr, L"text", L"caption", c.type);
}

}  // namespace

TEST_F(MessageBoxWithApplication, RealBoxAnswersWithTheButtonPressed) {
  const BoxCase cases[] = {
      {MB_OK, QMessageBox::Ok, IDOK, QMessageBox::Ok},
      {MB_OK, std::nullopt, IDOK, QMessageBox::Ok},
      {MB_OKCANCEL, std::nullopt, IDCANCEL, QMessageBox::Ok},
      {MB_YESNO | MB_DEFBUTTON2, QMessageBox::No, IDNO, QMessageBox::No},
      {MB_YESNOCANCEL | MB_DEFBUTTON3, QMessageBox::Yes, IDYES, QMessageBox::Cancel},
      {MB_ABORTRETRYIGNORE | MB_DEFBUTTON2, QMessageBox::Ignore, IDIGNORE, QMessageBox::Retry},
      {MB_RETRYCANCEL, QMessageBox::Retry, IDRETRY, QMessageBox::Retry},
  };
  for (const auto& c : cases) {
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
    EXPECT_EQ(AnswerRealBox(c, &icon, &defaultButton), c.expected) << "type " << c.type;
    EXPECT_EQ(defaultButton, c.expectedDefault) << "type " << c.type;
  }
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
  AnswerRealBox({MB_OK | MB_ICONERROR, QMessageBox::Ok, IDOK, QMessageBox::Ok}, &icon, &defaultButton);
  EXPECT_EQ(icon, QMessageBox::Critical);
}
