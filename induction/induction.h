// The induction: suggestion phases, countdown and eyes-closed phase.
#pragma once

namespace somnara {

// Runs the induction; returns when it has ended, regularly or by a key.
void P_SOMNARA();

}  // namespace somnara
