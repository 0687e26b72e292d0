#pragma once
// Showing a file selected in the desktop's file manager: the freedesktop FileManager1 service on
// the user's session bus is asked to show the item; without that service the file's folder is
// opened with the desktop's handler instead. The request is sent without waiting for the file
// manager, so a slow one never holds up the caller.
// Threading: the thread that runs the Qt event loop.
#include <string>

// False when neither the service nor the folder's handler could be asked.
bool ShowItemInFileManager(const std::string& nativePath);
