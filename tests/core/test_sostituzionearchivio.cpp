#include "CartellaProva.h"
#include "FileSicuroProva.h"
#include "core/FileSicuro.h"
#include "core/ModificaArchivio.h"
#include "core/RipresaArchivio.h"
#include "core/Records.h"
#include "core/SostituzioneArchivio.h"
#include <QDate>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class TestSostituzioneArchivio : public QObject
{
    Q_OBJECT
private slots:
    void scambioDiCartelle();
    void scambioInterrotto();
    void precedenteConAltro_data();
    void precedenteConAltro();
    void sostituzioneDopoUnInizioInAttesa_data();
    void sostituzioneDopoUnInizioInAttesa();
    void archivioSoloNelPrecedente_data();
    void archivioSoloNelPrecedente();
};

void TestSostituzioneArchivio::scambioDiCartelle()
{
    QTemporaryDir d;
    const QString a = d.filePath("Archivio"), n = d.filePath("ArchivioTmp"), p = d.filePath("ArchivioPrecedente");
    scriviFile(a + "/Lotto.dat", "vecchio");
    scriviFile(a + "/Sotto/dato.txt", "s");
    scriviFile(p + "/Lotto.dat", "avanzo di uno scambio finito"); // goes: Archivio is there and complete
    scriviFile(n + "/Lotto.dat", "nuovo");
    QCOMPARE(SostituzioneArchivio::sostituisci(n, a, p), QString());
    QCOMPARE(leggiFile(a + "/Lotto.dat"), QByteArray("nuovo"));
    QCOMPARE(leggiFile(a + "/Sotto/dato.txt"), QByteArray("s")); // subfolders move across
    QVERIFY(!FileSicuro::esiste(n));
    QVERIFY(!FileSicuro::esiste(p));
    // The second rename fails: the old folder is back, the new one stays aside.
    scriviFile(n + "/Lotto.dat", "altro");
    s_guasto = "/Archivio";
    s_volta = 1;
    FileSicuro::impostaGuasto(guasto);
    const QString e = SostituzioneArchivio::sostituisci(n, a, p);
    FileSicuro::impostaGuasto(nullptr);
    QVERIFY(!e.isEmpty());
    QCOMPARE(leggiFile(a + "/Lotto.dat"), QByteArray("nuovo"));
    QCOMPARE(leggiFile(n + "/Lotto.dat"), QByteArray("altro"));
    QVERIFY(!FileSicuro::esiste(p));
}

// The states a kill can leave between the renames of a swap, as the next start finds them.
void TestSostituzioneArchivio::scambioInterrotto()
{
    QTemporaryDir d;
    const QString a = d.filePath("Archivio"), p = d.filePath("ArchivioPrecedente");
    // Between the two renames: only the previous folder is complete, and it comes back.
    scriviFile(p + "/Lotto.dat", "completo");
    scriviFile(d.filePath("ArchivioTmp/Lotto.dat"), "scaricato");
    QVERIFY(!SostituzioneArchivio::riprendi(a, p).isEmpty()); // the user is told
    QCOMPARE(leggiFile(a + "/Lotto.dat"), QByteArray("completo"));
    QVERIFY(!FileSicuro::esiste(p));
    // A swap that never started the next one refuses to delete the only complete copy.
    QVERIFY(QDir(a).rename(a, p));
    QVERIFY(!SostituzioneArchivio::sostituisci(d.filePath("ArchivioTmp"), a, p).isEmpty());
    QCOMPARE(leggiFile(p + "/Lotto.dat"), QByteArray("completo"));
    // After the second rename: the swap is finished, what the new folder lacks moves into it; a file it
    // holds with other bytes stays with the old folder, set aside and told.
    QVERIFY(QDir().rename(d.filePath("ArchivioTmp"), a));
    scriviFile(p + "/Sotto/x", "x");
    QVERIFY(SostituzioneArchivio::riprendi(a, p).contains(QStringLiteral("(Lotto.dat): è stato messo da parte")));
    QCOMPARE(leggiFile(a + "/Lotto.dat"), QByteArray("scaricato"));
    QCOMPARE(leggiFile(a + "/Sotto/x"), QByteArray("x"));
    QCOMPARE(leggiFile(p + ".danneggiato/Lotto.dat"), QByteArray("completo"));
    QVERIFY(!FileSicuro::esiste(p));
    // A byte-for-byte copy of a file the new folder holds goes.
    scriviFile(p + "/Lotto.dat", "scaricato");
    QCOMPARE(SostituzioneArchivio::riprendi(a, p), QString());
    QVERIFY(!FileSicuro::esiste(p));
    // A link named as the previous folder is nobody's archive: nothing is done with it.
    QVERIFY(QFile::link(a, p));
    QCOMPARE(SostituzioneArchivio::riprendi(a, p), QString());
    QVERIFY(QFileInfo(p).isSymLink());
}

// ArchivioPrecedente found beside a complete Archivio, at start or by a swap: the archive files and their
// temporary copies go, subfolders move into Archivio, and whatever else it holds is set aside with the
// folder as ArchivioPrecedente.danneggiato, never deleted.
void TestSostituzioneArchivio::precedenteConAltro_data()
{
    QTest::addColumn<QString>("quando"); // "avvio": the start's repair; "sostituzione": a swap finds it first
    QTest::addColumn<QStringList>("contenuto"); // files under ArchivioPrecedente
    QTest::addColumn<QStringList>("daParte");   // what ArchivioPrecedente.danneggiato keeps; empty: it is not made
    const QStringList dellaSostituzione{"Lotto.dat", "Nazionale.dat", "LottoTemp", ".Nazionale.dat.nuovo"};
    QTest::newRow("start, the swap's files only") << "avvio" << dellaSostituzione << QStringList();
    // Every file a download brings (Super.txt beside the two archive files) and every temporary copy.
    const QStringList scaricati{"Lotto.dat", "Nazionale.dat", "Super.txt", ".Super.txt.nuovo", "NazionaleTemp", ".Lotto.dat.nuovo"};
    QTest::newRow("start, what a download brought") << "avvio" << scaricati << QStringList();
    QTest::newRow("swap, what a download brought") << "sostituzione" << scaricati << QStringList();
    QTest::newRow("start, Super.txt and a file of the user's") << "avvio" << scaricati + QStringList{"Super.txt.bak"}
                                                               << QStringList{"Super.txt.bak"};
    QTest::newRow("start, a file of the user's") << "avvio" << dellaSostituzione + QStringList{"lettera.txt"}
                                                 << QStringList{"lettera.txt"};
    QTest::newRow("start, a subfolder Archivio has too") << "avvio" << QStringList{"Lotto.dat", "Vecchi/a.txt"}
                                                         << QStringList{"Vecchi/a.txt"};
    QTest::newRow("start, a file of the user's only") << "avvio" << QStringList{"Lotto.dat.bak"} << QStringList{"Lotto.dat.bak"};
    QTest::newRow("swap, a file of the user's") << "sostituzione" << dellaSostituzione + QStringList{"lettera.txt"}
                                                << QStringList{"lettera.txt"};
}

void TestSostituzioneArchivio::precedenteConAltro()
{
    QFETCH(QString, quando);
    QFETCH(QStringList, contenuto);
    QFETCH(QStringList, daParte);
    QTemporaryDir d;
    const QString p = d.filePath("programma");
    const auto [l, n] = archivio(7441);
    scriviFile(p + "/Archivio/Lotto.dat", l);
    scriviFile(p + "/Archivio/Nazionale.dat", n);
    scriviFile(p + "/Archivio/Super.txt", "nuovo"); // a download brings it too: the old one is replaced
    scriviFile(p + "/Archivio/Vecchi/b.txt", "b");
    for (const QString &f : contenuto)
        scriviFile(p + "/ArchivioPrecedente/" + f, f.toUtf8());
    QStringList m;
    if (quando == QLatin1String("avvio")) {
        m = RipresaArchivio::riprendi(p);
    } else {
        scriviFile(p + "/ArchivioTmp/Lotto.dat", l);
        scriviFile(p + "/ArchivioTmp/Nazionale.dat", n);
        QCOMPARE(ModificaArchivio::sostituisciCartella(p, p + "/ArchivioTmp"), QString());
        QVERIFY(!FileSicuro::esiste(p + "/ArchivioTmp"));
    }
    QVERIFY(!FileSicuro::esiste(p + "/ArchivioPrecedente"));
    QCOMPARE(leggiFile(p + "/Archivio/Vecchi/b.txt"), QByteArray("b"));
    const QString messa = p + "/ArchivioPrecedente.danneggiato";
    QCOMPARE(FileSicuro::esiste(messa), !daParte.isEmpty());
    QStringList tenuti;
    for (QDirIterator it(messa, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories); it.hasNext();)
        tenuti << QDir(messa).relativeFilePath(it.next());
    tenuti.sort();
    QCOMPARE(tenuti, daParte);
    for (const QString &f : daParte)
        QCOMPARE(leggiFile(messa + '/' + f), f.toUtf8());
    if (quando == QLatin1String("avvio")) {
        QCOMPARE(m.size(), daParte.isEmpty() ? 0 : 1);
        // Files are said to be deleted only when the swap had left some.
        const bool eliminati = contenuto.size() > daParte.size();
        if (!daParte.isEmpty()) {
            QVERIFY2(m[0].endsWith(QStringLiteral(" è stato messo da parte, così com'era, nella cartella "
                                                  "ArchivioPrecedente.danneggiato.")),
                     qPrintable(m[0]));
            QCOMPARE(m[0].contains(QStringLiteral("sono stati eliminati e il resto")), eliminati);
        }
    }
    QCOMPARE(leggiFile(p + "/Archivio/Lotto.dat"), l);
}

// A restore or a download after a new draw whose start of the interval waits in the journal (its settings
// write failed): once the new folder has taken the name, the journal is the old archive's. A start after a
// kill before the old folder went, or after a journal that could not go, settles it without a word: the
// archive is the new one, the waiting start is not for it and the settings file stays.
void TestSostituzioneArchivio::sostituzioneDopoUnInizioInAttesa_data()
{
    QTest::addColumn<QString>("interruzione");
    QTest::newRow("killed before the journal went") << "prima del giornale";
    QTest::newRow("the journal could not go") << "giornale non rimosso";
}

void TestSostituzioneArchivio::sostituzioneDopoUnInizioInAttesa()
{
    QFETCH(QString, interruzione);
    QTemporaryDir d;
    const QString p = d.path(), lotto = p + "/Archivio/Lotto.dat", naz = p + "/Archivio/Nazionale.dat";
    const auto [vl, vn] = archivio(7441);
    const auto [nl, nn] = archivio(7442);
    const auto [rl, rn] = archivio(7445);
    const QByteArray ini = "EstrazioneIniziale=4242\r\nSpoglio=14\r\n";
    scriviFile(p + "/Impostazioni/Velmora.ini", ini);
    scriviFile(lotto, vl);
    scriviFile(naz, vn);
    QCOMPARE(ModificaArchivio::sostituisci(lotto, nl, naz, nn, nullptr, 4243), QString());
    const QString giornale = ModificaArchivio::percorsoGiornale(lotto);
    QVERIFY(QFile::exists(giornale));
    scriviFile(p + "/ArchivioRipristino/Lotto.dat", rl);
    scriviFile(p + "/ArchivioRipristino/Nazionale.dat", rn);
    if (interruzione == QLatin1String("giornale non rimosso")) {
        s_guasto = "/Archivio.giornale";
        s_volta = 0;
        FileSicuro::impostaGuasto(guasto);
        QCOMPARE(ModificaArchivio::sostituisciCartella(p, p + "/ArchivioRipristino"), QString());
        FileSicuro::impostaGuasto(nullptr);
        QVERIFY(QFile::exists(giornale));
    } else {
        // The state the kill leaves: both renames made, the old folder whole.
        QVERIFY(QDir().rename(p + "/Archivio", p + "/ArchivioPrecedente"));
        QVERIFY(QDir().rename(p + "/ArchivioRipristino", p + "/Archivio"));
    }
    const QStringList m = RipresaArchivio::riprendi(p);
    QVERIFY2(m.isEmpty(), qPrintable(m.join('|')));
    QCOMPARE(leggiFile(lotto), rl);
    QCOMPARE(leggiFile(naz), rn);
    QCOMPARE(leggiFile(p + "/Impostazioni/Velmora.ini"), ini);
    QVERIFY(!FileSicuro::esiste(giornale));
    QVERIFY(!FileSicuro::esiste(p + "/ArchivioPrecedente"));
    QVERIFY(RipresaArchivio::riprendi(p).isEmpty());
}

// An Archivio folder without the archive files beside an ArchivioPrecedente that holds them: that is the
// only copy. A restore or a download refuses to swap, and the start puts the files back and says so.
void TestSostituzioneArchivio::archivioSoloNelPrecedente_data()
{
    QTest::addColumn<QStringList>("inArchivio"); // what Archivio still holds
    QTest::newRow("an empty Archivio") << QStringList();
    QTest::newRow("Archivio with Super.txt and a subfolder") << QStringList{"Super.txt", "Vecchi/b.txt"};
}

void TestSostituzioneArchivio::archivioSoloNelPrecedente()
{
    QFETCH(QStringList, inArchivio);
    QTemporaryDir d;
    const QString p = d.path();
    const auto [l, n] = archivio(7441);
    QVERIFY(QDir().mkpath(p + "/Archivio"));
    for (const QString &f : inArchivio)
        scriviFile(p + "/Archivio/" + f, "nuovo " + f.toUtf8());
    scriviFile(p + "/ArchivioPrecedente/Lotto.dat", l);
    scriviFile(p + "/ArchivioPrecedente/Nazionale.dat", n);
    scriviFile(p + "/ArchivioPrecedente/Super.txt", "vecchio");
    scriviFile(p + "/ArchivioTmp/Lotto.dat", l);
    const QString rifiuto = ModificaArchivio::sostituzioneRifiutata(p);
    QVERIFY2(rifiuto.contains(QStringLiteral("unica copia")), qPrintable(rifiuto));
    QCOMPARE(ModificaArchivio::sostituisciCartella(p, p + "/ArchivioTmp"), rifiuto);
    QCOMPARE(leggiFile(p + "/ArchivioPrecedente/Lotto.dat"), l);
    const QStringList m = RipresaArchivio::riprendi(p);
    QCOMPARE(m.size(), 1);
    const QString rimessi = inArchivio.contains("Super.txt") ? "Lotto.dat, Nazionale.dat" : "Lotto.dat, Nazionale.dat, Super.txt";
    QCOMPARE(m[0], QStringLiteral("La cartella Archivio non conteneva i file dell'archivio delle estrazioni, che erano rimasti "
                                  "nella cartella ArchivioPrecedente: sono stati rimessi nella cartella Archivio (%1).")
                       .arg(rimessi));
    QCOMPARE(leggiFile(p + "/Archivio/Lotto.dat"), l);
    QCOMPARE(leggiFile(p + "/Archivio/Nazionale.dat"), n);
    QCOMPARE(leggiFile(p + "/Archivio/Super.txt"), inArchivio.contains("Super.txt") ? QByteArray("nuovo Super.txt") : "vecchio");
    QVERIFY(!FileSicuro::esiste(p + "/ArchivioPrecedente"));
    QVERIFY(!FileSicuro::esiste(p + "/ArchivioPrecedente.danneggiato"));
    QCOMPARE(RipresaArchivio::riprendi(p), QStringList());
}

QTEST_APPLESS_MAIN(TestSostituzioneArchivio)
#include "test_sostituzionearchivio.moc"
