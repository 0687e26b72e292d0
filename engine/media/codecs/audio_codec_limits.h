#pragma once
// Bit rates, sample rates and channel counts brought within what an audio encoder accepts.
// Stateless; any thread.
#include <cstdint>
#include <span>

// MP2 bit rates in kb/s, for low sample rates (up to 24000 Hz) and standard ones (32000-48000 Hz).
inline constexpr int kMp2LowRateBitRates[] = {8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160};
inline constexpr int kMp2StandardBitRates[] = {32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384};

// For AMR-NB, MP2, MP3 and AC-3; other codecs' values are left as they are. Bit rate in b/s.
void GetAudioCodecLimits(int codecId, std::int64_t& bitRate, int& sampleRate, int& channels);

// Index of the first entry equal to `value`, -1 when none.
int IndexOfRate(std::span<const int> table, int value);
// Index of the first entry not below `value`; the table's size when every entry is below.
int LowerBoundIndex(std::span<const int> table, int value);
