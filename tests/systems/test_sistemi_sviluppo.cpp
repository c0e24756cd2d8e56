// The development run without its window: the checks of "Elabora", the work file and the results.
#include "CartellaProva.h"
#include "core/Stato.h"
#include "systems/Catalogo.h"
#include "systems/Sviluppo.h"
#include <QDir>
#include <QFile>
#include <QTest>

// Puts a space after each number, the last one included, so lists can be joined by plain addition:
// "5 7 5 " + lista(20, 27) reads as eleven numbers. With da greater than a the result is empty.
static QString lista(int da, int a)
{
    QString t;
    for (int i = da; i <= a; ++i)
        t += QString::number(i) + QLatin1Char(' ');
    return t;
}

// Builds by hand the input that EseguiSviluppo works on: the numbers 1..n, the catalogue entry at
// position indice, and the same numbers as text. Conditions and cost keep their defaults until a
// test sets them.
static IstantaneaSviluppo istantanea(int n, int indice = 0)
{
    IstantaneaSviluppo s;
    for (int i = 1; i <= n; ++i)
        s.elementi.push_back(i);
    s.indiceVoce = indice;
    // value() returns an empty string for a position past the end of the list, so a wrong indice
    // gives an empty voce and no assertion.
    s.voce = Catalogo::VociCatalogo(n).value(indice);
    s.lista = lista(1, n);
    return s;
}

class TestSviluppo : public QObject
{
    Q_OBJECT
private slots:
    void controlli_data();
    void controlli();
    void sviluppoFinito();
    void sviluppoCondizionato();
    void interrotto();
    void gruppoMalformato();
    void fileLavoroNonCreabile();
    void ridottoVuoto();
    void fileLavoroDaTestoModificato();
};

void TestSviluppo::controlli_data()
{
    QTest::addColumn<QString>("label1");
    QTest::addColumn<QString>("label4");
    QTest::addColumn<QString>("combo2");
    QTest::addColumn<int>("esito");
    QTest::addColumn<QString>("messaggio");
    QTest::newRow("empty list") << "" << "0" << "11" << int(ControlloElabora::PochiElementi) << MessaggiSviluppo::PochiElementi;
    QTest::newRow("ten numbers") << lista(1, 10) << "10" << "11" << int(ControlloElabora::PochiElementi) << MessaggiSviluppo::PochiElementi;
    // The count says 12 while the list is empty, and the answer is still "too few": the list
    // decides, not the label that counts it.
    QTest::newRow("count without list") << "" << "12" << "12" << int(ControlloElabora::PochiElementi) << MessaggiSviluppo::PochiElementi;
    // Three typed numbers and the eight of 20..27 make eleven entries, which agrees with both
    // counts, so the second 5 is the one thing wrong in this row.
    QTest::newRow("repeated") << QStringLiteral("5 7 5 ") + lista(20, 27) << "11" << "11" << int(ControlloElabora::NonConformi) << MessaggiSviluppo::NonConformi;
    QTest::newRow("out of range") << lista(1, 10) + QStringLiteral("95 ") << "11" << "11" << int(ControlloElabora::NonConformi) << MessaggiSviluppo::NonConformi;
    // The list is good here and in the next row; what is refused is the difference between the
    // count in label4 and the one chosen in combo2, 12 against 11 and then 31 against 30.
    QTest::newRow("count differs") << lista(1, 12) << "12" << "11" << int(ControlloElabora::QuantitaDiversa) << MessaggiSviluppo::QuantitaDiversa;
    QTest::newRow("31 numbers") << lista(1, 31) << "31" << "30" << int(ControlloElabora::QuantitaDiversa) << MessaggiSviluppo::QuantitaDiversa;
    QTest::newRow("ok") << lista(1, 12) << "12" << "12" << int(ControlloElabora::Ok) << QString();
}

void TestSviluppo::controlli()
{
    QFETCH(QString, label1);
    QFETCH(QString, label4);
    QFETCH(QString, combo2);
    QFETCH(int, esito);
    QFETCH(QString, messaggio);
    const ControlloElabora c = ControllaElabora(label1, label4, combo2);
    QCOMPARE(int(c.esito), esito);
    QCOMPARE(c.messaggio, messaggio);
    // The parsed result is checked for the accepted row alone, and 12 is that row's count: another
    // accepted row of a different length would need its own number. The list is already ascending,
    // so listaOrdinata must match it to the character, trailing space included.
    if (esito == ControlloElabora::Ok) {
        QCOMPARE(int(c.elementi.size()), 12);
        QCOMPARE(c.listaOrdinata, label1);
    }
}

// Twelve numbers without conditions give every column of ten: C(12,10) = 66, from 1..10 to 3..12.
// The work file may exist only while the run lasts, even when one was there before it.
void TestSviluppo::sviluppoFinito()
{
    CartellaProva cartella(CartellaProva::ArchivioVuoto);
    App().FileSviluppo = FileLavoroRelativo;
    cartella.scrivi(QStringLiteral("Impostazioni/Filen"), "vecchia riga\r\n");
    bool fileDuranteLoSviluppo = false;
    GanciMotore g;
    // The hook looks at the disk while the run is under way and keeps the answer of its last call.
    // The flag starts false, so the check below also fails if the hook is never called.
    g.contatore = [&](qint32) { fileDuranteLoSviluppo = QFile::exists(cartella.percorso(QStringLiteral("Impostazioni/Filen"))); };
    IstantaneaSviluppo s = istantanea(12);
    // The cost is in hundredths of a euro: 66 columns at 100 make 6600, shown as "66,00   €".
    s.CostoColonna = 100;
    const RisultatoSviluppo r = EseguiSviluppo(s, g);
    QCOMPARE(int(r.esito), int(RisultatoSviluppo::Finito));
    QVERIFY(r.integrale);
    QVERIFY(fileDuranteLoSviluppo);
    QVERIFY(!QFile::exists(cartella.percorso(QStringLiteral("Impostazioni/Filen"))));
    QCOMPARE(r.ContaColonne, 66);
    QCOMPARE(r.colonne->righe(), 66);
    QCOMPARE(r.colonne->riga(0), QStringLiteral("1\t>   1-2-3-4-5-6-7-8-9-10"));
    QCOMPARE(r.colonne->riga(65), QStringLiteral("66\t>   3-4-5-6-7-8-9-10-11-12"));
    QCOMPARE(r.label17, QStringLiteral("66"));
    QCOMPARE(r.label7, QStringLiteral("12 numeri sistema Integrale"));
    QCOMPARE(r.costi.Label10, QStringLiteral("66,00   €"));
    QCOMPARE(r.costi.Label8, QStringLiteral("0,00 %"));
    QVERIFY(r.fisse.isEmpty() && r.pariDispari.isEmpty() && r.consecutivi.isEmpty() && r.gruppi.isEmpty());
}

void TestSviluppo::sviluppoCondizionato()
{
    CartellaProva cartella(CartellaProva::ArchivioVuoto);
    App().FileSviluppo = FileLavoroRelativo;
    IstantaneaSviluppo s = istantanea(14);
    s.condizioni.SalvaPresenze({QStringLiteral("14")}, true);
    // Group 1 admits from 0 to 0 of the numbers 1, 2 and 3, which shuts them out. With 14
    // required, nine places remain to be filled from the ten numbers 4..13.
    s.condizioni.SalvaGruppi(1, {QStringLiteral("-1-2-3")}, {QStringLiteral("0")}, {QStringLiteral("0")}, true);
    const RisultatoSviluppo r = EseguiSviluppo(s, GanciMotore{});
    QCOMPARE(int(r.esito), int(RisultatoSviluppo::Finito));
    // Columns holding 14 and none of 1, 2, 3: C(10,9) = 10, numbered without gaps.
    QCOMPARE(r.ContaColonne, 10);
    // The first column leaves out 13 and the last leaves out 4: columns come in ascending order,
    // and the required 14 stands where its size puts it.
    QCOMPARE(r.colonne->riga(0), QStringLiteral("1\t>   4-5-6-7-8-9-10-11-12-14"));
    QCOMPARE(r.colonne->riga(9), QStringLiteral("10\t>   5-6-7-8-9-10-11-12-13-14"));
    QCOMPARE(r.fisse, QStringList{QStringLiteral("14")});
    QCOMPARE(r.gruppi, QStringList{QStringLiteral("Gr_1  Punti: 0 - 0")});
    QCOMPARE(r.MemoGruppi[1], QStringLiteral("-1-2-3"));
    QCOMPARE(r.costi.Label2, QStringLiteral("10"));
    // C(14,10) = 1001 is the count before the conditions, written with a dot for the thousands,
    // against the 10 columns that passed.
    QCOMPARE(r.costi.Label13, QStringLiteral("1.001"));
}

void TestSviluppo::interrotto()
{
    CartellaProva cartella(CartellaProva::ArchivioVuoto);
    App().FileSviluppo = FileLavoroRelativo;
    bool stop = true; // the stop button pressed at once
    GanciMotore g;
    // The engine receives the address of the flag, not its value, so `stop` has to live until
    // EseguiSviluppo returns.
    g.interrompi = &stop;
    const RisultatoSviluppo r = EseguiSviluppo(istantanea(20), g);
    QCOMPARE(int(r.esito), int(RisultatoSviluppo::Interrotto));
    QCOMPARE(r.label7, QStringLiteral("Elaborazione Interrotta"));
    QVERIFY(!r.colonne);
    QVERIFY(r.label17.isEmpty());
    QVERIFY(!QFile::exists(cartella.percorso(QStringLiteral("Impostazioni/Filen"))));
}

void TestSviluppo::gruppoMalformato()
{
    CartellaProva cartella(CartellaProva::ArchivioVuoto);
    App().FileSviluppo = FileLavoroRelativo;
    IstantaneaSviluppo s = istantanea(11);
    // The numbers of this run are 1..11, and the group names 700. The run has to end in Errore and
    // still remove its work file.
    s.condizioni.SalvaGruppi(1, {QStringLiteral("-3-700")}, {QStringLiteral("1")}, {QStringLiteral("2")}, true);
    const RisultatoSviluppo r = EseguiSviluppo(s, GanciMotore{});
    QCOMPARE(int(r.esito), int(RisultatoSviluppo::Errore));
    QVERIFY(!QFile::exists(cartella.percorso(QStringLiteral("Impostazioni/Filen"))));
}

void TestSviluppo::fileLavoroNonCreabile()
{
    CartellaProva cartella(CartellaProva::ArchivioVuoto);
    // Eleven numbers without conditions are a valid run, so the folder "Manca", which the test
    // never makes, is what has to cause the error.
    App().FileSviluppo = QStringLiteral("Manca\\Filen");
    QCOMPARE(int(EseguiSviluppo(istantanea(11), GanciMotore{}).esito), int(RisultatoSviluppo::Errore));
}

void TestSviluppo::ridottoVuoto()
{
    CartellaProva cartella(CartellaProva::ArchivioVuoto);
    App().FileSviluppo = FileLavoroRelativo;
    // A table that holds none of these titles.
    cartella.scrivi(QStringLiteral("Impostazioni/Immediati"), "altro sistema\r\n1 2 3 4 5 6 7 8 9 10\r\n***\r\n");
    for (const auto &[n, indice] : {std::pair{13, 1}, std::pair{25, 0}, std::pair{26, 0}}) {
        // No run reports a maximum of -1, so finding 1 afterwards proves that the hook was called.
        qint32 massimo = -1;
        GanciMotore g;
        g.massimo = [&](qint32 m) { massimo = m; };
        const RisultatoSviluppo r = EseguiSviluppo(istantanea(n, indice), g);
        QVERIFY(!r.integrale);
        QCOMPARE(massimo, 1);
        QVERIFY(!QFile::exists(PercorsoFileLavoro()));
        const QString voce = Catalogo::VociCatalogo(n).value(indice);
        if (voce != QLatin1String(Catalogo::NessunSistema)) {
            // A reduced system whose section the table lacks: a failure that names the table and the title.
            QCOMPARE(int(r.esito), int(RisultatoSviluppo::Errore));
            // Both values go into one arg() call, which replaces %1 and %2 together: a percent
            // sign in the folder's path cannot be taken for a place to fill.
            QCOMPARE(MessaggioErrore(r),
                     QStringLiteral("Errore nel carticamento sistema\nLa tabella dei sistemi ridotti %1 non contiene la sezione \"%2\".")
                         .arg(QDir::toNativeSeparators(cartella.percorso(QStringLiteral("Impostazioni/Immediati"))), voce));
            continue;
        }
        // "Nessun sistema disponibile" says it itself: an empty development.
        QCOMPARE(int(r.esito), int(RisultatoSviluppo::Finito));
        QCOMPARE(r.ContaColonne, 0);
        QCOMPARE(r.colonne->righe(), 0);
        QCOMPARE(r.label7, voce);
        QCOMPARE(r.label17, QStringLiteral("0"));
        QCOMPARE(r.costi.Label10, QStringLiteral("0,00   €"));
        // No columns at all give 100,00 %, the opposite end from sviluppoFinito, where all 66 were
        // kept and the label read 0,00 %.
        QCOMPARE(r.costi.Label8, QStringLiteral("100,00 %"));
    }
}

// Later passes write what `Testo` shows, hand edits included, and read it back line by line.
void TestSviluppo::fileLavoroDaTestoModificato()
{
    CartellaProva cartella(CartellaProva::ArchivioVuoto);
    App().FileSviluppo = FileLavoroRelativo;
    const RisultatoSviluppo r = EseguiSviluppo(istantanea(11), GanciMotore{});
    // The edits below act on the columns owned by the result, so r has to stay alive as long as c
    // is used.
    ColonneSviluppate &c = *r.colonne;
    c.impostaRiga(1, QStringLiteral("2\t>   1-2-3-4-5-6-7-8-9-90 €"));
    // The arguments are a first row counted from 0 and a number of rows: rows 3..9 go, and of the
    // eleven there remain 0, 1, 2 and 10.
    c.rimuoviRighe(3, 7);                         // lines 4..10 gone
    c.inserisciRighe(0, {QStringLiteral("nota")}); // a line typed on top
    QCOMPARE(c.righe(), 5);
    // The mark of a changed row travels with it: the row edited as 1 is now 2, because the note
    // was inserted above it, and the untouched first column is now 1.
    QVERIFY(c.modificata(2) && !c.modificata(1));
    const QString percorso = PercorsoFileLavoro();
    QVERIFY(ScriviFileLavoro(c, percorso));
    // The rows are written as they stand, without new numbers, so 11 follows 3. The euro sign
    // becomes the single byte 80 of code page 1252.
    QCOMPARE(cartella.leggi(QStringLiteral("Impostazioni/Filen")),
             QByteArray("nota\r\n"
                        "1\t>   1-2-3-4-5-6-7-8-9-10\r\n"
                        "2\t>   1-2-3-4-5-6-7-8-9-90 \x80\r\n"
                        "3\t>   1-2-3-4-5-6-7-8-10-11\r\n"
                        "11\t>   2-3-4-5-6-7-8-9-10-11\r\n"));
    QStringList righe;
    QVERIFY(LeggiFileLavoro(percorso, righe));
    QCOMPARE(righe.size(), 5);
    QCOMPARE(righe[2], c.riga(2));
    QCOMPARE(righe[4], c.riga(4));
    EliminaFileLavoro();
    QVERIFY(!QFile::exists(percorso));

    // CR alone ends a line too; a last line without its end is still a line.
    cartella.scrivi(QStringLiteral("Impostazioni/Filen"), "a\rb\r\n\r\nc");
    // righe still holds the five lines of the earlier read; finding exactly four now shows that
    // the function replaces the list and does not append to it.
    QVERIFY(LeggiFileLavoro(percorso, righe));
    QCOMPARE(righe, (QStringList{QStringLiteral("a"), QStringLiteral("b"), QString(), QStringLiteral("c")}));
    // The file is read in blocks of 1 MB: a CR LF split between two blocks, a line across a block's end.
    const qsizetype blocco = 1 << 20;
    // The CR is the last byte of the first block and the LF opens the second. The y line starts
    // one byte later, at blocco + 1, so its last character falls at 2 * blocco, the first byte of
    // the third block.
    cartella.scrivi(QStringLiteral("Impostazioni/Filen"),
                    QByteArray(blocco - 1, 'x') + "\r\n" + QByteArray(blocco, 'y') + "\r\nz\r\n");
    QVERIFY(LeggiFileLavoro(percorso, righe));
    QCOMPARE(righe, (QStringList{QString(blocco - 1, QLatin1Char('x')), QString(blocco, QLatin1Char('y')), QStringLiteral("z")}));
    EliminaFileLavoro();
    QVERIFY(!LeggiFileLavoro(percorso, righe));
}

// Runs the tests without creating an application object. The .moc include has to follow the class,
// because Q_OBJECT is used in a .cpp and not in a header.
QTEST_APPLESS_MAIN(TestSviluppo)
#include "test_sistemi_sviluppo.moc"
