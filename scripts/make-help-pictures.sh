#!/usr/bin/env bash
# Draws the pictures of the help book anew: tools/help_drawings.cpp builds the small
# constructions as drawing files, the program itself exports each as PNG (`vorlik
# --export`), and ImageMagick cuts away the empty margin. The pictures are committed in
# src/ui/help/bilder/; run this after changing a construction or the way objects draw:
#     scripts/make-help-pictures.sh [BUILD_DIR]
set -euo pipefail
src="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$src/build}"
out="$src/src/ui/help/bilder"
# The system's ImageMagick, not a stand-in that may come first on PATH.
convert=/usr/bin/convert
[ -x "$convert" ] || { echo "ImageMagick (/usr/bin/convert) fehlt" >&2; exit 1; }

cmake --build "$build" --target vorlik vorlik_help_drawings >/dev/null
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
"$build/vorlik_help_drawings" "$work"
mkdir -p "$out"
for geo in "$work"/*.GEO; do
  name="$(basename "$geo" .GEO)"
  QT_QPA_PLATFORM=offscreen "$build/vorlik" --export "$geo" "$work/$name.png"
  # The constructions lie in the middle of the 800 × 600 drawing area: cut out that part
  # (lines run on to the area's edges), trim what stays white and give a margin of 10
  # pixels; no time stamps in the file, so an unchanged picture stays byte for byte the same.
  "$convert" "$work/$name.png" -crop 360x290+220+190 +repage -trim +repage \
    -bordercolor white -border 10 \
    -define png:exclude-chunks=date,time -strip "$out/$name.png"
done
ls "$out"
