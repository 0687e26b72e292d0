#pragma once
// The splash's window: frameless, kept out of the taskbar, centred on the primary monitor and
// scaled to it as the program's windows are (its DPI at the kit's steps). It plays the frames of
// its resource folder (frame0.png, frame1.png, … in order) and shows the progress the recorder
// last sent, as a bar and a percentage, with the state text under it.
//
// Threading: user-interface thread only.
#include <QPixmap>
#include <QString>
#include <QTimer>
#include <QWidget>

#include <vector>

class SplashWindow : public QWidget {
 public:
  explicit SplashWindow(const QString& resourceDir);

  void SetProgress(int percent);
  void SetState(const QString& text);
  // Centres it on the primary monitor and shows it.
  void ShowCentred();

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  // A size of the window's 100 % layout at its scale.
  int Scaled(int size) const;

  int scale_;
  std::vector<QPixmap> frames_;
  size_t frame_ = 0;
  int progress_ = 0;
  QString state_;
  QTimer animation_;
};
