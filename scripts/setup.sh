#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, but only those
# that are missing, so a second run costs nothing.
set -euo pipefail

packages=(g++ cmake ninja-build pkgconf libgtest-dev libgmock-dev libmd-dev
  qt6-base-dev qt6-qpa-plugins libgl-dev fonts-dejavu-core clang-format
  clang libclang-rt-14-dev pgn-extract qt6-translations-l10n dpkg-dev desktop-file-utils lintian)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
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
