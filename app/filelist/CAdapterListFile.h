#pragma once
// The recorded-file list: the files the user recorded, oldest first, kept in
// "data-info-files.xml". Files gone from the disk drop out when the list is loaded. The list is
// written back whenever a file is added (so a crash loses nothing already listed) and when the
// list is destroyed. Rows, their commands and the dialogs belong to the list view above it.
//
// Threading: user-interface thread only (finished files are handed over to that thread).
#include <string>
#include <vector>

#include "app/filelist/FileListItem.h"
#include "uikit/adapter/SMcAdapterBaseEx.h"

namespace SOUI {
class SWindow;
}

class CAdapterListFile : public SOUI::SMcAdapterBaseEx {
 public:
  // Loads the data file of the application data folder.
  CAdapterListFile();
  // Loads (and later writes) the data file at `dataPath`.
  explicit CAdapterListFile(std::wstring dataPath);
  ~CAdapterListFile() override;

  int getCount() override { return static_cast<int>(items_.size()); }
  void getView(int position, SOUI::SItemPanel* item, pugi::xml_node xmlTemplate) override;
  // "col1" to "col5".
  std::wstring GetColumnName(int column) override;
  bool OnDropSelection(int, SOUI::SelectionList&) override { return false; }

  // Replaces the latest item of the same path in place, or appends; then NotifyChanged and a save.
  void AddItem(const FileListItem& item);
  // Tells the observers; shows the list view with at least one item and hides it otherwise.
  void NotifyChanged();
  // The list view the rows show in (not owned); null before the main window exists.
  void SetListView(SOUI::SWindow* listView) { listView_ = listView; }
  // Writes the data file atomically (an empty list too). False when it could not be written.
  bool Save() const;

  const std::vector<FileListItem>& GetItems() const { return items_; }

 private:
  void Load();

  std::wstring dataPath_;
  SOUI::SWindow* listView_ = nullptr;
  std::vector<FileListItem> items_;
};
