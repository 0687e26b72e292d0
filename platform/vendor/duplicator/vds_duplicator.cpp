#include "platform/vendor/duplicator/vds_duplicator.h"

#include <QPainter>

#include <atomic>
#include <mutex>

#include "platform/capture/camera_frame_sinks.h"
#include "platform/vendor/duplicator/yuyv_image.h"

namespace {

constexpr int kMirrored = 1;

// The size a w × h picture takes fitted into the box, its ratio kept.
QSizeF FittedSize(double w, double h, double boxW, double boxH) {
  if (w <= 0 || h <= 0) return {};
  const double scale = std::min(boxW / w, boxH / h);
  return {w * scale, h * scale};
}

class FrameDuplicator : public IVdsDuplicator {
 public:
  FrameDuplicator() {
    handle_ = RegisterCameraFrameSink([this](const VideoDeviceFrame& frame) { Keep(frame); });
  }
  ~FrameDuplicator() override { UnregisterCameraFrameSink(handle_); }
  FrameDuplicator(const FrameDuplicator&) = delete;
  FrameDuplicator& operator=(const FrameDuplicator&) = delete;

  int GetSinkHandle() const override { return handle_; }
  void SetRotation(int degrees) override { rotation_ = ((degrees % 360) + 360) % 360; }
  void SetMirror(int mirror) override { mirror_ = mirror; }

  SIZE GetFrameSize() const override {
    std::lock_guard<std::mutex> lock(mutex_);
    return SIZE{latest_.width(), latest_.height()};
  }

  void Draw(SOUI::IRenderTarget* rt, const RECT& rc) override {
    QImage picture;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      picture = latest_;  // shared, not copied
    }
    QPainter* painter = rt ? rt->Painter() : nullptr;
    if (picture.isNull() || !painter) return;
    const bool sideways = rotation_ % 180 != 0;
    const double boxW = rc.right - rc.left;
    const double boxH = rc.bottom - rc.top;
    // Fitted as it will be seen: a sideways picture swaps its sides.
    const QSizeF seen = sideways ? FittedSize(picture.height(), picture.width(), boxW, boxH)
                                 : FittedSize(picture.width(), picture.height(), boxW, boxH);
    const QSizeF drawn = sideways ? seen.transposed() : seen;
    painter->save();
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    painter->translate(rc.left + boxW / 2, rc.top + boxH / 2);
    if (mirror_ == kMirrored) painter->scale(-1, 1);
    painter->rotate(rotation_);
    painter->drawImage(QRectF(-drawn.width() / 2, -drawn.height() / 2, drawn.width(), drawn.height()), picture);
    painter->restore();
  }

 private:
  void Keep(const VideoDeviceFrame& frame) {
    QImage image = YuyvToImage(frame);
    std::lock_guard<std::mutex> lock(mutex_);
    latest_ = std::move(image);
  }

  int handle_ = 0;
  std::atomic<int> rotation_{0};
  std::atomic<int> mirror_{-1};
  mutable std::mutex mutex_;
  QImage latest_;
};

}  // namespace

std::unique_ptr<IVdsDuplicator> VdsCreateDuplicator() { return std::make_unique<FrameDuplicator>(); }
