#include "mediaconvert/muxer/MCOutputFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <random>
#include <utility>

extern "C" {
#include <libavformat/avformat.h>
}

namespace {

constexpr int kNameTries = 16;
// As many links as the system itself follows before it gives up (ELOOP).
constexpr int kMostLinks = 40;
constexpr char kPlainFileProtocol[] = "file";

// Formats that open their own files (image sequences, segment lists) and protocol addresses (a
// "file:" one too, which rename() would not take) write where they are told; so do devices and
// pipes, which a renamed file must not replace.
bool IsPlainFileOutput(const std::string& output, const std::string& formatName) {
  const char* protocol = avio_find_protocol_name(output.c_str());
  if (!protocol || std::string(protocol) != kPlainFileProtocol) return false;
  if (output.rfind("file:", 0) == 0) return false;
  const AVOutputFormat* format = formatName.empty() ? av_guess_format(nullptr, output.c_str(), nullptr)
                                                    : av_guess_format(formatName.c_str(), nullptr, nullptr);
  if (format && (format->flags & AVFMT_NOFILE)) return false;
  struct stat status {};
  return stat(output.c_str(), &status) != 0 || S_ISREG(status.st_mode);
}

std::string HiddenPathFor(const std::string& output, unsigned number) {
  const std::size_t slash = output.rfind('/');
  const std::string folder = slash == std::string::npos ? std::string() : output.substr(0, slash + 1);
  const std::string name = slash == std::string::npos ? output : output.substr(slash + 1);
  const std::size_t dot = name.rfind('.');
  const std::string extension = dot == std::string::npos || dot == 0 ? std::string() : name.substr(dot);
  char tag[16];
  std::snprintf(tag, sizeof tag, ".part%08x", number);
  return folder + "." + name + tag + extension;
}

// The file a symbolic link leads to, followed link by link, so that a link whose target does not
// exist yet still names where the file goes. The path itself when it is no link.
std::string LinkTarget(const std::string& path) {
  std::string target = path;
  for (int step = 0; step < kMostLinks; ++step) {
    struct stat status {};
    if (lstat(target.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) break;
    std::string next(static_cast<std::size_t>(PATH_MAX), '\0');
    const ssize_t length = readlink(target.c_str(), next.data(), next.size());
    if (length <= 0) break;
    next.resize(static_cast<std::size_t>(length));
    const std::size_t slash = target.rfind('/');
    if (next.front() != '/' && slash != std::string::npos) next = target.substr(0, slash + 1) + next;
    target = next;
  }
  return target;
}

}  // namespace

MCOutputFile::MCOutputFile(const std::string& output, const std::string& formatName)
    : output_(output), writePath_(output) {
  if (!IsPlainFileOutput(output, formatName)) return;
  // The finished file replaces the link's target; the link stays as it is.
  output_ = LinkTarget(output);
  struct stat existing {};
  const bool replaces = stat(output_.c_str(), &existing) == 0;
  std::random_device seed;
  std::mt19937 numbers(seed());
  for (int attempt = 0; attempt < kNameTries; ++attempt) {
    const std::string candidate = HiddenPathFor(output_, numbers());
    const int fd = open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0) {
      // A replaced file keeps its permissions, from the first byte written on.
      if (replaces) fchmod(fd, existing.st_mode & 07777);
      close(fd);
      writePath_ = candidate;
      hidden_ = true;
      return;
    }
    if (errno != EEXIST) return;
  }
}

MCOutputFile MCOutputFile::InPlace(const std::string& output) {
  MCOutputFile file;
  file.output_ = output;
  file.writePath_ = output;
  return file;
}

MCOutputFile::~MCOutputFile() { Discard(); }

MCOutputFile::MCOutputFile(MCOutputFile&& other) noexcept
    : output_(std::move(other.output_)), writePath_(std::move(other.writePath_)), hidden_(other.hidden_) {
  other.hidden_ = false;
}

MCOutputFile& MCOutputFile::operator=(MCOutputFile&& other) noexcept {
  if (this != &other) {
    Discard();
    output_ = std::move(other.output_);
    writePath_ = std::move(other.writePath_);
    hidden_ = other.hidden_;
    other.hidden_ = false;
  }
  return *this;
}

int MCOutputFile::Commit() {
  if (!hidden_) return 0;
  if (std::rename(writePath_.c_str(), output_.c_str()) != 0) return AVERROR(errno);
  hidden_ = false;
  return 0;
}

void MCOutputFile::Discard() {
  if (!hidden_) return;
  unlink(writePath_.c_str());
  hidden_ = false;
}
