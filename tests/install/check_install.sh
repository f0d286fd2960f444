#!/usr/bin/env bash
# The installed tree and the Debian package made from the build folder $1:
# the desktop entry and the metadata pass their validators, the entry names
# the window's class and offers the gentle mode and both languages, the copyright file licenses
# the whole under GPL-3.0-or-later, lintian finds no error in the package, and
# the package holds exactly the installed tree.
set -euo pipefail
build=$(cd "$1" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

DESTDIR="$work/installed" cmake --install "$build" --prefix /usr --strip >/dev/null
tree="$work/installed/usr"
test -x "$tree/bin/somnara"
for f in share/somnara/SOMNARA.TXT share/somnara/BILD/SOMNARA.BMP share/somnara/SAM/WILLKOM.WAV \
         share/somnara/EN/SOMNARA.TXT share/somnara/EN/SAM/WILLKOM.WAV \
         share/man/man6/somnara.6.gz share/man/de/man6/somnara.6.gz \
         share/icons/hicolor/16x16/apps/org.somnara.Somnara.png \
         share/icons/hicolor/256x256/apps/org.somnara.Somnara.png \
         share/icons/hicolor/scalable/apps/org.somnara.Somnara.svg; do
  test -f "$tree/$f" || { echo "not installed: $f"; exit 1; }
done
# The data is only ever read: nothing in it may be writable by others or
# executable.
if find "$tree/share/somnara" -type f \( -perm /022 -o -perm /111 \) | grep .; then
  echo "data files with the wrong permissions"; exit 1
fi

# A machine-readable copyright file whose catch-all paragraph names the
# licence, with the licence's text on Debian systems pointed at; the
# metadata names the same licence.
copyright="$tree/share/doc/somnara/copyright"
catch_all=$(awk -v RS= '/^Files: \*\n/' "$copyright")
if [ "$(head -1 "$copyright")" != 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ] ||
   ! grep -qx 'License: GPL-3.0-or-later' <<<"$catch_all" ||
   ! grep -q '"/usr/share/common-licenses/GPL-3"' "$copyright"; then
  echo "the copyright file does not put every file under GPL-3.0-or-later"; exit 1
fi
if ! grep -qx '  <project_license>GPL-3.0-or-later</project_license>' \
     "$tree/share/metainfo/org.somnara.Somnara.metainfo.xml"; then
  echo "the metadata does not name the licence"; exit 1
fi

entry="$tree/share/applications/org.somnara.Somnara.desktop"
desktop-file-validate "$entry"
# The entry and each of its actions (the gentle mode, no flash) start the
# program with a command line it takes: --help after it opens nothing.
grep '^Exec=' "$entry" | while read -r line; do
  read -r -a words <<<"${line#Exec=}"
  if ! "$tree/bin/${words[0]}" "${words[@]:1}" --help >/dev/null; then
    echo "the desktop entry's $line is a command line the program refuses"; exit 1
  fi
done
if ! grep -qx 'Exec=somnara --gentle' "$entry"; then
  echo "the desktop entry offers no gentle mode"; exit 1
fi
for code in en de; do
  if ! grep -qx "Exec=somnara --language $code" "$entry"; then
    echo "the desktop entry offers no start in the language $code"; exit 1
  fi
done
# Docks group the window with the entry by the window's class, which SDL
# names after the program's file.
if ! grep -qx "StartupWMClass=$(basename "$tree/bin/somnara")" "$entry"; then
  echo "the desktop entry names no StartupWMClass matching the window's class"; exit 1
fi
appstreamcli validate --no-net "$tree/share/metainfo/org.somnara.Somnara.metainfo.xml"
for page in man6/somnara.6.gz de/man6/somnara.6.gz; do
  man --warnings -l "$tree/share/man/$page" 2>&1 >/dev/null | (! grep .)
done

(cd "$build" && cpack -G DEB -B "$work/package" >/dev/null 2>&1)
deb=$(ls "$work"/package/somnara_*.deb)
echo "package: $(basename "$deb"), $(stat -c %s "$deb") bytes"
dpkg-deb -f "$deb" Depends
lintian --tag-display-limit 0 "$deb" >"$work/lintian.txt" 2>&1 || true
grep -v 'running with root privileges' "$work/lintian.txt" || echo "lintian: nothing to report"
if grep -q '^E:' "$work/lintian.txt"; then echo "lintian reports errors"; exit 1; fi

dpkg-deb -x "$deb" "$work/unpacked"
diff -r "$work/installed" "$work/unpacked"
echo "the package holds the installed tree"
