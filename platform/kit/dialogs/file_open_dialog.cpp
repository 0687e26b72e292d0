#include "platform/kit/dialogs/file_open_dialog.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFileDialog>
#include <QFileIconProvider>
#include <QFontMetrics>
#include <QHeaderView>
#include <QPointer>
#include <QScreen>
#include <QStringList>
#include <QThread>
#include <QToolButton>
#include <QTreeView>

#include <optional>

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

// Sizes of the dialog's icons at 96 DPI.
constexpr int kBaseIconPx = 16;

// The toolkit's own icons of places ("计算机", drives), some of which it has only small pictures of:
// an icon is never drawn larger than its largest picture, so these get one of the size asked for.
// The file system's worker thread asks for files' icons, which keep their pictures (pictures may
// be made on the interface thread only).
class PlaceIcons : public QFileIconProvider {
 public:
  explicit PlaceIcons(int size) : size_(size) {}
  QIcon icon(IconType type) const override {
    QIcon icon = QFileIconProvider::icon(type);
    if (icon.isNull() || QThread::currentThread() != QCoreApplication::instance()->thread()) return icon;
    const QSize have = icon.actualSize(QSize(size_, size_));
    if (have.isEmpty() || have.height() >= size_) return icon;
    icon.addPixmap(icon.pixmap(have).scaled(size_, size_, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    return icon;
  }
  using QFileIconProvider::icon;

 private:
  int size_;
};

// The icons' size at the screen's scale: the toolkit sizes the dialog's letters by the screen's
// resolution, but some of its views and buttons keep icons of the size for 96 DPI.
int IconSizeFor(const QFileDialog& dialog) {
  const QScreen* screen = dialog.screen();
  return qRound(kBaseIconPx * (screen ? screen->logicalDotsPerInch() / kBaseDpi : 1.0));
}

// The places at the side, the list, the folder box and the tool buttons take icons of `size`.
void SizeTheIcons(QFileDialog& dialog, int size) {
  const QSize icons(size, size);
  for (QAbstractItemView* view : dialog.findChildren<QAbstractItemView*>()) view->setIconSize(icons);
  for (QComboBox* box : dialog.findChildren<QComboBox*>()) box->setIconSize(icons);
  for (QToolButton* button : dialog.findChildren<QToolButton*>()) button->setIconSize(icons);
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
  std::optional<PlaceIcons> placeIcons;  // outlives the dialog, which uses it
  QFileDialog dialog(host ? host->GetNativeWidget() : nullptr);
  dialog.setWindowModality(Qt::ApplicationModal);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setFileMode(ModeFor(options_));
  // The toolkit's own dialog: it can be driven and closed the same way everywhere.
  QFileDialog::Options qtOptions = QFileDialog::DontUseNativeDialog;
  if (options_ & FOS_PICKFOLDERS) qtOptions |= QFileDialog::ShowDirsOnly;
  dialog.setOptions(qtOptions);
  // At 96 DPI the toolkit's own sizes are the right ones.
  const int iconSize = IconSizeFor(dialog);
  if (iconSize > kBaseIconPx) dialog.setIconProvider(&placeIcons.emplace(iconSize));
  if (!impl_->folder.isEmpty()) dialog.setDirectory(impl_->folder);
  else if (IsFolder(LastPickFolder())) dialog.setDirectory(LastPickFolder());
  else if (!impl_->defaultFolder.isEmpty()) dialog.setDirectory(impl_->defaultFolder);
  // Never the working directory, the toolkit's choice: that is the program's own folder.
  else dialog.setDirectory(QDir::homePath());
  if (!impl_->filters.isEmpty() && !(options_ & FOS_PICKFOLDERS)) dialog.setNameFilters(impl_->filters);
  if (iconSize > kBaseIconPx) SizeTheIcons(dialog, iconSize);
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
