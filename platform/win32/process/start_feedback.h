#pragma once
// The sign that the desktop is starting something for the program: the busy cursor (an arrow with
// a watch) over every window of the program, as the shell shows it after an "open", so that a
// person sees the click was taken while the desktop looks for a program to open the item with. It
// lasts while any feedback object lives, kFeedbackMs at the most for each: an opener that runs the
// program it chose itself lives as long as that program.
//
// Threading: the thread of the Qt event loop.
#include <memory>

class QTimer;

class StartFeedback {
 public:
  // Much longer than the slowest search for a program that finds none (some 13 s).
  static constexpr int kFeedbackMs = 30000;

  // Nothing is shown without a graphical application.
  StartFeedback();
  ~StartFeedback();
  StartFeedback(const StartFeedback&) = delete;
  StartFeedback& operator=(const StartFeedback&) = delete;

  // Takes this object's share of the feedback away now; the destructor does nothing more then.
  void End();

 private:
  std::unique_ptr<QTimer> bound_;
  bool shown_ = false;
};
