// A list view of 100,000 generated rows in three columns through an adapter: prints the time of
// one scroll step (a row, then a page) with and without painting, the time of a sort by header
// click, and the memory the view and its rows took.
//
// Usage: kit_listview [rows] [steps]   (QT_QPA_PLATFORM=offscreen without a display)
#include <QApplication>
#include <QImage>
#include <QWidget>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "platform/kit/controls/basic/stock_events.h"
#include "platform/kit/controls/listview/SMCListView.h"
#include "platform/kit/controls/registry/stock_controls.h"
#include "platform/kit/host/SHostWnd.h"
#include "tests/platform/kit/controls/row_adapter.h"
#include "bench/support/bench_measure.h"

namespace {

using bench::MsSince;
using bench::ResidentKiB;

constexpr int kRowHeight = 20;
constexpr int kViewHeight = 600;

}  // namespace

int main(int argc, char** argv) {
  if (!std::getenv("DISPLAY")) setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication qapp(argc, argv);
  int rows = argc > 1 ? std::atoi(argv[1]) : 100000;
  int steps = argc > 2 ? std::atoi(argv[2]) : 500;

  auto* factory = new SOUI::IRenderFactory;
  SOUI::SApplication app(factory, nullptr, L"KitBench", SOUI::SStockControlsRegister());
  factory->Release();

  SOUI::SHostWnd host;
  host.Create(nullptr, 0, 0, 800, kViewHeight + 24);
  long before = ResidentKiB();
  host.GetRoot()->CreateChildren(
      L"<mclistview name=\"lv\" pos=\"0,0,@800,@" + std::to_wstring(kViewHeight + 24) + L"\" headerHeight=\"24\">"
      L"<header><items><item width=\"100\">#</item><item width=\"400\">name</item><item width=\"300\">value</item></items></header>"
      L"<template itemHeight=\"" + std::to_wstring(kRowHeight) + L"\"><text name=\"col2\"/><text name=\"col0\"/><text name=\"col1\"/></template></mclistview>");
  auto* lv = host.FindChildByName2<SOUI::SMCListView>(L"lv");
  if (!lv) return 1;
  auto adapter = SOUI::AdoptRef(new kit_test::RowAdapter(rows));
  host.ShowWindow(SW_SHOWNOACTIVATE);
  host.UpdateLayout();
  auto t = std::chrono::steady_clock::now();
  lv->SetAdapter(adapter);
  host.UpdateLayout();
  double attach = MsSince(t);
  long memory = ResidentKiB() - before;
  QWidget* widget = host.GetNativeWidget();
  QImage canvas(widget->size(), QImage::Format_ARGB32_Premultiplied);

  auto run = [&](int stride, bool paint) {
    lv->SetScrollPos(0);
    auto start = std::chrono::steady_clock::now();
    for (int i = 1; i <= steps; ++i) {
      lv->SetScrollPos(i * stride);
      if (paint) widget->render(&canvas);
    }
    return MsSince(start) / steps;
  };
  double rowStep = run(kRowHeight, false);
  double rowStepPainted = run(kRowHeight, true);
  double pageStepPainted = run(kViewHeight, true);

  lv->SetSel(rows / 2);
  t = std::chrono::steady_clock::now();
  SOUI::EventHeaderClick click(lv->GetHeaderCtrl());
  click.iItem = 2;
  lv->GetHeaderCtrl()->FireEvent(click);
  double sort = MsSince(t);

  std::printf("kit_listview: %d rows, %d steps, %d visible rows, %d panels\n", rows, steps, lv->GetVisibleRowCount(),
              lv->GetPanelCount());
  std::printf("attach adapter:         %8.3f ms\n", attach);
  std::printf("scroll step, one row:   %8.3f ms (rows rebound, no paint)\n", rowStep);
  std::printf("scroll step, one row:   %8.3f ms (painted)\n", rowStepPainted);
  std::printf("scroll step, one page:  %8.3f ms (painted)\n", pageStepPainted);
  std::printf("sort by a column:       %8.3f ms (selection kept: %s)\n", sort,
              adapter->RowId(lv->GetSel()) == rows / 2 ? "yes" : "no");
  std::printf("memory, view and rows:  %8ld KiB (resident growth)\n", memory);
  return 0;
}
