#pragma once
// Builds ZIP archives the way other tools lay them out (several entries,
// stored or deflated, data descriptors, the encryption flag), so the reader
// is tested on more than our own writer's output.

#include <zlib.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace kelvo::testing {

struct FixtureEntry {
  std::string name;
  std::vector<std::byte> packed;  // bytes as stored in the archive
  std::uint32_t crc = 0;
  std::uint32_t size = 0;  // unpacked size
  std::uint16_t method = 0;
  std::uint16_t flags = 0;
  bool dataDescriptor = false;  // sizes after the data, zero in the local header
};

inline std::uint32_t Crc(const std::vector<std::byte>& data) {
  return static_cast<std::uint32_t>(
      crc32(0L, reinterpret_cast<const Bytef*>(data.data()), static_cast<uInt>(data.size())));
}

inline FixtureEntry Stored(std::string name, std::vector<std::byte> data) {
  FixtureEntry e{std::move(name), {}, Crc(data), static_cast<std::uint32_t>(data.size()), 0};
  e.packed = std::move(data);
  return e;
}

// Deflates `size` bytes produced by `fill` in 1 MiB pieces, so a huge entry
// never exists unpacked in memory.
template <typename Fill>
FixtureEntry DeflatedStream(std::string name, std::size_t size, Fill fill) {
  FixtureEntry e{std::move(name), {}, 0, static_cast<std::uint32_t>(size), 8};
  z_stream z{};
  deflateInit2(&z, 6, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
  std::vector<std::byte> in(1 << 20);
  std::vector<std::byte> out(1 << 16);
  uLong crc = crc32(0L, Z_NULL, 0);
  std::size_t done = 0;
  int flush = Z_NO_FLUSH;
  do {
    const std::size_t n = std::min(in.size(), size - done);
    fill(done, std::span(in.data(), n));
    crc = crc32(crc, reinterpret_cast<const Bytef*>(in.data()), static_cast<uInt>(n));
    done += n;
    flush = done == size ? Z_FINISH : Z_NO_FLUSH;
    z.next_in = reinterpret_cast<Bytef*>(in.data());
    z.avail_in = static_cast<uInt>(n);
    do {
      z.next_out = reinterpret_cast<Bytef*>(out.data());
      z.avail_out = static_cast<uInt>(out.size());
      deflate(&z, flush);
      e.packed.insert(e.packed.end(), out.begin(), out.end() - z.avail_out);
    } while (z.avail_out == 0);
  } while (flush != Z_FINISH);
  deflateEnd(&z);
  e.crc = static_cast<std::uint32_t>(crc);
  return e;
}

inline FixtureEntry Deflated(std::string name, const std::vector<std::byte>& data) {
  return DeflatedStream(std::move(name), data.size(), [&](std::size_t at, std::span<std::byte> dest) {
    std::copy_n(data.begin() + static_cast<std::ptrdiff_t>(at), dest.size(), dest.begin());
  });
}

inline std::vector<std::byte> BuildZip(const std::vector<FixtureEntry>& entries) {
  std::vector<std::byte> z;
  auto u16 = [&](std::uint32_t v) {
    z.push_back(static_cast<std::byte>(v & 0xFF));
    z.push_back(static_cast<std::byte>((v >> 8) & 0xFF));
  };
  auto u32 = [&](std::uint32_t v) {
    u16(v & 0xFFFF);
    u16(v >> 16);
  };
  auto text = [&](const std::string& s) {
    for (char c : s) z.push_back(static_cast<std::byte>(c));
  };
  std::vector<std::uint32_t> offsets;
  for (const auto& e : entries) {
    offsets.push_back(static_cast<std::uint32_t>(z.size()));
    const std::uint16_t flags = static_cast<std::uint16_t>(e.flags | (e.dataDescriptor ? 0x0008 : 0));
    u32(0x04034b50);
    u16(20);
    u16(flags);
    u16(e.method);
    u16(0);
    u16(0x21);
    u32(e.dataDescriptor ? 0 : e.crc);
    u32(e.dataDescriptor ? 0 : static_cast<std::uint32_t>(e.packed.size()));
    u32(e.dataDescriptor ? 0 : e.size);
    u16(static_cast<std::uint32_t>(e.name.size()));
    u16(0);
    text(e.name);
    z.insert(z.end(), e.packed.begin(), e.packed.end());
    if (e.dataDescriptor) {
      u32(0x08074b50);
      u32(e.crc);
      u32(static_cast<std::uint32_t>(e.packed.size()));
      u32(e.size);
    }
  }
  const auto cdOffset = static_cast<std::uint32_t>(z.size());
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const auto& e = entries[i];
    u32(0x02014b50);
    u16(20);
    u16(20);
    u16(static_cast<std::uint16_t>(e.flags | (e.dataDescriptor ? 0x0008 : 0)));
    u16(e.method);
    u16(0);
    u16(0x21);
    u32(e.crc);
    u32(static_cast<std::uint32_t>(e.packed.size()));
    u32(e.size);
    u16(static_cast<std::uint32_t>(e.name.size()));
    u16(0);
    u16(0);
    u16(0);
    u16(0);
    u32(0);
    u32(offsets[i]);
    text(e.name);
  }
  const auto cdSize = static_cast<std::uint32_t>(z.size() - cdOffset);
  u32(0x06054b50);
  u16(0);
  u16(0);
  u16(static_cast<std::uint32_t>(entries.size()));
  u16(static_cast<std::uint32_t>(entries.size()));
  u32(cdSize);
  u32(cdOffset);
  u16(0);
  return z;
}

}  // namespace kelvo::testing
