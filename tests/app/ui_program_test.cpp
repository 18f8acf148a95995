// The real program as a user starts it: one instance per program folder
// (a second start ends at once, after asking the first to show its window),
// and a termination request that ends it cleanly (exit code 0).
#include <QProcess>
#include <QtTest>
#include <filesystem>

#include "app/ui/instance_channel.h"
#include "platform/instance_lock.h"
#include "tests/app/ui_close_request.h"

namespace {

namespace fs = std::filesystem;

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

}  // namespace

class UiProgramTest : public QObject {
  Q_OBJECT

 private slots:
  void secondInstanceEndsAtOnceAndTermEndsCleanly();
};

void UiProgramTest::secondInstanceEndsAtOnceAndTermEndsCleanly() {
  QVERIFY2(!LockHeldElsewhere(), "another kelvo from this build is running");
  QVERIFY(RemoveLockFile());
  QProcess first;
  first.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  first.start(Program(), {});
  QVERIFY(first.waitForStarted(5000));
  QTRY_VERIFY_WITH_TIMEOUT(LockFileOpened(), 10000);
  // The running program listens where a second start looks for it.
  QTRY_VERIFY_WITH_TIMEOUT(kelvo::AskRunningInstanceToShow(kelvo::InstanceChannelName(LockFile())), 10000);

  QProcess second;
  QElapsedTimer clock;
  clock.start();
  second.start(Program(), {});
  QVERIFY(second.waitForFinished(5000));
  QCOMPARE(second.exitStatus(), QProcess::NormalExit);
  QCOMPARE(second.exitCode(), 0);
  QVERIFY(clock.elapsed() < 5000);
  QCOMPARE(first.state(), QProcess::Running);

  // A termination request (SIGTERM; on Windows WM_CLOSE to the program's
  // windows): a clean quit of the event loop, not a kill.
  QTRY_VERIFY_WITH_TIMEOUT(kelvo::test::CloseRequestReaches(first.processId()), 60000);
  first.terminate();
  QVERIFY(first.waitForFinished(10000));
  QCOMPARE(first.exitStatus(), QProcess::NormalExit);
  QCOMPARE(first.exitCode(), 0);

  // The lock file stays; the next start becomes the running instance.
  QVERIFY(LockFileOpened());
  QVERIFY(!LockHeldElsewhere());
  QVERIFY(RemoveLockFile());
  QProcess third;
  third.start(Program(), {});
  QVERIFY(third.waitForStarted(5000));
  QTRY_VERIFY_WITH_TIMEOUT(LockFileOpened(), 10000);
  QTRY_VERIFY_WITH_TIMEOUT(kelvo::test::CloseRequestReaches(third.processId()), 60000);
  third.terminate();
  QVERIFY(third.waitForFinished(10000));
  QCOMPARE(third.exitCode(), 0);
}

QTEST_GUILESS_MAIN(UiProgramTest)
#include "ui_program_test.moc"
