#pragma once
// The time text of a text source. The format comes from a file the user can edit, so it is data:
// only fields "%d" with an optional zero flag and width ("%04d", "%02d") are filled, in the fixed
// order year, month, day, hour, minute, second; every other character, and any field after the
// sixth, stands as written.
//
// Threading: pure function.
#include <ctime>
#include <string>

std::string FormatTimeText(const std::string& format, const std::tm& time);
