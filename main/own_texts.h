// The lines that name this program's maker, its author and his addresses.
// They are the program's own; each keeps the width its page layout was made
// for (the pages place them between fixed lines of text).
#pragma once

#include <string_view>

namespace somnara {

// The one-line title on every page frame and at the head of the manual
// window's title: 45 characters.
inline constexpr std::string_view kVersionLine = "SOMNARA   Version 2.0   (C) ZODIZEVE Software";

// Welcome page 1: the author and the first version (46 characters), and
// where error reports go (46 characters).
inline constexpr std::string_view kAuthorLine = "Dr. Eusebius Mohnfeld im Jahr 1988 (Version 1)";
inline constexpr std::string_view kReportLine = "Nachricht an E. Mohnfeld \374ber die Box MOHNBOX.";

// Welcome page 2: the postal address, indented like "Hier die Adresse:".
inline constexpr std::string_view kAddressLines[3] = {
    "                       Dr. Eusebius Mohnfeld",
    "                       Schlummerweg 12",
    "                       W-9999 G\xE4hnstedt",
};

// Welcome page 3: 59 blanks, the 7-character date, three blanks, the name.
inline constexpr std::string_view kSignatureLine =
    "                                                           11.1993   E. Mohnfeld";

// The manual viewer's address line when the manual is missing.
inline constexpr std::string_view kManualAddressLine = " Dr. Eusebius Mohnfeld, Schlummerweg 12, W-9999 G\xE4hnstedt";

}  // namespace somnara
