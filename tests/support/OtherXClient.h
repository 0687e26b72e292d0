#pragma once
// Another X client of the test display that grabs keys on the root window, as a second program
// holding a global shortcut would, and reads the clipboard as a second program pasting would. Its
// grabs end with it.
#include <string>

struct _XDisplay;

class OtherXClient {
 public:
  OtherXClient();
  ~OtherXClient();
  OtherXClient(const OtherXClient&) = delete;
  OtherXClient& operator=(const OtherXClient&) = delete;

  // Whether the server gave this client the key of `keysym` with exactly `mask` held.
  bool Grab(unsigned long keysym, unsigned mask);

  // Asks the owner of the CLIPBOARD selection for its text as UTF-8. The owner answers from its
  // event loop: poll ClipboardAnswer while that loop runs (false until the answer came; then the
  // text, empty when the owner had none or there is no owner).
  void RequestClipboardText();
  bool ClipboardAnswer(std::string& utf8);

 private:
  _XDisplay* display_;
  unsigned long requestor_ = 0;
};
