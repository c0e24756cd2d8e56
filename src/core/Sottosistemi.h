#pragma once
// Each subsystem registers its windows with the window registry; the main window calls these once at
// start-up.
class RegistroFinestre;

void registraFinestreArchivio(RegistroFinestre &r);
void registraFinestreStatistiche(RegistroFinestre &r);
void registraFinestreSistemi(RegistroFinestre &r);
void registraFinestreSerie(RegistroFinestre &r);
void registraFinestreTabelle(RegistroFinestre &r);
void registraFinestreSchedine(RegistroFinestre &r);
void registraFinestraOpzioni(RegistroFinestre &r); // core/Opzioni.cpp
