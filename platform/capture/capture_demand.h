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
  Recording,  // a recording takes libobs's video, or one is starting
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

// Counted: a recording output adds one from the moment it takes libobs's video until it ends.
// Capture threads must not ask libobs whether its video is taken: libobs frees that state while
// it resets the video, and the engine resets it at every change of mode.
void AddRecording();
void RemoveRecording();

// A capture, attached from the moment it is shown (before its thread has its X connection) until
// its thread ends, so that a recording's start can wait for its next try at a picture. `capture`
// only names it.
void Attach(const void* capture);
void Detach(const void* capture);
// Called after each try at a picture, `pictured` when it took one and handed it on: a try that
// cannot take any (its window gone) must not hold a start back.
void NoteTry(const void* capture, bool pictured);
// Called after each grab that took a picture.
void NoteGrab();
// Raised at each picture any capture thread takes: a preview redraws when it moved.
std::uint64_t PictureSerial();

// Held by an output while it starts: the capture threads grab at the recording pace at once, and
// WaitForPictures lets the output wait until each of them, and each that the recording's scene
// starts as it is shown, tried for a new picture, so that the recording's first frame shows the
// screen of its start and not one from before the rest, nor none at all from a capture that a
// busy machine held up. Once the output takes libobs's video, its AddRecording keeps the pace.
class RecordingStart {
 public:
  RecordingStart();
  ~RecordingStart();
  // At most `limit`, a bound for a capture that hangs; a capture that ends meanwhile is waited for
  // no more.
  void WaitForPictures(std::chrono::milliseconds limit);
  // Then until libobs has drawn a frame with those pictures, at most `limit`: a capture woken from
  // rest makes the first frame that draws it slow (its picture uploaded anew), and a recording
  // begun in that frame would miss the time it takes at its start.
  void WaitUntilDrawn(std::chrono::milliseconds limit);
  // libobs's frames of a time before this (its clock) may show the screen from before the start:
  // a frame whose render began before the pictures waited for were handed on, and still on its
  // way to the outputs, carries an earlier time. 0 when no picture was waited for.
  std::uint64_t FirstPictureTime() const { return firstPictureNs_; }
  RecordingStart(const RecordingStart&) = delete;
  RecordingStart& operator=(const RecordingStart&) = delete;

 private:
  struct Waited {
    std::uint64_t attachment;  // which attachment of a capture
    std::uint64_t tries;       // its tries when the start began
  };
  std::vector<Waited> waited_;
  std::uint64_t attachedBefore_ = 0;  // the attachments made before the start
  bool pictured_ = false;             // some capture was waited for
  std::uint64_t startNs_ = 0;         // when the start began, libobs's clock
  std::uint64_t firstPictureNs_ = 0;
};

}  // namespace capture_demand
