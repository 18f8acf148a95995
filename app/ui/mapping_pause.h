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

  // The user's pause (the hot key). A game's pause without its virtual pad
  // is the manager's own (SetPaused with its reason) and is passed on.
  void SetUserPaused(bool paused) {
    paused_ = paused;
    polling_->SetActive(wanted_ && !paused_);
  }
  bool UserPaused() const { return paused_; }

  void SetActive(bool value) override {
    wanted_ = value;
    polling_->SetActive(value && !paused_);
  }
  bool Active() const override { return polling_->Active(); }
  bool DeviceRefused() const override { return polling_->DeviceRefused(); }
  TResult LoadAndApply(const std::filesystem::path& path) override { return polling_->LoadAndApply(path); }
  TResult CreateEmptyScript(const std::filesystem::path& path) override { return polling_->CreateEmptyScript(path); }
  TMappingSets* Sets() override { return polling_->Sets(); }
  TStateRoute* States() override { return polling_->States(); }
  void SetPaused(TPauseReason reasons, bool paused) override { polling_->SetPaused(reasons, paused); }
  bool Paused() const override { return polling_->Paused(); }

 private:
  std::unique_ptr<TPollingControl> polling_;
  bool wanted_ = false;  // what the window asked for last
  bool paused_ = false;
};

}  // namespace kelvo
