#pragma once
// The kinds of memo, as the "type" attribute of their elements numbers them.
enum MemoType : int {
  MemoTask = 0,
  MemoMonitor = 1,
  MemoWindow = 2,
  MemoDshow = 3,
  MemoImg = 4,
  MemoText = 5,
  MemoAdev = 6,
};
