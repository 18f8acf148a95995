#include "x360/xinput_deploy.h"

#include <array>
#include <fstream>
#include <system_error>

#include "platform/file_copy.h"
#include "x360/kv360_store.h"

namespace kelvo {
namespace {

constexpr std::uint16_t kMachineAmd64 = 0x8664;
constexpr std::size_t kDosHeaderSize = 64;
constexpr std::size_t kPeOffsetField = 0x3C;
constexpr std::size_t kPeSignatureAndMachine = 6;  // "PE\0\0", then the machine

std::uint32_t Le32(std::span<const std::uint8_t> b, std::size_t at) {
  return static_cast<std::uint32_t>(b[at]) | static_cast<std::uint32_t>(b[at + 1]) << 8 |
         static_cast<std::uint32_t>(b[at + 2]) << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
}

std::uint16_t MachineAfterSignature(std::span<const std::uint8_t> b) {
  if (b.size() < kPeSignatureAndMachine || b[0] != 'P' || b[1] != 'E' || b[2] != 0 || b[3] != 0) return 0;
  return static_cast<std::uint16_t>(b[4] | b[5] << 8);
}

}  // namespace

std::uint16_t PeMachine(std::span<const std::uint8_t> head) {
  if (head.size() < kDosHeaderSize || head[0] != 'M' || head[1] != 'Z') return 0;
  const std::uint32_t pe = Le32(head, kPeOffsetField);
  if (pe >= head.size()) return 0;
  return MachineAfterSignature(head.subspan(pe));
}

std::uint16_t PeMachineOfFile(const std::filesystem::path& exe) {
  std::ifstream in(exe, std::ios::binary);
  std::array<std::uint8_t, kDosHeaderSize> dos{};
  if (!in.read(reinterpret_cast<char*>(dos.data()), dos.size())) return 0;
  if (dos[0] != 'M' || dos[1] != 'Z') return 0;
  // Two reads of fixed size, whatever the offset says: a hostile offset
  // costs one seek that fails, never a large read.
  in.seekg(static_cast<std::streamoff>(Le32(dos, kPeOffsetField)));
  std::array<std::uint8_t, kPeSignatureAndMachine> pe{};
  if (!in || !in.read(reinterpret_cast<char*>(pe.data()), pe.size())) return 0;
  return MachineAfterSignature(pe);
}

std::filesystem::path XInputModuleFor(const std::filesystem::path& gameExe) {
  if (PeMachineOfFile(gameExe) == kMachineAmd64) return std::filesystem::path("x64") / kXInputModuleName;
  return std::filesystem::path(kXInputModuleName);
}

void DeployXInput(const std::filesystem::path& programFolder, const std::filesystem::path& gameExe) {
  const std::filesystem::path gameFolder = gameExe.parent_path();
  // A game in the program folder already has the settings, and the
  // program's own modules must stay as shipped: a 64-bit game there would
  // otherwise get the x86-64 build over the 32-bit one.
  if (platform::SameFile(programFolder, gameFolder)) return;
  platform::CopyFileReplacing(programFolder / XInputModuleFor(gameExe), gameFolder / kXInputModuleName);
  platform::CopyFileReplacing(Kv360Path(programFolder), Kv360Path(gameFolder));
}

}  // namespace kelvo
