// SPDX-License-Identifier: GPL-2.0-or-later
// sendora.conf: the folders the open and save dialogs start in, whether
// saves keep backups, the timers.conf the editor reads for a list, the
// recent files and the window's layout.
//
// Lines "Key=value" in the per-user configuration folder
// $XDG_CONFIG_HOME/sendora/ (~/.config/sendora/ when the variable is unset or
// empty): "OpenPath=" + folder, "SavePath=" + folder, "Backup=on|off",
// "TimersFile=" + file or "none", "RecentFile=" + file (one line each, the
// latest first), "WindowGeometry" and "SplitterState". Keys are compared
// without regard to case; the first line of a key counts. Writing a key
// keeps every other line of the file. Every failure is silent: the program
// goes on with the values it had.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace sendora::settings {

// $XDG_CONFIG_HOME/sendora/sendora.conf; empty when neither that variable
// nor HOME is set.
std::string settingsFilePath();

// Reads the file: the first line whose key (before the first "=") is
// "SavePath" respectively "OpenPath", compared without regard to case,
// gives the value; a missing key gives an empty value. When the file cannot
// be read, savePath and openPath keep their values. True when it was read.
bool loadSettings(const std::string& file, std::string& savePath, std::string& openPath);
bool loadSettings(std::string& savePath, std::string& openPath);

// Replaces the file (creating its folder) with the two lines. The folders
// are written as given; the callers pass them with a trailing "/".
bool saveSettings(const std::string& file, const std::string& saveFolder, const std::string& openFolder);
bool saveSettings(const std::string& saveFolder, const std::string& openFolder);

// "Backup": whether the first save over a file in a run keeps the file as it
// was as NAME.bak beside it. On unless the value is "off", "no", "false" or
// "0" (any case); on when the file or the key is missing.
bool backupsEnabled(const std::string& file);
bool backupsEnabled();
bool setBackupsEnabled(const std::string& file, bool enabled);
bool setBackupsEnabled(bool enabled);

// Every value of key, in the order of the file (keys compared without
// regard to case); none when the file cannot be read.
std::vector<std::string> readSettingValues(const std::string& file, std::string_view key);
// Replaces the lines of key with one line per value (none removes the key),
// keeping every other line. A value holding a line break is left out.
bool writeSettingValues(const std::string& file, std::string_view key, const std::vector<std::string>& values);
// "TimersFile": which timers.conf the editor reads (never writes) for a
// list. Missing or empty: the timers.conf beside the list's file; "none"
// (any case): none; anything else: the file it names.
struct TimersChoice {
  enum class Kind { Beside, None, File };
  Kind kind = Kind::Beside;
  std::string file;  // for File
};
// An unreadable settings file gives the default (Beside).
TimersChoice loadTimersChoice(const std::string& settingsFile);
TimersChoice loadTimersChoice();
// The file to read for a list opened from listPath; empty for none.
std::string timersFileFor(const TimersChoice& choice, const std::string& listPath);

}  // namespace sendora::settings
