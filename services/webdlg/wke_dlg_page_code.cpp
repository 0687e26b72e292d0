#include "services/webdlg/wke_dlg_page_code.h"

namespace {
constexpr LONG_PTR kClosedByPage = 8;
}  // namespace

std::optional<LONG_PTR> WkeDlgPageCodeResult(int code) {
  switch (code) {
    case 0:
    case 1:
    case -2:
    case -3:
      return code;
    case -1:
      return kClosedByPage;
    default:
      return std::nullopt;
  }
}
