#include "platform/win32/dialogs/message_box.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QStringList>
#include <QThread>

#include <cstdio>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "platform/win32/dialogs/message_box_responder.h"

namespace {

constexpr const wchar_t* kDefaultCaption = L"Error";
// The object name of the label that shows a Qt message box's text.
constexpr char kTextLabelName[] = "qt_msgbox_label";

struct Responder {
  std::mutex mutex;
  MessageBoxResponder answer;
};

Responder& TheResponder() {
  static Responder responder;
  return responder;
}

MessageBoxResponder CurrentResponder() {
  auto& r = TheResponder();
  std::lock_guard lock(r.mutex);
  return r.answer;
}

struct ButtonId {
  QMessageBox::StandardButton button;
  int id;
};

// The buttons of each MB_ button set, in the order their default-button flags count them.
std::vector<ButtonId> ButtonsOf(UINT type) {
  switch (type & MB_TYPEMASK) {
    case MB_OKCANCEL:
      return {{QMessageBox::Ok, IDOK}, {QMessageBox::Cancel, IDCANCEL}};
    case MB_ABORTRETRYIGNORE:
      return {{QMessageBox::Abort, IDABORT}, {QMessageBox::Retry, IDRETRY}, {QMessageBox::Ignore, IDIGNORE}};
    case MB_YESNOCANCEL:
      return {{QMessageBox::Yes, IDYES}, {QMessageBox::No, IDNO}, {QMessageBox::Cancel, IDCANCEL}};
    case MB_YESNO:
      return {{QMessageBox::Yes, IDYES}, {QMessageBox::No, IDNO}};
    case MB_RETRYCANCEL:
      return {{QMessageBox::Retry, IDRETRY}, {QMessageBox::Cancel, IDCANCEL}};
    default:
      return {{QMessageBox::Ok, IDOK}};
  }
}

QMessageBox::Icon IconOf(UINT type) {
  switch (type & MB_ICONMASK) {
    case MB_ICONHAND:
      return QMessageBox::Critical;
    case MB_ICONQUESTION:
      return QMessageBox::Question;
    case MB_ICONEXCLAMATION:
      return QMessageBox::Warning;
    case MB_ICONASTERISK:
      return QMessageBox::Information;
    default:
      return QMessageBox::NoIcon;
  }
}

// The object name Qt gives the label of a message box's informative text.
constexpr char kInformativeLabelName[] = "qt_msgbox_informativelabel";

struct BoxLinks {
  std::vector<std::wstring> urls;
  MessageBoxLinkHandler open;
};

// Every character as a numeric reference, so that no address can end the markup it stands in.
QString Escaped(const std::wstring& text) {
  QString escaped;
  for (const char32_t c : QString::fromStdWString(text).toUcs4())
    escaped += QStringLiteral("&#x%1;").arg(static_cast<unsigned>(c), 0, 16);
  return escaped;
}

// One link a line; each link's target is its place in the list, never the address itself.
QString LinkLines(const std::vector<std::wstring>& urls) {
  QStringList lines;
  for (std::size_t i = 0; i < urls.size(); ++i)
    lines << QStringLiteral("<a href=\"%1\">%2</a>").arg(i).arg(Escaped(urls[i]));
  return lines.join(QStringLiteral("<br>"));
}

void AddLinkLines(QMessageBox& box, const BoxLinks& links) {
  if (links.urls.empty()) return;
  box.setInformativeText(LinkLines(links.urls));
  auto* label = box.findChild<QLabel*>(kInformativeLabelName);
  if (!label) return;
  label->setTextFormat(Qt::RichText);
  label->setOpenExternalLinks(false);
  // Clicked, a link keeps no focus: Return then answers the box, as before, not the link again.
  label->setTextInteractionFlags(Qt::LinksAccessibleByMouse);
  label->setFocusPolicy(Qt::NoFocus);
  QObject::connect(label, &QLabel::linkActivated, [&links](const QString& target) {
    bool isIndex = false;
    const std::size_t index = target.toULong(&isIndex);
    if (isIndex && index < links.urls.size() && links.open) links.open(links.urls[index]);
  });
}

// Runs on the user-interface thread.
int ShowBox(const std::wstring& text, const std::wstring& caption, UINT type, Qt::TextFormat format,
            const BoxLinks& links) {
  if (auto responder = CurrentResponder()) return responder(text, caption, type);
  const auto buttons = ButtonsOf(type);
  QMessageBox box(IconOf(type), QString::fromStdWString(caption), QString(), QMessageBox::NoButton);
  // The format is set before the text: rich text loads its pictures as soon as it is set.
  box.setTextFormat(format);
  box.setText(QString::fromStdWString(text));
  // Qt's box hands links to the desktop itself, whatever their scheme.
  if (auto* label = box.findChild<QLabel*>(kTextLabelName)) label->setOpenExternalLinks(false);
  AddLinkLines(box, links);
  for (const auto& b : buttons) box.addButton(b.button);
  const size_t defaultIndex = (type & MB_DEFMASK) >> 8;
  box.setDefaultButton(buttons[defaultIndex < buttons.size() ? defaultIndex : 0].button);
  // As on Windows, Escape answers Cancel where there is one, and OK in a box with OK alone.
  for (const auto& b : buttons) {
    if (b.id == IDCANCEL || buttons.size() == 1) box.setEscapeButton(b.button);
  }
  box.exec();
  const auto clicked = box.standardButton(box.clickedButton());
  for (const auto& b : buttons) {
    if (b.button == clicked) return b.id;
  }
  return IDCANCEL;
}

int Show(LPCWSTR text, LPCWSTR caption, UINT type, Qt::TextFormat format, const BoxLinks& links = {}) {
  const std::wstring body = text ? text : L"";
  const std::wstring title = caption ? caption : kDefaultCaption;
  auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
  if (!app) {
    std::fprintf(stderr, "%s: %s\n", QString::fromStdWString(title).toUtf8().constData(),
                 QString::fromStdWString(body).toUtf8().constData());
    return IDOK;
  }
  if (QThread::currentThread() == app->thread()) return ShowBox(body, title, type, format, links);
  int result = 0;
  QMetaObject::invokeMethod(
      app, [&] { result = ShowBox(body, title, type, format, links); }, Qt::BlockingQueuedConnection);
  return result;
}

}  // namespace

MessageBoxResponder SetMessageBoxResponder(MessageBoxResponder responder) {
  auto& r = TheResponder();
  std::lock_guard lock(r.mutex);
  return std::exchange(r.answer, std::move(responder));
}

int MessageBoxW(HWND, LPCWSTR text, LPCWSTR caption, UINT type) { return Show(text, caption, type, Qt::AutoText); }

int MessageBoxPlainW(HWND, LPCWSTR text, LPCWSTR caption, UINT type) {
  return Show(text, caption, type, Qt::PlainText);
}

int MessageBoxPlainWithLinksW(HWND, LPCWSTR text, LPCWSTR caption, UINT type, std::vector<std::wstring> links,
                              MessageBoxLinkHandler openLink) {
  return Show(text, caption, type, Qt::PlainText, BoxLinks{std::move(links), std::move(openLink)});
}

int MessageBoxA(HWND owner, const char* text, const char* caption, UINT type) {
  const std::wstring body = QString::fromUtf8(text ? text : "").toStdWString();
  if (!caption) return MessageBoxW(owner, body.c_str(), nullptr, type);
  const std::wstring title = QString::fromUtf8(caption).toStdWString();
  return MessageBoxW(owner, body.c_str(), title.c_str(), type);
}
