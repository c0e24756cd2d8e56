/*
 * Drives the table window through simulated clicks, keystrokes and queued dialog answers, then
 * compares widgets, shown messages and the exact bytes of Impostazioni/Formazioni. Each test opens
 * its own window with apri(), and those that need stored tables usually write the file first so
 * that the opening listing reads them. Text answers go into dialoghi.testi before the click that
 * consumes them. dialoghi.registro is cleared before a step whose messages are compared, because
 * it keeps growing otherwise. A refused action is checked twice where it matters, by its message
 * and by the file staying unchanged.
 */
#include "PersonaliProva.h"
#include "Azioni.h"
#include "core/RegistroFinestre.h"
#include "principale/HELP.h"
#include "tables/FormazioniFile.h"
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <algorithm>

using namespace FormazioniFile;

// Qt Test runs each private slot as a separate test. percorsoCompleto() and senzaTabelle() write
// no file before opening and expect zero tables, so they depend on starting without data from
// another slot.
class TestPersonaliF : public ProvaPersonali
{
    Q_OBJECT
private slots:
    void percorsoCompleto();
    void tabellone();
    void ventunesimo();
    void tabelloneDaTastiera();
    void rifiutiPrimaScheda();
    void senzaTabelle();
    void rinominaRifiuti();
    void aggiungiSerieElementi();
    void spuntaUnaSola();
    void guidaEChiudiConEsc();
    void didascaliaSerieLeggibile();
};

// Walks one session from an empty file through create, rename, add series, delete series and
// delete table, and back to an empty file. Every step builds on the file and selection left by the
// one before, so a step cannot be moved or dropped without changing the expectations after it.
void TestPersonaliF::percorsoCompleto()
{
    PersonaliF *w = apri();
    // QVERIFY leaves the slot on failure, so the lines below never use a null window.
    QVERIFY(w);
    QVERIFY(qobject_cast<QMdiSubWindow *>(w->parentWidget()));
    QCOMPARE(w->windowTitle(), QStringLiteral("Gestione Tabelle"));
    QVERIFY(!m->voce(QStringLiteral("mnuFormazioniPersonali"))->isEnabled());
    // QTRY_COMPARE keeps the event loop running while it polls, so a position reached only after
    // pending events still passes.
    QTRY_COMPARE(w->parentWidget()->pos(), QPoint(0, 0));
    QVERIFY(!(w->parentWidget()->windowFlags() & Qt::WindowMaximizeButtonHint));
    // The listing created the empty file.
    QVERIFY(QFile::exists(c->percorso("Impostazioni/Formazioni")));
    QCOMPARE(c->leggi("Impostazioni/Formazioni").size(), 0);
    QCOMPARE(w->SSTab1->currentIndex(), 0);
    QVERIFY(!w->Text1->isEnabled());
    QVERIFY(w->Label6->text().isEmpty());

    clicca(w->Command4[0]);
    QVERIFY(w->Text1->isEnabled());
    QVERIFY(w->modalitaNuovaTabella());
    QTest::keyClicks(w->Text1, QStringLiteral("Rossi"));
    // Row 0 and column 0 are headers, so a cell holds (row - 1) * 10 + column: row 5, column 5
    // gives 45 and row 9, column 10 gives 90. The picks arrive as 45, 7, 90 but the label lists
    // them in ascending order.
    clicca(w, 5, 5); // 45
    clicca(w, 1, 7);
    clicca(w, 9, 10); // 90
    QCOMPARE(w->Label1->text(), QStringLiteral(" 7 45 90"));
    QCOMPARE(w->Label6->text(), QStringLiteral("3"));
    // Accepting moves the picks into List1 as one series and resets the label and the count, ready
    // for the next series of the same table.
    clicca(w->Command4[3]);
    QVERIFY(w->Label1->text().isEmpty());
    QCOMPARE(w->NumeroElementi(), 0);
    clicca(w->Command2);
    clicca(w, 1, 2);
    clicca(w, 1, 1);
    clicca(w->Command4[3]);
    QCOMPARE(voci(w->List1), (QStringList{" 7 45 90", " 1 2"}));

    c->dialoghi.registro.clear();
    clicca(w->Command4[1]);
    // No reply is queued for this question, and the record is written all the same, so an
    // unanswered question counts as a yes in these tests.
    QCOMPARE(c->dialoghi.testiMostrati(), QStringList{QStringLiteral("Salvare la Tabella :  Rossi ?")});
    QCOMPARE(c->dialoghi.registro.first().icona, IconaMessaggio::Domanda);
    QCOMPARE(c->dialoghi.registro.first().titolo, QStringLiteral("Zentrova"));
    QCOMPARE(c->leggi("Impostazioni/Formazioni"), record("Rossi", {" 7 45 90", " 1 2"}));
    QVERIFY(!w->modalitaNuovaTabella());
    QVERIFY(!w->Text1->isEnabled() && w->Text1->text().isEmpty() && w->List1->count() == 0);
    QCOMPARE(w->SSTab1->currentIndex(), 1);
    QCOMPARE(voci(w->List2), QStringList{"Rossi"});
    // The "S.n" suffix exists only in the list. The stored record above holds the bare series
    // text.
    QCOMPARE(voci(w->List3), (QStringList{" 7 45 90   S.1", " 1 2   S.2"}));

    // A second table, then back to the first through a click on its name.
    clicca(w->Command4[0]);
    QTest::keyClicks(w->Text1, QStringLiteral("Verdi"));
    clicca(w, 1, 3);
    clicca(w, 1, 4);
    clicca(w->Command4[3]);
    clicca(w->Command4[1]);
    const QByteArray rossi = record("Rossi", {" 7 45 90", " 1 2"});
    // A new table is appended after the existing records, and the list then selects it, which is
    // why row 1 is current below.
    QCOMPARE(c->leggi("Impostazioni/Formazioni"), rossi + record("Verdi", {" 3 4"}));
    QCOMPARE(w->List2->currentRow(), 1);
    QCOMPARE(voci(w->List3), QStringList{" 3 4   S.1"});
    scegliTabella(w, 0);
    QCOMPARE(voci(w->List3).size(), 2);

    // Rename: the last table is selected afterwards.
    c->dialoghi.registro.clear();
    c->dialoghi.testi = {QStringLiteral("Bianchi")};
    clicca(w->Command6[6]);
    QCOMPARE(c->dialoghi.testiMostrati(), QStringList{QStringLiteral("Rinominare la Tabella :  Rossi ?")});
    // registro also records the text prompts, while testiMostrati() returned only the question.
    // That is why the prompt is checked through registro here.
    QCOMPARE(c->dialoghi.registro.last().testo, QStringLiteral(" Inserisci nome tabella"));
    const QByteArray bianchi = record("Bianchi", {" 7 45 90", " 1 2"});
    // The renamed record keeps its place in the file. Only the selection moves, from row 0 to row
    // 1.
    QCOMPARE(c->leggi("Impostazioni/Formazioni"), bianchi + record("Verdi", {" 3 4"}));
    QCOMPARE(voci(w->List2), (QStringList{"Bianchi", "Verdi"}));
    QCOMPARE(w->List2->currentRow(), 1);

    // A typed series on the first table, elements as typed.
    scegliTabella(w, 0);
    c->dialoghi.registro.clear();
    // The first answer is how many elements will follow, here 3, and the next three are the
    // elements.
    c->dialoghi.testi = {QStringLiteral("3"), QStringLiteral("07"), QStringLiteral("45"), QStringLiteral("90")};
    clicca(w->Command6[7]);
    QCOMPARE(c->dialoghi.testiMostrati(), QStringList{QStringLiteral("Aggiungere una Serie alla Tabella Bianchi ?")});
    // The leading zero of "07" reaches the file, whereas the same number picked on the board is
    // stored as " 7".
    QCOMPARE(c->leggi("Impostazioni/Formazioni"), record("Bianchi", {" 7 45 90", " 1 2", " 07 45 90"}) + record("Verdi", {" 3 4"}));
    QCOMPARE(w->List2->currentRow(), 0);
    QCOMPARE(voci(w->List3), (QStringList{" 7 45 90   S.1", " 1 2   S.2", " 07 45 90   S.3"}));

    // Delete series 2: the table stays selected, its series numbered again.
    w->List3->item(1)->setCheckState(Qt::Checked);
    c->dialoghi.registro.clear();
    clicca(w->Command6[4]);
    QCOMPARE(c->dialoghi.testiMostrati(), QStringList{QStringLiteral(" Eliminare Serie selezionata ?")});
    QCOMPARE(c->leggi("Impostazioni/Formazioni"), record("Bianchi", {" 7 45 90", " 07 45 90"}) + record("Verdi", {" 3 4"}));
    QCOMPARE(w->List2->currentRow(), 0);
    QCOMPARE(voci(w->List3), (QStringList{" 7 45 90   S.1", " 07 45 90   S.2"}));

    // Delete the first table, then the last: the file empties.
    c->dialoghi.registro.clear();
    clicca(w->Command6[5]);
    QCOMPARE(c->dialoghi.testiMostrati(), QStringList{QStringLiteral(" Eliminare Tabella selezionata Bianchi ?")});
    QCOMPARE(c->leggi("Impostazioni/Formazioni"), record("Verdi", {" 3 4"}));
    QCOMPARE(voci(w->List2), QStringList{"Verdi"});
    // No table is chosen between the two deletions: the remaining one must already be selected for
    // this click to remove it.
    clicca(w->Command6[5]);
    QCOMPARE(c->leggi("Impostazioni/Formazioni").size(), 0);
    QCOMPARE(w->List2->count(), 0);
    QCOMPARE(w->List3->count(), 0);
    QVERIFY(!QFile::exists(c->percorso("Impostazioni/Formazioni2")));

    // "Chiudi" closes the window and gives the menu item back.
    clicca(w->Command1);
    QTRY_VERIFY(!Finestre().trova(QStringLiteral("PersonaliF")));
    QVERIFY(m->voce(QStringLiteral("mnuFormazioniPersonali"))->isEnabled());
}

// Checks how the header cells act on the board. A header click toggles every number in its line
// one by one, so numbers already picked are dropped rather than kept.
void TestPersonaliF::tabellone()
{
    PersonaliF *w = apri();
    QVERIFY(w);
    QTableWidget *g = w->MSFlexGrid1;
    // Nine rows of ten numbers make 1 to 90, and one header row and one header column bring the
    // grid to 10 by 11.
    QCOMPARE(g->rowCount(), 10);
    QCOMPARE(g->columnCount(), 11);
    QCOMPARE(g->item(1, 1)->text(), QStringLiteral("1"));
    QCOMPARE(g->item(9, 10)->text(), QStringLiteral("90"));
    QVERIFY(g->item(0, 3)->text().isEmpty());

    clicca(w, 0, 3); // column header
    QCOMPARE(w->Label1->text(), QStringLiteral(" 3 13 23 33 43 53 63 73 83"));
    QCOMPARE(w->Label6->text(), QStringLiteral("9"));
    QCOMPARE(g->item(5, 3)->background().color(), QColor(0, 255, 0));
    clicca(w, 0, 3);
    QVERIFY(w->Label1->text().isEmpty());
    QCOMPARE(w->Label6->text(), QStringLiteral("0"));
    QCOMPARE(g->item(5, 3)->background().color(), QColor(255, 255, 255));

    // The diagonal holds 11 * r - 10 for r from 1 to 9, so it runs 1, 12, 23 up to 89.
    clicca(w, 0, 0); // corner: the diagonal
    QCOMPARE(w->Label1->text(), QStringLiteral(" 1 12 23 34 45 56 67 78 89"));
    clicca(w, 2, 0); // row 2 holds 12 picked: it goes, the others come
    QCOMPARE(w->Label1->text(), QStringLiteral(" 1 11 13 14 15 16 17 18 19 20 23 34 45 56 67 78 89"));
    // Nine diagonal picks, less the 12 that row 2 drops, plus the nine others from 11 to 20, give
    // 17.
    QCOMPARE(w->Label6->text(), QStringLiteral("17"));
    QVERIFY(!w->numeroScelto(12) && w->numeroScelto(11));

    clicca(w->Command2);
    // Command2 blanks the counter, while unpicking the last number by clicks leaves "0" in it, as
    // checked further up.
    QVERIFY(w->Label1->text().isEmpty() && w->Label6->text().isEmpty());
    for (int n = 1; n <= 90; ++n)
        QVERIFY(!w->numeroScelto(n));
    QCOMPARE(g->item(1, 1)->background().color(), QColor(255, 255, 255));

    // After an accepted series its cells stay picked: a click unpicks, the count stays at 0.
    clicca(w->Command4[0]);
    clicca(w, 1, 1);
    clicca(w, 1, 2);
    clicca(w->Command4[3]);
    QVERIFY(w->numeroScelto(1));
    clicca(w, 1, 1);
    QVERIFY(!w->numeroScelto(1));
    QCOMPARE(w->NumeroElementi(), 0);
    QVERIFY(w->Label1->text().isEmpty());
}

// Brings the board to 19 picks and then lets a row header run into the limit of 20. Toggles made
// before the refused number are kept, and nothing after it is picked.
void TestPersonaliF::ventunesimo()
{
    PersonaliF *w = apri();
    QVERIFY(w);
    // The row header picks 1 to 10, so the column header that follows finds 1 already picked and
    // drops it.
    clicca(w, 1, 0);
    clicca(w, 0, 1); // 1 is unpicked again, 11..81 picked: 9 + 8 = 17
    clicca(w, 9, 9);
    clicca(w, 9, 10);
    QCOMPARE(w->NumeroElementi(), 19);
    c->dialoghi.registro.clear();
    // The count goes from 19 to 18 when 21 is dropped, then 22 and 23 bring it to 20. The single
    // message shows that the row stops at 24 instead of refusing each number up to 30.
    clicca(w, 3, 0); // 21 is picked already: unpicked; 22 and 23 picked, then the refusal at 24
    QCOMPARE(c->dialoghi.testiMostrati(), QStringList{QStringLiteral("Inserire massimo 20 elementi")});
    QCOMPARE(c->dialoghi.registro.first().icona, IconaMessaggio::Avviso);
    QCOMPARE(w->Label6->text(), QStringLiteral("20"));
    QVERIFY(!w->numeroScelto(21) && w->numeroScelto(22) && w->numeroScelto(23) && !w->numeroScelto(24));
    QCOMPARE(w->Label1->text(), QStringLiteral(" 2 3 4 5 6 7 8 9 10 11 22 23 31 41 51 61 71 81 89 90"));
    // The label is parsed back into numbers so that the order is checked by value, since as text
    // "10" would sort before "2".
    const QVector<int> numeri = FormazioniFile::numeriSerie(w->Label1->text());
    QVERIFY(std::is_sorted(numeri.begin(), numeri.end()));
}

// The board from the keyboard: Tab reaches it, the focused number is framed, the arrows move, Space
// picks and drops as a click does.
void TestPersonaliF::tabelloneDaTastiera()
{
    PersonaliF *w = apri();
    QVERIFY(w);
    QTableWidget *g = w->MSFlexGrid1;
    davanti(g);
    QVERIFY2(tabFinoA(g), "Tab never reaches the board");
    QVERIFY2(pixelDelFuoco(g) > 20, "the focused number is not framed");
    // Focus starts on 1. End goes to the end of that row, 10, and PageDown goes down the same
    // column to 90, so three presses of Space pick three corners of the board.
    tasto(g, Qt::Key_Space);
    tasto(g, Qt::Key_End);
    tasto(g, Qt::Key_Space);
    tasto(g, Qt::Key_PageDown);
    tasto(g, Qt::Key_Space);
    QCOMPARE(w->NumeroElementi(), 3);
    QVERIFY(w->numeroScelto(1) && w->numeroScelto(10) && w->numeroScelto(90));
    tasto(g, Qt::Key_Space);
    QCOMPARE(w->NumeroElementi(), 2);
    QVERIFY(!w->numeroScelto(90));
}

// Each refusal is provoked in the order in which the window checks: new-table mode, then a name,
// then at least one series, then a name not yet in use. A later message can only appear once the
// earlier conditions are met.
void TestPersonaliF::rifiutiPrimaScheda()
{
    c->scrivi("Impostazioni/Formazioni", record("Rossi", {" 1 2"}));
    PersonaliF *w = apri();
    QVERIFY(w);
    // Clears the log before the click, so the returned list holds only the messages of that one
    // click.
    auto tenta = [&](QPushButton *b) {
        c->dialoghi.registro.clear();
        clicca(b);
        return c->dialoghi.testiMostrati();
    };
    QCOMPARE(tenta(w->Command4[1]), QStringList{QStringLiteral("Selezionare <Nuova Tabella>")});
    QCOMPARE(tenta(w->Command4[3]), QStringList{QStringLiteral("Selezionare <Nuova Tabella>")});
    clicca(w->Command4[0]);
    QCOMPARE(tenta(w->Command4[1]), QStringList{QStringLiteral("Identificare la Nuova Tabella con un nominativo")});
    // The name differs from the stored "Rossi" only in capitals and must still count as a
    // duplicate. With no series yet, the missing series is reported first.
    QTest::keyClicks(w->Text1, QStringLiteral("ROSSI"));
    QCOMPARE(tenta(w->Command4[1]), QStringList{QStringLiteral("Inserire almeno una Serie")});
    clicca(w, 1, 1);
    QCOMPARE(tenta(w->Command4[3]), QStringList{QStringLiteral("Inserire almeno Due elementi")});
    QCOMPARE(w->List1->count(), 0);
    // The 1 picked before the refusal is still counted, so adding 2 is enough for the series to be
    // accepted.
    clicca(w, 1, 2);
    clicca(w->Command4[3]);
    QCOMPARE(tenta(w->Command4[1]), QStringList{QStringLiteral("Attenzione: Il nominativo inserito\nè gia presente in Archivio")});
    QCOMPARE(c->dialoghi.registro.first().icona, IconaMessaggio::Avviso);
    QCOMPARE(c->leggi("Impostazioni/Formazioni"), record("Rossi", {" 1 2"}));
    // A refused save leaves the new-table mode on, so the name can be changed without entering the
    // series again.
    QVERIFY(w->modalitaNuovaTabella());
    // "Cancella Listato" and "Annulla".
    clicca(w->Command4[4]);
    QCOMPARE(w->List1->count(), 0);
    QVERIFY(w->modalitaNuovaTabella());
    // List1 needs a fresh series here, otherwise the check that Command4[2] empties it would pass
    // on a list that was already empty.
    clicca(w, 1, 3);
    clicca(w, 1, 4);
    clicca(w->Command4[3]);
    clicca(w->Command4[2]);
    QVERIFY(!w->modalitaNuovaTabella() && !w->Text1->isEnabled() && w->Text1->text().isEmpty());
    QCOMPARE(w->List1->count(), 0);
}

void TestPersonaliF::senzaTabelle()
{
    PersonaliF *w = apri();
    QVERIFY(w);
    QCOMPARE(w->NumeroTabelle(), 0);
    // These buttons delete a series, delete a table, rename a table and add a series. The last one
    // has its own wording, "Tabella" instead of "Tabelle", and the comparison is exact.
    for (int i : {4, 5, 6, 7}) {
        c->dialoghi.registro.clear();
        clicca(w->Command6[i]);
        QCOMPARE(c->dialoghi.testiMostrati(), QStringList{i == 7 ? QStringLiteral("Non ci sono Tabella in Archivio")
                                                                 : QStringLiteral("Non ci sono Tabelle in Archivio")});
    }
    // A table without series, and one with series but none ticked.
    c->scrivi("Impostazioni/Formazioni", record("Vuota", {}) + record("Piena", {" 1 2"}));
    // The file was rewritten while the window was open, so the lists must be reloaded before a row
    // can be chosen.
    w->CaricaFormazioni();
    scegliTabella(w, 0);
    c->dialoghi.registro.clear();
    clicca(w->Command6[4]);
    QCOMPARE(c->dialoghi.testiMostrati(), QStringList{QStringLiteral("La Tabella selezionata\nnon contiene alcuna Serie")});
    scegliTabella(w, 1);
    c->dialoghi.registro.clear();
    clicca(w->Command6[4]);
    QCOMPARE(c->dialoghi.testiMostrati(), QStringList{QStringLiteral("Selezionare una Serie dal Listato")});
    // No table selected.
    w->List2->clearSelection();
    for (int i : {5, 6, 7}) {
        c->dialoghi.registro.clear();
        clicca(w->Command6[i]);
        QCOMPARE(c->dialoghi.testiMostrati(), QStringList{QStringLiteral("Selezionare una Tabella dal Listato")});
    }
    QCOMPARE(c->leggi("Impostazioni/Formazioni"), record("Vuota", {}) + record("Piena", {" 1 2"}));
}

void TestPersonaliF::rinominaRifiuti()
{
    const QByteArray file = record("Rossi", {" 1 2"}) + record("Verdi", {" 3 4"});
    c->scrivi("Impostazioni/Formazioni", file);
    PersonaliF *w = apri();
    QVERIFY(w);
    scegliTabella(w, 0);
    // Empty answer, cancel, No to the question: nothing happens.
    c->dialoghi.testi = {QString()};
    clicca(w->Command6[6]);
    c->dialoghi.testi = {};
    clicca(w->Command6[6]);
    c->dialoghi.risposte = {Risposta::No};
    // The queued name gives the check its force: if the No were ignored, "Gialli" would reach the
    // file and the comparison below would fail.
    c->dialoghi.testi = {QStringLiteral("Gialli")};
    clicca(w->Command6[6]);
    c->dialoghi.testi.clear();
    QCOMPARE(c->leggi("Impostazioni/Formazioni"), file);
    // Another table's name in other capitals is refused; the table's own name in other capitals is not.
    c->dialoghi.registro.clear();
    c->dialoghi.testi = {QStringLiteral("VERDI")};
    clicca(w->Command6[6]);
    QCOMPARE(c->dialoghi.ultimo(), QStringLiteral("Attenzione: Il nominativo inserito\nè gia presente in Archivio"));
    QCOMPARE(c->leggi("Impostazioni/Formazioni"), file);
    scegliTabella(w, 0);
    c->dialoghi.testi = {QStringLiteral("ROSSI")};
    clicca(w->Command6[6]);
    QCOMPARE(c->leggi("Impostazioni/Formazioni"), record("ROSSI", {" 1 2"}) + record("Verdi", {" 3 4"}));
    QCOMPARE(w->List2->currentRow(), 1);
}

void TestPersonaliF::aggiungiSerieElementi()
{
    const QByteArray file = record("Rossi", {" 1 2"}) + record("Verdi", {" 3 4"});
    c->scrivi("Impostazioni/Formazioni", file);
    PersonaliF *w = apri();
    QVERIFY(w);
    scegliTabella(w, 0);
    // Refused answers are asked again; cancel at the second element stores nothing.
    c->dialoghi.registro.clear();
    // "tre" and "21" are refused as counts and "3" is taken. Then "91", "0", "sette" and "7.5" are
    // refused as the first element and "7" is taken, so the cancel falls on the second. Six
    // refusals and the opening question make the seven messages below.
    c->dialoghi.testi = {QStringLiteral("tre"), QStringLiteral("21"), QStringLiteral("3"), QStringLiteral("91"),
                         QStringLiteral("0"), QStringLiteral("sette"), QStringLiteral("7.5"), QStringLiteral("7"), std::nullopt};
    clicca(w->Command6[7]);
    QCOMPARE(c->dialoghi.testiMostrati(),
             (QStringList{QStringLiteral("Aggiungere una Serie alla Tabella Rossi ?"), QStringLiteral("Inserire un valore numerico"),
                          QStringLiteral("Inserire massimo 20 numeri"), QStringLiteral("Inserire un valore numerico valido"),
                          QStringLiteral("Inserire un valore numerico valido"), QStringLiteral("Inserire un valore numerico valido"),
                          QStringLiteral("Inserire un valore numerico valido")}));
    // Index 2 is the first refusal, because the question and the prompt for the count are logged
    // before it.
    QCOMPARE(c->dialoghi.registro[2].icona, IconaMessaggio::Errore);
    QCOMPARE(c->dialoghi.registro.last().testo, QStringLiteral("Inserisci elemento N° 2"));
    // The "7" already accepted must not be stored: a series reaches the file only once all its
    // elements are given.
    QCOMPARE(c->leggi("Impostazioni/Formazioni"), file);
    // A count below 1 asks nothing and stores nothing.
    c->dialoghi.registro.clear();
    c->dialoghi.testi = {QStringLiteral("0")};
    clicca(w->Command6[7]);
    QCOMPARE(c->leggi("Impostazioni/Formazioni"), file);
    QCOMPARE(c->dialoghi.testiMostrati().size(), 1);
    // One typed number is a series too; the table at the remembered position stays selected.
    scegliTabella(w, 0);
    c->dialoghi.testi = {QStringLiteral("1"), QStringLiteral("90")};
    clicca(w->Command6[7]);
    QCOMPARE(c->leggi("Impostazioni/Formazioni"), record("Rossi", {" 1 2", " 90"}) + record("Verdi", {" 3 4"}));
    QCOMPARE(w->List2->currentRow(), 0);
    QCOMPARE(voci(w->List3), (QStringList{" 1 2   S.1", " 90   S.2"}));
}

// At most one series is ticked at a time, and the tick moves only when another box is ticked.
// Deletion therefore has exactly one target once a box has been ticked.
void TestPersonaliF::spuntaUnaSola()
{
    c->scrivi("Impostazioni/Formazioni", record("Rossi", {" 1 2", " 3 4", " 5 6"}));
    PersonaliF *w = apri();
    QVERIFY(w);
    // No table is chosen first: the list is already filled with the series of the only table when
    // the window opens.
    QListWidget *l = w->List3;
    l->item(0)->setCheckState(Qt::Checked);
    l->item(2)->setCheckState(Qt::Checked);
    QCOMPARE(l->item(0)->checkState(), Qt::Unchecked);
    QCOMPARE(l->item(2)->checkState(), Qt::Checked);
    l->item(2)->setCheckState(Qt::Unchecked); // the box of the ticked series does not untick it
    QCOMPARE(l->item(2)->checkState(), Qt::Checked);
    clicca(w->Command6[4]);
    QCOMPARE(c->leggi("Impostazioni/Formazioni"), record("Rossi", {" 1 2", " 3 4"}));
}

void TestPersonaliF::guidaEChiudiConEsc()
{
    PersonaliF *w = apri();
    QVERIFY(w);
    clicca(w->Command3);
    QVERIFY(GuidaAperta());
    QVERIFY(GuidaAperta()->Label1->text().endsWith(QStringLiteral(" - Gestione tabelle")));
    // Without closing the guide here, the next check could pass on the window left over from the
    // first button.
    GuidaAperta()->close();
    w->SSTab1->setCurrentIndex(1);
    clicca(w->Command6[1]);
    QVERIFY(GuidaAperta());
    QVERIFY(GuidaAperta()->Label1->text().endsWith(QStringLiteral(" - Gestione tabelle")));
    GuidaAperta()->close();
    // A second show brings the same window to the front.
    m->voce(QStringLiteral("mnuFormazioniPersonali"))->setEnabled(true);
    m->voce(QStringLiteral("mnuFormazioniPersonali"))->trigger();
    QCOMPARE(Finestre().trova(QStringLiteral("PersonaliF")), static_cast<QWidget *>(w));
    m->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m));
    w->List2->setFocus();
    // Esc goes to a list inside the window, so closing must work while a child widget has the
    // focus.
    QTest::keyClick(w->List2, Qt::Key_Escape);
    QTRY_VERIFY(!Finestre().trova(QStringLiteral("PersonaliF")));
}

void TestPersonaliF::didascaliaSerieLeggibile()
{
    // The yellow caption "Serie:" of the dark frame is painted on the frame's dark grey, not on the
    // light page around it.
    PersonaliF *w = apri();
    auto *cornice = w->findChild<QGroupBox *>(QStringLiteral("Frame2"));
    QVERIFY(cornice);
    QCOMPARE(cornice->title(), QStringLiteral("Serie:"));
    // Painted in its place on the page, as the user sees it (a grab of the frame alone fills its margin).
    const QImage img = cornice->parentWidget()->grab(cornice->geometry()).toImage();
    // Grows into the bounding box of the clearly yellow pixels: uniting a null QRect with a pixel
    // gives just that pixel, and each later one extends it.
    QRect giallo;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const QColor c = img.pixelColor(x, y);
            if (c.red() > 200 && c.green() > 200 && c.blue() < 80)
                giallo |= QRect(x, y, 1, 1);
        }
    QVERIFY(!giallo.isEmpty());
    // Two pixels are added on each side to take in the background next to the letters. Clipping to
    // the image keeps pixelColor() within valid coordinates.
    const QRect intorno = giallo.adjusted(-2, -2, 2, 2).intersected(img.rect());
    for (int y = intorno.top(); y <= intorno.bottom(); ++y)
        for (int x = intorno.left(); x <= intorno.right(); ++x) {
            const QColor c = img.pixelColor(x, y);
            // A smoothed edge mixes yellow with grey, so only blue has to lag behind: (150, 150,
            // 64) passes because 150 is above 124. Pure yellow needs this exemption too, as its
            // lightness of about 127 would fail the limit of 120.
            const bool gialloAnch = c.red() > c.blue() + 60 && c.green() > c.blue() + 60; // the caption, smoothed
            QVERIFY2(gialloAnch || c.lightness() < 120, qPrintable(QStringLiteral("%1,%2 %3").arg(x).arg(y).arg(c.name())));
        }
}

// The class with Q_OBJECT is defined in a .cpp, so its moc output has to be included after it, or
// the meta-object code is missing at link time.
ZENTROVA_TEST_MAIN(TestPersonaliF)
#include "test_personalif.moc"
