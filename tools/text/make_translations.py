#!/usr/bin/env python3
"""make_translations.py <en.mo> <out.cpp>: the compiled English texts as a
C++ table for services/text/translation.h.

msgfmt has checked the catalogue already. Here every German text and every
English one is encoded to Windows-1252, the program's character set; a text
that has no such spelling stops the build. The spoken texts (context
"voice ...") are not shown on the screen and stay out of the table."""

import gettext
import sys

VOICE = "voice "


def cp1252(text, what):
    try:
        return text.encode("cp1252")
    except UnicodeEncodeError as e:
        sys.exit(f"make_translations: {what} {text!r} has no Windows-1252 spelling ({e.reason})")


def literal(data):
    # Octal escapes have at most three digits, so a following digit is safe.
    out = []
    for b in data:
        if b in (0x22, 0x5C) or b < 0x20 or b > 0x7E or b == 0x3F:
            out.append("\\%03o" % b)
        else:
            out.append(chr(b))
    return '"' + "".join(out) + '"'


def main():
    if len(sys.argv) != 3:
        sys.exit("usage: make_translations.py <en.mo> <out.cpp>")
    with open(sys.argv[1], "rb") as f:
        catalogue = gettext.GNUTranslations(f)
    entries = []
    for key, english in catalogue._catalog.items():
        if not isinstance(key, str) or key == "":
            continue  # plural forms (none here) and the header
        context, _, german = key.rpartition("\x04")
        if context.startswith(VOICE):
            continue
        entries.append((cp1252(context, "context"), cp1252(german, "German text"), cp1252(english, "English text")))
    entries.sort()
    with open(sys.argv[2], "w", encoding="ascii") as out:
        out.write("// Made by tools/text/make_translations.py from po/en.po; do not edit.\n")
        out.write('#include "services/text/translation.h"\n\n')
        out.write("namespace somnara {\nnamespace {\n\n")
        out.write("constexpr Translation kEnglish[] = {\n")
        for context, german, english in entries:
            out.write(f"    {{{literal(context)}, {literal(german)}, {literal(english)}}},\n")
        if not entries:
            out.write('    {"", "", ""},\n')
        out.write("};\n\n}  // namespace\n\n")
        size = "std::size(kEnglish)" if entries else "0"
        out.write(f"std::span<const Translation> english_texts() {{ return {{kEnglish, {size}}}; }}\n\n")
        out.write("}  // namespace somnara\n")


main()
