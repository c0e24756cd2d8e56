#pragma once
// Arithmetic of the search-interval bar: presets, "Trasla", "Step", the two bars pushing and pulling
// each other, year lists and the date texts. The bar widget only turns these into controls.
#include "core/Records.h"
#include <QString>
#include <QStringList>
#include <optional>

namespace Intervallo {

// Start presets 0..12 ("1 mese" .. "07-01-1871"): relative ones count draws back from the latest.
struct PresetInizio
{
    const char *caption;
    int valore;     // N draws (relative) or a draw number (fixed)
    bool relativo;
};
constexpr int NumeroPresetInizio = 13;
const PresetInizio &presetInizio(int i);
// The start a preset sets, never before draw 1 (an archive shorter than the preset starts at 1).
int inizioDelPreset(int i, int totale);
// The preset whose start equals `inizio` (relative ones first), or -1.
int presetInizioCorrispondente(int inizio, int totale);

// End presets 0..7 ("Tutte" .. "Tutte-18"): draws before the latest.
constexpr int NumeroPresetFine = 8;
int distanzaPresetFine(int i);
QString captionPresetFine(int i);
int presetFineCorrispondente(int fine, int totale);
// The new end of an end preset, or nothing when it would fall before the start.
std::optional<int> fineDelPreset(int i, int inizio, int totale);

struct Valori
{
    int inizio = 1;
    int fine = 1;
    bool operator==(const Valori &o) const { return inizio == o.inizio && fine == o.fine; }
};

// "Trasla": the interval moves back by its own length and ends on its old first draw; when the new
// start would fall before draw 1 the start stays, so the interval becomes the old first draw alone.
Valori trasla(Valori v);
// "Step": the new start, or nothing when it would leave 1..totale (the interval then stays).
std::optional<int> step(int inizio, int conteggio, int passo, int totale);

// A saved start brought within 1..totale (1 on an archive with no draws).
int inizioValido(int salvato, int totale);
// How many draws the interval holds, both ends included: 0 for the empty interval of an archive with
// no draws (start and end 0).
int quanteEstrazioni(int inizio, int fine);

// "sab", "dom", ...: the first three letters of the Italian weekday name; empty for an invalid date.
QString giornoBreve(int giorno, int mese, int anno);
// "sab 07/01/1871"
QString dataEstesa(const RecordEstrazione &r);
// "Inizio: sab 07/01/1871 ( 1 )"; while the thumb is dragged the parentheses carry no inner blanks.
QString etichetta(const QString &prefisso, const RecordEstrazione &r, int numero, bool trascinamento = false);
// Status-bar panel: " Ultima Estrazione : sab 2/1/2010 "
QString pannelloUltimaEstrazione(const RecordEstrazione &r);
QString pannelloTotale(int totale);

// The years 1871 .. ultimoAnno as four-digit texts (position p holds 1871 + p).
constexpr int PrimoAnno = 1871;
QStringList anni(int ultimoAnno);
// The first draw (from 1) of the year, or 0 when the archive holds none of it.
int primaEstrazioneDellAnno(const QString &percorsoLotto, int totale, int anno);

} // namespace Intervallo
