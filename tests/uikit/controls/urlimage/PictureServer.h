#pragma once
// A small HTTP server on 127.0.0.1 for the image control's tests: each path answers with a
// status and a body set by the test, or stalls (headers and a first part of the body, then
// nothing until the client hangs up). It counts the requests per path and notes when a stalled
// client hung up.
#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class PictureServer {
 public:
  PictureServer();
  ~PictureServer();
  PictureServer(const PictureServer&) = delete;
  PictureServer& operator=(const PictureServer&) = delete;

  void Serve(const std::string& path, int status, std::string body);
  void Stall(const std::string& path);
  std::wstring Url(const std::string& path) const;
  // Requests of the path (its query left out) so far.
  int Requests(const std::string& path);
  bool StalledClientHungUp() const { return hungUp_.load(); }

 private:
  struct Answer {
    int status = 404;
    std::string body;
    bool stall = false;
  };
  void AcceptLoop();
  void Handle(int client);
  void StallUntilHangUp(int client);

  int listener_ = -1;
  int port_ = 0;
  std::atomic<bool> ending_{false};
  std::atomic<bool> hungUp_{false};
  std::mutex mutex_;
  std::map<std::string, Answer> answers_;
  std::map<std::string, int> requests_;
  std::vector<std::thread> clients_;
  std::thread acceptor_;
};
