#include "foundation/log/subclass_tables.h"

// Made on first use, so that they exist before any static object of another file needs them.
std::map<HWND, WNDPROC>& SubclassPreviousProcs() {
  static std::map<HWND, WNDPROC> procs;
  return procs;
}

std::map<HWND, SubclassHandlers>& SubclassBeforeHandlers() {
  static std::map<HWND, SubclassHandlers> handlers;
  return handlers;
}

std::map<HWND, SubclassHandlers>& SubclassAfterHandlers() {
  static std::map<HWND, SubclassHandlers> handlers;
  return handlers;
}
