#pragma once
// The one mutex over both mapping sets, as a capability the thread-safety
// analysis knows (libstdc++'s std::mutex carries no attributes).

#include <mutex>

#include "engine/thread_annotations.h"

namespace kelvo {

class KELVO_CAPABILITY("mutex") TSetsMutex {
 public:
  void lock() KELVO_ACQUIRE() { mutex_.lock(); }
  void unlock() KELVO_RELEASE() { mutex_.unlock(); }

 private:
  std::mutex mutex_;
};

// Holds a TSetsMutex for one scope (the tick's evaluation, a switch's apply).
class KELVO_SCOPED_CAPABILITY TSetsLock {
 public:
  explicit TSetsLock(TSetsMutex& mutex) KELVO_ACQUIRE(mutex) : mutex_(mutex) { mutex_.lock(); }
  ~TSetsLock() KELVO_RELEASE() { mutex_.unlock(); }
  TSetsLock(const TSetsLock&) = delete;
  TSetsLock& operator=(const TSetsLock&) = delete;

 private:
  TSetsMutex& mutex_;
};

}  // namespace kelvo
