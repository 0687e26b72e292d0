#pragma once
// The texts the recorded-file list shows the user.

inline constexpr wchar_t kFileListBoxTitle[] = L"提示";
inline constexpr wchar_t kFileListBoxOk[] = L"确定";
inline constexpr wchar_t kRenameIllegalName[] = L"重命名失败，文件名含有非法字符";
inline constexpr wchar_t kRenameTargetExists[] = L"重命名失败，已存在该文件";
inline constexpr wchar_t kRenameFailed[] = L"重命名失败";
inline constexpr wchar_t kDeleteFailed[] = L"删除失败，文件无法删除";
inline constexpr wchar_t kReasonReadOnly[] = L"文件只读或没有权限";
inline constexpr wchar_t kReasonInUse[] = L"文件正被其他程序使用";
inline constexpr wchar_t kReasonFolder[] = L"这是文件夹，不是文件";
inline constexpr wchar_t kReasonErrorCode[] = L"错误代码：";
inline constexpr wchar_t kListWriteFailed[] = L"文件列表无法保存，列表未更改";
inline constexpr wchar_t kFileMissing[] = L"文件不存在!";
inline constexpr wchar_t kFileMissingOk[] = L"確定";
inline constexpr wchar_t kOpenFileFailed[] = L"文件打开失败!";
inline constexpr wchar_t kOpenFolderFailed[] = L"文件夹打开失败!";
inline constexpr wchar_t kOpenFailedHint[] = L"请确认系统中有可以打开它的程序。";
inline constexpr wchar_t kMenuRename[] = L"重命名";
inline constexpr wchar_t kMenuShowInFolder[] = L"文件位置";
inline constexpr wchar_t kMenuDelete[] = L"删除";
