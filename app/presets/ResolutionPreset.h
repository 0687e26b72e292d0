#pragma once
// An output size: id -1 records at the scene's canvas size, id 0 at the canvas size times
// `scale`, every other id at `width` x `height`.
#include <string>

struct ResolutionPreset {
  int id = 0;
  float scale = 0;
  int width = 0;
  int height = 0;
  std::wstring displayText;
  std::wstring key;
};
