#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Sets the machine up for the Windows build and its tests under wine:
# the cross-compiler and wine (apt-get), the Qt kit for mingw-w64 in
# /opt/qtw (from ../shared/windows), GoogleTest built for mingw, and a wine
# prefix of the tests' own. Idempotent: every step is skipped when its
# result is already there, so a second run takes a second or two.
# The GoogleTest build and the wine prefix live in MIRTAN_WINDOWS_CACHE.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
kit_archive="${MIRTAN_WINDOWS_KIT:-$root/../shared/windows/qt6.4.2-mingw64-posix.tar.xz}"
kit=/opt/qtw
cache="${MIRTAN_WINDOWS_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/mirtan-windows}"

packages=(
  cmake ninja-build
  g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix
  # The host tools (moc, uic, rcc) of the kit's very Qt version, 6.4.2.
  qt6-base-dev qt6-base-dev-tools
  googletest
  # The tests run under wine, with wine's Tahoma, Liberation Sans and DejaVu.
  wine64 fonts-wine fonts-liberation2 fonts-dejavu-core
  # Wine's PulseAudio driver plays to a null sink of a private server.
  pulseaudio
  # The installer and the portable zip; python3 compares the two builds' output.
  nsis zip python3
)

# fonts-wine is a recommendation of wine's, named above; the rest of wine's
# recommendations (32-bit wine, desktop integration) are not needed.
bash "$root/scripts/install-packages.sh" "${packages[@]}"

sudo_cmd=()
[ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)

mkdir -p "$cache"

# The kit: unpacked again only when the archive differs from the one that
# was unpacked last (its digest is kept beside the cache), or when the
# folder was unpacked by hand and does not match the archive.
kit_digest="$(sha256sum "$kit_archive" | cut -d' ' -f1)"
kit_stamp="$cache/kit.sha256"
if [ ! -f "$kit_stamp" ] || [ "$(cat "$kit_stamp")" != "$kit_digest" ] || [ ! -d "$kit" ]; then
  if [ ! -d "$kit" ] || ! tar -C "$(dirname "$kit")" -dJf "$kit_archive" >/dev/null 2>&1; then
    echo "setup-windows: unpacking the Qt kit into $kit"
    fresh="$(dirname "$kit")/.qtw-unpacking"
    "${sudo_cmd[@]}" rm -rf "$fresh"
    "${sudo_cmd[@]}" mkdir -p "$fresh"
    "${sudo_cmd[@]}" tar -C "$fresh" -xJf "$kit_archive"
    "${sudo_cmd[@]}" rm -rf "$kit"
    "${sudo_cmd[@]}" mv "$fresh/qtw" "$kit"
    "${sudo_cmd[@]}" rmdir "$fresh"
  fi
  echo "$kit_digest" >"$kit_stamp"
fi

# GoogleTest for mingw, from the distribution's source; rebuilt only when
# that source's version changes.
gtest_version="$(dpkg-query -W -f='${Version}' googletest)"
gtest_stamp="$cache/gtest-mingw/version"
if [ ! -f "$gtest_stamp" ] || [ "$(cat "$gtest_stamp")" != "$gtest_version" ]; then
  echo "setup-windows: building GoogleTest $gtest_version for mingw"
  rm -rf "$cache/gtest-build" "$cache/gtest-mingw"
  cmake -G Ninja -S /usr/src/googletest -B "$cache/gtest-build" \
    -DCMAKE_TOOLCHAIN_FILE="$kit/mingw64.cmake" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$cache/gtest-mingw" -Dgtest_force_shared_crt=ON >/dev/null
  cmake --build "$cache/gtest-build" >/dev/null
  cmake --install "$cache/gtest-build" >/dev/null
  rm -rf "$cache/gtest-build"
  echo "$gtest_version" >"$gtest_stamp"
fi

# The tests' wine prefix, made once (wineboot takes a quarter of a minute).
if [ ! -f "$cache/wineprefix/system.reg" ]; then
  echo "setup-windows: creating the wine prefix"
  # No Mono or Gecko: nothing here needs .NET or a browser, and their
  # installers would ask.
  WINEPREFIX="$cache/wineprefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" wineboot -i >/dev/null 2>&1
  WINEPREFIX="$cache/wineprefix" wineserver -w
fi
