#pragma once
// Shared pieces of the window tests: a private program folder, fakes of the
// two core interfaces and the main window's services built from them, and
// an output that records what would be sent.

#include <QColor>
#include <QImage>
#include <QTemporaryDir>
#include <atomic>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "app/ui/shell_services.h"
#include "engine/output/output.h"
#include "engine/script/script_codec.h"

namespace kelvo::test {

namespace fs = std::filesystem;

inline fs::path ToPath(const QString& s) { return fs::path(s.toStdU16String()); }

// A program folder of the test's own with the default model's picture.
class TProgramFolder {
 public:
  TProgramFolder() {
    AddPicture("default", Qt::darkGray);
    qputenv("XDG_CONFIG_HOME", dir_.filePath(QStringLiteral("config")).toUtf8());
  }
  fs::path path() const { return ToPath(dir_.path()); }
  fs::path file(const char* relative) const { return path() / relative; }
  void AddPicture(const std::string& model, QColor color) {
    const fs::path folder = path() / "joy" / model;
    fs::create_directories(folder);
    QImage image(40, 30, QImage::Format_ARGB32);
    image.fill(color);
    image.save(QString::fromStdU16String((folder / (model + ".png")).u16string()));
  }

 private:
  QTemporaryDir dir_;
};

class TFakeControllers final : public TControllerSource {
 public:
  bool attached = false;
  std::vector<std::string> models{"360", "pad2"};
  int modelIndex = 0;
  int enumerations = 0;
  bool Enumerate() override {
    ++enumerations;
    return attached;
  }
  std::string ModelName() override { return models.at(static_cast<std::size_t>(modelIndex)); }
  std::optional<std::vector<std::string>> SameHardware() override { return models; }
  void SetModelIndex(int index) override { modelIndex = index; }
};

// A script file as the program writes it, with no mapping.
inline bool WriteEmptyScript(const fs::path& path) {
  fs::create_directories(path.parent_path());
  auto data = std::make_unique<TScriptData>();
  return static_cast<bool>(WriteScriptFile(path, *data));
}

// The polling manager without a device or output: scripts are read by the
// real reader, so a damaged one fails here as it does in the program.
class TFakePolling final : public TPollingControl {
 public:
  bool active = false;
  bool refuseDevice = false;     // an attached pad that cannot be opened
  std::vector<fs::path> loaded;  // scripts read and applied
  std::vector<fs::path> failed;  // scripts that could not be read
  void SetActive(bool value) override {
    refused_ = value && refuseDevice;
    active = value && !refuseDevice;
  }
  bool Active() const override { return active; }
  bool DeviceRefused() const override { return refused_; }
  TResult LoadAndApply(const fs::path& path) override {
    auto data = std::make_unique<TScriptData>();
    if (const TScriptResult read = ReadScriptFile(path, *data); !read) {
      failed.push_back(path);
      return TResult::Failure(read.message);
    }
    loaded.push_back(path);
    return {};
  }
  TResult CreateEmptyScript(const fs::path&) override { return TResult::Failure("not in this fake"); }

 private:
  bool refused_ = false;
};

// Services for a main window under test in `programFolder`: no tray, the
// fake controllers (none attached) and the fake polling manager, which
// `polling` (when given) is pointed at once the window has made it. A test
// replaces what it is about.
inline TShellServices FakeShellServices(const fs::path& programFolder, TFakePolling** polling = nullptr) {
  TShellServices s;
  s.programFolder = programFolder;
  s.programPath = programFolder / "kelvo";
  s.controllers = std::make_shared<TFakeControllers>();
  s.trayAvailable = false;
  s.createPolling = [polling](MessageTarget&) {
    auto made = std::make_unique<TFakePolling>();
    if (polling != nullptr) *polling = made.get();
    return made;
  };
  return s;
}

// Keys and buttons as the engine would send them into the output library.
class TRecordingOutput final : public TOutput {
 public:
  struct Key {
    std::uint8_t vk;
    bool up;
  };
  void SendMsVirtualSingleKey(std::uint8_t virtualKey, bool up) override {
    std::lock_guard lock(mutex_);
    keys_.push_back({virtualKey, up});
  }
  void SendMouseKey(const R_MouseAction&) override {}
  void SendMouseMove(const VK_SENDKEY&) override {}
  std::vector<Key> keys() const {
    std::lock_guard lock(mutex_);
    return keys_;
  }

 private:
  mutable std::mutex mutex_;
  std::vector<Key> keys_;  // guarded by mutex_
};

}  // namespace kelvo::test
