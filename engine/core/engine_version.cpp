#include "engine/core/engine_version.h"

namespace {

std::string VersionText(std::uint32_t version) {
  return std::to_string(version >> 24) + "." + std::to_string((version >> 16) & 0xff) + "." +
         std::to_string(version & 0xffff);
}

}  // namespace

std::optional<std::string> EngineVersionMismatch(std::uint32_t running, std::uint32_t builtFor) {
  if ((running >> 16) == (builtFor >> 16)) return std::nullopt;
  return "录制引擎版本不符：系统中为 libobs " + VersionText(running) + "，本程序需要 libobs " + VersionText(builtFor);
}
