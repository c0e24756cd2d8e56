#include "core/RegistroFinestre.h"
#include "core/Sottosistemi.h"
#include "series/Serie.h"

void registraFinestreSerie(RegistroFinestre &r)
{
    // The series search windows (Ricerca2) are many; the archive window opens them itself.
    // Born inside the main window's area, so that the registry makes them child windows.
    r.registra(QStringLiteral("Serie"), [] { return new Serie(Finestre().area()); }, QStringLiteral("mnuGestioneSerie"));
}
