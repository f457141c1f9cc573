#!/bin/sh
# Renders the main window with a real-looking list to docs/screenshot.png,
# without a display (Qt's offscreen platform).
set -e
cd "$(dirname "$0")/.."
list=${1:-tests/fixtures/screenshot.conf}
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build --target sendora_screenshot -j4 >/dev/null
mkdir -p docs
QT_QPA_PLATFORM=offscreen build/tools/sendora_screenshot "$list" docs/screenshot.png
echo "wrote docs/screenshot.png"
