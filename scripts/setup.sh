#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, but only those
# that are missing, so a second run costs nothing.
set -euo pipefail

packages=(g++ cmake ninja-build pkgconf libgtest-dev libgmock-dev libmd-dev
  qt6-base-dev qt6-qpa-plugins libgl-dev fonts-dejavu-core clang-format
  clang libclang-rt-14-dev pgn-extract qt6-translations-l10n dpkg-dev desktop-file-utils lintian)

# A package works once its files are unpacked and configured, whether or
# not one of its triggers is still pending (an apt run under way, or one cut
# short: "triggers-pending", "triggers-awaited") and whatever is wanted of
# it next (held, or to be removed). One that is half installed, unpacked
# but not configured, or half configured (its configuration failed) does
# not: apt-get install mends it. One line per architecture it is there for.
missing=()
for p in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}\n' "$p" 2>/dev/null) || true
  grep -qE '^[a-z]+ ok (installed|triggers-pending|triggers-awaited)$' <<<"$status" ||
    missing+=("$p")
done

if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""
  if [ "$(id -u)" -ne 0 ]; then
    # Installing needs root: without sudo, the user is told what to give root.
    if ! command -v sudo >/dev/null; then
      echo "Missing packages: ${missing[*]}" >&2
      echo "Installing them needs root, and sudo is not installed. As root, run" >&2
      echo "  apt-get update && apt-get install --no-install-recommends ${missing[*]}" >&2
      echo "and start this again." >&2
      exit 1
    fi
    SUDO="sudo"
  fi
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
