#pragma once
// Values kept in order of insertion and found by key: a vector of values plus a map from key to
// position. Several keys may name one position; removing a position removes all of them and
// lowers every higher position by one, so the map always points inside the vector.
//
// Threading: none; the owner guards it.
#include <cstddef>
#include <map>
#include <vector>

template <typename KEY, typename VALUE>
class JNVector {
 public:
  // Thrown (as the pointer itself) by the lookups below when nothing matches.
  static constexpr const wchar_t* kGetMissingKey =
      L"call JNVector<KEY, VALUE>::Get(KEY key):\n在数组中找不到对应的key";
  static constexpr const wchar_t* kGetFirstKeyMissing =
      L"call JNVector<KEY, VALUE>::GetFirstKey(size_t nIdx):\n在数组中找不到对应的key";

  // A present key gets its value replaced in place; a new key goes to the end.
  void Set(const KEY& key, const VALUE& value) {
    auto it = positions_.find(key);
    if (it != positions_.end()) {
      values_[it->second] = value;
      return;
    }
    values_.push_back(value);
    positions_[key] = static_cast<int>(values_.size()) - 1;
  }

  void PushBack(const VALUE& value) { values_.push_back(value); }

  VALUE& Get(const KEY& key) {
    auto it = positions_.find(key);
    if (it == positions_.end()) throw kGetMissingKey;
    return values_[it->second];
  }

  // The first key, in key order, that names the position.
  KEY GetFirstKey(size_t nIdx) const {
    for (const auto& [key, position] : positions_) {
      if (static_cast<size_t>(position) == nIdx) return key;
    }
    throw kGetFirstKeyMissing;
  }

  int IndexOf(const KEY& key) const {
    auto it = positions_.find(key);
    return it == positions_.end() ? -1 : it->second;
  }

  void Remove(const KEY& key) {
    int position = IndexOf(key);
    if (position >= 0) RemoveAt(static_cast<size_t>(position));
  }

  void RemoveAt(size_t index) {
    if (index >= values_.size()) return;
    const int removed = static_cast<int>(index);
    for (auto it = positions_.begin(); it != positions_.end();) {
      if (it->second == removed) {
        it = positions_.erase(it);
        continue;
      }
      if (it->second > removed) --it->second;
      ++it;
    }
    values_.erase(values_.begin() + static_cast<std::ptrdiff_t>(index));
  }

  void Clear() {
    values_.clear();
    positions_.clear();
  }

  size_t Size() const { return values_.size(); }
  // The caller keeps the index below Size().
  VALUE& At(size_t index) { return values_[index]; }

  std::vector<KEY> Keys() const {
    std::vector<KEY> keys;
    keys.reserve(positions_.size());
    for (const auto& entry : positions_) keys.push_back(entry.first);
    return keys;
  }

 private:
  std::vector<VALUE> values_;
  std::map<KEY, int> positions_;
};
