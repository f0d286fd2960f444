#!/usr/bin/env bash
# check_po.sh FILE.po: the translation is one msgfmt accepts, with no entry
# left untranslated or fuzzy, and every text one the program's Windows-1252
# font can draw.
set -uo pipefail
po=$1
if ! stats=$(msgfmt --check --statistics -o /dev/null "$po" 2>&1); then
  echo "$stats"
  exit 1
fi
echo "$stats"
case $stats in
  *untranslated* | *fuzzy*) exit 1 ;;
esac
# The German texts are the program's own Windows-1252 bytes: the whole file
# recodes when every English text does.
if ! iconv -f UTF-8 -t CP1252 "$po" >/dev/null; then
  echo "$po: a text Windows-1252 cannot hold"
  exit 1
fi
