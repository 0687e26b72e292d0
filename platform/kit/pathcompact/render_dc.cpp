#include "platform/kit/pathcompact/render_dc.h"

#include <unordered_set>

namespace SOUI {
namespace {

struct RenderDC {
  IRenderTarget* target;
};

// The contexts given out and not yet released, so a stale handle is refused, not followed.
std::unordered_set<RenderDC*>& LiveContexts() {
  static std::unordered_set<RenderDC*> live;
  return live;
}

RenderDC* Find(HDC dc) {
  auto* context = reinterpret_cast<RenderDC*>(dc);
  return LiveContexts().count(context) ? context : nullptr;
}

}  // namespace

HDC GetRenderDC(IRenderTarget* target) {
  if (!target) return nullptr;
  auto* context = new RenderDC{target};
  LiveContexts().insert(context);
  return reinterpret_cast<HDC>(context);
}

bool ReleaseRenderDC(HDC dc) {
  RenderDC* context = Find(dc);
  if (!context) return false;
  LiveContexts().erase(context);
  delete context;
  return true;
}

IRenderTarget* RenderTargetOfDC(HDC dc) {
  RenderDC* context = Find(dc);
  return context ? context->target : nullptr;
}

}  // namespace SOUI
