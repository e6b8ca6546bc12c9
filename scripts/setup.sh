#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what the build, the tests and the program need on Debian 12.
# Idempotent: packages already present are skipped, apt is not asked then.
set -euo pipefail

packages=(
  cmake g++ make pkg-config dpkg-dev
  googletest libgtest-dev libgmock-dev
  qt6-base-dev qt6-base-dev-tools qt6-qpa-plugins libqt6opengl6-dev
  qt6-multimedia-dev libqt6multimedia6
  qt6-charts-dev libqt6charts6
  # Playback of every recording layout, tested: wavparse, alawdec and mulawdec
  # are in -good, adpcmdec (IMA ADPCM) and gsmdec (GSM 6.10) in -bad.
  gstreamer1.0-plugins-base gstreamer1.0-plugins-good gstreamer1.0-plugins-bad gstreamer1.0-alsa
  gstreamer1.0-pulseaudio pulseaudio
  qt6-translations-l10n fonts-liberation2
  qt6-l10n-tools # lupdate, which keeps translations/mirtan.ts and checks it
  xvfb xauth fonts-dejavu-core
  locales # the command-line tests make KOI8-R and CP1251 locales from its sources
)

bash "$(dirname "$0")/install-packages.sh" "${packages[@]}"
