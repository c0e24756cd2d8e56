#include "archive/Scaricamento.h"
#include "archive/ServerArchivio.h"
#include "core/FileSicuro.h"
#include "core/ModificaArchivio.h"
#include "core/Stato.h"
#include "ui/Rete.h"
#include <QDir>
#include <QFileInfo>
#include <QUrl>

namespace Scaricamento {

namespace {

struct TornaAllaCartella
{
    ~TornaAllaCartella() { QDir::setCurrent(App().cartellaProgramma); }
};

} // namespace

QString nomeSulServer(const QString &locale)
{
    return locale.left(qMax(0, locale.size() - 3)) + QStringLiteral("txt");
}

QString nomeFinale(const QString &locale)
{
    if (locale == QLatin1String("Super.txt"))
        return locale;
    return locale.left(qMax(0, locale.size() - 3)) + QStringLiteral("dat");
}

bool DownloadBinaryFile(const QString &strSourceFile, const QString &strDestinationFile, QString *errore, bool *interrotta)
{
    auto fallito = [errore](const QString &perche) {
        if (errore)
            *errore = perche;
        return false;
    };
    // No file of an archive can be larger than what its readers take.
    const Http::Risposta r = Http::scarica(QUrl(strSourceFile), 2 * ServerArchivio::attesaMs(), FileSicuro::Massimo::Archivio,
                                           [] { return App().InterrompiElaborazione; });
    if (interrotta)
        *interrotta = r.interrotta;
    if (!r.ok)
        return fallito(r.errore);
    if (r.corpo.isEmpty())
        return fallito(QStringLiteral("file vuoto"));
    // Written whole under a temporary name, then put in place: never a half-written file.
    if (const QString e = FileSicuro::scrivi(strDestinationFile, r.corpo); !e.isEmpty())
        return fallito(e);
    return true;
}

QStringList fileArchivio()
{
    // The two archive files always, also for a folder that is missing, empty or lacks one of them; then
    // every other regular file the folder holds but hidden ones and the program's temporary copies, which
    // the swap keeps as they are. Nothing is listed through a link (the download refuses it, and says why).
    QStringList file{QStringLiteral("Lotto.dat"), QStringLiteral("Nazionale.dat")};
    const QString archivio = App().percorso(QStringLiteral("Archivio"));
    if (FileSicuro::cartellaCollegata(archivio).isEmpty() && FileSicuro::cartellaVera(archivio))
        for (const QString &n : ModificaArchivio::daPortare(archivio))
            if (!n.startsWith(QLatin1Char('.')) && !file.contains(n))
                file << n;
    file.sort();
    return file;
}

QString domanda(const BackupArchivio::Versione &v)
{
    return QStringLiteral("Archivio Estrazioni aggiornato al  %1/%2/%3\r\nVuoi prelevare l'aggiornamento?")
        .arg(v.giorno)
        .arg(v.mese)
        .arg(v.anno);
}

QString messaggioErrore()
{
    return QStringLiteral("Errore durante il tentativo dell'aggiornamento.\r\n"
                          "Verificare connessione o contattare l'assistenza per il supporto,riavviare il programma");
}

bool PrelevaArchivio(const QUrl &server, const QStringList &file, const std::function<void(int)> &progresso,
                     QString *errore, const std::function<bool(const QString &)> &conferma,
                     const std::function<bool()> &primaDellaSostituzione, QString *avviso)
{
    const TornaAllaCartella torna;
    if (avviso)
        avviso->clear();
    auto fallito = [errore](const QString &perche) {
        if (errore)
            *errore = QStringLiteral("L'archivio non è stato modificato: ") + perche;
        return false;
    };
    const Stato &s = App();
    const QString tmp = s.percorso(QStringLiteral("ArchivioTmp"));
    if (const QString r = ModificaArchivio::sostituzioneRifiutata(s.cartellaProgramma); !r.isEmpty())
        return fallito(r);
    if (file.isEmpty())
        return fallito(QStringLiteral("la cartella Archivio non contiene file"));
    // A folder left by an earlier run could hold files this run does not fetch: it starts empty.
    if (QString e = FileSicuro::rimuoviAlbero(tmp); !e.isEmpty() || !(e = FileSicuro::creaCartella(tmp)).isEmpty())
        return fallito(QStringLiteral("impossibile preparare la cartella ArchivioTmp (%1)").arg(e));
    auto annulla = [&](const QString &perche) {
        FileSicuro::rimuoviAlbero(tmp);
        return fallito(perche);
    };
    int fatti = 0;
    for (const QString &f : file) {
        QString perche;
        bool interrotta = false;
        if (!DownloadBinaryFile(ServerArchivio::fileArchivio(server, nomeSulServer(f)).toString(), QDir(tmp).filePath(f),
                                &perche, &interrotta)) {
            annulla(nomeSulServer(f) + QStringLiteral(": ") + perche);
            if (interrotta && errore)
                errore->clear();
            return false;
        }
        if (progresso)
            progresso(++fatti);
    }
    // The final names are given inside ArchivioTmp, so that the swap below is the only change to Archivio.
    QStringList finali;
    for (const QString &f : file) {
        const QString finale = nomeFinale(f);
        finali << finale;
        if (finale != f)
            if (const QString e = FileSicuro::metti(QDir(tmp).filePath(f), QDir(tmp).filePath(finale)); !e.isEmpty())
                return annulla(e);
    }
    // What arrived must be an archive that continues the present one before it replaces anything.
    if (finali.contains(QStringLiteral("Lotto.dat"))) {
        QByteArray lotto, nazionale, attuale;
        if (const QString e = FileSicuro::leggi(QDir(tmp).filePath(QStringLiteral("Lotto.dat")), lotto, FileSicuro::Massimo::Lotto);
            !e.isEmpty())
            return annulla(e);
        if (finali.contains(QStringLiteral("Nazionale.dat")))
            if (const QString e = FileSicuro::leggi(QDir(tmp).filePath(QStringLiteral("Nazionale.dat")), nazionale,
                                                   FileSicuro::Massimo::Nazionale);
                !e.isEmpty())
                return annulla(e);
        if (FileSicuro::fileRegolare(s.PercorsoLotto))
            FileSicuro::leggi(s.PercorsoLotto, attuale, FileSicuro::Massimo::Lotto);
        bool annullata = false;
        if (const QString e = BackupArchivio::verificaSostituto(lotto, nazionale, attuale, true, conferma, &annullata);
            !e.isEmpty()) {
            annulla(QStringLiteral("i file ricevuti non sono un archivio valido: ") + e);
            if (annullata && errore)
                errore->clear();
            return false;
        }
    }
    // Every window that shows the archive goes before it changes; one that refuses keeps the old archive.
    if (primaDellaSostituzione && !primaDellaSostituzione())
        return annulla(QStringLiteral("una finestra aperta non si è chiusa"));
    if (const QString e = ModificaArchivio::sostituisciCartella(s.cartellaProgramma, tmp, avviso); !e.isEmpty()) {
        // The downloaded folder stays only when it is the one complete copy left.
        if (FileSicuro::esiste(s.percorso(QStringLiteral("Archivio"))))
            return annulla(e);
        if (errore)
            *errore = e;
        return false;
    }
    return true;
}

} // namespace Scaricamento
