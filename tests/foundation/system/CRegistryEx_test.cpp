#include "foundation/system/CRegistryEx.h"

#include <gtest/gtest.h>

#include <cstring>
#include <stdexcept>
#include <string>

#include "platform/win32/registry/RegistryStore.h"
#include "tests/platform/win32/folders/ScratchHome.h"

namespace {

constexpr wchar_t kTestKey[] = L"SOFTWARE\\VelmarisTest";

// The exception text a call throws, or "no exception".
template <typename Call>
std::string Thrown(Call call) {
  try {
    call();
  } catch (const std::exception& e) {
    return e.what();
  }
  return "no exception";
}

class RegistryKey : public ::testing::Test {
 protected:
  void SetUp() override {
    RegistryStore store;
    store.SetValue(std::wstring(L"HKEY_CURRENT_USER\\") + kTestKey + L"\\Sub\\Leaf",
                   RegistryValue{L"x", REG_DWORD, std::string(4, '\0')});
    ASSERT_TRUE(store.Save(RegistryStore::DefaultFile()));
    reg_.SetRoot(HKEY_CURRENT_USER);
    reg_.Key(kTestKey);
  }

  ScratchHome home_;
  CRegistryEx reg_;
};

}  // namespace

TEST_F(RegistryKey, ValuesRoundTrip) {
  reg_.SetValueName(L"Number");
  EXPECT_EQ(reg_.SetDword(0xDEADBEEF), 0);
  EXPECT_EQ(reg_.GetDword(7), 0xDEADBEEFu);
  reg_.SetValueName(L"Text");
  reg_.SetSz(L"录屏 text");
  EXPECT_EQ(reg_.GetSz(), L"录屏 text");
  reg_.SetValueName(L"Blob");
  const BYTE blob[] = {1, 0, 2, 0xFF};
  reg_.SetBinary(blob, sizeof blob);
  DWORD size = 0;
  const BYTE* read = reg_.GetBinary(&size);
  ASSERT_NE(read, nullptr);
  ASSERT_EQ(size, sizeof blob);
  EXPECT_EQ(std::memcmp(read, blob, sizeof blob), 0);
  reg_.SetValueName(L"Missing");
  EXPECT_EQ(reg_.GetBinary(&size), nullptr);
  EXPECT_EQ(reg_.GetDword(7), 7u);
  EXPECT_EQ(reg_.GetSz(), L"");
}

TEST_F(RegistryKey, DwordReadsOfOtherShapes) {
  reg_.SetValueName(L"AsText");
  reg_.SetSz(L"123");
  EXPECT_EQ(reg_.GetDword(0), 123u);
  reg_.SetValueName(L"EmptyText");
  reg_.SetSz(L"", REG_SZ);  // stored with no bytes at all, as on Windows
  EXPECT_EQ(reg_.GetSz(), L"");
  EXPECT_EQ(Thrown([&] { reg_.GetDword(9); }), "Err:0 != 4,EmptyText,CRegistryEx::GetDword");
  reg_.SetValueName(L"Short");
  const BYTE two[] = {1, 2};
  reg_.SetBinary(two, 2);
  EXPECT_EQ(Thrown([&] { reg_.GetDword(0); }), "Err:2 != 4,Short,CRegistryEx::GetDword");
  EXPECT_EQ(Thrown([&] { reg_.GetSz(); }), "Err:type not match(3),Short,CRegistryEx::GetSz");
  reg_.SetValueName(L"Number");
  reg_.SetDword(5);
  EXPECT_EQ(Thrown([&] { reg_.GetBinary(nullptr); }), "Err:type not match(4),Number,CRegistryEx::GetBinary");
}

TEST_F(RegistryKey, TextWithAPartialCharacterReadsAsMissing) {
  // A damaged store can hold a text whose byte count is no whole number of characters; its read
  // once ran past the buffer looking for the terminator.
  const std::string damaged[] = {"5", "12345", std::string("1\0\0\0" "2\0", 6)};
  for (const std::string& bytes : damaged) {
    reg_.SetValueName(L"Damaged");
    reg_.SetRegData(reinterpret_cast<const BYTE*>(bytes.data()), static_cast<DWORD>(bytes.size()), REG_SZ);
    EXPECT_EQ(reg_.GetSz(), L"") << bytes.size() << " bytes";
    if (bytes.size() > sizeof(DWORD)) {
      EXPECT_EQ(reg_.GetDword(7), 7u) << bytes.size() << " bytes";
    }
  }
}

TEST_F(RegistryKey, FailuresThrowTheirTexts) {
  CRegistryEx missing;
  missing.SetRoot(HKEY_CURRENT_USER);
  EXPECT_EQ(Thrown([&] { missing.Key(L"SOFTWARE\\没有"); }), "Err:2,SOFTWARE\\没有,CRegistryEx::Key");
  EXPECT_EQ(missing.GetKey(), nullptr);
  missing.SetValueName(L"v");
  EXPECT_EQ(Thrown([&] { missing.GetDword(0); }), "Err:hKey is null,v,CRegistryEx::GetDword");
  EXPECT_EQ(Thrown([&] { missing.GetSz(); }), "Err:hKey is null,v,CRegistryEx::GetSz");
  EXPECT_EQ(Thrown([&] { missing.GetBinary(nullptr); }), "Err:hRegKey is null,v,CRegistryEx::GetBinary");
  EXPECT_EQ(Thrown([&] { missing.DelSubHKey(L"x"); }), "Err:hKey ==NULL,CRegistryEx::DelSubHKey");
  EXPECT_FALSE(missing.DeleteValue());
  EXPECT_EQ(Thrown([] { CRegistryEx constructed(L"SOFTWARE\\Nowhere", L"v"); }),
            "Err:2,SOFTWARE\\Nowhere,CRegistryEx::Key");
}

TEST_F(RegistryKey, ReadOnlyKeysOpenForReadingAndRefuseWrites) {
  CRegistryEx system(L"SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion", L"ProductName");
  EXPECT_FALSE(system.GetSz().empty());
  system.SetValueName(L"Mine");
  EXPECT_EQ(Thrown([&] { system.SetDword(1); }), "Err:5,Mine,CRegistryEx::SetRegData");
}

TEST_F(RegistryKey, DeletesValuesAndSubKeys) {
  reg_.SetValueName(L"Gone");
  reg_.SetDword(1);
  EXPECT_TRUE(reg_.DeleteValue());
  EXPECT_TRUE(reg_.DeleteValue());  // already gone counts as deleted
  EXPECT_EQ(Thrown([&] { reg_.DelSubHKey(L"Sub"); }), "Err:1020,Sub,CRegistryEx::DelSubHKey");
  EXPECT_EQ(reg_.DelSubHKeyRecurse(L"Sub"), ERROR_SUCCESS);
  EXPECT_EQ(reg_.DelSubHKeyRecurse(L"Sub"), static_cast<LSTATUS>(ERROR_FILE_NOT_FOUND));
  EXPECT_EQ(CRegistryEx::DelSubHKey(reg_.GetKey(), L"Sub"), static_cast<LSTATUS>(ERROR_FILE_NOT_FOUND));
}

TEST_F(RegistryKey, ViewFlagFollowsTheKeysPath) {
  // One view here: both paths open, and the flag only chooses what the open asks for.
  RegistryStore store = RegistryStore::Load(RegistryStore::DefaultFile());
  store.SetValue(L"HKEY_CURRENT_USER\\SOFTWARE\\WOW6432Node\\X", RegistryValue{L"v", REG_DWORD, std::string(4, '\0')});
  ASSERT_TRUE(store.Save(RegistryStore::DefaultFile()));
  CRegistryEx wow;
  wow.SetRoot(HKEY_CURRENT_USER);
  EXPECT_TRUE(wow.GetWow64Flag());
  wow.Key(L"SOFTWARE\\WOW6432Node\\X");
  wow.SetWow64Flag(false);
  wow.Key(L"SOFTWARE\\WOW6432Node\\X");
  EXPECT_NE(wow.GetKey(), nullptr);
}
