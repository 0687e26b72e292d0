#pragma once
// The program's report of data it could not take as stored: a setting out of its range, a data
// file that failed to read. Plain UTF-8 text, one line per event, appended to GetDataLogPath.
// Any thread may call it; lines of concurrent callers never interleave.
#include <string>

// Appends "<local time> <line>"; a log that cannot be written, or is no regular file, is given up
// silently, as the event it reports was already handled. Never waits on the log's open.
void AppendDataLog(const std::wstring& line);
