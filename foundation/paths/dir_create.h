#pragma once
// Creation of folder chains. Stateless; any thread may call them.
#include <string>

inline constexpr int kDirTreeNullPath = 22;

// 0 on success (also when the folder already existed), -1 on failure (the folders made so far
// stay), kDirTreeNullPath for a null path.
int CreateDirTree(const wchar_t* path);
int CreateDirTreeA(const char* path);
// 0 when the folder exists or was created, else -1.
int EnsureDir(const std::wstring& folder);
// 0 when the path exists or its folder exists or was created, else -1.
int EnsureParentDir(const std::wstring& filePath);
// Creates every missing folder of the path; true when the path exists afterwards.
bool CreateDirChain(const std::wstring& path);
