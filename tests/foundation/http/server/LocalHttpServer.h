#pragma once
// The tests' own HTTP and HTTPS server on 127.0.0.1 (http_test_server.py), started once per test
// process on free ports with a fresh test CA, and stopped when the process ends.
#include <string>

class LocalHttpServer {
 public:
  // Starts the server on first use; a failed start ends the test process with a message.
  static LocalHttpServer& Get();

  std::string HttpUrl(const std::string& path) const;
  std::string HttpsUrl(const std::string& path) const;
  // HTTPS with a certificate of the test CA that names another host.
  std::string WrongHostUrl(const std::string& path) const;
  // The test CA's certificate, and the certificate of a CA that signed nothing here.
  std::string CaPath() const { return m_folder + "/ca.pem"; }
  std::string OtherCaPath() const { return m_folder + "/other-ca.pem"; }
  // A fresh folder for a test's files, inside the server's temporary folder.
  std::string NewFolder();
  // The server's /log: the /file and /pages requests it had, one line each.
  std::string RequestLog() const;
  // The HTTP address of a file written inside the server's folder (see NewFolder).
  std::string PageUrl(const std::string& file) const;
  // Requests to /collect/<name>... are noted in the collection <name>; held, they get no answer
  // until released. Collected gives the notes as a JSON list of {"method", "path", "query",
  // "form", "body", "headers"}, the query and a form body decoded into objects of texts, the body
  // as it came and the headers as [name, value] pairs.
  void Hold(const std::string& name) const { Get("/hold/" + name); }
  void Release(const std::string& name) const { Get("/release/" + name); }
  std::string Collected(const std::string& name) const { return Get("/collected/" + name); }

  ~LocalHttpServer();

 private:
  LocalHttpServer();
  LocalHttpServer(const LocalHttpServer&) = delete;
  LocalHttpServer& operator=(const LocalHttpServer&) = delete;
  // The body of a plain GET of the HTTP port; empty when the server does not answer.
  std::string Get(const std::string& path) const;

  std::string m_folder;
  int m_pid = -1;
  int m_httpPort = 0;
  int m_httpsPort = 0;
  int m_wrongHostPort = 0;
  int m_folders = 0;
};
