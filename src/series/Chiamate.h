#pragma once
// What the series windows ask of the play slip.
#include <QString>

// Closes the play-slip window when it is open.
void chiudiSchedina();
// Opens the play slip and has it mark the numbers on the clipboard; false when no play slip exists.
bool schedinaDaAppunti();
