#pragma once
// Places a recording's frames by their capture times. A frame comes one frame after the one
// before it, or more when frames were lost on the way, so that the file keeps the length of the
// time recorded and stays in step with the sound. A pause is not recorded time: libobs names the
// capture times it starts and ends at and cuts that stretch out of the sound, so that stretch, and
// only it, is taken out of the picture. Frames lost before, inside or after a pause keep their
// own places; a frame captured inside a pause, which libobs may still hand over when it has just
// ended, is not recorded.
//
// Threading: none of its own; the writer calls it under its lock.
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace encoder {

class FramePlacer {
 public:
  explicit FramePlacer(std::uint64_t frameNs) : frameNs_(frameNs > 0 ? frameNs : 1) {}

  // Frames captured from `startNs` on are not recorded until the pause ends. Frames captured
  // before it may still arrive after this call. A start named again is the same pause.
  void PauseBegan(std::uint64_t startNs);
  // The recording goes on with the frame captured at `endNs`.
  void PauseEnded(std::uint64_t endNs);
  // The place of the frame captured at `timestampNs`, counted in frames from the first one;
  // nothing for a frame captured inside a pause. While a pause has no end yet, a frame captured
  // after its start comes right after the frames before it.
  std::optional<std::int64_t> Place(std::uint64_t timestampNs);
  // `timestampNs` less the paused time before it; inside a pause that has no end yet, the pause's start.
  std::uint64_t RecordedNs(std::uint64_t timestampNs) const;
  // The stretches of [startNs, endNs) captured outside every pause, in order; a pause that has no
  // end yet reaches on for ever.
  std::vector<std::pair<std::uint64_t, std::uint64_t>> RecordedStretches(std::uint64_t startNs,
                                                                         std::uint64_t endNs) const;

 private:
  struct Pause {
    std::uint64_t startNs;
    std::uint64_t endNs;  // 0 while it lasts
  };

  bool InsidePause(std::uint64_t timestampNs) const;

  std::uint64_t frameNs_;
  std::vector<Pause> pauses_;
  bool placedAny_ = false;
  std::uint64_t firstRecordedNs_ = 0;
  std::int64_t lastPlace_ = 0;
};

}  // namespace encoder
