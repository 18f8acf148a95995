#include "engine/script/zip_archive.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstring>
#include <limits>
#include <optional>
#include <string>

namespace kelvo::zip {
namespace {

constexpr std::uint32_t kLocalHeaderSig = 0x04034b50;
constexpr std::uint32_t kCentralHeaderSig = 0x02014b50;
constexpr std::uint32_t kEndRecordSig = 0x06054b50;
constexpr std::size_t kLocalHeaderSize = 30;
constexpr std::size_t kCentralHeaderSize = 46;
constexpr std::size_t kEndRecordSize = 22;
constexpr std::size_t kMaxCommentSize = 0xFFFF;

constexpr std::uint16_t kFlagEncrypted = 0x0001;
constexpr std::uint16_t kFlagUtf8Name = 0x0800;
constexpr std::uint16_t kMethodStored = 0;
constexpr std::uint16_t kMethodDeflated = 8;
constexpr std::uint16_t kMethodAesEncrypted = 99;
constexpr std::uint16_t kVersion20 = 20;  // deflate, no ZIP64
constexpr std::uint16_t kMadeByUnix = 3 << 8;
constexpr std::uint32_t kRegularFileMode = 0100644;  // -rw-r--r--

// Bounds-checked little-endian view of the archive bytes.
class Reader {
 public:
  explicit Reader(std::span<const std::byte> bytes) : bytes_(bytes) {}
  std::size_t size() const { return bytes_.size(); }
  bool has(std::size_t pos, std::size_t count) const { return pos <= bytes_.size() && count <= bytes_.size() - pos; }
  std::uint16_t u16(std::size_t pos) const { return static_cast<std::uint16_t>(byte(pos) | byte(pos + 1) << 8); }
  std::uint32_t u32(std::size_t pos) const {
    return static_cast<std::uint32_t>(u16(pos)) | static_cast<std::uint32_t>(u16(pos + 2)) << 16;
  }
  std::span<const std::byte> sub(std::size_t pos, std::size_t count) const { return bytes_.subspan(pos, count); }

 private:
  unsigned byte(std::size_t pos) const { return std::to_integer<unsigned>(bytes_[pos]); }
  std::span<const std::byte> bytes_;
};

class Writer {
 public:
  void u16(std::uint16_t v) {
    put(static_cast<std::uint8_t>(v));
    put(static_cast<std::uint8_t>(v >> 8));
  }
  void u32(std::uint32_t v) {
    u16(static_cast<std::uint16_t>(v));
    u16(static_cast<std::uint16_t>(v >> 16));
  }
  void bytes(std::span<const std::byte> b) { out_.insert(out_.end(), b.begin(), b.end()); }
  void text(std::string_view s) { bytes(std::as_bytes(std::span(s.data(), s.size()))); }
  std::size_t size() const { return out_.size(); }
  std::vector<std::byte>& buffer() { return out_; }

 private:
  void put(std::uint8_t b) { out_.push_back(static_cast<std::byte>(b)); }
  std::vector<std::byte> out_;
};

std::uint32_t Crc32(std::span<const std::byte> data) {
  uLong crc = crc32(0L, Z_NULL, 0);
  const auto* p = reinterpret_cast<const Bytef*>(data.data());
  std::size_t left = data.size();
  // crc32 takes a uInt length; feed large inputs in pieces.
  while (left > 0) {
    const auto chunk = static_cast<uInt>(std::min<std::size_t>(left, 1u << 30));
    crc = crc32(crc, p, chunk);
    p += chunk;
    left -= chunk;
  }
  return static_cast<std::uint32_t>(crc);
}

TUnpackResult Fail(TZipError error, std::string message, const std::vector<std::byte>& out, std::size_t startSize,
                   std::size_t visited) {
  return {error, std::move(message), out.size() - startSize, visited};
}

// Locates the end-of-central-directory record: the last signature whose
// comment length reaches no further than the end of the file.
std::optional<std::size_t> FindEndRecord(const Reader& r) {
  if (r.size() < kEndRecordSize) return std::nullopt;
  const std::size_t last = r.size() - kEndRecordSize;
  const std::size_t first = last > kMaxCommentSize ? last - kMaxCommentSize : 0;
  for (std::size_t pos = last + 1; pos-- > first;) {
    if (r.u32(pos) == kEndRecordSig && pos + kEndRecordSize + r.u16(pos + 20) <= r.size()) return pos;
  }
  return std::nullopt;
}

enum class InflateOutcome { Complete, LimitReached, Truncated, Corrupt };

// Inflates a raw deflate stream into `dest`, never writing more than
// dest.size() bytes; `produced` says how many were written.
InflateOutcome InflateInto(std::span<const std::byte> input, std::span<std::byte> dest, std::size_t& produced) {
  produced = 0;
  z_stream z{};
  if (inflateInit2(&z, -MAX_WBITS) != Z_OK) return InflateOutcome::Corrupt;
  // zlib's interface is not const-correct; it never writes through next_in.
  z.next_in = const_cast<Bytef*>(reinterpret_cast<const Bytef*>(input.data()));
  z.avail_in = static_cast<uInt>(input.size());
  z.next_out = reinterpret_cast<Bytef*>(dest.data());
  z.avail_out = static_cast<uInt>(dest.size());
  InflateOutcome outcome = InflateOutcome::Corrupt;
  for (;;) {
    const int ret = inflate(&z, Z_NO_FLUSH);
    if (ret == Z_STREAM_END) {
      outcome = InflateOutcome::Complete;
      break;
    }
    if (ret == Z_OK && z.avail_out == 0) {
      outcome = InflateOutcome::LimitReached;
      break;
    }
    if (ret == Z_OK && z.avail_in > 0) continue;
    // Z_BUF_ERROR or Z_OK with no input left: the stream stops before its end.
    outcome = (ret == Z_OK || ret == Z_BUF_ERROR) ? InflateOutcome::Truncated : InflateOutcome::Corrupt;
    break;
  }
  produced = dest.size() - z.avail_out;
  inflateEnd(&z);
  return outcome;
}

}  // namespace

TUnpackResult UnpackPrefix(std::span<const std::byte> archive, std::size_t limit, std::vector<std::byte>& out) {
  const Reader r(archive);
  const std::size_t startSize = out.size();
  std::size_t visited = 0;
  auto fail = [&](TZipError e, std::string m) { return Fail(e, std::move(m), out, startSize, visited); };

  if (archive.empty()) return fail(TZipError::NotArchive, "the file is empty");
  const bool startsLikeZip = r.has(0, 4) && r.u32(0) == kLocalHeaderSig;
  const auto end = FindEndRecord(r);
  if (!end) {
    return startsLikeZip ? fail(TZipError::Truncated, "the archive's end record is missing")
                         : fail(TZipError::NotArchive, "no ZIP end record found");
  }
  const std::size_t e = *end;
  if (r.u16(e + 4) != 0 || r.u16(e + 6) != 0) return fail(TZipError::Unsupported, "multi-part archives are not read");
  const std::uint16_t entryCount = r.u16(e + 10);
  const std::uint32_t cdSize = r.u32(e + 12);
  const std::uint32_t cdOffset = r.u32(e + 16);
  if (entryCount == 0xFFFF || cdSize == 0xFFFFFFFF || cdOffset == 0xFFFFFFFF) {
    return fail(TZipError::Unsupported, "ZIP64 archives are not read");
  }
  if (!r.has(cdOffset, cdSize) || cdOffset + std::size_t{cdSize} > e) {
    return fail(TZipError::Corrupt, "the central directory lies outside the archive");
  }
  const std::size_t cdEnd = cdOffset + std::size_t{cdSize};

  out.reserve(startSize + limit);
  std::size_t pos = cdOffset;
  for (unsigned i = 0; i < entryCount && out.size() - startSize < limit; ++i) {
    if (!r.has(pos, kCentralHeaderSize) || pos + kCentralHeaderSize > cdEnd || r.u32(pos) != kCentralHeaderSig) {
      return fail(TZipError::Corrupt, "a central directory entry is damaged");
    }
    const std::uint16_t flags = r.u16(pos + 8);
    const std::uint16_t method = r.u16(pos + 10);
    const std::uint32_t crc = r.u32(pos + 16);
    const std::uint32_t packedSize = r.u32(pos + 20);
    const std::uint32_t size = r.u32(pos + 24);
    const std::size_t nameLen = r.u16(pos + 28);
    const std::size_t extraLen = r.u16(pos + 30);
    const std::size_t commentLen = r.u16(pos + 32);
    const std::uint32_t localOffset = r.u32(pos + 42);
    pos += kCentralHeaderSize + nameLen + extraLen + commentLen;
    if (pos > cdEnd) return fail(TZipError::Corrupt, "a central directory entry is damaged");
    ++visited;

    if ((flags & kFlagEncrypted) != 0 || method == kMethodAesEncrypted) {
      return fail(TZipError::Encrypted, "the archive's entry is encrypted");
    }
    if (method != kMethodStored && method != kMethodDeflated) {
      return fail(TZipError::Unsupported, "compression method " + std::to_string(method) + " is not read");
    }
    if (packedSize == 0xFFFFFFFF || size == 0xFFFFFFFF || localOffset == 0xFFFFFFFF) {
      return fail(TZipError::Unsupported, "ZIP64 entries are not read");
    }
    if (!r.has(localOffset, kLocalHeaderSize)) return fail(TZipError::Truncated, "an entry lies past the end");
    if (r.u32(localOffset) != kLocalHeaderSig) return fail(TZipError::Corrupt, "a local entry header is damaged");
    const std::size_t dataStart = localOffset + kLocalHeaderSize + r.u16(localOffset + 26) + r.u16(localOffset + 28);
    if (!r.has(dataStart, packedSize)) return fail(TZipError::Truncated, "an entry's data runs past the end");
    const auto packed = r.sub(dataStart, packedSize);

    const std::size_t need = limit - (out.size() - startSize);
    const std::size_t before = out.size();
    bool whole = false;  // the entry was unpacked completely, so its checksum can be verified
    if (method == kMethodStored) {
      if (size != packedSize) return fail(TZipError::Corrupt, "a stored entry's sizes disagree");
      const std::size_t take = std::min<std::size_t>(need, packedSize);
      out.insert(out.end(), packed.begin(), packed.begin() + static_cast<std::ptrdiff_t>(take));
      whole = take == packedSize;
    } else {
      out.resize(before + need);
      std::size_t produced = 0;
      const auto outcome = InflateInto(packed, std::span(out).subspan(before, need), produced);
      out.resize(before + produced);
      if (outcome == InflateOutcome::Corrupt) return fail(TZipError::Corrupt, "an entry's deflate data is damaged");
      if (outcome == InflateOutcome::Truncated) return fail(TZipError::Truncated, "an entry's deflate data ends early");
      whole = outcome == InflateOutcome::Complete;
    }
    if (whole) {
      const auto entry = std::span(out).subspan(before);
      if (entry.size() != size || Crc32(entry) != crc) {
        return fail(TZipError::Corrupt, "an entry's checksum or size does not match");
      }
    }
  }
  const std::size_t got = out.size() - startSize;
  if (got < limit) {
    return fail(TZipError::Truncated,
                "the archive holds " + std::to_string(got) + " of " + std::to_string(limit) + " bytes");
  }
  return {TZipError::None, {}, got, visited};
}

namespace {

// True when the bytes' order-0 entropy is above 7.5 bits a byte: even ideal
// coding of single bytes would save less than 7 %, and deflate saves nothing.
bool LooksRandom(std::span<const std::byte> part) {
  if (part.size() < 4096) return false;
  std::array<std::uint32_t, 256> counts{};
  for (const std::byte b : part) ++counts[static_cast<std::uint8_t>(b)];
  const double n = static_cast<double>(part.size());
  double bits = 0;
  for (const std::uint32_t c : counts) {
    if (c != 0) bits -= static_cast<double>(c) * std::log2(static_cast<double>(c) / n);
  }
  return bits > 7.5 * n;
}

}  // namespace

std::vector<std::byte> BuildSingleEntryArchive(std::string_view name, std::span<const std::byte> data, int level,
                                               std::uint16_t dosTime, std::uint16_t dosDate) {
  constexpr std::size_t kMax32 = std::numeric_limits<std::uint32_t>::max() - 1;
  if (data.size() > kMax32 || name.size() > 0xFFFF) return {};

  z_stream z{};
  if (deflateInit2(&z, level, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK) return {};
  // Room for the stored blocks and the block that ends a change of level.
  std::vector<std::byte> packed(deflateBound(&z, static_cast<uLong>(data.size())) + 64);
  z.next_out = reinterpret_cast<Bytef*>(packed.data());
  z.avail_out = static_cast<uInt>(packed.size());
  // The payload is fed in parts, and a part whose bytes are spread almost
  // evenly over all values is stored instead of searched for matches:
  // random-looking data costs deflate most of its time and gains nothing,
  // while a real script is packed exactly as in one call at `level`.
  constexpr std::size_t kPart = 64 * 1024;
  int ret = Z_OK;
  int current = level;
  for (std::size_t offset = 0; ret == Z_OK;) {
    const std::size_t take = std::min(kPart, data.size() - offset);
    const auto part = data.subspan(offset, take);
    const int wanted = LooksRandom(part) ? 0 : level;
    if (wanted != current) {
      ret = deflateParams(&z, wanted, Z_DEFAULT_STRATEGY);
      current = wanted;
      if (ret != Z_OK) break;
    }
    const bool last = offset + take == data.size();
    z.next_in = const_cast<Bytef*>(reinterpret_cast<const Bytef*>(part.data()));
    z.avail_in = static_cast<uInt>(take);
    ret = deflate(&z, last ? Z_FINISH : Z_NO_FLUSH);  // the bound leaves room for all of it
    offset += take;
    if (last || z.avail_in != 0) break;
  }
  packed.resize(packed.size() - z.avail_out);
  deflateEnd(&z);
  if (ret != Z_STREAM_END || z.total_in != data.size() || packed.size() > kMax32) return {};

  const bool ascii = std::all_of(name.begin(), name.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
  const std::uint16_t flags = ascii ? 0 : kFlagUtf8Name;
  const std::uint32_t crc = Crc32(data);
  const auto nameLen = static_cast<std::uint16_t>(name.size());
  const auto packedSize = static_cast<std::uint32_t>(packed.size());
  const auto size = static_cast<std::uint32_t>(data.size());

  // The fields from "version needed" to the extra-field length, the same in
  // the local header and in the central directory.
  const auto sharedFields = [&](Writer& out) {
    out.u16(kVersion20);
    out.u16(flags);
    out.u16(kMethodDeflated);
    out.u16(dosTime);
    out.u16(dosDate);
    out.u32(crc);
    out.u32(packedSize);
    out.u32(size);
    out.u16(nameLen);
    out.u16(0);  // extra field
  };

  Writer w;
  w.u32(kLocalHeaderSig);
  sharedFields(w);
  w.text(name);
  w.bytes(packed);

  const auto cdOffset = static_cast<std::uint32_t>(w.size());
  w.u32(kCentralHeaderSig);
  // Made by a Unix host: Info-ZIP's unzip recodes names of MS-DOS archives
  // from the OEM code page even when the UTF-8 flag is set.
  w.u16(kMadeByUnix | kVersion20);
  sharedFields(w);
  w.u16(0);                       // comment
  w.u16(0);                       // disk number
  w.u16(0);                       // internal attributes
  w.u32(kRegularFileMode << 16);  // external attributes: Unix mode in the high word
  w.u32(0);                       // local header offset
  w.text(name);
  const auto cdSize = static_cast<std::uint32_t>(w.size() - cdOffset);

  w.u32(kEndRecordSig);
  w.u16(0);
  w.u16(0);
  w.u16(1);
  w.u16(1);
  w.u32(cdSize);
  w.u32(cdOffset);
  w.u16(0);  // no comment
  return std::move(w.buffer());
}

TDosStamp CurrentDosStamp() {
  using namespace std::chrono;
  const auto now = system_clock::now();
  const auto day = floor<days>(now);
  const year_month_day ymd{day};
  const hh_mm_ss hms{floor<seconds>(now - day)};
  const int year = std::clamp(static_cast<int>(ymd.year()), 1980, 2107);
  const auto date = static_cast<std::uint16_t>((year - 1980) << 9 | static_cast<unsigned>(ymd.month()) << 5 |
                                               static_cast<unsigned>(ymd.day()));
  const auto time =
      static_cast<std::uint16_t>(hms.hours().count() << 11 | hms.minutes().count() << 5 | hms.seconds().count() / 2);
  return {time, date};
}

}  // namespace kelvo::zip
