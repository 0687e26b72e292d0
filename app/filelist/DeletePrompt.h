#pragma once
// What the confirmation before a list entry goes tells and offers. The list names whatever its
// data file holds (a data folder restored from another machine, or written by another program):
// the confirmation shows a recording in a recording folder by its name, anything else by its whole
// path, and offers to delete from disk only a regular file of a kind the program writes. A path
// that is not absolute is shown as it stands and names nothing on disk.
//
// Threading: stateless; any thread.
#include <string>
#include <vector>

struct DeletePrompt {
  std::wstring name;             // the file's name without folder and extension, or its whole path
  bool wholePath = false;        // `name` is the whole path
  bool folder = false;           // the entry names a folder
  bool offerDeleteFile = false;  // the "delete the file too" box is offered
};

// The prompt for the entry at `path`; `recordingFolders` are the folders recordings are written to
// (a trailing '/' or none).
DeletePrompt MakeDeletePrompt(const std::wstring& path, const std::vector<std::wstring>& recordingFolders);
