#pragma once
// Windows without the system's border and caption: the skin draws the whole
// surface, the corners are round, and dragging the background moves the
// window. TSkinWindow is a top-level window, TSkinDialog a modal dialog,
// centred on the window it belongs to.
//
// Where the window system composites, a window is translucent and its
// corners are painted with soft (anti-aliased) edges; elsewhere the window
// is cut to a rounded region, whose edge is a staircase of whole pixels.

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

  void mousePressEvent(QMouseEvent* event) override {
    // There is no caption bar, so the background moves the window.
    if (event->button() == Qt::LeftButton && this->windowHandle() != nullptr) {
      this->windowHandle()->startSystemMove();
      event->accept();
      return;
    }
    Base::mousePressEvent(event);
  }

 private:
  QPixmap background_;
  int corner_;
  bool translucent_;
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
