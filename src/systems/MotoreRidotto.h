#pragma once
// `SviluppaImmediati`: the reduced systems, read from the text table "Impostazioni\Immediati".
//
// A section of the table is a title line equal to a catalogue entry, one line per column (ten
// positions 1..n into the chosen numbers in ascending order, separated by single blanks) and the end
// line "***" (a section without it runs to the end of the file). Only the first section with the
// selected title is used; every other line is never interpreted.
#include "systems/MotoreIntegrale.h"
#include <QByteArray>
#include <QString>
#include <array>
#include <cstdint>
#include <vector>

class ColonneSviluppate;

// Relative to the program folder.
inline const QString TabellaImmediatiRelativa = QStringLiteral("Impostazioni\\Immediati");
// A table beyond this size is refused rather than loaded.
constexpr qint64 MassimaTabellaImmediati = qint64(64) * 1024 * 1024;

// Reads the whole table; false when it is missing, cannot be read or is larger than the limit.
bool LeggiTabellaImmediati(const QString &percorso, QByteArray &dati, QString *errore = nullptr);

// One column line: exactly ten positions, each in 1..n and all different, in decimal digits
// separated by single blanks (blanks after the tenth are passed over). False for anything else.
bool LeggiRigaImmediati(const QByteArray &riga, int n, std::array<std::uint8_t, 10> &posizioni);

struct EsitoImmediati : EsitoMotore
{
    bool errore = false;     // a column line that does not follow the format
    int rigaErrata = 0;      // its line number in the table (1-based)
    qint32 righeSezione = 0; // column lines of the section
};

// Develops the section titled `titolo` of the table held in `tabella` over the chosen numbers
// `elementi` (any order: positions name them in ascending order). The first pass counts and checks
// the section's lines (a malformed line refuses the whole section before anything is developed) and
// sets the progress maximum to the count + 1; the second filters each column, in the order of its
// positions, and appends the accepted ones to `colonne`. No section with the title: nothing
// developed, no error. Progress and live count move at 255, 511, 767, ... developed lines.
EsitoImmediati SviluppaImmediati(const QByteArray &tabella, const QString &titolo, const std::vector<int> &elementi,
                                 const FiltroCompilato &filtro, ColonneSviluppate *colonne, const GanciMotore &ganci);
