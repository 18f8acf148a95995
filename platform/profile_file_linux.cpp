// Profile files on Linux: our own reader and writer with the Windows rules
// (see profile_file_text.h). Like the Win32 functions, every call goes back
// to the file, so two objects on one file never disagree.

#include <span>

#include "platform/atomic_file.h"
#include "platform/bounded_file.h"
#include "platform/profile_file.h"
#include "platform/profile_file_text.h"

namespace kelvo::platform {
namespace {

class TextProfileFile final : public ProfileFile {
 public:
  explicit TextProfileFile(std::filesystem::path path) : path_(std::move(path)) {}

  std::optional<std::string> Read(std::string_view section, std::string_view key) const override {
    const auto text = Load();
    return text ? text->Read(section, key) : std::nullopt;
  }

  bool Write(std::string_view section, std::string_view key, std::string_view value, std::string* error) override {
    if (!IsWritableProfileEntry(section, key, value)) {
      if (error) *error = "the text cannot be stored in a profile file";
      return false;
    }
    const FileBytes file = ReadFileBounded(path_);
    if (file.status != ReadStatus::kOk && file.status != ReadStatus::kMissing) {
      // Never replace a file that could not be read whole: it would lose
      // every other key.
      if (error) *error = file.status == ReadStatus::kTooLarge ? "the file is too large" : "the file cannot be read";
      return false;
    }
    ProfileFileText text = ProfileFileText::Parse(file.bytes);
    text.Write(section, key, value);
    const std::string bytes = text.Bytes();
    return WriteFileAtomically(path_, std::as_bytes(std::span(bytes.data(), bytes.size())), error);
  }

  std::vector<std::string> Sections() const override {
    const auto text = Load();
    return text ? text->Sections() : std::vector<std::string>{};
  }

  std::vector<std::string> Keys(std::string_view section) const override {
    const auto text = Load();
    return text ? text->Keys(section) : std::vector<std::string>{};
  }

  const std::filesystem::path& Path() const override { return path_; }

 private:
  std::optional<ProfileFileText> Load() const {
    const FileBytes file = ReadFileBounded(path_);
    if (file.status != ReadStatus::kOk) return std::nullopt;
    return ProfileFileText::Parse(file.bytes);
  }

  std::filesystem::path path_;
};

}  // namespace

std::unique_ptr<ProfileFile> OpenProfileFile(const std::filesystem::path& path) {
  return std::make_unique<TextProfileFile>(path);
}

}  // namespace kelvo::platform
