#pragma once
// The main canvas read back into memory each time libobs has drawn it, for the recording output.
// libobs's own way converts the canvas to the output's YUV format in shader passes and reads the
// planes back; a software renderer samples the whole picture pixel by pixel for it, which took
// about as much of the processor as everything else of a 1080p recording. Read in the canvas's own
// storage order the picture is one memory copy, and the output converts it on the processor.
//
// A private source on the last output channel, drawn after every other one, reads the canvas while
// a CanvasReader is alive, and keeps the last few pictures with the time of the frame each was
// drawn for. libobs's frames still come to the output (at a token size, see CObsCore) for their
// times: its pauses, lags and dropped frames stay libobs's.
//
// Threading: pictures are read back on libobs's graphics thread and used on any thread.
#include <cstdint>
#include <functional>

struct CanvasPicture {
  const std::uint8_t* rgba = nullptr;  // rows of width * 4 bytes, top row first
  int width = 0;
  int height = 0;
  std::uint64_t frameTimeNs = 0;
};

class CanvasReader {
 public:
  // The canvas is read from the next frame libobs draws. Needs libobs started, with the capture
  // modules registered.
  CanvasReader();
  ~CanvasReader();  // stops reading
  CanvasReader(const CanvasReader&) = delete;
  CanvasReader& operator=(const CanvasReader&) = delete;

  // The pictures kept stay usable; no more are read for this reader.
  void StopReading();

  // Calls `use` with the picture drawn last for a frame at or before `frameTimeNs`, or with the
  // oldest one kept when every kept one is later (the reader fell behind); the picture stays as it
  // is during the call. False, without a call, when no picture was read yet.
  bool Use(std::uint64_t frameTimeNs, const std::function<void(const CanvasPicture&)>& use) const;

 private:
  bool reading_ = false;  // guarded by the pictures' lock
};
