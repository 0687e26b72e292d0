#pragma once
// The round trip of a settings record that reads its file when made and writes it whole when it
// goes: the bytes written as the file, loaded and held to the record's ranges, saved, and loaded and
// saved again to the same bytes. A broken promise aborts with its text (see fuzz/fuzz_check.h).
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "fuzz/fuzz_check.h"

namespace record_round_trip {

inline std::string FileBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

template <class Record, class CheckRanges>
void Check(const std::string& bytes, const std::filesystem::path& path, CheckRanges checkRanges) {
  std::error_code error;
  std::filesystem::remove(path, error);
  {
    std::ofstream out(path, std::ios::binary);
    out << bytes;
    Promise(out.good(), "the record's file is written for the check");
  }
  {
    const Record loaded(path.wstring());
    checkRanges(loaded);
  }
  const std::string saved = FileBytes(path);
  {
    const Record reloaded(path.wstring());
    checkRanges(reloaded);
  }
  Promise(FileBytes(path) == saved, "the saved record loads back to the same values");
}

}  // namespace record_round_trip
