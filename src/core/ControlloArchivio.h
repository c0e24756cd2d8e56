#pragma once
// What a valid archive is, in one place: the start, restore, download, publishing, every backup and
// every writer of the archive apply these rules. Every function returns an empty text when the check
// passes, otherwise what is wrong, in Italian.
//
// The rule, draw by draw: a real calendar date later than the date of the draw before it and at most
// one day after the computer's date (a draw cannot come from the future; the day's margin covers a
// clock in another time zone), every number from 0 to 90 (0: a wheel not drawn, as in the old draws)
// with at least one wheel drawn, no number twice on one wheel; from draw 7440 on, a Nazionale record
// with the date of its draw, numbers from 0 to 90, none twice.
#include "core/Records.h"
#include <QByteArray>
#include <QDate>
#include <QString>

namespace ControlloArchivio {

// The computer's date as the rule sees it. Tests set a date of their own; an invalid date gives the
// real one back.
QDate oggi();
void impostaOggi(const QDate &data);

// Draw `n` as the rule wants it; `precedente` is draw n - 1 (null for the first draw). The text names
// the draw ("l'estrazione N° ...").
QString estrazione(qint32 n, const RecordEstrazione &r, const RecordEstrazione *precedente);
// The date rule alone: draw `n` later than draw n - 1.
QString segue(qint32 n, const RecordEstrazione &r, const RecordEstrazione &precedente);
// The Nazionale record of draw `n` (from 7440) as the rule wants it, beside its draw `r`. The text
// names the record ("il record ...").
QString nazionale(qint32 n, const RecordNazionale &rn, const RecordEstrazione &r);

// The whole records of Lotto.dat, at least one, every draw by estrazione(). The text names the first
// draw that fails.
QString estrazioni(const QByteArray &lotto);

// Nazionale.dat belongs to Lotto.dat: a whole number of records, one for each draw from 7440 on, each
// by nazionale().
QString coerenzaNazionale(const QByteArray &lotto, const QByteArray &nazionale);

// The files read as an archive: estrazioni() and coerenzaNazionale().
QString esamina(const QByteArray &lotto, const QByteArray &nazionale);
// The same for the Lotto.dat and Nazionale.dat of a folder (a missing file reads as empty, a file that
// cannot be read fails).
QString esaminaCartella(const QString &cartellaArchivio);

// Draw `n` as a writer leaves it: `r` (with `rn`, its Nazionale record, from draw 7440 on) between the
// draw before it and the draw after it in the archive that results (null: none). Only the neighbours
// are read, so a change never makes a valid archive invalid, and a fault elsewhere does not stop the
// correction of this one. Empty when it holds; otherwise the message for the user, naming the draw and
// the cause, and for a date the dates of the draws before and after (for a date in the future, today's
// date). `perLaData` tells a date refused.
QString collocata(qint32 n, const RecordEstrazione &r, const RecordNazionale *rn, const RecordEstrazione *precedente,
                  const RecordEstrazione *seguente, bool *perLaData = nullptr);
// Draw `n` deleted: its neighbours become draws n - 1 and n of the result.
QString accostate(qint32 n, const RecordEstrazione &precedente, const RecordEstrazione &seguente);

// Draws are stored as they happen: when the last draw of `lotto` is dated after the day the rule takes,
// the computer's clock set back is the likely cause, and every remedy of the archive (a backup, a
// download, a draw dated again) would lose good draws. The advice to check the clock first, naming the
// date it gives; empty when the last draw is not in the future.
QString consiglioData(const QByteArray &lotto);

// The first draw (from 1) whose date differs between two archives, over the draws both hold; 0 when
// the one continues the other.
qint32 primaDiversa(const QByteArray &lotto, const QByteArray &attuale);

// A draw's date as the messages show it, "dd/mm/yyyy".
QString data(const QByteArray &lotto, qint32 n);
QString data(const RecordEstrazione &r);

} // namespace ControlloArchivio
