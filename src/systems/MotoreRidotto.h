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
// Reads the whole table; false when it is missing, cannot be read or is larger than its limit
// (FileSicuro::Massimo::Immediati), with the cause in `motivo` (Italian).
bool LeggiTabellaImmediati(const QString &percorso, QByteArray &dati, QString *motivo = nullptr);

// One column line: exactly ten positions, each in 1..n and all different, in decimal digits
// separated by single blanks (blanks after the tenth are passed over). False for anything else.
bool LeggiRigaImmediati(const QByteArray &riga, int n, std::array<std::uint8_t, 10> &posizioni);
// The same check, telling what is wrong with the line (Italian); empty for a good line.
QString MotivoRigaImmediati(const QByteArray &riga, int n, std::array<std::uint8_t, 10> &posizioni);

struct EsitoImmediati : EsitoMotore
{
    bool errore = false;     // a column line that does not follow the format
    int rigaErrata = 0;      // its line number in the table (1-based)
    QString motivo;          // what is wrong with it
    qint32 righeSezione = 0; // column lines of the section
    int rigaTitolo = 0;      // the line of the section's title; 0 when no section has the title
    int rigaSimile = 0;      // with no section: the first line that differs from the title only by
                             // blanks around it or by upper and lower case
};

// Develops the section titled `titolo` of the table held in `tabella` over the chosen numbers
// `elementi` (any order: positions name them in ascending order). The first pass counts and checks
// the section's lines (a malformed line refuses the whole section before anything is developed) and
// sets the progress maximum to the count + 1; the second filters each column, in the order of its
// positions, and appends the accepted ones to `colonne`. No section with the title: nothing
// developed, no error. Progress and live count move at 255, 511, 767, ... developed lines.
EsitoImmediati SviluppaImmediati(const QByteArray &tabella, const QString &titolo, const std::vector<int> &elementi,
                                 const FiltroCompilato &filtro, ColonneSviluppate *colonne, const GanciMotore &ganci);
