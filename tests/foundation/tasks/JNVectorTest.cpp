#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "foundation/tasks/JNVector.h"

namespace {

using Vec = JNVector<std::wstring, int>;

// "a"=10, "b"=20, a keyless 30, "c"=40.
Vec Filled() {
  Vec vec;
  vec.Set(L"a", 10);
  vec.Set(L"b", 20);
  vec.PushBack(30);
  vec.Set(L"c", 40);
  return vec;
}

std::map<std::wstring, int> Positions(const Vec& vec) {
  std::map<std::wstring, int> positions;
  for (const auto& key : vec.Keys()) positions[key] = vec.IndexOf(key);
  return positions;
}

std::vector<int> Values(Vec& vec) {
  std::vector<int> values;
  for (size_t i = 0; i < vec.Size(); ++i) values.push_back(vec.At(i));
  return values;
}

struct RemoveAtCase {
  size_t index;
  std::map<std::wstring, int> positions;
  std::vector<int> values;
};

}  // namespace

TEST(KeyedVector, RemoveAtLowersTheHigherPositions) {
  const RemoveAtCase cases[] = {
      {0, {{L"b", 0}, {L"c", 2}}, {20, 30, 40}},
      {1, {{L"a", 0}, {L"c", 2}}, {10, 30, 40}},
      {2, {{L"a", 0}, {L"b", 1}, {L"c", 2}}, {10, 20, 40}},  // the keyless value
      {3, {{L"a", 0}, {L"b", 1}}, {10, 20, 30}},
      {4, {{L"a", 0}, {L"b", 1}, {L"c", 3}}, {10, 20, 30, 40}},  // out of range: nothing
  };
  for (const auto& c : cases) {
    Vec vec = Filled();
    vec.RemoveAt(c.index);
    EXPECT_EQ(Positions(vec), c.positions) << "index " << c.index;
    EXPECT_EQ(Values(vec), c.values) << "index " << c.index;
    for (const auto& [key, position] : c.positions) EXPECT_EQ(vec.GetFirstKey(position), key);
  }
}

TEST(KeyedVector, SetReplacesInPlaceAndRemoveByKeyReindexes) {
  Vec vec = Filled();
  vec.Set(L"a", 11);
  EXPECT_EQ(Values(vec), (std::vector<int>{11, 20, 30, 40}));
  vec.Remove(L"b");
  vec.Remove(L"absent");
  EXPECT_EQ(Positions(vec), (std::map<std::wstring, int>{{L"a", 0}, {L"c", 2}}));
  EXPECT_EQ(vec.Get(L"c"), 40);
  EXPECT_EQ(vec.IndexOf(L"b"), -1);
  vec.Clear();
  EXPECT_EQ(vec.Size(), 0u);
  EXPECT_TRUE(vec.Keys().empty());
}

TEST(KeyedVector, LookupsOfAbsentKeysThrowTheirTexts) {
  Vec vec = Filled();
  try {
    vec.Get(L"absent");
    FAIL() << "Get did not throw";
  } catch (const wchar_t* text) {
    EXPECT_STREQ(text, L"call JNVector<KEY, VALUE>::Get(KEY key):\n在数组中找不到对应的key");
  }
  try {
    vec.GetFirstKey(2);  // only the keyless value is there
    FAIL() << "GetFirstKey did not throw";
  } catch (const wchar_t* text) {
    EXPECT_STREQ(text, L"call JNVector<KEY, VALUE>::GetFirstKey(size_t nIdx):\n在数组中找不到对应的key");
  }
}
