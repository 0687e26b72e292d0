#include <gtest/gtest.h>
#include <json/reader.h>

#include <map>
#include <memory>
#include <stdexcept>
#include <string>

#include "foundation/json/CJsonCppReader.h"
#include "foundation/json/CjJsonCpp.h"

namespace {

using TextMap = std::map<std::string, std::string>;

TEST(JsonDocument, WritesCompactSortedUtf8) {
  CjJsonCpp empty;
  EXPECT_EQ(empty.GetJsonString(), "null");

  CjJsonCpp event;
  event.SetString(L"type", L"1");
  event.SetString(L"button", L"ok");
  EXPECT_EQ(event.GetJsonString(), R"({"button":"ok","type":"1"})");

  CjJsonCpp inner;
  inner.SetString(L"describe", L"录制 \"失败\"");
  CjJsonCpp item;
  item.SetString(L"n", L"1");
  CjJsonCpp doc;
  doc.SetString(L"window", L"主窗口");
  doc.SetObject(L"ext_data", inner);
  doc.AppendString(L"list", L"a");
  doc.AppendString(L"list", L"é");
  doc.SetStringList(L"none", {});
  doc.SetObjectList(L"items", {item, item});
  EXPECT_EQ(doc.GetJsonString(),
            "{\"ext_data\":{\"describe\":\"\xE5\xBD\x95\xE5\x88\xB6 \\\"\xE5\xA4\xB1\xE8\xB4\xA5\\\"\"},"
            "\"items\":[{\"n\":\"1\"},{\"n\":\"1\"}],\"list\":[\"a\",\"\xC3\xA9\"],"
            "\"window\":\"\xE4\xB8\xBB\xE7\xAA\x97\xE5\x8F\xA3\"}");
  EXPECT_EQ(doc.GetJsonWString().rfind(L"{\"ext_data\":{\"describe\":\"录制 \\\"", 0), 0u);

  CjJsonCpp copy;
  copy.CopyFrom(doc);
  copy.CopyFrom(copy);
  EXPECT_EQ(copy.GetJsonString(), doc.GetJsonString());
}

TEST(JsonReader, ParseFlatGivesScalarTexts) {
  struct Case {
    std::string json;
    bool ok;
    TextMap expected;
  };
  const Case cases[] = {
      {R"({"a":1,"b":"x","c":true,"d":1.5,"e":null,"f":false})", true,
       {{"a", "1"}, {"b", "x"}, {"c", "1"}, {"d", "1.5"}, {"e", "null"}, {"f", "0"}}},
      {R"({"neg":-1,"big":9007199254740993,"max":18446744073709551615,"min":-9223372036854775808})", true,
       {{"big", "9007199254740993"}, {"max", "18446744073709551615"}, {"min", "-9223372036854775808"}, {"neg", "-1"}}},
      {"{\"t\":\"\xE5\xBD\x95\"}", true, {{"t", "\xE5\xBD\x95"}}},
      {R"({"a":1,"b":[1],"c":2})", false, {{"a", "1"}}},
      {R"({"a":{"x":1}})", false, {}},
      {R"([1,2])", false, {}},
      {R"({"a":)", false, {}},
      // Nesting deeper than the parser walks: it throws, and that once ended the process.
      {std::string(1000, '['), false, {}},
      {"{\"a\":" + std::string(2000, '['), false, {}},
  };
  for (const Case& c : cases) {
    TextMap out;
    EXPECT_EQ(CJsonCppReader::ParseFlat(c.json, out), c.ok) << c.json;
    EXPECT_EQ(out, c.expected) << c.json;
  }
}

TEST(JsonReader, MarkersForNonScalars) {
  std::string text;
  EXPECT_FALSE(CJsonCppReader::ValueToString(Json::Value(Json::arrayValue), text));
  EXPECT_EQ(text, "jcr_value_array");
  EXPECT_FALSE(CJsonCppReader::ValueToString(Json::Value(Json::objectValue), text));
  EXPECT_EQ(text, "jcr_value_object");
}

TEST(JsonReader, RequireMemberThrowsWithItsText) {
  Json::Value object(Json::objectValue);
  object["有"] = 1;
  EXPECT_NO_THROW(CJsonCppReader::RequireMember(object, "有"));
  try {
    CJsonCppReader::RequireMember(object, "缺");
    FAIL() << "no exception";
  } catch (const std::exception& e) {
    EXPECT_STREQ(e.what(), "Error:json对象key不存在\r\n缺");
  }
  try {
    CJsonCppReader::RequireMember(Json::Value(3), "a");
    FAIL() << "no exception";
  } catch (const std::exception& e) {
    EXPECT_STREQ(e.what(), "Error:json 不是对象");
  }
}

}  // namespace
