// The program's global state. Reals are D_, 32-bit integers L_, 16-bit
// integers W_, strings X_ (Windows-1252 bytes). All start as 0 or empty.
#pragma once

#include <cstdint>
#include <string>

namespace somnara {

extern double D_X, D_Y, D_X1, D_Y1;
extern double D_KALMERDING;
extern double D_VOID;
extern double D_SAMPL;
extern double D_ABBRUCH;
extern double D_B;
extern double D_FENSTER;
extern double D_C;
extern double D_SOMNARA;
extern double D_I;
extern double D_D;
extern double D_TASTE;
extern double D_LANG;
extern std::int32_t L_R, L_XX, L_YY, L_PS, L_I;
extern std::int16_t W_C, W_A, W_B;
extern std::string X_VERSION, X_DATEI, X_S, X_T1, X_T2, X_T3, X_T4, X_T5, X_HANDBUCH;

// Back to the values before the main program runs.
void reset_globals();

// A real or 32-bit value handed to a 16-bit argument: truncated toward zero.
inline std::int16_t i16(double v) { return static_cast<std::int16_t>(static_cast<std::int32_t>(v)); }
inline std::int16_t i16(std::int32_t v) { return static_cast<std::int16_t>(v); }

}  // namespace somnara
