// The reduced systems: the table of reduced systems, its sections and the columns they develop.
#include "CartellaProva.h"
#include "core/FileSicuro.h"
#include "core/Stato.h"
#include "systems/Catalogo.h"
#include "systems/ColonneSviluppate.h"
#include "systems/MotoreRidotto.h"
#include "systems/Sviluppo.h"
#include <QDir>
#include <QFile>
#include <QTest>

// Checks the development of a reduced system at two levels: SviluppaImmediati reading a table held
// in memory, and EseguiSviluppo taking the table from the program folder. The shared constants
// below give one section, the chosen numbers and the four columns they must yield, so a case
// differs from another mainly in the bytes placed around or inside that section. A table row holds
// positions, not numbers, and each position is looked up among the chosen numbers in ascending
// order. The hooks in GanciMotore let the tests see the maximum, the progress, the live count and
// the effect of a stop. The cases that need files make their own CartellaProva before they touch
// App().
static const char *const Titolo = "13 numeri in 4 decine a garanzia 5 con 6 estratti";
static const QByteArray Sezione = QByteArrayLiteral("13 numeri in 4 decine a garanzia 5 con 6 estratti\r\n"
                                                    "1 2 3 4 5 6 7 8 9 10\r\n"
                                                    "13 12 11 10 9 8 7 6 5 4\r\n"
                                                    "1 3 5 7 9 11 13 2 4 6\r\n"
                                                    "4 5 6 7 8 9 10 11 12 13\r\n");
// The chosen numbers in list order; positions name them in ascending order.
static const std::vector<int> Scelti = {90, 5, 17, 23, 31, 42, 8, 55, 61, 70, 77, 84, 12};
// Ascending: 5 8 12 17 23 31 42 55 61 70 77 84 90
static const QStringList Colonne4 = {
    QStringLiteral("1\t>   5-8-12-17-23-31-42-55-61-70"),
    QStringLiteral("2\t>   90-84-77-70-61-55-42-31-23-17"),
    QStringLiteral("3\t>   5-12-23-42-61-77-90-8-17-31"),
    QStringLiteral("4\t>   17-23-31-42-55-61-70-77-84-90"),
};

// Gathers the formatted rows, with their number and tab, so that one comparison covers numbering,
// order of the columns and order within each.
static QStringList righe(const ColonneSviluppate &c)
{
    QStringList r;
    for (int i = 0; i < c.righe(); ++i)
        r << c.riga(i);
    return r;
}

// Compiles the conditions against the same chosen numbers as the columns. With the default state
// it lets all four columns through, which is what the tests of pure reading rely on.
static FiltroCompilato filtro(const StatoCondizioni &s = {})
{
    FiltroCompilato f;
    f.compila(s, Scelti);
    return f;
}

// The main at the end creates no application object, so these tests must not depend on an event
// loop or on widgets.
class TestRidotto : public QObject
{
    Q_OBJECT
private slots:
    void sezioni_data();
    void sezioni();
    void condizione();
    void righeMalformate_data();
    void righeMalformate();
    void progresso();
    void interrotto();
    void tabellaIllegibile();
    void sviluppoDellaFinestra();
    void tabellaDifettosa_data();
    void tabellaDifettosa();
};

// Each table is expected to give either the four columns or none, and never an error: at this
// level a title that is not found is simply an empty result.
void TestRidotto::sezioni_data()
{
    QTest::addColumn<QByteArray>("tabella");
    QTest::addColumn<QStringList>("attese");
    // Differs from the wanted title only in "5 decine". It carries a valid row of its own, so
    // matching it by mistake would add a column and fail the comparison.
    const QByteArray altra = QByteArrayLiteral("13 numeri in 5 decine a garanzia 5 con 6 estratti\r\n"
                                               "1 2 3 4 5 6 7 8 9 10\r\n***\r\n");
    QTest::newRow("alone") << Sezione + "***\r\n" << Colonne4;
    QTest::newRow("between others") << altra + "note\r\n" + Sezione + "***\r\n" + altra << Colonne4;
    QTest::newRow("no end line") << altra + Sezione << Colonne4;
    // The first replacement leaves CR alone everywhere, the second turns the one before the last
    // row into LF alone, so both endings occur in a single table.
    QTest::newRow("CR alone and LF alone end lines")
        << QByteArray(Sezione).replace("\r\n", "\r").replace("\r4 5", "\n4 5") << Colonne4;
    // The blank line falls between the first and second rows and must neither end the section nor
    // count as a malformed row. The closing "***" here has no line end after it.
    QTest::newRow("empty line passed over") << QByteArray(Sezione).insert(Sezione.indexOf("13 12"), "\r\n") + "***" << Colonne4;
    // With the title present twice, reading on into the second copy would give eight columns
    // instead of four.
    QTest::newRow("only first section") << Sezione + "***\r\n" + Sezione << Colonne4;
    // "1 2 3" would be refused as too short if it were read, so the absence of an error shows that
    // reading stops at "***".
    QTest::newRow("lines after end not read") << Sezione + "***\r\n1 2 3\r\n" << Colonne4;
    // The title must match byte for byte. The result is empty here, and it is EseguiSviluppo that
    // turns this case into a message, as tabellaDifettosa checks.
    QTest::newRow("title with trailing blank") << QByteArray(Sezione).replace("estratti", "estratti ") << QStringList();
    QTest::newRow("title in other case") << QByteArray(Sezione).replace("numeri", "Numeri") << QStringList();
    QTest::newRow("no section") << altra << QStringList();
    QTest::newRow("empty table") << QByteArray() << QStringList();
    // Lines outside the section are never interpreted, however malformed.
    QTest::newRow("malformed elsewhere") << QByteArrayLiteral("x\r\n99 99 0 -1\r\n") + Sezione << Colonne4;
}

void TestRidotto::sezioni()
{
    QFETCH(QByteArray, tabella);
    QFETCH(QStringList, attese);
    ColonneSviluppate c(Scelti);
    // Starts at a value the run cannot announce, so a hook that is never called fails the check
    // below.
    qint32 massimo = -1;
    GanciMotore g;
    g.massimo = [&](qint32 m) { massimo = m; };
    const EsitoImmediati e = SviluppaImmediati(tabella, QString::fromLatin1(Titolo), Scelti, filtro(), &c, g);
    QVERIFY(!e.errore);
    QVERIFY(!e.interrotto);
    QCOMPARE(righe(c), attese);
    QCOMPARE(e.ContaColonne, qint32(attese.size()));
    // The announced maximum is one more than the rows of the section: 5 for four rows, and 1 even
    // when the section is not found.
    QCOMPARE(massimo, qint32(attese.size() + 1));
}

// A condition that rejects one column: the others are numbered without a gap.
void TestRidotto::condizione()
{
    // The fixed numbers are filled from index 1 and hold numbers, not positions. Row 1 stops at
    // position 10, which is 70, so it lacks 90 and is dropped; row 2 then becomes column 1.
    StatoCondizioni s;
    s.CondizioneFisse = true;
    s.Fisse[1] = 17; // in all four columns
    s.Fisse[2] = 90; // in all but the first
    ColonneSviluppate c(Scelti);
    const EsitoImmediati e = SviluppaImmediati(Sezione, QString::fromLatin1(Titolo), Scelti, filtro(s), &c, {});
    QCOMPARE(righe(c), (QStringList{QStringLiteral("1\t>   90-84-77-70-61-55-42-31-23-17"),
                                    QStringLiteral("2\t>   5-12-23-42-61-77-90-8-17-31"),
                                    QStringLiteral("3\t>   17-23-31-42-55-61-70-77-84-90")}));
    // The candidates are counted before the filter and the columns after it, hence 4 against 3.
    QCOMPARE(e.candidati, 4);
    QCOMPARE(e.ContaColonne, 3);
}

// Each row has one fault in a section of 13 numbers, and the expected text is compared whole, so
// changing a message means changing it here too.
void TestRidotto::righeMalformate_data()
{
    QTest::addColumn<QByteArray>("riga");
    QTest::addColumn<QString>("motivo"); // what the user is told about the line
    QTest::newRow("eleven positions") << QByteArrayLiteral("1 2 3 4 5 6 7 8 9 10 11") << "più di dieci posizioni";
    // The surplus is reported before the range: the eleventh value is 0, yet the reason is the
    // count and not a position outside 1-13.
    QTest::newRow("eleventh zero") << QByteArrayLiteral("1 2 3 4 5 6 7 8 9 10 0") << "più di dieci posizioni";
    QTest::newRow("nine positions") << QByteArrayLiteral("1 2 3 4 5 6 7 8 9") << "solo 9 posizioni invece di dieci";
    QTest::newRow("zero") << QByteArrayLiteral("0 2 3 4 5 6 7 8 9 10") << "la posizione 0 è fuori da 1-13";
    QTest::newRow("beyond n") << QByteArrayLiteral("1 2 3 4 5 6 7 8 9 14") << "la posizione 14 è fuori da 1-13";
    QTest::newRow("beyond 90") << QByteArrayLiteral("1 2 3 4 5 6 7 8 9 91") << "la posizione 91 è fuori da 1-13";
    // Twenty digits do not fit in 64 bits. The value must not wrap into the valid range, and the
    // message quotes the digits as written.
    QTest::newRow("huge number") << QByteArrayLiteral("1 2 3 4 5 6 7 8 9 99999999999999999999")
                                 << "la posizione 99999999999999999999 è fuori da 1-13";
    QTest::newRow("repeated") << QByteArrayLiteral("1 2 3 4 5 6 7 8 9 9") << "la posizione 9 è ripetuta";
    QTest::newRow("double blank") << QByteArrayLiteral("1 2 3 4  5 6 7 8 9 10") << "uno spazio di troppo prima della posizione 5";
    QTest::newRow("leading blank") << QByteArrayLiteral(" 1 2 3 4 5 6 7 8 9 10") << "uno spazio di troppo prima della posizione 1";
    // The number 11 in front is valid, so it is the stray letter that gets named.
    QTest::newRow("letters") << QByteArrayLiteral("1 2 3 4 5 6 7 8 9 11x") << "il carattere \"x\" non è ammesso";
    QTest::newRow("negative") << QByteArrayLiteral("1 2 3 4 5 6 7 8 9 -1") << "il carattere \"-\" non è ammesso";
    // A tab is not accepted as a separator, and since it would be invisible in the message it is
    // given by its code.
    QTest::newRow("tab") << QByteArrayLiteral("1\t2 3 4 5 6 7 8 9 10") << "il carattere di codice 9 non è ammesso";
}

// A malformed line of the section refuses the section before any column is developed.
void TestRidotto::righeMalformate()
{
    QFETCH(QByteArray, riga);
    QFETCH(QString, motivo);
    // The bad row follows four good ones, so a reader that developed rows while checking them
    // would already have left columns behind.
    const QByteArray tabella = Sezione + riga + "\r\n***\r\n";
    ColonneSviluppate c(Scelti);
    bool massimo = false;
    GanciMotore g;
    g.massimo = [&](qint32) { massimo = true; };
    const EsitoImmediati e = SviluppaImmediati(tabella, QString::fromLatin1(Titolo), Scelti, filtro(), &c, g);
    QVERIFY(e.errore);
    // Lines are counted from 1 over the whole table: title on 1, good rows on 2 to 5, bad row on
    // 6.
    QCOMPARE(e.rigaErrata, 6);
    QCOMPARE(e.rigaTitolo, 1);
    QCOMPARE(e.motivo, motivo);
    QCOMPARE(c.righe(), 0);
    // The maximum is announced only once the whole section has been checked, so a refused section
    // never starts the bar.
    QVERIFY(!massimo);

    // The same row goes straight to the reader and to the function that explains a refusal; both
    // must agree with what the full run reported.
    std::array<std::uint8_t, 10> p{};
    QVERIFY(!LeggiRigaImmediati(riga, 13, p));
    QCOMPARE(MotivoRigaImmediati(riga, 13, p), motivo);
    // Blanks are accepted at the end of a row only; the leading and double ones above are refused.
    // The upper bound is the second argument, here 10, so position 10 is just within range.
    QVERIFY(LeggiRigaImmediati(QByteArrayLiteral("10 9 8 7 6 5 4 3 2 1  "), 10, p)); // trailing blanks
    // The positions keep the order in which they are written, the first being 10 and the last 1.
    QCOMPARE(int(p[0]), 10);
    QCOMPARE(int(p[9]), 1);
}

// A section of 600 lines: the bar and the live count move at lines 255 and 511 only.
void TestRidotto::progresso()
{
    QByteArray tabella = QByteArray(Titolo) + "\r\n";
    // Even indexes give "4 .. 13" and odd ones "1 .. 10", so the rows that pass and those that
    // fail alternate, starting with one that passes.
    for (int i = 0; i < 600; ++i)
        tabella += (i % 2 ? "1 2 3 4 5 6 7 8 9 10\r\n" : "4 5 6 7 8 9 10 11 12 13\r\n");
    StatoCondizioni s;
    s.Fisse[1] = 90; // only the lines "4 .. 13", the even ones
    s.CondizioneFisse = true;
    QList<qint32> valori, conteggi;
    qint32 massimo = 0;
    GanciMotore g;
    g.massimo = [&](qint32 m) { massimo = m; };
    g.progresso = [&](qint32 v) { valori << v; };
    g.contatore = [&](qint32 v) { conteggi << v; };
    ColonneSviluppate c(Scelti);
    const EsitoImmediati e = SviluppaImmediati(tabella, QString::fromLatin1(Titolo), Scelti, filtro(s), &c, g);
    QCOMPARE(massimo, 601);
    // The updates are 256 rows apart. The next would be at 767, beyond the 600 rows, and no last
    // update is sent at the end.
    QCOMPARE(valori, (QList<qint32>{255, 511}));
    // The live count holds the columns accepted so far, not the rows read: of the first 255 rows
    // the odd-numbered ones pass, which makes 128, and of the first 511 it makes 256.
    QCOMPARE(conteggi, (QList<qint32>{128, 256}));
    QCOMPARE(e.ContaColonne, 300);
    QCOMPARE(c.righe(), 300);
    // Rows are indexed from 0 but numbered from 1, so index 299 shows 300.
    QCOMPARE(c.riga(299), QStringLiteral("300\t>   17-23-31-42-55-61-70-77-84-90"));
}

// The run reads the flag through a pointer, so the variable must outlive the call and may change
// while the run is going on.
void TestRidotto::interrotto()
{
    QByteArray tabella = QByteArray(Titolo) + "\r\n";
    for (int i = 0; i < 600; ++i)
        tabella += "1 2 3 4 5 6 7 8 9 10\r\n";
    // Stop before pass 1: no maximum, nothing developed.
    bool stop = true;
    bool massimo = false;
    GanciMotore g;
    g.interrompi = &stop;
    g.massimo = [&](qint32) { massimo = true; };
    ColonneSviluppate c(Scelti);
    EsitoImmediati e = SviluppaImmediati(tabella, QString::fromLatin1(Titolo), Scelti, filtro(), &c, g);
    QVERIFY(e.interrotto);
    QVERIFY(!massimo);
    QCOMPARE(c.righe(), 0);
    // Stop pressed while pass 2 runs: it ends at the next poll.
    stop = false;
    // The progress hook raises the flag from inside the run, at its first call on row 255, which
    // needs no second thread.
    g.progresso = [&](qint32) { stop = true; };
    // A new container, so that the count below belongs to this run alone.
    ColonneSviluppate c2(Scelti);
    e = SviluppaImmediati(tabella, QString::fromLatin1(Titolo), Scelti, filtro(), &c2, g);
    QVERIFY(e.interrotto);
    // No condition is set, so each row read is a column. The 255 developed before the stop are
    // kept, and row 256 is not reached.
    QCOMPARE(c2.righe(), 255);
}

// Three states of the file in turn: absent, readable, and one byte over the limit. The same buffer
// serves all three calls.
void TestRidotto::tabellaIllegibile()
{
    CartellaProva cartella(CartellaProva::ArchivioVuoto);
    QByteArray dati;
    QVERIFY(!LeggiTabellaImmediati(App().percorso(TabellaImmediatiRelativa), dati));
    cartella.scrivi(QStringLiteral("Impostazioni/Immediati"), Sezione);
    QVERIFY(LeggiTabellaImmediati(App().percorso(TabellaImmediatiRelativa), dati));
    QCOMPARE(dati, Sezione);
    // Beyond the limit: refused without being loaded (a sparse file).
    QFile f(App().percorso(TabellaImmediatiRelativa));
    // ReadWrite keeps the existing content, and the resize then extends the file without writing
    // the bytes in between.
    QVERIFY(f.open(QIODevice::ReadWrite));
    QVERIFY(f.resize(FileSicuro::Massimo::Immediati + 1));
    f.close();
    QVERIFY(!LeggiTabellaImmediati(App().percorso(TabellaImmediatiRelativa), dati));
    // The buffer still held the section from the earlier successful read. A refused read must
    // empty it, or the caller could develop stale data.
    QVERIFY(dati.isEmpty());
}

// Through the development run: the table from the program folder, its failures as run errors.
void TestRidotto::sviluppoDellaFinestra()
{
    CartellaProva cartella(CartellaProva::ArchivioVuoto);
    App().FileSviluppo = FileLavoroRelativo;
    IstantaneaSviluppo ist;
    ist.elementi = Scelti;
    ist.indiceVoce = int(Catalogo::VociCatalogo(13).indexOf(QString::fromLatin1(Titolo)));
    // Refuses both -1, the title missing from the catalogue, and 0, the first entry.
    QVERIFY(ist.indiceVoce > 0);
    ist.voce = QString::fromLatin1(Titolo);

    // The table missing: the run fails.
    RisultatoSviluppo r = EseguiSviluppo(ist, {});
    QCOMPARE(int(r.esito), int(RisultatoSviluppo::Errore));

    cartella.scrivi(QStringLiteral("Impostazioni/Immediati"), Sezione + "***\r\n");
    r = EseguiSviluppo(ist, {});
    QCOMPARE(int(r.esito), int(RisultatoSviluppo::Finito));
    // The run took the reduced path, so the columns come from the table and are held in memory; no
    // work file exists afterwards even on success.
    QVERIFY(!r.integrale);
    QCOMPARE(righe(*r.colonne), Colonne4);
    QCOMPARE(r.label7, QString::fromLatin1(Titolo));
    QCOMPARE(r.label17, QStringLiteral("4"));
    QVERIFY(!QFile::exists(PercorsoFileLavoro()));

    // An eleven-position line in the section: the run fails and leaves no work file.
    cartella.scrivi(QStringLiteral("Impostazioni/Immediati"), Sezione + "1 2 3 4 5 6 7 8 9 10 11\r\n");
    r = EseguiSviluppo(ist, {});
    QCOMPARE(int(r.esito), int(RisultatoSviluppo::Errore));
    QVERIFY(!QFile::exists(PercorsoFileLavoro()));

    // 26 numbers: "Nessun sistema disponibile", an empty development and no failure.
    IstantaneaSviluppo i26;
    for (int i = 1; i <= 26; ++i)
        i26.elementi.push_back(i);
    i26.voce = QString::fromLatin1(Catalogo::NessunSistema);
    QCOMPARE(Catalogo::VociCatalogo(26), QStringList{i26.voce});
    r = EseguiSviluppo(i26, {});
    QCOMPARE(int(r.esito), int(RisultatoSviluppo::Finito));
    QCOMPARE(r.ContaColonne, 0);
    QCOMPARE(r.label7, i26.voce);
}

// Whatever keeps the selected reduced system from developing is told: the table, the section and the
// line, and what is wrong there. Never an empty development without a word.
void TestRidotto::tabellaDifettosa_data()
{
    QTest::addColumn<QByteArray>("tabella"); // empty: no table at all
    QTest::addColumn<QString>("perche");     // after "<table path>"
    const QString titolo = QString::fromLatin1(Titolo);
    QTest::newRow("missing") << QByteArray() << " non si può leggere: file o cartella inesistente.";
    QTest::newRow("damaged line") << QByteArray("altro\r\n" + Sezione + "1 2 3 4 5 6 7 8 9 10 11\r\n***\r\n")
                                  << QStringLiteral(" è danneggiata:\nsezione \"%1\" (riga 2), riga 7: più di dieci posizioni.")
                                         .arg(titolo);
    QTest::newRow("title with trailing blank")
        << QByteArray(Sezione).replace("estratti", "estratti ")
        << QStringLiteral(" non contiene la sezione \"%1\".\nLa riga 1 differisce dal titolo solo per spazi o maiuscole: "
                          "il titolo va scritto esattamente, senza spazi prima o dopo.")
               .arg(titolo);
    // The literal is split because E is a hex digit and would be taken into the \x7f escape. The
    // length is explicit because the zero bytes would otherwise end the array after seven bytes.
    QTest::newRow("binary file") << QByteArray("\x7f" "ELF\x02\x01\x01\0\0\0\xff\xfe", 12)
                                 << QStringLiteral(" non contiene la sezione \"%1\".\nIl file non è una tabella di testo.").arg(titolo);
    // The first section with the title has no rows, and the full one after it must not be used in
    // its place. The "@" marks a message that begins with the section instead of the table.
    QTest::newRow("empty section") << QByteArray(Titolo) + "\r\n***\r\n" + Sezione
                                   << QStringLiteral("@la sezione \"%1\" (riga 1)").arg(titolo);
}

void TestRidotto::tabellaDifettosa()
{
    QFETCH(QByteArray, tabella);
    QFETCH(QString, perche);
    CartellaProva cartella(CartellaProva::ArchivioVuoto);
    App().FileSviluppo = FileLavoroRelativo;
    // An empty array stands for no file at all, so nothing is written and the run meets a missing
    // table.
    if (!tabella.isEmpty())
        cartella.scrivi(QStringLiteral("Impostazioni/Immediati"), tabella);
    IstantaneaSviluppo ist;
    ist.elementi = Scelti;
    ist.indiceVoce = int(Catalogo::VociCatalogo(13).indexOf(QString::fromLatin1(Titolo)));
    ist.voce = QString::fromLatin1(Titolo);
    const RisultatoSviluppo r = EseguiSviluppo(ist, {});
    QCOMPARE(int(r.esito), int(RisultatoSviluppo::Errore));
    QVERIFY(!QFile::exists(PercorsoFileLavoro()));
    // The message shows the path with the platform's own separators, so the expected text needs
    // the same conversion.
    const QString file = QDir::toNativeSeparators(cartella.percorso(QStringLiteral("Impostazioni/Immediati")));
    const QString messaggio = MessaggioErrore(r);
    // Dropping "@l" and putting a capital L in front turns "@la sezione ..." into "La sezione
    // ...", which is then followed by the table path and the fixed ending.
    if (perche.startsWith(QLatin1Char('@'))) // the section named first
        QCOMPARE(messaggio, QStringLiteral("Errore nel carticamento sistema\nL") + perche.mid(2)
                                + QStringLiteral(" della tabella dei sistemi ridotti ") + file + QStringLiteral(" non contiene colonne."));
    else
        QCOMPARE(messaggio, QStringLiteral("Errore nel carticamento sistema\nLa tabella dei sistemi ridotti ") + file + perche);
}

QTEST_APPLESS_MAIN(TestRidotto)
#include "test_sistemi_ridotto.moc"
