#!/bin/sh
# The Debian packages the build needs (the compiler aside): installs the missing ones when it may
# (as root, or with sudo at hand), and otherwise stops with the one apt-get line that installs them.
# ZEL_PREREQ_DRY_RUN=1 only says what it would do.
set -u

required="cmake pkg-config libncurses-dev libpng-dev libsixel-dev libgtest-dev libbenchmark-dev tmux"
optional="ninja-build"

# Not a Debian system: the README lists what to install.
command -v dpkg-query >/dev/null 2>&1 || exit 0

installed() {
  dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q "ok installed"
}

missing=""
missing_required=""
for p in $required; do
  installed "$p" || { missing="$missing $p"; missing_required="$missing_required $p"; }
done
for p in $optional; do
  installed "$p" || missing="$missing $p"
done
[ -z "$missing" ] && exit 0

if [ -n "${ZEL_PREREQ_DRY_RUN:-}" ]; then
  echo "would install:$missing"
  exit 0
fi


if [ "$(id -u)" = 0 ]; then
  echo "Installing the packages ZELMARO needs:$missing" >&2
  apt-get update && DEBIAN_FRONTEND=noninteractive apt-get install -y $missing && exit 0
elif command -v sudo >/dev/null 2>&1 && sudo -n true 2>/dev/null; then
  echo "Installing the packages ZELMARO needs:$missing" >&2
  sudo apt-get update && sudo DEBIAN_FRONTEND=noninteractive apt-get install -y $missing && exit 0
fi

# Without the optional ones the build still goes (make instead of ninja).
[ -z "$missing_required" ] && exit 0
echo "ZELMARO cannot be built without these packages. Install them with:" >&2
echo "  sudo apt-get install$missing" >&2
exit 1
