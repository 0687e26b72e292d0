#pragma once
// Who wants the screen grabbed. The sources that grab the screen on threads of their own (monitor
// and window capture) take pictures only while a recording runs or a preview on the screen shows
// them; otherwise their threads sleep, so that a recorder at rest costs nothing. While only a
// preview looks, they grab at a lower pace, and only when the screen changed.
//
// Threading: every function may be called from any thread.
#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <vector>

enum class CapturePace {
  Asleep,     // nobody looks and nothing records
  Preview,    // a preview on the screen shows the pictures
  Recording,  // an output takes libobs's video, or one is starting
};

namespace capture_demand {

using Clock = std::chrono::steady_clock;

// Counted: a preview on the screen adds one while it is there.
void AddViewer();
void RemoveViewer();

CapturePace Pace();

// Waits for a capture thread's next grab: until `next` while pictures are wanted, for as long as
// they are not, and no longer once a recording starts. Calls `rest` before each sleep for want of
// pictures, however the want ended (the last preview gone while the thread waited for its next
// grab, too). Returns the pace of the grab to come, and sets `fresh` when the thread slept or a
// recording started meanwhile: that grab must take a picture whatever changed. Returns Asleep
// once `running` is false.
CapturePace AwaitNextGrab(const std::atomic<bool>& running, Clock::time_point next, bool* fresh,
                          const std::function<void()>& rest);
// Wakes the waiting capture threads to look at `running` again.
void WakeAll();

// A capture thread's count of grabs, attached while the thread runs, so that a recording's start
// can wait for a new picture of each.
void Attach(const std::atomic<std::uint64_t>* grabs);
void Detach(const std::atomic<std::uint64_t>* grabs);
// Called after each grab that took a picture, the thread's count already raised.
void NoteGrab();
// Raised at each picture any capture thread takes: a preview redraws when it moved.
std::uint64_t PictureSerial();

// Held by an output while it starts: the capture threads grab at the recording pace at once, and
// WaitForPictures lets the output wait until each of them took a new picture, so that the
// recording's first frame shows the screen of its start and not one from before the rest. Once
// the output takes libobs's video, that keeps the pace.
class RecordingStart {
 public:
  RecordingStart();
  ~RecordingStart();
  // At most `limit`; a capture thread that ends meanwhile is waited for no more.
  void WaitForPictures(std::chrono::milliseconds limit);
  // Then until libobs has drawn a frame with those pictures, at most `limit`: a capture woken from
  // rest makes the first frame that draws it slow (its picture uploaded anew), and a recording
  // begun in that frame would miss the time it takes at its start.
  void WaitUntilDrawn(std::chrono::milliseconds limit);
  RecordingStart(const RecordingStart&) = delete;
  RecordingStart& operator=(const RecordingStart&) = delete;

 private:
  std::vector<const std::atomic<std::uint64_t>*> waited_;
  std::vector<std::uint64_t> before_;
};

}  // namespace capture_demand
