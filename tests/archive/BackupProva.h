#pragma once
// The backup window's tests: a program folder with a small archive and the window open, small archives,
// the real archive spoiled, the files of a folder.
#include "ProvaFinestre.h"
#include "Azioni.h"
#include "CartellaProva.h"
#include "ServerProva.h"
#include "archive/Archivio.h"
#include "archive/Backup.h"
#include "archive/BackupLogica.h"
#include "core/ControlloArchivio.h"
#include "core/FileSicuro.h"
#include "core/Intervallo.h"
#include "core/MenuExtended.h"
#include "core/ModificaArchivio.h"
#include "core/RipresaArchivio.h"
#include "core/RegistroFinestre.h"
#include "core/Stato.h"
#include "principale/MDIForm1.h"
#include "ui/Rete.h"
#include "ui/Shell.h"
#include <QAction>
#include <QDate>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <functional>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

inline const QString ErroreComune = QStringLiteral("Attenzione il backup è gia presente:\ncambiare cartella di destinazione");
inline const QString SelezionareCartella = QStringLiteral("Selezionare una cartella di backup \ndel tipo g_m_aaaa_BK");
inline const QString RipristinoOk = QStringLiteral("Il Ripristino è stato eseguito con successo \nil programma verrà riavviato per rendere\n"
                                                   "effettivi i cambiamenti");
inline const QString RipristinoFallito = QStringLiteral("Attenzione: il ripristino non è stato eseguito,\nl'archivio attuale è rimasto invariato:\n");
inline const QString ErroreWeb = QStringLiteral("Errore durante il tentativo dell'aggiornamento.\r\n"
                                                "Verificare connessione o contattare l'assistenza per il supporto");

inline QVector<int> numeri(int seme)
{
    QVector<int> n;
    for (int w = 0; w < 10; ++w)
        for (int p = 0; p < 5; ++p)
            n << (w * 7 + p * 11 + seme) % 90 + 1;
    return n;
}

// A small archive whose last draw has the given date; the draws before it are one a day from 1 January
// 1860, so that two archives agree on the dates of the draws they share but the last.
inline QVector<RecordEstrazione> archivio(int draws, int g, int m, int a, int seme = 0)
{
    QVector<RecordEstrazione> r;
    for (int i = 1; i < draws; ++i) {
        const QDate d = QDate(1860, 1, 1).addDays(i);
        r << estrazione(d.day(), d.month(), d.year(), numeri(i + seme));
    }
    r << estrazione(g, m, a, numeri(seme));
    return r;
}

// `base` followed by `piu` more draws, the last of them on the given date: an archive that continues it.
inline QVector<RecordEstrazione> seguito(const QVector<RecordEstrazione> &base, int piu, int g, int m, int a)
{
    QVector<RecordEstrazione> r = base;
    const RecordEstrazione &ultima = base.last();
    const QDate da(ultima.Anno, ultima.Mese, ultima.Giorno);
    for (int i = 1; i < piu; ++i) {
        const QDate d = da.addDays(i);
        r << estrazione(d.day(), d.month(), d.year(), numeri(i + 7));
    }
    r << estrazione(g, m, a, numeri(3));
    return r;
}

inline QStringList elencoFile(const QString &cartella)
{
    return QDir(cartella).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

// Byte equality of every file of two folders.
inline bool stessiFile(const QString &a, const QString &b)
{
    if (elencoFile(a) != elencoFile(b))
        return false;
    for (const QString &f : elencoFile(a)) {
        QFile x(QDir(a).filePath(f)), y(QDir(b).filePath(f));
        if (!x.open(QIODevice::ReadOnly) || !y.open(QIODevice::ReadOnly) || x.readAll() != y.readAll())
            return false;
    }
    return true;
}

// Every file under a folder, by relative path; empty for a folder that is not there.
inline QMap<QString, QByteArray> contenuto(const QString &cartella)
{
    QMap<QString, QByteArray> m;
    QDirIterator it(cartella, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString p = it.next();
        m.insert(QDir(cartella).relativeFilePath(p), leggiFile(p));
    }
    return m;
}

inline void impostaAutoBackup(const CartellaProva &c, bool attivo)
{
    QByteArray ini = c.leggi(QStringLiteral("Impostazioni/Velmora.ini"));
    ini.replace(attivo ? "Backup=0" : "Backup=1", attivo ? "Backup=1" : "Backup=0");
    c.scrivi(QStringLiteral("Impostazioni/Velmora.ini"), ini);
}

// The program folder with a small archive, the main window loaded on it and the backup window open.
struct Finestra
{
    CartellaProva c{CartellaProva::ArchivioVuoto};
    std::unique_ptr<MDIForm1> principale;
    Backup *b = nullptr;

    explicit Finestra(bool autoBackup = false, int draws = 300)
    {
        c.scriviArchivio(archivio(draws, 7, 1, 1871));
        c.scrivi(QStringLiteral("Archivio/Extra.bin"), QByteArray("extra", 5));
        impostaAutoBackup(c, autoBackup);
        principale = std::make_unique<MDIForm1>(c.cartella());
        principale->impostaAnimazione(false);
        principale->show();
    }
    ~Finestra()
    {
        principale.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    Backup *apri()
    {
        b = qobject_cast<Backup *>(Finestre().mostra(QStringLiteral("Backup")));
        return b;
    }
    QString cartellaArchivio() const { return c.percorso(QStringLiteral("Archivio")); }
    QString backup(const QString &nome) const { return c.percorso(QStringLiteral("Backup/") + nome); }
    void premi(const char *nome) const { QTest::mouseClick(b->findChild<QPushButton *>(QLatin1String(nome)), Qt::LeftButton); }
    QListWidget *dir(int n) const { return b->findChild<QListWidget *>(QStringLiteral("Dir%1").arg(n)); }
    // One click on an entry of a folder list selects it.
    void seleziona(int n, const QString &voce) const
    {
        const auto trovate = dir(n)->findItems(voce, Qt::MatchExactly);
        QVERIFY(!trovate.isEmpty());
        QTest::mouseClick(dir(n)->viewport(), Qt::LeftButton, {}, dir(n)->visualItemRect(trovate.first()).center());
    }
    void clicDestro(int n) const { QTest::mouseClick(dir(n)->viewport(), Qt::RightButton, {}, QPoint(5, 5)); }
    // A backup folder made by hand, holding the given archive files.
    void creaBackup(const QString &nome, const QVector<RecordEstrazione> &estrazioni) const
    {
        QDir().mkpath(backup(nome) + QStringLiteral("/Archivio"));
        c.scrivi(QStringLiteral("Backup/") + nome + QStringLiteral("/Archivio/Lotto.dat"), byteRecord(estrazioni));
    }
};

// The real archive spoiled in one of the ways the check refuses. The last draw stays that of 21/08/2026
// (but for the new draw dated as it), so that an automatic backup would go over 21_8_2026_BK.
inline void guasta(const CartellaProva &c, const QString &guasto)
{
    QByteArray l = c.leggi(QStringLiteral("Archivio/Lotto.dat")), n = c.leggi(QStringLiteral("Archivio/Nazionale.dat"));
    auto estrazioneN = [&](int k, const std::function<void(RecordEstrazione &)> &f) {
        RecordEstrazione r;
        r.leggiDa(l.constData() + (k - 1) * RecordEstrazione::Dimensione);
        f(r);
        r.scriviIn(l.data() + (k - 1) * RecordEstrazione::Dimensione);
    };
    auto nazionaleN = [&](int k, const std::function<void(RecordNazionale &)> &f) {
        RecordNazionale r;
        r.leggiDa(n.constData() + (k - 1) * RecordNazionale::Dimensione);
        f(r);
        r.scriviIn(n.data() + (k - 1) * RecordNazionale::Dimensione);
    };
    if (guasto == QLatin1String("date equal"))
        estrazioneN(10912, [](RecordEstrazione &r) { r.Giorno = 18; });
    else if (guasto == QLatin1String("date earlier"))
        estrazioneN(10912, [](RecordEstrazione &r) { r.Giorno = 17; });
    else if (guasto == QLatin1String("number 91"))
        estrazioneN(10913, [](RecordEstrazione &r) { r.setNumero(1, 1, 91); });
    else if (guasto == QLatin1String("repeated number"))
        estrazioneN(10913, [](RecordEstrazione &r) { r.setNumero(2, 1, r.numero(1, 1)); });
    else if (guasto == QLatin1String("Nazionale out of range"))
        nazionaleN(3474, [](RecordNazionale &r) { r.Numeri[0] = 91; });
    else if (guasto == QLatin1String("Nazionale of another draw"))
        nazionaleN(3474, [](RecordNazionale &r) { r.Giorno = 20; });
    else if (guasto == QLatin1String("a new draw on the last date")) {
        RecordEstrazione r = estrazione(21, 8, 2026, numeri(3));
        QByteArray b(RecordEstrazione::Dimensione, '\0');
        r.scriviIn(b.data());
        l += b;
        const RecordNazionale rn{21, 8, 2026, 10914, {1, 2, 3, 4, 5}};
        QByteArray bn(RecordNazionale::Dimensione, '\0');
        rn.scriviIn(bn.data());
        n += bn;
    }
    c.scrivi(QStringLiteral("Archivio/Lotto.dat"), l);
    c.scrivi(QStringLiteral("Archivio/Nazionale.dat"), n);
}

