#include "platform/encoder/VideoWatermark.h"

#include <QPainter>
#include <QString>

#include <algorithm>

extern "C" {
#include <libavutil/frame.h>
}

namespace encoder {

bool VideoWatermark::Load(const std::string& path) {
  image_ = QImage(QString::fromStdString(path)).convertToFormat(QImage::Format_RGBA8888_Premultiplied);
  return !image_.isNull();
}

void VideoWatermark::Draw(AVFrame* rgbaFrame) const {
  if (image_.isNull()) return;
  QImage canvas(rgbaFrame->data[0], rgbaFrame->width, rgbaFrame->height, rgbaFrame->linesize[0],
                QImage::Format_RGBA8888);
  QPainter painter(&canvas);
  const int x = rgbaFrame->width - image_.width() - kMargin;
  const int y = rgbaFrame->height - image_.height() - kMargin;
  painter.drawImage(std::max(0, x), std::max(0, y), image_);
}

}  // namespace encoder
