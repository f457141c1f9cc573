// sendora.conf: the folders the open and save dialogs start in, whether
// saves keep backups, and the timers.conf the editor reads for a list.
//
// Lines "Key=value" in the per-user configuration folder
// $XDG_CONFIG_HOME/sendora/ (~/.config/sendora/ when the variable is unset or
// empty): "OpenPath=" + folder, "SavePath=" + folder, "Backup=on|off",
// "TimersFile=" + file or "none". Keys
// are compared without regard to case; the first line of a key counts.
// Writing a key keeps every other line of the file. Every failure is
// silent: the program goes on with the values it had.
#pragma once

#include <string>

namespace snd::app {

// $XDG_CONFIG_HOME/sendora/sendora.conf; empty when neither that variable
// nor HOME is set.
std::string SettingsFilePath();

// Reads the file: the first line whose key (before the first "=") is
// "SavePath" respectively "OpenPath", compared without regard to case,
// gives the value; a missing key gives an empty value. When the file cannot
// be read, savePath and openPath keep their values. True when it was read.
bool LoadSettings(const std::string& file, std::string& savePath, std::string& openPath);
bool LoadSettings(std::string& savePath, std::string& openPath);

// Replaces the file (creating its folder) with the two lines. The folders
// are written as given; the callers pass them with a trailing "/".
bool SaveSettings(const std::string& file, const std::string& saveFolder, const std::string& openFolder);
bool SaveSettings(const std::string& saveFolder, const std::string& openFolder);

// "Backup": whether the first save over a file in a run keeps the file as it
// was as NAME.bak beside it. On unless the value is "off", "no", "false" or
// "0" (any case); on when the file or the key is missing.
bool backupsEnabled(const std::string& file);
bool backupsEnabled();
bool setBackupsEnabled(const std::string& file, bool enabled);
bool setBackupsEnabled(bool enabled);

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

}  // namespace snd::app
