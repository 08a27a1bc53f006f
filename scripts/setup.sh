#!/usr/bin/env bash
# Installs what building and testing VESKAR needs on Debian 12. Safe to run again.
set -euo pipefail

packages=(cmake ninja-build g++ pkgconf juce-modules-source libgtest-dev libgmock-dev libbenchmark-dev
          libfftw3-dev ccache xvfb xauth
          # The user guide (the plug-in builds without it): Markdown to PDF, its code font and
          # fontconfig, which finds that font, and the tools its test reads it with.
          pandoc weasyprint fonts-dejavu-core fontconfig poppler-utils)
packages+=("$@")

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if [ ${#missing[@]} -gt 0 ]; then
    SUDO=""
    [ "$(id -u)" -ne 0 ] && SUDO="sudo"
    export DEBIAN_FRONTEND=noninteractive
    $SUDO apt-get update -q
    $SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
fi
