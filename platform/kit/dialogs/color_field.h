#pragma once
// The two pickers of the colour dialog's definition half: the field of hue (left to right) and
// saturation (bottom to top) at middle luminance, and the bar of luminance (bottom to top) for the
// field's hue and saturation. Both use the dialog's scale of 0..kHlsMax and report a click or drag.
//
// Threading: user-interface thread only.
#include <QWidget>

#include <functional>

inline constexpr int kHlsMax = 240;

// Picks at the point pressed, and along while the left button is held.
class DragPicker : public QWidget {
 public:
  using QWidget::QWidget;

 protected:
  void mousePressEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  virtual void Pick(QPoint at) = 0;
};

class HueSatField : public DragPicker {
 public:
  explicit HueSatField(QWidget* parent);
  void SetHueSat(int hue, int sat);
  std::function<void(int hue, int sat)> onPick;

 protected:
  void paintEvent(QPaintEvent*) override;
  void Pick(QPoint at) override;

 private:
  QImage spectrum_;
  int hue_ = 0;
  int sat_ = 0;
};

class LumBar : public DragPicker {
 public:
  explicit LumBar(QWidget* parent);
  void SetHls(int hue, int lum, int sat);
  std::function<void(int lum)> onPick;

 protected:
  void paintEvent(QPaintEvent*) override;
  void Pick(QPoint at) override;

 private:
  int hue_ = 0;
  int lum_ = 0;
  int sat_ = 0;
};

// A colour of the dialog's hue, luminance and saturation (each 0..kHlsMax).
QColor FromHls(int hue, int lum, int sat);
