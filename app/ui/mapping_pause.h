#pragma once
// The polling manager with a pause: while the mapping is paused the manager
// stays inactive whatever the main window asks (the controller check, a
// controller found again), so the pad produces nothing; resuming makes it
// active again when the window had asked for that.

#include <memory>

#include "app/ui/shell_services.h"

namespace kelvo {

class TPausablePolling final : public TPollingControl {
 public:
  explicit TPausablePolling(std::unique_ptr<TPollingControl> polling) : polling_(std::move(polling)) {}

  void SetPaused(bool paused) {
    paused_ = paused;
    polling_->SetActive(wanted_ && !paused_);
  }
  bool Paused() const { return paused_; }

  void SetActive(bool value) override {
    wanted_ = value;
    polling_->SetActive(value && !paused_);
  }
  bool Active() const override { return polling_->Active(); }
  bool LoadAndApply(const std::filesystem::path& path) override { return polling_->LoadAndApply(path); }
  bool CreateEmptyScript(const std::filesystem::path& path) override { return polling_->CreateEmptyScript(path); }
  TMappingSets* Sets() override { return polling_->Sets(); }
  TStateRoute* States() override { return polling_->States(); }

 private:
  std::unique_ptr<TPollingControl> polling_;
  bool wanted_ = false;  // what the window asked for last
  bool paused_ = false;
};

}  // namespace kelvo
