#include "archive/Scaricamento.h"
#include "core/Stato.h"
#include "ui/Rete.h"
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QUrl>

namespace Scaricamento {

namespace {

bool rimuoviAlbero(const QString &percorso)
{
    QDir d(percorso);
    return !d.exists() || d.removeRecursively();
}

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

bool DownloadBinaryFile(const QString &strSourceFile, const QString &strDestinationFile, QString *errore)
{
    auto fallito = [errore](const QString &perche) {
        if (errore)
            *errore = perche;
        return false;
    };
    // An archive file is far below this; anything bigger is not an archive.
    const Http::Risposta r = Http::scarica(QUrl(strSourceFile), 60000, 256 * 1024 * 1024);
    if (!r.ok)
        return fallito(r.errore);
    if (r.corpo.isEmpty())
        return fallito(QStringLiteral("file vuoto"));
    // Written whole under a temporary name, then put in place: never a half-written file.
    QFile::remove(strDestinationFile);
    QSaveFile f(strDestinationFile);
    if (!f.open(QIODevice::WriteOnly) || f.write(r.corpo) != r.corpo.size() || !f.commit())
        return fallito(QStringLiteral("impossibile scrivere ") + QFileInfo(strDestinationFile).fileName());
    return true;
}

QStringList fileArchivio()
{
    return QDir(App().percorso(QStringLiteral("Archivio"))).entryList(QDir::Files | QDir::NoDotAndDotDot, QDir::Name);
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

bool PrelevaArchivio(const QStringList &file, const std::function<void(int)> &progresso, QString *errore)
{
    const TornaAllaCartella torna;
    auto fallito = [errore](const QString &perche) {
        if (errore)
            *errore = QStringLiteral("L'archivio non è stato modificato: ") + perche;
        return false;
    };
    const Stato &s = App();
    const QString archivio = s.percorso(QStringLiteral("Archivio"));
    const QString tmp = s.percorso(QStringLiteral("ArchivioTmp"));
    const QString vecchio = s.percorso(QStringLiteral("ArchivioPrecedente"));
    if (file.isEmpty())
        return fallito(QStringLiteral("la cartella Archivio non contiene file"));
    // A folder left by an earlier run could hold files this run does not fetch: it starts empty.
    if (!rimuoviAlbero(tmp) || !QDir().mkpath(tmp))
        return fallito(QStringLiteral("impossibile preparare la cartella ArchivioTmp"));
    auto annulla = [&](const QString &perche) {
        rimuoviAlbero(tmp);
        return fallito(perche);
    };
    const QString base = BackupArchivio::indirizzoServer() + QStringLiteral("/Download/Archivio/");
    int fatti = 0;
    for (const QString &f : file) {
        QString perche;
        if (!DownloadBinaryFile(base + nomeSulServer(f), QDir(tmp).filePath(f), &perche))
            return annulla(nomeSulServer(f) + QStringLiteral(": ") + perche);
        if (progresso)
            progresso(++fatti);
    }
    // The final names are given inside ArchivioTmp, so that the swap below is the only change to Archivio.
    for (const QString &f : file) {
        const QString finale = nomeFinale(f);
        if (finale == f)
            continue;
        QDir t(tmp);
        t.remove(finale);
        if (!t.rename(f, finale))
            return annulla(QStringLiteral("impossibile rinominare ") + f);
    }
    // The swap: both renames, or the old folder goes back.
    if (!rimuoviAlbero(vecchio))
        return annulla(QStringLiteral("impossibile preparare la cartella ArchivioPrecedente"));
    if (QDir(archivio).exists() && !QDir().rename(archivio, vecchio))
        return annulla(QStringLiteral("la cartella Archivio è in uso"));
    if (!QDir().rename(tmp, archivio)) {
        if (!QDir(vecchio).exists() || QDir().rename(vecchio, archivio))
            return annulla(QStringLiteral("impossibile sostituire la cartella Archivio"));
        // Neither folder could take the place: both are kept, and the user is told where.
        if (errore)
            *errore = QStringLiteral("ATTENZIONE: la cartella Archivio non è stata sostituita; l'archivio precedente è nella "
                                     "cartella ArchivioPrecedente, quello scaricato nella cartella ArchivioTmp");
        return false;
    }
    // Subfolders of the archive folder are not part of the download: they move across.
    bool spostate = true;
    const QDir precedente(vecchio);
    for (const QString &d : precedente.entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot))
        spostate = QDir().rename(precedente.filePath(d), QDir(archivio).filePath(d)) && spostate;
    if (spostate)
        rimuoviAlbero(vecchio);
    return true;
}

} // namespace Scaricamento
