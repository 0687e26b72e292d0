#pragma once
// The program's data folder: the folder named kDataFolderName in the common application data
// folder, which is $XDG_DATA_HOME (~/.local/share) here. Thread-safe.
#include <filesystem>

inline constexpr wchar_t kDataFolderName[] = L"VelmarisKorbLy";

// The data folder's path (it may not exist yet).
std::filesystem::path DataFolderPath();
