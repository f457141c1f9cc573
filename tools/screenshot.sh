#!/bin/sh
# Renders the main window with a real-looking list to docs/screenshot.png,
# without a display (Qt's offscreen platform). A folder as second argument
# also gets the dialogs and the Twinview page.
set -e
cd "$(dirname "$0")/.."
list=${1:-tests/fixtures/screenshot.conf}
work="${TMPDIR:-/tmp}/sendora-screenshot"
mkdir -p "$work" docs
cp "$list" "$work/channels.conf"
cmake -S . -B build -G Ninja >/dev/null
cmake --build build --target sendora_screenshot -j "${SENDORA_JOBS:-4}" >/dev/null
# A fresh settings folder: the window opens at its first-start size, not as
# the developer left it.
rm -rf "$work/config"
XDG_CONFIG_HOME="$work/config" QT_QPA_PLATFORM=offscreen build/tools/sendora_screenshot "$work/channels.conf" docs/screenshot.png ${2:+"$2"}
echo "wrote docs/screenshot.png"
