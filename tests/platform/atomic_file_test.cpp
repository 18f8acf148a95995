#include <gtest/gtest.h>

#include <string>

#ifdef _WIN32
#include <windows.h>
#else
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include "platform/atomic_file.h"
#include "tests/engine/test_files.h"

namespace kelvo {
namespace {

using testing::PathFromUtf8;
using testing::ReadBytes;
using testing::TempFolder;

std::vector<std::byte> Text(std::string_view s) {
  const auto b = std::as_bytes(std::span(s.data(), s.size()));
  return {b.begin(), b.end()};
}

std::size_t FileCount(const std::filesystem::path& dir) {
  return static_cast<std::size_t>(
      std::distance(std::filesystem::directory_iterator(dir), std::filesystem::directory_iterator()));
}

// Creating and replacing, with ASCII and non-ASCII (UTF-16 on Windows) names
// in a non-ASCII folder: the Windows rename must replace an existing file.
TEST(AtomicFile, CreatesAndReplaces) {
  TempFolder dir;
  const auto folder = dir / PathFromUtf8("脚本");
  std::filesystem::create_directories(folder);
  for (const char* name : {"plain.kv", "中文脚本.kv"}) {
    const auto path = folder / PathFromUtf8(name);
    std::string error;
    ASSERT_TRUE(WriteFileAtomically(path, Text("first version, longer"), &error)) << name << ": " << error;
    EXPECT_EQ(ReadBytes(path), "first version, longer");
    ASSERT_TRUE(WriteFileAtomically(path, Text("second"), &error)) << name << ": " << error;
    EXPECT_EQ(ReadBytes(path), "second");
    ASSERT_TRUE(WriteFileAtomically(path, {}, &error)) << name << ": " << error;
    EXPECT_EQ(std::filesystem::file_size(path), 0u);
  }
  // No temporary file is left behind.
  EXPECT_EQ(FileCount(folder), 2u);
}

TEST(AtomicFile, FailureLeavesTheOldFileAndNoTemporaryFile) {
  TempFolder dir;
  std::string error;
  // The target is a folder: the rename cannot replace it.
  const auto folderTarget = dir / "taken";
  std::filesystem::create_directories(folderTarget / "inside");
  EXPECT_FALSE(WriteFileAtomically(folderTarget, Text("x"), &error));
  EXPECT_NE(error.find("taken"), std::string::npos) << error;
  EXPECT_TRUE(std::filesystem::is_directory(folderTarget / "inside"));
  EXPECT_EQ(FileCount(dir.path()), 1u);

  // The folder does not exist: nothing is created anywhere.
  error.clear();
  EXPECT_FALSE(WriteFileAtomically(dir / "missing" / "a.kv", Text("x"), &error));
  EXPECT_FALSE(error.empty());
  EXPECT_EQ(FileCount(dir.path()), 1u);

  // A path without a file name is refused; a null error pointer is allowed.
  EXPECT_FALSE(WriteFileAtomically(dir.path() / "", Text("x"), nullptr));
}

namespace fs = std::filesystem;

void MakeReadOnly(const fs::path& path) {
  fs::permissions(path, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
}

// A file the user may not write is not replaced, although the rename in a
// writable folder would succeed: the write fails as the Windows profile
// functions fail, and the file keeps its bytes.
TEST(AtomicFile, ReadOnlyFileIsRefusedAndKept) {
  TempFolder dir;
  const auto path = dir / "system";
  ASSERT_TRUE(WriteFileAtomically(path, Text("[SYSTEM]\r\n"), nullptr));
  MakeReadOnly(path);
  const TResult result = WriteFileAtomically(path, Text("replaced"));
  EXPECT_FALSE(result.ok);
  EXPECT_NE(result.message.find("system"), std::string::npos) << result.message;
  EXPECT_EQ(ReadBytes(path), "[SYSTEM]\r\n");
  EXPECT_EQ(FileCount(dir.path()), 1u);
  fs::permissions(path, fs::perms::owner_write, fs::perm_options::add);
  EXPECT_TRUE(WriteFileAtomically(path, Text("replaced")).ok);
}

#ifndef _WIN32
TEST(AtomicFile, ReplacedFileKeepsItsPermissionBits) {
  TempFolder dir;
  const auto path = dir / "login";
  ASSERT_TRUE(WriteFileAtomically(path, Text("old"), nullptr));
  ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
  ASSERT_TRUE(WriteFileAtomically(path, Text("new")).ok);
  struct stat st {};
  ASSERT_EQ(::stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
  EXPECT_EQ(ReadBytes(path), "new");
}

// As an unprivileged user in a folder everyone may write: a file of another
// user with mode 0644 is refused by the system's access check (the rename
// alone would have replaced it). Root ignores that check, so the test drops
// to the "nobody" user in a child process when it runs as root.
TEST(AtomicFile, FileOfAnotherUserIsRefused) {
  TempFolder dir;
  ASSERT_EQ(::chmod(dir.path().c_str(), 0777), 0);
  const auto path = dir / "kv360.ini";
  ASSERT_TRUE(WriteFileAtomically(path, Text("theirs"), nullptr));
  ASSERT_EQ(::chmod(path.c_str(), 0644), 0);
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to own a file as another user";
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(2);
    ::_exit(WriteFileAtomically(path, Text("mine"), nullptr) ? 1 : 0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "1: replaced, 2: could not become nobody";
  EXPECT_EQ(ReadBytes(path), "theirs");
  EXPECT_EQ(FileCount(dir.path()), 1u);
}

// A user who keeps a file elsewhere (a synced folder) and links it into the
// program folder: every write goes to the linked file, replaced atomically
// in its own folder, and the link stays a link. Relative links, links to
// links and a link whose file does not exist yet all lead there.
TEST(AtomicFile, WritesThroughSymbolicLinks) {
  TempFolder dir;
  const auto program = dir / "program";
  const auto synced = dir / "synced";
  fs::create_directories(program);
  fs::create_directories(synced);
  const struct {
    const char* name;
    fs::path link;     // in the program folder
    fs::path leadsTo;  // what the link names
    fs::path target;   // the file that must get the bytes
  } cases[] = {
      {"absolute link", program / "system", synced / "system", synced / "system"},
      {"relative link", program / "games", fs::path("..") / "synced" / "games", synced / "games"},
      {"link to a link", program / "login", program / "login-2", synced / "login"},
      {"link to a file not made yet", program / "kv360.ini", synced / "kv360.ini", synced / "kv360.ini"},
  };
  ASSERT_TRUE(WriteFileAtomically(synced / "system", Text("old"), nullptr));
  ASSERT_TRUE(WriteFileAtomically(synced / "games", Text("old"), nullptr));
  ASSERT_TRUE(WriteFileAtomically(synced / "login", Text("old"), nullptr));
  ASSERT_EQ(::chmod((synced / "login").c_str(), 0640), 0);
  fs::create_symlink(synced / "login", program / "login-2");
  for (const auto& c : cases) fs::create_symlink(c.leadsTo, c.link);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const TResult result = WriteFileAtomically(c.link, Text("new"));
    ASSERT_TRUE(result.ok) << result.message;
    EXPECT_TRUE(fs::is_symlink(c.link));
    EXPECT_EQ(ReadBytes(c.target), "new");
    EXPECT_EQ(ReadBytes(c.link), "new");
  }
  // The linked file keeps its permission bits; no temporary file is left.
  EXPECT_EQ(fs::status(synced / "login").permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  EXPECT_EQ(FileCount(synced), 4u);
  EXPECT_EQ(FileCount(program), 5u);

  // Links that go round in a circle are refused with a reason.
  fs::create_symlink(program / "loop-b", program / "loop-a");
  fs::create_symlink(program / "loop-a", program / "loop-b");
  const TResult loop = WriteFileAtomically(program / "loop-a", Text("x"));
  EXPECT_FALSE(loop.ok);
  EXPECT_NE(loop.message.find("loop-a"), std::string::npos) << loop.message;
  EXPECT_TRUE(fs::is_symlink(program / "loop-a"));
}

// The linked file lies in a folder the user may not write: the write is
// refused with a message naming it, and neither the link nor the file
// changes (replacing the link in the program folder would have "worked").
TEST(AtomicFile, LinkIntoAFolderTheUserMayNotWriteIsRefused) {
  TempFolder dir;
  const auto program = dir / "program";
  const auto locked = dir / "locked";
  fs::create_directories(program);
  fs::create_directories(locked);
  ASSERT_EQ(::chmod(dir.path().c_str(), 0755), 0);
  ASSERT_EQ(::chmod(program.c_str(), 0777), 0);
  ASSERT_EQ(::chmod(locked.c_str(), 0755), 0);
  const auto target = locked / "system";
  ASSERT_TRUE(WriteFileAtomically(target, Text("theirs"), nullptr));
  ASSERT_EQ(::chmod(target.c_str(), 0666), 0);  // the file alone would let anyone write
  fs::create_symlink(target, program / "system");
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to own the folder as another user";
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(2);
    const TResult result = WriteFileAtomically(program / "system", Text("mine"));
    if (result.ok) ::_exit(1);
    ::_exit(result.message.find(target.string()) != std::string::npos ? 0 : 3);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "1: written, 2: could not become nobody, 3: message without the file";
  EXPECT_EQ(ReadBytes(target), "theirs");
  EXPECT_TRUE(fs::is_symlink(program / "system"));
  EXPECT_EQ(FileCount(program), 1u);
  EXPECT_EQ(FileCount(locked), 1u);
}
#endif

#ifdef _WIN32
// Windows: a file link made by the system (where it lets this user make
// one) is written through as on Linux: the file it leads to gets the bytes
// and the link stays.
TEST(AtomicFile, WritesThroughSymbolicLinks) {
  TempFolder dir;
  const auto program = dir / "program";
  const auto synced = dir / "synced";
  fs::create_directories(program);
  fs::create_directories(synced);
  ASSERT_TRUE(WriteFileAtomically(synced / "system", Text("old"), nullptr));
  const auto link = program / "system";
  if (!CreateSymbolicLinkW(link.c_str(), (synced / "system").c_str(), SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE)) {
    GTEST_SKIP() << "the system lets this user make no link (error " << GetLastError() << ")";
  }
  // Wine makes the link but it leads nowhere (its attributes cannot be read).
  if (GetFileAttributesW(link.c_str()) == INVALID_FILE_ATTRIBUTES || ReadBytes(link) != "old") {
    GTEST_SKIP() << "a link made here does not lead to its target";
  }
  const TResult result = WriteFileAtomically(link, Text("new"));
  ASSERT_TRUE(result.ok) << result.message;
  EXPECT_EQ(ReadBytes(synced / "system"), "new");
  EXPECT_NE(GetFileAttributesW(link.c_str()) & FILE_ATTRIBUTE_REPARSE_POINT, 0u);
  EXPECT_EQ(FileCount(synced), 1u);
  EXPECT_EQ(FileCount(program), 1u);
}
#endif

// Temporary files of a write that was killed (their process is gone) are
// removed by the next write of the same file; other files stay.
TEST(AtomicFile, NextWriteRemovesTemporaryFilesOfKilledWrites) {
  TempFolder dir;
  const auto path = dir / "games";
  const char* stale[] = {".games.4000000000.0.tmp", ".games.4000000001.17.tmp"};
  const char* kept[] = {".system.4000000000.0.tmp", ".games.x.0.tmp", "games.4000000000.0.tmp",
                        ".games.4000000000.tmp"};
  for (const char* name : stale) ASSERT_TRUE(WriteFileAtomically(dir / name, Text("half"), nullptr));
  for (const char* name : kept) ASSERT_TRUE(WriteFileAtomically(dir / name, Text("other"), nullptr));
  ASSERT_TRUE(WriteFileAtomically(path, Text("{}")).ok);
  for (const char* name : stale) EXPECT_FALSE(fs::exists(dir / name)) << name;
  for (const char* name : kept) EXPECT_TRUE(fs::exists(dir / name)) << name;
  EXPECT_EQ(ReadBytes(path), "{}");
}

}  // namespace
}  // namespace kelvo
