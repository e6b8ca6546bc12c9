#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Makes mirtan.ico, the Windows programs' icon, from app/mirtan.svg: the
# sizes Windows asks for (16 to 256 pixels), each a PNG image inside the ICO
# file, as Windows reads them since Vista. The icon is kept in the tree so
# that the Windows build needs no SVG renderer (neither the Qt kit nor the
# build machine has one); run this again after changing the SVG.
# Needs rsvg-convert (librsvg2-bin) and python3.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
svg="$here/../../app/mirtan.svg"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
sizes=(16 20 24 32 40 48 64 256)
for size in "${sizes[@]}"; do
  rsvg-convert --width "$size" --height "$size" --output "$work/$size.png" "$svg"
done
python3 - "$here/mirtan.ico" "${sizes[@]/#/$work/}" <<'PY'
import struct, sys
out, pngs = sys.argv[1], [p + ".png" for p in sys.argv[2:]]
images = [open(p, "rb").read() for p in pngs]
header = struct.pack("<HHH", 0, 1, len(images))  # reserved, type 1 = icon, count
offset = len(header) + 16 * len(images)
entries, data = b"", b""
for image in images:
    width, height = struct.unpack(">II", image[16:24])  # from the PNG's IHDR
    # 0 stands for 256 in the one-byte width and height.
    entries += struct.pack("<BBBBHHII", width % 256, height % 256, 0, 0, 1, 32, len(image), offset + len(data))
    data += image
open(out, "wb").write(header + entries + data)
PY
echo "made $here/mirtan.ico"
