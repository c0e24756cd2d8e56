#pragma once
// The reason of a failed system call in words the user reads: every message of the program is Italian,
// so no text of the C library's (English) reaches a message box.
#include <QString>

// The cause for an errno value, in lower case, to follow "Impossibile ... :". An unlisted value gives
// "errore di sistema n. <value>".
QString CausaErrore(int codice);
