#include "CartellaProva.h"
#include "core/ControlloArchivio.h"
#include "core/Stato.h"
#include "ui/Caratteri.h"
#include <QGuiApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QTest>
#include <cstring>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

QString archivioRealeLotto() { return QStringLiteral(ZENTROVA_BUILT_PROGRAM_DIR "/Archivio/Lotto.dat"); }
QString archivioRealeNazionale() { return QStringLiteral(ZENTROVA_BUILT_PROGRAM_DIR "/Archivio/Nazionale.dat"); }
QString datiSorgente(const QString &relativo) { return QStringLiteral(ZENTROVA_SOURCE_DIR "/") + relativo; }

CartellaProva::CartellaProva(Archivio archivio)
{
    QDir d(m_dir.path());
    d.mkpath(QStringLiteral("Archivio"));
    d.mkpath(QStringLiteral("Impostazioni"));
    d.mkpath(QStringLiteral("Backup"));
    if (archivio == ArchivioReale) {
        QFile::copy(archivioRealeLotto(), percorso(QStringLiteral("Archivio/Lotto.dat")));
        QFile::copy(archivioRealeNazionale(), percorso(QStringLiteral("Archivio/Nazionale.dat")));
    }
    for (const char *f : {"Velmora.ini", "MenuDesigner.ini"})
        QFile::copy(datiSorgente(QStringLiteral("data/Impostazioni/") + QLatin1String(f)),
                    percorso(QStringLiteral("Impostazioni/") + QLatin1String(f)));
    // Copies of read-only sources must be writable, as an installed program folder is.
    for (const char *f : {"Archivio/Lotto.dat", "Archivio/Nazionale.dat", "Impostazioni/Velmora.ini", "Impostazioni/MenuDesigner.ini"})
        if (QFile::exists(percorso(QLatin1String(f))))
            QFile::setPermissions(percorso(QLatin1String(f)), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy)); // as the program runs
    if (qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        Caratteri::sostituisciMancanti(); // windows drawn with the program's fonts
    reimpostaStato();
    App().impostaCartella(m_dir.path());
    ControlloArchivio::impostaOggi(OggiDelleProve);
    impostaDialoghi(&dialoghi);
    impostaAppunti(&appunti);
}

CartellaProva::~CartellaProva()
{
    ControlloArchivio::impostaOggi({});
    impostaDialoghi(nullptr);
    impostaAppunti(nullptr);
}

QString CartellaProva::percorso(const QString &relativo) const { return QDir(m_dir.path()).filePath(relativo); }

QByteArray CartellaProva::leggi(const QString &relativo) const
{
    QFile f(percorso(relativo));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

void CartellaProva::scrivi(const QString &relativo, const QByteArray &dati) const
{
    QFile f(percorso(relativo));
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(dati);
}

void CartellaProva::scriviArchivio(const QVector<RecordEstrazione> &estrazioni, const QVector<RecordNazionale> &nazionale) const
{
    scrivi(QStringLiteral("Archivio/Lotto.dat"), byteRecord(estrazioni));
    scrivi(QStringLiteral("Archivio/Nazionale.dat"), byteRecord(nazionale));
}

void scriviFile(const QString &percorso, const QByteArray &dati)
{
    QDir().mkpath(QFileInfo(percorso).absolutePath());
    QFile f(percorso);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(f.write(dati), dati.size());
}

QByteArray leggiFile(const QString &percorso)
{
    QFile f(percorso);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool creaNonOrdinario(const QString &tipo, const QString &percorso)
{
    QFile::remove(percorso);
    QDir().mkpath(QFileInfo(percorso).absolutePath());
    const QByteArray n = QFile::encodeName(percorso);
    if (tipo == QLatin1String("pipe"))
        return ::mkfifo(n.constData(), 0600) == 0;
    if (tipo == QLatin1String("cartella"))
        return QDir().mkpath(percorso);
    if (tipo == QLatin1String("dispositivo"))
        return ::mknod(n.constData(), S_IFCHR | 0600, makedev(1, 3)) == 0;
    if (tipo != QLatin1String("socket"))
        return false;
    sockaddr_un a{};
    a.sun_family = AF_UNIX;
    if (n.size() >= qsizetype(sizeof a.sun_path))
        return false;
    memcpy(a.sun_path, n.constData(), size_t(n.size()));
    const int s = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const bool ok = s >= 0 && ::bind(s, reinterpret_cast<const sockaddr *>(&a), sizeof a) == 0;
    if (s >= 0)
        ::close(s);
    return ok;
}

RecordEstrazione estrazione(int g, int m, int a, const QVector<int> &numeri)
{
    RecordEstrazione r;
    r.Giorno = qint16(g);
    r.Mese = qint16(m);
    r.Anno = qint16(a);
    for (int i = 0; i < qMin<int>(50, numeri.size()); ++i)
        r.setNumero(i % 5 + 1, i / 5 + 1, qint16(numeri[i]));
    return r;
}
