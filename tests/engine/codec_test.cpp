/*
 * Checks the script payload layout, the save rules, file reading and writing, and the zip layer
 * beneath them. Seeded random sets are encoded, packed and loaded again, then compared field by
 * field and byte by byte. Malformed archives come from the zip fixture or from damaging a good
 * one, and each must give its own error while the caller's set stays unchanged. The last tests
 * call zip::UnpackPrefix directly to see how entries are joined and where unpacking stops.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <random>

#include "engine/script/script_codec.h"
#include "engine/script/zip_archive.h"
#include "tests/engine/test_files.h"
#include "tests/engine/zip_fixture.h"

namespace kelvo {
namespace {

using testing::BuildZip;
using testing::Deflated;
using testing::DeflatedStream;
using testing::PathFromUtf8;
using testing::Stored;
using testing::TempFolder;

// Every byte of the set differs from its neighbours, so a shifted or partial
// copy cannot pass for the original.
std::unique_ptr<TScriptData> PatternedScript(unsigned seed) {
  auto data = std::make_unique<TScriptData>();
  // A fixed seed gives the same bytes on every run. Tests use different seeds for the set in the
  // file and the set being overwritten, so that a copy can be told from a leftover.
  std::mt19937 rng(seed);
  auto* bytes = reinterpret_cast<unsigned char*>(&data->record);
  for (std::size_t i = 0; i < sizeof(R_Record); ++i) bytes[i] = static_cast<unsigned char>(rng());
  // The two bytes of each header value differ, so swapped byte order is visible: 0xA1B2 must be
  // encoded as B2 A1.
  data->mouseDistance = 0xA1B2;
  data->interval = 0x0C0D;
  return data;
}

std::vector<std::byte> Payload(const TScriptData& d) { return EncodeScriptPayload(d); }

// Compares the header fields by value and only the record as raw bytes, so padding outside the
// record cannot cause a difference.
bool SameScript(const TScriptData& a, const TScriptData& b) {
  return a.mouseDistance == b.mouseDistance && a.interval == b.interval &&
         std::memcmp(&a.record, &b.record, sizeof(R_Record)) == 0;
}

TEST(ScriptCodec, PayloadLayoutIsByteExact) {
  const auto data = PatternedScript(1);
  const auto payload = Payload(*data);
  ASSERT_EQ(payload.size(), kScriptPayloadSize);
  EXPECT_EQ(payload[0], std::byte{0xB2});
  EXPECT_EQ(payload[1], std::byte{0xA1});
  EXPECT_EQ(payload[2], std::byte{0x0D});
  EXPECT_EQ(payload[3], std::byte{0x0C});
  // The gap between the two header words and the record must be zero. ASSERT stops at the first
  // bad byte instead of reporting each one.
  for (std::size_t i = 4; i < kScriptRecordOffset; ++i) ASSERT_EQ(payload[i], std::byte{0}) << i;
  EXPECT_EQ(std::memcmp(payload.data() + kScriptRecordOffset, &data->record, sizeof(R_Record)), 0);
}

TEST(ScriptCodec, SaveRulesChangeOnlyHeldTickAndZeroSleep) {
  auto data = PatternedScript(2);
  R_Record& r = data->record;
  // Reserved sleeps as files carry them: unset (0), the default 50, and
  // other values that are kept as they are.
  for (int i = 0; i < kSlotCount; ++i) r.slot(i).rf_Sleep = 1000u + static_cast<std::uint32_t>(i);
  // Zeros sit in the first and last slots, so a loop that misses either end is caught.
  r.slot(0).rf_Sleep = 0;
  r.slot(1).rf_Sleep = 40;
  r.slot(2).rf_Sleep = 1;
  r.slot(3).rf_Sleep = 50;
  r.slot(47).rf_Sleep = 0;
  // Explicit nonzero values make sure the rules have something to clear, whatever the random
  // pattern holds.
  r.slot(2).rf_State = 1;
  r.slot(3).rf_Tick = 12345;
  // Taken after the sleeps are set and before the rules run, so it is the reference for the fields
  // that must not change.
  const auto before = std::make_unique<TScriptData>(*data);
  ApplySaveRules(r);
  EXPECT_EQ(r.slot(0).rf_Sleep, 50u);
  EXPECT_EQ(r.slot(1).rf_Sleep, 40u);
  EXPECT_EQ(r.slot(2).rf_Sleep, 1u);
  EXPECT_EQ(r.slot(3).rf_Sleep, 50u);
  EXPECT_EQ(r.slot(47).rf_Sleep, 50u);
  for (int i = 4; i < 47; ++i) EXPECT_EQ(r.slot(i).rf_Sleep, 1000u + static_cast<std::uint32_t>(i)) << i;
  for (int i = 0; i < kSlotCount; ++i) {
    const R_Virtual& v = r.slot(i);
    const R_Virtual& old = before->record.slot(i);
    EXPECT_EQ(v.rf_State, 0);
    EXPECT_EQ(v.rf_Tick, 0u);
    // Everything else is kept as it was, unused list entries included.
    EXPECT_EQ(v.rf_Value, old.rf_Value);
    EXPECT_EQ(v.rf_FBB, old.rf_FBB);
    EXPECT_EQ(v.rf_AutoClick, old.rf_AutoClick);
    EXPECT_EQ(v.rf_Len, old.rf_Len);
    EXPECT_EQ(v.rf_TEMP, old.rf_TEMP);
    EXPECT_EQ(std::memcmp(v.rf_List, old.rf_List, sizeof(v.rf_List)), 0);
  }
}

TEST(ScriptCodec, RoundTripOfAFullSet) {
  TempFolder dir;
  auto data = PatternedScript(3);
  // Applying the rules twice gives the same result as once, so this set is already in its saved
  // form before it is written.
  ApplySaveRules(data->record);
  for (const char* name : {"Racing.kv", "赛车 脚本.kv"}) {
    const auto path = dir / PathFromUtf8(name);
    ASSERT_TRUE(WriteScriptFile(path, *data)) << name;
    auto loaded = std::make_unique<TScriptData>();
    const auto result = ReadScriptFile(path, *loaded);
    ASSERT_TRUE(result) << result.message;
    EXPECT_TRUE(SameScript(*loaded, *data)) << name;
  }
}

// Parts of the payload that do not compress are stored rather than searched:
// every mix of random and regular data still unpacks to itself, random data
// grows by no more than the stored blocks' headers, and a regular payload
// stays as small as deflate makes it.
TEST(ScriptCodec, ArchivesOfRandomAndRegularDataUnpackToThemselves) {
  constexpr std::size_t kSize = 300 * 1024;
  std::mt19937 rng(7);
  // Random bytes fill the half-open range [from, to); elsewhere 0x41 appears at every seventh
  // index among zeros, which deflate packs tightly. The generator advances on each random byte and
  // is shared by the cases, so their noise differs.
  const auto noise = [&](std::size_t i, std::size_t from, std::size_t to) {
    return i >= from && i < to ? static_cast<std::byte>(rng()) : static_cast<std::byte>(i % 7 == 0 ? 0x41 : 0);
  };
  struct Case {
    const char* name;
    std::size_t noiseFrom, noiseTo;
    // Upper limit for the whole archive, headers included. For the random case it is 307200 + 3072
    // = 310272 bytes, so incompressible input may grow by 1 % at most.
    std::size_t maxPacked;
  } cases[] = {
      {"regular", 0, 0, 4 * 1024},
      {"random", 0, kSize, kSize + kSize / 100},
      {"random head", 0, 100 * 1024, 120 * 1024},
      {"random tail", 200 * 1024, kSize, 120 * 1024},
      {"a little random", 1000, 1100, 4 * 1024},
  };
  for (const auto& c : cases) {
    std::vector<std::byte> data(kSize);
    for (std::size_t i = 0; i < kSize; ++i) data[i] = noise(i, c.noiseFrom, c.noiseTo);
    const auto archive = zip::BuildSingleEntryArchive("a.kv", data, 6, 0, 0x21);
    ASSERT_FALSE(archive.empty()) << c.name;
    EXPECT_LE(archive.size(), c.maxPacked) << c.name;
    std::vector<std::byte> out;
    ASSERT_EQ(zip::UnpackPrefix(archive, kSize, out).error, zip::TZipError::None) << c.name;
    EXPECT_TRUE(out == data) << c.name;
  }
}

TEST(ScriptCodec, SaveReplacesAnExistingFileAndLeavesNoTemporaryFiles) {
  TempFolder dir;
  const auto path = dir / "a.kv";
  auto first = PatternedScript(4);
  auto second = PatternedScript(5);
  ASSERT_TRUE(WriteScriptFile(path, *first));
  ASSERT_TRUE(WriteScriptFile(path, *second));
  auto loaded = std::make_unique<TScriptData>();
  ASSERT_TRUE(ReadScriptFile(path, *loaded));
  // Neither set went through ApplySaveRules, so random rf_State and rf_Tick values must come back
  // unchanged. Applying the rules is left to the caller; doing it inside WriteScriptFile would
  // break this comparison.
  EXPECT_TRUE(SameScript(*loaded, *second));
  // Counts the directory entries: a.kv must be the only one left after two saves.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), std::filesystem::directory_iterator()), 1);
}

TEST(ScriptCodec, SaveIntoAMissingFolderFailsWithAText) {
  TempFolder dir;
  const auto data = std::make_unique<TScriptData>();
  const auto result = WriteScriptFile(dir / "no-such-folder" / "a.kv", *data);
  EXPECT_EQ(result.error, TScriptError::WriteFailed);
  // The text has to name the file that could not be written.
  EXPECT_NE(result.message.find("a.kv"), std::string::npos) << result.message;
}

std::vector<std::byte> Bytes(std::size_t n, unsigned seed) {
  std::vector<std::byte> b(n);
  std::mt19937 rng(seed);
  for (auto& x : b) x = static_cast<std::byte>(rng());
  return b;
}

// The range is not checked: from + count must not exceed v.size().
std::vector<std::byte> Slice(const std::vector<std::byte>& v, std::size_t from, std::size_t count) {
  return {v.begin() + static_cast<std::ptrdiff_t>(from), v.begin() + static_cast<std::ptrdiff_t>(from + count)};
}

// Reading must give exactly `expected` or fail with `error` leaving the
// caller's data as it was.
struct ReadCase {
  const char* what;
  std::vector<std::byte> file;
  TScriptError error;
};

TEST(ScriptCodec, BadFilesLeaveTheDataUntouched) {
  const auto good = PatternedScript(6);
  const auto payload = Payload(*good);
  auto encrypted = Deflated("a.kv", payload);
  // Only the flag is changed and the data stays plain, so the refusal must come from bit 0 of the
  // flags.
  encrypted.flags = 0x0001;
  auto ours = zip::BuildSingleEntryArchive("a.kv", payload, 6, 0, 0x21);
  auto flipped = ours;
  // A local header has 30 fixed bytes and the name a.kv adds 4, so bytes 40 to 79 lie beyond both.
  // XOR with a nonzero value changes every one of them.
  for (std::size_t i = 40; i < 80; ++i) flipped[i] ^= std::byte{0x5A};
  // The expected errors separate three situations: data that is no zip at all, a zip that yields
  // too few bytes, and one whose contents cannot be used. Half an archive counts as Truncated
  // although its central directory, which sits at the end, is gone.
  const std::vector<ReadCase> cases = {
      {"empty", {}, TScriptError::NotArchive},
      {"random bytes", Bytes(4096, 7), TScriptError::NotArchive},
      {"short entry", BuildZip({Deflated("a.kv", Slice(payload, 0, 1000))}), TScriptError::Truncated},
      {"no entries", BuildZip({}), TScriptError::Truncated},
      {"encrypted entry", BuildZip({encrypted}), TScriptError::Encrypted},
      {"cut in half", Slice(ours, 0, ours.size() / 2), TScriptError::Truncated},
      {"end record only", Slice(ours, ours.size() - 22, 22), TScriptError::Unreadable},
      {"damaged deflate data", flipped, TScriptError::Unreadable},
      {"stored sizes disagree",
       [&] {
         auto e = Stored("a.kv", payload);
         // A stored entry's packed and unpacked sizes must be equal; here the header claims 10
         // bytes for a full payload.
         e.size = 10;
         return BuildZip({e});
       }(),
       TScriptError::Unreadable},
      {"wrong checksum",
       [&] {
         auto e = Stored("a.kv", Slice(payload, 0, 100));
         // The second entry could supply enough bytes by itself, so this also shows that a bad
         // checksum ends the read instead of being skipped.
         e.crc ^= 1;
         return BuildZip({e, Stored("b", payload)});
       }(),
       TScriptError::Unreadable},
      {"unknown method",
       [&] {
         auto e = Stored("a.kv", payload);
         e.method = 12;  // bzip2
         return BuildZip({e});
       }(),
       TScriptError::Unreadable},
  };
  TempFolder dir;
  for (const auto& c : cases) {
    const auto path = dir / "bad.kv";
    testing::WriteBytes(path, c.file);
    // Starts from a different pattern than the files carry, so even a partial copy into the
    // caller's set would show.
    auto out = PatternedScript(8);
    const auto before = std::make_unique<TScriptData>(*out);
    const auto result = ReadScriptFile(path, *out);
    EXPECT_EQ(result.error, c.error) << c.what << ": " << result.message;
    EXPECT_FALSE(result.message.empty()) << c.what;
    EXPECT_TRUE(SameScript(*out, *before)) << c.what;
  }
}

TEST(ScriptCodec, MissingDirectoryAndHugeFilesAreRefused) {
  TempFolder dir;
  auto out = PatternedScript(9);
  const auto before = std::make_unique<TScriptData>(*out);
  EXPECT_EQ(ReadScriptFile(dir / "missing.kv", *out).error, TScriptError::Missing);
  EXPECT_EQ(ReadScriptFile(dir.path(), *out).error, TScriptError::Unreadable);
  const auto huge = dir / "huge.kv";
  testing::WriteBytes(huge, std::string_view{});
  // One byte over the limit, the smallest size that must be refused. Unreadable, rather than the
  // NotArchive given for random bytes, points to the size as the reason.
  std::filesystem::resize_file(huge, kMaxScriptFileSize + 1);
  EXPECT_EQ(ReadScriptFile(huge, *out).error, TScriptError::Unreadable);
  EXPECT_TRUE(SameScript(*out, *before));
}

TEST(ScriptCodec, EntriesAreJoinedInArchiveOrder) {
  const auto good = PatternedScript(10);
  const auto payload = Payload(*good);
  // The first entry is short and the second completes it; a third is never
  // opened. Both ways of storing, and data descriptors, appear.
  auto second = Stored("b", Slice(payload, 300000, kScriptPayloadSize - 300000));
  // With a data descriptor, the checksum and sizes follow the entry's data instead of standing in
  // its local header.
  second.dataDescriptor = true;
  auto first = Deflated("a", Slice(payload, 0, 300000));
  first.dataDescriptor = true;
  auto third = Stored("c", Bytes(10, 11));
  third.flags = 0x0001;  // encrypted, but never needed
  const auto file = BuildZip({first, second, third});

  std::vector<std::byte> out;
  const auto r = zip::UnpackPrefix(file, kScriptPayloadSize, out);
  ASSERT_EQ(r.error, zip::TZipError::None) << r.message;
  // The first two entries supply 300000 + 195616 = 495616 bytes, exactly the payload, so the third
  // must not be visited; its flag would otherwise cause an error.
  EXPECT_EQ(r.entriesVisited, 2u);
  EXPECT_EQ(out, payload);

  // A longer first entry wins over later ones.
  const auto firstWins = BuildZip({Deflated("a", payload), Stored("b", Bytes(kScriptPayloadSize, 12))});
  out.clear();
  ASSERT_EQ(zip::UnpackPrefix(firstWins, kScriptPayloadSize, out).error, zip::TZipError::None);
  EXPECT_EQ(out, payload);
}

TEST(ScriptCodec, AHugeEntryIsInflatedOnlyUpToThePayload) {
  // 100 MB of zeros deflate to about 100 KB; the reader must stop after the
  // payload, which the count of produced bytes shows without timing anything.
  const std::size_t hundredMb = 100u << 20;
  const auto entry = DeflatedStream("zeros.kv", hundredMb, [](std::size_t, std::span<std::byte> dest) {
    std::fill(dest.begin(), dest.end(), std::byte{0});
  });
  const auto file = BuildZip({entry});
  // Keeps the file below the size limit, so that the ReadScriptFile call further down is not
  // refused for its size before unpacking.
  ASSERT_LT(file.size(), kMaxScriptFileSize);
  std::vector<std::byte> out;
  const auto r = zip::UnpackPrefix(file, kScriptPayloadSize, out);
  ASSERT_EQ(r.error, zip::TZipError::None) << r.message;
  EXPECT_EQ(r.unpackedBytes, kScriptPayloadSize);
  EXPECT_EQ(out.size(), kScriptPayloadSize);
  // Checking capacity as well as size catches a buffer that was grown in oversized steps or
  // reserved from the entry's declared 100 MB.
  EXPECT_LE(out.capacity(), kScriptPayloadSize);

  TempFolder dir;
  testing::WriteBytes(dir / "zeros.kv", file);
  // Begins with random content, so the zeros compared below can only have come from the file.
  auto data = PatternedScript(13);
  ASSERT_TRUE(ReadScriptFile(dir / "zeros.kv", *data));
  EXPECT_TRUE(SameScript(*data, *std::make_unique<TScriptData>()));
}

}  // namespace
}  // namespace kelvo
