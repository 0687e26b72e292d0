#pragma once
// A desktop scaled by its X resources, as a desktop's scaling setting writes them: the root
// window's resources say `Xft.dpi` while the object lives (144 is 150 %, 192 is 200 %), and the
// former text comes back after. Programs read it as they start, so a test starts its program (or
// runs itself again, see RunThisTestAgain) while it lives.
#include <cstdlib>
#include <string>
#include <vector>

struct _XDisplay;

// Set in such a child: its windows are laid out in dp, as the program lays them out, so that they
// take the desktop's scale (a test's own layouts are in pixels).
inline constexpr char kScaledRun[] = "VELMARIS_SCALED_RUN";
inline bool InAScaledRun() { return std::getenv(kScaledRun) != nullptr; }

class ServerDpi {
 public:
  explicit ServerDpi(int dpi);
  ~ServerDpi();
  ServerDpi(const ServerDpi&) = delete;
  ServerDpi& operator=(const ServerDpi&) = delete;

 private:
  void Set(const std::string& text);

  _XDisplay* display_;
  std::string former_;
};

// A GoogleTest test of this program ("Suite.Name") alone, in a child process bound to this one, with
// `extraEnv` ("NAME=value") added to this process's environment and kScaledRun set; its exit code
// (-1 when it did not end by itself). RunThisTestAgain runs the running test so.
int RunTestInChild(const std::string& test, const std::vector<std::string>& extraEnv);
// Runs that test in a child on a desktop scaled to each of `dpis` in turn, and expects it to pass
// there; a failure names its DPI.
void ExpectPassesAtEachDpi(const std::string& test, const std::vector<int>& dpis);
int RunThisTestAgain(const std::vector<std::string>& extraEnv);
// Runs the running test so on a desktop at 150 % and then at 200 %; each run must pass.
void RunThisTestAgainAtEachScale();
