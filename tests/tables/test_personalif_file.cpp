// Saving the tables: the limit of a record, a full disk, a blocked rewrite, a damaged file.
#include "PersonaliProva.h"
#include "core/FileSicuro.h"
#include "tables/FormazioniFile.h"
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTabWidget>
#include <QTest>

using namespace FormazioniFile;

// These tests drive the real window: apri() opens it, clicca presses its buttons, c->dialoghi
// supplies the answers and logs the messages shown, and c->leggi returns the bytes on disk. After
// each refused or failed save the file must hold what it held before.
class TestPersonaliFile : public ProvaPersonali
{
    Q_OBJECT
private slots:
    void salvaNoLasciaTutto();
    // Qt Test pairs a slot with its _data slot by name and runs it once per row, so the two must
    // be renamed together.
    void limite602_data();
    void limite602();
    void discoPienoTieneLaTabella();
    void riscritturaFallitaTieneIlFile_data();
    void riscritturaFallitaTieneIlFile();
    void fileDanneggiato();
};

void TestPersonaliFile::salvaNoLasciaTutto()
{
    PersonaliF *w = apri();
    QVERIFY(w);
    nuovaTabellaNeri(w);
    c->dialoghi.risposte = {Risposta::No};
    clicca(w->Command4[1]);
    // Nothing was written before the window opened, so size 0 shows that answering No created no
    // record. This relies on the test starting without a table file.
    QCOMPARE(c->leggi("Impostazioni/Formazioni").size(), 0);
    QVERIFY(w->modalitaNuovaTabella());
    QCOMPARE(w->Text1->text(), QStringLiteral("Neri"));
    QCOMPARE(voci(w->List1), QStringList{" 1 2"});
    // Tab 0 holds the entry being typed; a successful save moves to tab 1, as limite602 checks.
    QCOMPARE(w->SSTab1->currentIndex(), 0);
}

void TestPersonaliFile::limite602_data()
{
    QTest::addColumn<QString>("nome");
    QTest::addColumn<int>("quante"); // series of 20 two-digit numbers
    // Length of the name plus its series. It decides which outcome is expected and is also the
    // figure quoted in the error message.
    QTest::addColumn<int>("caratteri");
    // Each two-digit number takes three characters with its leading space, so a series of 20 takes
    // 60: 2 + 10 x 60 = 602, the longest that fits.
    QTest::newRow("602 characters") << "AB" << 10 << 602;
    QTest::newRow("603 characters") << "ABC" << 10 << 603;
    QTest::newRow("eleven series of 20") << "AB" << 11 << 662;
}

void TestPersonaliFile::limite602()
{
    QFETCH(QString, nome);
    QFETCH(int, quante);
    QFETCH(int, caratteri);
    const bool entra = caratteri <= 602;
    // A table already on file lets the test tell appending from overwriting: Rossi must stay first
    // and unchanged whether or not the save succeeds.
    c->scrivi("Impostazioni/Formazioni", record("Rossi", {" 1 2"}));
    PersonaliF *w = apri();
    QVERIFY(w);
    clicca(w->Command4[0]);
    QTest::keyClicks(w->Text1, nome);
    for (int i = 0; i < quante; ++i) {
        clicca(w->Command2);
        clicca(w, 2, 0);
        clicca(w, 3, 0);
        // Checked on each pass, so a series built wrongly fails here and not later as a puzzling
        // total length.
        QCOMPARE(w->Label1->text(), Serie60);
        clicca(w->Command4[3]);
    }
    // Drops whatever was logged while the table was typed, so the checks below count only the
    // messages of the save.
    c->dialoghi.registro.clear();
    clicca(w->Command4[1]);
    const QByteArray rossi = record("Rossi", {" 1 2"});
    const QStringList dieci(10, Serie60);
    if (entra) {
        // One message only, the question whether to save; a second one would be an error.
        QCOMPARE(c->dialoghi.testiMostrati().size(), 1);
        QCOMPARE(c->leggi("Impostazioni/Formazioni"), rossi + record(nome, dieci));
        QCOMPARE(voci(w->List2), (QStringList{"Rossi", nome}));
        // The entry of the new table is dropped.
        QVERIFY(!w->modalitaNuovaTabella());
        QCOMPARE(w->List1->count(), 0);
        QCOMPARE(w->SSTab1->currentIndex(), 1);
        return;
    }
    // The message names the limit; nothing is written, and the entry stays on screen as typed.
    QCOMPARE(c->dialoghi.testiMostrati(), (QStringList{QStringLiteral("Salvare la Tabella :  ") + nome + QStringLiteral(" ?"),
                                                        QStringLiteral("Errore nel salvataggio dei dati\n") + oltre602(caratteri)}));
    QCOMPARE(c->dialoghi.registro.last().icona, IconaMessaggio::Errore);
    QCOMPARE(c->leggi("Impostazioni/Formazioni"), rossi);
    QCOMPARE(voci(w->List2), QStringList{"Rossi"});
    QVERIFY(w->modalitaNuovaTabella());
    QCOMPARE(w->Text1->text(), nome);
    QCOMPARE(voci(w->List1), QStringList(quante, Serie60));
    QCOMPARE(w->SSTab1->currentIndex(), 0);
    // A name one character shorter makes the ten series fit.
    if (quante == 10) {
        // Only the "ABC" row gets here: 2 + 600 = 602 now fits. With eleven series no name would
        // help, since they alone take 660 characters.
        w->Text1->setText(QStringLiteral("AB"));
        clicca(w->Command4[1]);
        QCOMPARE(c->leggi("Impostazioni/Formazioni"), rossi + record(QStringLiteral("AB"), dieci));
        QVERIFY(!w->modalitaNuovaTabella());
    }
}

// A new table on a full disk: the cause is told, the entry stays, and once there is room it is saved.
void TestPersonaliFile::discoPienoTieneLaTabella()
{
    const QByteArray rossi = record("Rossi", {" 1 2"});
    c->scrivi("Impostazioni/Formazioni", rossi);
    PersonaliF *w = apri();
    QVERIFY(w);
    nuovaTabellaNeri(w);
    c->dialoghi.registro.clear();
    // While this callback is set, its false result makes the save fail as if the disk were full.
    FileSicuro::impostaGuasto([](const QString &) { return false; });
    clicca(w->Command4[1]);
    // Removed before the first check, because a failing QCOMPARE returns from the function at once
    // and would leave the fault set.
    FileSicuro::impostaGuasto(nullptr);
    QCOMPARE(c->dialoghi.ultimo(),
             QStringLiteral("Errore nel salvataggio dei dati\nImpossibile salvare Formazioni: spazio su disco esaurito. Il "
                            "file Formazioni è rimasto com'era. Liberare spazio sul disco, poi ripetere l'operazione."));
    QCOMPARE(c->dialoghi.registro.last().icona, IconaMessaggio::Errore);
    QCOMPARE(c->leggi("Impostazioni/Formazioni"), rossi);
    QVERIFY(w->modalitaNuovaTabella());
    QCOMPARE(voci(w->List1), QStringList{" 1 2"});
    // Saved again without retyping anything. The exact bytes below also show that the failed
    // attempt left no partial or duplicate record.
    clicca(w->Command4[1]);
    QCOMPARE(c->leggi("Impostazioni/Formazioni"), rossi + record(QStringLiteral("Neri"), {" 1 2"}));
    QCOMPARE(voci(w->List2), (QStringList{"Rossi", "Neri"}));
}

void TestPersonaliFile::riscritturaFallitaTieneIlFile_data()
{
    // Index into Command6: 4 deletes a series, 5 deletes the table, 6 renames it, 7 adds a series.
    QTest::addColumn<int>("pulsante");
    QTest::addColumn<bool>("bloccaTemporaneo");
    QTest::addColumn<QString>("perche"); // the line under "Errore nel salvataggio dei dati"
    // Told of the file the user knows, with the way out.
    const QString bloccato = QStringLiteral("Impossibile salvare Formazioni: al posto del file di appoggio Formazioni2 c'è una "
                                            "cartella. Il file Formazioni è rimasto com'era. Eliminare o spostare Formazioni2 "
                                            "dalla cartella Impostazioni, poi ripetere l'operazione.");
    // Renaming "AB" to "ABC" adds one character to a full record: 3 + 600 = 603.
    QTest::newRow("rename past 602") << 6 << false << oltre602(603);
    // The two extra characters are those of a one-digit number with its leading space, as in " 5":
    // 602 + 2 = 604.
    QTest::newRow("added series past 602") << 7 << false << oltre602(604);
    QTest::newRow("rename, temporary blocked") << 6 << true << bloccato;
    QTest::newRow("delete series, temporary blocked") << 4 << true << bloccato;
    QTest::newRow("delete table, temporary blocked") << 5 << true << bloccato;
}

void TestPersonaliFile::riscritturaFallitaTieneIlFile()
{
    QFETCH(int, pulsante);
    QFETCH(bool, bloccaTemporaneo);
    QFETCH(QString, perche);
    QStringList dieci;
    for (int i = 0; i < 10; ++i)
        dieci.append(Serie60);
    // "AB" and ten 60-character series: 602 characters, full.
    const QByteArray file = record("AB", dieci) + record("Verdi", {" 3 4"});
    // Verdi follows the full record, so a rewrite that stopped halfway and lost the later tables
    // would show up in the comparison.
    c->scrivi("Impostazioni/Formazioni", file);
    if (bloccaTemporaneo)
        QVERIFY(QDir().mkpath(c->percorso("Impostazioni/Formazioni2/x")));
    PersonaliF *w = apri();
    QVERIFY(w);
    scegliTabella(w, 0);
    // Ticks the tenth and last series, so that the row deleting a series has one selected.
    w->List3->item(9)->setCheckState(Qt::Checked);
    c->dialoghi.registro.clear();
    // Blocked, the rename is to a name that fits: only the temporary file stands in the way.
    c->dialoghi.testi = pulsante == 6 ? QList<std::optional<QString>>{bloccaTemporaneo ? QStringLiteral("X") : QStringLiteral("ABC")}
                                      : QList<std::optional<QString>>{QStringLiteral("1"), QStringLiteral("5")};
    clicca(w->Command6[pulsante]);
    QCOMPARE(c->dialoghi.ultimo(), QStringLiteral("Errore nel salvataggio dei dati\n") + perche);
    QCOMPARE(c->dialoghi.registro.last().icona, IconaMessaggio::Errore);
    QCOMPARE(c->leggi("Impostazioni/Formazioni"), file);
    if (!bloccaTemporaneo)
        QVERIFY(!QFile::exists(c->percorso("Impostazioni/Formazioni2")));
    // The lists are those of the unchanged file.
    QCOMPARE(voci(w->List2), (QStringList{"AB", "Verdi"}));
}

void TestPersonaliFile::fileDanneggiato()
{
    QByteArray danno = record("Rossi", {" 1 2"});
    // Only the first two bytes change; the record keeps its full size, so the damage is in the
    // content and not a truncated file.
    danno[0] = char(0xff);
    danno[1] = char(0xff);
    c->scrivi("Impostazioni/Formazioni", danno);
    PersonaliF *w = apri();
    QVERIFY(w);
    QCOMPARE(c->dialoghi.testiMostrati(), QStringList{QStringLiteral("Il file delle formazioni è mancante oppure è stato danneggiato")});
    // The first logged message, since the error has to appear on opening, before any button is
    // pressed.
    QCOMPARE(c->dialoghi.registro.first().icona, IconaMessaggio::Errore);
    QCOMPARE(w->List2->count(), 0);
    // A new table after the failed listing does not overwrite the damaged record.
    nuovaTabellaNeri(w);
    clicca(w->Command4[1]);
    // Compares only the first record's bytes, because the new table may have been added after it;
    // whether it was is not checked here.
    QCOMPARE(c->leggi("Impostazioni/Formazioni").left(RecordFormazione::Dimensione), danno);
}

ZENTROVA_TEST_MAIN(TestPersonaliFile)
#include "test_personalif_file.moc"
