// sendora.conf: the folders the open and save dialogs start in.
//
// Two lines, "OpenPath=" + folder and "SavePath=" + folder, in the per-user
// configuration folder $XDG_CONFIG_HOME/sendora/ (~/.config/sendora/ when
// the variable is unset or empty). Every failure is silent: the program
// goes on with the values it had.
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

}  // namespace snd::app
