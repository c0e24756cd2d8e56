#include "archive/Pubblicazione.h"
#include "archive/BackupLogica.h"
#include "archive/Scaricamento.h"
#include "archive/ServerArchivio.h"
#include "core/ControlloArchivio.h"
#include "core/FileSicuro.h"
#include "core/Records.h"
#include "ui/Collegamenti.h"
#include <QDir>
#include <QFileInfo>
#include <QUrl>

namespace Pubblicazione {

QString pubblica(const QString &cartellaProgramma, const QString &destinazione, const QString &link, Pubblicato *esito)
{
    // The link is what "Scarica Backup" opens: a web address by the program's own rule for links.
    const QUrl url = Collegamenti::indirizzoWeb(link);
    if (!url.isValid())
        return QStringLiteral("il link deve essere un indirizzo http:// o https://: ") + link;
    const QDir archivio(QDir(cartellaProgramma).filePath(QStringLiteral("Archivio")));
    if (!FileSicuro::cartellaVera(archivio.path()))
        return QStringLiteral("la cartella %1 non esiste").arg(archivio.path());
    // The files a download asks for: every ordinary file of the archive folder.
    const QStringList file = archivio.entryList(QDir::Files | QDir::NoDotAndDotDot, QDir::Name);
    QByteArray lotto, nazionale;
    if (const QString e = FileSicuro::leggi(archivio.filePath(QStringLiteral("Lotto.dat")), lotto, FileSicuro::Massimo::Lotto);
        !e.isEmpty())
        return e;
    if (file.contains(QStringLiteral("Nazionale.dat")))
        if (const QString e = FileSicuro::leggi(archivio.filePath(QStringLiteral("Nazionale.dat")), nazionale,
                                                FileSicuro::Massimo::Nazionale);
            !e.isEmpty())
            return e;
    if (const QString e = ControlloArchivio::esamina(lotto, nazionale); !e.isEmpty())
        return e;

    const QDir server(destinazione);
    const QString cartellaFile = server.filePath(QLatin1String(ServerArchivio::CartellaArchivio));
    const QString versione = server.filePath(QLatin1String(ServerArchivio::FileVersione));
    if (!QDir().mkpath(cartellaFile) || !QDir().mkpath(QFileInfo(versione).absolutePath()))
        return QStringLiteral("impossibile creare le cartelle in %1").arg(destinazione);
    Pubblicato p;
    for (const QString &f : file) {
        QByteArray dati;
        if (const QString e = FileSicuro::leggi(archivio.filePath(f), dati, FileSicuro::Massimo::Archivio); !e.isEmpty())
            return e;
        const QString relativo = QLatin1String(ServerArchivio::CartellaArchivio) + QLatin1Char('/') + Scaricamento::nomeSulServer(f);
        if (const QString e = FileSicuro::scrivi(server.filePath(relativo), dati); !e.isEmpty())
            return e;
        p.file << relativo;
    }
    RecordEstrazione ultima;
    ultima.leggiDa(lotto.constData() + lotto.size() - RecordEstrazione::Dimensione);
    BackupArchivio::Versione v;
    v.giorno = ultima.Giorno;
    v.mese = ultima.Mese;
    v.anno = ultima.Anno;
    v.link = url.toString(QUrl::FullyEncoded);
    if (const QString e = FileSicuro::scrivi(versione, BackupArchivio::scriviVersione(v)); !e.isEmpty())
        return e;
    p.file << QLatin1String(ServerArchivio::FileVersione);
    p.giorno = ultima.Giorno;
    p.mese = ultima.Mese;
    p.anno = ultima.Anno;
    p.estrazioni = lotto.size() / RecordEstrazione::Dimensione;
    if (esito)
        *esito = p;
    return {};
}

QString riepilogo(const QString &destinazione, const Pubblicato &p)
{
    return QStringLiteral("Pubblicati in %1: %2 (ultima estrazione N° %3 del %4/%5/%6)")
        .arg(QDir::toNativeSeparators(destinazione), p.file.join(QStringLiteral(", ")))
        .arg(p.estrazioni)
        .arg(p.giorno, 2, 10, QLatin1Char('0'))
        .arg(p.mese, 2, 10, QLatin1Char('0'))
        .arg(p.anno);
}

} // namespace Pubblicazione
