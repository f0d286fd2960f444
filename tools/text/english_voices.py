#!/usr/bin/env python3
"""english_voices.py <en.mo> <voice dir> <out dir> <name>...: the English
words of the spoken samples, one <name>.txt each in <out dir>, from the
catalogue's entries with the context "voice <name>".

Each entry's German must still be the text of <voice dir>/<name>.txt (blanks
at the ends aside): a German voice changed since its translation stops the
build, as does a voice without an English entry."""

import gettext
import pathlib
import sys


def main():
    if len(sys.argv) < 4:
        sys.exit("usage: english_voices.py <en.mo> <voice dir> <out dir> <name>...")
    mo, voice_dir, out_dir = (pathlib.Path(a) for a in sys.argv[1:4])
    with open(mo, "rb") as f:
        catalogue = gettext.GNUTranslations(f)
    by_context = {}
    for key, english in catalogue._catalog.items():
        if isinstance(key, str) and "\x04" in key:
            context, german = key.split("\x04", 1)
            by_context[context] = (german, english)
    out_dir.mkdir(parents=True, exist_ok=True)
    for name in sys.argv[4:]:
        german = (voice_dir / f"{name}.txt").read_text(encoding="utf-8")
        entry = by_context.get(f"voice {name}")
        if entry is None:
            sys.exit(f"english_voices: no English for the voice {name} (msgctxt \"voice {name}\")")
        if entry[0].strip() != german.strip():
            sys.exit(f"english_voices: the English of {name} translates {entry[0].strip()!r}, "
                     f"but the voice now says {german.strip()!r}")
        (out_dir / f"{name}.txt").write_text(entry[1].strip() + "\n", encoding="utf-8")


main()
