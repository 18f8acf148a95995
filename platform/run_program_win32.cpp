// Starting programs on Windows: CreateProcessW for executables, the shell
// for shortcuts.

#include <windows.h>

#include <shellapi.h>  // needs the types of windows.h

#include <string>
#include <utility>

#include "platform/run_program.h"
#include "platform/system_error_win32.h"
#include "platform/unicode_text.h"

namespace kelvo::platform {

struct StartedProgramAccess {
  static StartedProgram Make(DWORD id, HANDLE process) {
    StartedProgram program;
    program.id_ = id;
    program.handle_ = reinterpret_cast<std::intptr_t>(process);
    return program;
  }
};

namespace {

std::string SystemReason(DWORD error) { return SystemErrorText(error); }

RunResult Failure(DWORD error) {
  RunResult result;
  result.error = SystemReason(error);
  return result;
}

bool IsShortcut(const std::filesystem::path& path) {
  std::wstring extension = path.extension().native();
  for (wchar_t& c : extension) c = static_cast<wchar_t>(towlower(c));
  return extension == L".lnk";
}

RunResult RunShortcut(const std::filesystem::path& path) {
  SHELLEXECUTEINFOW info{};
  info.cbSize = sizeof info;
  // No error box of the shell's own: the caller reports the failure.
  info.fMask = SEE_MASK_NOCLOSEPROCESS | SEE_MASK_FLAG_NO_UI | SEE_MASK_NOASYNC;
  info.lpVerb = L"open";
  info.lpFile = path.c_str();
  info.nShow = SW_SHOWNORMAL;
  if (!ShellExecuteExW(&info)) return Failure(GetLastError());
  RunResult result;
  result.ok = true;
  if (info.hProcess != nullptr) result.program = StartedProgramAccess::Make(GetProcessId(info.hProcess), info.hProcess);
  return result;
}

}  // namespace

void StartedProgram::Release() {
  if (handle_ != 0) CloseHandle(reinterpret_cast<HANDLE>(handle_));
  handle_ = 0;
}

std::optional<int> StartedProgram::ExitCode(bool wait) {
  if (exitCode_ || handle_ == 0) return exitCode_;
  const auto process = reinterpret_cast<HANDLE>(handle_);
  if (WaitForSingleObject(process, wait ? INFINITE : 0) != WAIT_OBJECT_0) return std::nullopt;
  DWORD code = 0;
  if (!GetExitCodeProcess(process, &code)) return std::nullopt;
  exitCode_ = static_cast<int>(code);
  Release();
  return exitCode_;
}

bool IsStartable(const std::filesystem::path& path) {
  std::error_code ec;
  return std::filesystem::is_regular_file(path, ec);
}

ProgramFile CheckProgramFile(const std::filesystem::path& path) {
  std::error_code ec;
  const auto status = std::filesystem::status(path, ec);
  if (!std::filesystem::exists(status)) return ProgramFile::kMissing;
  if (!std::filesystem::is_regular_file(status)) return ProgramFile::kNotProgram;
  std::wstring extension = path.extension().native();
  for (wchar_t& c : extension) c = static_cast<wchar_t>(towlower(c));
  return extension == L".exe" || extension == L".com" || extension == L".lnk" ? ProgramFile::kProgram
                                                                              : ProgramFile::kNotProgram;
}

RunResult RunProgram(const std::filesystem::path& path) {
  if (!IsStartable(path)) return Failure(ERROR_FILE_NOT_FOUND);
  if (IsShortcut(path)) return RunShortcut(path);
  // The path is the program and, quoted, the whole command line: a space in
  // a folder name cannot make Windows start another program.
  std::wstring commandLine = L"\"" + path.native() + L"\"";
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESHOWWINDOW;
  startup.wShowWindow = SW_SHOWNORMAL;
  PROCESS_INFORMATION process{};
  if (!CreateProcessW(path.c_str(), commandLine.data(), nullptr, nullptr, FALSE,
                      CREATE_NEW_CONSOLE | NORMAL_PRIORITY_CLASS, nullptr, nullptr, &startup, &process)) {
    return Failure(GetLastError());
  }
  CloseHandle(process.hThread);
  RunResult result;
  result.ok = true;
  result.program = StartedProgramAccess::Make(process.dwProcessId, process.hProcess);
  return result;
}

}  // namespace kelvo::platform
