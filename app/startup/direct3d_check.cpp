#include "app/startup/direct3d_check.h"

#include "app/paths/app_data_files.h"
#include "engine/core/d3d_compiler.h"
#include "foundation/paths/path_text.h"
#include "platform/graphics/opengl_probe.h"
#include "uikit/msgbox/SDlgTipChina.h"
#include "uikit/registry/CMgrDlgRecall.h"

namespace {

constexpr int kGoOn = 0;
constexpr int kGoOnWithoutRenderer = -1;

}  // namespace

bool ProbeD3DCompiler() { return HasD3DCompilerLibrary(); }

int CheckDirect3D() {
  if (FileExists(GetSettingIniPath())) return kGoOn;
  if (ProbeOpenGL33Core()) return kGoOn;
  SOUI::SDlgTipChina box(L"提示", L"确定", L"");
  box.AddLine(L"无法启动OpenGL图形渲染，无法录屏。").AddLine(L"请安装或更新显卡驱动（Mesa）后重新启动本软件。");
  box.DoModal(CMgrDlgRecall::Instance()->GetTopHwnd());
  return kGoOnWithoutRenderer;
}
