#pragma once
// The captions above the mapping pages' picker columns ("LEFT", "RIGHT"):
// the text in the accent on a band that fades out to the right.

#include <QString>
#include <QWidget>

namespace kelvo::skin {

class TColumnCaption final : public QWidget {
 public:
  // The band leaves `inset` pixels free above and below; the text is
  // `pixelSize` pixels high.
  TColumnCaption(const QString& text, int inset, int pixelSize, QWidget* parent);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString text_;
  int inset_;
  int pixelSize_;
};

}  // namespace kelvo::skin
