#include "mediaconvert/converter/MCProgressGate.h"

bool MCProgressGate::Admit(std::int64_t& done, std::int64_t total) {
  if (total <= 0) return true;
  if (done > total) done = total;
  const double share = static_cast<double>(done) / static_cast<double>(total);
  const double last = static_cast<double>(lastDone_) / static_cast<double>(lastTotal_);
  if (share < last) return false;
  lastDone_ = done;
  lastTotal_ = total;
  return true;
}

void MCProgressGate::Reset() {
  lastDone_ = 0;
  lastTotal_ = 1;
}
