#include "FileSicuroProva.h"
#include "core/FileSicuro.h"
#include "core/SostituzioneArchivio.h"
#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <functional>

// The file layer: whole rewrites, what it refuses to read, write or remove, and never through a link.
class TestFileSicuro : public QObject
{
    Q_OBJECT
private slots:
    void riscrittura();
    void riscritturaFallita_data();
    void riscritturaFallita();
    void soloFileOrdinari();
    void limiteDiDimensione();
    void eliminazioneSenzaSeguireCollegamenti();
    void nullaAttraversoUnCollegamento_data();
    void nullaAttraversoUnCollegamento();
    void nomiLunghi();
};

void TestFileSicuro::riscrittura()
{
    QTemporaryDir d;
    const QString f = d.filePath("Velmora.ini"), t = d.filePath("Velmora2.ini");
    scriviFile(f, "vecchio contenuto, più lungo del nuovo");
    scriviFile(t, QByteArray(5000, 'x')); // left by an interrupted rewrite: started afresh
    QCOMPARE(FileSicuro::scrivi(f, "nuovo", t), QString());
    QCOMPARE(leggiFile(f), QByteArray("nuovo"));
    QVERIFY(!QFile::exists(t));
    // Without a name of its own, the temporary file is hidden beside the file, and gone afterwards.
    QCOMPARE(FileSicuro::scrivi(f, "ancora"), QString());
    QCOMPARE(QDir(d.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"Velmora.ini"});
    QVERIFY(!FileSicuro::copia(f, d.filePath("copia/ini"), FileSicuro::Massimo::Impostazioni).isEmpty()); // no such folder
    QVERIFY(QDir(d.path()).mkdir("copia"));
    QCOMPARE(FileSicuro::copia(f, d.filePath("copia/ini"), FileSicuro::Massimo::Impostazioni), QString());
    QCOMPARE(leggiFile(d.filePath("copia/ini")), QByteArray("ancora"));
}

void TestFileSicuro::riscritturaFallita_data()
{
    QTest::addColumn<QString>("guasto"); // the step that fails: the temporary file, or the rename over the file
    QTest::addColumn<bool>("cartellaTemporanea");
    QTest::newRow("write") << "Formazioni2" << false;
    QTest::newRow("rename") << "/Formazioni" << false;
    QTest::newRow("a folder in place of the temporary file") << QString() << true;
}

void TestFileSicuro::riscritturaFallita()
{
    QFETCH(QString, guasto);
    QFETCH(bool, cartellaTemporanea);
    QTemporaryDir d;
    const QString f = d.filePath("Formazioni"), t = d.filePath("Formazioni2");
    scriviFile(f, "tabelle");
    if (cartellaTemporanea)
        QVERIFY(QDir(d.path()).mkpath("Formazioni2/dentro"));
    s_guasto = guasto;
    s_volta = 0;
    if (!guasto.isEmpty())
        FileSicuro::impostaGuasto(::guasto);
    const QString e = FileSicuro::scrivi(f, "nuove tabelle", t);
    FileSicuro::impostaGuasto(nullptr);
    QVERIFY(e.startsWith(QLatin1String("Impossibile ")));
    QCOMPARE(leggiFile(f), QByteArray("tabelle"));
    QCOMPARE(QFileInfo(t).isDir(), cartellaTemporanea);
    QVERIFY(cartellaTemporanea || !QFile::exists(t));
}

// A link or a device where a file is read or copied is refused, and nothing is written.
void TestFileSicuro::soloFileOrdinari()
{
    QTemporaryDir d;
    scriviFile(d.filePath("vero"), "dati");
    QVERIFY(QFile::link(d.filePath("vero"), d.filePath("collegamento")));
    QVERIFY(QFile::link("/dev/zero", d.filePath("dispositivo")));
    QByteArray letto;
    for (const char *n : {"collegamento", "dispositivo"}) {
        QVERIFY(!FileSicuro::leggi(d.filePath(n), letto, FileSicuro::Massimo::Impostazioni).isEmpty());
        QVERIFY(!FileSicuro::copia(d.filePath(n), d.filePath("destinazione"), FileSicuro::Massimo::Impostazioni).isEmpty());
    }
    QVERIFY(!FileSicuro::leggi("/dev/zero", letto, FileSicuro::Massimo::Impostazioni).isEmpty());
    QVERIFY(!FileSicuro::leggi(d.path(), letto, FileSicuro::Massimo::Impostazioni).isEmpty());
    QVERIFY(!QFile::exists(d.filePath("destinazione")));
    QCOMPARE(FileSicuro::leggi(d.filePath("vero"), letto, FileSicuro::Massimo::Impostazioni), QString());
    QCOMPARE(letto, QByteArray("dati"));
}

// A file up to its limit is read whole; one byte more, or a sparse file of 100 GB, is refused at once
// with the file's name and the limit, before anything is held in memory, and a copy writes nothing.
void TestFileSicuro::limiteDiDimensione()
{
    QTemporaryDir d;
    const QString f = d.filePath("Serie");
    scriviFile(f, QByteArray(4096, 'x'));
    QByteArray letto;
    QCOMPARE(FileSicuro::leggi(f, letto, 4096), QString());
    QCOMPARE(letto.size(), 4096);
    QFile file;
    QCOMPARE(FileSicuro::apri(f, file, 4096), QString());
    file.close();
    const QString atteso = QStringLiteral("Impossibile leggere Serie: il file supera la dimensione massima di 4 KB");
    QCOMPARE(FileSicuro::leggi(f, letto, 4095), QStringLiteral("Impossibile leggere Serie: il file supera la dimensione "
                                                               "massima di 4095 byte"));
    QVERIFY(letto.isEmpty());
    QVERIFY(QFile::resize(f, qint64(100) * 1024 * 1024 * 1024));
    QCOMPARE(FileSicuro::leggi(f, letto, 4096), atteso);
    QCOMPARE(FileSicuro::apri(f, file, 4096), atteso);
    QVERIFY(!file.isOpen());
    QCOMPARE(FileSicuro::copia(f, d.filePath("copia"), 4096), atteso);
    QCOMPARE(FileSicuro::leggi(f, letto, FileSicuro::Massimo::Lotto),
             QStringLiteral("Impossibile leggere Serie: il file supera la dimensione massima di 128 MB"));
    QCOMPARE(QDir(d.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"Serie"});
}

void TestFileSicuro::eliminazioneSenzaSeguireCollegamenti()
{
    QTemporaryDir d;
    const QString fuori = d.filePath("fuori");
    scriviFile(fuori + "/prezioso.dat", "non toccare");
    // A working folder that is a link to another folder: the link goes, the folder it points to stays whole.
    QVERIFY(QFile::link(fuori, d.filePath("ArchivioTmp")));
    QCOMPARE(FileSicuro::rimuoviAlbero(d.filePath("ArchivioTmp")), QString());
    QVERIFY(!FileSicuro::esiste(d.filePath("ArchivioTmp")));
    // A real folder holding a link to another folder: everything inside goes, nothing outside.
    scriviFile(d.filePath("ArchivioRipristino/a.dat"), "a");
    QVERIFY(QFile::link(fuori, d.filePath("ArchivioRipristino/sotto")));
    QVERIFY(QFile::link(fuori + "/prezioso.dat", d.filePath("ArchivioRipristino/b.dat")));
    QCOMPARE(FileSicuro::rimuoviAlbero(d.filePath("ArchivioRipristino")), QString());
    QVERIFY(!FileSicuro::esiste(d.filePath("ArchivioRipristino")));
    QCOMPARE(leggiFile(fuori + "/prezioso.dat"), QByteArray("non toccare"));
    QCOMPARE(FileSicuro::rimuoviAlbero(d.filePath("nessuna")), QString());
}

// An own folder of the program replaced by a link to a folder elsewhere: every step of the file layer
// through it is refused with one message naming the folder, nothing outside changes, and nothing is seen
// there. A folder of the user's inside the program folder may be a link.
void TestFileSicuro::nullaAttraversoUnCollegamento_data()
{
    QTest::addColumn<QString>("cartella");
    for (const char *c : {"Archivio", "ArchivioPrecedente", "Impostazioni", "Backup"})
        QTest::newRow(c) << QString::fromLatin1(c);
    QTest::newRow("a folder of the user's") << QStringLiteral("Sistemi");
}

void TestFileSicuro::nullaAttraversoUnCollegamento()
{
    QFETCH(QString, cartella);
    QTemporaryDir d;
    const QString p = d.filePath("programma"), fuori = d.filePath("fuori");
    scriviFile(fuori + "/dato.dat", "fuori");
    scriviFile(fuori + "/Sotto/altro.dat", "sotto");
    scriviFile(p + "/vicino.dat", "vicino");
    scriviFile(p + "/nuova/dato.dat", "nuova");
    QVERIFY(QFile::link(fuori, p + '/' + cartella));
    FileSicuro::impostaCartellaProgramma(p, {"Archivio", "ArchivioPrecedente", "Impostazioni", "Backup"});
    const auto via = qScopeGuard([] { FileSicuro::impostaCartellaProgramma({}, {}); });
    const QString in = p + '/' + cartella + '/';
    QByteArray dati;
    if (cartella == QLatin1String("Sistemi")) {
        QCOMPARE(FileSicuro::leggi(in + "dato.dat", dati, 100), QString());
        QCOMPARE(FileSicuro::scrivi(in + "dato.dat", "nuovo"), QString());
        QCOMPARE(leggiFile(fuori + "/dato.dat"), QByteArray("nuovo"));
        return;
    }
    const auto prima = impronte(fuori);
    QFile f;
    const QList<QPair<const char *, std::function<QString()>>> passi{
        {"leggi", [&] { return FileSicuro::leggi(in + "dato.dat", dati, 100); }},
        {"apri", [&] { return FileSicuro::apri(in + "dato.dat", f, 100); }},
        {"scrivi", [&] { return FileSicuro::scrivi(in + "dato.dat", "nuovo"); }},
        {"scrivi dal programma", [&] { return FileSicuro::scrivi(p + "/vicino.dat", "nuovo", in + "vicino.tmp"); }},
        {"prepara", [&] { return FileSicuro::prepara(in + "dato.tmp", "nuovo"); }},
        {"metti", [&] { return FileSicuro::metti(p + "/vicino.dat", in + "dato.dat"); }},
        {"copia", [&] { return FileSicuro::copia(p + "/vicino.dat", in + "copia.dat", 100); }},
        {"rimuovi", [&] { return FileSicuro::rimuovi(in + "dato.dat"); }},
        {"rimuovi il collegamento", [&] { return FileSicuro::rimuovi(p + '/' + cartella); }},
        {"creaVuoto", [&] { return FileSicuro::creaVuoto(in + "vuoto.dat"); }},
        {"apriNuovo", [&] { return FileSicuro::apriNuovo(in + "dato.dat", f); }},
        {"creaCartella", [&] { return FileSicuro::creaCartella(in + "Nuova"); }},
        {"rimuoviAlbero", [&] { return FileSicuro::rimuoviAlbero(in + "Sotto"); }},
        {"sostituisciCartella",
         [&] { return SostituzioneArchivio::sostituisci(p + "/nuova", p + '/' + cartella, SostituzioneArchivio::precedenteDi(p + '/' + cartella)); }},
        {"sostituisciCartella nella precedente",
         [&] { return SostituzioneArchivio::sostituisci(p + "/nuova", p + "/Altra", p + '/' + cartella); }},
    };
    const QString motivo = QStringLiteral("La cartella %1 è un collegamento a un'altra cartella: il programma legge e scrive "
                                          "solo nelle cartelle che stanno nella sua cartella, mai attraverso un collegamento.")
                               .arg(cartella);
    for (const auto &[nome, passo] : passi) {
        QCOMPARE(passo(), motivo);
        QVERIFY2(impronte(fuori) == prima, nome);
        QVERIFY2(QFileInfo(p + '/' + cartella).isSymLink(), nome);
    }
    QCOMPARE(leggiFile(p + "/vicino.dat"), QByteArray("vicino"));
    QVERIFY(QFile::exists(p + "/nuova/dato.dat"));
    QVERIFY(!FileSicuro::fileRegolare(in + "dato.dat"));
    QVERIFY(!FileSicuro::cartellaVera(in + "Sotto"));
    QVERIFY(FileSicuro::esiste(p + '/' + cartella) && !FileSicuro::cartellaVera(p + '/' + cartella));
    QCOMPARE(FileSicuro::rifiutoCollegamento(in + "dato.dat"), motivo);
    QCOMPARE(FileSicuro::rifiutoCollegamento(p + "/vicino.dat"), QString());
}

// A name at the file system's limit still saves (its temporary name is shorter); a name beyond it is
// refused before anything is written.
void TestFileSicuro::nomiLunghi()
{
    QTemporaryDir d;
    const QString lungo = QString(249, QLatin1Char('a')) + QStringLiteral("è.ten"); // 255 bytes
    const QString lungo2 = QString(249, QLatin1Char('a')) + QStringLiteral("ò.ten");
    QVERIFY(FileSicuro::temporaneoNascosto(d.filePath(lungo)) != FileSicuro::temporaneoNascosto(d.filePath(lungo2)));
    QVERIFY(QFileInfo(FileSicuro::temporaneoNascosto(d.filePath(lungo))).fileName().startsWith(QLatin1Char('.')));
    for (const QString &n : {lungo, lungo2}) {
        QCOMPARE(FileSicuro::scrivi(d.filePath(n), "sistema"), QString());
        QCOMPARE(leggiFile(d.filePath(n)), QByteArray("sistema"));
    }
    QCOMPARE(QDir(d.path()).entryList(QDir::Files | QDir::Hidden).size(), 2);
    const QString troppo = lungo + QLatin1Char('x');
    QCOMPARE(FileSicuro::scrivi(d.filePath(troppo), "sistema"),
             QStringLiteral("Impossibile salvare %1: nome del file troppo lungo").arg(troppo));
    QCOMPARE(QDir(d.path()).entryList(QDir::Files | QDir::Hidden).size(), 2);
}

QTEST_APPLESS_MAIN(TestFileSicuro)
#include "test_filesicuro.moc"
