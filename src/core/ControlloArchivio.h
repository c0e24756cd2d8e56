#pragma once
// Checks of a pair of archive files (Lotto.dat, Nazionale.dat) before they replace the archive, and of
// the archive itself at start-up. Every function returns an empty text when the check passes,
// otherwise what is wrong, in Italian.
#include <QByteArray>
#include <QString>

namespace ControlloArchivio {

// Nazionale.dat belongs to Lotto.dat: a whole number of records, one for each draw from 7440 on, each
// with the date of its draw.
QString coerenzaNazionale(const QByteArray &lotto, const QByteArray &nazionale);

// The whole records of Lotto.dat: every draw a real calendar date later than the one before, numbers
// from 0 to 90. The text names the first draw that is not.
QString estrazioni(const QByteArray &lotto);

// The files read as an archive: at least one draw, whole records, the draws as estrazioni() wants them
// and no number twice on one wheel, the Nazionale numbers from 0 to 90 and all different, and the
// Nazionale file coherent with the draws.
QString esamina(const QByteArray &lotto, const QByteArray &nazionale);

// The first draw (from 1) whose date differs between two archives, over the draws both hold; 0 when
// the one continues the other.
qint32 primaDiversa(const QByteArray &lotto, const QByteArray &attuale);

// A draw's date as the messages show it, "dd/mm/yyyy".
QString data(const QByteArray &lotto, qint32 n);

} // namespace ControlloArchivio
