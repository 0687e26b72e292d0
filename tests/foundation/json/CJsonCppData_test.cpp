#include "foundation/json/CJsonCppData.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace {

TEST(JsonData, WritesEachKindCompactly) {
  CJsonCppData empty;
  EXPECT_EQ(empty.ToJsonText(), L"");

  CJsonCppData data;
  data.SetString(L"name", L"录像");
  data.AppendObject(L"list", {{L"a", L"1"}});
  data.AppendObject(L"list", {});
  data.AppendObject(L"none", {});
  data.AppendString(L"tags", L"x");
  data.SetObject(L"obj", {{L"k", L"v"}});
  data.SetObject(L"skipped", {});
  EXPECT_EQ(data.ToJsonText(),
            LR"({"list":[{"a":"1"}],"name":"录像","none":[],"obj":{"k":"v"},"tags":["x"]})");

  CJsonCppData items;
  items.AppendItem({{L"n", L"1"}});
  items.AppendItem({});
  items.AppendItem({{L"n", L"2"}});
  EXPECT_EQ(items.ToJsonText(), LR"([{"n":"1"},{"n":"2"}])");
}

TEST(JsonData, WritersOnManyThreadsLoseNothing) {
  CJsonCppData data;
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([&data] {
      for (int i = 0; i < 500; ++i) data.AppendString(L"l", L"x");
    });
  }
  threads.emplace_back([&data] {
    for (int i = 0; i < 50; ++i) data.ToJsonText();
  });
  for (std::thread& thread : threads) thread.join();
  const std::wstring text = data.ToJsonText();
  size_t count = 0;
  for (size_t at = text.find(L"\"x\""); at != std::wstring::npos; at = text.find(L"\"x\"", at + 1)) ++count;
  EXPECT_EQ(count, 2000u);
}

TEST(JsonData, ValueWritersCompactOrIndented) {
  Json::Value value;
  value["b"] = "é";
  value["a"] = 1;
  EXPECT_EQ(CJsonCppData::WriteJson(value, false), "{\"a\":1,\"b\":\"\xC3\xA9\"}");
  EXPECT_NE(CJsonCppData::WriteJson(value, true).find('\n'), std::string::npos);
  EXPECT_EQ(CJsonCppData::WriteJsonW(value, false), L"{\"a\":1,\"b\":\"é\"}");
}

}  // namespace
