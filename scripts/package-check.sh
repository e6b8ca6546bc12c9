#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian package the distribution's way and proves it:
# - dpkg-buildpackage from debian/, in a copy of the tree under build-pkg/
#   (it builds inside its source folder and writes the packages beside it,
#   so neither the worktree nor its parent folder gets its artefacts);
# - lintian --pedantic: any error or warning fails, the tags left are printed
#   with their overrides (debian/*lintian-overrides say why each one stays);
# - appstreamcli and desktop-file-validate on the files the package installs;
# - on a fresh Debian 12 made by debootstrap (kept in build-pkg/root between
#   runs) apt installs the package, "man mirtan" shows the page, and the
#   program starts on the demo card under Xvfb and is still running after a
#   few seconds.
# Needs root and a Debian mirror, which it takes from this machine's own apt
# sources. The packages and the checkers' reports end up in build-pkg/.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$root/build-pkg"
system="$build/root"
bash "$root/scripts/setup.sh"

# The packaging tools, installed once.
tools=(debhelper dpkg-dev fakeroot lintian appstream desktop-file-utils debootstrap)
bash "$root/scripts/install-packages.sh" "${tools[@]}"

# The tree as git sees it (tracked and new files, none it ignores).
source="$build/source/mirtan"
rm -rf "$build/source"
mkdir -p "$source"
(cd "$root" && git ls-files -z --cached --others --exclude-standard) \
  | tar -C "$root" --null --ignore-failed-read -T - -cf - | tar -C "$source" -xf -
(cd "$source" && DEB_BUILD_OPTIONS="parallel=$(nproc)" dpkg-buildpackage -us -uc -b) >"$build/dpkg-buildpackage.log" 2>&1 \
  || { tail -40 "$build/dpkg-buildpackage.log"; echo "dpkg-buildpackage failed: $build/dpkg-buildpackage.log"; exit 1; }
rm -f "$build"/*.deb "$build"/*.changes "$build"/*.buildinfo
mv "$build/source"/*.deb "$build/source"/*.changes "$build/source"/*.buildinfo "$build/"
changes="$(ls "$build"/mirtan_*_amd64.changes)"
package="$(ls "$build"/mirtan_*_amd64.deb)"
# Warnings of the compiler under the distribution's flags (the package build
# does not make them errors): said here, so that they get mended.
if grep -E '\.(cpp|h):[0-9]+:[0-9]+: warning:' "$build/dpkg-buildpackage.log"; then
  echo "the package build warns (above)"; exit 1
fi

lintian --pedantic -I -E --show-overrides --fail-on error,warning "$changes" | tee "$build/lintian.txt" \
  || { echo "lintian fails the package"; exit 1; }

# The metadata as installed.
installed="$build/installed"
rm -rf "$installed"
dpkg-deb -x "$package" "$installed"
appstreamcli validate --no-net "$installed"/usr/share/metainfo/*.metainfo.xml
desktop-file-validate "$installed"/usr/share/applications/*.desktop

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
# Installed afresh on every run; man-db to read the page as a user would.
chroot "$system" bash -c 'export DEBIAN_FRONTEND=noninteractive; dpkg --purge mirtan >/dev/null 2>&1 || true
  apt-get update -qq && apt-get install -y -qq /tmp/mirtan.deb xvfb xauth man-db >/dev/null'
chroot "$system" env LC_ALL=C.UTF-8 MANPAGER=cat MANWIDTH=80 man mirtan >"$build/man.txt" 2>&1 \
  || { cat "$build/man.txt"; echo "man mirtan fails on the installed system"; exit 1; }
grep -q '^ *mirtan check CARD' "$build/man.txt" || { cat "$build/man.txt"; echo "man mirtan shows no page"; exit 1; }
# Started on the demo card, the program waits at its first message box.
chroot "$system" bash -c 'cd /tmp/card && timeout 8 xvfb-run -a mirtan' >"$build/started.log" 2>&1 && status=0 || status=$?
if [ "$status" -ne 124 ]; then
  echo "mirtan did not stay up (exit $status):"; cat "$build/started.log"; exit 1
fi
echo "package built, checked and installed; man mirtan works; it starts: $(basename "$package")"
