#include "platform/win32/folders/data_folder.h"

#include "platform/win32/folders/xdg_dirs.h"
#include "platform/win32/shell/native_text.h"

std::filesystem::path DataFolderPath() { return XdgDataHome() / NativeFromWide(kDataFolderName); }
