// Recoding a text between character sets, for the tools that turn UTF-8
// sources into the program's Windows-1252 bytes and back.
#pragma once

#include <string>

// False when the text holds a character the target set cannot show.
bool recode(const char* to, const char* from, const std::string& text, std::string& out);
