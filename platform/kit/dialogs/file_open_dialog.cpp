#include "platform/kit/dialogs/file_open_dialog.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFileDialog>
#include <QFontMetrics>
#include <QHeaderView>
#include <QPointer>
#include <QScreen>
#include <QStringList>
#include <QStyle>
#include <QToolButton>
#include <QTreeView>

#include "platform/kit/host/SNativeWnd.h"

namespace {

QString FilterText(const std::wstring& name, const std::wstring& patterns) {
  QStringList globs;
  for (const QString& p : QString::fromStdWString(patterns).split(u';', Qt::SkipEmptyParts)) globs << p.trimmed();
  return QString::fromStdWString(name) + QStringLiteral(" (") + globs.join(u' ') + u')';
}

QFileDialog::FileMode ModeFor(FILEOPENDIALOGOPTIONS options) {
  if (options & FOS_PICKFOLDERS) return QFileDialog::Directory;
  if (options & FOS_ALLOWMULTISELECT) return QFileDialog::ExistingFiles;
  return (options & FOS_FILEMUSTEXIST) ? QFileDialog::ExistingFile : QFileDialog::AnyFile;
}

// The resolution the toolkit's icon sizes are made for.
constexpr qreal kBaseDpi = 96.0;

// The folder of the last accepted pick of files, in this process.
QString& LastPickFolder() {
  static QString folder;
  return folder;
}

bool IsFolder(const QString& path) { return !path.isEmpty() && QDir(path).exists(); }

// The toolkit opens its dialog at a size that cuts every column of the list after the name: the
// columns after it take the room their texts need, the name the rest, and the dialog opens wide
// enough for a name of about forty characters beside them (within the screen).
void MakeRoomForTheColumns(QFileDialog& dialog) {
  if (auto* list = dialog.findChild<QTreeView*>(QStringLiteral("treeView"))) {
    QHeaderView* header = list->header();
    header->setStretchLastSection(false);
    header->setSectionResizeMode(0, QHeaderView::Stretch);
    for (int column = 1; column < header->count(); ++column)
      header->setSectionResizeMode(column, QHeaderView::ResizeToContents);
  }
  const QFontMetrics metrics(dialog.font());
  QSize size = dialog.sizeHint().expandedTo(QSize(metrics.averageCharWidth() * 110, metrics.height() * 30));
  if (const QScreen* screen = dialog.screen()) size = size.boundedTo(screen->availableGeometry().size());
  dialog.resize(size);
}

// The toolkit sizes its letters by the screen's resolution but leaves its icons at their size for
// 96 DPI: beside letters of 150 % or 200 % they would look half their size. The places at the side
// ("计算机", the home folder), the list, the folder box and the tool buttons take icons of the scale.
void ScaleTheIcons(QFileDialog& dialog) {
  const QScreen* screen = dialog.screen();
  const qreal scale = screen ? screen->logicalDotsPerInch() / kBaseDpi : 1.0;
  if (scale <= 1.0) return;
  const int small = qRound(dialog.style()->pixelMetric(QStyle::PM_SmallIconSize) * scale);
  for (QAbstractItemView* view : dialog.findChildren<QAbstractItemView*>()) view->setIconSize(QSize(small, small));
  for (QComboBox* box : dialog.findChildren<QComboBox*>()) box->setIconSize(QSize(small, small));
  const int tool = qRound(dialog.style()->pixelMetric(QStyle::PM_ToolBarIconSize) * scale);
  for (QToolButton* button : dialog.findChildren<QToolButton*>()) button->setIconSize(QSize(tool, tool));
}

}  // namespace

struct FileOpenDialog::Impl {
  QString folder;
  QString defaultFolder;
  QStringList filters;
  QPointer<QFileDialog> running;
};

FileOpenDialog::FileOpenDialog() : impl_(std::make_unique<Impl>()) {}
FileOpenDialog::~FileOpenDialog() = default;

bool FileOpenDialog::SetFolder(const std::wstring& folder) {
  const QString path = QString::fromStdWString(folder);
  if (!IsFolder(path)) return false;
  impl_->folder = path;
  return true;
}

bool FileOpenDialog::SetDefaultFolder(const std::wstring& folder) {
  const QString path = QString::fromStdWString(folder);
  if (!IsFolder(path)) return false;
  impl_->defaultFolder = path;
  return true;
}

void FileOpenDialog::SetFileTypes(const std::vector<std::pair<std::wstring, std::wstring>>& types) {
  impl_->filters.clear();
  for (const auto& [name, patterns] : types) impl_->filters << FilterText(name, patterns);
}

int FileOpenDialog::Show(HWND owner) {
  results_.clear();
  SOUI::SNativeWnd* host = owner ? SOUI::SNativeWnd::FromHwnd(owner) : nullptr;
  QFileDialog dialog(host ? host->GetNativeWidget() : nullptr);
  dialog.setWindowModality(Qt::ApplicationModal);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setFileMode(ModeFor(options_));
  // The toolkit's own dialog: it can be driven and closed the same way everywhere.
  QFileDialog::Options qtOptions = QFileDialog::DontUseNativeDialog;
  if (options_ & FOS_PICKFOLDERS) qtOptions |= QFileDialog::ShowDirsOnly;
  dialog.setOptions(qtOptions);
  if (!impl_->folder.isEmpty()) dialog.setDirectory(impl_->folder);
  else if (IsFolder(LastPickFolder())) dialog.setDirectory(LastPickFolder());
  else if (!impl_->defaultFolder.isEmpty()) dialog.setDirectory(impl_->defaultFolder);
  // Never the working directory, the toolkit's choice: that is the program's own folder.
  else dialog.setDirectory(QDir::homePath());
  if (!impl_->filters.isEmpty() && !(options_ & FOS_PICKFOLDERS)) dialog.setNameFilters(impl_->filters);
  ScaleTheIcons(dialog);
  MakeRoomForTheColumns(dialog);
  impl_->running = &dialog;
  const int code = dialog.exec();
  impl_->running = nullptr;
  if (code != QDialog::Accepted) return code == QDialog::Rejected ? IDCANCEL : code;
  for (const QString& path : dialog.selectedFiles()) results_.push_back(path.toStdWString());
  // The picked file's own folder: a path typed in full leaves the dialog's folder where it was.
  if (!(options_ & FOS_PICKFOLDERS) && !results_.empty())
    LastPickFolder() = QFileInfo(QString::fromStdWString(results_.front())).absolutePath();
  return IDOK;
}

void FileOpenDialog::Close(int code) {
  if (impl_->running) static_cast<QDialog*>(impl_->running.data())->done(code);
}
