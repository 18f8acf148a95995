// The virtual 360 page over a kv360.ini of its own: what opening shows, and
// what Apply writes.
#include <QAbstractButton>
#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>
#include <string>

#include "platform/profile_file.h"
#include "skin/bitmap_state_button.h"
#include "skin/picture_area.h"
#include "tests/support/widgets.h"
#include "x360/kv360_store.h"
#include "x360/ui/x360_page.h"

using namespace kelvo;
namespace fs = std::filesystem;

namespace {

fs::path ToPath(const QString& s) { return fs::path(s.toStdU16String()); }

QString ToQString(const fs::path& p) { return QString::fromStdU16String(p.u16string()); }

QByteArray ReadBytes(const fs::path& file) {
  QFile in(ToQString(file));
  if (!in.open(QIODevice::ReadOnly)) return {};
  return in.readAll();
}

void WriteText(const fs::path& file, const char* text) {
  QFile out(ToQString(file));
  QVERIFY(out.open(QIODevice::WriteOnly));
  QVERIFY(out.write(text) >= 0);
}

std::size_t IndexOf(std::string_view picker) {
  for (std::size_t i = 0; i < k360Controls.size(); ++i) {
    if (k360Controls[i].picker == picker) return i;
  }
  return k360Controls.size();
}

// Writes keys of section "360" as the profile functions do, leaving others.
void WriteKeys(const fs::path& file, std::initializer_list<std::pair<const char*, const char*>> entries) {
  auto profile = platform::OpenProfileFile(file);
  for (const auto& [key, value] : entries) profile->Write("360", key, value);
  QVERIFY(profile->Commit().ok);
}

std::optional<std::string> ReadKey(const fs::path& file, std::string_view key) {
  return platform::OpenProfileFile(file)->Read("360", key);
}

struct TPage {
  QTemporaryDir dir;
  std::unique_ptr<Tfrm360> page;
  QStringList failures;

  fs::path folder() const { return ToPath(dir.path()); }
  fs::path ini() const { return Kv360Path(folder()); }
  void Open() {
    page = std::make_unique<Tfrm360>(folder());
    page->reportFailure = [this](const QString& text) { failures << text; };
    page->show();
  }
  void Choose(std::string_view picker, int item) {
    QComboBox* box = page->picker(picker);
    QVERIFY(box != nullptr);
    box->setCurrentIndex(item);
  }
  void ClickApply() {
    auto* apply = page->findChild<QAbstractButton*>(QStringLiteral("btnApply"));
    QVERIFY(apply != nullptr);
    QTest::mouseClick(apply, Qt::LeftButton);
  }
};

}  // namespace

class Page360Test : public QObject {
  Q_OBJECT

 private slots:
  void everyPickerHasTheSameFortyNineItems() {
    TPage t;
    t.Open();
    QCOMPARE(t.page->size(), QSize(753, 494));
    for (int c = 0; c < k360ControlCount; ++c) {
      QComboBox* box = t.page->picker(c);
      QCOMPARE(box->count(), 49);
      QCOMPARE(box->itemText(0), QString());
      QCOMPARE(box->itemText(1), QStringLiteral("左摇杆上"));
      QCOMPARE(box->itemText(8), QStringLiteral("右摇杆下"));
      QCOMPARE(box->itemText(10), QStringLiteral("Pov斜右上"));
      QCOMPARE(box->itemText(16), QStringLiteral("Pov斜左上"));
      QCOMPARE(box->itemText(17), QStringLiteral("按键1"));
      QCOMPARE(box->itemText(48), QStringLiteral("按键32"));
    }
    // Labels and places of a few pickers, the hat's crosswise pair included.
    const struct {
      const char* picker;
      const char* label;
      QPoint at;
    } places[] = {{"pb1", "Y", {648, 146}},           {"pb5", "按键5", {11, 99}}, {"pbPov_right", "POV右", {11, 216}},
                  {"pbPov_left", "POV左", {11, 187}}, {"pbL", "左", {11, 67}},    {"pbR_up", "右摇杆上", {648, 291}}};
    for (const auto& place : places) {
      QComboBox* box = t.page->picker(place.picker);
      QCOMPARE(box->pos(), place.at);
      QCOMPARE(box->size(), QSize(100, 22));
      auto* label = t.page->findChild<QLabel*>(QStringLiteral("lbl_") + QLatin1String(place.picker));
      QVERIFY(label != nullptr);
      QCOMPARE(label->text(), QString::fromUtf8(place.label));
    }
  }

  void missingFileShowsNothingChosenAndApplyCreatesIt() {
    TPage t;
    t.Open();
    for (int c = 0; c < k360ControlCount; ++c) QCOMPARE(t.page->picker(c)->currentIndex(), 0);
    QVERIFY(!fs::exists(t.ini()));  // opening writes nothing
    t.ClickApply();
    QVERIFY(t.failures.isEmpty());
    QCOMPARE(Load360Mapping(t.ini()), T360Mapping{});
    for (const auto& control : k360Controls) QCOMPARE(ReadKey(t.ini(), control.key), std::optional<std::string>("0"));
  }

  void storedValuesShowInTheirPickersWithTheHatCrosswise() {
    TPage t;
    WriteKeys(t.ini(), {{"A", "19"}, {"Pov左", "13"}, {"Pov右", "11"}, {"R", "48"}, {"l up", "1"}});
    t.Open();
    QCOMPARE(t.page->picker("pb3")->currentText(), QStringLiteral("按键3"));
    // The picker labelled POV右 reads the key "Pov左" and the other way round.
    QCOMPARE(t.page->picker("pbPov_right")->currentIndex(), 13);
    QCOMPARE(t.page->picker("pbPov_left")->currentIndex(), 11);
    QCOMPARE(t.page->picker("pbR")->currentText(), QStringLiteral("按键32"));
    QCOMPARE(t.page->picker("pbL_up")->currentText(), QStringLiteral("左摇杆上"));
    QCOMPARE(t.page->picker("pb1")->currentIndex(), 0);
  }

  void valueOutsideTheListShowsNothingAndIsNotRewrittenByOpening() {
    TPage t;
    WriteKeys(t.ini(), {{"Y", "99"}, {"B", "-3"}, {"X", "abc"}, {"A", "19"}});
    const QByteArray before = ReadBytes(t.ini());
    t.Open();
    QCOMPARE(t.page->picker("pb1")->currentIndex(), 0);
    QCOMPARE(t.page->picker("pb2")->currentIndex(), 0);
    QCOMPARE(t.page->picker("pb4")->currentIndex(), 0);
    QCOMPARE(t.page->picker("pb3")->currentIndex(), 19);
    t.page.reset();  // closing without Apply
    QCOMPARE(ReadBytes(t.ini()), before);
  }

  void applyWritesTheChosenItemUnderItsKey() {
    TPage t;
    WriteKeys(t.ini(), {{"B", "5"}});
    auto keep = platform::OpenProfileFile(t.ini());
    keep->Write("other", "name", "kept");
    QVERIFY(keep->Commit().ok);
    t.Open();
    t.Choose("pb3", 19);          // "按键3" on the picker A
    t.Choose("pbPov_right", 13);  // "Pov下" on the picker labelled POV右
    t.ClickApply();
    QVERIFY(t.failures.isEmpty());
    QCOMPARE(ReadKey(t.ini(), "A"), std::optional<std::string>("19"));
    QCOMPARE(ReadKey(t.ini(), "Pov左"), std::optional<std::string>("13"));
    QCOMPARE(ReadKey(t.ini(), "Pov右"), std::optional<std::string>("0"));
    QCOMPARE(ReadKey(t.ini(), "B"), std::optional<std::string>("5"));
    QCOMPARE(platform::OpenProfileFile(t.ini())->Read("other", "name"), std::optional<std::string>("kept"));
    T360Mapping expected{};
    expected[IndexOf("pb3")] = 19;
    expected[IndexOf("pbPov_right")] = 13;
    expected[IndexOf("pb2")] = 5;
    QCOMPARE(Load360Mapping(t.ini()), expected);
    // Apply twice gives the same file.
    const QByteArray first = ReadBytes(t.ini());
    t.ClickApply();
    QCOMPARE(ReadBytes(t.ini()), first);
  }

  void refusedWriteIsReportedAndChangesNothing() {
    TPage t;
    // A folder where the file should be: the write cannot replace it.
    fs::create_directories(t.ini());
    t.Open();
    t.Choose("pb1", 17);
    t.ClickApply();
    QCOMPARE(t.failures.size(), 1);
    QVERIFY(t.failures.front().contains(QStringLiteral("kv360.ini")));
    QVERIFY(fs::is_directory(t.ini()));
    // OK does not close a page that could not save its choices.
    auto* commit = t.page->findChild<QAbstractButton*>(QStringLiteral("btnCommit"));
    QTest::mouseClick(commit, Qt::LeftButton);
    QCOMPARE(t.failures.size(), 2);
    QVERIFY(t.page->isVisible());
  }

  void modelPicturesAndHotSpotsDoNothingOnClick() {
    TPage t;
    const fs::path model = t.folder() / "joy" / "360";
    fs::create_directories(model);
    QImage front(331, 247, QImage::Format_ARGB32);
    front.fill(Qt::darkGray);
    QVERIFY(front.save(ToQString(model / "360.png")));
    QImage spot(20, 20, QImage::Format_ARGB32);
    spot.fill(Qt::red);
    QVERIFY(spot.save(ToQString(model / "a.png")));
    WriteText(model / "360.ini", "[A]\nx=100\ny=50\nimage=a.png\n");
    WriteKeys(t.ini(), {{"Y", "3"}});
    const QByteArray before = ReadBytes(t.ini());
    t.Open();
    auto* frontArea = test::Child<skin::TPictureArea>(*t.page, "Image4");
    QVERIFY(!frontArea->picture().isNull());
    const auto hotSpots = frontArea->findChildren<skin::TBitmapStateButton*>();
    QCOMPARE(hotSpots.size(), 1);
    QTest::mouseClick(hotSpots.front(), Qt::LeftButton);
    QCOMPARE(ReadBytes(t.ini()), before);
    QVERIFY(t.failures.isEmpty());
  }
};

QTEST_MAIN(Page360Test)
#include "page360_ui_test.moc"
