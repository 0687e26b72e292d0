#pragma once
// One reusable HTTP request over libcurl's easy interface: URL, certificate file, time-outs,
// header list and proxy; the transfer runs synchronously on the calling thread and collects the
// response body in memory. Perform runs fixed virtual steps (Prepare, SetOptions,
// SetMethodOptions, SetExtraOptions, the transfer, OnPerformed) that derived requests override.
// A failure is false plus the error text; an HTTP status of 400 or more is a failure too (the
// body keeps the server's page), and so is a reply longer than the request's reply limit, whose
// transfer ends there. The server's certificate and host name are always verified
// against the system's CA store; a certificate path adds that CA file to it.
//
// Threading: one thread configures and runs a request; any thread may read isBusy, which is
// atomic. The destructor does not wait for a transfer on another thread.
#include <curl/curl.h>

#include <atomic>
#include <cstddef>
#include <string>

#include "foundation/errors/CUniteBase.h"

class CCurlHttpBase : public CUniteBase {
 public:
  // Used when the request's own time-out is 0.
  static constexpr int kDefaultConnectTimeoutMs = 30 * 1000;
  static constexpr int kDefaultTimeoutMs = 5 * 60 * 1000;

  CCurlHttpBase();
  CCurlHttpBase(const std::string& url, const std::string& caPath, int connectTimeoutMs, int timeoutMs,
                bool debug);
  ~CCurlHttpBase() override;

  void Init() override;
  virtual bool Prepare();
  // Marks the object busy for the time of Perform.
  virtual bool Request();
  // False at once, without touching the running transfer, while this object already transfers.
  virtual bool Perform();
  // keep = false frees the header list and the easy handle. Always true.
  virtual bool Cleanup(bool keep);
  virtual bool SetOptions();
  virtual bool SetMethodOptions() { return true; }
  virtual bool SetExtraOptions() { return true; }
  virtual bool OnPerformed(int code);
  virtual bool FreeHeaders();
  // A header appended before the first request takes the place of the default pair.
  virtual bool AppendHeader(const char* line);
  virtual void Reset();
  virtual bool initCurl();
  virtual bool DefaultHeaders();
  virtual int OnDebug(CURL* handle, int type, char* data, std::size_t size);
  virtual std::size_t onWrite(char* data, std::size_t size, std::size_t count);

  std::string& getUrl() { return m_url; }
  void setUrl(const std::string& url) { m_url = url; }
  std::string& getSecondUrl() { return m_secondUrl; }
  void setSecondUrl(const std::string& url) { m_secondUrl = url; }
  std::string& getEffectiveUrl() { return m_secondUrl.empty() ? m_url : m_secondUrl; }
  std::string& getCaPath() { return m_caPath; }
  void setCaPath(const std::string& path) { m_caPath = path; }
  std::string& getProxy() { return m_proxy; }
  void setProxy(const std::string& proxy) { m_proxy = proxy; }
  int getConnectTimeout() const { return m_connectTimeoutMs; }
  void setConnectTimeout(int ms) { m_connectTimeoutMs = ms; }
  int getTimeout() const { return m_timeoutMs; }
  void setTimeout(int ms) { m_timeoutMs = ms; }
  bool getDebug() const { return m_debug; }
  void setDebug(bool debug) { m_debug = debug; }
  // The most a reply may hold, in bytes; 0 (the default) sets no limit.
  std::size_t getReplyLimit() const { return m_replyLimit; }
  void setReplyLimit(std::size_t bytes) { m_replyLimit = bytes; }
  // Whether the last transfer failed for a reply longer than the limit.
  bool isReplyTooLarge() const { return m_replyTooLarge; }

  const char* getBody() const { return m_body.c_str(); }
  std::size_t getBodySize() const { return m_body.size(); }
  void takeBody(std::string& target);
  void clearBody();

  bool isPerformed() const { return m_performed; }
  bool isBusy() const { return m_busy.load() || m_performing.load(); }
  bool setBusy(bool busy) { return m_busy.exchange(busy); }
  int getCurlCode() const { return m_curlCode; }
  void setCurlCode(int code) { m_curlCode = code; }
  // The HTTP status of the last transfer; 0 before one or for a transfer without a status.
  long getResponseCode() const { return m_responseCode; }

 protected:
  CURL* Handle() const { return m_curl; }
  std::string& Body() { return m_body; }
  bool IsPerforming() const { return m_performing.load(); }
  void SetPerforming(bool performing) { m_performing.store(performing); }
  void SetPerformed(bool performed) { m_performed = performed; }

  // Stores a refused option's code and libcurl's message as the error text; false.
  bool OptionRefused(CURLcode code);
  // Stores a failed transfer's code and appends libcurl's message to the error text; false.
  bool TransferFailed(CURLcode code);
  // Notes a reply beyond the limit and names the limit in the error text.
  void ReplyTooLarge();
  // Reads the transfer's HTTP status; 400 or more sets the error text naming it and gives false.
  bool CheckHttpStatus();
  // Applies the verification and time-out rules of every request to a handle of this object's.
  CURLcode SetSafetyOptions(CURL* handle);

 private:
  static std::size_t WriteCallback(char* data, std::size_t size, std::size_t count, void* object);
  static int DebugCallback(CURL* handle, curl_infotype type, char* data, std::size_t size, void* object);

  CURL* m_curl = nullptr;
  curl_slist* m_headers = nullptr;
  int m_connectTimeoutMs = 0;
  int m_timeoutMs = 0;
  bool m_debug = false;
  std::string m_url;
  std::string m_secondUrl;
  std::string m_caPath;
  std::string m_body;
  std::string m_proxy;
  std::atomic<bool> m_performing{false};
  bool m_performed = false;
  std::atomic<bool> m_busy{false};
  int m_curlCode = 0;
  long m_responseCode = 0;
  std::size_t m_replyLimit = 0;
  bool m_replyTooLarge = false;
};
