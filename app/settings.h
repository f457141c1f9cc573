// sendora.conf: the folders the open and save dialogs start in, and the
// timers.conf the editor reads for a list.
//
// Lines "OpenPath=" + folder and "SavePath=" + folder, in the per-user
// configuration folder $XDG_CONFIG_HOME/sendora/ (~/.config/sendora/ when
// the variable is unset or empty). Every failure is silent: the program
// goes on with the values it had.
#pragma once

#include <string>
#include <string_view>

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

// Replaces the file (creating its folder): the two folder lines, then every
// other line the file had (other settings stay). The folders are written as
// given; the callers pass them with a trailing "/".
bool SaveSettings(const std::string& file, const std::string& saveFolder, const std::string& openFolder);
bool SaveSettings(const std::string& saveFolder, const std::string& openFolder);

// "TimersFile=": which timers.conf the editor reads (never writes) for a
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
