#include "app/ui/engine_services.h"

#include "devices/joy_enum.h"
#include "engine/output/key_mouse.h"

namespace kelvo {

namespace {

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
  bool LoadAndApply(const std::filesystem::path& path) override {
    auto sets = manager_.Lock();
    if (!sets.LoadFromFile(path)) return false;
    sets.ApplyChange();
    return true;
  }
  bool CreateEmptyScript(const std::filesystem::path& path) override {
    auto sets = manager_.Lock();
    sets.InitAll();
    return static_cast<bool>(sets.SaveToFile(path));
  }
  TMappingSets* Sets() override { return &manager_; }
  TStateRoute* States() override { return &manager_; }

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
                              TDeviceFactory createDevice, TOnMessage onMessage) {
  return [folder = std::move(programFolder), makeOutput = std::move(makeOutput), createDevice = std::move(createDevice),
          onMessage = std::move(onMessage)](MessageTarget& target) -> std::unique_ptr<TPollingControl> {
    TJoyManagerOptions options;
    options.target = &target;
    options.output = makeOutput ? makeOutput() : nullptr;
    options.scriptFolder = folder / "script";
    options.createDevice = createDevice ? createDevice : TDeviceFactory([] { return CreateJoyDevice(nullptr); });
    options.onMessage = onMessage;
    return std::make_unique<TManagerPolling>(std::move(options));
  };
}

}  // namespace kelvo
