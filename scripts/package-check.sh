#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian package and proves it on a fresh Debian 12: a minimal
# system made by debootstrap (kept in build-pkg/root between runs) installs the
# package with apt, then the program starts on the demo card under Xvfb and
# must still be running after a few seconds. Needs root and a Debian mirror,
# which it takes from this machine's own apt sources.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$root/build-pkg"
system="$build/root"
bash "$root/scripts/setup.sh"
command -v debootstrap >/dev/null || apt-get install -y -qq debootstrap

cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DMIRTAN_BUILD_TESTS=OFF -DMIRTAN_BUILD_BENCH=OFF >/dev/null
cmake --build "$build" --parallel "$(nproc)" --target mirtan
(cd "$build" && cpack >/dev/null)
package="$(ls "$build"/mirtan_*_amd64.deb)"

# The mirror of this machine's main archive: the first URI of its deb822
# sources (or of sources.list) that is not the security archive.
mirror() {
  local uris
  uris="$( { cat /etc/apt/sources.list.d/*.sources 2>/dev/null || true; } | sed -n 's/^URIs:[[:space:]]*//p' | tr ' ' '\n'
    { cat /etc/apt/sources.list 2>/dev/null || true; } \
      | sed -n 's/^deb[[:space:]]\+\(\[[^]]*\][[:space:]]\+\)\?\([^[:space:]]\+\).*/\2/p')"
  grep -v -- '-security' <<<"$uris" | sed -n '/./{p;q}' | grep .
}
if [ ! -x "$system/usr/bin/apt-get" ]; then
  source_uri="$(mirror)" || { echo "no Debian mirror in this machine's apt sources"; exit 1; }
  debootstrap --variant=minbase bookworm "$system" "$source_uri"
fi
cp /etc/resolv.conf "$system/etc/resolv.conf"
cp "$package" "$system/tmp/mirtan.deb"
mkdir -p "$system/tmp/card"
cp -r "$root/examples/card/." "$system/tmp/card/"
mount -t proc proc "$system/proc"
trap 'umount "$system/proc"' EXIT
chroot "$system" bash -c 'apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq /tmp/mirtan.deb xvfb xauth >/dev/null'
# Started on the demo card, the program waits at its first message box.
chroot "$system" bash -c 'cd /tmp/card && timeout 8 xvfb-run -a mirtan' >"$build/started.log" 2>&1 && status=0 || status=$?
if [ "$status" -ne 124 ]; then
  echo "mirtan did not stay up (exit $status):"; cat "$build/started.log"; exit 1
fi
echo "package installs and starts: $(basename "$package")"
