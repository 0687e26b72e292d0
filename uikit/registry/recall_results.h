#pragma once
// The results of the registry's operations and of a modal window ended through it.

inline constexpr int kDlgClosedByRecall = 100;  // nothing done, or closed through the registry
inline constexpr int kDlgRecallDone = 101;
