// Stand-ins for the induction, waking and closing phases until they are
// written; each returns at once, so a run goes from the last-chance question
// straight to the end.
#include "closing/closing_pages.h"
#include "closing/waking.h"
#include "induction/induction.h"

namespace somnara {

void P_SOMNARA() {}
void P_WECKEN() {}
void P_SCHLUSS() {}

}  // namespace somnara
