#include "tests/uikit/controls/urlimage/PictureServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

namespace {

constexpr int kPollMs = 50;
constexpr char kStallStart[] = "0123456789";
constexpr int kStallLength = 100000;

bool SendAll(int socket, const std::string& data) {
  size_t sent = 0;
  while (sent < data.size()) {
    const ssize_t n = send(socket, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
    if (n <= 0) return false;
    sent += static_cast<size_t>(n);
  }
  return true;
}

std::string Head(int status, size_t length) {
  return "HTTP/1.1 " + std::to_string(status) + " X\r\nContent-Length: " + std::to_string(length) +
         "\r\nConnection: close\r\n\r\n";
}

}  // namespace

PictureServer::PictureServer() {
  listener_ = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t size = sizeof address;
  if (listener_ < 0 || bind(listener_, reinterpret_cast<sockaddr*>(&address), size) != 0 || listen(listener_, 16) != 0 ||
      getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &size) != 0)
    throw std::runtime_error("picture server: no listening socket");
  port_ = ntohs(address.sin_port);
  acceptor_ = std::thread([this] { AcceptLoop(); });
}

PictureServer::~PictureServer() {
  ending_ = true;
  acceptor_.join();
  for (std::thread& client : clients_) client.join();
  close(listener_);
}

void PictureServer::Serve(const std::string& path, int status, std::string body) {
  std::lock_guard guard(mutex_);
  answers_[path] = Answer{status, std::move(body), false};
}

void PictureServer::Stall(const std::string& path) {
  std::lock_guard guard(mutex_);
  answers_[path] = Answer{200, std::string(), true};
}

std::wstring PictureServer::Url(const std::string& path) const {
  const std::string url = "http://127.0.0.1:" + std::to_string(port_) + path;
  return std::wstring(url.begin(), url.end());
}

int PictureServer::Requests(const std::string& path) {
  std::lock_guard guard(mutex_);
  return requests_[path];
}

void PictureServer::AcceptLoop() {
  while (!ending_) {
    pollfd waiting{listener_, POLLIN, 0};
    if (poll(&waiting, 1, kPollMs) <= 0) continue;
    const int client = accept(listener_, nullptr, nullptr);
    if (client < 0) continue;
    clients_.emplace_back([this, client] { Handle(client); });
  }
}

void PictureServer::Handle(int client) {
  std::string request;
  char buffer[4096];
  while (request.find("\r\n\r\n") == std::string::npos && !ending_) {
    pollfd waiting{client, POLLIN, 0};
    if (poll(&waiting, 1, kPollMs) <= 0) continue;
    const ssize_t n = recv(client, buffer, sizeof buffer, 0);
    if (n <= 0) break;
    request.append(buffer, static_cast<size_t>(n));
  }
  // "GET /path?query HTTP/1.1"
  const size_t start = request.find(' ') + 1;
  std::string path = request.substr(start, request.find(' ', start) - start);
  path = path.substr(0, path.find('?'));
  Answer answer;
  {
    std::lock_guard guard(mutex_);
    ++requests_[path];
    if (auto found = answers_.find(path); found != answers_.end()) answer = found->second;
  }
  if (answer.stall) {
    StallUntilHangUp(client);
  } else {
    SendAll(client, Head(answer.status, answer.body.size()) + answer.body);
  }
  close(client);
}

void PictureServer::StallUntilHangUp(int client) {
  SendAll(client, Head(200, kStallLength) + kStallStart);
  char buffer[256];
  while (!ending_) {
    pollfd waiting{client, POLLIN, 0};
    if (poll(&waiting, 1, kPollMs) <= 0) continue;
    if (recv(client, buffer, sizeof buffer, 0) <= 0) {
      hungUp_ = true;
      return;
    }
  }
}
