#pragma once
// Showing a file selected in the desktop's file manager: the freedesktop FileManager1 service on
// the user's session bus is asked to show the item; without that service the file's folder is
// opened with the desktop's handler instead. The request is sent without waiting for the file
// manager, so a slow one never holds up the caller.
// Threading: the thread that runs the Qt event loop.
#include <string>

#include "platform/win32/shell/handles.h"

// False when neither the service nor the folder's handler could be asked. With `opener`, the
// process handle of the desktop's opener is left there when the folder went to it (null when the
// service was asked); the caller closes it.
bool ShowItemInFileManager(const std::string& nativePath, HANDLE* opener = nullptr);
