#include "platform/uninstall_scan_sources.h"

#include <algorithm>

#include "platform/bounded_file.h"
#include "platform/profile_file_text.h"

namespace kelvo::platform {
namespace {

constexpr std::size_t kMaxEntryBytes = 1 << 20;
constexpr std::size_t kMaxFilesPerFolder = 20000;

std::string FolderText(const std::filesystem::path& folder) {
  std::string text = folder.generic_string();
  if (text.empty() || text.back() != '/') text.push_back('/');
  return text;
}

// Quoted tokens of a Valve KeyValues text, with its backslash escapes.
std::vector<std::string> VdfTokens(std::string_view text) {
  std::vector<std::string> tokens;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '"') continue;
    std::string token;
    for (++i; i < text.size() && text[i] != '"'; ++i) {
      if (text[i] == '\\' && i + 1 < text.size()) {
        ++i;
        token.push_back(text[i] == 'n' ? '\n' : text[i] == 't' ? '\t' : text[i]);
      } else {
        token.push_back(text[i]);
      }
    }
    tokens.push_back(std::move(token));
  }
  return tokens;
}

std::optional<std::string> VdfValue(const std::vector<std::string>& tokens, std::string_view key) {
  for (std::size_t i = 0; i + 1 < tokens.size(); ++i) {
    if (tokens[i] == key) return tokens[i + 1];
  }
  return std::nullopt;
}

// The first word of an Exec line, without the quotes the format allows.
std::string ExecProgram(std::string_view exec) {
  std::size_t i = exec.find_first_not_of(" \t");
  if (i == std::string_view::npos) return {};
  std::string program;
  if (exec[i] == '"') {
    for (++i; i < exec.size() && exec[i] != '"'; ++i) {
      if (exec[i] == '\\' && i + 1 < exec.size()) ++i;
      program.push_back(exec[i]);
    }
  } else {
    const auto end = exec.find_first_of(" \t", i);
    program = exec.substr(i, end == std::string_view::npos ? std::string_view::npos : end - i);
  }
  return program;
}

bool Lines(std::string_view text) { return text.find_first_of(";\r\n") != std::string_view::npos; }

// Steam's number of a game: digits only, as its addresses take them.
bool IsSteamAppId(std::string_view id) {
  return !id.empty() && id.size() <= 20 && id.find_first_not_of("0123456789") == std::string_view::npos;
}

std::vector<std::filesystem::path> FilesIn(const std::filesystem::path& folder, std::string_view prefix,
                                           std::string_view extension) {
  std::vector<std::filesystem::path> files;
  std::error_code ec;
  std::filesystem::directory_iterator it(folder, ec);
  for (; !ec && it != std::filesystem::directory_iterator() && files.size() < kMaxFilesPerFolder; it.increment(ec)) {
    const auto name = it->path().filename().string();
    if (name.starts_with(prefix) && it->path().extension() == extension) files.push_back(it->path());
  }
  // Directory order is arbitrary: sort for a stable list.
  std::sort(files.begin(), files.end());
  return files;
}

}  // namespace

std::optional<std::string> UninstallLineFromDesktopEntry(std::string_view text) {
  const ProfileFileText entry = ProfileFileText::Parse(text);
  constexpr std::string_view kGroup = "Desktop Entry";
  const auto name = entry.Read(kGroup, "Name");
  if (!name || name->empty() || Lines(*name)) return std::nullopt;
  if (entry.Read(kGroup, "Type").value_or("Application") != "Application") return std::nullopt;
  if (entry.Read(kGroup, "Hidden").value_or("false") == "true") return std::nullopt;
  std::string folder;
  if (const auto path = entry.Read(kGroup, "Path"); path && !path->empty() && path->front() == '/') {
    folder = FolderText(*path);
  } else if (const auto exec = entry.Read(kGroup, "Exec")) {
    const std::string program = ExecProgram(*exec);
    if (!program.empty() && program.front() == '/') folder = FolderText(std::filesystem::path(program).parent_path());
  }
  std::string line = "DisplayName=" + *name;
  if (!folder.empty() && !Lines(folder)) line += ";UninstallString=" + folder;
  return line;
}

std::vector<std::filesystem::path> SteamLibraryFolders(std::string_view vdfText) {
  std::vector<std::filesystem::path> folders;
  const auto tokens = VdfTokens(vdfText);
  for (std::size_t i = 0; i + 1 < tokens.size(); ++i) {
    if (tokens[i] == "path" && std::filesystem::path(tokens[i + 1]).is_absolute()) {
      folders.emplace_back(tokens[i + 1]);
      ++i;
    }
  }
  return folders;
}

std::optional<std::string> UninstallLineFromSteamManifest(std::string_view acfText,
                                                          const std::filesystem::path& library) {
  const auto tokens = VdfTokens(acfText);
  const auto name = VdfValue(tokens, "name");
  const auto installdir = VdfValue(tokens, "installdir");
  if (!name || !installdir || name->empty() || installdir->empty() || Lines(*name)) return std::nullopt;
  // The folder name comes from a file others can write: it must be one plain name.
  if (installdir->find('/') != std::string::npos || *installdir == "." || *installdir == "..") return std::nullopt;
  const std::string folder = FolderText(library / "steamapps" / "common" / *installdir);
  if (Lines(folder)) return std::nullopt;
  std::string line = "DisplayName=" + *name + ";UninstallString=" + folder;
  // Steam starts the game by its number; the folder holds the files of
  // whatever system the game was made for (often a Windows program run
  // through Proton), not something this system starts by itself.
  if (const auto id = VdfValue(tokens, "appid"); id && IsSteamAppId(*id)) line += ";SteamAppId=" + *id;
  return line;
}

std::vector<std::string> ScanUninstallSources(const UninstallSources& sources) {
  std::vector<std::string> lines;
  for (const auto& folder : sources.application_folders) {
    for (const auto& file : FilesIn(folder, "", ".desktop")) {
      const FileBytes bytes = ReadFileBounded(file, kMaxEntryBytes);
      if (bytes.status != ReadStatus::kOk) continue;
      if (auto line = UninstallLineFromDesktopEntry(bytes.bytes)) lines.push_back(std::move(*line));
    }
  }
  for (const auto& root : sources.steam_roots) {
    std::vector<std::filesystem::path> libraries{root};
    const FileBytes vdf = ReadFileBounded(root / "steamapps" / "libraryfolders.vdf", kMaxEntryBytes);
    if (vdf.status == ReadStatus::kOk) {
      for (auto& library : SteamLibraryFolders(vdf.bytes)) {
        if (std::find(libraries.begin(), libraries.end(), library) == libraries.end()) libraries.push_back(library);
      }
    }
    for (const auto& library : libraries) {
      for (const auto& file : FilesIn(library / "steamapps", "appmanifest_", ".acf")) {
        const FileBytes bytes = ReadFileBounded(file, kMaxEntryBytes);
        if (bytes.status != ReadStatus::kOk) continue;
        if (auto line = UninstallLineFromSteamManifest(bytes.bytes, library)) lines.push_back(std::move(*line));
      }
    }
  }
  return lines;
}

UninstallSources DefaultUninstallSources(const char* home, const char* dataHome, const char* dataDirs) {
  UninstallSources sources;
  const auto absolute = [](const char* value) { return value != nullptr && value[0] == '/'; };
  std::filesystem::path userData;
  if (absolute(dataHome)) {
    userData = dataHome;
  } else if (absolute(home)) {
    userData = std::filesystem::path(home) / ".local" / "share";
  }
  if (!userData.empty()) sources.application_folders.push_back(userData / "applications");
  const std::string_view dirs = dataDirs != nullptr && dataDirs[0] != 0 ? dataDirs : "/usr/local/share:/usr/share";
  for (std::size_t start = 0; start <= dirs.size();) {
    std::size_t end = dirs.find(':', start);
    if (end == std::string_view::npos) end = dirs.size();
    const std::string_view dir = dirs.substr(start, end - start);
    if (!dir.empty() && dir.front() == '/') {
      sources.application_folders.push_back(std::filesystem::path(std::string(dir)) / "applications");
    }
    start = end + 1;
  }
  if (!userData.empty()) sources.steam_roots.push_back(userData / "Steam");
  if (absolute(home)) {
    sources.steam_roots.push_back(std::filesystem::path(home) / ".var" / "app" / "com.valvesoftware.Steam" / ".local" /
                                  "share" / "Steam");
  }
  return sources;
}

}  // namespace kelvo::platform
