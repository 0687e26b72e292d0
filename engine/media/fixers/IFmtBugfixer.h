#pragma once
// Repairs what FFmpeg measures badly for one input format, on an opened input.
// Threading: used by the thread that owns the input.
#include <memory>

struct AVFormatContext;

class IFmtBugfixer {
 public:
  virtual ~IFmtBugfixer() = default;
  // False for a null context or one without an input format, and when nothing could be fixed.
  virtual bool FixFile(AVFormatContext* context) = 0;
};

// The fixer for an input format name ("aac", "swf"); null for other names.
std::unique_ptr<IFmtBugfixer> CreateFmtBugfixer(const char* formatName);
