#pragma once
// A small ZIP framing over zlib: enough to write the one deflated entry of a
// script file and to read the stored and deflated entries that other tools
// write (data descriptors included). No ZIP64, no encryption, no spanning.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kelvo::zip {

enum class TZipError {
  None,
  NotArchive,   // no end-of-central-directory record, or garbage where headers belong
  Encrypted,    // an entry needed for the output is encrypted
  Truncated,    // headers or data run past the end, or the entries hold too few bytes
  Unsupported,  // a compression method or feature this reader does not handle
  Corrupt,      // the deflate stream or a checksum is wrong
};

struct TUnpackResult {
  TZipError error = TZipError::None;
  std::string message;             // English detail for the failure, empty when ok
  std::size_t unpackedBytes = 0;   // bytes produced by the unpacker (never more than the limit)
  std::size_t entriesVisited = 0;  // entries opened, in archive order
};

// Unpacks the entries of `archive` in central-directory order, one after
// another, into `out` until it holds exactly `limit` bytes. Decompression
// stops as soon as the limit is reached, so a huge entry is never inflated
// whole. Fewer than `limit` bytes in all entries -> Truncated.
TUnpackResult UnpackPrefix(std::span<const std::byte> archive, std::size_t limit, std::vector<std::byte>& out);

// Returns the bytes of an archive with one entry `name` (UTF-8) holding
// `data`, deflated at `level`. `dosTime`/`dosDate` are the MS-DOS stamps.
std::vector<std::byte> BuildSingleEntryArchive(std::string_view name, std::span<const std::byte> data, int level,
                                               std::uint16_t dosTime, std::uint16_t dosDate);

// MS-DOS date and time stamps of the current UTC time.
struct TDosStamp {
  std::uint16_t time;
  std::uint16_t date;
};
TDosStamp CurrentDosStamp();

}  // namespace kelvo::zip
