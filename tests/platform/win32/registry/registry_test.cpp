#include "platform/win32/registry/registry.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/win32/profile/atomic_file.h"
#include "platform/win32/registry/RegistryStore.h"
#include "tests/platform/win32/folders/ScratchHome.h"

namespace {

constexpr wchar_t kTestKey[] = L"SOFTWARE\\VelmarisTest";
constexpr const char* kChildVariable = "VELMARIS_REGISTRY_CHILD";

struct OpenedKey {
  HKEY handle = nullptr;
  ~OpenedKey() {
    if (handle) RegCloseKey(handle);
  }
};

std::vector<BYTE> Bytes(const void* data, size_t size) {
  const auto* begin = static_cast<const BYTE*>(data);
  return std::vector<BYTE>(begin, begin + size);
}

std::vector<BYTE> TextBytes(const std::wstring& text) {
  return Bytes(text.c_str(), (text.size() + 1) * sizeof(wchar_t));
}

LSTATUS Set(HKEY key, const wchar_t* name, DWORD type, const std::vector<BYTE>& data) {
  return RegSetValueExW(key, name, 0, type, data.data(), static_cast<DWORD>(data.size()));
}

// The value's type and bytes; an empty type list entry means the query failed.
struct Queried {
  LSTATUS status;
  DWORD type;
  std::vector<BYTE> data;
};

Queried Query(HKEY key, const wchar_t* name) {
  Queried result{0, 0, {}};
  DWORD size = 0;
  result.status = RegQueryValueExW(key, name, nullptr, &result.type, nullptr, &size);
  if (result.status != ERROR_SUCCESS) return result;
  result.data.resize(size);
  result.status = RegQueryValueExW(key, name, nullptr, &result.type, result.data.data(), &size);
  return result;
}

// Seeds a key of the store directly (the registry functions open keys but never create them).
void SeedKey(const std::wstring& path) {
  RegistryStore store = RegistryStore::Load(RegistryStore::DefaultFile());
  store.SetValue(path, RegistryValue{L"seed", REG_DWORD, std::string(4, '\0')});
  ASSERT_TRUE(store.Save(RegistryStore::DefaultFile()));
}

const DWORD kDword = 0xCAFE0042;
const std::wstring kText = L"视频 C:\\Velmaris %TEMP% \"quoted\"";
const std::vector<BYTE> kBinary = {0x00, 0xFF, 0x25, 0x20, 0x0A, 0x0D};
const wchar_t kOddName[] = L" name with blanks, % and\nnew line ";

void WriteSample(HKEY key) {
  ASSERT_EQ(Set(key, L"Dword", REG_DWORD, Bytes(&kDword, sizeof kDword)), ERROR_SUCCESS);
  ASSERT_EQ(Set(key, L"Text", REG_SZ, TextBytes(kText)), ERROR_SUCCESS);
  ASSERT_EQ(Set(key, kOddName, REG_BINARY, kBinary), ERROR_SUCCESS);
  ASSERT_EQ(Set(key, nullptr, REG_SZ, TextBytes(L"default value")), ERROR_SUCCESS);
  ASSERT_EQ(Set(key, L"Empty", REG_BINARY, {}), ERROR_SUCCESS);
}

void ExpectSample(HKEY key) {
  const Queried dword = Query(key, L"DWORD");  // value names ignore case
  EXPECT_EQ(dword.status, ERROR_SUCCESS);
  EXPECT_EQ(dword.type, REG_DWORD);
  EXPECT_EQ(dword.data, Bytes(&kDword, sizeof kDword));
  const Queried text = Query(key, L"text");
  EXPECT_EQ(text.type, REG_SZ);
  EXPECT_EQ(text.data, TextBytes(kText));
  const Queried binary = Query(key, kOddName);
  EXPECT_EQ(binary.type, REG_BINARY);
  EXPECT_EQ(binary.data, kBinary);
  EXPECT_EQ(Query(key, L"").data, TextBytes(L"default value"));
  const Queried empty = Query(key, L"Empty");
  EXPECT_EQ(empty.status, ERROR_SUCCESS);
  EXPECT_TRUE(empty.data.empty());
}

}  // namespace

TEST(Registry, ValuesSurviveARestartOfTheProcess) {
  if (std::getenv(kChildVariable)) GTEST_SKIP() << "runs as the second process of the test";
  ScratchHome home;
  OpenedKey key;
  SeedKey(std::wstring(L"HKEY_CURRENT_USER\\") + kTestKey);
  ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, kTestKey, 0, KEY_ALL_ACCESS, &key.handle), ERROR_SUCCESS);
  WriteSample(key.handle);
  const std::string command = "/proc/" + std::to_string(getpid()) + "/exe" +
                              " --gtest_filter=RegistryRestart.ReadsWhatTheFirstProcessWrote >/dev/null 2>&1";
  setenv(kChildVariable, "1", 1);
  const int status = std::system(command.c_str());
  unsetenv(kChildVariable);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "the second process did not read the values back";
}

TEST(RegistryRestart, ReadsWhatTheFirstProcessWrote) {
  if (!std::getenv(kChildVariable)) GTEST_SKIP() << "started by Registry.ValuesSurviveARestartOfTheProcess";
  OpenedKey key;
  ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, L"software\\velmaristest", 0, KEY_READ, &key.handle), ERROR_SUCCESS);
  ExpectSample(key.handle);
}

TEST(Registry, QueriesReportSizesAndShortBuffers) {
  ScratchHome home;
  OpenedKey key;
  ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, L"SOFTWARE", 0, KEY_ALL_ACCESS, &key.handle), ERROR_SUCCESS);
  ASSERT_EQ(Set(key.handle, L"Text", REG_SZ, TextBytes(L"123")), ERROR_SUCCESS);
  DWORD type = 0;
  DWORD size = 0;
  EXPECT_EQ(RegQueryValueExW(key.handle, L"Text", nullptr, &type, nullptr, &size), ERROR_SUCCESS);
  EXPECT_EQ(size, 4 * sizeof(wchar_t));
  DWORD small = 0;
  size = sizeof small;
  EXPECT_EQ(RegQueryValueExW(key.handle, L"Text", nullptr, &type, reinterpret_cast<BYTE*>(&small), &size),
            static_cast<LSTATUS>(ERROR_MORE_DATA));
  EXPECT_EQ(size, 4 * sizeof(wchar_t));
  EXPECT_EQ(RegQueryValueExW(key.handle, L"Missing", nullptr, &type, nullptr, &size),
            static_cast<LSTATUS>(ERROR_FILE_NOT_FOUND));
}

TEST(Registry, OpeningChecksExistenceAndAccess) {
  ScratchHome home;
  OpenedKey key;
  EXPECT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, L"SOFTWARE\\Nowhere", 0, KEY_READ, &key.handle),
            static_cast<LSTATUS>(ERROR_FILE_NOT_FOUND));
  EXPECT_EQ(key.handle, nullptr);
  ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, L"\\SOFTWARE\\\\Microsoft\\", 0, KEY_READ, &key.handle), ERROR_SUCCESS);
  const DWORD one = 1;
  EXPECT_EQ(Set(key.handle, L"x", REG_DWORD, Bytes(&one, 4)), static_cast<LSTATUS>(ERROR_ACCESS_DENIED));
  EXPECT_EQ(RegDeleteValueW(key.handle, L"x"), static_cast<LSTATUS>(ERROR_ACCESS_DENIED));
  OpenedKey same;
  EXPECT_EQ(RegOpenKeyExW(key.handle, nullptr, 0, KEY_READ, &same.handle), ERROR_SUCCESS);
  EXPECT_NE(same.handle, key.handle);
  EXPECT_EQ(RegCloseKey(reinterpret_cast<HKEY>(0x4711)), static_cast<LSTATUS>(ERROR_INVALID_HANDLE));
}

TEST(Registry, DeletesValuesAndKeys) {
  ScratchHome home;
  SeedKey(L"HKEY_CURRENT_USER\\SOFTWARE\\VelmarisTest\\Sub\\Leaf");
  OpenedKey key;
  ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, kTestKey, 0, KEY_ALL_ACCESS, &key.handle), ERROR_SUCCESS);
  const DWORD one = 1;
  ASSERT_EQ(Set(key.handle, L"v", REG_DWORD, Bytes(&one, 4)), ERROR_SUCCESS);
  EXPECT_EQ(RegDeleteValueW(key.handle, L"V"), ERROR_SUCCESS);
  EXPECT_EQ(RegDeleteValueW(key.handle, L"V"), static_cast<LSTATUS>(ERROR_FILE_NOT_FOUND));

  EXPECT_EQ(SHDeleteEmptyKeyW(key.handle, L"Sub"), static_cast<LSTATUS>(ERROR_KEY_HAS_CHILDREN));
  EXPECT_EQ(SHDeleteKeyW(key.handle, L"sub"), ERROR_SUCCESS);
  EXPECT_EQ(SHDeleteKeyW(key.handle, L"Sub"), static_cast<LSTATUS>(ERROR_FILE_NOT_FOUND));
  OpenedKey gone;
  EXPECT_EQ(RegOpenKeyExW(key.handle, L"Sub\\Leaf", 0, KEY_READ, &gone.handle),
            static_cast<LSTATUS>(ERROR_FILE_NOT_FOUND));
  EXPECT_EQ(SHDeleteKeyW(HKEY_CURRENT_USER, L"SOFTWARE\\Microsoft"), static_cast<LSTATUS>(ERROR_ACCESS_DENIED));
}

// Loaded as empty, the store was saved back holding only the value being set.
TEST(Registry, AStoreThatIsThereButCannotBeReadIsNeverWritten) {
  ScratchHome home;
  SeedKey(L"HKEY_CURRENT_USER\\SOFTWARE\\VelmarisTest");
  OpenedKey key;
  ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, kTestKey, 0, KEY_ALL_ACCESS, &key.handle), ERROR_SUCCESS);
  // Root reads a file whatever its mode: a pipe cannot be read as one either.
  const std::filesystem::path file = RegistryStore::DefaultFile();
  std::filesystem::remove(file);
  ASSERT_EQ(mkfifo(file.c_str(), 0600), 0);
  const DWORD one = 1;
  EXPECT_NE(Set(key.handle, L"v", REG_DWORD, Bytes(&one, sizeof one)), ERROR_SUCCESS);
  EXPECT_NE(RegDeleteValueW(key.handle, L"seed"), ERROR_SUCCESS);
  EXPECT_TRUE(std::filesystem::is_fifo(std::filesystem::symlink_status(file)));
}

TEST(Registry, DamagedStoreHoldsEachNameOnce) {
  // A file edited by hand or damaged on disk: a name repeated (also in another case) once kept
  // both records, so a deleted value still answered; types that are no 32-bit number once loaded
  // as 0 or wrapped.
  ScratchHome home;
  SeedKey(L"HKEY_CURRENT_USER\\SOFTWARE\\VelmarisTest");
  ASSERT_TRUE(WriteFileAtomically(RegistryStore::DefaultFile(),
                                  "key HKEY_CURRENT_USER\\SOFTWARE\\VelmarisTest\n"
                                  "value 4 Twice 01000000\n"
                                  "value 4 twice 02000000\n"
                                  "value  NoType 00\n"
                                  "value 1x Letters 00\n"
                                  "value 4294967297 Wrapping 00\n"));
  OpenedKey key;
  ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, kTestKey, 0, KEY_ALL_ACCESS, &key.handle), ERROR_SUCCESS);
  const DWORD two = 2;
  EXPECT_EQ(Query(key.handle, L"Twice").data, Bytes(&two, sizeof two)) << "the later record wins";
  EXPECT_EQ(RegDeleteValueW(key.handle, L"TWICE"), ERROR_SUCCESS);
  EXPECT_EQ(Query(key.handle, L"Twice").status, static_cast<LSTATUS>(ERROR_FILE_NOT_FOUND));
  for (const wchar_t* skipped : {L"NoType", L"Letters", L"Wrapping"}) {
    EXPECT_EQ(Query(key.handle, skipped).status, static_cast<LSTATUS>(ERROR_FILE_NOT_FOUND)) << skipped;
  }
}

TEST(Registry, DamagedStoreSpellingsOfOneKeyAreOneKey) {
  // A surrogate spelled in UTF-8 is saved as U+FFFD; read as itself it once made a second key
  // that became the first at the next save, bringing a deleted value back.
  ScratchHome home;
  SeedKey(L"HKEY_CURRENT_USER\\SOFTWARE\\VelmarisTest");
  ASSERT_TRUE(WriteFileAtomically(RegistryStore::DefaultFile(),
                                  "key HKEY_CURRENT_USER\\SOFTWARE\\VelmarisTest\\Bad\xED\xA0\x80\n"
                                  "value 4 Gone 01000000\n"
                                  "key HKEY_CURRENT_USER\\SOFTWARE\\VelmarisTest\\Bad\xEF\xBF\xBD\n"
                                  "value 4 Gone 02000000\n"));
  OpenedKey key;
  ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, L"SOFTWARE\\VelmarisTest\\Bad\uFFFD", 0, KEY_ALL_ACCESS, &key.handle),
            ERROR_SUCCESS);
  EXPECT_EQ(RegDeleteValueW(key.handle, L"Gone"), ERROR_SUCCESS);
  EXPECT_EQ(Query(key.handle, L"Gone").status, static_cast<LSTATUS>(ERROR_FILE_NOT_FOUND));
}

TEST(Registry, WindowsNtVersionValuesComeFromTheSystem) {
  ScratchHome home;
  const wchar_t* path = L"SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion";
  OpenedKey writable;
  EXPECT_EQ(RegOpenKeyExW(HKEY_LOCAL_MACHINE, path, 0, 0x2001F, &writable.handle),
            static_cast<LSTATUS>(ERROR_ACCESS_DENIED));
  OpenedKey key;
  ASSERT_EQ(RegOpenKeyExW(HKEY_LOCAL_MACHINE, path, 0, KEY_READ | KEY_WOW64_64KEY, &key.handle), ERROR_SUCCESS);

  FILE* shell = popen(". /etc/os-release && printf %s \"$PRETTY_NAME\"", "r");
  ASSERT_NE(shell, nullptr);
  char pretty[512] = {};
  const size_t length = fread(pretty, 1, sizeof pretty - 1, shell);
  pclose(shell);
  const Queried product = Query(key.handle, L"ProductName");
  ASSERT_EQ(product.status, ERROR_SUCCESS);
  std::wstring expected(pretty, pretty + length);  // os-release names are ASCII here
  EXPECT_EQ(product.data, TextBytes(expected));

  const Queried build = Query(key.handle, L"CurrentBuild");
  ASSERT_EQ(build.type, REG_SZ);
  const Queried revision = Query(key.handle, L"UBR");
  EXPECT_EQ(revision.type, REG_DWORD);
  EXPECT_EQ(revision.data.size(), 4u);
  EXPECT_EQ(Query(key.handle, L"NoSuchValue").status, static_cast<LSTATUS>(ERROR_FILE_NOT_FOUND));
}
