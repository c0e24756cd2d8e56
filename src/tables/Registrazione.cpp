/*
 * Registers the PersonaliF window under its name, with a factory that builds it parentless.
 */
#include "core/RegistroFinestre.h"
#include "core/Sottosistemi.h"
#include "tables/PersonaliF.h"

void registraFinestreTabelle(RegistroFinestre &r)
{
    r.registra(QStringLiteral("PersonaliF"), [] { return new PersonaliF; }, QStringLiteral("mnuFormazioniPersonali"));
}
