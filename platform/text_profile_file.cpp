#include "platform/text_profile_file.h"

#include <span>
#include <utility>

#include "platform/atomic_file.h"
#include "platform/bounded_file.h"
#include "platform/profile_file_text.h"

namespace kelvo::platform {
namespace {

class TextProfileFile final : public ProfileFile {
 public:
  TextProfileFile(std::filesystem::path path, const FileBytes& file) : path_(std::move(path)) {
    if (file.status == ReadStatus::kOk) text_ = ProfileFileText::Parse(file.bytes);
  }

  std::optional<std::string> Read(std::string_view section, std::string_view key) const override {
    return text_ ? text_->Read(section, key) : std::nullopt;
  }
  std::vector<std::string> Sections() const override { return text_ ? text_->Sections() : std::vector<std::string>{}; }
  std::vector<std::string> Keys(std::string_view section) const override {
    return text_ ? text_->Keys(section) : std::vector<std::string>{};
  }
  std::vector<std::pair<std::string, std::string>> Entries(std::string_view section) const override {
    return text_ ? text_->Entries(section) : std::vector<std::pair<std::string, std::string>>{};
  }

  const std::filesystem::path& Path() const override { return path_; }

 private:
  TResult Replace(const std::vector<TWrite>& writes) override {
    // Never replace a file that could not be read whole (too large, or
    // unreadable): it would lose every other key.
    const FileBytes file = ReadFileBounded(path_);
    if (file.status != ReadStatus::kOk && file.status != ReadStatus::kMissing) {
      return TResult::Failure(UnableToWrite(path_));
    }
    ProfileFileText text =
        file.status == ReadStatus::kMissing ? ProfileFileText::New() : ProfileFileText::Parse(file.bytes);
    for (const TWrite& w : writes) {
      if (w.erase) {
        text.Erase(w.section, w.key);
      } else {
        text.Write(w.section, w.key, w.value);
      }
    }
    const std::string bytes = text.Bytes();
    // A file the next read would refuse is not written either.
    if (bytes.size() > kMaxSettingsFileBytes) return TResult::Failure(UnableToWrite(path_));
    if (!WriteFileAtomically(path_, std::as_bytes(std::span(bytes.data(), bytes.size())))) {
      return TResult::Failure(UnableToWrite(path_));
    }
    text_ = std::move(text);
    return TResult::Success();
  }

  std::filesystem::path path_;
  std::optional<ProfileFileText> text_;  // nothing when missing, too large or unreadable
};

}  // namespace

std::unique_ptr<ProfileFile> OpenTextProfileFile(const std::filesystem::path& path) {
  return OpenTextProfileFile(path, ReadFileBounded(path));
}

std::unique_ptr<ProfileFile> OpenTextProfileFile(const std::filesystem::path& path, const FileBytes& file) {
  return std::make_unique<TextProfileFile>(path, file);
}

}  // namespace kelvo::platform
