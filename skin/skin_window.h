#pragma once
// Windows without the system's border and caption: the skin draws the whole
// surface, the corners are round, and dragging the title area (the band at
// the top that holds the title) moves the window. TSkinWindow is a top-level
// window, TSkinDialog a modal dialog, centred on the window it belongs to.
//
// Where the window system composites, a window is translucent and its
// corners are painted with soft (anti-aliased) edges; elsewhere the window
// is cut to a rounded region, whose edge is a staircase of whole pixels.

#include <QApplication>
#include <QDialog>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QRegion>
#include <QWidget>
#include <QWindow>
#include <optional>

#include "skin/colors.h"

namespace kelvo::skin {

// The rounded outline of a window of `size` with corner ellipses of `corner`
// by `corner`, for painting.
QPainterPath RoundedPath(QSize size, int corner);
// A rounded rectangle from (0,0) to (width+1, height+1) with corner ellipses
// of `corner` by `corner`: the region windows are cut to without compositing.
QRegion RoundedRegion(QSize size, int corner);

// Whether skinned windows are translucent (decided once from the window
// system); SetTranslucentWindows sets it for windows created afterwards.
bool TranslucentWindows();
void SetTranslucentWindows(bool translucent);

// The window a notice about `owner`'s work belongs to: the program's active
// window when it is `owner`'s window or a window that belongs to it (the
// function window, a dialog over either), else `owner` itself. A box over it
// stays with the window the user works in, instead of raising the main
// window over it.
QWidget* NoticeOwner(QWidget* owner);

// Moves `window` to the centre of the top-level window of `owner`. Qt's own
// placement of a dialog allows for a guessed border of 10 by 40 pixels,
// which the frameless windows of the skin do not have.
inline void CentreOn(QWidget& window, const QWidget& owner) {
  const QWidget* top = owner.window();
  const QRect area(top->mapToGlobal(QPoint(0, 0)), top->size());
  window.move(area.x() + (area.width() - window.width()) / 2, area.y() + (area.height() - window.height()) / 2);
}

template <class Base>
class TSkinFrame : public Base {
 public:
  // `corner` is the width and height of the corner ellipses.
  explicit TSkinFrame(QWidget* parent = nullptr, int corner = 17)
      : Base(parent), corner_(corner), translucent_(TranslucentWindows()) {
    this->setWindowFlags(this->windowFlags() | Qt::FramelessWindowHint);
    if (translucent_) this->setAttribute(Qt::WA_TranslucentBackground);
  }

  void setBackground(const QPixmap& picture) {
    background_ = picture;
    this->update();
  }

  // The height of the title area from the top edge: a drag that starts
  // there moves the window. Presses elsewhere never do.
  void setTitleHeight(int height) { titleHeight_ = height; }
  int titleHeight() const { return titleHeight_; }
  // The height a window gets unless it says otherwise: its title and the
  // buttons beside it.
  static constexpr int kDefaultTitleHeight = 30;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    if (!background_.isNull()) {
      painter.drawPixmap(this->rect(), background_);
    } else {
      painter.fillRect(this->rect(), this->palette().window());
    }
    if (translucent_) {
      // Clear what lies outside the rounded outline; edge pixels keep the
      // part of their area that lies inside.
      QPainterPath outside;
      outside.setFillRule(Qt::OddEvenFill);
      outside.addRect(QRectF(this->rect()));
      outside.addPath(RoundedPath(this->size(), corner_));
      painter.setRenderHint(QPainter::Antialiasing);
      painter.setCompositionMode(QPainter::CompositionMode_Clear);
      painter.fillPath(outside, Qt::transparent);
      painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    }
    // A thin edge keeps a dialog apart from the window below it, whose
    // colours it shares.
    QPainterPath edge;
    edge.addRoundedRect(QRectF(this->rect()).adjusted(0.5, 0.5, -0.5, -0.5), corner_ / 2.0 - 0.5, corner_ / 2.0 - 0.5);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(colors::kEditEdge, 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(edge);
  }

  void resizeEvent(QResizeEvent* event) override {
    Base::resizeEvent(event);
    if (!translucent_) this->setMask(RoundedRegion(this->size(), corner_));
  }

  // There is no caption bar: the title area stands in for it. Presses that
  // reach the window itself come from its background and from controls
  // that let them through (a disabled button, a label, a list's empty
  // part): outside the title area they never move the window. The move
  // starts only once the pointer has been dragged a little with the button
  // held, never on the press: a window manager asked to move the window
  // after a quick click has already ended keeps it on the pointer until the
  // next click. The window follows the pointer itself while the button is
  // held; only where a program may not place its windows (Wayland) the
  // window system is asked to move it, and then only once the drag is real.
  void mousePressEvent(QMouseEvent* event) override {
    if (event->button() == Qt::LeftButton && event->position().y() < titleHeight_) {
      dragFrom_ = event->globalPosition().toPoint();
      grabOffset_ = *dragFrom_ - this->frameGeometry().topLeft();
      moving_ = false;
      event->accept();
      return;
    }
    dragFrom_.reset();
    Base::mousePressEvent(event);
  }

  void mouseMoveEvent(QMouseEvent* event) override {
    if (!dragFrom_ || (event->buttons() & Qt::LeftButton) == 0) {
      Base::mouseMoveEvent(event);
      return;
    }
    const QPoint at = event->globalPosition().toPoint();
    event->accept();
    if (!moving_ && (at - *dragFrom_).manhattanLength() < QApplication::startDragDistance()) return;
    if (QGuiApplication::platformName() == QLatin1String("wayland")) {
      dragFrom_.reset();
      if (this->windowHandle() != nullptr) this->windowHandle()->startSystemMove();
      return;
    }
    moving_ = true;
    this->move(at - grabOffset_);
  }

  void mouseReleaseEvent(QMouseEvent* event) override {
    dragFrom_.reset();
    moving_ = false;
    Base::mouseReleaseEvent(event);
  }

 private:
  QPixmap background_;
  int corner_;
  bool translucent_;
  int titleHeight_ = kDefaultTitleHeight;
  std::optional<QPoint> dragFrom_;  // a left press in the title area, held
  QPoint grabOffset_;               // where in the window it was pressed
  bool moving_ = false;             // dragged far enough to be a move
};

class TSkinWindow : public TSkinFrame<QWidget> {
 public:
  explicit TSkinWindow(QWidget* parent = nullptr, int corner = 17) : TSkinFrame<QWidget>(parent, corner) {
    setWindowFlags(windowFlags() | Qt::Window);
  }
};

class TSkinDialog : public TSkinFrame<QDialog> {
 public:
  explicit TSkinDialog(QWidget* parent = nullptr, int corner = 17) : TSkinFrame<QDialog>(parent, corner) {}

  void setVisible(bool visible) override {
    // Centred on the window it belongs to at each showing.
    if (visible && !isVisible() && parentWidget() != nullptr) CentreOn(*this, *parentWidget());
    TSkinFrame<QDialog>::setVisible(visible);
  }
};

}  // namespace kelvo::skin
