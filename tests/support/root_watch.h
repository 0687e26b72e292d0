#pragma once
// Watches the windows mapped and unmapped straight on the root of the test display while it lives,
// so that a test sees a window that was shown only for a moment, where and under what name.
#include <string>
#include <vector>

#include "platform/win32/core/types.h"

struct _XDisplay;

class RootWatch {
 public:
  RootWatch();
  ~RootWatch();
  RootWatch(const RootWatch&) = delete;
  RootWatch& operator=(const RootWatch&) = delete;

  // The place of the first window of that name mapped since, and whether it was unmapped after.
  bool MappedAndUnmapped(const std::string& name, RECT& place);
  // The places the X window had at each mapping since, in order.
  std::vector<RECT> MappedPlaces(unsigned long window);

 private:
  // Reads the events that came; a window mapped is remembered with its name and place then.
  void Read();

  struct Mapped {
    unsigned long window;
    std::string name;
    RECT place;
  };
  _XDisplay* display_;
  std::vector<Mapped> mapped_;
  std::vector<unsigned long> unmapped_;
};
