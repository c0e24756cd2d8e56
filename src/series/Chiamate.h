#pragma once
// Calls into other subsystems' windows by name: each falls back to this subsystem's own logic (or to
// nothing) while the other window does not offer the procedure.
#include <QString>

class QObject;
class QWidget;

bool haMetodo(const QObject *o, const char *firma); // firma as "caricaSerie()"

// NumeriSerie from SerieCorrente: the main window's caricaSerie, or the same rule here.
void chiamaCaricaSerie();
// Closes the play-slip window when it is open.
void chiudiSchedina();
// Opens the play slip and has it mark the numbers on the clipboard; false when no play slip exists.
bool schedinaDaAppunti();
// The help window at a topic ("Serie", "Gestione serie").
void mostraGuida(const QString &argomento);
// The series archive window, shown and with its list reloaded.
void mostraArchivioSerie();
