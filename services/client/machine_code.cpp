#include "services/client/machine_code.h"

#include <fstream>

#include "foundation/crypto/md5_text.h"
#include "foundation/text/text_convert.h"

namespace {
constexpr char kMachineIdFile[] = "/etc/machine-id";
constexpr char kProgramSalt[] = "velmaris-service-client";
}  // namespace

std::wstring MachineCodeOf(const std::string& machineId) {
  if (machineId.empty()) return {};
  return Utf8ToWideStr(Md5HexOfText((machineId + kProgramSalt).c_str(), true));
}

std::wstring ReadMachineCode() {
  std::ifstream file(kMachineIdFile);
  std::string id;
  std::getline(file, id);
  return MachineCodeOf(id);
}
