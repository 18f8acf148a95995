#include "app/ui/engine_services.h"

#include "devices/joy_enum.h"
#include "engine/output/key_mouse.h"

namespace kelvo {

namespace {

TResult Result(const TScriptResult& script) { return script ? TResult::Success() : TResult::Failure(script.message); }

class TJoyListSource final : public TControllerSource {
 public:
  explicit TJoyListSource(TJoyList& list) : list_(list) {}
  bool Enumerate() override { return EnumerateJoysticks(list_, nullptr); }
  std::string ModelName() override { return list_.GetItem(0); }
  std::optional<std::vector<std::string>> SameHardware() override { return list_.GetSameHardware(0); }
  void SetModelIndex(int index) override { list_.SetModelIndex(index); }
  std::string DeviceName() override {
    const auto entry = list_.Entry(0);
    return entry ? entry->rf_SysName : std::string();
  }
  std::string DeviceId() override { return list_.GetHardIDByIndex(0); }

 private:
  TJoyList& list_;
};

class TManagerPolling final : public TPollingControl {
 public:
  explicit TManagerPolling(TJoyManagerOptions options) : manager_(std::move(options)) {}
  void SetActive(bool value) override { manager_.SetActive(value); }
  bool Active() const override { return manager_.Active(); }
  bool DeviceRefused() const override { return manager_.DeviceRefused(); }
  TResult LoadAndApply(const std::filesystem::path& path) override { return Result(manager_.LoadAndApply(path)); }
  TResult CreateEmptyScript(const std::filesystem::path& path) override {
    return Result(manager_.Lock().NewScript(path));
  }
  TMappingSets* Sets() override { return &manager_; }
  TStateRoute* States() override { return &manager_; }
  void SetPaused(TPauseReason reasons, bool paused) override { manager_.SetPaused(reasons, paused); }
  bool Paused() const override { return manager_.Paused(); }

 private:
  TJoyManager manager_;
};

}  // namespace

std::shared_ptr<TControllerSource> MakeJoyListSource(TJoyList& list) { return std::make_shared<TJoyListSource>(list); }

TOutputFactory KeyMouseOutput(std::filesystem::path programFolder, TOnMessage onMessage) {
  return [folder = std::move(programFolder), onMessage = std::move(onMessage)]() -> std::unique_ptr<TOutput> {
    auto keyMouse = std::make_unique<TKeyMouse>();
    keyMouse->OnMessage = onMessage;
    keyMouse->Enable(folder);
    return keyMouse;
  };
}

TPollingFactory EnginePolling(std::filesystem::path programFolder, TOutputFactory makeOutput,
                              TDeviceFactory createDevice, TOnMessage onMessage, TOnDevicePrepared onDevicePrepared) {
  return [folder = std::move(programFolder), makeOutput = std::move(makeOutput), createDevice = std::move(createDevice),
          onMessage = std::move(onMessage),
          onDevicePrepared = std::move(onDevicePrepared)](MessageTarget& target) -> std::unique_ptr<TPollingControl> {
    TJoyManagerOptions options;
    // The window is the manager's owner: its messages go there, and its
    // native window (through the target) is the device's cooperative-level
    // window.
    options.target = &target;
    options.output = makeOutput ? makeOutput() : nullptr;
    options.scriptFolder = folder / "script";
    options.createDevice = createDevice ? createDevice : TDeviceFactory(CreateJoyDevice);
    options.onMessage = onMessage;
    options.onDevicePrepared = onDevicePrepared;
    if (!options.onMessage) {
      // The window learns what the core reports, from whichever thread: a
      // posted message carries its own copy of the text.
      options.onMessage = [&target](std::string_view text) {
        // A pad without force feedback opened as a plain one is no problem
        // to put before the user (an XInput pad vibrates through XInput even
        // then); a failure after it is reported on its own.
        if (text == kOpeningPlainDevice) return;
        TMessage message;
        message.id = WM_ENGINE_TEXT;
        message.text = std::string(text);
        target.post(std::move(message));
      };
    }
    return std::make_unique<TManagerPolling>(std::move(options));
  };
}

}  // namespace kelvo
