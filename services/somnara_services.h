// The screen, sound and input services the program calls: windows and
// drawing, text output, the alert box, pictures and sound, keyboard, timing,
// files and strings. Every operation acts on the services installed with
// ServicesScope (services/runtime.h).
//
// Argument kinds follow the program's conventions: 16-bit integers for
// coordinates, colour, fill and window numbers; byte strings in Windows-1252.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace somnara {

// ---- Windows, drawing and colours -------------------------------------
struct WinRect {
  std::int32_t left = 0, top = 0, width = 0, height = 0;
};

void G_OPENW6(std::int16_t number, std::int16_t x, std::int16_t y, std::int16_t width, std::int16_t height,
              std::int32_t flags);
void G_CLOSEW(std::int16_t number);
WinRect G_GETWINRECT(std::int16_t number);
void G_TITLEW(std::int16_t number, std::string_view title);
void G_CLEARW(std::int16_t number);
void G_COLOR(std::int16_t colour);
void G_BCLOR(std::int16_t colour);
// Sets entry `colour` (0 to 255) of the current window's colour table to an
// RGB colour, as loading a picture sets the entries of its palette.
void set_colour_entry(std::int16_t colour, std::uint8_t red, std::uint8_t green, std::uint8_t blue);
void G_DEFFILL(std::int16_t fill);
void G_LINEMASK(std::int16_t style);
void G_LINEWIDT(std::int16_t width);
void G_GRAPHMODE(std::int16_t mode);
void G_PBOX(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2);
void G_BOX(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2);
void G_RBOX(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2);
void G_LINE(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2);
// The screen size before any window is open, the current window's client
// size afterwards.
std::int16_t G_XRES();
std::int16_t G_YRES();
// The show/hide counter of the mouse pointer; returns the new count.
int G_SHOWCURSOR(bool show);

// ---- Text output ------------------------------------------------------
void G_TEXT(std::int16_t x, std::int16_t y, std::string_view text);
void G_HTAB(std::int16_t column);
void G_VTAB(std::int16_t row);
void G_PRCSTR0(std::string_view text);
void G_PRCSTRCR0(std::string_view text);
void G_PRCHR0(char c);
void G_PRCHRCR0(char c);
void G_PRMKI0(std::string_view two_chars);
void G_PRMKL0(std::string_view four_chars);
void G_PRMKLCR0(std::string_view four_chars);
void G_PRCR0();
void G_PRSVARCR(std::string_view text);
void G_PRSEXP0(std::string_view text);

// ---- Alert dialog -----------------------------------------------------
std::int16_t G_ALERT(std::int16_t icon, std::string_view text, std::int16_t default_button, std::string_view buttons);

// ---- Pictures and sound -----------------------------------------------
std::string G_CCSTRA(std::string_view text);
std::uint16_t G_LOADBMP(std::string_view file_name);
void G_PUTARR(std::int16_t x, std::int16_t y, std::uint16_t bitmap, std::int32_t mode);
void G_FREEBMP(std::uint16_t bitmap);
int G_PLAYSOUND(std::string_view file_name, std::int16_t flags);
void G_SOUND(std::int16_t frequency, std::int16_t duration);

// ---- Keyboard, timing, files and strings ------------------------------
std::string G_INKEYSTR();
std::int32_t G_KEYGET();
void G_PAUSE(std::int16_t ticks);
std::int16_t G_EXIST(std::string_view file_name);
void G_OPEN(std::string_view mode, std::int16_t channel, std::string_view file_name, std::int16_t record_length);
void G_SETFH(std::int16_t channel);
void G_LINEINP(std::string& line);
void G_CLOSE(std::int16_t channel);
std::int32_t G_INSTR(std::string_view text, std::string_view pattern, std::int32_t start);
std::string G_MID2STR(std::string_view text, std::int32_t start, std::int32_t length);
std::int16_t G_SGT(std::string_view a, std::string_view b);
std::string G_SADD1(std::string_view a, std::string_view b);
std::string G_SADD3(std::string_view a, std::string_view b, std::string_view c);
std::string G_POPSADD(std::string_view a, std::string_view b);
[[noreturn]] void G_QUIT();

}  // namespace somnara
