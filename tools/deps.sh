# shellcheck shell=bash
# The Debian 12 packages sendora needs to build, test and run, in one place.
# Sourced by ./run and ./test; add a package here and both pick it up.

# What ./run installs: what the product (both programs, the translations,
# the package) needs to build and run.
SENDORA_DEBIAN_PACKAGES=(
  # build
  cmake ninja-build g++
  # the editor
  qt6-base-dev qt6-tools-dev qt6-tools-dev-tools qt6-svg-dev qt6-qpa-plugins libgl-dev
  # the translations: lupdate and lrelease, and Qt's own German for its dialogs
  qt6-l10n-tools qt6-translations-l10n
  # GUI tests and running the editor without a display
  xvfb xauth
)

# Needed by ./test alone: the tests and benchmarks; the fuzz build's compiler
# and libFuzzer's runtime; the comparison of the VDR check with VDR itself
# (tests/vdr) runs Debian's VDR and builds its test plugin against VDR's
# headers, and feeds it lists that libdvbv5's dvb-format-convert (dvb-tools)
# writes from Debian's scan tables. ./run does not install a recorder on the
# user's machine.
SENDORA_TEST_PACKAGES=(googletest libgtest-dev libgmock-dev libbenchmark-dev
  clang libclang-rt-14-dev
  vdr vdr-dev pkg-config dvb-tools dtv-scan-tables
  # the package check (tools/check-package.sh): dpkg-shlibdeps for the .deb's
  # Depends, and the checks of what it installs
  dpkg-dev lintian appstream man-db
  # the naming check of ./test (run-clang-tidy)
  clang-tidy)

# Installs whichever of SENDORA_DEBIAN_PACKAGES (and any extra names given)
# are missing. Does nothing, and needs no network, when all are present.
sendora_install_deps() {
  local pkg status
  local -a missing=()
  for pkg in "${SENDORA_DEBIAN_PACKAGES[@]}" "$@"; do
    status=$(dpkg-query -W -f='${db:Status-Status}' "$pkg" 2>/dev/null || true)
    [ "$status" = installed ] || missing+=("$pkg")
  done
  [ ${#missing[@]} -eq 0 ] && return 0

  echo "Installing missing Debian packages: ${missing[*]}"
  local -a asroot=()
  if [ "$(id -u)" -ne 0 ]; then
    if ! command -v sudo >/dev/null 2>&1; then
      echo "error: these packages are missing and this is not root (no sudo either): ${missing[*]}" >&2
      return 1
    fi
    # No password prompt where nobody can answer one (CI, no terminal).
    if [ "${CI:-}" = true ] || [ ! -t 0 ]; then asroot=(sudo -n); else asroot=(sudo); fi
  fi
  export DEBIAN_FRONTEND=noninteractive
  "${asroot[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -q || return 1
  "${asroot[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q "${missing[@]}" || return 1
}

# Number of parallel build jobs; SENDORA_JOBS overrides.
sendora_jobs() {
  echo "${SENDORA_JOBS:-$(nproc)}"
}

# Configures dir with the given options, starting afresh when it was made
# by another generator.
sendora_configure() {
  local dir=$1
  shift
  if [ -f "$dir/CMakeCache.txt" ] && ! grep -q '^CMAKE_GENERATOR:INTERNAL=Ninja$' "$dir/CMakeCache.txt"; then
    rm -rf "$dir"
  fi
  cmake -S . -B "$dir" -G Ninja "$@"
}

# The normal build that ./run starts and ./test checks first.
SENDORA_NORMAL_BUILD=(-DCMAKE_BUILD_TYPE=RelWithDebInfo)

# Whether dir was configured (by Ninja, as sendora_configure keeps it) with
# the option ON.
sendora_configured_on() {
  local cache=$1/CMakeCache.txt option=$2
  grep -q '^CMAKE_GENERATOR:INTERNAL=Ninja$' "$cache" 2>/dev/null && grep -qx "$option:BOOL=ON" "$cache"
}
