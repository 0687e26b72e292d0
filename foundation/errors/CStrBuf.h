#pragma once
// A growable buffer holding one wide text, always terminated; never null. Not thread-safe: the
// owner serialises access.
#include <cstdint>

class CStrBuf {
 public:
  static constexpr std::int32_t kInitialCapacity = 260;

  CStrBuf();
  ~CStrBuf();
  CStrBuf(const CStrBuf&) = delete;
  CStrBuf& operator=(const CStrBuf&) = delete;

  // Copies the text in; the capacity becomes its length plus one. A null text sets "".
  void Set(const wchar_t* text);
  // printf-style wide format ("%ls" for wide strings); a format that cannot be formatted sets "".
  void Format(const wchar_t* format, ...);

  const wchar_t* Get() const { return m_text; }
  std::int32_t Capacity() const { return m_capacity; }
  // Empties the text; the buffer and capacity stay.
  void Clear() { m_text[0] = L'\0'; }

 private:
  wchar_t* m_text;
  std::int32_t m_capacity;
};
