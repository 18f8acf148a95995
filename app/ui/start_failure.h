#pragma once
// What the program says when it cannot take its single-instance lock for a
// reason other than a running instance (a folder or a link of the lock
// file's name, a folder the user may not write): it does not start, says why
// in a box and on standard error, and ends with a non-zero exit code. A
// running instance is no failure: the second start ends at once, with 0.

#include <QString>
#include <filesystem>

#include "platform/instance_lock.h"

namespace kelvo {

inline constexpr int kLockFailedExitCode = 1;

// The failure in the language of the run: what cannot be used and why.
QString LockFailureText(const platform::InstanceLock& lock, const std::filesystem::path& lockFile);

// Writes the text as one line on standard error, shows it in a box until
// the user closes it (or the system asks the program to end) and returns
// kLockFailedExitCode. Needs the application object.
int ReportLockFailure(const platform::InstanceLock& lock, const std::filesystem::path& lockFile);

}  // namespace kelvo
