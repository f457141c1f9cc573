// sendora.conf: the folders the open and save dialogs start in, the recent
// files and the window's layout.
//
// Lines of "key=value" in the per-user configuration folder
// $XDG_CONFIG_HOME/sendora/ (~/.config/sendora/ when the variable is unset
// or empty): "OpenPath=" + folder and "SavePath=" + folder first, then
// other keys ("RecentFile", one line each, the latest first;
// "WindowGeometry", "SplitterState"). Writing one key keeps the lines of
// the others. Every failure is silent: the program goes on with the
// values it had.
#pragma once

#include <string>
#include <string_view>
#include <vector>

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

// Every value of key, in the order of the file (keys compared without
// regard to case); none when the file cannot be read.
std::vector<std::string> readSettingValues(const std::string& file, std::string_view key);
// Replaces the lines of key with one line per value (none removes the key),
// keeping every other line. A value holding a line break is left out.
bool writeSettingValues(const std::string& file, std::string_view key, const std::vector<std::string>& values);

}  // namespace snd::app
