/*
 * Turns a failed instance lock into a message for the user and runs the event loop until that
 * message is dismissed. LockFailureText picks the wording from the kind of failure, and
 * ReportLockFailure prints it before showing the box, so the terminal has it while the box waits.
 * The button and a termination signal both lead to the box's finished signal, which quits the
 * loop.
 */
#include "app/ui/start_failure.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QSocketNotifier>
#include <cstdio>
#include <memory>

#include "platform/termination_signal.h"
#include "skin/path_text.h"

namespace kelvo {

namespace {

QString Tr(const char* text) { return QCoreApplication::translate("kelvo::StartFailure", text); }

}  // namespace

QString LockFailureText(const platform::InstanceLock& lock, const std::filesystem::path& lockFile) {
  using Failure = platform::InstanceLock::Failure;
  const QString path = skin::ToQString(lockFile);
  switch (lock.failure()) {
    case Failure::kLink:
      return Tr(QT_TRANSLATE_NOOP(
                    "kelvo::StartFailure",
                    "Kelvo 无法启动：锁文件 %1 是一个符号链接，Kelvo 不会跟随它。请删除这个链接后再启动。"))
          .arg(path);
    case Failure::kNotAFile:
      return Tr(QT_TRANSLATE_NOOP(
                    "kelvo::StartFailure",
                    "Kelvo 无法启动：锁文件 %1 不是普通文件（可能是同名的文件夹）。请删除它或改名后再启动。"))
          .arg(path);
    case Failure::kSystem:
    // These kinds share the general text below, which adds the lock's own reason.
    case Failure::kNone:
      break;
  }
  // The path is filled in before the reason is appended, so a percent sequence in the reason is
  // not taken for a placeholder.
  return Tr(QT_TRANSLATE_NOOP("kelvo::StartFailure", "Kelvo 无法启动：无法打开锁文件 %1。")).arg(path) +
         QLatin1Char(' ') + QString::fromStdString(lock.reason());
}

int ReportLockFailure(const platform::InstanceLock& lock, const std::filesystem::path& lockFile) {
  const QString text = LockFailureText(lock, lockFile);
  std::fprintf(stderr, "kelvo: %s\n", text.toLocal8Bit().constData());
  std::fflush(stderr);

  QMessageBox box(QMessageBox::Critical, QStringLiteral("Kelvo"), text, QMessageBox::Ok);
  box.setObjectName(QStringLiteral("lockFailedBox"));
  // Queued, so that a quit requested before exec() starts still ends the loop.
  QObject::connect(&box, &QMessageBox::finished, QCoreApplication::instance(), &QCoreApplication::quit,
                   Qt::QueuedConnection);
  // A termination request (SIGTERM, SIGINT) closes the box like its button.
  std::unique_ptr<QSocketNotifier> termination;
  // On a negative descriptor no notifier is made, and the box still closes by its button.
  if (const int fd = platform::WatchTerminationSignals(); fd >= 0) {
    termination = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Read);
    QObject::connect(termination.get(), &QSocketNotifier::activated, &box, [fd, &box] {
      // Unless drained, the descriptor stays readable and the notifier fires again.
      platform::DrainTerminationSignals(fd);
      box.done(QMessageBox::Ok);
    });
  }
  box.show();
  QCoreApplication::exec();
  return kLockFailedExitCode;
}

}  // namespace kelvo
