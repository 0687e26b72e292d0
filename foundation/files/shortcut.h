#pragma once
// Shortcut creation (a desktop entry on this system). Any thread.
#include <string>

// Creates the link's folder when missing; false when it cannot be made or the link not written.
bool CreateShortcut(const std::wstring& linkPath, const std::wstring& targetPath, const std::wstring& arguments,
                    const std::wstring& description, const std::wstring& iconPath, int iconIndex);
