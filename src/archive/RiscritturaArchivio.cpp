#include "archive/RiscritturaArchivio.h"
#include "core/ArchivioFile.h"
#include "core/ControlloArchivio.h"
#include "core/FileSicuro.h"
#include "core/ModificaArchivio.h"
#include <QFileInfo>
#include <optional>

namespace Riscrittura {

namespace {

QString nomeFile(const QString &percorso) { return QFileInfo(percorso).fileName(); }

// Nazionale record of the draw that takes number `nuova` in the new archive.
void accodaNazionale(QByteArray &out, qint32 nuova, const char *record)
{
    const qint64 offset = qint64(nuova - PrimaEstrazioneNazionale) * RecordNazionale::Dimensione;
    if (offset < 0)
        return;
    // A Nazionale file shorter than the draws needs is padded, so each record keeps its draw.
    if (out.size() < offset)
        out.append(QByteArray(offset - out.size(), '\0'));
    out.append(record, RecordNazionale::Dimensione);
}

bool leggiTutto(const QString &percorso, qint64 massimo, QByteArray &out, QString *errore)
{
    out.clear();
    if (!FileSicuro::esiste(percorso))
        return true;
    *errore = FileSicuro::leggi(percorso, out, massimo);
    return errore->isEmpty();
}

} // namespace

bool ammessa(Tipo tipo, qint32 n)
{
    return tipo == Tipo::Modifica || n >= PrimaEstrazioneNazionale;
}

QString controlla(const Richiesta &r, qint32 totale, const std::function<RecordEstrazione(qint32)> &estrazione, bool *perLaData)
{
    if (perLaData)
        *perLaData = false;
    if (r.n < 1 || r.n > totale)
        return {};
    std::optional<RecordEstrazione> precedente, seguente;
    qint32 posto = r.n;
    switch (r.tipo) {
    case Tipo::Modifica:
        if (r.n > 1)
            precedente = estrazione(r.n - 1);
        break;
    case Tipo::Inserimento:
        posto = r.n + 1;
        precedente = estrazione(r.n);
        break;
    case Tipo::Eliminazione:
        if (r.n > 1 && r.n < totale)
            return ControlloArchivio::accostate(r.n, estrazione(r.n - 1), estrazione(r.n + 1));
        return {};
    }
    if (r.n < totale)
        seguente = estrazione(r.n + 1);
    return ControlloArchivio::collocata(posto, r.estrazione, &r.nazionale, precedente ? &*precedente : nullptr,
                                        seguente ? &*seguente : nullptr, perLaData);
}

bool riscrivi(const QString &percorsoLotto, const QString &percorsoNazionale, const Richiesta &r,
              const Progresso &progresso, QString *errore, bool *ripristinoFallito)
{
    if (ripristinoFallito)
        *ripristinoFallito = false;
    QString scarto;
    if (!errore)
        errore = &scarto;
    // Nothing through a linked Archivio folder: the reason, not a draw missing.
    if (const QString e = FileSicuro::rifiutoCollegamento(percorsoLotto); !e.isEmpty()) {
        *errore = e;
        return false;
    }
    const qint32 totale = ArchivioFile::contaEstrazioni(percorsoLotto);
    if (r.n < 1 || r.n > totale) {
        *errore = QStringLiteral("L'estrazione N° %1 non esiste nell'archivio").arg(r.n);
        return false;
    }
    if (!ammessa(r.tipo, r.n)) {
        *errore = QStringLiteral("Non è possibile modificare l'archivio prima dell'estrazione N° %1").arg(PrimaEstrazioneNazionale);
        return false;
    }
    QByteArray lotto, nazionale;
    if (!leggiTutto(percorsoLotto, FileSicuro::Massimo::Lotto, lotto, errore)
        || !leggiTutto(percorsoNazionale, FileSicuro::Massimo::Nazionale, nazionale, errore))
        return false;
    const qint32 recordNazionali = qint32(nazionale.size() / RecordNazionale::Dimensione);
    if (lotto.size() < qint64(totale) * RecordEstrazione::Dimensione) {
        *errore = QStringLiteral("Errore di lettura di %1").arg(nomeFile(percorsoLotto));
        return false;
    }

    // Nothing the archive's rule refuses is written.
    *errore = controlla(r, totale, [&lotto](qint32 i) {
        RecordEstrazione e;
        e.leggiDa(lotto.constData() + qint64(i - 1) * RecordEstrazione::Dimensione);
        return e;
    });
    if (!errore->isEmpty())
        return false;

    const qint32 nuovoTotale = totale + (r.tipo == Tipo::Inserimento ? 1 : r.tipo == Tipo::Eliminazione ? -1 : 0);
    QByteArray nuovoLotto;
    nuovoLotto.reserve(qint64(nuovoTotale) * RecordEstrazione::Dimensione);
    QByteArray nuovaNazionale;
    nuovaNazionale.reserve(nazionale.size() + RecordNazionale::Dimensione);

    auto nazionaleDi = [&](qint32 i) -> const char * {
        const qint32 k = i - (PrimaEstrazioneNazionale - 1);
        return k >= 1 && k <= recordNazionali ? nazionale.constData() + qint64(k - 1) * RecordNazionale::Dimensione : nullptr;
    };
    // The edited draw; its Nazionale record keeps the NumeroEstrazione stored for draw n.
    auto scriviModificata = [&](qint32 nuova) {
        char rec[RecordEstrazione::Dimensione];
        r.estrazione.scriviIn(rec);
        nuovoLotto.append(rec, RecordEstrazione::Dimensione);
        if (nuova < PrimaEstrazioneNazionale)
            return;
        RecordNazionale naz = r.nazionale;
        naz.NumeroEstrazione = 0;
        if (const char *vecchio = nazionaleDi(r.n)) {
            RecordNazionale letto;
            letto.leggiDa(vecchio);
            naz.NumeroEstrazione = letto.NumeroEstrazione;
        }
        char recN[RecordNazionale::Dimensione];
        naz.scriviIn(recN);
        accodaNazionale(nuovaNazionale, nuova, recN);
    };
    auto copia = [&](qint32 i) {
        nuovoLotto.append(lotto.constData() + qint64(i - 1) * RecordEstrazione::Dimensione, RecordEstrazione::Dimensione);
        const qint32 nuova = qint32(nuovoLotto.size() / RecordEstrazione::Dimensione);
        if (const char *recN = nazionaleDi(i); recN && nuova >= PrimaEstrazioneNazionale)
            accodaNazionale(nuovaNazionale, nuova, recN);
    };

    for (qint32 i = 1; i <= totale; ++i) {
        switch (r.tipo) {
        case Tipo::Modifica:
            if (i == r.n)
                scriviModificata(i);
            else
                copia(i);
            break;
        case Tipo::Inserimento:
            copia(i);
            if (i == r.n)
                scriviModificata(i + 1);
            break;
        case Tipo::Eliminazione:
            if (i != r.n)
                copia(i);
            break;
        }
        if (progresso && i % 64 == 63)
            progresso(i);
    }

    // Both files are replaced together, or neither.
    bool daCompletare = false;
    *errore = ModificaArchivio::sostituisci(percorsoLotto, nuovoLotto, percorsoNazionale, nuovaNazionale, &daCompletare);
    if (ripristinoFallito)
        *ripristinoFallito = daCompletare;
    return errore->isEmpty();
}

} // namespace Riscrittura
