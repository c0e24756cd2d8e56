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

namespace {

const QString ErroreComune = QStringLiteral("Attenzione il backup è gia presente:\ncambiare cartella di destinazione");
const QString SelezionareCartella = QStringLiteral("Selezionare una cartella di backup \ndel tipo g_m_aaaa_BK");
const QString RipristinoOk = QStringLiteral("Il Ripristino è stato eseguito con successo \nil programma verrà riavviato per rendere\n"
                                            "effettivi i cambiamenti");
const QString RipristinoFallito = QStringLiteral("Attenzione: il ripristino non è stato eseguito,\nl'archivio attuale è rimasto invariato:\n");
const QString ErroreWeb = QStringLiteral("Errore durante il tentativo dell'aggiornamento.\r\n"
                                         "Verificare connessione o contattare l'assistenza per il supporto");

QVector<int> numeri(int seme)
{
    QVector<int> n;
    for (int w = 0; w < 10; ++w)
        for (int p = 0; p < 5; ++p)
            n << (w * 7 + p * 11 + seme) % 90 + 1;
    return n;
}

// A small archive whose last draw has the given date; the draws before it are one a day from 1 January
// 1860, so that two archives agree on the dates of the draws they share but the last.
QVector<RecordEstrazione> archivio(int draws, int g, int m, int a, int seme = 0)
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
QVector<RecordEstrazione> seguito(const QVector<RecordEstrazione> &base, int piu, int g, int m, int a)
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

QStringList elencoFile(const QString &cartella)
{
    return QDir(cartella).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

// Byte equality of every file of two folders.
bool stessiFile(const QString &a, const QString &b)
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
QMap<QString, QByteArray> contenuto(const QString &cartella)
{
    QMap<QString, QByteArray> m;
    QDirIterator it(cartella, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString p = it.next();
        m.insert(QDir(cartella).relativeFilePath(p), leggiFile(p));
    }
    return m;
}

void impostaAutoBackup(const CartellaProva &c, bool attivo)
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
void guasta(const CartellaProva &c, const QString &guasto)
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

} // namespace

class TestBackup : public ProvaFinestre
{
    Q_OBJECT
private slots:
    void nomeCartella_data();
    void nomeCartella();
    void cartellaDiBackup_data();
    void cartellaDiBackup();
    void inizioDopoRipristino_data();
    void inizioDopoRipristino();
    void leggiVersione_data();
    void leggiVersione();
    void scriviVersione_data();
    void scriviVersione();

    void backupAutomaticoAllAvvio_data();
    void backupAutomaticoAllAvvio();
    void backupAutomaticoSovrascriveECasiLimite();
    void backupFallitoLasciaIlPrecedente_data();
    void backupFallitoLasciaIlPrecedente();

    void archivioNonValidoMaiCopiato_data();
    void archivioNonValidoMaiCopiato();
    void orologioIndietro();
    void cartellaBackupCollegata();
    void creaBackupTogliAvanzi();
    void creaBackupCartellaNonScrivibile();
    void creaBackup();
    void creaBackupDueVolteORifiutato();
    void ripristinaSostituisceArchivio();
    void ripristinaCartellaAperta();
    void ripristinoConArchivioAperto();
    void ripristinoConInserimentoInCorso();
    void ripristinaSenzaCartellaValida();
    void ripristinoFallitoLasciaArchivio();
    void ripristinoFileNonValidi_data();
    void ripristinoFileNonValidi();
    void ripristinaBackupDellaStessaData();
    void ripristinoConPrecedenteLasciato_data();
    void ripristinoConPrecedenteLasciato();
    void svuotaBackup();
    void eliminaConTastoDestro();
    void elenchiDaTastiera_data();
    void elenchiDaTastiera();
    void scaricaBackup();
    void menuEChiusura();
};

void TestBackup::nomeCartella_data()
{
    QTest::addColumn<int>("g");
    QTest::addColumn<int>("m");
    QTest::addColumn<int>("a");
    QTest::addColumn<QString>("nome");
    QTest::newRow("primo") << 7 << 1 << 1871 << "7_1_1871_BK";
    QTest::newRow("marzo") << 7 << 3 << 2010 << "7_3_2010_BK";
    QTest::newRow("due cifre") << 26 << 10 << 2010 << "26_10_2010_BK";
}

void TestBackup::nomeCartella()
{
    QFETCH(int, g);
    QFETCH(int, m);
    QFETCH(int, a);
    QFETCH(QString, nome);
    QCOMPARE(BackupArchivio::nomeCartella(estrazione(g, m, a, numeri(0))), nome);
    // From the archive's last draw.
    CartellaProva c(CartellaProva::ArchivioVuoto);
    c.scriviArchivio(archivio(5, g, m, a));
    ContaEstrazioni();
    QCOMPARE(BackupArchivio::NomeUltimaEstrazione(), nome);
    QCOMPARE(App().EstrazioneCorrente, 5);
}

void TestBackup::cartellaDiBackup_data()
{
    QTest::addColumn<QString>("percorso");
    QTest::addColumn<bool>("backup");
    QTest::newRow("nome") << "/x/Backup/7_1_2010_BK" << true;
    QTest::newRow("barra finale") << "/x/Backup/7_1_2010_BK/" << true;
    QTest::newRow("minuscolo") << "/x/Backup/7_1_2010_bk" << false;
    QTest::newRow("cartella Backup") << "/x/Backup" << false;
    QTest::newRow("vuoto") << "" << false;
}

void TestBackup::cartellaDiBackup()
{
    QFETCH(QString, percorso);
    QFETCH(bool, backup);
    QCOMPARE(BackupArchivio::cartellaDiBackup(percorso), backup);
}

void TestBackup::inizioDopoRipristino_data()
{
    QTest::addColumn<int>("inizio");
    QTest::addColumn<int>("distanza");
    QTest::addColumn<int>("totale");
    QTest::addColumn<int>("atteso");
    QTest::newRow("preset 1") << 1 << 999 << 500 << 1;
    QTest::newRow("preset 174") << 174 << 10 << 500 << 174;
    QTest::newRow("preset 3575") << 3575 << 5000 << 9000 << 3575;
    QTest::newRow("preset 3950") << 3950 << 5000 << 9000 << 3950;
    QTest::newRow("preset 6584") << 6584 << 5000 << 9000 << 6584;
    QTest::newRow("distanza 100") << 8800 << 100 << 9100 << 9000;
    QTest::newRow("7440 si sposta") << 7440 << 1560 << 8000 << 6440;
    QTest::newRow("mai prima di 1") << 400 << 600 << 300 << 1;
}

void TestBackup::inizioDopoRipristino()
{
    QFETCH(int, inizio);
    QFETCH(int, distanza);
    QFETCH(int, totale);
    QFETCH(int, atteso);
    QCOMPARE(BackupArchivio::inizioDopoRipristino(inizio, distanza, totale), atteso);
}

void TestBackup::leggiVersione_data()
{
    QTest::addColumn<QByteArray>("testo");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<int>("giorno");
    QTest::addColumn<int>("anno");
    QTest::addColumn<QString>("link");
    QTest::newRow("una riga") << QByteArray("26,10,2010,http://a.it/b.zip\r\n") << true << 26 << 2010 << "http://a.it/b.zip";
    QTest::newRow("un campo a riga") << QByteArray("7\r\n3\r\n2010\r\nhttp://a.it/x\r\naltro\r\n") << true << 7 << 2010 << "http://a.it/x";
    QTest::newRow("virgolette e spazi") << QByteArray("  1, 2, 2011, \"http://a.it/x,y\"\r\n") << true << 1 << 2011 << "http://a.it/x,y";
    QTest::newRow("giorno zero") << QByteArray("0,0,0,http://a.it\r\n") << true << 0 << 0 << "http://a.it";
    QTest::newRow("tre campi") << QByteArray("1,2,2011\r\n") << false << 0 << 0 << "";
    QTest::newRow("non numero") << QByteArray("x,2,2011,http://a.it\r\n") << false << 0 << 0 << "";
    QTest::newRow("vuoto") << QByteArray() << false << 0 << 0 << "";
}

void TestBackup::leggiVersione()
{
    QFETCH(QByteArray, testo);
    QFETCH(bool, ok);
    QFETCH(int, giorno);
    QFETCH(int, anno);
    QFETCH(QString, link);
    const BackupArchivio::Versione v = BackupArchivio::leggiVersione(testo);
    QCOMPARE(v.ok, ok);
    if (ok) {
        QCOMPARE(int(v.giorno), giorno);
        QCOMPARE(int(v.anno), anno);
        QCOMPARE(v.link, link);
    }
}

// What the publishing tool writes, the program reads back field for field.
void TestBackup::scriviVersione_data()
{
    QTest::addColumn<int>("giorno");
    QTest::addColumn<int>("mese");
    QTest::addColumn<int>("anno");
    QTest::addColumn<QString>("link");
    QTest::addColumn<QByteArray>("testo");
    QTest::newRow("semplice") << 21 << 8 << 2026 << "https://esempio.it/a.zip" << QByteArray("21,8,2026,https://esempio.it/a.zip\r\n");
    QTest::newRow("virgola nel link") << 7 << 1 << 1871 << "http://esempio.it/a,b.zip"
                                      << QByteArray("7,1,1871,\"http://esempio.it/a,b.zip\"\r\n");
}

void TestBackup::scriviVersione()
{
    QFETCH(int, giorno);
    QFETCH(int, mese);
    QFETCH(int, anno);
    QFETCH(QString, link);
    QFETCH(QByteArray, testo);
    BackupArchivio::Versione v;
    v.giorno = qint16(giorno);
    v.mese = qint16(mese);
    v.anno = qint16(anno);
    v.link = link;
    QCOMPARE(BackupArchivio::scriviVersione(v), testo);
    // Read as the download reads it: through the local copy, which adds a line end.
    const BackupArchivio::Versione letta = BackupArchivio::leggiVersione(testo + "\r\n");
    QVERIFY(letta.ok);
    QCOMPARE(int(letta.giorno), giorno);
    QCOMPARE(int(letta.mese), mese);
    QCOMPARE(int(letta.anno), anno);
    QCOMPARE(letta.link, link);
}

void TestBackup::backupAutomaticoAllAvvio_data()
{
    QTest::addColumn<bool>("attivo");
    QTest::newRow("Backup=1") << true;
    QTest::newRow("Backup=0") << false;
}

void TestBackup::backupAutomaticoAllAvvio()
{
    QFETCH(bool, attivo);
    CartellaProva c(CartellaProva::ArchivioVuoto);
    c.scriviArchivio(archivio(20, 26, 10, 2010));
    c.scrivi(QStringLiteral("Archivio/.nascosto"), "h"); // the automatic backup copies hidden files too
    QDir().mkpath(c.percorso(QStringLiteral("Archivio/Sotto")));
    impostaAutoBackup(c, attivo);
    {
        MDIForm1 m(c.cartella());
        m.impostaAnimazione(false);
        QCOMPARE(m.voce(QStringLiteral("mnuAutoBackup"))->isChecked(), attivo);
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const QString copia = c.percorso(QStringLiteral("Backup/26_10_2010_BK/Archivio"));
    QCOMPARE(QDir(copia).exists(), attivo);
    if (attivo) {
        QVERIFY(stessiFile(c.percorso(QStringLiteral("Archivio")), copia));
        QVERIFY(elencoFile(copia).contains(QStringLiteral(".nascosto")));
        QVERIFY(!QDir(copia + QStringLiteral("/Sotto")).exists()); // subfolders are not copied
    } else {
        QVERIFY(BackupArchivio::sottocartelleBackup().isEmpty());
    }
    QVERIFY(c.dialoghi.registro.isEmpty());
}

void TestBackup::backupAutomaticoSovrascriveECasiLimite()
{
    CartellaProva c(CartellaProva::ArchivioVuoto);
    c.scriviArchivio(archivio(20, 7, 1, 1871));
    ContaEstrazioni();
    BackupAutomatico();
    const QString copia = c.percorso(QStringLiteral("Backup/7_1_1871_BK/Archivio"));
    QVERIFY(stessiFile(c.percorso(QStringLiteral("Archivio")), copia));
    // A second run with the same last draw overwrites the same folder.
    c.scriviArchivio(archivio(30, 7, 1, 1871, 5));
    ContaEstrazioni();
    BackupAutomatico();
    QVERIFY(stessiFile(c.percorso(QStringLiteral("Archivio")), copia));
    QCOMPARE(QDir::currentPath(), QDir(c.cartella()).canonicalPath());
    QVERIFY(c.dialoghi.registro.isEmpty());

    // No Backup folder: nothing is created and nothing is said.
    QVERIFY(QDir(c.percorso(QStringLiteral("Backup"))).removeRecursively());
    BackupAutomatico();
    QVERIFY(!QDir(c.percorso(QStringLiteral("Backup"))).exists());
    QVERIFY(c.dialoghi.registro.isEmpty());

    // No Archivio folder: the one message of the automatic backup.
    QDir().mkpath(c.percorso(QStringLiteral("Backup")));
    QVERIFY(QDir(c.percorso(QStringLiteral("Archivio"))).removeRecursively());
    BackupAutomatico();
    QCOMPARE(c.dialoghi.testiMostrati(), QStringList{QStringLiteral("Nessun file *.* trovato.")});
    QCOMPARE(c.dialoghi.registro.last().icona, IconaMessaggio::Nessuna);
}

// A backup whose copy fails half-way (the second file cannot be written): the backup folder of that name
// is the earlier complete one, or none at all; the failure is told, and no half-made copy is left.
void TestBackup::backupFallitoLasciaIlPrecedente_data()
{
    QTest::addColumn<bool>("automatico");
    QTest::addColumn<bool>("precedente"); // a backup of that name is there before
    QTest::addColumn<QString>("guasto");  // the step that fails (once): the path it writes ends so
    QTest::addColumn<QString>("causa");   // what the message says of it
    const QString copia = QStringLiteral("_BK.nuovo/Archivio/Nazionale.dat");
    const QString nome = QStringLiteral("/7_1_1871_BK"); // the complete copy takes the backup's name (a full disk)
    const QString copiaFallita = QStringLiteral("Impossibile sostituire Nazionale.dat");
    const QString nomeFallito = QStringLiteral("Impossibile sostituire 7_1_1871_BK");
    QTest::newRow("automatic, over an earlier backup") << true << true << copia << copiaFallita;
    QTest::newRow("automatic, first of its name") << true << false << copia << copiaFallita;
    QTest::newRow("Crea Backup") << false << false << copia << copiaFallita;
    QTest::newRow("automatic, over an earlier backup, final rename") << true << true << nome << nomeFallito;
    QTest::newRow("automatic, first of its name, final rename") << true << false << nome << nomeFallito;
    QTest::newRow("Crea Backup, final rename")
        << false << false << nome
        << QStringLiteral("Il backup non è stato eseguito: la copia dell'archivio era completa, ma non ha potuto prendere il "
                          "nome 7_1_1871_BK.\nImpossibile sostituire 7_1_1871_BK: errore di lettura o scrittura sul disco\n"
                          "La copia è stata eliminata: nessuna cartella è stata creata.");
}

namespace {
QString s_guasto;
bool s_guastoFatto = false;
}

void TestBackup::backupFallitoLasciaIlPrecedente()
{
    QFETCH(bool, automatico);
    QFETCH(bool, precedente);
    QFETCH(QString, guasto);
    QFETCH(QString, causa);
    CartellaProva c(CartellaProva::ArchivioVuoto);
    const QString cartella = c.percorso(QStringLiteral("Backup/7_1_1871_BK"));
    c.scriviArchivio(archivio(20, 7, 1, 1871));
    ContaEstrazioni();
    if (precedente)
        BackupAutomatico();
    const QMap<QString, QByteArray> prima = contenuto(cartella);
    c.scriviArchivio(archivio(30, 7, 1, 1871, 5));
    ContaEstrazioni();
    s_guasto = guasto;
    s_guastoFatto = false;
    FileSicuro::impostaGuasto([](const QString &p) {
        if (s_guastoFatto || !p.endsWith(s_guasto))
            return true;
        s_guastoFatto = true;
        return false;
    });
    QString errore;
    const bool fatto = automatico ? (BackupAutomatico(), false)
                                  : BackupArchivio::CreaBackup(c.percorso(QStringLiteral("Backup")), QStringLiteral("7_1_1871_BK"), &errore);
    FileSicuro::impostaGuasto(nullptr);
    QVERIFY(s_guastoFatto);
    QVERIFY(!fatto);
    QCOMPARE(contenuto(cartella), prima);
    QCOMPARE(QDir(c.percorso(QStringLiteral("Backup"))).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             precedente ? QStringList{QStringLiteral("7_1_1871_BK")} : QStringList{});
    const QString detto = automatico ? c.dialoghi.ultimo() : errore;
    QVERIFY2(detto.contains(causa), qPrintable(detto));
    if (automatico)
        QVERIFY2(detto.startsWith(precedente ? QStringLiteral("Il backup automatico dell'archivio non è stato eseguito: il backup "
                                                              "precedente 7_1_1871_BK è rimasto com'era.")
                                             : QStringLiteral("Il backup automatico dell'archivio non è stato eseguito.")),
                 qPrintable(detto));
}

// An archive the check refuses is never copied, whichever the fault: a start with "Auto Backup" on tells
// the archive's fault and that no backup was made, and the backup of the valid archive stays byte for
// byte; "Crea Backup" into a folder of the user's asks nothing and makes nothing. Both name the backup
// that holds the last valid archive.
void TestBackup::archivioNonValidoMaiCopiato_data()
{
    QTest::addColumn<QString>("guasto");
    QTest::addColumn<QString>("causa");
    QTest::newRow("date equal") << "date equal"
                                << "Lotto.dat: l'estrazione N° 10912 del 18/08/2026 non segue la precedente (N° 10911 del 18/08/2026)";
    QTest::newRow("date earlier") << "date earlier"
                                  << "Lotto.dat: l'estrazione N° 10912 del 17/08/2026 non segue la precedente (N° 10911 del 18/08/2026)";
    QTest::newRow("number 91") << "number 91"
                               << "Lotto.dat: l'estrazione N° 10913 contiene numeri fuori dall'intervallo da 0 a 90 (91 sulla ruota di Bari)";
    QTest::newRow("repeated number") << "repeated number"
                                     << "Lotto.dat: l'estrazione N° 10913 del 21/08/2026 ripete un numero sulla ruota di Bari (numero 81)";
    QTest::newRow("Nazionale out of range") << "Nazionale out of range"
                                            << "Nazionale.dat: il record 3474 contiene numeri fuori dall'intervallo da 0 a 90 (91)";
    QTest::newRow("Nazionale of another draw")
        << "Nazionale of another draw" << "Nazionale.dat: il record 3474 porta la data 20/08/2026, la sua estrazione N° 10913 è del 21/08/2026";
    QTest::newRow("a new draw on the last date")
        << "a new draw on the last date" << "Lotto.dat: l'estrazione N° 10914 del 21/08/2026 non segue la precedente (N° 10913 del 21/08/2026)";
}

void TestBackup::archivioNonValidoMaiCopiato()
{
    QFETCH(QString, guasto);
    QFETCH(QString, causa);
    CartellaProva c;
    // The real archive passes the check, old draws with wheels not drawn included; its backup is made.
    QCOMPARE(ControlloArchivio::esaminaCartella(c.percorso(QStringLiteral("Archivio"))), QString());
    ContaEstrazioni();
    BackupAutomatico();
    const QString backup = c.percorso(QStringLiteral("Backup"));
    QVERIFY(stessiFile(c.percorso(QStringLiteral("Archivio")), backup + QStringLiteral("/21_8_2026_BK/Archivio")));
    QVERIFY(c.dialoghi.registro.isEmpty());
    guasta(c, guasto);
    const QMap<QString, QByteArray> prima = contenuto(backup);
    const QStringList cartellePrima = QDir(backup).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    const QString ultimoValido = QStringLiteral("L'ultimo archivio valido è nel backup 21_8_2026_BK (cartella %1).")
                                     .arg(QDir::toNativeSeparators(QDir::cleanPath(backup)));

    impostaAutoBackup(c, true);
    auto m = std::make_unique<MDIForm1>(c.cartella());
    m->impostaAnimazione(false);
    m->show();
    QStringList testi = c.dialoghi.testiMostrati();
    QCOMPARE(testi.size(), 2);
    QVERIFY2(testi[0].startsWith(QStringLiteral("Attenzione: ")) && testi[0].contains(causa), qPrintable(testi[0]));
    QCOMPARE(testi[1], QStringLiteral("Il backup automatico dell'archivio non è stato eseguito: l'archivio delle estrazioni "
                                      "contiene dati non validi.\n")
                           + causa + QStringLiteral("\nIl backup 21_8_2026_BK è rimasto com'era.\n") + ultimoValido);
    QCOMPARE(contenuto(backup), prima);
    QCOMPARE(QDir(backup).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), cartellePrima);

    // "Crea Backup" into another folder: refused before its question, nothing made there.
    const QString altrove = c.percorso(QStringLiteral("Altrove"));
    QVERIFY(QDir().mkpath(altrove));
    auto *b = qobject_cast<Backup *>(Finestre().mostra(QStringLiteral("Backup")));
    QVERIFY(b);
    b->impostaPercorso(0, altrove);
    c.dialoghi.registro.clear();
    QTest::mouseClick(b->findChild<QPushButton *>(QStringLiteral("Command2(1)")), Qt::LeftButton);
    testi = c.dialoghi.testiMostrati();
    QCOMPARE(testi.size(), 1);
    QCOMPARE(testi[0], QStringLiteral("Il backup non è stato eseguito: l'archivio delle estrazioni contiene dati non validi.\n") + causa
                           + QLatin1Char('\n') + ultimoValido);
    QCOMPARE(c.dialoghi.registro[0].icona, IconaMessaggio::Errore);
    QVERIFY(QDir(altrove).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).isEmpty());
    QString errore;
    QVERIFY(!BackupArchivio::CreaBackup(altrove, BackupArchivio::NomeUltimaEstrazione(), &errore));
    QCOMPARE(errore, testi[0]);
    QVERIFY(QDir(altrove).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).isEmpty());
    QCOMPARE(contenuto(backup), prima);
    // With no backup to go back to, the message says where a valid archive comes from.
    QVERIFY(QDir(backup + QStringLiteral("/21_8_2026_BK")).removeRecursively());
    QVERIFY(!BackupArchivio::CreaBackup(altrove, BackupArchivio::NomeUltimaEstrazione(), &errore));
    QCOMPARE(errore, QStringLiteral("Il backup non è stato eseguito: l'archivio delle estrazioni contiene dati non validi.\n") + causa
                         + QStringLiteral("\nNessun backup contiene un archivio valido: per avere di nuovo un archivio valido "
                                          "usare \"Preleva Archivio dal Web\" nella finestra Archivio."));
    m.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The computer's clock set back before the last draw: the archive reads as invalid, so does every backup
// of it; the refusal names the clock to check, not a backup or a download that would lose draws.
void TestBackup::orologioIndietro()
{
    CartellaProva c;
    ContaEstrazioni();
    BackupAutomatico();
    QVERIFY(c.dialoghi.registro.isEmpty());
    ControlloArchivio::impostaOggi(QDate(2026, 8, 1));
    const QString altrove = c.percorso(QStringLiteral("Altrove"));
    QVERIFY(QDir().mkpath(altrove));
    QString errore;
    QVERIFY(!BackupArchivio::CreaBackup(altrove, BackupArchivio::NomeUltimaEstrazione(), &errore));
    QVERIFY2(errore.endsWith(QStringLiteral("\nControllare prima la data del computer, che risulta il 01/08/2026: se è "
                                            "sbagliata, basta correggerla e riavviare il programma.")),
             qPrintable(errore));
    QVERIFY2(!errore.contains(QStringLiteral("backup valido")) && !errore.contains(QStringLiteral("Preleva")), qPrintable(errore));
    QVERIFY(QDir(altrove).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).isEmpty());
}

// The Backup folder replaced by a link to a folder elsewhere: the window lists nothing of it, "Svuota
// Backup" says why it does nothing, "Crea Backup" into it is refused; the folder outside stays as it was.
void TestBackup::cartellaBackupCollegata()
{
    Finestra f;
    const QString fuori = f.c.percorso(QStringLiteral("fuori"));
    f.creaBackup(QStringLiteral("1_1_2000_BK"), archivio(100, 7, 1, 1871));
    QVERIFY(QDir().rename(f.c.percorso(QStringLiteral("Backup")), fuori));
    QVERIFY(QFile::link(fuori, f.c.percorso(QStringLiteral("Backup"))));
    const QMap<QString, QByteArray> prima = contenuto(fuori);
    QVERIFY(f.apri());
    QCOMPARE(f.dir(1)->count(), 1); // only the way up
    QCOMPARE(f.dir(2)->count(), 1);
    const QString motivo = QStringLiteral("La cartella Backup è un collegamento a un'altra cartella");
    f.premi("Command2(2)");
    QVERIFY2(f.c.dialoghi.ultimo().contains(motivo), qPrintable(f.c.dialoghi.ultimo()));
    QString errore;
    QVERIFY(!BackupArchivio::CreaBackup(f.c.percorso(QStringLiteral("Backup")), BackupArchivio::NomeUltimaEstrazione(), &errore));
    QVERIFY2(errore.contains(motivo), qPrintable(errore));
    QVERIFY(!BackupArchivio::Ripristina(f.c.percorso(QStringLiteral("Backup/1_1_2000_BK")), &errore,
                                        [](const QString &) { return true; }));
    QVERIFY2(errore.contains(motivo), qPrintable(errore));
    QCOMPARE(contenuto(fuori), prima);
    QVERIFY(QFileInfo(f.c.percorso(QStringLiteral("Backup"))).isSymLink());
}

// New copies that a "Crea Backup" cut short left in a folder of the user's go at the next backup into
// that folder; nothing else there does, and a link is never followed.
void TestBackup::creaBackupTogliAvanzi()
{
    Finestra f;
    const QString cartella = f.c.percorso(QStringLiteral("Utente"));
    const QStringList avanzi{".20_8_2026_BK.nuovo/Archivio/Lotto.dat", ".1_1_2000_BK.nuovo/Archivio/Nazionale.dat"};
    const QStringList restano{".appunti.nuovo/nota.txt", ".20_8_2026_BK.precedente/Archivio/Lotto.dat", "20_8_2026_BK.nuovo/x",
                              ".config/impostazioni"};
    for (const QString &a : avanzi + restano)
        scriviFile(cartella + QLatin1Char('/') + a, "x");
    scriviFile(f.c.percorso(QStringLiteral("fuori/dato.txt")), "fuori");
    QVERIFY(QFile::link(f.c.percorso(QStringLiteral("fuori")), cartella + QStringLiteral("/.3_3_2003_BK.nuovo")));
    QVERIFY(f.apri());
    f.b->impostaPercorso(0, cartella);
    f.premi("Command2(1)");
    QVERIFY2(f.c.dialoghi.ultimo().startsWith(QStringLiteral("Il Backup è stato eseguito con successo")), qPrintable(f.c.dialoghi.ultimo()));
    QVERIFY(stessiFile(f.cartellaArchivio(), cartella + QStringLiteral("/7_1_1871_BK/Archivio")));
    for (const QString &a : avanzi)
        QVERIFY2(!QFileInfo::exists(cartella + QLatin1Char('/') + a.section(QLatin1Char('/'), 0, 0)), qPrintable(a));
    for (const QString &r : restano)
        QVERIFY2(QFileInfo::exists(cartella + QLatin1Char('/') + r), qPrintable(r));
    QVERIFY(QFileInfo(cartella + QStringLiteral("/.3_3_2003_BK.nuovo")).isSymLink());
    QCOMPARE(f.c.leggi(QStringLiteral("fuori/dato.txt")), QByteArray("fuori"));
}

// A folder that takes no new folder is told as such, with the names the user knows: not "backup già
// presente", not the hidden name of the copy.
void TestBackup::creaBackupCartellaNonScrivibile()
{
    Finestra f;
    QVERIFY(f.apri());
    const QString cartella = f.c.percorso(QStringLiteral("Utente"));
    QVERIFY(QDir().mkpath(cartella));
    f.b->impostaPercorso(0, cartella);
    // The new folder cannot be made (a failing disk).
    FileSicuro::impostaGuasto([](const QString &p) { return !p.endsWith(QLatin1String("_BK.nuovo")); });
    f.premi("Command2(1)");
    FileSicuro::impostaGuasto(nullptr);
    QCOMPARE(f.c.dialoghi.ultimo(), QStringLiteral("Il backup non è stato eseguito, nessuna cartella è stata creata:\n"
                                                   "Impossibile creare la cartella 7_1_1871_BK: errore di lettura o scrittura sul disco"));
    QCOMPARE(f.c.dialoghi.registro.last().icona, IconaMessaggio::Errore);
    QVERIFY(QDir(cartella).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).isEmpty());
    // A folder without write permission (root writes anywhere: the read-only disk is test_interruzioni's).
    if (::geteuid() != 0) {
        QVERIFY(QFile::setPermissions(cartella, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
        f.c.dialoghi.registro.clear();
        f.premi("Command2(1)");
        QFile::setPermissions(cartella, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        QCOMPARE(f.c.dialoghi.ultimo(), QStringLiteral("Il backup non è stato eseguito: impossibile scrivere nella cartella %1 "
                                                       "(accesso negato).")
                                            .arg(QDir::toNativeSeparators(cartella)));
    }
    QCOMPARE(QDir::currentPath(), QDir(f.c.cartella()).canonicalPath());
}

void TestBackup::creaBackup()
{
    Finestra f;
    QVERIFY(f.apri());
    QCOMPARE(f.b->percorso(0), QDir::cleanPath(f.c.percorso(QStringLiteral("Backup"))));
    QCOMPARE(f.b->percorso(1), f.b->percorso(0));
    f.premi("Command2(1)");
    const QStringList testi = f.c.dialoghi.testiMostrati();
    QCOMPARE(testi.size(), 2);
    QCOMPARE(testi[0], QStringLiteral("Eseguire il backup aggiornato\nall'estrazione del 7/1/1871"));
    QCOMPARE(f.c.dialoghi.registro[0].pulsanti, PulsantiMessaggio::SiNo);
    QCOMPARE(testi[1], QStringLiteral("Il Backup è stato eseguito con successo \nE' stata creata la nuova cartella 7_1_1871_BK\n"
                                      "al seguente indirizzo: ")
                           + QDir::toNativeSeparators(QDir::cleanPath(f.c.percorso(QStringLiteral("Backup")))));
    QCOMPARE(f.c.dialoghi.registro[1].icona, IconaMessaggio::Avviso);
    QVERIFY(stessiFile(f.cartellaArchivio(), f.backup(QStringLiteral("7_1_1871_BK/Archivio"))));
    QVERIFY(elencoFile(f.backup(QStringLiteral("7_1_1871_BK/Archivio"))).contains(QStringLiteral("Extra.bin")));
    // Afterwards both lists show the program folder.
    QCOMPARE(f.b->percorso(0), QDir::cleanPath(f.c.cartella()));
    QCOMPARE(f.b->percorso(1), QDir::cleanPath(f.c.cartella()));
    QCOMPARE(QDir::currentPath(), QDir(f.c.cartella()).canonicalPath());
}

void TestBackup::creaBackupDueVolteORifiutato()
{
    Finestra f;
    f.apri();
    // No: nothing is created.
    f.c.dialoghi.risposte = {Risposta::No};
    f.premi("Command2(1)");
    QVERIFY(!QDir(f.backup(QStringLiteral("7_1_1871_BK"))).exists());
    // Twice in the same folder: the second attempt creates nothing and changes nothing.
    f.premi("Command2(1)");
    QVERIFY(QDir(f.backup(QStringLiteral("7_1_1871_BK"))).exists());
    f.b->impostaPercorso(0, f.c.percorso(QStringLiteral("Backup")));
    f.c.scrivi(QStringLiteral("Archivio/Extra.bin"), "cambiato");
    f.c.dialoghi.registro.clear();
    f.premi("Command2(1)");
    QCOMPARE(f.c.dialoghi.testiMostrati().last(), ErroreComune);
    QCOMPARE(f.c.dialoghi.registro.last().icona, IconaMessaggio::Errore);
    QCOMPARE(f.c.leggi(QStringLiteral("Backup/7_1_1871_BK/Archivio/Extra.bin")), QByteArray("extra"));
    QCOMPARE(QDir::currentPath(), QDir(f.c.cartella()).canonicalPath());
}

void TestBackup::ripristinaSostituisceArchivio()
{
    Finestra f(false, 300);
    // The start at distance 100 from the last draw.
    App().EstrazioneIniziale = 200;
    f.c.scrivi(QStringLiteral("Impostazioni/Velmora.ini"),
               f.c.leggi(QStringLiteral("Impostazioni/Velmora.ini")).replace("EstrazioneIniziale=10704", "EstrazioneIniziale=200"));
    const QVector<RecordEstrazione> vecchio = seguito(archivio(300, 7, 1, 1871), 150, 26, 10, 2010);
    f.creaBackup(QStringLiteral("26_10_2010_BK"), vecchio);
    QCOMPARE(f.principale->pannello(4)->text(), Intervallo::pannelloTotale(300));
    QDir().mkpath(f.cartellaArchivio() + QStringLiteral("/Sotto"));
    f.c.scrivi(QStringLiteral("Archivio/Sotto/dato.txt"), "s");
    QVERIFY(f.apri());
    f.seleziona(2, QStringLiteral("26_10_2010_BK"));
    f.premi("Command2(0)");
    const QStringList testi = f.c.dialoghi.testiMostrati();
    QCOMPARE(testi.size(), 2);
    QCOMPARE(testi[0], QStringLiteral("Ripristinare il backup relativo\nalla seguente cartella\n26_10_2010_BK"));
    QCOMPARE(testi[1], RipristinoOk);
    QCOMPARE(f.c.leggi(QStringLiteral("Archivio/Lotto.dat")), f.c.leggi(QStringLiteral("Backup/26_10_2010_BK/Archivio/Lotto.dat")));
    // A file the backup does not hold stays; no temporary folder is left.
    QCOMPARE(f.c.leggi(QStringLiteral("Archivio/Extra.bin")), QByteArray("extra"));
    QCOMPARE(f.c.leggi(QStringLiteral("Archivio/Sotto/dato.txt")), QByteArray("s"));
    QCOMPARE(QDir(f.c.cartella()).entryList(QDir::Dirs | QDir::NoDotAndDotDot),
             (QStringList{QStringLiteral("Archivio"), QStringLiteral("Backup"), QStringLiteral("Impostazioni")}));
    // The application runs on the restored archive, the interval keeps its distance.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!Finestre().aperta(QStringLiteral("Backup")));
    QVERIFY(f.principale->isVisible());
    QCOMPARE(App().TotaleEstrazioni, 450);
    // The status bar tells the restored archive's last draw and count.
    QCOMPARE(f.principale->pannello(3)->text(), Intervallo::pannelloUltimaEstrazione(vecchio.last()));
    QCOMPARE(f.principale->pannello(4)->text(), Intervallo::pannelloTotale(450));
    QCOMPARE(App().EstrazioneIniziale, 350);
    QVERIFY(f.c.leggi(QStringLiteral("Impostazioni/Velmora.ini")).contains("EstrazioneIniziale=350\r\n"));
    QCOMPARE(App().ContatoreRicerche, quint8(0));
    QCOMPARE(QDir::currentPath(), QDir(f.c.cartella()).canonicalPath());
}

void TestBackup::ripristinaCartellaAperta()
{
    // The user opened the backup folder: it is the one restored, and a preset start stays.
    Finestra f(false, 4000);
    App().EstrazioneIniziale = 3575;
    f.c.scrivi(QStringLiteral("Impostazioni/Velmora.ini"),
               f.c.leggi(QStringLiteral("Impostazioni/Velmora.ini")).replace("EstrazioneIniziale=10704", "EstrazioneIniziale=3575"));
    f.creaBackup(QStringLiteral("2_2_1900_BK"), archivio(3800, 2, 2, 1900, 1));
    QVERIFY(f.apri());
    f.b->impostaPercorso(1, f.backup(QStringLiteral("2_2_1900_BK")));
    f.premi("Command2(0)");
    QCOMPARE(f.c.dialoghi.testiMostrati().last(), RipristinoOk);
    // A backup shorter than the archive is restored only after a question whose default is No.
    const DialogoRegistrato &domanda = f.c.dialoghi.registro[f.c.dialoghi.registro.size() - 2];
    QVERIFY2(domanda.testo.contains(QStringLiteral("Contiene 3800 estrazioni, l'archivio attuale 4000")), qPrintable(domanda.testo));
    QCOMPARE(domanda.pulsanti, PulsantiMessaggio::SiNo);
    QCOMPARE(domanda.predefinito, Risposta::No);
    QCOMPARE(App().TotaleEstrazioni, 3800);
    QCOMPARE(App().EstrazioneIniziale, 3575);
}

// The archive window shows its own copy of the draws: a restore closes it first, and opened again it
// shows the restored archive.
void TestBackup::ripristinoConArchivioAperto()
{
    Finestra f(false, 300);
    const QVector<RecordEstrazione> vecchio = seguito(archivio(300, 7, 1, 1871), 150, 26, 10, 2010);
    f.creaBackup(QStringLiteral("26_10_2010_BK"), vecchio);
    auto *archivioPrima = qobject_cast<Archivio *>(Finestre().mostra(QStringLiteral("Archivio")));
    QVERIFY(archivioPrima);
    QCOMPARE(archivioPrima->memoria().totale(), 300);
    QPointer<Archivio> guardia(archivioPrima);
    // What the archive file holds at the moment the window closes.
    QByteArray allaChiusura;
    const AllaChiusura chiusura(archivioPrima, [&] { allaChiusura = f.c.leggi(QStringLiteral("Archivio/Lotto.dat")); });
    const QByteArray prima = f.c.leggi(QStringLiteral("Archivio/Lotto.dat"));
    QVERIFY(f.apri());
    f.seleziona(2, QStringLiteral("26_10_2010_BK"));
    f.premi("Command2(0)");
    QCOMPARE(f.c.dialoghi.testiMostrati().last(), RipristinoOk);
    QCOMPARE(allaChiusura, prima);
    QCOMPARE(f.c.leggi(QStringLiteral("Archivio/Lotto.dat")), byteRecord(vecchio));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!guardia);
    QVERIFY(!Finestre().aperta(QStringLiteral("Archivio")));
    auto *archivioDopo = qobject_cast<Archivio *>(Finestre().mostra(QStringLiteral("Archivio")));
    QVERIFY(archivioDopo);
    QCOMPARE(archivioDopo->memoria().totale(), 450);
}

// A window that refuses to close (an entry the user keeps) stops the restore before the archive
// changes: no window is left showing draws that are no longer there.
void TestBackup::ripristinoConInserimentoInCorso()
{
    Finestra f(false, 300);
    f.creaBackup(QStringLiteral("26_10_2010_BK"), seguito(archivio(300, 7, 1, 1871), 150, 26, 10, 2010));
    const QByteArray prima = f.c.leggi(QStringLiteral("Archivio/Lotto.dat"));
    QWidget *a = Finestre().mostra(QStringLiteral("Archivio"));
    QTest::mouseClick(a->findChild<QPushButton *>(QStringLiteral("Inserisci")), Qt::LeftButton);
    QCOMPARE(App().ArchivioOccupato, quint8(1));
    QVERIFY(f.apri());
    f.seleziona(2, QStringLiteral("26_10_2010_BK"));
    f.c.dialoghi.risposte = {Risposta::Si, Risposta::No};
    f.premi("Command2(0)");
    const QStringList testi = f.c.dialoghi.testiMostrati();
    QCOMPARE(testi.size(), 3);
    QCOMPARE(testi[1], QStringLiteral("Gestione Archivio: i dati che hai inserito andranno persi !\nVuoi continuare?"));
    QVERIFY2(testi[2].startsWith(RipristinoFallito) && testi[2].contains(QStringLiteral("una finestra aperta non si è chiusa")),
             qPrintable(testi[2]));
    QCOMPARE(f.c.leggi(QStringLiteral("Archivio/Lotto.dat")), prima);
    QCOMPARE(App().TotaleEstrazioni, 300);
    QCOMPARE(App().ArchivioOccupato, quint8(1));
    QVERIFY(Finestre().aperta(QStringLiteral("Archivio")));
    QVERIFY(Finestre().aperta(QStringLiteral("Backup")));
    App().ArchivioOccupato = 0;
}

void TestBackup::ripristinaSenzaCartellaValida()
{
    Finestra f;
    const QByteArray prima = f.c.leggi(QStringLiteral("Archivio/Lotto.dat"));
    f.creaBackup(QStringLiteral("7_1_2010_bk"), archivio(10, 7, 1, 2010));
    QVERIFY(f.apri());
    f.premi("Command2(0)"); // nothing selected, the Backup folder shown
    QCOMPARE(f.c.dialoghi.testiMostrati(), QStringList{SelezionareCartella});
    f.seleziona(2, QStringLiteral("7_1_2010_bk")); // lower case is not a backup folder
    f.premi("Command2(0)");
    QCOMPARE(f.c.dialoghi.testiMostrati().last(), SelezionareCartella);
    QCOMPARE(f.c.dialoghi.registro.last().icona, IconaMessaggio::Avviso);
    QCOMPARE(f.c.leggi(QStringLiteral("Archivio/Lotto.dat")), prima);
    QVERIFY(Finestre().aperta(QStringLiteral("Backup")));
}

void TestBackup::ripristinoFallitoLasciaArchivio()
{
    Finestra f;
    const QString arch = f.cartellaArchivio();
    const QByteArray lotto = f.c.leggi(QStringLiteral("Archivio/Lotto.dat"));
    const QByteArray naz = f.c.leggi(QStringLiteral("Archivio/Nazionale.dat"));
    const QStringList prima = elencoFile(arch);
    // 1: no Archivio subfolder; 2: the new folder cannot be assembled.
    QDir().mkpath(f.backup(QStringLiteral("1_1_1900_BK")));
    f.creaBackup(QStringLiteral("2_1_1900_BK"), seguito(archivio(300, 7, 1, 1871), 50, 2, 1, 1900));
    // The folder the new archive is assembled in cannot be written (a full disk).
    FileSicuro::impostaGuasto([](const QString &p) { return !p.contains(QLatin1String("ArchivioRipristino/")); });
    const std::shared_ptr<void> fine(nullptr, [](void *) { FileSicuro::impostaGuasto(nullptr); });
    QVERIFY(f.apri());
    for (const char *nome : {"1_1_1900_BK", "2_1_1900_BK"}) {
        f.c.dialoghi.registro.clear();
        f.seleziona(2, QLatin1String(nome));
        f.premi("Command2(0)");
        const QStringList testi = f.c.dialoghi.testiMostrati();
        QCOMPARE(testi.size(), 2);
        QVERIFY2(testi[1].startsWith(RipristinoFallito), qPrintable(testi[1]));
        QCOMPARE(f.c.dialoghi.registro.last().icona, IconaMessaggio::Errore);
        QCOMPARE(f.c.leggi(QStringLiteral("Archivio/Lotto.dat")), lotto);
        QCOMPARE(f.c.leggi(QStringLiteral("Archivio/Nazionale.dat")), naz);
        QCOMPARE(elencoFile(arch), prima);
        QCOMPARE(App().TotaleEstrazioni, 300); // no re-initialisation
        QVERIFY(Finestre().aperta(QStringLiteral("Backup")));
        QCOMPARE(QDir::currentPath(), QDir(f.c.cartella()).canonicalPath());
        QVERIFY(!QFileInfo::exists(f.c.percorso(QStringLiteral("ArchivioRipristino"))));
    }
}

// A backup whose files are not a readable archive is refused before anything is replaced.
void TestBackup::ripristinoFileNonValidi_data()
{
    QTest::addColumn<QString>("tipo");
    QTest::addColumn<QString>("motivo");
    QTest::newRow("Lotto.dat a link to a device") << "dispositivo" << QStringLiteral("è un collegamento");
    QTest::newRow("Lotto.dat a link to a file") << "collegamento" << QStringLiteral("è un collegamento");
    QTest::newRow("the backup's Archivio a link to a folder") << "Archivio collegato"
                                                              << QStringLiteral("la cartella Archivio del backup è un "
                                                                                "collegamento a un'altra cartella");
    QTest::newRow("a length that is no whole record") << "lunghezza" << QStringLiteral("non è un multiplo di 106");
    QTest::newRow("a date that does not exist") << "data" << QStringLiteral("non ha una data valida (31/02/1871)");
    QTest::newRow("the last draw dated 01/08/2036") << "futura"
                                                    << QStringLiteral("l'estrazione N° 320 del 01/08/2036 è posteriore alla "
                                                                      "data di oggi");
    QTest::newRow("a draw with no wheel drawn") << "senza ruote"
                                                << QStringLiteral("l'estrazione N° 300 del 07/01/1871 non ha nessuna ruota estratta");
    // Beside a Nazionale.dat of its own, which the current Lotto.dat would not match.
    const QString nonOrdinario = QStringLiteral("Impossibile leggere Lotto.dat: non è un file ordinario");
    QTest::newRow("Lotto.dat a named pipe") << "pipe" << nonOrdinario;
    QTest::newRow("Lotto.dat a socket") << "socket" << nonOrdinario;
    QTest::newRow("Lotto.dat a folder") << "cartella" << nonOrdinario;
    QTest::newRow("Lotto.dat a device") << "nodo" << nonOrdinario;
}

void TestBackup::ripristinoFileNonValidi()
{
    QFETCH(QString, tipo);
    QFETCH(QString, motivo);
    Finestra f;
    const QMap<QString, QByteArray> prima{{"Lotto.dat", f.c.leggi("Archivio/Lotto.dat")}, {"Extra.bin", "extra"}};
    const QString nome = QStringLiteral("9_9_1999_BK");
    QVector<RecordEstrazione> backup = seguito(archivio(300, 7, 1, 1871), 20, 9, 9, 1999);
    if (tipo == QLatin1String("data"))
        backup[299] = estrazione(31, 2, 1871, numeri(1));
    else if (tipo == QLatin1String("futura"))
        backup.last() = estrazione(1, 8, 2036, numeri(3));
    else if (tipo == QLatin1String("senza ruote"))
        backup[299] = estrazione(7, 1, 1871, QVector<int>(50, 0));
    f.creaBackup(nome, backup);
    const QString lotto = f.backup(nome) + QStringLiteral("/Archivio/Lotto.dat");
    if (tipo == QLatin1String("dispositivo") || tipo == QLatin1String("collegamento")) {
        f.c.scrivi("altrove.dat", byteRecord(backup));
        QVERIFY(QFile::remove(lotto));
        QVERIFY(QFile::link(tipo == QLatin1String("dispositivo") ? QStringLiteral("/dev/zero") : f.c.percorso("altrove.dat"), lotto));
    } else if (tipo == QLatin1String("Archivio collegato")) {
        const QString archivio = f.backup(nome) + QStringLiteral("/Archivio");
        QVERIFY(QDir().rename(archivio, f.c.percorso(QStringLiteral("altrove"))));
        QVERIFY(QFile::link(f.c.percorso(QStringLiteral("altrove")), archivio));
    } else if (tipo == QLatin1String("lunghezza")) {
        f.c.scrivi("Backup/" + nome + "/Archivio/Lotto.dat", byteRecord(backup) + "abc");
    } else if (QStringList{"pipe", "socket", "cartella", "nodo"}.contains(tipo)) {
        f.c.scrivi("Backup/" + nome + "/Archivio/Nazionale.dat",
                   byteRecord(QVector<RecordNazionale>(3, RecordNazionale{9, 9, 1999, 7440, {1, 2, 3, 4, 5}})));
        const bool nodo = tipo == QLatin1String("nodo");
        const bool fatto = creaNonOrdinario(nodo ? QStringLiteral("dispositivo") : tipo, lotto);
        if (!fatto && nodo)
            QSKIP("a device node can be made only by a privileged user");
        QVERIFY(fatto);
    }
    QVERIFY(f.apri());
    f.seleziona(2, nome);
    f.premi("Command2(0)");
    const QStringList testi = f.c.dialoghi.testiMostrati();
    QCOMPARE(testi.size(), 2);
    QVERIFY2(testi[1].startsWith(RipristinoFallito) && testi[1].contains(motivo), qPrintable(testi[1]));
    QCOMPARE(f.c.leggi("Archivio/Lotto.dat"), prima["Lotto.dat"]);
    QCOMPARE(elencoFile(f.cartellaArchivio()), (QStringList{"Extra.bin", "Lotto.dat", "Nazionale.dat"}));
    QCOMPARE(App().TotaleEstrazioni, 300);
}

void TestBackup::ripristinaBackupDellaStessaData()
{
    // Automatic backup on: the backup carrying the current last draw's date is read as it was.
    Finestra f(true, 300);
    const QString nome = QStringLiteral("7_1_1871_BK");
    QVERIFY(QDir(f.backup(nome)).exists()); // made at start-up
    const QVector<RecordEstrazione> diverso = archivio(120, 7, 1, 1871, 4);
    f.c.scrivi(QStringLiteral("Backup/") + nome + QStringLiteral("/Archivio/Lotto.dat"), byteRecord(diverso));
    const QByteArray atteso = f.c.leggi(QStringLiteral("Backup/7_1_1871_BK/Archivio/Lotto.dat"));
    QVERIFY(f.apri());
    f.seleziona(2, nome);
    f.premi("Command2(0)");
    QCOMPARE(f.c.dialoghi.testiMostrati().last(), RipristinoOk);
    QCOMPARE(f.c.leggi(QStringLiteral("Archivio/Lotto.dat")), atteso);
    QCOMPARE(App().TotaleEstrazioni, 120);
    QCOMPARE(f.c.leggi(QStringLiteral("Backup/7_1_1871_BK/Archivio/Lotto.dat")), atteso);
}

// Something the program did not make standing at ArchivioPrecedente when a restore begins. A file or a
// pipe there is never removed: the restore is refused with the reason the start gives, and the archive
// stays. A folder left by a swap cut short loses only the files of the archive (Super.txt too) and its
// temporary copies; the rest is set aside, and the user is told so before the success.
void TestBackup::ripristinoConPrecedenteLasciato_data()
{
    QTest::addColumn<QString>("cosa");
    QTest::newRow("a regular file") << "file";
    QTest::newRow("a named pipe") << "pipe";
    QTest::newRow("a link to a file") << "collegamento";
    QTest::newRow("a folder with a file of the user's") << "cartella";
}

void TestBackup::ripristinoConPrecedenteLasciato()
{
    QFETCH(QString, cosa);
    Finestra f(false, 300);
    const QVector<RecordEstrazione> vecchio = seguito(archivio(300, 7, 1, 1871), 150, 26, 10, 2010);
    f.creaBackup(QStringLiteral("26_10_2010_BK"), vecchio);
    const QString precedente = f.c.percorso(QStringLiteral("ArchivioPrecedente"));
    const QByteArray lotto = f.c.leggi(QStringLiteral("Archivio/Lotto.dat"));
    if (cosa == QLatin1String("file"))
        scriviFile(precedente, "mio");
    else if (cosa == QLatin1String("pipe"))
        QCOMPARE(::mkfifo(QFile::encodeName(precedente).constData(), 0600), 0);
    else if (cosa == QLatin1String("collegamento")) {
        scriviFile(f.c.percorso(QStringLiteral("fuori.txt")), "fuori");
        QVERIFY(QFile::link(f.c.percorso(QStringLiteral("fuori.txt")), precedente));
    } else
        for (const char *n : {"Lotto.dat", "Super.txt", "LottoTemp", ".Super.txt.nuovo", "lettera.txt"})
            scriviFile(precedente + QLatin1Char('/') + QLatin1String(n), n);
    QVERIFY(f.apri());
    f.seleziona(2, QStringLiteral("26_10_2010_BK"));
    f.premi("Command2(0)");
    const QStringList testi = f.c.dialoghi.testiMostrati();
    if (cosa == QLatin1String("collegamento")) {
        // Refused by the rule of every linked own folder; the link and the file it leads to stay.
        QCOMPARE(testi.size(), 2);
        QVERIFY2(testi[1].contains(QStringLiteral("La cartella ArchivioPrecedente è un collegamento")), qPrintable(testi[1]));
        QVERIFY(QFileInfo(precedente).isSymLink());
        QCOMPARE(f.c.leggi(QStringLiteral("fuori.txt")), QByteArray("fuori"));
        QCOMPARE(f.c.leggi(QStringLiteral("Archivio/Lotto.dat")), lotto);
        return;
    }
    if (cosa != QLatin1String("cartella")) {
        QCOMPARE(testi.size(), 2);
        // The reason is the start's own, word for word.
        const QStringList avvio = ModificaArchivio::riprendi(f.c.cartella());
        QCOMPARE(avvio.size(), 1);
        QVERIFY2(avvio[0].startsWith(QStringLiteral("Al posto della cartella ArchivioPrecedente")), qPrintable(avvio[0]));
        QCOMPARE(testi[1], RipristinoFallito + avvio[0]);
        QCOMPARE(f.c.leggi(QStringLiteral("Archivio/Lotto.dat")), lotto);
        QFileInfo fi(precedente);
        QVERIFY(cosa == QLatin1String("file") ? fi.isFile() && f.c.leggi(QStringLiteral("ArchivioPrecedente")) == "mio"
                                              : !fi.isFile() && !fi.isDir() && fi.exists());
        return;
    }
    QCOMPARE(testi.size(), 3);
    QVERIFY2(testi[1].startsWith(QStringLiteral("La cartella ArchivioPrecedente, dove il programma tiene la vecchia cartella "
                                                "Archivio mentre la sostituisce, conteneva anche ciò che il programma non vi "
                                                "aveva messo (lettera.txt)")),
             qPrintable(testi[1]));
    QVERIFY2(testi[1].endsWith(QStringLiteral("nella cartella ArchivioPrecedente.danneggiato.")), qPrintable(testi[1]));
    QCOMPARE(testi[2], RipristinoOk);
    QCOMPARE(f.c.leggi(QStringLiteral("Archivio/Lotto.dat")), f.c.leggi(QStringLiteral("Backup/26_10_2010_BK/Archivio/Lotto.dat")));
    QCOMPARE(QDir(precedente + QStringLiteral(".danneggiato")).entryList(QDir::Files | QDir::Hidden),
             QStringList{QStringLiteral("lettera.txt")});
    QVERIFY(!QFileInfo::exists(precedente));
}

void TestBackup::svuotaBackup()
{
    Finestra f;
    QVERIFY(f.apri());
    f.premi("Command2(2)");
    QCOMPARE(f.c.dialoghi.testiMostrati(), QStringList{QStringLiteral("La cartella di backup è già vuota")});
    QCOMPARE(f.c.dialoghi.registro.last().icona, IconaMessaggio::Avviso);
    for (const char *n : {"1_1_2000_BK", "2_1_2000_BK", "altro"})
        f.creaBackup(QLatin1String(n), archivio(5, 1, 1, 2000));
    f.b->impostaPercorso(0, f.c.cartella());
    // No keeps them.
    f.c.dialoghi.registro.clear();
    f.c.dialoghi.risposte = {Risposta::No};
    f.premi("Command2(2)");
    QCOMPARE(f.c.dialoghi.testiMostrati(), QStringList{QStringLiteral("Eliminare tutte le cartelle di backup dalla cartella backup")});
    QCOMPARE(BackupArchivio::sottocartelleBackup().size(), 3);
    QCOMPARE(f.b->percorso(0), QDir::cleanPath(f.c.percorso(QStringLiteral("Backup"))));
    // Yes removes all three, whatever their names, with no message.
    f.c.dialoghi.registro.clear();
    f.premi("Command2(2)");
    QCOMPARE(f.c.dialoghi.registro.size(), 1);
    QVERIFY(BackupArchivio::sottocartelleBackup().isEmpty());
    QCOMPARE(f.dir(1)->count(), 1); // only ".." is left to list
    // A folder that is not a backup (a stray file beside Archivio): the shared failure message.
    f.creaBackup(QStringLiteral("3_1_2000_BK"), archivio(5, 1, 1, 2000));
    f.c.scrivi(QStringLiteral("Backup/3_1_2000_BK/nota.txt"), "x");
    f.c.dialoghi.registro.clear();
    f.premi("Command2(2)");
    QCOMPARE(f.c.dialoghi.testiMostrati().last(), ErroreComune);
    QCOMPARE(f.c.leggi(QStringLiteral("Backup/3_1_2000_BK/nota.txt")), QByteArray("x"));
    QCOMPARE(QDir::currentPath(), QDir(f.c.cartella()).canonicalPath());
}

void TestBackup::eliminaConTastoDestro()
{
    Finestra f;
    f.creaBackup(QStringLiteral("4_5_2001_BK"), archivio(5, 4, 5, 2001));
    f.creaBackup(QStringLiteral("nonbackup"), archivio(5, 4, 5, 2001));
    QVERIFY(f.apri());
    // Nothing highlighted: the Backup folder itself is not a backup, nothing happens.
    f.clicDestro(1);
    QVERIFY(f.c.dialoghi.registro.isEmpty());
    f.seleziona(1, QStringLiteral("nonbackup"));
    f.clicDestro(1);
    QVERIFY(f.c.dialoghi.registro.isEmpty());
    // No keeps it; Yes deletes it.
    f.seleziona(1, QStringLiteral("4_5_2001_BK"));
    f.c.dialoghi.risposte = {Risposta::No};
    f.clicDestro(1);
    QCOMPARE(f.c.dialoghi.testiMostrati(), QStringList{QStringLiteral("Eliminare la cartella di Backup 4_5_2001_BK ?")});
    QCOMPARE(f.c.dialoghi.registro.last().icona, IconaMessaggio::Nessuna);
    QVERIFY(QDir(f.backup(QStringLiteral("4_5_2001_BK"))).exists());
    f.c.dialoghi.registro.clear();
    f.clicDestro(1);
    QCOMPARE(f.c.dialoghi.testiMostrati().last(), QStringLiteral("La cartella selezionata è stata eliminta con successo"));
    QVERIFY(!QDir(f.backup(QStringLiteral("4_5_2001_BK"))).exists());
    QCOMPARE(f.b->percorso(0), QDir::cleanPath(f.c.cartella()));
    QCOMPARE(f.b->percorso(1), QDir::cleanPath(f.c.cartella()));
    // Failures name the list they come from; what could be deleted stays deleted.
    f.creaBackup(QStringLiteral("5_5_2001_BK"), archivio(5, 5, 5, 2001));
    f.c.scrivi(QStringLiteral("Backup/5_5_2001_BK/nota.txt"), "x");
    for (int lista : {1, 2}) {
        f.b->impostaPercorso(lista - 1, f.c.percorso(QStringLiteral("Backup")));
        f.seleziona(lista, QStringLiteral("5_5_2001_BK"));
        f.c.dialoghi.registro.clear();
        f.clicDestro(lista);
        QCOMPARE(f.c.dialoghi.testiMostrati().last(),
                 lista == 1 ? QStringLiteral("Attenzione: si è verificato un errore nell'eliminazione della cartella !!")
                            : QStringLiteral("Attenzione: si è verificato un errore nella cancellazione della cartella !!"));
        QCOMPARE(f.c.dialoghi.registro.last().icona, IconaMessaggio::Errore);
        QDir().mkpath(f.backup(QStringLiteral("5_5_2001_BK/Archivio")));
    }
    QCOMPARE(f.c.leggi(QStringLiteral("Backup/5_5_2001_BK/nota.txt")), QByteArray("x"));
}

// The folder lists from the keyboard alone: the focused entry is the selected one, Return opens a folder
// as a double-click does, the Menu key and Shift+F10 delete as the right button does.
void TestBackup::elenchiDaTastiera_data()
{
    QTest::addColumn<int>("lista");
    QTest::addColumn<int>("chiave");
    QTest::addColumn<int>("modificatori");
    QTest::newRow("Dir1, Menu key") << 1 << int(Qt::Key_Menu) << int(Qt::NoModifier);
    QTest::newRow("Dir1, Shift+F10") << 1 << int(Qt::Key_F10) << int(Qt::ShiftModifier);
    QTest::newRow("Dir2, Menu key") << 2 << int(Qt::Key_Menu) << int(Qt::NoModifier);
    QTest::newRow("Dir2, Shift+F10") << 2 << int(Qt::Key_F10) << int(Qt::ShiftModifier);
}

void TestBackup::elenchiDaTastiera()
{
    QFETCH(int, lista);
    QFETCH(int, chiave);
    QFETCH(int, modificatori);
    Finestra f;
    f.creaBackup(QStringLiteral("4_5_2001_BK"), archivio(5, 4, 5, 2001));
    QVERIFY(f.apri());
    f.b->findChild<QTabWidget *>(QStringLiteral("SSTab1"))->setCurrentIndex(lista - 1);
    QListWidget *d = f.dir(lista);
    QVERIFY2(tabFinoA(d), "Tab never reaches the list");
    QCOMPARE(d->currentRow(), 0);
    QVERIFY(d->currentItem()->isSelected()); // what shows as focused is what the commands take
    tasto(d, Qt::Key_Down);
    QCOMPARE(d->currentItem()->text(), QStringLiteral("4_5_2001_BK"));
    tasto(d, Qt::Key_Return);
    QCOMPARE(f.b->percorso(lista - 1), QDir::cleanPath(f.backup(QStringLiteral("4_5_2001_BK"))));
    QVERIFY(d->hasFocus());
    QCOMPARE(d->currentItem()->text(), QStringLiteral(".."));
    // The opened folder is the one deleted; No first keeps it.
    f.c.dialoghi.risposte = {Risposta::No};
    tasto(d, chiave, Qt::KeyboardModifiers(modificatori));
    QCOMPARE(f.c.dialoghi.testiMostrati(), QStringList{QStringLiteral("Eliminare la cartella di Backup 4_5_2001_BK ?")});
    QVERIFY(QDir(f.backup(QStringLiteral("4_5_2001_BK"))).exists());
    tasto(d, chiave, Qt::KeyboardModifiers(modificatori));
    QCOMPARE(f.c.dialoghi.testiMostrati().size(), 3); // asked once more, then the success
    QCOMPARE(f.c.dialoghi.testiMostrati().last(), QStringLiteral("La cartella selezionata è stata eliminta con successo"));
    QVERIFY(!QDir(f.backup(QStringLiteral("4_5_2001_BK"))).exists());
    // Return on ".." goes up to the folder above.
    f.b->impostaPercorso(lista - 1, f.c.percorso(QStringLiteral("Backup")));
    d->setCurrentRow(0);
    tasto(d, Qt::Key_Return);
    QCOMPARE(f.b->percorso(lista - 1), QDir::cleanPath(f.c.cartella()));
}

void TestBackup::scaricaBackup()
{
    Finestra f;
    ShellRegistrata shell;
    impostaShell(&shell);
    ServerProva server;
    App().ServerArchivio = server.indirizzo("");
    QVERIFY(f.apri());
    // Loopback only: nothing is fetched.
    impostaIndirizzoLocale([] { return QStringLiteral("127.0.0.1"); });
    f.premi("Command3");
    QCOMPARE(f.c.dialoghi.testiMostrati(), QStringList{QStringLiteral("Errore: Avviare Connessione Internet")});
    QCOMPARE(f.c.dialoghi.registro.last().icona, IconaMessaggio::Errore);
    QCOMPARE(server.richieste, 0);
    impostaIndirizzoLocale([] { return QStringLiteral("192.168.1.5"); });
    // No version file on the server.
    f.c.dialoghi.registro.clear();
    f.premi("Command3");
    QCOMPARE(f.c.dialoghi.testiMostrati(), QStringList{ErroreWeb + QStringLiteral("\r\n\r\nCausa: file non trovato sul server (stato HTTP 404)")});
    QCOMPARE(f.c.dialoghi.registro.last().titolo, QStringLiteral("Error in Aggiornamento da Internet!"));
    // A version file: the question, then the link in the browser; the local copy is gone.
    server.pagine["/download/backup.txt"] = {200, "3,11,2010,http://esempio.it/backup.zip"};
    App().ArchivioOccupato = 1;
    f.c.dialoghi.registro.clear();
    f.premi("Command3");
    QCOMPARE(f.c.dialoghi.testiMostrati(), QStringList{QStringLiteral("Estrazioni aggiornate al :3/11/2010\r\nVuoi prelevare l'aggiornamento?")});
    QCOMPARE(f.c.dialoghi.registro.last().titolo, QStringLiteral("Aggiornamento Disponibile!"));
    QCOMPARE(shell.aperti, QList<QUrl>{QUrl(QStringLiteral("http://esempio.it/backup.zip"))});
    QCOMPARE(App().ArchivioOccupato, quint8(0));
    QVERIFY(!QFile::exists(f.c.percorso(QStringLiteral("backupchk.txt"))));
    // No: nothing opens; a link that is not a web address never opens.
    f.c.dialoghi.risposte = {Risposta::No};
    f.premi("Command3");
    server.pagine["/download/backup.txt"] = {200, "3,11,2010,file:///etc/passwd"};
    f.premi("Command3");
    QCOMPARE(shell.aperti.size(), 1);
    impostaIndirizzoLocale({});
    impostaShell(nullptr);
}

void TestBackup::menuEChiusura()
{
    Finestra f;
    QAction *voce = f.principale->voce(QStringLiteral("mnuBackup"));
    QVERIFY(voce && voce->isEnabled());
    voce->trigger();
    f.b = qobject_cast<Backup *>(Finestre().trova(QStringLiteral("Backup")));
    QVERIFY(f.b);
    QCOMPARE(f.b->windowTitle(), QStringLiteral("Gestione Backup"));
    if (qEnvironmentVariableIsSet("ZENTROVA_FOTO"))
        f.principale->grab().save(QStringLiteral("/tmp/y2/backup.png"));
    QVERIFY(!voce->isEnabled());
    // The help button shows the program's help picture, the one of the other windows' help buttons.
    auto *guida = f.b->findChild<QToolButton *>(QStringLiteral("Command1(1)"));
    QVERIFY(guida);
    QCOMPARE(guida->toolTip(), QStringLiteral("Guida in Linea"));
    QCOMPARE(guida->icon().pixmap(24).toImage(), MenuExtended::icona(QStringLiteral("help")).pixmap(24).toImage());
    f.premi("Command1(0)");
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!Finestre().aperta(QStringLiteral("Backup")));
    QVERIFY(voce->isEnabled());
}

ZENTROVA_TEST_MAIN(TestBackup)
#include "test_backup.moc"
