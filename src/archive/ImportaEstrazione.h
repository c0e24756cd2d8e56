#pragma once
// Reading a draw out of text: the clipboard grammar, the scan of the web page with the latest draw,
// and the check of an entered draw before it is stored. Texts are only scanned: no value read from
// them is used before it has been checked, and long digit runs never overflow.
#include "core/Records.h"
#include <QByteArray>
#include <QString>
#include <array>

namespace Importa {

constexpr int CelleRuote = NumeroRuote * PosizioniRuota; // 50: wheel w, position p at (w-1)*5 + (p-1)
constexpr int CelleNazionale = PosizioniRuota;

// The number a cell's text begins with (0 when it does not begin with a digit); capped so that it
// never overflows, far above any valid number.
int valoreCella(const QString &testo);
// Not empty and between 1 and 90.
bool cellaValida(const QString &testo);

// Texts of the 55 entry cells; an empty text is an empty cell.
struct Celle
{
    std::array<QString, CelleRuote> ruote;
    std::array<QString, CelleNazionale> nazionale;
};

// The clipboard grammar. Cells for which no run comes stay empty; `valido` when all 55 are valid.
struct EsitoAppunti
{
    Celle celle;
    bool valido = false;
};
EsitoAppunti leggiAppunti(const QString &testo);

// The web page: the date of the draw and the text cut out of it for the clipboard.
struct EsitoPagina
{
    bool ok = false; // false: the connection error (no date, a fourth date field, a value over 32767)
    int giorno = 0;
    int mese = 0;
    int anno = 0;
    qsizetype inizio = -1;  // 0-based position of the date's first digit
    QByteArray testoRuote;
    QByteArray testoNazionale;
    // Every number cut out of the page is 0 (at least one was): a page that shows the draw before its
    // numbers are out. Nothing of it is entered.
    bool senzaNumeri = false;
    QString testoAppunti() const; // wheel text then Nazionale text, bytes read as Windows-1252
};
EsitoPagina leggiPagina(const QByteArray &pagina);

// The check of "Salva Estrazione". On failure `griglia` (1 draw grid, 3 Nazionale row), `riga` and
// `colonna` give the cell the check stopped on; on success the numbers are in the two records.
struct EsitoControllo
{
    bool ok = false;
    int griglia = 0;
    int riga = 0;
    int colonna = 0;
    RecordEstrazione estrazione;
    qint16 nazionale[CelleNazionale] = {};
};
// Without `conNazionale` the Nazionale row takes no part (a corrected draw before 7440).
EsitoControllo controllaInserimento(const Celle &celle, bool conNazionale = true);

} // namespace Importa
