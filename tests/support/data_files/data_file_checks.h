#pragma once
// The checks of the program's own data files. Each writes `bytes` as its file in the data folder
// (emptied first), loads it through the program's loader and holds the loader to its promises:
// every loaded value in its range, and what it then saves loads again to the same records, saved
// the same again. A broken promise aborts with its text (see fuzz/fuzz_check.h). The data folder
// must be a scratch one (HOME pointing elsewhere than the user's).
#include <string>

// "timer-queue-job.xml" through the scheduled recordings' manager, on a fixed clock.
void CheckTimerQueue(const std::string& bytes);
// "data-info-modes.xml" through the mode set holding the program's modes.
void CheckModeList(const std::string& bytes);
// "data-info-files.xml" through the recorded-file list.
void CheckFileList(const std::string& bytes);
// "setting.ini" through the settings record.
void CheckSettingFile(const std::string& bytes);
