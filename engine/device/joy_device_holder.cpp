#include "engine/device/joy_device_holder.h"

#include <atomic>
#include <mutex>

namespace kelvo {
namespace {

struct THolder {
  std::mutex lock;                    // orders installs and takes
  std::unique_ptr<TJoyDevice> owned;  // guarded by lock
  std::atomic<TJoyDevice*> current{nullptr};
};

THolder& Holder() {
  static THolder holder;
  return holder;
}

}  // namespace

TJoyDevice* CurrentJoyDevice() { return Holder().current.load(std::memory_order_acquire); }

void InstallJoyDevice(std::unique_ptr<TJoyDevice> device) {
  std::unique_ptr<TJoyDevice> previous;
  {
    THolder& h = Holder();
    std::lock_guard guard(h.lock);
    previous = std::move(h.owned);
    h.owned = std::move(device);
    h.current.store(h.owned.get(), std::memory_order_release);
  }
  // Freed outside the lock: a backend's destructor may take its own locks.
}

std::unique_ptr<TJoyDevice> TakeJoyDevice() {
  THolder& h = Holder();
  std::lock_guard guard(h.lock);
  h.current.store(nullptr, std::memory_order_release);
  return std::move(h.owned);
}

}  // namespace kelvo
