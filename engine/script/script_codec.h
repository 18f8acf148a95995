#pragma once
// Script files: one ZIP entry holding a fixed 495,616-byte payload (two
// settings words, reserved bytes, then the whole mapping set). Loading never
// changes the caller's data unless a complete payload was read.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "engine/script/records.h"

namespace kelvo {

inline constexpr std::size_t kScriptPayloadSize = 495616;
inline constexpr std::size_t kScriptRecordOffset = 1024;
static_assert(kScriptRecordOffset + sizeof(R_Record) == kScriptPayloadSize);

struct TScriptData {                // ~495 KB: allocate on the heap (std::make_unique)
  std::uint16_t mouseDistance = 0;  // payload offset 0
  std::uint16_t interval = 0;       // payload offset 2
  R_Record record{};                // payload offset 1024
};

enum class TScriptError { None, Missing, Unreadable, NotArchive, Encrypted, Truncated, WriteFailed };

struct TScriptResult {
  TScriptError error = TScriptError::None;
  std::string message;  // UTF-8 text for OnMessage when error != None
  explicit operator bool() const { return error == TScriptError::None; }
};

// Save rules applied to the caller's set itself: rf_State false, rf_Tick 0, rf_Sleep 0 -> 50.
void ApplySaveRules(R_Record& record);

// Reads the archive; `out` is left completely untouched unless the result is ok.
TScriptResult ReadScriptFile(const std::filesystem::path& path, TScriptData& out);

// Writes a one-entry archive (entry named after path.filename(), deflate level 6) atomically
// (temp file in the same folder + rename over). Does not apply the save rules itself.
TScriptResult WriteScriptFile(const std::filesystem::path& path, const TScriptData& data);

// The payload bytes of `data` (exactly kScriptPayloadSize, reserved bytes zero).
std::vector<std::byte> EncodeScriptPayload(const TScriptData& data);

// Fills `out` from a complete payload; `payload` must hold exactly kScriptPayloadSize bytes.
void DecodeScriptPayload(std::span<const std::byte, kScriptPayloadSize> payload, TScriptData& out);

// Files larger than this are refused before anything is read: a script
// archive is a few kilobytes, a stored one about 500 KB.
inline constexpr std::uintmax_t kMaxScriptFileSize = 16u << 20;

}  // namespace kelvo
