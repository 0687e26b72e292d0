// Shapes drawn with the mouse on the test X server, checked pixel by pixel in the canvas: the pen's
// pixels lie on the shape's outline, the points that must be drawn are, and nothing else changed.
#include <QCoreApplication>
#include <QLineF>
#include <QMouseEvent>
#include <QWidget>
#include <QPolygonF>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "tests/support/XTestInput.h"
#include "tests/support/qt_eventually.h"
#include "tests/ui/paint/paint_board_fixture.h"

using namespace SOUI;
using namespace paint_test;

namespace {

double DistanceToSegment(QPointF p, QPointF a, QPointF b) {
  const QPointF ab = b - a;
  const double len2 = QPointF::dotProduct(ab, ab);
  const double t = len2 > 0 ? std::clamp(QPointF::dotProduct(p - a, ab) / len2, 0.0, 1.0) : 0.0;
  const QPointF nearest = a + ab * t;
  return std::hypot(p.x() - nearest.x(), p.y() - nearest.y());
}

double DistanceToPolyline(QPointF p, const std::vector<QPoint>& points) {
  double best = 1e9;
  for (size_t i = 1; i < points.size(); ++i) best = std::min(best, DistanceToSegment(p, points[i - 1], points[i]));
  return best;
}

// What a shape may touch and what it must draw in the pen's colour, for a pen width.
struct Expectation {
  std::function<bool(QPointF)> allowed;  // pixel centres
  std::vector<QPoint> mustBePen;
  bool antialiased = false;  // edge pixels blend with the background
};

struct ShapeCase {
  const char* name;
  int type;
  std::vector<QPoint> path;  // pressed at the first point, moved through the others
  std::function<Expectation(const std::vector<QPoint>&, int width)> expect;
};

Expectation RectangleExpectation(const std::vector<QPoint>& path, int w) {
  const int l = std::min(path[0].x(), path[1].x()), r = std::max(path[0].x(), path[1].x());
  const int t = std::min(path[0].y(), path[1].y()), b = std::max(path[0].y(), path[1].y());
  const int cx = (l + r) / 2, cy = (t + b) / 2;
  return {[=](QPointF p) {
            const bool inBox = p.x() > l && p.x() < r && p.y() > t && p.y() < b;
            const bool inHole = p.x() > l + w + 1 && p.x() < r - w - 1 && p.y() > t + w + 1 && p.y() < b - w - 1;
            return inBox && !inHole;
          },
          {{cx, t + w / 2}, {cx, b - 1 - w / 2}, {l + w / 2, cy}, {r - 1 - w / 2, cy}, {l, t}, {r - 1, b - 1}}};
}

Expectation EllipseExpectation(const std::vector<QPoint>& path, int w) {
  const QRectF box = QRectF(path[0], path[1]).normalized();
  const QPointF c = box.center();
  const double a = box.width() / 2, b = box.height() / 2;
  auto radius = [c](QPointF p, double ra, double rb) {
    return std::hypot((p.x() - c.x()) / ra, (p.y() - c.y()) / rb);
  };
  const int cx = static_cast<int>(c.x()), cy = static_cast<int>(c.y());
  return {[=](QPointF p) {
            return radius(p, a + 1.5, b + 1.5) <= 1.0 && radius(p, std::max(1.0, a - w - 1.5), std::max(1.0, b - w - 1.5)) >= 1.0;
          },
          {{cx, static_cast<int>(box.top()) + w / 2},
           {cx, static_cast<int>(box.bottom()) - 1 - w / 2},
           {static_cast<int>(box.left()) + w / 2, cy},
           {static_cast<int>(box.right()) - 1 - w / 2, cy}}};
}

Expectation LineExpectation(const std::vector<QPoint>& path, int w) {
  return {[=](QPointF p) { return DistanceToPolyline(p, path) <= w / 2.0 + 1.5; },
          {path.front(), path.back(), (path.front() + path.back()) / 2}};
}

Expectation FreeExpectation(const std::vector<QPoint>& path, int w) {
  // The stroke runs from the press through the points the mouse moved to.
  Expectation e{[=](QPointF p) { return DistanceToPolyline(p, path) <= w / 2.0 + 1.5; }, path};
  for (size_t i = 1; i < path.size(); ++i) e.mustBePen.push_back((path[i - 1] + path[i]) / 2);
  return e;
}

Expectation ArrowExpectation(const std::vector<QPoint>& path, int w) {
  const QPointF from = path.front(), tip = path.back();
  const QLineF line(from, tip);
  const QPointF unit = (tip - from) / line.length();
  const QPointF normal(-unit.y(), unit.x());
  const double lineWidth = 2.0 * w, headLength = 4 * lineWidth, halfHead = 2 * lineWidth;
  const QPointF base = tip - unit * headLength;
  const QPolygonF head({tip, base + normal * halfHead, base - normal * halfHead});
  auto inHead = [=](QPointF p) {
    if (head.containsPoint(p, Qt::OddEvenFill)) return true;
    for (int i = 0; i < 3; ++i)
      if (DistanceToSegment(p, head[i], head[(i + 1) % 3]) <= 1.5) return true;
    return false;
  };
  Expectation e{[=](QPointF p) { return inHead(p) || DistanceToSegment(p, from, base) <= lineWidth / 2 + 1.5; },
                {((from + base) / 2).toPoint(), (tip - unit * (headLength / 2)).toPoint(),
                 (base + unit * 3 + normal * (halfHead / 2)).toPoint(), (base + unit * 3 - normal * (halfHead / 2)).toPoint()},
                true};
  return e;
}

// The mouse positions the board's widget was told of, in its own coordinates.
class MoveRecorder : public QObject {
 public:
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::MouseMove) last = static_cast<QMouseEvent*>(e)->position().toPoint();
    return false;
  }
  QPoint last{-1, -1};
};

class PaintBoardShapes : public PaintBoardTest {
 protected:
  void SetUp() override {
    PaintBoardTest::SetUp();
    if (IsSkipped()) return;
    Show(L"canHistory=\"1\"");
    ASSERT_EVENTUALLY(board->GetHistoryFiles().size() == 2u);
  }

  size_t Saved() const { return board->GetHistoryFiles().size(); }

  // Presses at the first point and moves through the others; with `each`, waits until the board
  // was told of every point reached (so that no move is merged with the next).
  void Stroke(const std::vector<QPoint>& path, bool each) {
    XTestInput input;
    const size_t before = Saved();
    if (!each) {
      const QPoint a = OnScreen(path.front().x(), path.front().y()), b = OnScreen(path.back().x(), path.back().y());
      input.Drag(a.x(), a.y(), b.x(), b.y());
    } else {
      MoveRecorder moves;
      board->GetWidget()->installEventFilter(&moves);
      for (size_t i = 0; i < path.size(); ++i) {
        const QPoint at = OnScreen(path[i].x(), path[i].y());
        input.MovePointer(at.x(), at.y());
        ASSERT_EVENTUALLY(moves.last == path[i]);
        if (i == 0) input.Press();
      }
      input.Release();
      board->GetWidget()->removeEventFilter(&moves);
    }
    ASSERT_EVENTUALLY(Saved() == before + 1);
  }

  void Type(const std::vector<QPoint>& path) {
    XTestInput input;
    const size_t before = Saved();
    const QPoint at = OnScreen(path[0].x(), path[0].y());
    input.Click(at.x(), at.y());
    ASSERT_EVENTUALLY(board->IsCaretShown() && board->GetCaretPos().x == path[0].x());
    input.Type("Hi");
    ASSERT_EVENTUALLY(board->GetPendingText() == L"Hi");
    const QPoint elsewhere = OnScreen(path[1].x(), path[1].y());
    input.Click(elsewhere.x(), elsewhere.y());
    ASSERT_EVENTUALLY(Saved() == before + 1);
  }

  void ClearBoard() {
    const size_t before = Saved();
    board->Clear();
    ASSERT_EVENTUALLY(Saved() == before + 1);
  }

  void Check(const Expectation& e, COLORREF color) {
    const unsigned pen = RawOpaque(color);
    int stray = 0, offColour = 0, drawn = 0;
    for (int y = 0; y < kBoardHeight; ++y) {
      for (int x = 0; x < kBoardWidth; ++x) {
        const unsigned px = CanvasPixel(x, y);
        if (px == kBackgroundPixel) continue;
        ++drawn;
        if (!e.allowed(QPointF(x + 0.5, y + 0.5))) ++stray;
        if (!e.antialiased && px != pen) ++offColour;
      }
    }
    EXPECT_GT(drawn, 0);
    EXPECT_EQ(stray, 0) << "pixels off the outline";
    EXPECT_EQ(offColour, 0) << "pixels in another colour";
    for (const QPoint& p : e.mustBePen) EXPECT_EQ(CanvasPixel(p.x(), p.y()), pen) << p.x() << "," << p.y();
  }
};

TEST_F(PaintBoardShapes, EachShapeDrawsItsOutlineInThePenAndNothingElse) {
  const ShapeCase cases[] = {
      {"rectangle", SPaintBoard::kPenRectangle, {{60, 50}, {300, 220}}, RectangleExpectation},
      {"rectangle dragged up and left", SPaintBoard::kPenRectangle, {{300, 220}, {60, 50}}, RectangleExpectation},
      {"circle", SPaintBoard::kPenCircle, {{60, 50}, {300, 220}}, EllipseExpectation},
      {"line", SPaintBoard::kPenLine, {{60, 50}, {300, 220}}, LineExpectation},
      {"arrow", SPaintBoard::kPenArrow, {{60, 250}, {330, 70}}, ArrowExpectation},
      {"free", SPaintBoard::kPenFree, {{40, 40}, {100, 220}, {180, 60}, {260, 230}, {350, 90}}, FreeExpectation},
  };
  const struct {
    int width;
    COLORREF color;
  } pens[] = {{2, 0xFF0000FF}, {4, 0xFFFF0000}, {6, 0xFF0000FF}};
  for (const ShapeCase& c : cases) {
    for (const auto& pen : pens) {
      SCOPED_TRACE(std::string(c.name) + " " + std::to_string(pen.width));
      board->SetPenType(c.type);
      board->SetPenWidth(pen.width);
      board->SetPenColor(pen.color);
      ClearBoard();
      Stroke(c.path, c.type == SPaintBoard::kPenFree);
      Check(c.expect(c.path, pen.width), pen.color);
    }
  }
}

TEST_F(PaintBoardShapes, TypedTextGoesIntoTheCanvasInThePenWithoutItsCaret) {
  Activate();
  const std::vector<QPoint> path{{80, 100}, {80, 260}};
  for (int width : {2, 4, 6}) {
    SCOPED_TRACE(width);
    board->SetPenType(SPaintBoard::kPenLine);
    board->SetPenWidth(width);
    board->SetPenColor(0xFFFF0000);
    ClearBoard();
    board->SetPenType(SPaintBoard::kPenText);
    Type(path);
    const int right = path[0].x() + board->MeasureTextWidth(L"Hi");
    const int bottom = path[0].y() + 2 * board->GetTextHeight();
    Expectation e{[&](QPointF p) { return p.x() > path[0].x() - 2 && p.x() < right + 2 && p.y() > path[0].y() - 2 && p.y() < bottom; },
                  {},
                  true};
    Check(e, 0xFFFF0000);
    int pen = 0, black = 0;
    for (int y = 0; y < kBoardHeight; ++y)
      for (int x = 0; x < kBoardWidth; ++x) {
        pen += CanvasPixel(x, y) == RawOpaque(0xFFFF0000);
        black += CanvasPixel(x, y) == 0xFF000000u;
      }
    EXPECT_GT(pen, 0);
    EXPECT_EQ(black, 0) << "the caret went into the canvas";
  }
}

TEST_F(PaintBoardShapes, NoPenAndAClickWithoutAMoveChangeNoPixelButStillSaveASnapshot) {
  board->SetPenType(SPaintBoard::kPenNone);
  Stroke({{60, 50}, {300, 220}}, false);
  board->SetPenType(SPaintBoard::kPenLine);
  board->SetPenWidth(6);
  XTestInput input;
  const size_t before = Saved();
  const QPoint at = OnScreen(150, 150);
  input.Click(at.x(), at.y());
  ASSERT_EVENTUALLY(Saved() == before + 1);
  for (int y = 0; y < kBoardHeight; ++y)
    for (int x = 0; x < kBoardWidth; ++x) ASSERT_EQ(CanvasPixel(x, y), kBackgroundPixel) << x << "," << y;
}

TEST_F(PaintBoardShapes, MovesAfterTheReleaseDoNotExtendAShapeThatIsNotPaintedYet) {
  // A busy program takes the release and the next moves before it paints: all in one go here.
  for (int type : {SPaintBoard::kPenFree, SPaintBoard::kPenLine}) {
    SCOPED_TRACE(type);
    board->SetPenType(type);
    board->SetPenWidth(4);
    board->SetPenColor(0xFFFF0000);
    ClearBoard();
    const size_t before = Saved();
    board->SSendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(40, 40));
    for (int x = 50; x <= 100; x += 10) board->SSendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(x, 40));
    board->SSendMessage(WM_LBUTTONUP, 0, MAKELPARAM(100, 40));
    board->SSendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(350, 250));
    ASSERT_EVENTUALLY(Saved() == before + 1);
    EXPECT_EQ(CanvasPixel(70, 40), RawOpaque(0xFFFF0000));
    for (int x = 120; x < 350; x += 10) {
      const int y = 40 + (x - 100) * 210 / 250;
      ASSERT_EQ(CanvasPixel(x, y), kBackgroundPixel) << x << "," << y;
    }
  }
}

TEST_F(PaintBoardShapes, AShapeReleasedJustBeforeAPenChangeOrAPressIsKeptInItsOwnPen) {
  const std::function<void()> changes[] = {
      [&] { board->SetPenType(SPaintBoard::kPenRectangle); },
      [&] { board->SetPenColor(0xFF0000FF); },
      [&] { board->SetPenWidth(2); },
      [&] { board->SSendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(300, 200)); },
  };
  // Also in a window off the screen, which paints nothing until it is back.
  for (const bool offScreen : {false, true}) {
    for (size_t i = 0; i < std::size(changes); ++i) {
      SCOPED_TRACE(std::to_string(i) + (offScreen ? " off the screen" : ""));
      board->SetPenType(SPaintBoard::kPenLine);
      board->SetPenWidth(6);
      board->SetPenColor(0xFFFF0000);
      ClearBoard();
      if (offScreen) UnmapFromOutside();
      const size_t before = Saved();
      board->SSendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(40, 40));
      board->SSendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(200, 40));
      board->SSendMessage(WM_LBUTTONUP, 0, MAKELPARAM(200, 40));
      changes[i]();
      EXPECT_EQ(Saved(), before + 1) << "the line went into the canvas at once";
      EXPECT_EQ(CanvasPixel(120, 40), RawOpaque(0xFFFF0000));
      if (offScreen) MapFromOutside();
      // The paint when the window is back draws it in no other pen.
      QCoreApplication::processEvents();
      EXPECT_EQ(CanvasPixel(120, 40), RawOpaque(0xFFFF0000));
    }
  }
}

}  // namespace
