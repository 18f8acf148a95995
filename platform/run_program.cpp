#include "platform/run_program.h"

#include <utility>

namespace kelvo::platform {

// Ownership of the started program moves; what releasing it means (closing
// a process handle, reaping a child) is the backend's.
StartedProgram::~StartedProgram() { Release(); }

StartedProgram::StartedProgram(StartedProgram&& other) noexcept
    : id_(std::exchange(other.id_, 0)),
      handle_(std::exchange(other.handle_, 0)),
      exitCode_(std::exchange(other.exitCode_, std::nullopt)) {}

StartedProgram& StartedProgram::operator=(StartedProgram&& other) noexcept {
  if (this != &other) {
    Release();
    id_ = std::exchange(other.id_, 0);
    handle_ = std::exchange(other.handle_, 0);
    exitCode_ = std::exchange(other.exitCode_, std::nullopt);
  }
  return *this;
}

}  // namespace kelvo::platform
