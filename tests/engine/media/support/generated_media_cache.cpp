#include "tests/engine/media/support/generated_media_cache.h"

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <system_error>

namespace fs = std::filesystem;

namespace {

constexpr char kCacheVariable[] = "VELMARIS_MEDIA_CACHE";

// Every input is a lavfi source, no filter graph reads a file, and no word but the last names a
// file (one that exists, or a path: a second output would not be kept).
bool MadeFromGeneratedSourcesOnly(const std::vector<std::string>& args) {
  for (size_t i = 0; i + 1 < args.size(); ++i) {
    if (args[i] == "-i" && (i < 2 || args[i - 2] != "-f" || args[i - 1] != "lavfi")) return false;
    if (args[i].find("movie=") != std::string::npos || args[i].find('/') != std::string::npos) return false;
    std::error_code error;
    if (fs::exists(args[i], error)) return false;
  }
  return true;
}

std::uint64_t Fnv1a(const std::vector<std::string>& words) {
  std::uint64_t hash = 14695981039346656037ULL;
  for (const std::string& word : words) {
    for (unsigned char c : word + '\0') {
      hash ^= c;
      hash *= 1099511628211ULL;
    }
  }
  return hash;
}

}  // namespace

std::optional<fs::path> KeptMediaFor(const std::vector<std::string>& args) {
  const char* folder = std::getenv(kCacheVariable);
  if (!folder || !*folder || args.empty()) return std::nullopt;
  const fs::path output = args.back();
  if (output.empty() || output.string().front() == '-' || !MadeFromGeneratedSourcesOnly(args)) return std::nullopt;
  const std::vector<std::string> recipe(args.begin(), args.end() - 1);
  return fs::path(folder) / (std::to_string(Fnv1a(recipe)) + output.extension().string());
}

void KeepMedia(const fs::path& made, const fs::path& kept) {
  std::error_code error;
  fs::create_directories(kept.parent_path(), error);
  const fs::path part = kept.string() + ".part-" + std::to_string(getpid());
  if (fs::copy_file(made, part, fs::copy_options::overwrite_existing, error)) fs::rename(part, kept, error);
  if (error) fs::remove(part, error);
}
