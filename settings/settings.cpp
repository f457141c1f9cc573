// SPDX-License-Identifier: GPL-2.0-or-later
#include "settings/settings.h"

#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include "model/io/textio.h"
#include "model/vdr/vdr_timers.h"

namespace sendora::settings {

namespace {

// Looks up and rewrites "Key=value" lines in a settings file and turns some of the values into
// choices for the program. Nothing is kept between calls: each one reads the file again. Readers
// split a line at its first "=" and match the key with keyIs; a line without "=" or starting with
// it has no key and matches nothing. Writers build the complete new text from the old lines and
// pass it to writeFileAtomic in one piece. The overloads without a file argument take the path
// from settingsFilePath; an empty path ends a read or write before any file is touched.
bool keyIs(std::string_view key, std::string_view wanted) {
  if (key.size() != wanted.size()) return false;
  for (size_t i = 0; i < key.size(); ++i) {
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
    if (lower(key[i]) != lower(wanted[i])) return false;
  }
  return true;
}

// Changes only the bytes A to Z, whatever the locale, so the bytes of UTF-8 letters pass through
// as they are.
std::string lowerAscii(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
  return out;
}

// The value of the first line with key; none when the file cannot be read
// or has no such line.
bool readKey(const std::string& file, std::string_view wanted, std::string& value) {
  if (file.empty()) return false;
  std::string bytes;
  if (!readWholeFile(file, bytes)) return false;
  for (std::string_view line : splitLines(bytes)) {
    size_t eq = line.find('=');
    if (eq == std::string_view::npos || eq == 0) continue;
    if (keyIs(line.substr(0, eq), wanted)) {
      // Further "=" signs belong to the value: "TimersFile=/a=b" gives "/a=b". Without a match,
      // value stays as the caller set it.
      value = line.substr(eq + 1);
      return true;
    }
  }
  return false;
}

// Rewrites the file with each key's line replaced (the first one; later
// ones go) or, when missing, added at the end; every other line stays.
bool writeKeys(const std::string& file, const std::vector<std::pair<std::string, std::string>>& keys) {
  if (file.empty()) return false;
  std::error_code ec;
  std::filesystem::create_directories(std::filesystem::path(file).parent_path(), ec);
  // The return value of create_directories is no test, as it is also false for a folder that
  // already exists; only the error code tells a failure.
  if (ec) return false;
  std::string old;
  (void)readWholeFile(file, old);  // a missing file starts empty
  std::vector<bool> written(keys.size(), false);
  std::string text;
  for (std::string_view line : splitLines(old)) {
    size_t eq = line.find('=');
    // The index one past the keys means that the line belongs to none of them and is copied.
    size_t match = keys.size();
    if (eq != std::string_view::npos && eq != 0)
      for (size_t i = 0; i < keys.size() && match == keys.size(); ++i)
        if (keyIs(line.substr(0, eq), keys[i].first)) match = i;
    if (match == keys.size()) {
      text.append(line).append("\n");
    } else if (!written[match]) {
      text += keys[match].first + "=" + keys[match].second + "\n";
      written[match] = true;
    }
  }
  // Keys not met in the old text follow in the order of the call, so saveSettings on a new file
  // writes OpenPath before SavePath.
  for (size_t i = 0; i < keys.size(); ++i)
    if (!written[i]) text += keys[i].first + "=" + keys[i].second + "\n";
  return bool(writeFileAtomic(file, text));
}


// The lines of the file except those of the given keys; none when it
// cannot be read.
std::vector<std::string> otherLines(const std::string& file, std::initializer_list<std::string_view> keys) {
  std::vector<std::string> kept;
  std::string bytes;
  if (file.empty() || !readWholeFile(file, bytes)) return kept;
  for (std::string_view line : splitLines(bytes)) {
    // Blank lines are dropped here, whereas writeKeys copies them.
    if (line.empty()) continue;
    const size_t eq = line.find('=');
    bool drop = false;
    if (eq != std::string_view::npos && eq != 0)
      for (std::string_view key : keys) drop = drop || keyIs(line.substr(0, eq), key);
    if (!drop) kept.emplace_back(line);
  }
  return kept;
}

bool writeLines(const std::string& file, const std::vector<std::string>& lines) {
  if (file.empty()) return false;
  std::error_code ec;
  std::filesystem::create_directories(std::filesystem::path(file).parent_path(), ec);
  if (ec) return false;
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return bool(writeFileAtomic(file, text));
}

// A line feed within a value would end its line early, and the rest would be read back as a line
// of its own.
bool hasLineBreak(std::string_view value) { return value.find_first_of("\r\n") != std::string_view::npos; }

}  // namespace

std::string settingsFilePath() {
  std::string base;
  if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg) {
    base = xdg;
  } else if (const char* home = std::getenv("HOME"); home && *home) {
    base = std::string(home) + "/.config";
  } else {
    return {};
  }
  // Both branches above take only a non-empty variable, so base has a last character to look at.
  // HOME=/home/u gives /home/u/.config/sendora/sendora.conf.
  if (base.back() != '/') base += '/';
  return base + "sendora/sendora.conf";
}

bool loadSettings(const std::string& file, std::string& savePath, std::string& openPath) {
  if (file.empty()) return false;
  std::string bytes;
  if (!readWholeFile(file, bytes)) return false;
  // Flags, not a test for empty text, mark a key as found: with "SavePath=" above "SavePath=/a/"
  // the first line counts and the result is empty.
  bool haveSave = false;
  bool haveOpen = false;
  std::string save;
  std::string open;
  for (std::string_view line : splitLines(bytes)) {
    size_t eq = line.find('=');
    if (eq == std::string_view::npos || eq == 0) continue;  // no key
    std::string_view key = line.substr(0, eq);
    std::string_view value = line.substr(eq + 1);
    if (!haveSave && keyIs(key, "SavePath")) {
      save = value;
      haveSave = true;
    } else if (!haveOpen && keyIs(key, "OpenPath")) {
      open = value;
      haveOpen = true;
    }
  }
  savePath = save;
  openPath = open;
  return true;
}

bool loadSettings(std::string& savePath, std::string& openPath) {
  return loadSettings(settingsFilePath(), savePath, openPath);
}

// Both folders go into one writeKeys call, so the file is read and replaced once.
bool saveSettings(const std::string& file, const std::string& saveFolder, const std::string& openFolder) {
  return writeKeys(file, {{"OpenPath", openFolder}, {"SavePath", saveFolder}});
}

bool saveSettings(const std::string& saveFolder, const std::string& openFolder) {
  return saveSettings(settingsFilePath(), saveFolder, openFolder);
}

bool backupsEnabled(const std::string& file) {
  std::string value;
  if (!readKey(file, "Backup", value)) return true;
  // Only these four words switch backups off: "OFF" is lowered and matches, while an empty value
  // or "disabled" leaves them on.
  const std::string v = lowerAscii(value);
  return !(v == "off" || v == "no" || v == "false" || v == "0");
}

bool backupsEnabled() { return backupsEnabled(settingsFilePath()); }

bool setBackupsEnabled(const std::string& file, bool enabled) {
  return writeKeys(file, {{"Backup", enabled ? "on" : "off"}});
}

bool setBackupsEnabled(bool enabled) { return setBackupsEnabled(settingsFilePath(), enabled); }

TimersChoice loadTimersChoice(const std::string& settingsFile) {
  TimersChoice choice;
  std::string value;
  if (!readKey(settingsFile, "TimersFile", value) || value.empty()) return choice;
  // The comparison works on a lowered copy, so a file name keeps its case. The whole value must
  // match: "none.conf" is a file.
  if (lowerAscii(value) == "none") {
    choice.kind = TimersChoice::Kind::None;
  } else {
    choice.kind = TimersChoice::Kind::File;
    choice.file = value;
  }
  return choice;
}

TimersChoice loadTimersChoice() { return loadTimersChoice(settingsFilePath()); }

std::string timersFileFor(const TimersChoice& choice, const std::string& listPath) {
  switch (choice.kind) {
    case TimersChoice::Kind::None: return {};
    case TimersChoice::Kind::File: return choice.file;
    case TimersChoice::Kind::Beside: break;
  }
  return timersFileBeside(listPath);
}

}  // namespace sendora::settings

namespace sendora::settings {

std::vector<std::string> readSettingValues(const std::string& file, std::string_view key) {
  std::vector<std::string> values;
  std::string bytes;
  if (file.empty() || !readWholeFile(file, bytes)) return values;
  for (std::string_view line : splitLines(bytes)) {
    const size_t eq = line.find('=');
    if (eq != std::string_view::npos && eq != 0 && keyIs(line.substr(0, eq), key))
      values.emplace_back(line.substr(eq + 1));
  }
  return values;
}

// The lines of key move to the end of the file in the order of values. With "RecentFile=/a" above
// "Backup=on", the values /b and /a give "Backup=on", "RecentFile=/b", "RecentFile=/a".
bool writeSettingValues(const std::string& file, std::string_view key, const std::vector<std::string>& values) {
  if (file.empty()) return false;
  std::vector<std::string> lines = otherLines(file, {key});
  for (const std::string& value : values)
    if (!hasLineBreak(value)) lines.push_back(std::string(key) + "=" + value);
  return writeLines(file, lines);
}

}  // namespace sendora::settings
