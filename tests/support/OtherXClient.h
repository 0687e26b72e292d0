#pragma once
// Another X client of the test display that grabs keys on the root window, as a second program
// holding a global shortcut would. Its grabs end with it.
struct _XDisplay;

class OtherXClient {
 public:
  OtherXClient();
  ~OtherXClient();
  OtherXClient(const OtherXClient&) = delete;
  OtherXClient& operator=(const OtherXClient&) = delete;

  // Whether the server gave this client the key of `keysym` with exactly `mask` held.
  bool Grab(unsigned long keysym, unsigned mask);

 private:
  _XDisplay* display_;
};
