#include "engine/media/fixers/IFmtBugfixer.h"

#include <cstring>
#include <functional>
#include <map>
#include <string>

#include "engine/media/fixers/MCaacFmtBugfixer.h"
#include "engine/media/fixers/MCswfFmtBugfixer.h"

namespace {

using FixerCreator = std::function<std::unique_ptr<IFmtBugfixer>()>;

const std::map<std::string, FixerCreator>& Creators() {
  static const std::map<std::string, FixerCreator> creators = {
      {"aac", [] { return std::make_unique<MCaacFmtBugfixer>(); }},
      {"swf", [] { return std::make_unique<MCswfFmtBugfixer>(); }},
  };
  return creators;
}

}  // namespace

std::unique_ptr<IFmtBugfixer> CreateFmtBugfixer(const char* formatName) {
  if (!formatName) return nullptr;
  const auto found = Creators().find(formatName);
  return found == Creators().end() ? nullptr : found->second();
}
