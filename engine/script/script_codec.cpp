/*
 * Reads and writes script files: an archive whose unpacked content is two 16-bit settings followed
 * by the raw image of the mapping records. Reading checks the path, loads the file, unpacks the
 * payload and decodes it; writing encodes, packs in memory and then stores the result. Failures on
 * both routes become a TScriptResult whose text names the path. WriteScriptFile stores the record
 * as given, so the rules of ApplySaveRules take effect only if the caller ran it before.
 */
#include "engine/script/script_codec.h"

#include <bit>
#include <cstring>
#include <fstream>
#include <system_error>

#include "engine/script/zip_archive.h"
#include "platform/atomic_file.h"
#include "platform/unicode_text.h"

namespace kelvo {
namespace {

// The payload is the records' own memory image; the file format is
// little-endian, and so is every target we build for.
static_assert(std::endian::native == std::endian::little);
// The payload functions copy exactly two bytes for each of these fields; a wider type would be cut
// without notice.
static_assert(sizeof(TScriptData::mouseDistance) == 2 && sizeof(TScriptData::interval) == 2);

constexpr int kDeflateLevel = 6;

// Builds the text as reason, path and, if given, the detail in brackets, as in "... (not a file)".
// The detail is copied, so its view need only last for the call.
TScriptResult Failure(TScriptError error, const std::filesystem::path& path, std::string_view detail = {}) {
  std::string text;
  switch (error) {
    case TScriptError::Missing:
      text = "Script:脚本文件不存在";
      break;
    case TScriptError::Unreadable:
      text = "Script:无法读取脚本文件";
      break;
    case TScriptError::NotArchive:
      text = "Script:不是脚本文件";
      break;
    case TScriptError::Encrypted:
      text = "Script:脚本文件已加密";
      break;
    case TScriptError::Truncated:
      text = "Script:脚本文件不完整";
      break;
    case TScriptError::WriteFailed:
      text = "Script:无法保存脚本文件";
      break;
    case TScriptError::None:
      break;
  }
  text += " ";
  text += platform::PathToUtf8(path);
  if (!detail.empty()) {
    text += " (";
    text += detail;
    text += ")";
  }
  return {error, std::move(text)};
}

// Unsupported and Corrupt share one script error; the unpacker's own message, passed on as the
// detail, still tells them apart.
TScriptError FromZip(zip::TZipError e) {
  switch (e) {
    case zip::TZipError::None:
      return TScriptError::None;
    case zip::TZipError::NotArchive:
      return TScriptError::NotArchive;
    case zip::TZipError::Encrypted:
      return TScriptError::Encrypted;
    case zip::TZipError::Truncated:
      return TScriptError::Truncated;
    case zip::TZipError::Unsupported:
    case zip::TZipError::Corrupt:
      return TScriptError::Unreadable;
  }
  return TScriptError::Unreadable;
}

}  // namespace

void ApplySaveRules(R_Record& record) {
  // Covers all 48 slots, mapped or not. A second run changes nothing, since a sleep of 0 has
  // already become 50.
  for (int i = 0; i < kSlotCount; ++i) {
    R_Virtual& v = record.slot(i);
    v.rf_State = 0;
    v.rf_Tick = 0;
    if (v.rf_Sleep == 0) v.rf_Sleep = 50;
  }
}

std::vector<std::byte> EncodeScriptPayload(const TScriptData& data) {
  // The vector starts zeroed, so a byte that none of the copies covers is stored as 0.
  std::vector<std::byte> payload(kScriptPayloadSize);
  std::memcpy(payload.data(), &data.mouseDistance, 2);
  std::memcpy(payload.data() + 2, &data.interval, 2);
  std::memcpy(payload.data() + kScriptRecordOffset, &data.record, sizeof(R_Record));
  return payload;
}

// Values are taken over unchecked, so rf_Len may be out of range afterwards; ActionCount limits it
// on use.
void DecodeScriptPayload(std::span<const std::byte, kScriptPayloadSize> payload, TScriptData& out) {
  std::memcpy(&out.mouseDistance, payload.data(), 2);
  std::memcpy(&out.interval, payload.data() + 2, 2);
  std::memcpy(&out.record, payload.data() + kScriptRecordOffset, sizeof(R_Record));
}

TScriptResult ReadScriptFile(const std::filesystem::path& path, TScriptData& out) {
  std::error_code ec;
  const auto status = std::filesystem::status(path, ec);
  // Tested before ec, because status() may set ec for a missing path as well.
  if (status.type() == std::filesystem::file_type::not_found) return Failure(TScriptError::Missing, path);
  if (ec) return Failure(TScriptError::Unreadable, path, ec.message());
  if (!std::filesystem::is_regular_file(status)) return Failure(TScriptError::Unreadable, path, "not a file");
  const auto size = std::filesystem::file_size(path, ec);
  if (ec) return Failure(TScriptError::Unreadable, path, ec.message());
  // Checked before the buffer is allocated, so the file's size cannot demand unlimited memory.
  if (size > kMaxScriptFileSize) return Failure(TScriptError::Unreadable, path, "file too large");

  std::vector<std::byte> bytes(static_cast<std::size_t>(size));
  std::ifstream in(path, std::ios::binary);
  if (!in) return Failure(TScriptError::Unreadable, path, "cannot open");
  in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // The file may have shrunk since its size was taken: use what was read.
  bytes.resize(static_cast<std::size_t>(in.gcount()));
  // A short read sets the eof and fail bits but not bad, so a shrunken file goes on to the
  // unpacker.
  if (in.bad()) return Failure(TScriptError::Unreadable, path, "read error");

  std::vector<std::byte> payload;
  const auto unpacked = zip::UnpackPrefix(bytes, kScriptPayloadSize, payload);
  if (unpacked.error != zip::TZipError::None) return Failure(FromZip(unpacked.error), path, unpacked.message);
  // Only reached after a successful unpack, so out keeps its former content on every failure. The
  // fixed-size span relies on the payload holding kScriptPayloadSize bytes.
  DecodeScriptPayload(std::span<const std::byte, kScriptPayloadSize>(payload.data(), kScriptPayloadSize), out);
  return {};
}

TScriptResult WriteScriptFile(const std::filesystem::path& path, const TScriptData& data) {
  // A path that is empty or ends in a separator has no file name, which is also needed to name the
  // archive entry.
  if (path.filename().empty()) return Failure(TScriptError::WriteFailed, path, "no file name");
  const auto payload = EncodeScriptPayload(data);
  const auto stamp = zip::CurrentDosStamp();
  const auto archive = zip::BuildSingleEntryArchive(platform::PathToUtf8(path.filename()), payload, kDeflateLevel,
                                                    stamp.time, stamp.date);
  // The target is not touched until the archive is complete, so a failed compression leaves an
  // existing script as it was.
  if (archive.empty()) return Failure(TScriptError::WriteFailed, path, "compression failed");
  std::string error;
  if (!WriteFileAtomically(path, archive, &error)) return Failure(TScriptError::WriteFailed, path, error);
  return {};
}

}  // namespace kelvo
