// Loads a host window of 1000 controls from a layout resource, lays it out and paints it, and
// prints the time of each step and the memory the window took.
//
// Usage: kit_layout [controls] [rounds]   (QT_QPA_PLATFORM=offscreen without a display)
#include <QApplication>
#include <QImage>
#include <QWidget>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

#include "platform/kit/host/SApplication.h"
#include "platform/kit/host/SHostWnd.h"
#include "bench/support/bench_measure.h"
#include "bench/support/memory_layout.h"

namespace {

// Rows of cells in boxes, each cell holding a positioned label, until `controls` windows exist.
QByteArray MakeLayout(int controls) {
  std::string xml = "<SOUI title=\"bench\" width=\"1200\" height=\"900\"><root layout=\"vbox\" colorBkgnd=\"#FFFFFF\">";
  const int perRow = 20;
  int made = 0;
  while (made < controls) {
    xml += "<window size=\"-2,0\" weight=\"1\" layout=\"hbox\" padding=\"2,2,2,2\">";
    ++made;
    for (int c = 0; c < perRow && made < controls; ++c) {
      xml += "<window size=\"0,-2\" weight=\"1\" colorBkgnd=\"#E0E0F0\" extend=\"1,0,1,0\">";
      ++made;
      if (made < controls) {
        xml += "<window pos=\"2,|-6,-2,|6\" colorText=\"#333333\" align=\"center\">" + std::to_string(made) + "</window>";
        ++made;
      }
      xml += "</window>";
    }
    xml += "</window>";
  }
  xml += "</root></SOUI>";
  return QByteArray::fromStdString(xml);
}

using bench::MsSince;
using bench::ResidentKiB;

}  // namespace

int main(int argc, char** argv) {
  if (!std::getenv("DISPLAY")) setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication qapp(argc, argv);
  int controls = argc > 1 ? std::atoi(argv[1]) : 1000;
  int rounds = argc > 2 ? std::atoi(argv[2]) : 5;

  auto* factory = new SOUI::IRenderFactory;
  SOUI::SApplication app(factory, nullptr);
  factory->Release();
  app.AddResProvider(std::make_shared<bench::MemoryLayout>(MakeLayout(controls)));

  std::printf("kit_layout: %d controls, %d rounds\n", controls, rounds);
  double load = 0, layout = 0, relayout = 0, paint = 0;
  long memory = 0;
  for (int r = 0; r < rounds; ++r) {
    long before = ResidentKiB();
    auto t = std::chrono::steady_clock::now();
    auto host = std::make_unique<SOUI::SHostWnd>(L"LAYOUT:bench");
    host->Create(nullptr);
    load += MsSince(t);

    t = std::chrono::steady_clock::now();
    host->ShowWindow(SW_SHOWNOACTIVATE);
    host->UpdateLayout();
    layout += MsSince(t);

    t = std::chrono::steady_clock::now();
    host->MoveWindow(0, 0, 1000, 700);
    host->UpdateLayout();
    relayout += MsSince(t);

    t = std::chrono::steady_clock::now();
    QImage img = host->GetNativeWidget()->grab().toImage();
    paint += MsSince(t);
    memory += ResidentKiB() - before;
    if (img.isNull()) return 1;
  }
  std::printf("load and create: %8.2f ms\n", load / rounds);
  std::printf("first layout:    %8.2f ms\n", layout / rounds);
  std::printf("relayout resize: %8.2f ms\n", relayout / rounds);
  std::printf("paint (grab):    %8.2f ms\n", paint / rounds);
  std::printf("memory per host: %8ld KiB (resident growth, first round included)\n", memory / rounds);
  return 0;
}
