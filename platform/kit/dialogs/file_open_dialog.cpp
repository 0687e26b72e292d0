#include "platform/kit/dialogs/file_open_dialog.h"

#include <QDir>
#include <QFileInfo>
#include <QFileDialog>
#include <QFontMetrics>
#include <QHeaderView>
#include <QPointer>
#include <QScreen>
#include <QTreeView>
#include <QStringList>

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
  if (!impl_->filters.isEmpty() && !(options_ & FOS_PICKFOLDERS)) dialog.setNameFilters(impl_->filters);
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
