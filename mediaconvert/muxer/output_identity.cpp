#include "mediaconvert/muxer/output_identity.h"

#include <sys/stat.h>

#include <algorithm>

bool IsOneOfTheInputs(const std::string& output, const std::vector<std::string>& inputs) {
  struct stat written {};
  if (stat(output.c_str(), &written) != 0) return false;
  return std::any_of(inputs.begin(), inputs.end(), [&written](const std::string& input) {
    struct stat read {};
    return stat(input.c_str(), &read) == 0 && read.st_dev == written.st_dev && read.st_ino == written.st_ino;
  });
}
