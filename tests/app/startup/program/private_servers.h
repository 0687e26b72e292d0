#pragma once
// An X server and a sound server of a test's own, made as the test scripts make theirs (a dummy
// Xorg with two 1920x1080 monitors side by side; PulseAudio with a null sink as the default), for
// a test that freezes or ends them under the program. While they live, this process's DISPLAY and
// PULSE_SERVER name them, so the program and the test's own helpers use them; the variables are
// put back as they were when the servers go. Both servers are bound to the test's process.
//
// Threading: the test's thread.
#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <string>

namespace program_test {

class PrivateServers {
 public:
  // Logs and the sound server's socket go into `folder`.
  explicit PrivateServers(const std::filesystem::path& folder);
  ~PrivateServers();
  PrivateServers(const PrivateServers&) = delete;
  PrivateServers& operator=(const PrivateServers&) = delete;

  // Both answer.
  bool Ready() const { return ready_; }
  // The X server ends as at the end of a session (SIGTERM), and is waited for. The test must hold
  // no Xlib connection to it then: Xlib would end the test's process.
  void EndXServer();
  // The sound server stops answering (SIGSTOP), or answers again.
  void FreezeSound();
  void ThawSound();
  // The sound server is killed, as when it crashes, and waited for; and started again on the same
  // socket, as its supervisor would. Whether it answers again.
  void KillSound();
  bool RestartSound();

 private:
  bool StartXServer(const std::filesystem::path& folder);
  bool StartSound(const std::filesystem::path& folder);

  std::filesystem::path folder_;
  pid_t xserver_ = -1;
  pid_t sound_ = -1;
  bool ready_ = false;
  std::optional<std::string> oldDisplay_, oldPulseServer_;
};

}  // namespace program_test
