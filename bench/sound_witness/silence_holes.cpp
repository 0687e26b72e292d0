#include "bench/sound_witness/silence_holes.h"

#include <cmath>
#include <cstddef>

namespace {

// Far below the tone's quietest level, far above what a lossy coder leaves of silence.
constexpr double kSilentRms = 0.05;

std::vector<double> Levels(const std::vector<float>& samples, int rate) {
  const size_t window = static_cast<size_t>(rate) * kWindowMs / 1000;
  std::vector<double> levels;
  for (size_t at = 0; window && at + window <= samples.size(); at += window) {
    double sum = 0;
    for (size_t i = at; i < at + window; ++i) sum += double{samples[i]} * samples[i];
    levels.push_back(std::sqrt(sum / static_cast<double>(window)));
  }
  return levels;
}

double Mean(const std::vector<double>& v, size_t from, size_t count) {
  double sum = 0;
  for (size_t i = from; i < from + count; ++i) sum += v[i];
  return count ? sum / static_cast<double>(count) : 0;
}

// The window of the witness where the recording's first window lies: the best match of levels.
long LineUp(const std::vector<double>& rec, const std::vector<double>& wit) {
  if (rec.empty() || wit.size() < rec.size()) return -1;
  const double recMean = Mean(rec, 0, rec.size());
  long best = -1;
  double bestScore = 0;
  for (size_t shift = 0; shift + rec.size() <= wit.size(); ++shift) {
    const double witMean = Mean(wit, shift, rec.size());
    double score = 0;
    for (size_t i = 0; i < rec.size(); ++i) score += (rec[i] - recMean) * (wit[shift + i] - witMean);
    if (best < 0 || score > bestScore) best = static_cast<long>(shift), bestScore = score;
  }
  return best;
}

}  // namespace

HoleReport FindSilenceHoles(const std::vector<float>& recording, int recordingRate, const std::vector<float>& witness,
                            int witnessRate) {
  HoleReport report;
  const std::vector<double> rec = Levels(recording, recordingRate);
  const std::vector<double> wit = Levels(witness, witnessRate);
  const long shift = LineUp(rec, wit);
  if (shift < 0) return report;
  report.lined = true;
  report.witnessAtSeconds = shift * kWindowMs / 1000.0;
  const size_t edge = kEdgeMs / kWindowMs;
  SilenceHole hole;
  for (size_t i = edge; i + edge < rec.size(); ++i) {
    report.comparedSeconds += kWindowMs / 1000.0;
    const bool witnessSilent = wit[static_cast<size_t>(shift) + i] < kSilentRms;
    if (witnessSilent) report.witnessSilentMs += kWindowMs;
    if (rec[i] < kSilentRms && !witnessSilent) {
      if (hole.ms == 0) hole.atSeconds = static_cast<double>(i) * kWindowMs / 1000;
      hole.ms += kWindowMs;
    } else if (hole.ms > 0) {
      report.holes.push_back(hole);
      hole = SilenceHole{};
    }
  }
  if (hole.ms > 0) report.holes.push_back(hole);
  return report;
}
