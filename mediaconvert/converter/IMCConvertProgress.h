#pragma once
// What the owner of a converter learns while a conversion runs: how far the input has been read
// and how far the output has been written. `done` and `total` share one unit (µs unless the
// operation says otherwise); the answer goes back to the reporter and is not used otherwise.
// A successful operation ends with one write report of 100 of 100.
// Threading: called in the conversion's thread.
#include <cstdint>
#include <string>

class IMCConvertProgress {
 public:
  virtual ~IMCConvertProgress() = default;
  virtual bool OnReadProgress(const std::wstring& name, std::int64_t done, std::int64_t total) = 0;
  virtual bool OnProgress(const std::wstring& name, std::int64_t done, std::int64_t total) = 0;
};
