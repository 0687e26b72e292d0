#include "platform/kit/res/SResProviderPE.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include "platform/kit/core/kit_string.h"

namespace SOUI {

SResProviderPE::SResProviderPE() = default;

BOOL SResProviderPE::Init(HINSTANCE) {
  index_.clear();
  QDir root(QString::fromLatin1(kResourceRoot));
  for (const QFileInfo& typeDir : root.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot)) {
    std::wstring type = ToUpperW(typeDir.fileName().toStdWString());
    QDirIterator it(typeDir.filePath(), QDir::Files);
    while (it.hasNext()) {
      QFileInfo file(it.next());
      // Names may hold dots ("ft-wryh-12.5"); only the last suffix is the file kind.
      QString name = file.suffix().isEmpty() ? file.fileName() : file.completeBaseName();
      index_[{type, ToUpperW(name.toStdWString())}] = file.filePath();
    }
  }
  return TRUE;
}

bool SResProviderPE::HasResource(const std::wstring& type, const std::wstring& name) const {
  return index_.count({ToUpperW(type), ToUpperW(name)}) > 0;
}

QByteArray SResProviderPE::GetRawBuffer(const std::wstring& type, const std::wstring& name) const {
  auto it = index_.find({ToUpperW(type), ToUpperW(name)});
  if (it == index_.end()) return QByteArray();
  QFile f(it->second);
  if (!f.open(QIODevice::ReadOnly)) return QByteArray();
  return f.readAll();
}

}  // namespace SOUI
