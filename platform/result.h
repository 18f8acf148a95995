#pragma once
// How the stores report a failure: a result the caller reads, never an
// exception. `message` is the user-facing UTF-8 text (for a refused write,
// "Unable to write to <path>", the text the Windows profile functions'
// callers report); it is empty on success.

#include <string>
#include <utility>

namespace kelvo {

struct [[nodiscard]] TResult {
  bool ok = true;
  std::string message;

  static TResult Success() { return {}; }
  static TResult Failure(std::string message) { return {false, std::move(message)}; }
  explicit operator bool() const { return ok; }
};

}  // namespace kelvo
