#include "app/ui/main_notice.h"

#include <QLabel>
#include <algorithm>

#include "skin/skin_style.h"

namespace kelvo {

namespace {

// Reports name files by their full path, which has no spaces to wrap at: a
// zero-width space after each separator lets a long path wrap there instead
// of running out of the panel.
QString Breakable(QString text) {
  text.replace(QLatin1Char('/'), QStringLiteral("/\u200B"));
  text.replace(QLatin1Char('\\'), QStringLiteral("\\\u200B"));
  return text;
}

}  // namespace

void TMainNotice::SetHint(const QString& text) {
  hint_ = text;
  Show();
}

void TMainNotice::SetReport(const QString& text) {
  report_ = text;
  Show();
}

QString TMainNotice::text() const {
  if (report_.isEmpty()) return hint_;
  return hint_.isEmpty() ? report_ : hint_ + QStringLiteral("\n") + report_;
}

void TMainNotice::Show() {
  if (label_ == nullptr) {
    if (hint_.isEmpty() && report_.isEmpty()) return;
    // In the small panel below the tiles, drawn as that panel so that it
    // covers its decoration.
    label_ = new QLabel(&window_);
    label_->setObjectName(QStringLiteral("lblNotice"));
    label_->setStyleSheet(
        skin::Sheet(u"QLabel { color: $notice; background: $panel; border: 1px solid $edge;"
                    " border-radius: 10px; padding: 3px 8px; font-size: 9pt; }"));
    label_->setGeometry(392, 318, 344, 68);
    label_->setWordWrap(true);
    label_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // Commands in it can be copied.
    label_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    label_->setTextFormat(Qt::PlainText);
  }
  QString shown = hint_;
  QString whole = hint_;
  if (!report_.isEmpty()) {
    const QString separator = hint_.isEmpty() ? QString() : QStringLiteral("\n");
    shown += separator + Breakable(report_);
    whole += separator + report_;
  }
  label_->setText(shown);
  label_->ensurePolished();  // its style sheet's font and padding count
  // A longer text grows the panel down beside the strip's tabs, never over
  // the strip itself (it starts at 428).
  label_->resize(label_->width(), std::clamp(label_->heightForWidth(label_->width()), 68, 106));
  label_->setToolTip(whole);
  label_->setVisible(!whole.isEmpty());
}

}  // namespace kelvo
