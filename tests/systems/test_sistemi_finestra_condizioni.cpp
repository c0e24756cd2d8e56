// The condition dialogs of the system window driven like a user: the buttons that open them, fixed
// numbers, even/odd and consecutive, the groups.
#include "SistemaProva.h"
#include "Azioni.h"
#include "GuidaDialoghi.h"
#include "TestoIntero.h"
#include "core/Loading.h"
#include "core/RegistroFinestre.h"
#include "core/Tastiera.h"
#include "core/Sottosistemi.h"
#include "core/Stato.h"
#include "systems/Catalogo.h"
#include "systems/Costi.h"
#include "systems/FiltroDialoghi.h"
#include "systems/Ortogonali10elotto.h"
#include "systems/SceltaNumeri.h"
#include "systems/Sviluppo.h"
#include "systems/SviluppoModel.h"
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QtTest>
#include <functional>
#include <memory>

// Opens the four condition dialogs through the buttons of a system window and checks what they
// leave behind. In the tests that go through a window, suDialogo takes two callbacks: one acts on
// the modal dialog, the other presses the button that opens it. A confirmed dialog writes its
// choices into statoCondizioni() of the window and turns the button green when the condition is
// on. Command4 of the window then runs the development, and the row count of Testo shows which
// columns passed. The last test builds the groups dialog alone, with no window behind it.
class TestFinestraSistemaCondizioni : public ProvaSistema
{
    Q_OBJECT
private slots:
    void pulsantiCondizioniControllano_data()
    {
        QTest::addColumn<QString>("pulsante");
        QTest::newRow("Fisse") << QStringLiteral("Command15");
        QTest::newRow("Pari/Dispari") << QStringLiteral("Command16");
        QTest::newRow("Consecutivi") << QStringLiteral("Command17");
        QTest::newRow("Gruppi") << QStringLiteral("Command24");
    }

    // Presses the button twice, first with nothing chosen and then with ten numbers, one short of
    // the eleven required. The two messages must come in that order with no others, so neither
    // press may add a different complaint.
    void pulsantiCondizioniControllano()
    {
        QFETCH(QString, pulsante);
        auto *w = nuovoSistema();
        premi(w, qPrintable(pulsante));
        scegliDa1A(w, 10);
        premi(w, qPrintable(pulsante));
        QCOMPARE(c->dialoghi.testiMostrati(),
                 (QStringList{QStringLiteral("Inserire Pronostico"), QStringLiteral("Inserire almeno 11 elementi nel pronostico")}));
    }

    // Eleven numbers are the fewest the dialogs accept. They give C(11,10) = 11 columns, few
    // enough to work out by hand which ones a fixed number keeps.
    void fisseFiltranoLoSviluppo()
    {
        auto *w = nuovoSistema();
        scegliDa1A(w, 11);
        QCOMPARE(suDialogo([] {
            FiltroPresenzeSuper10 *d = dialogoPresenze(1);
            QVERIFY(d->isVisible());
            QCOMPARE(d->List1->count(), 11);
            // Rows count from 0 while the numbers start at 1, so the row is always one less than
            // the number it shows.
            d->List1->setCurrentRow(4); // 5
            QTest::mouseClick(d->aggiungi, Qt::LeftButton);
            QTest::mouseClick(d->aggiungi, Qt::LeftButton); // already there
            d->Check1->setChecked(true);
            QTest::mouseClick(d->Command4, Qt::LeftButton);
        }, [&] { premi(w, "Command15"); }), QString());
        // The second click on the same row is answered by this message, and it is the only one
        // recorded: the first addition and the confirmation are silent.
        QCOMPARE(c->dialoghi.testiMostrati(), QStringList{QStringLiteral("La voce selezionata è gia presente")});
        QVERIFY(verde(w, "Command15"));
        // The fixed numbers are stored from index 1, so the first one chosen is in Fisse[1].
        QCOMPARE(w->statoCondizioni().Fisse[1], 5);
        premi(w, "Command4");
        auto *t = figlio<VistaSviluppo>(w, QStringLiteral("Testo"));
        // Each of the 11 columns leaves out one number, and just one of them leaves out 5, so 11 -
        // 1 = 10 remain.
        QCOMPARE(t->model()->rowCount(), 10); // the columns holding 5
        auto *combo = figlio<QComboBox>(w, QStringLiteral("Combo3(0)"));
        QVERIFY(combo->isVisibleTo(w));
        QCOMPARE(combo->currentText(), QStringLiteral("5"));
        // Only the fixed numbers were on during the run, so the combo of another condition must
        // stay hidden.
        QVERIFY(!figlio<QComboBox>(w, QStringLiteral("Combo3(1)"))->isVisibleTo(w));
        // A change of the choice drops every condition; the display stays as the run left it.
        scegli(w, {11});
        // Both the colour of the button and the stored flag must go: the window may not show a
        // condition as on when the state says otherwise, or the reverse.
        QVERIFY(!verde(w, "Command15"));
        QVERIFY(!w->statoCondizioni().CondizioneFisse);
        QVERIFY(combo->isVisibleTo(w));
    }

    // Follows two conditions on one window, since the point is how they combine: even/odd is on
    // and filters, while consecutive numbers are recorded but off and must not change the result.
    // The unfiltered total to compare with is C(12,10) = 66.
    void pariDispariEConsecutivi()
    {
        auto *w = nuovoSistema();
        scegliDa1A(w, 12);
        QCOMPARE(suDialogo([] {
            FiltroPariDispari210 *d = dialogoPariDispari(1);
            QCOMPARE(d->windowTitle(), QStringLiteral("Pari/Dispari"));
            // No row is set before this click, so it also proves that the dialog opens with its
            // first entry ready to be added.
            QTest::mouseClick(d->aggiungi, Qt::LeftButton); // the preselected "0 - 10"
            d->List1->setCurrentRow(5);
            QTest::mouseClick(d->aggiungi, Qt::LeftButton);
            QCOMPARE(d->voci(d->List2), (QStringList{QStringLiteral("0 - 10"), QStringLiteral("5 - 5")}));
            d->Check1->setChecked(true);
            QTest::mouseClick(d->Command4, Qt::LeftButton);
        }, [&] { premi(w, "Command16"); }), QString());
        QVERIFY(verde(w, "Command16"));
        // Confirmed with "Attiva" off: the condition is off, the counts come back at the next opening.
        QCOMPARE(suDialogo([] {
            FiltroConsecutivi210 *d = dialogoConsecutivi(1);
            QCOMPARE(d->List1->count(), 10);
            d->List1->setCurrentRow(9);
            QTest::mouseClick(d->aggiungi, Qt::LeftButton);
            QTest::mouseClick(d->Command4, Qt::LeftButton);
        }, [&] { premi(w, "Command17"); }), QString());
        // Check1 was never ticked in that dialog, so confirming it stores the chosen count without
        // turning the condition on.
        QVERIFY(!verde(w, "Command17"));
        // The index is the count itself, not a position in the chosen list: row 9 shows "9" and
        // sets element 9.
        QVERIFY(w->statoCondizioni().ConsecutiviAmmessi[9]);
        QCOMPARE(suDialogo([] {
            FiltroConsecutivi210 *d = dialogoConsecutivi(1);
            QCOMPARE(d->voci(d->List2), QStringList{QStringLiteral("9")});
            QVERIFY(!d->Check1->isChecked());
            QTest::mouseClick(d->findChild<QPushButton *>(QStringLiteral("Command3(0)")), Qt::LeftButton);
        }, [&] { premi(w, "Command17"); }), QString());
        premi(w, "Command4");
        // Five even numbers in every accepted column of 1..12 (six even, six odd).
        auto *t = figlio<VistaSviluppo>(w, QStringLiteral("Testo"));
        // A column leaves out two of the twelve numbers. To keep five even and five odd it must
        // drop one of each, which gives 6 x 6 = 36. The other accepted split, "0 - 10", cannot
        // occur with only six odd and six even numbers, so it adds nothing.
        QCOMPARE(t->model()->rowCount(), 36);
        // Both accepted splits are listed, including the one that matched no column: the combo
        // reports the conditions of the run, not their effect.
        QCOMPARE(figlio<QComboBox>(w, QStringLiteral("Combo3(1)"))->count(), 2);
        QCOMPARE(figlio<QComboBox>(w, QStringLiteral("Combo3(1)"))->currentText(), QStringLiteral("0 - 10"));
        QVERIFY(!figlio<QComboBox>(w, QStringLiteral("Combo3(3)"))->isVisibleTo(w));
        // "Annulla Condizioni" turns every condition off; the display keeps the run's conditions.
        premi(w, "Command1");
        QVERIFY(!verde(w, "Command16"));
        // Cancelling wipes the stored choices as well as the flag. Confirming with "Attiva" off is
        // different, because it keeps the choices for the next opening.
        QVERIFY(!w->statoCondizioni().CondizionePariDispari && !w->statoCondizioni().PariDispariAmmessi[5]);
        QVERIFY(!w->statoCondizioni().ConsecutiviAmmessi[9]);
        QCOMPARE(figlio<QComboBox>(w, QStringLiteral("Combo3(1)"))->count(), 2);
        premi(w, "Command4");
        // With no condition left all C(12,10) = 66 columns return, and this new run is what
        // finally hides the combo.
        QCOMPARE(t->model()->rowCount(), 66);
        QVERIFY(!figlio<QComboBox>(w, QStringLiteral("Combo3(1)"))->isVisibleTo(w));
        // An empty current list switches the condition off whatever "Attiva" shows.
        QCOMPARE(suDialogo([] {
            FiltroPariDispari210 *d = dialogoPariDispari(1);
            QVERIFY(!d->Check1->isChecked());
            QCOMPARE(d->List2->count(), 0);
            // An entry is added and the box ticked before the list is emptied, so that only the
            // empty list can account for the condition being off.
            QTest::mouseClick(d->aggiungi, Qt::LeftButton);
            d->Check1->setChecked(true);
            QTest::mouseClick(d->svuota, Qt::LeftButton);
            QTest::mouseClick(d->Command4, Qt::LeftButton);
        }, [&] { premi(w, "Command16"); }), QString());
        QVERIFY(!verde(w, "Command16"));
        QVERIFY(!w->statoCondizioni().CondizionePariDispari);
    }

    // A condition dialog opens again with its lists at the top, the first numbers in sight, however
    // far down the user went the time before.
    void condizioneRiapertaInCima_data()
    {
        // The count of numbers decides how long the lists are. It has to be large enough for the
        // list to scroll, or the test would prove nothing; the scorsa check guards that.
        QTest::addColumn<QString>("pulsante");
        QTest::addColumn<int>("numeri");
        QTest::newRow("Fisse, 30 numbers") << QStringLiteral("Command15") << 30;
        QTest::newRow("Pari/Dispari") << QStringLiteral("Command16") << 12;
        QTest::newRow("Gruppi, 30 numbers") << QStringLiteral("Command24") << 30;
    }

    void condizioneRiapertaInCima()
    {
        QFETCH(QString, pulsante);
        QFETCH(int, numeri);
        auto *w = nuovoSistema();
        scegliDa1A(w, numeri);
        // The first time the user adds every choice, down to the last, and confirms.
        bool scorsa = false;
        QCOMPARE(suDialogo([&] {
            // The dialogs share the base FiltroListe, so taking the active modal widget through
            // that type lets one body serve every row of data.
            auto *d = qobject_cast<FiltroListe *>(QApplication::activeModalWidget());
            // A QVERIFY that fails here returns from the lambda only, not from the test. The
            // variables captured by reference then keep their starting values, and the checks
            // after suDialogo fail on them.
            QVERIFY(d);
            for (int i = 0; i < d->List1->count(); ++i) {
                d->List1->setCurrentRow(i);
                QTest::mouseClick(d->aggiungi, Qt::LeftButton);
            }
            // Pending layout and scroll events must run first, otherwise the scroll bar could
            // still report its old position.
            QCoreApplication::processEvents();
            scorsa = d->List1->verticalScrollBar()->value() > 0;
            QTest::mouseClick(d->Command4, Qt::LeftButton);
        }, [&] { premi(w, qPrintable(pulsante)); }), QString());
        // This is the precondition of the second half: if the list had never moved, finding it at
        // the top on reopening would mean nothing.
        QVERIFY(scorsa);
        QStringList fuori;
        QCOMPARE(suDialogo([&] {
            auto *d = qobject_cast<FiltroListe *>(QApplication::activeModalWidget());
            QVERIFY(d);
            QCoreApplication::processEvents();
            // An empty list is skipped because it has no first item to locate. The item rectangle
            // is in viewport coordinates, so it is compared with the viewport, and contains()
            // wants the whole entry visible, not just a part of it.
            for (QListWidget *l : {d->List1, d->List2})
                if (l->count() > 0 && !l->viewport()->rect().contains(l->visualItemRect(l->item(0))))
                    fuori << l->objectName();
            QTest::mouseClick(d->annulla, Qt::LeftButton);
        }, [&] { premi(w, qPrintable(pulsante)); }), QString());
        QVERIFY2(fuori.isEmpty(), qPrintable(fuori.join(QLatin1Char(' '))));
    }

    // A condition dialog opens with the keyboard in its list of choices and the entry there plainly
    // chosen: "Aggiungi" adds it at once. So it opens again after Esc closed it from "Aggiungi".
    void condizioneApertaConVoceScelta_data()
    {
        QTest::addColumn<QString>("pulsante");
        QTest::newRow("Fisse") << QStringLiteral("Command15");
        QTest::newRow("Pari/Dispari") << QStringLiteral("Command16");
        QTest::newRow("Consecutivi") << QStringLiteral("Command17");
        QTest::newRow("Gruppi") << QStringLiteral("Command24");
    }

    // Checks that the entry with the focus, the selected entry and the one "Aggiungi" takes are
    // the same. Closing without confirming must also leave nothing behind, or the second pass
    // would find two entries in List2 and aggiunta would stay empty.
    void condizioneApertaConVoceScelta()
    {
        QFETCH(QString, pulsante);
        auto *w = nuovoSistema();
        scegliDa1A(w, 12);
        // Esc comes first on purpose: the second pass is then the reopening after Esc, and it has
        // to find the focus back in List1.
        for (const bool conEsc : {true, false}) {
            QString scelta, aggiunta;
            bool fuoco = false;
            QCOMPARE(suDialogo([&] {
                auto *d = qobject_cast<FiltroListe *>(QApplication::activeModalWidget());
                QVERIFY(d);
                // Focus arrives through the event loop after the dialog is shown, so the test
                // waits for it instead of reading it once.
                QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(d->List1));
                fuoco = true;
                const QList<QListWidgetItem *> scelte = d->List1->selectedItems();
                // An item can be current without being selected. In that case scelta stays empty
                // and the check after the dialog reports it.
                if (scelte.size() == 1 && scelte.first() == d->List1->currentItem())
                    scelta = scelte.first()->text();
                QTest::mouseClick(d->aggiungi, Qt::LeftButton);
                if (d->List2->count() == 1)
                    aggiunta = d->List2->item(0)->text();
                if (conEsc)
                    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
                else
                    QTest::mouseClick(d->annulla, Qt::LeftButton);
            }, [&] { premi(w, qPrintable(pulsante)); }), QString());
            QVERIFY(fuoco);
            QVERIFY2(!scelta.isEmpty(), "the entry with the focus is not the chosen one");
            QCOMPARE(aggiunta, scelta);
        }
    }

    // Takes groups through their whole life: the refusals, two accepted groups, the development
    // they filter, the list that shows them, and a reopening that is cancelled. Numbers gather in
    // List2, and Command2 turns them into a group with the hits set in Combo1 and Combo2.
    void gruppi()
    {
        auto *w = nuovoSistema();
        scegliDa1A(w, 12);
        QCOMPARE(suDialogo([this] {
            FiltroGruppi10 *d = dialogoGruppi(1);
            QCOMPARE(d->windowTitle(), QStringLiteral("Gruppi  1"));
            QTest::mouseClick(d->Command2, Qt::LeftButton); // empty group
            // The entry chosen as the list took the keyboard, unchosen by Ctrl+click.
            QTest::mouseClick(d->List1->viewport(), Qt::LeftButton, Qt::ControlModifier,
                              d->List1->visualItemRect(d->List1->currentItem()).center());
            // The row is still current after the Ctrl+click, so the next step shows that
            // "Aggiungi" goes by the selection and not by the current row.
            QVERIFY(d->List1->selectedItems().isEmpty());
            QTest::mouseClick(d->aggiungi, Qt::LeftButton); // nothing selected: nothing happens
            QCOMPARE(d->List2->count(), 0);
            for (int r : {2, 6, 11}) { // 3, 7, 12
                d->List1->setCurrentRow(r);
                QTest::mouseClick(d->aggiungi, Qt::LeftButton);
            }
            // Three numbers can give 0, 1, 2 or 3 hits, hence four entries. The combo follows the
            // size of List2.
            QCOMPARE(d->Combo1->count(), 4);
            QTest::mouseClick(d->Command2, Qt::LeftButton); // 0 and 0
            // Entries start at 0, so an index equals its number of hits: here the minimum is 3 and
            // the maximum 2.
            d->Combo1->setCurrentIndex(3);
            d->Combo2->setCurrentIndex(2);
            QTest::mouseClick(d->Command2, Qt::LeftButton); // min above max
            d->Combo1->setCurrentIndex(1);
            QTest::mouseClick(d->Command2, Qt::LeftButton);
            QCOMPARE(d->voci(d->List3), QStringList{QStringLiteral("Gruppo_1")});
            // The refused attempts left the numbers in place, so the group accepted on the fourth
            // press still holds all three. Its definition puts a "-" before each number.
            QCOMPARE(d->vociGruppo(0), QStringList{QStringLiteral("-3-7-12")});
            // An accepted group empties the working list, ready for the next one.
            QCOMPARE(d->List2->count(), 0);
            d->List1->setCurrentRow(0);
            QTest::mouseClick(d->aggiungi, Qt::LeftButton);
            QCOMPARE(d->Combo1->count(), 2);
            d->Combo2->setCurrentIndex(1);
            QTest::mouseClick(d->Command2, Qt::LeftButton);
            d->Check1->setChecked(true);
            QStringList attesi{QStringLiteral("Inserire un Gruppo"), QStringLiteral("Selezionare Punteggio: Min e Max"),
                               QStringLiteral("Attenzione il Punteggio Min è superiore al Max")};
            // One message for each refusal, in the order they were provoked; the two accepted
            // groups added none.
            QCOMPARE(c->dialoghi.testiMostrati(), attesi);
            QTest::mouseClick(d->Command4, Qt::LeftButton);
        }, [&] { premi(w, "Command24"); }), QString());
        QVERIFY(verde(w, "Command24"));
        QCOMPARE(w->statoCondizioni().QuantitaGruppi, 2);
        QVERIFY(!dialogoGruppi(1)->isVisible());
        premi(w, "Command4");
        // Groups {3,7,12} 1..2 and {1} 0..1 over 1..12: the columns missing exactly one or two of 3, 7, 12.
        auto *t = figlio<VistaSviluppo>(w, QStringLiteral("Testo"));
        // Leaving out one of 3, 7, 12 and one of the other nine gives 3 x 9 = 27 columns, and
        // leaving out two of the three gives 3 more, so 30. The second group allows 0 or 1 hits on
        // a single number and lets every column through.
        QCOMPARE(t->model()->rowCount(), 30);
        auto *l4 = figlio<QListWidget>(w, QStringLiteral("List4"));
        QCOMPARE(l4->count(), 2);
        QCOMPARE(l4->item(0)->text(), QStringLiteral("Gr_1  Punti: 1 - 2"));
        c->dialoghi.registro.clear();
        emit l4->itemClicked(l4->item(0));
        QCOMPARE(c->dialoghi.ultimo(), QStringLiteral("Gr_1  Punti: 1 - 2 -----> -3-7-12"));
        // The same from the keyboard: Return on the group.
        c->dialoghi.registro.clear();
        l4->setCurrentRow(1);
        l4->setFocus();
        QTest::keyClick(l4, Qt::Key_Return);
        // Exactly one message: the key must not be handled twice, for example by the list and
        // again by the window.
        QCOMPARE(c->dialoghi.registro.size(), 1);
        QVERIFY(c->dialoghi.ultimo().startsWith(QStringLiteral("Gr_2  Punti: 0 - 1")));
        // At the next opening the groups come back under fresh names.
        QCOMPARE(suDialogo([] {
            FiltroGruppi10 *d = dialogoGruppi(1);
            QCOMPARE(d->voci(d->List3), (QStringList{QStringLiteral("Gruppo_1"), QStringLiteral("Gruppo_2")}));
            d->List3->setCurrentRow(0);
            QTest::mouseClick(d->Command5, Qt::LeftButton);
            QCOMPARE(d->voci(d->List3), QStringList{QStringLiteral("Gruppo_2")});
            // List 1 holds the minimum hits, as list 0 holds the definitions. Removing the first
            // group must drop its entry here too, leaving the 0 of the second.
            QCOMPARE(d->vociGruppo(1), QStringList{QStringLiteral("0")});
            d->reject();
        }, [&] { premi(w, "Command24"); }), QString());
        // The group removed in the dialog is still counted, because rejecting the dialog throws
        // its edits away.
        QCOMPARE(w->statoCondizioni().QuantitaGruppi, 2);
    }

    // Checks the limits of the hit lists and how groups are named and stored after one is removed
    // from the middle.
    void dialogoGruppiNomiELimiti()
    {
        auto *w = nuovoSistema();
        scegliDa1A(w, 12);
        QCOMPARE(suDialogo([this] {
            FiltroGruppi10 *d = dialogoGruppi(1);
            // Rows are zero-based, so row r adds number r + 1. The hits are set after the numbers
            // because the combos are filled according to the numbers added.
            auto gruppo = [d](std::initializer_list<int> righe, int minimo, int massimo) {
                for (int r : righe) {
                    d->List1->setCurrentRow(r);
                    QTest::mouseClick(d->aggiungi, Qt::LeftButton);
                }
                d->Combo1->setCurrentIndex(minimo);
                d->Combo2->setCurrentIndex(massimo);
                QTest::mouseClick(d->Command2, Qt::LeftButton);
            };
            // Seven numbers offer the hits 0 to 6 only.
            for (int r = 0; r < 7; ++r) {
                d->List1->setCurrentRow(r);
                QTest::mouseClick(d->aggiungi, Qt::LeftButton);
            }
            QCOMPARE(d->Combo1->count(), 7);
            QCOMPARE(d->Combo2->itemText(6), QStringLiteral("6"));
            // A number already in the group: the message, and the existing item selected.
            d->List1->setCurrentRow(2);
            QTest::mouseClick(d->aggiungi, Qt::LeftButton);
            QCOMPARE(c->dialoghi.testiMostrati(), QStringList{QStringLiteral("La voce selezionata è gia presente")});
            // Row 2 of List1 is number 3, which was added third and so also sits at row 2 of
            // List2.
            QCOMPARE(d->List2->currentRow(), 2);
            QCOMPARE(d->List2->count(), 7);
            QTest::mouseClick(d->svuota, Qt::LeftButton);
            QCOMPARE(d->Combo1->count(), 0);
            gruppo({0}, 0, 1);
            gruppo({1, 2}, 2, 2);
            gruppo({3}, 1, 1);
            d->List3->setCurrentRow(1);
            QTest::mouseClick(d->Command5, Qt::LeftButton);
            QCOMPARE(d->voci(d->List3), (QStringList{QStringLiteral("Gruppo_1"), QStringLiteral("Gruppo_3")}));
            // The definitions move up together with the names: "-2-3" is gone and "-4" takes its
            // place.
            QCOMPARE(d->vociGruppo(0), (QStringList{QStringLiteral("-1"), QStringLiteral("-4")}));
            gruppo({4, 5}, 1, 2);
            // Two groups remain after the removal, so the new one is the third. Names already
            // given do not change, so a name does not identify a group; its position does.
            QCOMPARE(d->voci(d->List3).last(), QStringLiteral("Gruppo_3"));
            c->dialoghi.registro.clear();
            d->List3->setCurrentRow(2);
            emit d->List3->itemClicked(d->List3->item(2));
            QCOMPARE(c->dialoghi.ultimo(), QStringLiteral("Gruppo_3----> Punti 1 - 2   -5-6"));
            // The same from the keyboard: Return on the group.
            c->dialoghi.registro.clear();
            d->List3->setCurrentRow(0);
            d->List3->setFocus();
            QTest::keyClick(d->List3, Qt::Key_Return);
            QCOMPARE(c->dialoghi.testiMostrati(), QStringList{QStringLiteral("Gruppo_1----> Punti 0 - 1   -1")});
            d->Check1->setChecked(true);
            QTest::mouseClick(d->Command4, Qt::LeftButton);
        }, [&] { premi(w, "Command24"); }), QString());
        QCOMPARE(w->statoCondizioni().QuantitaGruppi, 3);
        // Groups are stored by position from 1, so the third in the list is element 3, with the
        // hits 1 and 2 chosen for it.
        QCOMPARE(w->statoCondizioni().DefinizioneGruppo[3], QStringLiteral("-5-6"));
        QCOMPARE(w->statoCondizioni().MinGruppo[3], 1);
        QCOMPARE(w->statoCondizioni().MaxGruppo[3], 2);
    }

    // Works on a dialog that is never shown, hence click() in place of simulated mouse events, and
    // fills List1 by hand because no window supplies the numbers.
    void centunesimoGruppoRifiutato()
    {
        FiltroGruppi10 d;
        d.List1->addItem(QStringLiteral("7"));
        // Each turn enters the same group, number 7 with 0 to 1 hits, so equal groups are accepted
        // and only the count can cause the refusal at turn 101.
        for (int g = 1; g <= 101; ++g) {
            d.List1->setCurrentRow(0);
            d.aggiungi->click();
            d.Combo2->setCurrentIndex(1);
            d.Command2->click();
        }
        QCOMPARE(d.List3->count(), 100);
        // The definitions must stop at 100 as well, since names and definitions are matched by
        // position.
        QCOMPARE(d.vociGruppo(0).size(), 100);
        QCOMPARE(c->dialoghi.testiMostrati(), QStringList{QStringLiteral("Inserire massimo 100 gruppi")});
        QCOMPARE(d.List2->count(), 1); // the refused group stays to be edited
    }
};

// The class with Q_OBJECT is defined in a .cpp, so the generated .moc has to be included after it
// for the test to link.
ZENTROVA_TEST_MAIN(TestFinestraSistemaCondizioni)
#include "test_sistemi_finestra_condizioni.moc"
