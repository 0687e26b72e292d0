#include "platform/kit/host/see_through.h"

#include <xcb/shape.h>
#include <xcb/xcb.h>
#include <xcb/xfixes.h>

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QBackingStore>
#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QImage>
#include <QMetaObject>
#include <QMouseEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/kit/host/owned_windows.h"
#include "platform/kit/host/qt_connection.h"
#include "platform/win32/process/window_functions.h"

namespace SOUI {
namespace {

constexpr int kShownAlpha = 128;  // without blending, a pixel is either shown or cut away
constexpr int kInputAlpha = 1;    // a layered window lets the mouse through its clear pixels only

xcb_screen_t* FirstScreen(xcb_connection_t* c) { return xcb_setup_roots_iterator(xcb_get_setup(c)).data; }

xcb_atom_t CompositorSelection(xcb_connection_t* c) {
  static const xcb_atom_t atom = [c] {
    // The program's windows are on the connection's default screen, the first one here.
    const std::string name = "_NET_WM_CM_S0";
    xcb_intern_atom_reply_t* reply =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, static_cast<uint16_t>(name.size()), name.c_str()), nullptr);
    const xcb_atom_t a = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    std::free(reply);
    return a;
  }();
  return atom;
}

// Every live shape, told again when a compositing manager comes or goes.
class CompositorWatch : public QAbstractNativeEventFilter {
 public:
  static CompositorWatch& Instance() {
    static CompositorWatch* watch = new CompositorWatch;
    return *watch;
  }
  std::set<SeeThroughShape*> shapes;

  bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
    if (firstEvent_ < 0 || type != "xcb_generic_event_t") return false;
    const auto* event = static_cast<xcb_generic_event_t*>(message);
    if ((event->response_type & 0x7F) != firstEvent_ + XCB_XFIXES_SELECTION_NOTIFY) return false;
    const auto* notify = reinterpret_cast<const xcb_xfixes_selection_notify_event_t*>(event);
    if (notify->selection != CompositorSelection(connection_)) return false;
    for (SeeThroughShape* shape : shapes) shape->Update();
    return false;
  }

 private:
  CompositorWatch() : connection_(QtConnection()) {
    if (!connection_) return;
    const xcb_query_extension_reply_t* ext = xcb_get_extension_data(connection_, &xcb_xfixes_id);
    if (!ext || !ext->present) return;
    std::free(xcb_xfixes_query_version_reply(connection_, xcb_xfixes_query_version(connection_, 5, 0), nullptr));
    xcb_xfixes_select_selection_input(connection_, FirstScreen(connection_)->root, CompositorSelection(connection_),
                                      XCB_XFIXES_SELECTION_EVENT_MASK_SET_SELECTION_OWNER |
                                          XCB_XFIXES_SELECTION_EVENT_MASK_SELECTION_WINDOW_DESTROY |
                                          XCB_XFIXES_SELECTION_EVENT_MASK_SELECTION_CLIENT_CLOSE);
    xcb_flush(connection_);
    firstEvent_ = ext->first_event;
    QCoreApplication::instance()->installNativeEventFilter(this);
  }

  xcb_connection_t* connection_;
  int firstEvent_ = -1;
};

bool TakesNoMouse(const QWidget& window) { return window.windowFlags().testFlag(Qt::WindowTransparentForInput); }

// The program's other windows that stay on top (tool bars, the floating bar) take their own
// clicks wherever a window manager stacks them: their shows, hides and moves reshape every shape
// with a catcher, which leaves their rectangles out.
class OwnTopmostWatch : public QObject {
 public:
  static OwnTopmostWatch& Instance() {
    static OwnTopmostWatch* watch = new OwnTopmostWatch;
    return *watch;
  }
  std::set<SeeThroughShape*> shapes;

  bool eventFilter(QObject* watched, QEvent* event) override {
    const QEvent::Type type = event->type();
    if (type != QEvent::Show && type != QEvent::Hide && type != QEvent::Move && type != QEvent::Resize) return false;
    const auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || !widget->isWindow() || !widget->windowFlags().testFlag(Qt::WindowStaysOnTopHint)) return false;
    // A window the mouse passes through takes no clicks of its own: the keystroke display shows
    // and hides at every key and click, and each reshape over a window as large as the screen
    // costs the interface thread. One that hides is still told: it may have just turned so.
    if (type != QEvent::Hide && TakesNoMouse(*widget)) return false;
    for (SeeThroughShape* shape : shapes) shape->OtherWindowChanged(widget);
    return false;
  }

 private:
  OwnTopmostWatch() { QCoreApplication::instance()->installEventFilter(this); }
};

// The screen rectangles of the program's shown windows that stay on top and take their own
// clicks, but `except`. One the mouse passes through (the keystroke display, shown over the board
// at every press) leaves the catcher under it: a stroke begun there is the board's.
QRegion OwnTopmostWindows(const QWidget* except) {
  QRegion region;
  for (QWidget* top : QApplication::topLevelWidgets())
    if (top != except && top->isVisible() && StaysOnTopAndTakesClicks(*top)) region += top->geometry();
  return region;
}

// Whether the toolkit asks for a window's activation at a press on it: a window without the focus
// that takes it (the owner of the focus window counts as active, yet has no keyboard).
bool TakesFocusOnPress(const QWindow& window) {
  const Qt::WindowFlags flags = window.flags();
  return QGuiApplication::focusWindow() != &window &&
         !(flags & (Qt::WindowDoesNotAcceptFocus | Qt::BypassWindowManagerHint)) && window.type() != Qt::Popup &&
         window.type() != Qt::ToolTip;
}

// The widgets behind the input catchers, by catcher; hands the pointer events of a catcher to its
// widget's window as if they had come to that window.
class CatcherEvents : public QObject, public QAbstractNativeEventFilter {
 public:
  static CatcherEvents& Instance() {
    static CatcherEvents* events = new CatcherEvents;
    return *events;
  }
  std::map<xcb_window_t, QWidget*> catchers;
  int pending_ = 0;  // events handed on later, not yet delivered

  // Keys and the mouse on the program's windows that the toolkit delivers while a press or release
  // read before them is held back wait behind it, in the order the server sent them: typed right
  // after a click on the board, keys go where the click put the caret, not to the text before; a
  // click on the tool bar right after a stroke on a board just shown comes after the stroke, so a
  // chooser it opens does not take the stroke's press and release for a click outside it.
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (pending_ == 0 || !event->spontaneous()) return false;
    switch (event->type()) {
      case QEvent::KeyPress:
      case QEvent::KeyRelease:
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonRelease:
      case QEvent::MouseButtonDblClick:
      case QEvent::MouseMove: break;
      default: return false;
    }
    auto* window = qobject_cast<QWindow*>(watched);
    if (!window) return false;
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) {
      HandOnLater(window, [window, key = std::shared_ptr<QEvent>(event->clone())] {
        QCoreApplication::sendEvent(window, key.get());
      });
      return true;
    }
    // A window that holds the pointer (a chooser that closes at a click outside it) had the pick
    // made in it read before the press held back: it goes first, as it would have.
    if (HoldsThePointer(*window)) return false;
    // Made when it is handed on, from the values it has now: every mouse event made shares its
    // point with the pointer's state, which each one made after it moves.
    const auto* mouse = static_cast<const QMouseEvent*>(event);
    HandOnLater(window, [window, type = mouse->type(), local = mouse->position(), scene = mouse->scenePosition(),
                         global = mouse->globalPosition(), button = mouse->button(), buttons = mouse->buttons(),
                         modifiers = mouse->modifiers()] {
      QMouseEvent held(type, local, scene, global, button, buttons, modifiers);
      QCoreApplication::sendEvent(window, &held);
    });
    return true;
  }

  bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
    if (type != "xcb_generic_event_t" || catchers.empty()) return false;
    const auto* event = static_cast<xcb_generic_event_t*>(message);
    const uint8_t kind = event->response_type & 0x7F;
    if (kind != XCB_BUTTON_PRESS && kind != XCB_BUTTON_RELEASE && kind != XCB_MOTION_NOTIFY) return false;
    // Press, release and motion events share their layout up to the pointer's place and state.
    const auto* pointer = reinterpret_cast<const xcb_button_press_event_t*>(event);
    const auto found = catchers.find(pointer->event);
    if (found == catchers.end()) return false;
    QWindow* window = found->second->windowHandle();
    if (!window) return true;
    const Qt::MouseButton button = kind == XCB_MOTION_NOTIFY ? Qt::NoButton : ButtonOf(pointer->detail);
    Qt::MouseButtons buttons = ButtonsOf(pointer->state);
    if (kind == XCB_BUTTON_PRESS) buttons |= button;
    if (kind == XCB_BUTTON_RELEASE) buttons &= ~Qt::MouseButtons(button);
    const QEvent::Type qtType = kind == XCB_BUTTON_PRESS     ? QEvent::MouseButtonPress
                                : kind == XCB_BUTTON_RELEASE ? QEvent::MouseButtonRelease
                                                             : QEvent::MouseMove;
    // Wheel "buttons" have no Qt button: nothing to hand on.
    if (kind != XCB_MOTION_NOTIFY && button == Qt::NoButton) return true;
    const QPointF local(pointer->event_x, pointer->event_y);
    const QPointF global(pointer->root_x, pointer->root_y);
    const Qt::KeyboardModifiers modifiers = ModifiersOf(pointer->state);
    const xcb_timestamp_t time = pointer->time;
    const auto handOn = [window, qtType, local, global, button, buttons, modifiers, time] {
      // Neither the window manager nor the toolkit saw a press on the window, either of which
      // would have activated it: the keyboard would stay with the window clicked before. The
      // toolkit's own request without a manager keeps its focus times in order, so that its
      // later activations of other windows are not refused as older.
      if (qtType == QEvent::MouseButtonPress && TakesFocusOnPress(*window) &&
          !AskWindowManagerToActivate(static_cast<std::uint32_t>(window->winId()), time))
        window->requestActivate();
      QMouseEvent forwarded(qtType, local, global, button, buttons, modifiers);
      QCoreApplication::sendEvent(window, &forwarded);
    };
    // A press or release is handed on after the events read with it: the toolkit delivers those
    // only once the whole batch was read, so a press sent at once would overtake a release read
    // before it on another window of the program (a pick in a pop-up that holds the pointer, made
    // just before the press on the board, whose stroke then went to the pop-up and closed it).
    // Motion goes at once, as the toolkit's own does, unless a press or release is still on its
    // way: all of it handed on late left the tool bar's buttons beside the board without their
    // hover on a busy machine.
    if (qtType == QEvent::MouseMove && pending_ == 0) {
      handOn();
      return true;
    }
    HandOnLater(window, handOn);
    return true;
  }

 private:
  CatcherEvents() {
    QCoreApplication::instance()->installNativeEventFilter(this);
    QCoreApplication::instance()->installEventFilter(this);
  }

  // Runs `deliver` after the batch being read and behind everything held back before it. Counted
  // off even where the window went meanwhile: a count left standing would hold back every later
  // motion and key.
  void HandOnLater(QWindow* window, std::function<void()> deliver) {
    ++pending_;
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [this, target = QPointer<QWindow>(window), deliver = std::move(deliver)] {
          --pending_;
          if (target) deliver();
        },
        Qt::QueuedConnection);
  }

  static bool HoldsThePointer(const QWindow& window) {
    for (const QWidget* holder : {QWidget::mouseGrabber(), QApplication::activePopupWidget()})
      if (holder && holder->window()->windowHandle() == &window) return true;
    return false;
  }
  static Qt::MouseButton ButtonOf(uint8_t detail) {
    switch (detail) {
      case 1: return Qt::LeftButton;
      case 2: return Qt::MiddleButton;
      case 3: return Qt::RightButton;
      default: return Qt::NoButton;
    }
  }
  static Qt::MouseButtons ButtonsOf(uint16_t state) {
    Qt::MouseButtons buttons;
    if (state & XCB_BUTTON_MASK_1) buttons |= Qt::LeftButton;
    if (state & XCB_BUTTON_MASK_2) buttons |= Qt::MiddleButton;
    if (state & XCB_BUTTON_MASK_3) buttons |= Qt::RightButton;
    return buttons;
  }
  static Qt::KeyboardModifiers ModifiersOf(uint16_t state) {
    Qt::KeyboardModifiers modifiers;
    if (state & XCB_MOD_MASK_SHIFT) modifiers |= Qt::ShiftModifier;
    if (state & XCB_MOD_MASK_CONTROL) modifiers |= Qt::ControlModifier;
    if (state & XCB_MOD_MASK_1) modifiers |= Qt::AltModifier;
    return modifiers;
  }
};

// The window's ancestor that is a child of the root: its frame under a reparenting window manager.
xcb_window_t TopAncestor(xcb_connection_t* c, xcb_window_t window) {
  for (;;) {
    xcb_query_tree_reply_t* tree = xcb_query_tree_reply(c, xcb_query_tree(c, window), nullptr);
    if (!tree) return window;
    const xcb_window_t parent = tree->parent;
    const xcb_window_t root = tree->root;
    std::free(tree);
    if (parent == root || parent == XCB_NONE) return window;
    window = parent;
  }
}

std::vector<xcb_rectangle_t> XRects(const QRegion& region) {
  std::vector<xcb_rectangle_t> rects;
  rects.reserve(static_cast<size_t>(region.rectCount()));
  for (const QRect& r : region)
    rects.push_back({static_cast<int16_t>(r.x()), static_cast<int16_t>(r.y()), static_cast<uint16_t>(r.width()),
                     static_cast<uint16_t>(r.height())});
  return rects;
}

void SetShape(xcb_connection_t* c, xcb_window_t window, xcb_shape_kind_t kind, const QRegion& region) {
  const std::vector<xcb_rectangle_t> rects = XRects(region);
  xcb_shape_rectangles(c, XCB_SHAPE_SO_SET, kind, XCB_CLIP_ORDERING_UNSORTED, window, 0, 0,
                       static_cast<uint32_t>(rects.size()), rects.data());
}

}  // namespace

bool IsCompositorRunning() {
  xcb_connection_t* c = QtConnection();
  if (!c) return false;
  xcb_get_selection_owner_reply_t* reply =
      xcb_get_selection_owner_reply(c, xcb_get_selection_owner(c, CompositorSelection(c)), nullptr);
  const bool owned = reply && reply->owner != XCB_NONE;
  std::free(reply);
  return owned;
}

QRegion OpaquePixels(const QImage& source, int minAlpha) {
  // Premultiplying keeps the alpha where it is: a window's own pictures are read as they are.
  const QImage image = source.format() == QImage::Format_ARGB32_Premultiplied
                           ? source
                           : source.convertToFormat(QImage::Format_ARGB32);
  // Runs of each row; a row with the same runs as the one above extends its rectangles, so that
  // a plain shape needs few rectangles.
  std::vector<QRect> rects;
  std::vector<std::pair<int, int>> previous, runs;
  size_t bandStart = 0;
  // QImage's size getters are calls the compiler cannot hoist: over a window as large as the
  // screen they cost a fifth of the whole shape.
  const int width = image.width();
  const int height = image.height();
  for (int y = 0; y < height; ++y) {
    runs.clear();
    const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    for (int x = 0; x < width;) {
      if (qAlpha(line[x]) < minAlpha) {
        ++x;
        continue;
      }
      const int start = x;
      while (x < width && qAlpha(line[x]) >= minAlpha) ++x;
      runs.emplace_back(start, x);
    }
    if (y > 0 && runs == previous) {
      for (size_t i = bandStart; i < rects.size(); ++i) rects[i].setBottom(y);
      continue;
    }
    bandStart = rects.size();
    for (const auto& [from, to] : runs) rects.emplace_back(from, y, to - from, 1);
    previous.swap(runs);
  }
  QRegion region;
  region.setRects(rects.data(), static_cast<int>(rects.size()));
  return region;
}

SeeThroughShape::SeeThroughShape(QWidget* top) : top_(top) {
  top_->installEventFilter(this);
  if (!QtConnection()) return;
  CompositorWatch::Instance().shapes.insert(this);
  OwnTopmostWatch::Instance().shapes.insert(this);
}

SeeThroughShape::~SeeThroughShape() {
  top_->removeEventFilter(this);
  xcb_connection_t* c = QtConnection();
  if (!c) return;
  CompositorWatch::Instance().shapes.erase(this);
  OwnTopmostWatch::Instance().shapes.erase(this);
  if (catcher_) {
    CatcherEvents::Instance().catchers.erase(catcher_);
    xcb_destroy_window(c, catcher_);
    xcb_flush(c);
  }
}

bool SeeThroughShape::eventFilter(QObject* watched, QEvent* event) {
  // The widget paints while it handles UpdateRequest: the shape is taken once that is done.
  if (watched != top_) return false;
  if (event->type() == QEvent::Hide) HideCatcher();
  // Qt paints a top-level window only once it is mapped, and all of it after a show or a resize.
  if (event->type() == QEvent::Show || event->type() == QEvent::Hide || event->type() == QEvent::Resize)
    paintedWhole_ = false;
  if (event->type() == QEvent::UpdateRequest && top_->isVisible() && top_->testAttribute(Qt::WA_Mapped))
    paintedWhole_ = true;
  // Qt maps the window after this event and the loop may not come round for a while on a busy
  // machine: shaped only then, its clear pixels would show black and it would take the clicks of
  // every window under its rectangle meanwhile.
  if (event->type() == QEvent::Show) Update();
  if (event->type() == QEvent::UpdateRequest || event->type() == QEvent::Show || event->type() == QEvent::Resize ||
      event->type() == QEvent::Move)
    ScheduleUpdate();
  return false;
}

void SeeThroughShape::TakeMouseWhereCut(const QRegion& region) {
  xcb_connection_t* c = QtConnection();
  if (!c || !top_->testAttribute(Qt::WA_WState_Created)) return;
  const bool mouseThrough = top_->windowFlags().testFlag(Qt::WindowTransparentForInput);
  SetShape(c, static_cast<xcb_window_t>(top_->winId()), XCB_SHAPE_SK_INPUT, mouseThrough ? QRegion() : region);
  xcb_flush(c);
}

void SeeThroughShape::OtherWindowChanged(const QWidget* window) {
  if (window != top_ && catcherMapped_) ScheduleUpdate();
}

void SeeThroughShape::ScheduleUpdate() {
  if (pending_) return;
  pending_ = true;
  QTimer::singleShot(0, this, [this] {
    pending_ = false;
    Update();
  });
}

void SeeThroughShape::Update() {
  xcb_connection_t* c = QtConnection();
  if (!c || !top_->testAttribute(Qt::WA_WState_Created) || !top_->isVisible()) {
    HideCatcher();
    return;
  }
  const auto window = static_cast<xcb_window_t>(top_->winId());
  const QImage picture = Picture();
  // A window the mouse passes through takes input nowhere.
  const bool mouseThrough = top_->windowFlags().testFlag(Qt::WindowTransparentForInput);
  if (IsCompositorRunning()) {
    HideCatcher();
    xcb_shape_mask(c, XCB_SHAPE_SO_SET, XCB_SHAPE_SK_BOUNDING, window, 0, 0, XCB_NONE);
    SetShape(c, window, XCB_SHAPE_SK_INPUT, mouseThrough ? QRegion() : OpaquePixels(picture, kInputAlpha));
  } else {
    const QRegion shown = OpaquePixels(picture, kShownAlpha);
    SetShape(c, window, XCB_SHAPE_SK_BOUNDING, shown);
    SetShape(c, window, XCB_SHAPE_SK_INPUT, mouseThrough ? QRegion() : shown);
    const QRegion others = OwnTopmostWindows(top_).translated(-top_->geometry().topLeft());
    const QRegion faint =
        mouseThrough ? QRegion() : OpaquePixels(picture, kInputAlpha).subtracted(shown).subtracted(others);
    if (faint.isEmpty()) HideCatcher();
    else ShowCatcher(faint);
  }
  xcb_flush(c);
}

QImage SeeThroughShape::Picture() const {
  // What the window shows is in its backing store once painted: painting it again only to read it
  // doubled the cost of every change, which for a window as large as the screen, or one with large
  // letters, takes a good part of the interface thread. A store not yet painted whole holds the
  // window's previous look, and one cut by a mask holds nothing outside it where the window is
  // shaped by all it paints: those windows are rendered.
  const QRegion mask = top_->mask();
  const bool maskCutsNothing = mask.isEmpty() || QRegion(top_->rect()).subtracted(mask).isEmpty();
  QBackingStore* store = paintedWhole_ && maskCutsNothing ? top_->backingStore() : nullptr;
  const QPaintDevice* device = store ? store->paintDevice() : nullptr;
  if (device && device->devType() == QInternal::Image) {
    const auto* stored = static_cast<const QImage*>(device);
    if (stored->hasAlphaChannel() && stored->devicePixelRatio() == 1 && stored->width() >= top_->width() &&
        stored->height() >= top_->height())
      // A view of the store's pixels, not a copy that shares them: the toolkit's next paint into a
      // shared image would copy it away from the memory the X server reads.
      return QImage(stored->constBits(), top_->width(), top_->height(), stored->bytesPerLine(), stored->format());
  }
  return top_->grab().toImage();
}

void SeeThroughShape::ShowCatcher(const QRegion& region) {
  xcb_connection_t* c = QtConnection();
  const QRect g = top_->geometry();
  if (!catcher_) {
    catcher_ = xcb_generate_id(c);
    const uint32_t values[] = {1, XCB_EVENT_MASK_BUTTON_PRESS | XCB_EVENT_MASK_BUTTON_RELEASE |
                                      XCB_EVENT_MASK_POINTER_MOTION};
    xcb_create_window(c, 0, catcher_, FirstScreen(c)->root, static_cast<int16_t>(g.x()), static_cast<int16_t>(g.y()),
                      static_cast<uint16_t>(g.width()), static_cast<uint16_t>(g.height()), 0,
                      XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT,
                      XCB_CW_OVERRIDE_REDIRECT | XCB_CW_EVENT_MASK, values);
    CatcherEvents::Instance().catchers[catcher_] = top_;
  }
  const uint32_t geometry[] = {static_cast<uint32_t>(g.x()), static_cast<uint32_t>(g.y()),
                               static_cast<uint32_t>(g.width()), static_cast<uint32_t>(g.height())};
  xcb_configure_window(c, catcher_,
                       XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y | XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT,
                       geometry);
  SetShape(c, catcher_, XCB_SHAPE_SK_INPUT, region);
  if (!catcherMapped_) {
    xcb_map_window(c, catcher_);
    catcherMapped_ = true;
  }
  const uint32_t below[] = {TopAncestor(c, static_cast<xcb_window_t>(top_->winId())), XCB_STACK_MODE_BELOW};
  xcb_configure_window(c, catcher_, XCB_CONFIG_WINDOW_SIBLING | XCB_CONFIG_WINDOW_STACK_MODE, below);
}

void SeeThroughShape::HideCatcher() {
  if (!catcher_ || !catcherMapped_) return;
  xcb_connection_t* c = QtConnection();
  xcb_unmap_window(c, catcher_);
  xcb_flush(c);
  catcherMapped_ = false;
}

}  // namespace SOUI
