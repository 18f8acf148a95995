#pragma once
// Windows without the system's border and caption: the skin draws the whole
// surface, the corners are cut round, and dragging the background moves the
// window. TSkinWindow is a top-level window, TSkinDialog a modal dialog.

#include <QDialog>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QRegion>
#include <QWidget>
#include <QWindow>

namespace kelvo::skin {

// A rounded rectangle from (0,0) to (width+1, height+1) with corner ellipses
// of `corner` by `corner`: the region the skinned windows are cut to.
QRegion RoundedRegion(QSize size, int corner);

template <class Base>
class TSkinFrame : public Base {
 public:
  // `corner` is the width and height of the corner ellipses.
  explicit TSkinFrame(QWidget* parent = nullptr, int corner = 17) : Base(parent), corner_(corner) {
    this->setWindowFlags(this->windowFlags() | Qt::FramelessWindowHint);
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
  }

  void resizeEvent(QResizeEvent* event) override {
    Base::resizeEvent(event);
    this->setMask(RoundedRegion(this->size(), corner_));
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
};

}  // namespace kelvo::skin
