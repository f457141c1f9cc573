/*
 * Keeps settings as "Key=value" lines in one text file and goes back to the disk on each call,
 * with nothing cached in between. Readers load the whole file and compare the text before the
 * first "=" of each line; writers rebuild the full text in memory and hand it to WriteFileAtomic.
 * Keys with one value go through writeKeys, which edits lines in place, while writeSettingValues
 * handles a key that may stand on several lines. Overloads without a file argument ask
 * SettingsFilePath each time, and its empty result makes reads give their defaults and writes
 * return false.
 */
#include "app/settings.h"

#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include "model/textio.h"
#include "model/vdr_timers.h"

namespace snd::app {

namespace {

// Folds only A to Z, so the result does not depend on the locale and other bytes must match
// exactly. Nothing is trimmed: the line "Backup =on" has the seven-byte key "Backup ", which the
// length test turns away.
bool KeyIs(std::string_view key, std::string_view wanted) {
  if (key.size() != wanted.size()) return false;
  for (size_t i = 0; i < key.size(); ++i) {
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
    if (lower(key[i]) != lower(wanted[i])) return false;
  }
  return true;
}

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
  if (!ReadWholeFile(file, bytes)) return false;
  for (std::string_view line : SplitLines(bytes)) {
    size_t eq = line.find('=');
    if (eq == std::string_view::npos || eq == 0) continue;
    if (KeyIs(line.substr(0, eq), wanted)) {
      // Everything after the first "=" belongs to the value, further "=" included:
      // "TimersFile=/a=b" gives "/a=b". When the function returns false, value is left untouched.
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
  // A folder that already exists makes this return false without an error, so ec decides and not
  // the return value.
  std::filesystem::create_directories(std::filesystem::path(file).parent_path(), ec);
  if (ec) return false;
  std::string old;
  (void)ReadWholeFile(file, old);  // a missing file starts empty
  // With Backup=on to write, the lines "Backup=off", "x", "Backup=no" become "Backup=on", "x": the
  // new line takes the place of the first match.
  std::vector<bool> written(keys.size(), false);
  std::string text;
  for (std::string_view line : SplitLines(old)) {
    size_t eq = line.find('=');
    // keys.size() stands for no match: with two keys, 0 or 1 names the key found and 2 has the
    // line copied unchanged.
    size_t match = keys.size();
    if (eq != std::string_view::npos && eq != 0)
      for (size_t i = 0; i < keys.size() && match == keys.size(); ++i)
        if (KeyIs(line.substr(0, eq), keys[i].first)) match = i;
    if (match == keys.size()) {
      text.append(line).append("\n");
    } else if (!written[match]) {
      text += keys[match].first + "=" + keys[match].second + "\n";
      written[match] = true;
    }
  }
  for (size_t i = 0; i < keys.size(); ++i)
    if (!written[i]) text += keys[i].first + "=" + keys[i].second + "\n";
  return bool(WriteFileAtomic(file, text));
}


// The lines of the file except those of the given keys; none when it
// cannot be read.
std::vector<std::string> OtherLines(const std::string& file, std::initializer_list<std::string_view> keys) {
  std::vector<std::string> kept;
  std::string bytes;
  if (file.empty() || !ReadWholeFile(file, bytes)) return kept;
  for (std::string_view line : SplitLines(bytes)) {
    // Blank lines are dropped here, whereas writeKeys copies them.
    if (line.empty()) continue;
    const size_t eq = line.find('=');
    bool drop = false;
    // A line without "=" or with nothing before it has no key, so it can't match and is kept.
    if (eq != std::string_view::npos && eq != 0)
      for (std::string_view key : keys) drop = drop || KeyIs(line.substr(0, eq), key);
    if (!drop) kept.emplace_back(line);
  }
  return kept;
}

bool WriteLines(const std::string& file, const std::vector<std::string>& lines) {
  if (file.empty()) return false;
  std::error_code ec;
  std::filesystem::create_directories(std::filesystem::path(file).parent_path(), ec);
  if (ec) return false;
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return bool(WriteFileAtomic(file, text));
}

// A value with a line break would run on into a further line of the file, which could then be read
// as another key.
bool HasLineBreak(std::string_view value) { return value.find_first_of("\r\n") != std::string_view::npos; }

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
  // back() needs a non-empty string, which both branches above ensure. "/home/u/.config" gains a
  // "/" first; a base that ends in one is not given a second.
  if (base.back() != '/') base += '/';
  return base + "sendora/sendora.conf";
}

bool LoadSettings(const std::string& file, std::string& savePath, std::string& openPath) {
  if (file.empty()) return false;
  std::string bytes;
  if (!ReadWholeFile(file, bytes)) return false;
  // Flags and not a test for empty text, because an empty "SavePath=" is a found value too and
  // must keep a later line from replacing it.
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
  // Assigned only once the file has been read, so the early returns leave the caller's values
  // alone.
  savePath = save;
  openPath = open;
  return true;
}

bool LoadSettings(std::string& savePath, std::string& openPath) {
  return LoadSettings(SettingsFilePath(), savePath, openPath);
}

bool SaveSettings(const std::string& file, const std::string& saveFolder, const std::string& openFolder) {
  // The parameters come save folder first, the keys open folder first. Both are plain strings, so
  // the compiler would not notice a swap.
  return writeKeys(file, {{"OpenPath", openFolder}, {"SavePath", saveFolder}});
}

bool SaveSettings(const std::string& saveFolder, const std::string& openFolder) {
  return SaveSettings(SettingsFilePath(), saveFolder, openFolder);
}

bool backupsEnabled(const std::string& file) {
  std::string value;
  if (!readKey(file, "Backup", value)) return true;
  const std::string v = lowerAscii(value);
  // The value is not trimmed, so "Backup= off" with a space leaves backups on.
  return !(v == "off" || v == "no" || v == "false" || v == "0");
}

bool backupsEnabled() { return backupsEnabled(SettingsFilePath()); }

bool setBackupsEnabled(const std::string& file, bool enabled) {
  return writeKeys(file, {{"Backup", enabled ? "on" : "off"}});
}

bool setBackupsEnabled(bool enabled) { return setBackupsEnabled(SettingsFilePath(), enabled); }

TimersChoice loadTimersChoice(const std::string& settingsFile) {
  TimersChoice choice;
  std::string value;
  if (!readKey(settingsFile, "TimersFile", value) || value.empty()) return choice;
  if (lowerAscii(value) == "none") {
    choice.kind = TimersChoice::Kind::None;
  } else {
    choice.kind = TimersChoice::Kind::File;
    // Takes the value as written; only the comparison with "none" uses the lower-case copy, since
    // file names can depend on case.
    choice.file = value;
  }
  return choice;
}

TimersChoice loadTimersChoice() { return loadTimersChoice(SettingsFilePath()); }

std::string timersFileFor(const TimersChoice& choice, const std::string& listPath) {
  switch (choice.kind) {
    case TimersChoice::Kind::None: return {};
    case TimersChoice::Kind::File: return choice.file;
    // Leaves the switch for the return below, the one case that needs listPath.
    case TimersChoice::Kind::Beside: break;
  }
  return timersFileBeside(listPath);
}

}  // namespace snd::app

namespace snd::app {

// Unlike readKey this collects each line of the key, in file order, with repeated and empty values
// kept.
std::vector<std::string> readSettingValues(const std::string& file, std::string_view key) {
  std::vector<std::string> values;
  std::string bytes;
  if (file.empty() || !ReadWholeFile(file, bytes)) return values;
  for (std::string_view line : SplitLines(bytes)) {
    const size_t eq = line.find('=');
    if (eq != std::string_view::npos && eq != 0 && KeyIs(line.substr(0, eq), key))
      values.emplace_back(line.substr(eq + 1));
  }
  return values;
}

// The key's old lines go and the new ones are added at the end in the order of values, so an empty
// vector removes the key. A value with a line break is left out without making the call fail.
bool writeSettingValues(const std::string& file, std::string_view key, const std::vector<std::string>& values) {
  if (file.empty()) return false;
  std::vector<std::string> lines = OtherLines(file, {key});
  for (const std::string& value : values)
    if (!HasLineBreak(value)) lines.push_back(std::string(key) + "=" + value);
  return WriteLines(file, lines);
}

}  // namespace snd::app
