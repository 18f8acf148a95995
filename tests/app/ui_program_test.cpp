// The real program as a user starts it: one instance per program folder
// (a second start ends at once, after asking the first to show its window),
// and a termination request that ends it cleanly (exit code 0).
#include <QProcess>
#include <QtTest>
#include <filesystem>
#include <string>

#include "app/ui/instance_channel.h"
#include "platform/instance_lock.h"

namespace {

QString Program() { return qEnvironmentVariable("KELVO_BINARY_DIR") + QStringLiteral("/bin/kelvo"); }

// True while some process holds the lock file of the program in bin/.
bool LockHeldElsewhere() {
  const auto lockFile = kelvo::platform::LockFileFor(std::filesystem::path(Program().toStdString()));
  kelvo::platform::InstanceLock probe(lockFile);
  return !probe.held();
}

// True when process `pid` has the lock file open. Looking is race-free,
// unlike probing the lock, which could make a starting program give up.
bool HoldsLockFile(qint64 pid) {
  const auto lockFile = kelvo::platform::LockFileFor(std::filesystem::path(Program().toStdString()));
  std::error_code ec;
  for (const auto& fd : std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/fd", ec)) {
    std::error_code ignored;
    if (std::filesystem::equivalent(std::filesystem::read_symlink(fd.path(), ignored), lockFile, ignored)) return true;
  }
  return false;
}

}  // namespace

class UiProgramTest : public QObject {
  Q_OBJECT

 private slots:
  void secondInstanceEndsAtOnceAndTermEndsCleanly();
};

void UiProgramTest::secondInstanceEndsAtOnceAndTermEndsCleanly() {
  QVERIFY2(!LockHeldElsewhere(), "another kelvo from this build is running");
  QProcess first;
  first.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  first.start(Program(), {});
  QVERIFY(first.waitForStarted(5000));
  QTRY_VERIFY_WITH_TIMEOUT(HoldsLockFile(first.processId()), 10000);
  // The running program listens where a second start looks for it.
  const auto lockFile = kelvo::platform::LockFileFor(std::filesystem::path(Program().toStdString()));
  QTRY_VERIFY_WITH_TIMEOUT(kelvo::AskRunningInstanceToShow(kelvo::InstanceChannelName(lockFile)), 10000);

  QProcess second;
  QElapsedTimer clock;
  clock.start();
  second.start(Program(), {});
  QVERIFY(second.waitForFinished(5000));
  QCOMPARE(second.exitStatus(), QProcess::NormalExit);
  QCOMPARE(second.exitCode(), 0);
  QVERIFY(clock.elapsed() < 5000);
  QCOMPARE(first.state(), QProcess::Running);

  // SIGTERM: a clean quit of the event loop, not a kill.
  first.terminate();
  QVERIFY(first.waitForFinished(10000));
  QCOMPARE(first.exitStatus(), QProcess::NormalExit);
  QCOMPARE(first.exitCode(), 0);

  // The lock file stays; the next start becomes the running instance.
  QVERIFY(!LockHeldElsewhere());
  QProcess third;
  third.start(Program(), {});
  QVERIFY(third.waitForStarted(5000));
  QTRY_VERIFY_WITH_TIMEOUT(HoldsLockFile(third.processId()), 10000);
  third.terminate();
  QVERIFY(third.waitForFinished(10000));
  QCOMPARE(third.exitCode(), 0);
}

QTEST_GUILESS_MAIN(UiProgramTest)
#include "ui_program_test.moc"
