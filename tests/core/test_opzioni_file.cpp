// The settings file the options window writes: within its limit, a file it cannot save, the journal.
#include "ProvaFinestre.h"
#include "OpzioniProva.h"
#include "Azioni.h"
#include "core/FileSicuro.h"
#include "core/ModificaArchivio.h"
#include "core/RipresaArchivio.h"
#include "core/OpzioniLogica.h"
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QComboBox>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

using namespace OpzioniLogica;

class TestOpzioniFile : public ProvaFinestre
{
    Q_OBJECT
private slots:
    void linkEntroIlFile_data();
    void linkEntroIlFile();
    void fileNonSalvabile_data();
    void fileNonSalvabile();
    void applicaChiudeIlGiornale();
};

// A link is an address, and the settings file "Applica" writes stays one that the next start reads:
// "Aggiungi Link" refuses, before its question, a link longer than an address and one that would make
// the file pass its limit.
void TestOpzioniFile::linkEntroIlFile_data()
{
    QTest::addColumn<int>("spazio");    // bytes left under the file's limit by the links already there
    QTest::addColumn<int>("lunghezza"); // characters of the link added
    QTest::addColumn<QString>("messaggio");
    const QString domanda = QStringLiteral("Aggiungere il nuovo indirizzo web");
    const QString pieno = messaggioFilePieno();
    QTest::newRow("32,000 characters") << 500000 << 32000
                                       << "L'indirizzo internet è troppo lungo: ha 32000 caratteri, al massimo ne ha 2048.";
    QTest::newRow("2,049 characters") << 500000 << 2049
                                      << "L'indirizzo internet è troppo lungo: ha 2049 caratteri, al massimo ne ha 2048.";
    QTest::newRow("2,048 characters") << 500000 << 2048 << domanda;
    QTest::newRow("fills the file exactly") << 2048 + 7 << 2048 << domanda; // "Link=" and CR LF
    QTest::newRow("one byte over the file's limit") << 2048 + 6 << 2048 << pieno;
}

void TestOpzioniFile::linkEntroIlFile()
{
    QFETCH(int, spazio);
    QFETCH(int, lunghezza);
    QFETCH(QString, messaggio);
    // Links of an older file, long but read; the file left with `spazio` bytes under its limit.
    QByteArray ini = IniProva;
    const qint64 limite = FileSicuro::Massimo::Impostazioni;
    for (int i = 0; ini.size() + 30007 + 100 <= limite - spazio; ++i)
        ini += "Link=https://lungo.example/" + QByteArray(30000 - 22, char('a' + i % 26)) + "\r\n";
    ini += "Link=https://ultimo.example/" + QByteArray(limite - spazio - ini.size() - 7 - 23, 'z') + "\r\n";
    QCOMPARE(qint64(ini.size()), limite - spazio);
    Banco b(20000, ini); // the interval read from the file is written back as it was
    auto w = b.apri();
    const int prima = w->List1->count();
    auto &d = b.c.dialoghi;
    w->Text4->setText(QStringLiteral("https://nuovo.example/") + QString(lunghezza - 22, QLatin1Char('n')));
    d.risposte = {Risposta::Si};
    QTest::mouseClick(w->Command6[0], Qt::LeftButton);
    QCOMPARE(d.testiMostrati(), QStringList{messaggio});
    const bool aggiunto = messaggio == QLatin1String("Aggiungere il nuovo indirizzo web");
    QCOMPARE(w->List1->count(), prima + (aggiunto ? 1 : 0));
    // "Applica" writes the file the start reads, or the file stays as it was.
    d.registro.clear();
    QVERIFY(w->cmdApply_Click());
    QVERIFY(d.registro.isEmpty());
    bool letto = false;
    Impostazioni::leggiRighe(Impostazioni::percorsoIni(), &letto);
    QVERIFY(letto);
    QCOMPARE(b.ini().size(), qint64(aggiunto ? limite - spazio + lunghezza + 7 : limite - spazio));
}

// A file that cannot take the values, changed after the start: they are applied in memory, the failure to
// save is said, and the file stays as it was (no file appears from nowhere).
void TestOpzioniFile::fileNonSalvabile_data()
{
    QTest::addColumn<QByteArray>("ini"); // "-": no file at all
    QTest::addColumn<QString>("perche");
    QTest::newRow("missing") << QByteArray("-") << QStringLiteral("Impossibile leggere il file delle impostazioni");
    QTest::newRow("empty") << QByteArray() << QStringLiteral("mancano le righe EstrazioneIniziale, Spoglio");
    QTest::newRow("NUL bytes") << QByteArray(300, '\0') << QStringLiteral("mancano le righe EstrazioneIniziale, Spoglio");
    QTest::newRow("without Spoglio") << QByteArray(IniProva).replace("Spoglio=14\r\n", "")
                                     << QStringLiteral("Impossibile salvare Velmora.ini: manca la riga Spoglio");
    QTest::newRow("Spoglio without its =") << QByteArray(IniProva).replace("Spoglio=14\r\n", "Spoglio14\r\n")
                                           << QStringLiteral("Impossibile salvare Velmora.ini: manca la riga Spoglio");
    // Nothing is read through the link: the reason is the link's, not lines said to be missing.
    QTest::newRow("Impostazioni a link") << QByteArray("@")
                                         << QStringLiteral("La cartella Impostazioni è un collegamento a un'altra cartella");
}

void TestOpzioniFile::fileNonSalvabile()
{
    QFETCH(QByteArray, ini);
    QFETCH(QString, perche);
    Banco b(9000);
    auto w = b.apri();
    const QString file = b.c.percorso(QStringLiteral("Impostazioni/Velmora.ini"));
    if (ini == "-") {
        QVERIFY(QFile::remove(file));
    } else if (ini == "@") {
        QVERIFY(QDir().rename(b.c.percorso(QStringLiteral("Impostazioni")), b.c.percorso(QStringLiteral("fuori"))));
        QVERIFY(QFile::link(b.c.percorso(QStringLiteral("fuori")), b.c.percorso(QStringLiteral("Impostazioni"))));
        ini = IniProva;
    } else {
        b.c.scrivi(QStringLiteral("Impostazioni/Velmora.ini"), ini);
    }
    w->Text1->setText(QStringLiteral("100"));
    QVERIFY(!w->cmdApply_Click());
    QCOMPARE(App().EstrazioneIniziale, 8901);
    QCOMPARE(b.c.dialoghi.registro.size(), 1);
    QCOMPARE(b.c.dialoghi.registro.constLast().icona, IconaMessaggio::Errore);
    QVERIFY(b.c.dialoghi.ultimo().startsWith(QStringLiteral("Le impostazioni non sono state salvate")));
    QVERIFY2(b.c.dialoghi.ultimo().contains(perche), qPrintable(b.c.dialoghi.ultimo()));
    QCOMPARE(QFile::exists(file), ini != "-");
    QCOMPARE(b.c.leggi(QStringLiteral("Impostazioni/Velmora.ini")), ini == "-" ? QByteArray() : ini);
    QVERIFY(!QFile::exists(Impostazioni::percorsoTemporaneo()));
}

// A stored draw's start of the interval waiting in the archive's journal (its settings write failed) is
// past once "Applica" saves a start of the user's: the next start must not put the older one back.
void TestOpzioniFile::applicaChiudeIlGiornale()
{
    Banco b(9000);
    b.c.scrivi(QStringLiteral("Archivio/Lotto.dat"), "lotto");
    b.c.scrivi(QStringLiteral("Archivio/Nazionale.dat"), "nazionale");
    const QString giornale = b.c.percorso(QStringLiteral("Archivio.giornale"));
    QCOMPARE(ModificaArchivio::sostituisci(App().PercorsoLotto, "lotto", App().PercorsoNazionale, "nazionale", nullptr, 4243),
             QString());
    QVERIFY(QFile::exists(giornale));
    auto w = b.apri();
    w->Text1->setText(QStringLiteral("100"));
    QVERIFY(w->cmdApply_Click());
    QVERIFY(!QFile::exists(giornale));
    RipresaArchivio::riprendi(b.c.cartella()); // the next start
    QVERIFY(b.ini().startsWith("EstrazioneIniziale=8901\r\n"));
}

ZENTROVA_TEST_MAIN(TestOpzioniFile)
#include "test_opzioni_file.moc"
