#include "tests/foundation/http/server/LocalHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <thread>

extern char** environ;

namespace {

constexpr auto kStartWait = std::chrono::seconds(60);
constexpr auto kPoll = std::chrono::milliseconds(50);

[[noreturn]] void Fail(const std::string& what) {
  std::fprintf(stderr, "local HTTP server: %s\n", what.c_str());
  std::exit(2);
}

std::map<std::string, int> ReadPorts(const std::string& file) {
  std::map<std::string, int> ports;
  std::ifstream in(file);
  std::string line;
  while (std::getline(in, line)) {
    const auto equals = line.find('=');
    if (equals != std::string::npos) ports[line.substr(0, equals)] = std::stoi(line.substr(equals + 1));
  }
  return ports;
}

std::string Url(const char* scheme, int port, const std::string& path) {
  return std::string(scheme) + "://127.0.0.1:" + std::to_string(port) + path;
}

}  // namespace

LocalHttpServer& LocalHttpServer::Get() {
  static LocalHttpServer server;
  return server;
}

LocalHttpServer::LocalHttpServer() {
  // Requests must go straight to 127.0.0.1, never through a proxy of the environment.
  for (const char* name : {"http_proxy", "https_proxy", "HTTPS_PROXY", "all_proxy", "ALL_PROXY"}) unsetenv(name);
  setenv("no_proxy", "*", 1);

  char folderTemplate[] = "/tmp/velmaris-http-XXXXXX";
  if (mkdtemp(folderTemplate) == nullptr) Fail("no temporary folder");
  m_folder = folderTemplate;

  std::string script = VELMARIS_HTTP_TEST_SERVER;
  std::string option = "--folder";
  // scripts/test names the interpreter itself, past any shim of a version manager on PATH.
  const char* chosen = getenv("VELMARIS_TEST_PYTHON");
  std::string python = chosen && *chosen ? chosen : "python3";
  char* argv[] = {python.data(), script.data(), option.data(), m_folder.data(), nullptr};
  pid_t pid = 0;
  if (posix_spawnp(&pid, python.c_str(), nullptr, nullptr, argv, environ) != 0) Fail("python3 did not start");
  m_pid = pid;

  const std::string portFile = m_folder + "/ports";
  const auto deadline = std::chrono::steady_clock::now() + kStartWait;
  while (!std::filesystem::exists(portFile)) {
    int status = 0;
    if (waitpid(m_pid, &status, WNOHANG) == m_pid) Fail("the server script ended early");
    if (std::chrono::steady_clock::now() > deadline) Fail("no ports after a minute");
    std::this_thread::sleep_for(kPoll);
  }
  const auto ports = ReadPorts(portFile);
  m_httpPort = ports.at("http");
  m_httpsPort = ports.at("https");
  m_wrongHostPort = ports.at("https_wrong_host");
}

LocalHttpServer::~LocalHttpServer() {
  if (m_pid > 0) {
    kill(m_pid, SIGTERM);
    int status = 0;
    waitpid(m_pid, &status, 0);
  }
  std::error_code ignored;
  std::filesystem::remove_all(m_folder, ignored);
}

std::string LocalHttpServer::HttpUrl(const std::string& path) const { return Url("http", m_httpPort, path); }

std::string LocalHttpServer::HttpsUrl(const std::string& path) const { return Url("https", m_httpsPort, path); }

std::string LocalHttpServer::WrongHostUrl(const std::string& path) const {
  return Url("https", m_wrongHostPort, path);
}

std::string LocalHttpServer::RequestLog() const { return Get("/log"); }

std::string LocalHttpServer::Get(const std::string& path) const {
  const int s = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<uint16_t>(m_httpPort));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  std::string answer;
  if (connect(s, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) {
    const std::string request = "GET " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n";
    if (write(s, request.data(), request.size()) == static_cast<ssize_t>(request.size())) {
      char buffer[4096];
      ssize_t got;
      while ((got = read(s, buffer, sizeof buffer)) > 0) answer.append(buffer, static_cast<size_t>(got));
    }
  }
  close(s);
  const size_t body = answer.find("\r\n\r\n");
  return body == std::string::npos ? std::string() : answer.substr(body + 4);
}

std::string LocalHttpServer::PageUrl(const std::string& file) const {
  return HttpUrl("/pages/" + std::filesystem::relative(file, m_folder).string());
}

std::string LocalHttpServer::NewFolder() {
  const std::string folder = m_folder + "/t" + std::to_string(++m_folders);
  std::filesystem::create_directories(folder);
  return folder;
}
