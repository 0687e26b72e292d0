#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "foundation/download/CCurlHttpFile.h"
#include "foundation/download/download_file_name.h"
#include "foundation/text/text_convert.h"
#include "tests/foundation/download/download_test_support.h"

namespace {

std::string ErrText(CCurlHttpFile& file) { return WideToUtf8Str(file.GetErrStr()); }

TEST(Download, FileIntoFolderWithNameFromTheServer) {
  const std::wstring folder = Utf8ToWideStr(Server().NewFolder()) + L"/sub/dir";
  CCurlHttpFile file;
  file.setCaPath(Server().CaPath());
  const std::string url = Server().HttpsUrl("/file/300000?cd=%22report.pdf%22%3B");
  ASSERT_TRUE(file.SetLocalPathFromUrl(url, folder)) << ErrText(file);
  EXPECT_EQ(file.getLocalPath(), folder + L"/report.pdf");
  file.setUrl(url);
  ASSERT_TRUE(file.Request()) << ErrText(file);
  EXPECT_TRUE(file.isPerformed());
  EXPECT_EQ(file.getCurrentSize(), 300000);
  EXPECT_EQ(ReadFile(file.getLocalPath()), ServerBytes(300000));
}

TEST(Download, HostileNamesStayPlainNamesInTheFolder) {
  struct Case {
    std::string disposition;
    std::wstring name;
  };
  const Case cases[] = {
      {"../../x", L"x"},
      {"/etc/x", L"x"},
      {".bashrc", L"bashrc"},
      {"%22..%5C..%5Cy%22", L"y"},
      // No usable name in the header: the URL's last component, query included.
      {"..", L"1000?cd=.."},
      {"%22%22", L"1000?cd=\"\""},
  };
  const std::wstring folder = Utf8ToWideStr(Server().NewFolder());
  for (const Case& c : cases) {
    CCurlHttpFile file;
    const std::string url = Server().HttpUrl("/file/1000?cd=" + c.disposition);
    ASSERT_TRUE(file.SetLocalPathFromUrl(url, folder)) << c.disposition;
    EXPECT_EQ(file.getLocalPath(), folder + L"/" + c.name) << c.disposition;
  }
  // A real download with a traversing name writes inside the folder and nowhere else.
  CCurlHttpFile file;
  const std::string url = Server().HttpUrl("/file/1000?cd=../../escaped");
  ASSERT_TRUE(file.SetLocalPathFromUrl(url, folder));
  file.setUrl(url);
  ASSERT_TRUE(file.Request()) << ErrText(file);
  EXPECT_EQ(ReadFile(folder + L"/escaped"), ServerBytes(1000));
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(WideToUtf8Str(folder)) / "../../escaped"));
}

TEST(Download, PlainFileNameTable) {
  EXPECT_EQ(PlainFileName(L"a/b\\c.txt"), L"c.txt");
  EXPECT_EQ(PlainFileName(L"..."), L"");
  EXPECT_EQ(PlainFileName(L" .x\n.y "), L"x.y");
  EXPECT_EQ(PlainFileName(L"录像.mp4"), L"录像.mp4");
}

TEST(Download, InterruptedDownloadResumesWithARange) {
  const std::wstring path = Utf8ToWideStr(Server().NewFolder()) + L"/data.bin";
  CCurlHttpFile file(path, Server().HttpUrl("/file/300000?cut=100000"), "", 0, 0, false);
  EXPECT_FALSE(file.Request());
  EXPECT_EQ(file.getCurlCode(), CURLE_PARTIAL_FILE);
  EXPECT_EQ(ReadFile(path), ServerBytes(100000));

  file.setResume(true);
  ASSERT_TRUE(file.Request()) << ErrText(file);
  EXPECT_EQ(ReadFile(path), ServerBytes(300000));
  EXPECT_NE(RangeLog().find("bytes=100000-"), std::string::npos);

  // Resuming a complete file transfers nothing and leaves it alone.
  const std::string before = RangeLog();
  EXPECT_TRUE(file.Request()) << ErrText(file);
  EXPECT_FALSE(file.isPerformed());
  EXPECT_EQ(ReadFile(path), ServerBytes(300000));
  EXPECT_EQ(RangeLog().substr(before.size()), "- /file/300000?cut=100000\n");  // the size request only
}

TEST(Download, WithoutResumeTheFileIsTruncatedFirst) {
  const std::wstring path = Utf8ToWideStr(Server().NewFolder()) + L"/old.bin";
  WriteFile(path, std::string(50000, 'z'));
  CCurlHttpFile file(path, Server().HttpUrl("/file/1000"), "", 0, 0, false);
  ASSERT_TRUE(file.Request()) << ErrText(file);
  EXPECT_EQ(ReadFile(path), ServerBytes(1000));
}

TEST(Download, FailuresNameTheirCause) {
  const std::wstring folder = Utf8ToWideStr(Server().NewFolder());
  {
    // The size request says 300000, the transfer brings 1000 bytes.
    CCurlHttpFile file(folder + L"/short.bin", Server().HttpUrl("/file/300000?short=1000&id=s1"), "", 0, 0, false);
    EXPECT_FALSE(file.Request());
    EXPECT_EQ(ErrText(file), "file download not finish,CCurlHttpFile::downloadChkFinish");
  }
  for (const std::string path : {"/status/404", "/file/1000?nolength=1"}) {
    const std::string url = Server().HttpUrl(path);
    CCurlHttpFile file(folder + L"/failed.bin", url, "", 0, 0, false);
    EXPECT_FALSE(file.Request());
    EXPECT_EQ(ErrText(file), "remote file size can't get," + url + ",CCurlHttpFile::curSetOptPre");
  }
  {
    // HTTPS from a CA the download was not given.
    CCurlHttpFile file(folder + L"/tls.bin", Server().HttpsUrl("/file/1000"), "", 0, 0, false);
    EXPECT_FALSE(file.Request());
    EXPECT_EQ(ErrText(file).rfind("remote file size can't get,", 0), 0u);
  }
  {
    CCurlHttpFile file(L"/nonexistent-folder/x.bin", Server().HttpUrl("/file/1000"), "", 0, 0, false);
    EXPECT_FALSE(file.Request());
    EXPECT_EQ(ErrText(file), "file can't open,/nonexistent-folder/x.bin,CCurlHttpFile::localFileInit");
  }
}

TEST(Download, WithoutLocalPathTheBodyHoldsTheFile) {
  CCurlHttpFile file;
  file.setUrl(Server().HttpUrl("/file/70000"));
  ASSERT_TRUE(file.Request()) << ErrText(file);
  EXPECT_EQ(std::string(file.getBody(), file.getBodySize()), ServerBytes(70000));
}

TEST(Download, PauseHoldsTheTransferAndResumeFinishesIt) {
  const std::wstring path = Utf8ToWideStr(Server().NewFolder()) + L"/slow.bin";
  CCurlHttpFile file(path, Server().HttpUrl("/file/655360?delay=40"), "", 0, 0, false);
  EXPECT_FALSE(file.Pause());  // nothing runs yet
  std::atomic<bool> result{false};
  std::thread worker([&] { result = file.Request(); });
  ASSERT_TRUE(WaitFor([&] { return file.getCurrentSize() > 0; }));
  ASSERT_TRUE(file.Pause());
  ASSERT_TRUE(WaitFor([&] { return file.isPaused(); }));
  const std::int64_t held = file.getCurrentSize();
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  EXPECT_EQ(file.getCurrentSize(), held);
  EXPECT_TRUE(file.isBusy());
  ASSERT_TRUE(file.Resume());
  worker.join();
  EXPECT_TRUE(result) << ErrText(file);
  EXPECT_EQ(ReadFile(path), ServerBytes(655360));
}

TEST(Download, StopEndsTheTransferAndResumeCompletesIt) {
  const std::wstring path = Utf8ToWideStr(Server().NewFolder()) + L"/stopped.bin";
  CCurlHttpFile file(path, Server().HttpUrl("/file/655360?delay=40"), "", 0, 0, false);
  file.Stop();  // cleared by the request's reset
  std::atomic<bool> result{true};
  std::thread worker([&] { result = file.Request(); });
  ASSERT_TRUE(WaitFor([&] { return file.getCurrentSize() > 0; }));
  file.Stop();
  worker.join();
  EXPECT_FALSE(result);
  EXPECT_EQ(file.getCurlCode(), CURLE_ABORTED_BY_CALLBACK);
  const std::string partial = ReadFile(path);
  EXPECT_LT(partial.size(), 655360u);
  EXPECT_EQ(partial, ServerBytes(partial.size()));

  file.setUrl(Server().HttpUrl("/file/655360"));
  file.setResume(true);
  ASSERT_TRUE(file.Request()) << ErrText(file);
  EXPECT_EQ(ReadFile(path), ServerBytes(655360));
}

class AbortAfterFirstBytes : public CCurlHttpFileInterface {
 public:
  int OnProgress(CCurlHttpFile*, std::int64_t present, std::int64_t remoteSize) override {
    ++calls;
    lastRemote = remoteSize;
    return present > 0 ? 1 : 0;
  }
  int calls = 0;
  std::int64_t lastRemote = 0;
};

TEST(Download, ObserverSeesProgressAndCanAbort) {
  AbortAfterFirstBytes observer;
  CCurlHttpFile file(L"", Server().HttpUrl("/file/655360?delay=20"), "", 0, 0, false);
  file.setObserver(&observer);
  EXPECT_FALSE(file.Request());
  EXPECT_EQ(file.getCurlCode(), CURLE_ABORTED_BY_CALLBACK);
  EXPECT_GT(observer.calls, 0);
  EXPECT_EQ(observer.lastRemote, 655360);
}

TEST(Download, DestructorWaitsForARunningRequest) {
  auto file = std::make_unique<CCurlHttpFile>(L"", Server().HttpUrl("/file/655360?delay=40"), "", 0, 0, false);
  std::atomic<bool> result{true};
  std::thread worker([&] { result = file->Request(); });
  ASSERT_TRUE(WaitFor([&] { return file->getCurrentSize() > 0; }));
  file.reset();  // stops the transfer and returns only after Request has ended
  worker.join();
  EXPECT_FALSE(result);
}

}  // namespace
