#pragma once
// The click sound: a short, bright tick that fades within a few milliseconds, made here from a
// decaying tone, as mono float samples at the given rate.
//
// Threading: pure function.
#include <cstdint>
#include <vector>

std::vector<float> MakeClickSound(std::uint32_t sampleRate);
