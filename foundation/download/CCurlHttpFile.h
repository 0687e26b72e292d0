#pragma once
// A request that downloads one remote file into a local file: the remote size is asked first,
// free space is checked, a partial local file can be continued (resume), progress goes to an
// observer, and the local size must equal the remote size at the end. Without a local path the
// data only goes to the response body. A name taken from the server is reduced to a plain file
// name inside the chosen folder.
//
// Threading: one thread configures the object and runs Request; Stop, Pause, Resume,
// getCurrentSize and the destructor may be called from any other thread. Pause and Resume are
// carried out by the transfer's own thread at its next progress call; the destructor waits until
// a running request has ended.
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

#include "foundation/download/CCurlHttpFileInterface.h"
#include "foundation/http/CCurlHttpBase.h"

class CCurlHttpFile : public CCurlHttpBase {
 public:
  // Used as the total time-out of a download whose own time-out is 0.
  static constexpr int kDefaultDownloadTimeoutMs = 6 * 60 * 60 * 1000;

  CCurlHttpFile();
  CCurlHttpFile(const std::wstring& localPath, const std::string& url, const std::string& caPath,
                int connectTimeoutMs, int timeoutMs, bool debug);
  ~CCurlHttpFile() override;

  void Init() override;
  // False at once while this object already transfers.
  bool Perform() override;
  bool SetOptions() override;
  // Closes the local file.
  bool OnPerformed(int code) override;
  void Reset() override;
  std::size_t onWrite(char* data, std::size_t size, std::size_t count) override;

  // Opens the local file ("ab" with resume, else "wb"); 0 when there is no local path. Throws
  // std::runtime_error when the file cannot be opened.
  virtual int localFileInit();
  // With resume, the start offset and current size become the local file's size.
  virtual void LocalFileSize();
  virtual int OnProgress(std::int64_t downloadTotal, std::int64_t downloadNow, std::int64_t uploadTotal,
                         std::int64_t uploadNow);

  const std::wstring& getLocalPath() const { return m_localPath; }
  void setLocalPath(const std::wstring& path) { m_localPath = path; }
  bool getResume() const { return m_resume; }
  void setResume(bool resume) { m_resume = resume; }
  void setObserver(CCurlHttpFileInterface* observer) { m_observer = observer; }
  int getUserValue() const { return m_userValue; }
  void setUserValue(int value) { m_userValue = value; }
  std::int64_t getCurrentSize() const { return m_currentSize.load(); }
  std::int64_t getRemoteSize() const { return m_remoteSize.load(); }
  void setReceived(std::int64_t received) { m_currentSize = m_startOffset + received; }
  bool isStopped() const { return m_stop.load(); }
  // Aborts a running transfer at its next progress call; a later Request clears it.
  void Stop() { m_stop = true; }
  // True when a running transfer accepted the request.
  bool Pause();
  bool Resume();
  bool isPaused() const { return m_paused.load(); }
  bool downloadChkFinish();
  // Average download speed in bytes per second; 0 without an easy handle.
  double getSpeed() const;

  // The remote size from a body-less request; 0 when it fails, the server answers an HTTP error
  // or reports no length.
  std::int64_t GetRemoteFileSize(const std::string& url);
  // The name from the Content-Disposition header, else the URL's last path component, reduced to
  // a plain file name. True when a name was found.
  bool GetRemoteFileName(const std::string& url, std::wstring& name);
  // The absolute folder ("." when empty) followed by the remote name; empty without a name.
  std::wstring BuildLocalPath(const std::string& url, const std::wstring& folder);
  // Creates the folder and sets the local path from BuildLocalPath.
  bool SetLocalPathFromUrl(const std::string& url, const std::wstring& folder);

 private:
  static int ProgressCallback(void* object, curl_off_t downloadTotal, curl_off_t downloadNow, curl_off_t uploadTotal,
                              curl_off_t uploadNow);
  // A body-less GET of the URL on a handle of its own, with this object's verification and
  // time-outs; `headers` (when given) receives every header line. False when the request fails
  // or answers an HTTP error.
  bool Probe(const std::string& url, std::string* headers, curl_off_t* contentLength);
  // Carries out a Pause or Resume request; called on the transfer's thread.
  void ApplyPauseRequest();

  std::atomic<std::int64_t> m_currentSize{0};
  std::atomic<std::int64_t> m_remoteSize{0};
  std::atomic<bool> m_stop{false};
  std::int64_t m_startOffset = 0;
  std::wstring m_localPath;
  std::shared_ptr<std::FILE> m_file;
  bool m_complete = false;
  bool m_resume = false;
  std::atomic<bool> m_paused{false};
  std::atomic<bool> m_pauseWanted{false};
  CCurlHttpFileInterface* m_observer = nullptr;
  int m_userValue = 0;
  std::int64_t m_received = 0;
};
