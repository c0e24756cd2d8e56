#pragma once
// The rewrite of both archive files for a corrected, inserted or deleted draw. Both files are
// written whole into Archivio/LottoTemp and Archivio/NazionaleTemp, then each temporary file is
// renamed over its archive file; the two files change together or not at all.
#include "core/Records.h"
#include <QString>
#include <functional>

namespace Riscrittura {

enum class Tipo { Modifica, Inserimento, Eliminazione };

struct Richiesta
{
    Tipo tipo = Tipo::Modifica;
    qint32 n = 0;                 // the draw shown: modified, inserted after, or deleted
    RecordEstrazione estrazione;  // the edited draw (modification, insertion)
    RecordNazionale nazionale;    // its Nazionale numbers and date; NumeroEstrazione is taken from draw n
};

// Called every 64 draws with the draw reached.
using Progresso = std::function<void(qint32)>;

// Insertions and deletions only after the last draw without Nazionale numbers.
bool ammessa(Tipo tipo, qint32 n);

// The archive's rule where `r` changes an archive of `totale` draws (`estrazione(i)` gives its draw i):
// the edited draw between its new neighbours, or the two draws a deletion brings together
// (ControlloArchivio::collocata, accostate). Empty when it holds, otherwise the message for the user;
// `perLaData` tells a refused date.
QString controlla(const Richiesta &r, qint32 totale, const std::function<RecordEstrazione(qint32)> &estrazione,
                  bool *perLaData = nullptr);

// Rewrites both files (ModificaArchivio::sostituisci); a change that controlla() refuses writes nothing.
// On false both archive files are as they were,
// byte for byte, the temporary files are gone and `errore` says why (in Italian); `ripristinoFallito`
// is set in the one case in which Lotto.dat could not be brought back after the second replacement
// failed: the journal then finishes the change at the next start.
bool riscrivi(const QString &percorsoLotto, const QString &percorsoNazionale, const Richiesta &r,
              const Progresso &progresso, QString *errore, bool *ripristinoFallito = nullptr);

} // namespace Riscrittura
