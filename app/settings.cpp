#include "app/settings.h"

#include <cstdlib>
#include <filesystem>
#include <string_view>
#include <system_error>

#include "model/textio.h"
#include "model/vdr_timers.h"

namespace snd::app {

namespace {

bool KeyIs(std::string_view key, std::string_view wanted) {
  if (key.size() != wanted.size()) return false;
  for (size_t i = 0; i < key.size(); ++i) {
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
    if (lower(key[i]) != lower(wanted[i])) return false;
  }
  return true;
}

}  // namespace

std::string SettingsFilePath() {
  std::string base;
  if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg) {
    base = xdg;
  } else if (const char* home = std::getenv("HOME"); home && *home) {
    base = std::string(home) + "/.config";
  } else {
    return {};
  }
  if (base.back() != '/') base += '/';
  return base + "sendora/sendora.conf";
}

bool LoadSettings(const std::string& file, std::string& savePath, std::string& openPath) {
  if (file.empty()) return false;
  std::string bytes;
  if (!ReadWholeFile(file, bytes)) return false;
  bool haveSave = false;
  bool haveOpen = false;
  std::string save;
  std::string open;
  for (std::string_view line : SplitLines(bytes)) {
    size_t eq = line.find('=');
    if (eq == std::string_view::npos || eq == 0) continue;  // no key
    std::string_view key = line.substr(0, eq);
    std::string_view value = line.substr(eq + 1);
    if (!haveSave && KeyIs(key, "SavePath")) {
      save = value;
      haveSave = true;
    } else if (!haveOpen && KeyIs(key, "OpenPath")) {
      open = value;
      haveOpen = true;
    }
  }
  savePath = save;
  openPath = open;
  return true;
}

bool LoadSettings(std::string& savePath, std::string& openPath) {
  return LoadSettings(SettingsFilePath(), savePath, openPath);
}

bool SaveSettings(const std::string& file, const std::string& saveFolder, const std::string& openFolder) {
  if (file.empty()) return false;
  std::error_code ec;
  std::filesystem::create_directories(std::filesystem::path(file).parent_path(), ec);
  if (ec) return false;
  std::string text = "OpenPath=" + openFolder + "\n" + "SavePath=" + saveFolder + "\n";
  // Settings this function does not own are kept.
  std::string old;
  if (ReadWholeFile(file, old)) {
    for (std::string_view line : SplitLines(old)) {
      const std::string_view key = line.substr(0, line.find('='));
      if (line.empty() || KeyIs(key, "OpenPath") || KeyIs(key, "SavePath")) continue;
      text.append(line).append("\n");
    }
  }
  return bool(WriteFileAtomic(file, text));
}

bool SaveSettings(const std::string& saveFolder, const std::string& openFolder) {
  return SaveSettings(SettingsFilePath(), saveFolder, openFolder);
}

TimersChoice loadTimersChoice(const std::string& settingsFile) {
  TimersChoice choice;
  std::string bytes;
  if (settingsFile.empty() || !ReadWholeFile(settingsFile, bytes)) return choice;
  for (std::string_view line : SplitLines(bytes)) {
    const size_t eq = line.find('=');
    if (eq == std::string_view::npos || !KeyIs(line.substr(0, eq), "TimersFile")) continue;
    const std::string_view value = line.substr(eq + 1);
    if (value.empty()) break;
    if (KeyIs(value, "none")) {
      choice.kind = TimersChoice::Kind::None;
    } else {
      choice.kind = TimersChoice::Kind::File;
      choice.file = std::string(value);
    }
    break;
  }
  return choice;
}

TimersChoice loadTimersChoice() { return loadTimersChoice(SettingsFilePath()); }

std::string timersFileFor(const TimersChoice& choice, const std::string& listPath) {
  switch (choice.kind) {
    case TimersChoice::Kind::None: return {};
    case TimersChoice::Kind::File: return choice.file;
    case TimersChoice::Kind::Beside: break;
  }
  return timersFileBeside(listPath);
}

}  // namespace snd::app
