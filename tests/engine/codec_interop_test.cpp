// Our archives checked by independent readers, and archives written by other
// tools read by us. The tools exist on the Linux build only; under Wine these
// tests skip and the pure codec tests carry on.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>

#include "engine/script/script_codec.h"
#include "tests/engine/test_files.h"

namespace kelvo {
namespace {

using testing::PathFromUtf8;
using testing::TempFolder;

// This has to be a macro: GTEST_SKIP returns from the function it is written in, so inside a
// helper it would end only the helper. Put it first in a test body, before a shell command runs.
#define SKIP_WITHOUT_HOST_TOOLS() \
  if (!testing::HostToolsAvailable()) GTEST_SKIP() << "python3, zip and unzip are not reachable here"

// Builds one single-quoted POSIX shell word. The path is taken as UTF-8 so that non-ASCII names
// reach the tools as the same bytes that the archive should hold.
std::string Quote(const std::filesystem::path& p) {
  const auto u8 = p.u8string();
  std::string s = "'";
  for (char8_t c : u8) {
    if (c == '\'') {
      // A single-quoted word cannot contain a quote, so it is closed, an escaped quote is added
      // and it is reopened: it's becomes 'it'\''s'.
      s += "'\\''";
    } else {
      s += static_cast<char>(c);
    }
  }
  return s + "'";
}

// Returns the raw std::system status, so callers compare it only with 0.
int Shell(const std::string& command) { return std::system(command.c_str()); }

std::unique_ptr<TScriptData> Sample() {
  auto d = std::make_unique<TScriptData>();
  d->mouseDistance = 37;
  d->interval = 20;
  d->record.slot(16).rf_Len = 1;
  d->record.slot(16).rf_List[0].rf_Kind = static_cast<std::uint8_t>(TActionKind::akKey);
  d->record.slot(16).rf_List[0].rf_Param = 0x4041;
  // The last slot's rf_TEMP fills the final four payload bytes (1024 + 47 * 10304 + 10292 + 8 =
  // 495612), so a payload that loses its tail is noticed.
  d->record.slot(47).rf_TEMP = 0xDEADBEEF;
  // Turns the untouched rf_Sleep of 0 into 50, the value the Python script expects next to
  // 0xDEADBEEF.
  ApplySaveRules(d->record);
  return d;
}

TEST(ScriptArchiveInterop, PythonZipfileSeesOneDeflatedEntryNamedAfterTheFile) {
  SKIP_WITHOUT_HOST_TOOLS();
  TempFolder dir;
  const auto data = Sample();
  // The second name also tests the UTF-8 name flag: without it, zipfile decodes names as cp437 and
  // the comparison fails.
  for (const char* name : {"Racing.kv", "默认脚本.kv"}) {
    const auto path = dir / PathFromUtf8(name);
    ASSERT_TRUE(WriteScriptFile(path, *data));
    const auto check = dir / "check.py";
    // The stream is a temporary, so the script is flushed and closed at the end of this statement,
    // before python3 opens it.
    std::ofstream(check) << R"(import struct, sys, zipfile
path, name = sys.argv[1], sys.argv[2]
with zipfile.ZipFile(path) as z:
    infos = z.infolist()
    assert len(infos) == 1, infos
    info = infos[0]
    assert info.filename == name, (info.filename, name)
    assert info.compress_type == zipfile.ZIP_DEFLATED, info.compress_type
    assert info.file_size == 495616, info.file_size
    assert info.flag_bits & 0x1 == 0
    assert z.comment == b""
    assert z.testzip() is None
    data = z.read(info)
    assert len(data) == 495616
    assert struct.unpack_from("<HH", data, 0) == (37, 20), struct.unpack_from("<HH", data, 0)
    assert data[4:1024] == bytes(1020)
    assert struct.unpack_from("<iBBBxi", data, 1024 + 16 * 10304) == (0, 0, 0, 0, 1)
    assert struct.unpack_from("<BxH", data, 1024 + 16 * 10304 + 12) == (2, 0x4041)
    assert struct.unpack_from("<III", data, 1024 + 47 * 10304 + 10292) == (0, 50, 0xDEADBEEF)
)";
    EXPECT_EQ(Shell("python3 " + Quote(check) + " " + Quote(path) + " '" + name + "'"), 0) << name;
    EXPECT_EQ(Shell("unzip -tq " + Quote(path) + " >/dev/null"), 0) << name;
    // The UTF-8 locale lets unzip print the Chinese name unchanged. -Z1 lists one name per line,
    // so an extra entry would break the equality too.
    EXPECT_EQ(Shell("[ \"$(LC_ALL=C.UTF-8 unzip -Z1 " + Quote(path) + ")\" = '" + name + "' ]"), 0) << name;
  }
}

// Writes the payload of Sample() with Python's zipfile or Info-ZIP's zip, then
// loads the result with our reader.
TEST(ScriptArchiveInterop, ReadsArchivesOfOtherTools) {
  SKIP_WITHOUT_HOST_TOOLS();
  TempFolder dir;
  const auto data = Sample();
  const auto payloadPath = dir / "payload.bin";
  testing::WriteBytes(payloadPath, EncodeScriptPayload(*data));
  const auto p = Quote(payloadPath);
  struct Case {
    const char* what;
    std::string command;  // writes out.kv in the folder
  };
  // Leaves the double quote after -c open. Whatever is appended must finish the program and close
  // it; the payload path then becomes argv[1] and the archive path argv[2].
  const std::string py = "python3 -c \"import sys, zipfile; data = open(sys.argv[1], 'rb').read(); ";
  const Case cases[] = {
      {"zipfile stored", py + "zipfile.ZipFile(sys.argv[2], 'w', zipfile.ZIP_STORED).writestr('out.kv', data)\" "},
      {"zipfile deflated", py + "zipfile.ZipFile(sys.argv[2], 'w', zipfile.ZIP_DEFLATED).writestr('out.kv', data)\" "},
  };
  const auto out = dir / "out.kv";
  // A failed ASSERT inside the lambda leaves only the lambda, so the remaining archives are still
  // tried.
  auto check = [&](const std::string& what) {
    auto loaded = std::make_unique<TScriptData>();
    const auto r = ReadScriptFile(out, *loaded);
    ASSERT_TRUE(r) << what << ": " << r.message;
    EXPECT_EQ(std::memcmp(loaded.get(), data.get(), sizeof(TScriptData)), 0) << what;
  };
  for (const auto& c : cases) {
    std::filesystem::remove(out);
    ASSERT_EQ(Shell(c.command + p + " " + Quote(out)), 0) << c.what;
    check(c.what);
  }
  // A pipe is not seekable, so zipfile writes data descriptors.
  std::filesystem::remove(out);
  // The pipeline's status is that of cat, so a failure in Python shows up in the check that
  // follows.
  ASSERT_EQ(Shell(py +
                  "z = zipfile.ZipFile(sys.stdout.buffer, 'w', zipfile.ZIP_DEFLATED); w = z.open('out.kv', 'w'); "
                  "w.write(data); w.close(); z.close()\" " +
                  p + " | cat > " + Quote(out)),
            0);
  check("zipfile streamed");
  // Info-ZIP: from a file, and from standard input (which adds a data descriptor).
  const auto zipCommands = {
      "cd " + Quote(dir.path()) + " && zip -q -6 out.kv payload.bin",
      "cd " + Quote(dir.path()) + " && zip -q -fd out.kv - < payload.bin",
  };
  for (const auto& command : zipCommands) {
    // zip would update an existing archive instead of starting a new one. The entries are called
    // payload.bin and -, so loading must not depend on the entry's name.
    std::filesystem::remove(out);
    ASSERT_EQ(Shell(command), 0) << command;
    check(command);
  }
}

}  // namespace
}  // namespace kelvo
