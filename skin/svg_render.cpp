// Build-time helper: renders one SVG drawing to a PNG of a given scale, so
// the pictures stay crisp at 100 % and 200 % without shipping two drawings.
//   kelvo_svg_render in.svg out.png scale
#include <QFontDatabase>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <QTextStream>

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  const QStringList args = app.arguments();
  QTextStream err(stderr);
  if (args.size() != 4) {
    err << "usage: kelvo_svg_render in.svg out.png scale\n";
    return 2;
  }
  bool ok = false;
  const double scale = args[3].toDouble(&ok);
  if (!ok || scale <= 0 || scale > 8) {
    err << "bad scale " << args[3] << "\n";
    return 2;
  }
  // Text in a drawing is drawn with the fonts of the machine that renders it;
  // with none (Qt's offscreen platform on Windows without QT_QPA_FONTDIR)
  // every letter would come out as a box, baked into the picture.
  if (QFontDatabase::families().isEmpty()) {
    err << "no fonts: text in " << args[1] << " would be drawn as boxes\n";
    return 1;
  }
  QSvgRenderer svg(args[1]);
  if (!svg.isValid()) {
    err << "cannot read " << args[1] << "\n";
    return 1;
  }
  const QSize size = (QSizeF(svg.defaultSize()) * scale).toSize();
  QImage image(size, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  {
    QPainter painter(&image);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    svg.render(&painter);
  }
  if (!image.save(args[2], "PNG")) {
    err << "cannot write " << args[2] << "\n";
    return 1;
  }
  return 0;
}
