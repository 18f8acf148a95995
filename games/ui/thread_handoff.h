#pragma once
// Hands the result of a worker thread to an object of the main thread, and
// drops it once that object is gone: the worker never needs the object to
// outlive it, and the object never waits for the worker.

#include <QMetaObject>
#include <QObject>
#include <memory>
#include <mutex>
#include <utility>

namespace kelvo {

class TThreadHandoff {
 public:
  // On the receiver's thread.
  explicit TThreadHandoff(QObject& receiver) : shared_(std::make_shared<Shared>()) {
    shared_->receiver = &receiver;
    // Runs in the receiver's destructor, before its pending calls are
    // dropped: a call posted before it is dropped with them, none after.
    QObject::connect(&receiver, &QObject::destroyed, [shared = shared_] {
      const std::lock_guard lock(shared->mutex);
      shared->receiver = nullptr;
    });
  }

  // From any thread: `call` runs later on the receiver's thread, unless the
  // receiver is gone by then. False when it was gone already.
  template <typename Call>
  bool Deliver(Call&& call) const {
    const std::lock_guard lock(shared_->mutex);
    if (shared_->receiver == nullptr) return false;
    QMetaObject::invokeMethod(shared_->receiver, std::forward<Call>(call), Qt::QueuedConnection);
    return true;
  }

 private:
  struct Shared {
    std::mutex mutex;
    QObject* receiver = nullptr;  // guarded by mutex
  };
  std::shared_ptr<Shared> shared_;
};

}  // namespace kelvo
