#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Packs a Windows build (scripts/build-windows.sh) for users:
#   mirtan-<version>-setup.exe  the installer (NSIS, packaging/windows/mirtan.nsi)
#   mirtan-<version>-win64.zip  the same folder to run from anywhere, a card
#                               reader's stick included
#   mirtan-<version>-debug/     the binaries' debugging information, one
#                               <file>.debug each, kept out of both packages
# The folder holds mirtan.exe (the window), mirtan-cli.exe (the command line
# for cmd.exe, PowerShell and scripts), the Qt and compiler DLLs and plug-ins
# they load (the kit's deploy script), the guide with its pictures, and the
# licences with where the sources are. The binaries are stripped: the kit's
# DLLs keep their symbol tables, which would double the size.
#
# usage: scripts/windows-package.sh [BUILD_DIR [OUT_DIR]]
#   BUILD_DIR  the Windows build, default build-win/ (both programs built)
#   OUT_DIR    where the packages go, default BUILD_DIR/package/
# The version is the CMake project's, from the build. Needs the Qt kit
# (QTW, default /opt/qtw), mingw-w64's binutils, nsis and zip.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$(realpath "${1:-$root/build-win}")"
out="${2:-$build/package}"
kit="${QTW:-/opt/qtw}"
tools=x86_64-w64-mingw32

for program in mirtan mirtan-cli; do
  if [ ! -f "$build/app/$program.exe" ]; then
    echo "windows-package: $build/app/$program.exe is missing: build it first (scripts/build-windows.sh)" >&2
    exit 1
  fi
done
version="$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")"
if [ -z "$version" ]; then
  echo "windows-package: no project version in $build/CMakeCache.txt" >&2
  exit 1
fi
# Windows' version resources take four numbers.
IFS=. read -r -a parts <<<"$version"
while [ "${#parts[@]}" -lt 4 ]; do parts+=(0); done
version4="$(IFS=.; echo "${parts[*]:0:4}")"

name="mirtan-$version"
mkdir -p "$out"
out="$(realpath "$out")"
stage="$out/$name"
debug="$out/$name-debug"
rm -rf "$stage" "$debug" "$out/$name-setup.exe" "$out/$name-win64.zip"

# The programs and everything they load, found by the kit's script from
# their imports; both programs import the same DLLs.
for program in mirtan mirtan-cli; do
  QTW="$kit" bash "$kit/bin/qt-deploy-mingw.sh" "$build/app/$program.exe" "$stage" >/dev/null
done

mkdir -p "$stage/doc" "$stage/licenses"
cp "$root/docs/guide.md" "$stage/doc/"
cp -r "$root/docs/screenshots" "$stage/doc/"
cp "$root/LICENSE" "$stage/licenses/GPL-3.0.txt"
cp /usr/share/common-licenses/LGPL-3 "$stage/licenses/LGPL-3.0.txt"
cp /usr/share/doc/gcc-mingw-w64-x86-64-posix-runtime/copyright "$stage/licenses/gcc-runtime.txt"
cp /usr/share/doc/mingw-w64-common/copyright "$stage/licenses/mingw-w64.txt"
cp "$root/packaging/windows/licenses.txt" "$stage/licenses/README.txt"

# Stripped, each with a link to its debugging file by name, which a debugger
# finds when the file is put beside the binary.
while IFS= read -r -d '' binary; do
  relative="${binary#"$stage"/}"
  mkdir -p "$(dirname "$debug/$relative")"
  "$tools-objcopy" --only-keep-debug "$binary" "$debug/$relative.debug"
  "$tools-strip" --strip-unneeded "$binary"
  (cd "$(dirname "$debug/$relative")" && "$tools-objcopy" --add-gnu-debuglink="$(basename "$relative").debug" "$binary")
done < <(find "$stage" -type f \( -name '*.exe' -o -name '*.dll' \) -print0)

(cd "$out" && zip -q -r -X "$name-win64.zip" "$name")

# The installer's lists of what it installs and what its uninstaller removes:
# every file by name, folders from the deepest, so that nothing else goes.
lists="$(mktemp -d)"
trap 'rm -rf "$lists"' EXIT
windows_path() { printf '%s' "$1" | tr '/' '\\'; }
(
  cd "$stage"
  find . -type d | sed 's|^\./\{0,1\}||' | sort | while IFS= read -r folder; do
    echo "SetOutPath \"\$INSTDIR${folder:+\\$(windows_path "$folder")}\""
    find "./$folder" -maxdepth 1 -type f | sort | while IFS= read -r file; do
      echo "File \"$stage/${file#./}\""
    done
  done >"$lists/files.nsh"
  find . -type f | sed 's|^\./||' | sort | while IFS= read -r file; do
    echo "Delete \"\$INSTDIR\\$(windows_path "$file")\""
  done >"$lists/unfiles.nsh"
  find . -mindepth 1 -type d | sed 's|^\./||' | sort -r | while IFS= read -r folder; do
    echo "RMDir \"\$INSTDIR\\$(windows_path "$folder")\""
  done >>"$lists/unfiles.nsh"
)
makensis -V2 -INPUTCHARSET UTF8 \
  -DVERSION="$version" -DVERSION4="$version4" \
  -DICON="$root/packaging/windows/mirtan.ico" \
  -DFILES="$lists/files.nsh" -DUNFILES="$lists/unfiles.nsh" \
  -DOUTFILE="$out/$name-setup.exe" \
  "$root/packaging/windows/mirtan.nsi"

echo "windows-package: $(du -h "$out/$name-setup.exe" | cut -f1) $out/$name-setup.exe"
echo "windows-package: $(du -h "$out/$name-win64.zip" | cut -f1) $out/$name-win64.zip"
echo "windows-package: $(du -sh "$debug" | cut -f1) $debug (not shipped)"
