#pragma once
// The recorded-file list: the files the user recorded, oldest first, kept in
// "data-info-files.xml", and the rows of the main window's list view, newest first. Files known
// gone from the disk (their folder is there without them) drop out when the list is loaded, and
// when a row's command finds them missing; a file whose folder is out of reach (a drive not
// mounted) keeps its row, shown as missing when used, until it comes back or the user removes it.
// The list is written back after every addition, rename and removal (so a crash loses nothing
// already listed) and when it is destroyed.
//
// Each row plays its file, opens the recommendation, and offers a menu to rename it in place,
// show it in the file manager or delete it. A rename never replaces an existing file; a deletion
// asks first, naming a file outside the recording folders by its whole path, and deletes the file
// on disk only when it is a regular file of a recorded kind and the user ticks that in the
// confirmation.
//
// Threading: user-interface thread only (finished files are handed over to that thread).
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/filelist/DeletePrompt.h"
#include "app/filelist/FileListItem.h"
#include "platform/win32/process/shell_execute.h"
#include "uikit/adapter/SMcAdapterBaseEx.h"

namespace SOUI {
class EventArgs;
class SWindow;
}  // namespace SOUI

class CAdapterListFile : public SOUI::SMcAdapterBaseEx {
 public:
  // The delete confirmation for an entry with the state of its "delete the file too" box (when it
  // offers one); answers its end code (1 confirmed) and leaves the box's last state in
  // `deleteFile`.
  using DeleteConfirmation = std::function<int(const DeletePrompt& prompt, bool& deleteFile)>;
  // The folders recordings are written to, asked at each deletion.
  using RecordingFolders = std::function<std::vector<std::wstring>()>;
  // Tells the user why a change could not be made (the lines of the message).
  using FailureReport = std::function<void(const std::vector<std::wstring>& lines)>;
  // Opens the recommendation; answers its end code.
  using RecommendOpener = std::function<int()>;

  static constexpr int kCommandRename = 301;
  static constexpr int kCommandDelete = 302;
  static constexpr int kCommandShowInFolder = 304;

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
  // When the list cannot be written the change is undone and reported: false.
  bool AddItem(const FileListItem& item);
  // Tells the observers; shows the list view with at least one item and hides it otherwise.
  void NotifyChanged();
  // The list view the rows show in (not owned); null before the main window exists.
  void SetListView(SOUI::SWindow* listView) { listView_ = listView; }
  // Who asks before a deletion; without one nothing is deleted on asking.
  void SetDeleteConfirmation(DeleteConfirmation confirm) { confirmDelete_ = std::move(confirm); }
  // Who knows the recording folders; without one every entry is named by its whole path.
  void SetRecordingFolders(RecordingFolders folders) { recordingFolders_ = std::move(folders); }
  // Who opens the recommendation for a row's edit button; without one the button does nothing.
  void SetRecommendOpener(RecommendOpener open) { openRecommend_ = std::move(open); }
  // Who hears of failures; without one they show in the program's message box.
  void SetFailureReport(FailureReport report) { reportFailure_ = std::move(report); }
  // Writes the data file atomically (an empty list too). False when it could not be written.
  bool Save() const;

  // Removes the item at a vector index (nothing beyond the end). With `ask` after the
  // confirmation, also deleting the file when it offered that and the user chose so; without, the
  // row only. A file that cannot be deleted, or a list that cannot be written, keeps the row and is
  // reported.
  void DeleteItem(size_t index, bool ask);
  // Renames the item's file to `newName` (without folder and extension) in its folder; true when
  // done or nothing had to be done, false after the failure was shown. A list that cannot be
  // written takes the file back to its old name.
  bool RenameItemFile(FileListItem& item, const std::wstring& newName);
  // True when the item's file exists; otherwise shows the missing-file message and drops the row
  // when the file is known gone.
  bool CheckItemFile(size_t index);
  // Opens the file with the desktop's handler; false when it does not exist. A desktop that cannot
  // open it (no program for it) is reported with the file's path.
  bool OpenItemFile(const std::wstring& path);
  // Shows the item's file selected in the file manager; a folder that cannot be opened is reported
  // with its path.
  void ShowItemInFolder(size_t index);

  const std::vector<FileListItem>& GetItems() const { return items_; }
  // The state the delete confirmation's box starts with: the last one the user left in this run
  // (one list per run), never stored.
  bool GetDeleteFileChoice() const { return deleteFileChoice_; }

 private:
  void Load();
  // The commands and the name field of a row, bound once when its controls are made.
  void BindRow(SOUI::SItemPanel* row);
  bool OnPlay(SOUI::EventArgs* evt);
  bool OnEdit(SOUI::EventArgs* evt);
  bool OnOperateMenu(SOUI::EventArgs* evt);
  bool OnNameEditState(SOUI::EventArgs* evt);
  void RunMenuCommand(int command, size_t index, SOUI::SWindow* row);
  // Removes the latest row of that path, tells the view and writes the list; the row comes back
  // (reported) when the list cannot be written. False then, or when no row has the path.
  bool RemovePath(const std::wstring& path);
  // Writes the list; on failure reports it and answers false.
  bool SaveOrReport();
  void ShowFailure(const std::wstring& message);
  // The line at `pathLine` names a file or a folder: the message box words it as a path.
  void ShowFailure(const std::vector<std::wstring>& lines, std::optional<size_t> pathLine = std::nullopt);
  // Starts the desktop's opener for `what` (a row's file or its folder) unless one still runs for
  // it, and reports `lines` (the second naming it) when the opener could not be started, or later
  // when it fails.
  void OpenOnce(const std::wstring& what, SHELLEXECUTEINFOW& info, std::vector<std::wstring> lines);

  std::wstring dataPath_;
  SOUI::SWindow* listView_ = nullptr;
  std::vector<FileListItem> items_;
  DeleteConfirmation confirmDelete_;
  RecordingFolders recordingFolders_;
  FailureReport reportFailure_;
  RecommendOpener openRecommend_;
  bool deleteFileChoice_ = false;
  // Held while the list lives: an opener's late failure finds the list gone through it.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  // What an opener still runs for: a second press meanwhile (a double click) starts no second one.
  std::set<std::wstring> opening_;
};
