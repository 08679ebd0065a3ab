#!/usr/bin/env bash
# Installs the built program into a scratch prefix and checks what a desktop finds there:
# the program and its help, the desktop entry, the AppStream data, the icons and the MIME
# types of drawing and macro files.
set -euo pipefail
build="$1"
src="$(cd "$(dirname "$0")/.." && pwd)"
prefix="$(mktemp -d)"
trap 'rm -rf "$prefix"' EXIT

cmake --install "$build" --prefix "$prefix" >/dev/null

for f in bin/vorlik share/vorlik/vorlik.hlp share/vorlik/bilder/mittelsenkrechte.png \
         share/applications/de.vorlik.Vorlik.desktop \
         share/metainfo/de.vorlik.Vorlik.metainfo.xml \
         share/mime/packages/de.vorlik.Vorlik.xml \
         share/icons/hicolor/scalable/apps/vorlik.svg \
         share/icons/hicolor/48x48/apps/vorlik.png \
         share/icons/hicolor/256x256/apps/vorlik.png \
         share/doc/vorlik/copyright; do
  [ -f "$prefix/$f" ] || { echo "missing after install: $f" >&2; exit 1; }
done
# Every picture the help book shows lies beside it.
for picture in $(grep -o 'src="bilder/[^"]*"' "$prefix/share/vorlik/vorlik.hlp" | cut -d'"' -f2); do
  [ -f "$prefix/share/vorlik/$picture" ] || { echo "missing after install: $picture" >&2; exit 1; }
done

desktop-file-validate "$prefix/share/applications/de.vorlik.Vorlik.desktop"
appstreamcli validate --no-net --pedantic "$prefix/share/metainfo/de.vorlik.Vorlik.metainfo.xml" \
  | grep -v -E 'developer-name-tag-deprecated|^$' || true
appstreamcli validate --no-net "$prefix/share/metainfo/de.vorlik.Vorlik.metainfo.xml" >/dev/null

# The MIME database built from the installed types knows both globs and the magic rule.
update-mime-database "$prefix/share/mime" >/dev/null 2>&1
grep -q 'application/x-vorlik-drawing:\*\.geo' "$prefix/share/mime/globs2"
grep -q 'application/x-vorlik-macro:\*\.mak' "$prefix/share/mime/globs2"
grep -q 'application/x-vorlik-drawing' "$prefix/share/mime/magic"

# The installed program runs and names its version.
"$prefix/bin/vorlik" --version | grep -q '^Vorlik '
"$prefix/bin/vorlik" --help | grep -q -- '--text ZEICHNUNG.GEO'
echo "install: all checks passed"
