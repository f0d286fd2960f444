/*
 * Holds the storage for the state the phases share, and one function that sets it back to zero or
 * empty.
 */
#include "main/globals.h"

namespace somnara {

// Static storage is zeroed before any code runs, so the numbers need no initialisers.
double D_X, D_Y, D_X1, D_Y1;
double D_KALMERDING;
double D_VOID;
double D_SAMPL;
double D_ABBRUCH;
double D_B;
double D_FENSTER;
double D_C;
double D_SOMNARA;
double D_I;
double D_D;
double D_TASTE;
double D_LANG;
std::int32_t L_R, L_XX, L_YY, L_PS, L_I;
std::int16_t W_C, W_A, W_B;
std::string X_VERSION, X_DATEI, X_S, X_T1, X_T2, X_T3, X_T4, X_T5, X_HANDBUCH;

// A new global must be added here too, or its value outlives the reset.
void reset_globals() {
  D_X = D_Y = D_X1 = D_Y1 = 0;
  D_KALMERDING = D_VOID = D_SAMPL = D_ABBRUCH = D_B = D_FENSTER = D_C = D_SOMNARA = 0;
  D_I = D_D = D_TASTE = D_LANG = 0;
  L_R = L_XX = L_YY = L_PS = L_I = 0;
  W_C = W_A = W_B = 0;
  for (std::string* s : {&X_VERSION, &X_DATEI, &X_S, &X_T1, &X_T2, &X_T3, &X_T4, &X_T5, &X_HANDBUCH}) s->clear();
}

}  // namespace somnara
