#include "uikit/controls/mclistviewex/SPointerMarkLayer.h"

#include <QWidget>

namespace SOUI {

SPointerMarkLayer::SPointerMarkLayer(std::function<void(IRenderTarget*)> draw) : draw_(std::move(draw)) {
  GetWidget()->setAttribute(Qt::WA_TransparentForMouseEvents);
}

}  // namespace SOUI
