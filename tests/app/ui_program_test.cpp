// The real program as a user starts it: one instance per program folder
// (a second start ends at once, after asking the first to show its window),
// and a termination request that ends it cleanly (exit code 0).
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <filesystem>
#include <fstream>

#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include "app/ui/instance_channel.h"
#include "platform/instance_lock.h"
#include "tests/app/ui_close_request.h"

namespace {

namespace fs = std::filesystem;

// Under Wine on a busy machine a start takes many seconds (the main window
// and the instance channel come after loading Qt); the waits below end as
// soon as their condition holds, and the bounds only tell "ended" from "still
// running".
constexpr int kStartMs = 60000;
constexpr int kSecondStartMs = 20000;  // also the bound of a clean exit

// Waits until `condition` holds, for at most `ms` by the clock, running the
// event loop meanwhile.
template <typename Condition>
bool WaitFor(Condition condition, int ms) {
  QElapsedTimer clock;
  clock.start();
  while (!condition()) {
    if (clock.elapsed() > ms) return false;
    QTest::qWait(50);
  }
  return true;
}

QString Program() { return qEnvironmentVariable("KELVO_BINARY_DIR") + QStringLiteral("/bin/kelvo"); }

fs::path LockFile() { return kelvo::platform::LockFileFor(fs::path(Program().toStdU16String())); }

// True while some process holds the lock file of the program in bin/.
bool LockHeldElsewhere() {
  kelvo::platform::InstanceLock probe(LockFile());
  return !probe.held();
}

// The test removes the lock file before each start; a starting program
// creates it in the same call that opens it (CreateFileW on Windows, open
// before flock on Linux), so its existence says that the program has it
// open. Looking is race-free, unlike probing the lock, which could make a
// starting program give up.
bool RemoveLockFile() {
  std::error_code ec;
  fs::remove(LockFile(), ec);
  return !ec && !fs::exists(LockFile(), ec);
}
bool LockFileOpened() {
  std::error_code ec;
  return fs::exists(LockFile(), ec);
}

// A copy of the program in a folder of the test's own, so that the test can
// plant files beside it: the program linked in (a hard link where the file
// system allows), its shipped folders linked beside it, the user's folders
// empty. Removed with everything in it afterwards.
class TProgramCopy {
 public:
  TProgramCopy() {
    const fs::path bin = fs::path(qEnvironmentVariable("KELVO_BINARY_DIR").toStdU16String()) / "bin";
    folder_ = fs::path(dir_.path().toStdU16String());
    std::error_code ec;
    fs::create_hard_link(bin / "kelvo", program(), ec);
    if (ec) fs::copy_file(bin / "kelvo", program());
    for (const char* shipped : {"joy", "joy_model.js", "pages", "skin", "libKV.so", "libkelvo_web_engine.so"}) {
      if (fs::exists(bin / shipped)) fs::create_symlink(bin / shipped, folder_ / shipped);
    }
    fs::create_directories(folder_ / "script");
    fs::create_directories(folder_ / "game");
  }
  const fs::path& folder() const { return folder_; }
  fs::path program() const { return folder_ / "kelvo"; }
  QString programText() const { return QString::fromStdU16String(program().u16string()); }
  fs::path lockFile() const { return kelvo::platform::LockFileFor(program()); }

 private:
  QTemporaryDir dir_{qEnvironmentVariable("KELVO_BINARY_DIR") + QStringLiteral("/kelvo-copy-XXXXXX")};
  fs::path folder_;
};

}  // namespace

class UiProgramTest : public QObject {
  Q_OBJECT

 private slots:
  void secondInstanceEndsAtOnceAndTermEndsCleanly();
#ifndef _WIN32
  void lockFileThatCannotBeOpenedIsSaidAndEndsNonZero();
  void fifoAsTheGameListLeavesStartUseAndExitAlone();
#endif
};

void UiProgramTest::secondInstanceEndsAtOnceAndTermEndsCleanly() {
  QVERIFY2(!LockHeldElsewhere(), "another kelvo from this build is running");
  QVERIFY(RemoveLockFile());
  QProcess first;
  first.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  first.start(Program(), {});
  QVERIFY(first.waitForStarted(5000));
  QVERIFY(WaitFor(LockFileOpened, kStartMs));
  // The running program listens where a second start looks for it.
  QVERIFY(WaitFor([] { return kelvo::AskRunningInstanceToShow(kelvo::InstanceChannelName(LockFile())); }, kStartMs));

  QProcess second;
  QElapsedTimer clock;
  clock.start();
  second.start(Program(), {});
  QVERIFY(second.waitForFinished(kSecondStartMs));
  QCOMPARE(second.exitStatus(), QProcess::NormalExit);
  QCOMPARE(second.exitCode(), 0);
  QVERIFY(clock.elapsed() < kSecondStartMs);
  QCOMPARE(first.state(), QProcess::Running);

  // A termination request (SIGTERM; on Windows WM_CLOSE to the program's
  // windows): a clean quit of the event loop, not a kill.
  QVERIFY(WaitFor([&first] { return kelvo::test::CloseRequestReaches(first.processId()); }, kStartMs));
  first.terminate();
  QVERIFY(first.waitForFinished(kSecondStartMs));
  QCOMPARE(first.exitStatus(), QProcess::NormalExit);
  QCOMPARE(first.exitCode(), 0);

  // The lock file stays; the next start becomes the running instance.
  QVERIFY(LockFileOpened());
  QVERIFY(!LockHeldElsewhere());
  QVERIFY(RemoveLockFile());
  QProcess third;
  third.start(Program(), {});
  QVERIFY(third.waitForStarted(5000));
  QVERIFY(WaitFor(LockFileOpened, kStartMs));
  QVERIFY(WaitFor([&third] { return kelvo::test::CloseRequestReaches(third.processId()); }, kStartMs));
  third.terminate();
  QVERIFY(third.waitForFinished(kSecondStartMs));
  QCOMPARE(third.exitCode(), 0);
}

#ifndef _WIN32
// A folder of the lock file's name (left by hand, or by a broken copy) is no
// running instance: the program says why on standard error and in a box,
// starts nothing else, and ends with a non-zero code when the box closes
// (here through a termination request). It used to end at once with 0.
void UiProgramTest::lockFileThatCannotBeOpenedIsSaidAndEndsNonZero() {
  TProgramCopy copy;
  fs::create_directories(copy.lockFile());
  QProcess program;
  program.start(copy.programText(), {});
  QVERIFY(program.waitForStarted(5000));
  QByteArray said;
  QVERIFY(WaitFor(
      [&] {
        said += program.readAllStandardError();
        return said.contains("kelvo.data");
      },
      kStartMs));
  QVERIFY2(said.contains("kelvo: "), said.constData());
  // The box waits for the user; the program has not ended.
  QTest::qWait(200);
  QCOMPARE(program.state(), QProcess::Running);
  QVERIFY(fs::is_directory(copy.lockFile()));
  program.terminate();
  QVERIFY(program.waitForFinished(kSecondStartMs));
  QCOMPARE(program.exitStatus(), QProcess::NormalExit);
  QCOMPARE(program.exitCode(), 1);
}
#endif

#ifndef _WIN32
// The game list's address names a FIFO that nobody writes: the program
// starts, answers (a second start reaches it) and ends at once on a
// termination request with 0, and the next start runs. The list's loader
// used to block in open() and the exit waited for it for ever, holding the
// lock, so every later start ended at once.
void UiProgramTest::fifoAsTheGameListLeavesStartUseAndExitAlone() {
  TProgramCopy copy;
  const fs::path fifo = copy.folder() / "gameslist.fifo";
  QCOMPARE(::mkfifo(fifo.c_str(), 0644), 0);
  {
    std::ofstream settings(copy.folder() / "system", std::ios::binary);
    settings << "[LINKS]\r\nGameList=file://" << fifo.string() << "\r\n";
  }
  for (int start = 0; start < 2; ++start) {
    QProcess program;
    program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    program.start(copy.programText(), {});
    QVERIFY(program.waitForStarted(5000));
    QVERIFY(WaitFor([&] { return fs::exists(copy.lockFile()); }, kStartMs));
    const QString channel = kelvo::InstanceChannelName(copy.lockFile());
    QVERIFY(WaitFor([&] { return kelvo::AskRunningInstanceToShow(channel); }, kStartMs));
    QVERIFY(WaitFor([&program] { return kelvo::test::CloseRequestReaches(program.processId()); }, kStartMs));
    program.terminate();
    const bool ended = program.waitForFinished(kSecondStartMs);
    if (!ended) {
      // Set a blocked reader free, so that a failure does not hang the test.
      const int writer = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
      if (writer >= 0) ::close(writer);
      program.waitForFinished(kSecondStartMs);
    }
    QVERIFY2(ended, "the program did not end");
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 0);
  }
}
#endif

QTEST_GUILESS_MAIN(UiProgramTest)
#include "ui_program_test.moc"
