#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QTemporaryDir>

#include "platform/kit/skin/SSkinImgList.h"
#include "platform/kit/skin/SSkinPool.h"

#include "tests/uikit/controls/urlimage/urlimage_fixture.h"

namespace {

using SOUI::CASyncBitmap;
using SOUI::SImageWndEx;
using urlimage_test::Filled;
using urlimage_test::Png;
using urlimage_test::UrlImageTest;

const QRgb kRed = qRgb(255, 0, 0);
const QRgb kBlue = qRgb(0, 0, 255);
const QRgb kGreen = qRgb(0, 255, 0);
const QRgb kWhite = qRgb(255, 255, 255);

// 4 × 2 pixels: two red columns, then two blue ones.
std::string RedBluePng() {
  QImage image = Filled(4, 2, Qt::red);
  for (int y = 0; y < 2; ++y)
    for (int x = 2; x < 4; ++x) image.setPixelColor(x, y, Qt::blue);
  return Png(image);
}

TEST_F(UrlImageTest, ShowsTheDownloadedPictureAtItsPixelsOrStretched) {
  server.Serve("/pic.png", 200, RedBluePng());
  SImageWndEx* natural = Make(10, 10, {{L"tile", L"1"}});
  SImageWndEx* stretched = Make(100, 10);
  natural->SetUrl(server.Url("/pic.png"));
  stretched->SetUrl(server.Url("/pic.png"));
  ASSERT_TRUE(WaitLoaded(2));
  EXPECT_TRUE(natural->GetPictureHolder()->HasState(CASyncBitmap::kDelivered));

  EXPECT_EQ(Pixel(10, 10), kRed);
  EXPECT_EQ(Pixel(11, 11), kRed);
  EXPECT_EQ(Pixel(12, 10), kBlue);
  EXPECT_EQ(Pixel(13, 11), kBlue);
  EXPECT_EQ(Pixel(14, 10), kWhite);  // beyond the picture's own size
  EXPECT_EQ(Pixel(10, 12), kWhite);

  EXPECT_EQ(Pixel(100, 10), kRed);
  EXPECT_EQ(Pixel(119, 49), kRed);
  EXPECT_EQ(Pixel(120, 10), kBlue);
  EXPECT_EQ(Pixel(139, 49), kBlue);
}

TEST_F(UrlImageTest, CircleCutsThePictureAndWithShapeChangeTheWholeControl) {
  server.Serve("/green.png", 200, Png(Filled(40, 40, Qt::green)));
  SImageWndEx* cut = Make(10, 10, {{L"shape", L"circle"}, {L"colorBkgnd", L"#0000FF"}});
  SImageWndEx* clipped =
      Make(100, 10, {{L"shape", L"circle"}, {L"colorBkgnd", L"#0000FF"}, {L"wndShapeChange", L"1"}});
  cut->SetUrl(server.Url("/green.png"));
  clipped->SetUrl(server.Url("/green.png"));
  ASSERT_TRUE(WaitLoaded(2));
  EXPECT_EQ(Pixel(30, 30), kGreen);
  EXPECT_EQ(Pixel(10, 10), kBlue);  // the picture's corner is cut, the background stays
  EXPECT_EQ(Pixel(120, 30), kGreen);
  EXPECT_EQ(Pixel(100, 10), kWhite);  // the background is cut as well
}

TEST_F(UrlImageTest, FailedLoadsShowNothingAndRetryOnlyWhenNothingArrived) {
  server.Serve("/ok.png", 200, Png(Filled(40, 40, Qt::green)));
  server.Serve("/missing", 404, "not here");
  server.Serve("/page.html", 200, "<html><body>no picture</body></html>");
  server.Serve("/huge.png", 200, std::string(CASyncBitmap::kMaxPictureBytes + 1, 'x'));
  struct Case {
    std::string path;
    int requests;
    int notices;  // a body that is no picture still ends the load as done
  };
  const Case cases[] = {{"/missing", 3, 0}, {"/page.html", 1, 1}, {"/huge.png", 3, 0}};
  int loaded = 0;
  for (const Case& c : cases) {
    SImageWndEx* control = Make(10, 10);
    control->SetUrl(server.Url(c.path));
    // Loads run in turn: once the next picture is in, the failed load has ended.
    control->SetUrl(server.Url("/ok.png"));
    loaded += c.notices + 1;
    ASSERT_TRUE(WaitLoaded(loaded)) << c.path;
    EXPECT_EQ(server.Requests(c.path), c.requests) << c.path;
    EXPECT_EQ(Pixel(30, 30), kGreen) << c.path;
    Destroy(control);
  }
  // Alone, a failed load leaves the control without a picture.
  SImageWndEx* control = Make(10, 10);
  control->SetUrl(server.Url("/missing"));
  ASSERT_TRUE(uikit_test::PumpUntil([&] { return server.Requests("/missing") == 6; }));
  EXPECT_FALSE(control->GetPictureHolder()->GetBitmap());
  EXPECT_EQ(Pixel(30, 30), kWhite);
}

TEST_F(UrlImageTest, SameAddressLoadsAgainUnlessOnlyChangesLoad) {
  server.Serve("/a.png", 200, Png(Filled(40, 40, Qt::red)));
  server.Serve("/b.png", 200, Png(Filled(40, 40, Qt::blue)));
  struct Case {
    const wchar_t* changeLoad;
    int requests;
  };
  int loaded = 0;
  for (const Case c : {Case{L"0", 2}, Case{L"1", 1}}) {
    SImageWndEx* control = Make(10, 10, {{L"url_changeLoad", c.changeLoad}});
    const int before = server.Requests("/a.png");
    control->SetUrl(server.Url("/a.png"));
    control->SetUrl(server.Url("/a.png"));
    control->SetUrl(server.Url("/b.png"));
    loaded += c.requests + 1;
    ASSERT_TRUE(WaitLoaded(loaded));
    EXPECT_EQ(server.Requests("/a.png") - before, c.requests) << c.changeLoad;
    EXPECT_EQ(Pixel(30, 30), kBlue);  // the last address set decides

    // A new scale loads the current address again, unless only changes load.
    const int reloads = c.requests - 1;
    const int bBefore = server.Requests("/b.png");
    control->SSendMessage(SOUI::UM_SETSCALE, 150);
    control->SetUrl(server.Url("/a.png"));
    loaded += reloads + 1;
    ASSERT_TRUE(WaitLoaded(loaded));
    EXPECT_EQ(server.Requests("/b.png") - bBefore, reloads) << c.changeLoad;
    Destroy(control);
  }
}

TEST_F(UrlImageTest, LocalFileLoadsWithoutTheNetwork) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const QString path = folder.filePath("pic.png");
  ASSERT_TRUE(Filled(40, 40, Qt::green).save(path));
  SImageWndEx* control = Make(10, 10);
  control->SetUrl(L"FILE://" + path.toStdWString());
  ASSERT_TRUE(WaitLoaded(1));
  EXPECT_EQ(Pixel(30, 30), kGreen);

  control->SetUrl(L"");  // an empty address drops the picture at once
  EXPECT_FALSE(control->GetPictureHolder()->GetBitmap());
  EXPECT_EQ(Pixel(30, 30), kWhite);
}

TEST_F(UrlImageTest, DestroyingDoesNotWaitForALoadAndNoLateResultArrives) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const std::string fifo = folder.filePath("slow.png").toStdString();
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  SImageWndEx* control = Make(10, 10);
  const auto holder = control->GetPictureHolder();
  control->SetUrl(L"file://" + folder.filePath("slow.png").toStdWString());
  // Opening for writing succeeds once the load is reading; it then waits for the bytes.
  int writer = -1;
  ASSERT_TRUE(uikit_test::PumpUntil([&] { return (writer = open(fifo.c_str(), O_WRONLY | O_NONBLOCK)) >= 0; }));

  // Returns while the load is still blocked: only this thread can end it.
  Destroy(control);

  const std::string picture = Png(Filled(40, 40, Qt::green));
  ASSERT_EQ(fcntl(writer, F_SETFL, 0), 0);
  ASSERT_EQ(write(writer, picture.data(), picture.size()), static_cast<ssize_t>(picture.size()));
  close(writer);
  ASSERT_TRUE(uikit_test::PumpUntil([&] { return holder->HasState(CASyncBitmap::kDelivered); }));
  QCoreApplication::processEvents();
  EXPECT_EQ(host.loaded + host.unclaimed, 0);  // a stopped load tells nobody

  // A message posted for the control before it went is not handed to it.
  PostMessageW(host.GetHostHwnd(), SOUI::WM_IMAGE_URL_LOADED, 0, reinterpret_cast<LPARAM>(control));
  ASSERT_TRUE(uikit_test::PumpUntil([&] { return host.unclaimed == 1; }));
  EXPECT_EQ(host.loaded, 0);
}

TEST_F(UrlImageTest, DestroyingEndsAStalledDownload) {
  server.Stall("/stall.png");
  SImageWndEx* control = Make(10, 10, {{L"url_toconn", L"120000"}, {L"url_torecv", L"120000"}});
  control->SetUrl(server.Url("/stall.png"));
  ASSERT_TRUE(uikit_test::PumpUntil([&] { return server.Requests("/stall.png") == 1; }));
  Destroy(control);
  // Long before the two-minute time-out, the client hangs up.
  EXPECT_TRUE(uikit_test::PumpUntil([&] { return server.StalledClientHungUp(); }));
  EXPECT_EQ(host.loaded + host.unclaimed, 0);
}

// A one-state skin of a size, all red.
void AddRedSkin(const std::wstring& name, int width, int height) {
  auto skin = SOUI::AdoptRef(new SOUI::SSkinImgList);
  skin->SetImage(SOUI::AdoptRef(new SOUI::IBitmap(Filled(width, height, Qt::red))));
  SOUI::SSkinPoolMgr::Instance().GlobalPool()->AddSkin(name, SOUI::CAutoRefPtr<SOUI::ISkinObj>(skin.get()));
}

TEST_F(UrlImageTest, KeepSkinRatioFitsALargeSkinAndShowsASmallOneAtItsSize) {
  AddRedSkin(L"url_wide", 80, 20);
  AddRedSkin(L"url_small", 10, 10);
  Make(10, 10, {{L"skin", L"url_wide"}, {L"keepSkinRatio", L"1"}});
  Make(60, 10, {{L"skin", L"url_wide"}});
  Make(110, 10, {{L"skin", L"url_small"}, {L"keepSkinRatio", L"1"}});
  // 80 × 20 in 40 × 40: 40 × 10, centred.
  EXPECT_EQ(Pixel(10, 25), kRed);
  EXPECT_EQ(Pixel(49, 34), kRed);
  EXPECT_EQ(Pixel(30, 20), kWhite);
  EXPECT_EQ(Pixel(30, 40), kWhite);
  EXPECT_EQ(Pixel(80, 12), kRed);  // the kit's own drawing stretches it
  // 10 × 10 in 40 × 40: its own size, centred.
  EXPECT_EQ(Pixel(125, 25), kRed);
  EXPECT_EQ(Pixel(134, 34), kRed);
  EXPECT_EQ(Pixel(124, 24), kWhite);
  EXPECT_EQ(Pixel(135, 35), kWhite);
}

TEST_F(UrlImageTest, AttributesTakeOnlyTheirOwnValues) {
  SImageWndEx* control = Make(10, 10);
  struct Case {
    const wchar_t* name;
    const wchar_t* value;
    bool taken;
  };
  const Case cases[] = {
      {L"filter", L"high", true},  {L"FILTER", L"none", true},      {L"filter", L"High", false},
      {L"shape", L"circle", true}, {L"shape", L"Circle", false},    {L"url_retries", L"0x2", true},
      {L"url_toconn", L"abc", false}, {L"url_tosend", L"500", true}, {L"keepSkinRatio", L"FALSE", true},
  };
  for (const Case& c : cases) EXPECT_EQ(control->SetAttribute(c.name, c.value) >= 0, c.taken) << c.name << "=" << c.value;
}

}  // namespace
