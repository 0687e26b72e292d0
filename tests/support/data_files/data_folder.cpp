#include "tests/support/data_files/data_folder.h"

#include <pugixml.hpp>

#include <filesystem>
#include <sstream>

#include "app/helpers/text_conversions.h"
#include "app/paths/app_folders.h"
#include "fuzz/fuzz_check.h"
#include "modes/memo/IXmlObject.h"
#include "platform/win32/profile/atomic_file.h"

namespace fs = std::filesystem;

void EmptyDataFolder() {
  const fs::path folder = WideToOem(GetAppDataDir());
  std::error_code error;
  fs::remove_all(folder, error);
  EnsureAppFolders();
}

void PutDataFile(const std::wstring& path, const std::string& bytes) {
  Promise(WriteFileAtomically(WideToOem(path), bytes), "the data file is written for the check");
}

std::string DataFileBytes(const std::wstring& path) { return ReadWholeFile(WideToOem(path)).value_or(""); }

std::string SavedXml(IXmlObject& object) {
  pugi::xml_document doc;
  object.Save(doc);
  std::ostringstream text;
  doc.save(text, "", pugi::format_raw);
  return text.str();
}
