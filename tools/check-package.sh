#!/usr/bin/env bash
# Builds the .deb from a configured and built tree (cpack -G DEB) and checks
# it as a user's machine would take it:
#   - its contents: both programs, the desktop entry, the icons, the
#     metainfo, the MIME type, the manual pages, the translations and the
#     copyright in their FHS places, and nothing outside /usr;
#   - its Depends name the Qt runtime, and each of them is a package this
#     machine has;
#   - dpkg installs and removes it in a throw-away root (its own dpkg
#     database), and the installed programs answer --version;
#   - the installed metainfo passes appstreamcli validate, the manual pages
#     render without a warning, and lintian finds no error or warning;
#   - the licence (GPL-2.0-or-later) is named by LICENSE, the copyright file,
#     the metainfo and the first line of every C++ source; the desktop entry and the MIME type speak German too.
# Usage: tools/check-package.sh BUILD_DIR
set -uo pipefail
build=${1:?usage: tools/check-package.sh BUILD_DIR}
source_dir=$(cd "$(dirname "$0")/.." && pwd)
errors=0
fail() { echo "package check: $*" >&2; errors=$((errors + 1)); }

rm -rf "$build/package"
if ! (cd "$build" && cpack -G DEB >/dev/null); then
  echo "package check: cpack -G DEB failed" >&2
  exit 1
fi
deb=$(ls "$build"/package/sendora_*.deb 2>/dev/null | head -n 1)
[ -n "$deb" ] || { echo "package check: no .deb in $build/package" >&2; exit 1; }
echo "built $deb"

version=$(sed -n 's/^project(sendora VERSION \([0-9.]*\).*/\1/p' "$source_dir/CMakeLists.txt")
appstream_id=$(sed -n 's/^SENDORA_APPSTREAM_ID:STRING=//p' "$build/CMakeCache.txt")

# --- contents ---
contents=$(dpkg-deb --contents "$deb" | awk '{print $6}' | sed 's#^\./#/#; s#/$##')
expected=(
  /usr/bin/sendora
  /usr/bin/sendora-cli
  /usr/share/applications/sendora.desktop
  /usr/share/icons/hicolor/scalable/apps/sendora.svg
  /usr/share/icons/hicolor/16x16/apps/sendora.svg
  "/usr/share/metainfo/$appstream_id.metainfo.xml"
  /usr/share/mime/packages/sendora.xml
  /usr/share/man/man1/sendora.1.gz
  /usr/share/man/man1/sendora-cli.1.gz
  /usr/share/doc/sendora/copyright
  /usr/share/doc/sendora/changelog.Debian.gz
)
# Each catalogue of translations/ is installed where the program looks.
for ts in "$source_dir"/translations/sendora_*.ts; do
  [ -e "$ts" ] && expected+=("/usr/share/sendora/translations/$(basename "${ts%.ts}").qm")
done
for path in "${expected[@]}"; do
  grep -qxF "$path" <<<"$contents" || fail "missing $path"
done
while IFS= read -r path; do
  case "$path" in
    /usr | /usr/bin/* | /usr/bin | /usr/share | /usr/share/*) ;;
    *) fail "outside /usr/bin and /usr/share: $path" ;;
  esac
done <<<"$contents"

# --- control data ---
[ "$(dpkg-deb -f "$deb" Version)" = "$version-1" ] || fail "Version $(dpkg-deb -f "$deb" Version), not $version-1"
depends=$(dpkg-deb -f "$deb" Depends)
for pkg in libqt6core6 libqt6gui6 libqt6widgets6 libqt6svg6; do
  grep -qE "(^|, )$pkg( |,|$)" <<<"$depends" || fail "Depends lacks $pkg: $depends"
done
for dep in $(sed 's/([^)]*)//g; s/,/ /g' <<<"$depends"); do
  [ "$(dpkg-query -W -f='${db:Status-Status}' "$dep" 2>/dev/null)" = installed ] ||
    fail "Depends names $dep, which this machine does not have"
done

# --- install into a throw-away root with its own dpkg database ---
root=$(mktemp -d "${TMPDIR:-/tmp}/sendora-root.XXXXXX")
mkdir -p "$root/var/lib/dpkg/updates" "$root/var/lib/dpkg/info"
: >"$root/var/lib/dpkg/status"
# The dependencies live in the machine's own database, not in this one.
if dpkg --root="$root" --force-depends --force-not-root -i "$deb" >"$root/dpkg.log" 2>&1; then
  [ "$(dpkg-query --admindir="$root/var/lib/dpkg" -W -f='${db:Status-Status}' sendora)" = installed ] ||
    fail "dpkg -i did not leave sendora installed"
  [ "$("$root/usr/bin/sendora-cli" --version)" = "sendora-cli $version" ] || fail "installed sendora-cli --version"
  [ "$(env -u DISPLAY -u WAYLAND_DISPLAY "$root/usr/bin/sendora" --version)" = "sendora $version" ] ||
    fail "installed sendora --version"
  # The desktop entry claims only types the package declares, never a general
  # one (text/plain would make sendora every text file's program).
  for type in $(sed -n 's/^MimeType=//p' "$root/usr/share/applications/sendora.desktop" | tr ';' ' '); do
    grep -qF "<mime-type type=\"$type\">" "$root/usr/share/mime/packages/sendora.xml" ||
      fail "the desktop entry lists $type, which the package does not declare"
  done
  "$root/usr/bin/sendora-cli" check "$source_dir/tests/fixtures/mixed.conf" >/dev/null
  [ $? -le 3 ] || fail "installed sendora-cli check did not run"
  if command -v appstreamcli >/dev/null; then
    appstreamcli validate --no-net --pedantic "$root/usr/share/metainfo/$appstream_id.metainfo.xml" >"$root/as.log" 2>&1 ||
      { cat "$root/as.log" >&2; fail "appstreamcli validate"; }
  fi
  if command -v man >/dev/null; then
    for page in sendora sendora-cli; do
      warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$root/usr/share/man/man1/$page.1.gz" 2>&1 >/dev/null)
      [ -z "$warnings" ] || fail "man $page: $warnings"
      LC_ALL=C.UTF-8 man -l "$root/usr/share/man/man1/$page.1.gz" 2>/dev/null | grep -q "EXIT STATUS" ||
        fail "man $page has no EXIT STATUS"
    done
    # Every command of sendora-cli --help is in its manual page.
    page=$(LC_ALL=C.UTF-8 MANWIDTH=200 man -l "$root/usr/share/man/man1/sendora-cli.1.gz" 2>/dev/null)
    for command in $("$root/usr/bin/sendora-cli" --help | sed -n 's/^  sendora-cli \([a-z0-9]*\) .*/\1/p'); do
      grep -q "^ *sendora-cli $command" <<<"$page" || fail "sendora-cli.1 lacks the command $command"
    done
  fi
  # The licence, in the forms each file takes it.
  grep -qx 'License: GPL-2+' "$root/usr/share/doc/sendora/copyright" ||
    fail "the copyright file does not name GPL-2+"
  grep -qF '/usr/share/common-licenses/GPL-2' "$root/usr/share/doc/sendora/copyright" ||
    fail "the copyright file does not point to /usr/share/common-licenses/GPL-2"
  grep -qF '<project_license>GPL-2.0-or-later</project_license>' \
    "$root/usr/share/metainfo/$appstream_id.metainfo.xml" || fail "the metainfo has no project_license GPL-2.0-or-later"
  # German beside the English texts a desktop shows.
  for key in 'Name\[de\]' 'GenericName\[de\]' 'Comment\[de\]'; do
    grep -q "^$key=." "$root/usr/share/applications/sendora.desktop" || fail "the desktop entry has no $key"
  done
  grep -q '<comment xml:lang="de">.' "$root/usr/share/mime/packages/sendora.xml" ||
    fail "the MIME type has no German comment"
  if dpkg --root="$root" --force-not-root -r sendora >>"$root/dpkg.log" 2>&1; then
    left=$(find "$root/usr" -type f 2>/dev/null | head -n 3)
    [ -z "$left" ] || fail "dpkg -r left $left"
  else
    cat "$root/dpkg.log" >&2
    fail "dpkg -r failed"
  fi
else
  cat "$root/dpkg.log" >&2
  fail "dpkg -i into a throw-away root failed"
fi
rm -rf "$root"

# --- the sources' licence ---
cmp -s "$source_dir/LICENSE" /usr/share/common-licenses/GPL-2 || fail "LICENSE is not the text of the GPL version 2"
# Every C++ source names it in its first line.
spdx='// SPDX-License-Identifier: GPL-2.0-or-later'
while IFS= read -r f; do
  [ "$(head -n 1 "$source_dir/$f")" = "$spdx" ] || fail "$f does not begin with '$spdx'"
done < <(cd "$source_dir" && find app ui model export cli settings tools tests bench -type f \
           \( -name '*.cpp' -o -name '*.h' -o -name '*.h.in' \) | sort)

# --- lintian ---
if command -v lintian >/dev/null; then
  # Not for Debian's archive: there is no ITP bug for a first upload to close.
  report=$(lintian --fail-on error,warning --suppress-tags initial-upload-closes-no-bugs "$deb" 2>&1)
  status=$?
  grep -v 'running with root privileges' <<<"$report"
  [ $status -eq 0 ] || fail "lintian found errors or warnings (above)"
else
  echo "package check: lintian is not installed; skipped"
fi

if [ "$errors" -gt 0 ]; then
  echo "package check: $errors problem(s) with $deb" >&2
  exit 1
fi
echo "package check: $deb is fine"
