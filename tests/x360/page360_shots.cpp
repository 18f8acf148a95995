// Review helper: a picture of the virtual 360 page drawn with the build's
// program folder, a few pickers chosen (nothing is written):
//   kelvo_360_shots PROGRAM_FOLDER OUTDIR   -> OUTDIR/page360.png
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QTextStream>

#include "skin/skin_style.h"
#include "x360/ui/x360_page.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  if (argc != 3) {
    QTextStream(stderr) << "usage: kelvo_360_shots PROGRAM_FOLDER OUTDIR\n";
    return 2;
  }
  kelvo::skin::ApplyHouseStyle(app);
  kelvo::Tfrm360 page(std::filesystem::path(QString::fromLocal8Bit(argv[1]).toStdU16String()));
  page.picker("pb3")->setCurrentIndex(19);
  page.picker("pbPov_right")->setCurrentIndex(13);
  page.picker("pbL_up")->setCurrentIndex(1);
  page.show();
  QCoreApplication::processEvents();
  const QString file = QDir(QString::fromLocal8Bit(argv[2])).filePath(QStringLiteral("page360.png"));
  if (!page.grab().save(file, "PNG")) {
    QTextStream(stderr) << "cannot write " << file << "\n";
    return 1;
  }
  return 0;
}
