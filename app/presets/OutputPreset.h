#pragma once
// One output format: a container name with the choices the settings offer for it (sizes for a
// video format, bit rates or quality levels for an audio format, nothing for an image format).
//
// Threading: plain values; copies may be used on any thread.
#include <string>
#include <vector>

// The categories the settings dialog asks for its three format lists.
constexpr int kPresetCategoryVideo = -999997;
constexpr int kPresetCategoryImage = -999996;
constexpr int kPresetCategoryAudio = -999998;

// A size a video format can be written at; -1 x -1 keeps the source's size.
struct OutputPresetEntry {
  int id = 0;
  std::wstring label;
  std::wstring sizeText;
  int width = 0;
  int height = 0;
};

// An audio choice: `value` is the bit rate in kbit/s, the encoder's quality level for the
// formats that take one, or 0 where nothing can be set.
struct OutputPresetOption {
  int formatId = 0;
  std::wstring text;
  double value = 0;
};

struct OutputPreset {
  int formatId = 0;
  std::wstring name;  // upper case; the file extension is its lower case
  int category = 0;
  bool listed = false;  // offered in the settings dialog's format lists
  int optionCount = 0;  // valid leading entries of the list the category uses
  std::vector<OutputPresetEntry> resolutions;
  std::vector<OutputPresetOption> bitrates;
};

// Copies the header and the first `optionCount` entries of both lists; anything past that count
// is not part of the preset and is not carried over.
void CopyOutputPreset(OutputPreset& target, const OutputPreset& source);
