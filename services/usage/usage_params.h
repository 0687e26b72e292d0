#pragma once
// The texts of a finished recording's usage event ("1"): what was recorded, how, and with which
// watermarks. Stateless; user-interface thread (the builders live there).
#include <string>

#include "foundation/json/CjJsonCpp.h"

class CFileSetting;
class IModeBuilder;
struct FileListItem;
struct ResolutionPreset;

struct WtmrkCounts {
  int time = 0;
  int pic = 0;
  int text = 0;
};

// What the recording's builder tells of it.
struct RecordingShape {
  int modeType = -1;
  int canvasWidth = 0;
  int canvasHeight = 0;
  WtmrkCounts wtmrks;
};

// "full_screen", "application_window", "custom_area", "camera", "multiple_screen", "sound";
// "other" for any other type.
std::wstring ModeTypeToUsageName(int modeType);
// The adaptive size as the canvas's "%dx%d", a scaled one as the canvas times the factor rounded
// to whole pixels; empty for a fixed size.
std::wstring ResolutionUsageText(const ResolutionPreset& preset, int canvasWidth, int canvasHeight);
// "time(%d)、pic(%d)、text(%d)".
std::wstring FormatWtmrkCounts(const WtmrkCounts& counts);
// The watermark sources of that builder (none while the settings' watermark switch is off): an
// image counts as pic, a text as time when it shows the time and as text otherwise.
WtmrkCounts CountWtmrks(IModeBuilder* builder, const CFileSetting& setting);
// Mode, canvas and watermarks of the recording's builder (null: mode -1, nothing else).
RecordingShape ShapeOfRecording(IModeBuilder* builder, const CFileSetting& setting);
// The "ext_data" texts of event "1".
CjJsonCpp UsageEventParams(const FileListItem& item, const CFileSetting& setting, const RecordingShape& shape);
