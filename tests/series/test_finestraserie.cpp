// The series window: its archive of series, pasting and checking numbers, saving, playing them, Esc, the
// toolbar from the keyboard, the window inside the main window.
#include "ProvaFinestre.h"
#include "SerieProva.h"
#include "Azioni.h"
#include "CartellaProva.h"
#include "core/FileSicuro.h"
#include "core/FinestraFiglia.h"
#include "core/RegistroFinestre.h"
#include "core/Sottosistemi.h"
#include "principale/HELP.h"
#include "principale/MDIForm1.h"
#include "slips/SchedinaE.h"
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>
#include <memory>

namespace {
// Comes back in ascending order, whatever the order of checking: 9, 3, 80 reads as 3, 9, 80.
QList<int> spuntati(const Serie &s) { return s.numeriSpuntati(); }
}

// A stand-in play slip: records what the clipboard held when it was asked to load its numbers.
class SchedinaFinta : public QWidget, public ConSerieDaAppunti
{
    Q_OBJECT
public:
    // Static, because the window registry creates and closes the slips by itself and the record
    // must outlive them. A test has to reset both members before it counts.
    static inline QStringList caricati;
    static inline int create = 0;
    SchedinaFinta() { ++create; }
    // Reads the clipboard at the moment of the call, which shows that the series was put there
    // before the slip was told to load.
    void CaricaElementi() override { caricati.append(Appunti().testo()); }
};

// The tests reach the buttons by index. In Command1, 0 searches the selected record, 1 deletes it,
// 2 empties the archive, 4 plays the record and 8 pastes numbers from the clipboard. In Command2,
// 0 opens the help, 1 searches the checked numbers and 3 saves them. Row i of List1 is number i +
// 1, so a check on item(4) means number 5.
class TestFinestraSerie : public ProvaFinestre
{
    Q_OBJECT
protected:
    void dopoProva() override;

private slots:
    void initTestCase();
    void archivioRighe();
    void archivioVuoto();
    void incolla_data();
    void incolla();
    void ventunesimoRifiutato();
    void barraSpaziatrice();
    void salvaInArchivio();
    void eliminaSeconda();
    void salvataggioFallito_data();
    void salvataggioFallito();
    void elaboraSpuntati();
    void giocaMetteRigaNegliAppunti();
    void giocaVersoLaSchedina();
    void escPremeSalva_data();
    void escPremeSalva();
    void barraDaTastiera();
    void dentroLaFinestraPrincipale();
};

void TestFinestraSerie::initTestCase()
{
    registraFinestreSerie(Finestre());
}

void TestFinestraSerie::dopoProva()
{
    chiudiFinestreSerie();
}

void TestFinestraSerie::archivioRighe()
{
    CartellaProva c;
    // The record in the middle is empty and must still keep its line and its place in the
    // numbering.
    c.scrivi("Impostazioni/Serie", archivio({{1, 2}, {}, {7, 45, 90}}));
    Serie s;
    QCOMPARE(s.windowTitle(), QStringLiteral("Gestione Serie"));
    QCOMPARE(s.Combo1->count(), 3);
    QCOMPARE(s.Combo1->itemText(1), QStringLiteral("    S_2"));
    // A number takes three characters, a dash and two places padded on the right; four spaces and
    // the record number follow. An empty record is therefore just "    S_2".
    QCOMPARE(s.Combo1->itemText(2), QStringLiteral("-7 -45-90    S_3"));
    // The window opens with the last record selected, and other tests rely on that when they press
    // a button without choosing a line.
    QCOMPARE(s.Combo1->currentIndex(), 2);
    for (int i : {0, 1, 2, 4})
        QVERIFY(s.Command1[i]->isEnabled());
    // These act on checked numbers, and a window just opened has none.
    for (int i : {1, 2, 3})
        QVERIFY(!s.Command2[i]->isEnabled());
    QCOMPARE(s.Label6->text(), QStringLiteral("0"));
    QCOMPARE(s.List1->count(), 90);
    QCOMPARE(s.List1->item(89)->text(), QStringLiteral("90"));
}

void TestFinestraSerie::archivioVuoto()
{
    CartellaProva c;
    Serie s;
    QCOMPARE(s.Combo1->count(), 1);
    // The single line is a notice and not a record, so the buttons that work on records have to be
    // disabled.
    QCOMPARE(s.Combo1->currentText(), QStringLiteral("  Non sono presenti Serie in Archivio "));
    for (int i : {0, 1, 2, 4})
        QVERIFY(!s.Command1[i]->isEnabled());
    // Opening the window without an archive creates the file, with no bytes in it.
    QVERIFY(QFile::exists(c.percorso("Impostazioni/Serie")));
    QCOMPARE(c.leggi("Impostazioni/Serie").size(), 0);
}

void TestFinestraSerie::incolla_data()
{
    QTest::addColumn<QString>("appunti");
    QTest::addColumn<QList<int>>("attesi");
    QString venticinque;
    QList<int> venti;
    // Builds 90, 87, 84 and so on down to 18. The first twenty end at 33, and those are the ones
    // that must be checked.
    for (int i = 0; i < 25; ++i) {
        venticinque += QString::number(90 - 3 * i) + QStringLiteral(", ");
        if (i < 20)
            venti.append(90 - 3 * i);
    }
    // Sorted because the window reports its checks in ascending order, while the text lists them
    // descending.
    std::sort(venti.begin(), venti.end());
    QTest::newRow("1 2 3") << "1 2 3" << QList<int>{1, 2, 3};
    // Reading stops at the "S", so the 3 of "S_3" is not checked as a number. This is what lets a
    // line of the archive be pasted as it stands.
    QTest::newRow("archive line of record 3") << "-7 -45-90    S_3" << QList<int>{7, 45, 90};
    QTest::newRow("25 numbers: the first 20") << venticinque << venti;
    // With the "S" in front nothing is read at all, and the checks made earlier are cleared as
    // well.
    QTest::newRow("starts with S") << "S1 2" << QList<int>{};
    // 0, 91 and 150 have no row in the list, and a repeated 12 counts once.
    QTest::newRow("0, 91, 150 match nothing") << "0 91 150 12 12" << QList<int>{12};
    // The one case where the numbers checked before the paste survive; in the other rows they are
    // replaced.
    QTest::newRow("empty clipboard keeps the checks") << "" << QList<int>{4, 5};
}

void TestFinestraSerie::incolla()
{
    QFETCH(QString, appunti);
    QFETCH(QList<int>, attesi);
    CartellaProva c;
    Serie s;
    s.show();
    // Numbers 4 and 5 are checked first, to show whether the paste replaces them or keeps them.
    s.List1->item(3)->setCheckState(Qt::Checked);
    s.List1->item(4)->setCheckState(Qt::Checked);
    c.appunti.contenuto = appunti;
    QTest::mouseClick(s.Command1[8], Qt::LeftButton);
    QCOMPARE(spuntati(s), attesi);
    QCOMPARE(s.Label6->text(), QString::number(attesi.size()));
    QString l5;
    // Label5 puts a space after each number, the last one included, and is empty when nothing is
    // checked.
    for (int n : attesi)
        l5 += QString::number(n) + QLatin1Char(' ');
    QCOMPARE(s.Label5->text(), l5);
    QVERIFY(c.dialoghi.registro.isEmpty()); // the paste never meets the limit
    // The search button is enabled from the first checked number; a series that is too short is
    // refused when the button is pressed.
    QCOMPARE(s.Command2[1]->isEnabled(), !attesi.isEmpty());
}

void TestFinestraSerie::ventunesimoRifiutato()
{
    CartellaProva c;
    Serie s;
    s.show();
    // Checks 4, 8, 12 and so on up to 80: exactly twenty numbers, the limit, with no message.
    for (int n = 1; n <= 20; ++n)
        s.List1->item(n * 4 - 1)->setCheckState(Qt::Checked);
    QCOMPARE(s.Label6->text(), QStringLiteral("20"));
    QVERIFY(c.dialoghi.registro.isEmpty());
    s.List1->item(1)->setCheckState(Qt::Checked); // number 2
    QCOMPARE(c.dialoghi.testiMostrati(), QStringList{QStringLiteral("Inserire massimo venti elementi")});
    QCOMPARE(c.dialoghi.registro.first().icona, IconaMessaggio::Avviso);
    // The window takes back the check that went over the limit; the twenty earlier ones, the count
    // and the text stay as they were.
    QCOMPARE(s.List1->item(1)->checkState(), Qt::Unchecked);
    QCOMPARE(spuntati(s).size(), 20);
    QCOMPARE(s.Label6->text(), QStringLiteral("20"));
    QVERIFY(s.Label5->text().startsWith(QStringLiteral("4 8 12 ")));
    // The spaces around the 2 keep 12, 32 and the like from matching. A 2 at the very start is
    // already excluded by the check above.
    QVERIFY(!s.Label5->text().contains(QStringLiteral(" 2 ")));
}

void TestFinestraSerie::barraSpaziatrice()
{
    CartellaProva c;
    Serie s;
    s.show();
    // Numbers 5 and 17 are checked from code, so that the key has something to clear.
    s.List1->item(4)->setCheckState(Qt::Checked);
    s.List1->item(16)->setCheckState(Qt::Checked);
    s.List1->setFocus();
    s.List1->setCurrentRow(11);
    // Space on row 11 checks number 12 and drops the other checks, so it starts a new series and
    // does not add to the old one.
    QTest::keyClick(s.List1, Qt::Key_Space);
    QCOMPARE(spuntati(s), QList<int>{12});
    QCOMPARE(s.Label5->text(), QStringLiteral("12 "));
}

void TestFinestraSerie::salvaInArchivio()
{
    CartellaProva c;
    c.scrivi("Impostazioni/Serie", archivio({{1, 2}, {3, 4}, {5, 6}, {7, 8}}));
    Serie s;
    s.show();
    // A single number, 33, is enough to enable both buttons but not to save or search: each press
    // answers with its own message.
    s.List1->item(32)->setCheckState(Qt::Checked);
    QTest::mouseClick(s.Command2[3], Qt::LeftButton);
    QCOMPARE(c.dialoghi.ultimo(), QStringLiteral("Inserire Serie con almeno due numeri"));
    QTest::mouseClick(s.Command2[1], Qt::LeftButton);
    QCOMPARE(c.dialoghi.ultimo(), QStringLiteral("Elaborare Serie con almeno due numeri"));
    s.List1->item(4)->setCheckState(Qt::Checked);
    s.List1->item(16)->setCheckState(Qt::Checked);
    // Drops the two refusals, so that the list compared below holds the save question alone.
    c.dialoghi.registro.clear();
    // No answer is queued here, and the question then counts as yes: the new record is written.
    QTest::mouseClick(s.Command2[3], Qt::LeftButton);
    QCOMPARE(c.dialoghi.testiMostrati(), QStringList{QStringLiteral("Salvare Serie in Archivio ?")});
    // The new series goes to the end of the archive with its numbers in ascending order, although
    // 33 was checked first.
    QCOMPARE(c.leggi("Impostazioni/Serie"), archivio({{1, 2}, {3, 4}, {5, 6}, {7, 8}, {5, 17, 33}}));
    QCOMPARE(s.Combo1->count(), 5);
    QCOMPARE(s.Combo1->currentText(), QStringLiteral("-5 -17-33    S_5"));
    // Saving keeps the checks, which lets the next press ask the same question again.
    QCOMPARE(spuntati(s), (QList<int>{5, 17, 33}));
    c.dialoghi.risposte = {Risposta::No};
    QTest::mouseClick(s.Command2[3], Qt::LeftButton);
    // Still five records of 40 bytes, so the refused save added nothing.
    QCOMPARE(c.leggi("Impostazioni/Serie").size(), 200);
}

void TestFinestraSerie::eliminaSeconda()
{
    CartellaProva c;
    c.scrivi("Impostazioni/Serie", archivio({{1, 2}, {3, 4}, {5, 6}, {7, 8}}));
    Serie s;
    s.show();
    // Chosen explicitly, because the window opens on the last record.
    s.Combo1->setCurrentIndex(1);
    QTest::mouseClick(s.Command1[1], Qt::LeftButton);
    QCOMPARE(c.dialoghi.testiMostrati(), QStringList{QStringLiteral(" Eliminare Serie selezionata ?")});
    QCOMPARE(s.Combo1->count(), 3);
    // The records after the deleted one move up and are renumbered: 5 and 6 were "S_3" and are now
    // "S_2".
    QCOMPARE(s.Combo1->itemText(1), QStringLiteral("-5 -6     S_2"));
    QCOMPARE(s.Combo1->itemText(2), QStringLiteral("-7 -8     S_3"));
    // After a deletion the selection goes to the last record, not to the neighbour of the deleted
    // one. A second press would therefore delete 7 and 8.
    QCOMPARE(s.Combo1->currentIndex(), 2);
    QCOMPARE(c.leggi("Impostazioni/Serie"), archivio({{1, 2}, {5, 6}, {7, 8}}));
    // Emptying: the file goes and the no-series line shows.
    QTest::mouseClick(s.Command1[2], Qt::LeftButton);
    QCOMPARE(c.dialoghi.ultimo(), QStringLiteral(" Eliminare tutte le Serie in Archivio ?"));
    QCOMPARE(s.Combo1->currentText(), QStringLiteral("  Non sono presenti Serie in Archivio "));
    QVERIFY(!s.Command1[1]->isEnabled());
}

void TestFinestraSerie::salvataggioFallito_data()
{
    QTest::addColumn<int>("comando"); // 0 "Salva In Archivio", 1 "Elimina", 2 "salva" of a search window
    QTest::addColumn<bool>("cartellaDAppoggio"); // a folder stands where the rewrite writes its copy; else a full disk
    QTest::addColumn<QString>("perche");
    // Expected texts, compared to the letter. In the rows below the flag and the text go together:
    // false with the full disk, true with the folder in the way.
    const QString pieno = QStringLiteral("Impossibile salvare Serie: spazio su disco esaurito. Il file Serie è rimasto com'era. "
                                         "Liberare spazio sul disco, poi ripetere l'operazione.");
    const QString occupato = QStringLiteral("Impossibile salvare Serie: al posto del file di appoggio Serie2 c'è una cartella. Il file "
                                            "Serie è rimasto com'era. Eliminare o spostare Serie2 dalla cartella Impostazioni, poi "
                                            "ripetere l'operazione.");
    QTest::newRow("Salva In Archivio, disk full") << 0 << false << pieno;
    QTest::newRow("Salva In Archivio, Serie2 a folder") << 0 << true << occupato;
    QTest::newRow("Elimina, disk full") << 1 << false << pieno;
    QTest::newRow("Elimina, Serie2 a folder") << 1 << true << occupato;
    QTest::newRow("search window, disk full") << 2 << false << pieno;
}

// A save that fails names the file the user knows, not the copy the rewrite goes through, and says what
// to do; the archive of series stays as it was.
void TestFinestraSerie::salvataggioFallito()
{
    QFETCH(int, comando);
    QFETCH(bool, cartellaDAppoggio);
    QFETCH(QString, perche);
    CartellaProva c;
    const QByteArray prima = archivio({{1, 2}, {3, 4}});
    c.scrivi("Impostazioni/Serie", prima);
    // The subfolder x keeps Serie2 from being empty, so a simple folder removal cannot clear the
    // way. Its presence at the end shows that the save did not delete what it found there.
    if (cartellaDAppoggio)
        QVERIFY(QDir().mkpath(c.percorso("Impostazioni/Serie2/x")));
    // Only the search window's "salva" needs the main window. The pointer is declared out here so
    // that it lives beyond the block, until the checks are done.
    std::unique_ptr<MDIForm1> m;
    if (comando == 2) {
        ContaEstrazioni();
        intervallo(App().TotaleEstrazioni - 10, App().TotaleEstrazioni);
        serieCorrente({7, 45, 90});
        m = std::make_unique<MDIForm1>(c.cartella());
        m->impostaAnimazione(false);
        auto *w = new Ricerca2;
        Finestre().aggiungiFiglia(w);
        // The fault makes each write fail, so it is set as late as possible: the windows are
        // already built and only the press meets it.
        if (!cartellaDAppoggio)
            FileSicuro::impostaGuasto([](const QString &) { return false; });
        premi(*w, "salva");
    } else {
        Serie s;
        s.show();
        s.List1->item(4)->setCheckState(Qt::Checked);
        s.List1->item(16)->setCheckState(Qt::Checked);
        if (!cartellaDAppoggio)
            FileSicuro::impostaGuasto([](const QString &) { return false; });
        // "Elimina" is pressed without choosing a line and so concerns the last record, 3 and 4.
        // No answers are queued, and the questions count as yes.
        QTest::mouseClick(comando == 0 ? s.Command2[3] : s.Command1[1], Qt::LeftButton);
    }
    // Removed before the first comparison: a QCOMPARE that fails leaves the function at once, and
    // the fault would stay set for the tests that follow.
    FileSicuro::impostaGuasto(nullptr);
    // The last message is the one to read, since a question may have been asked before the error.
    QCOMPARE(c.dialoghi.ultimo(), QStringLiteral("Errore nel salvataggio dei dati\n") + perche);
    QCOMPARE(c.dialoghi.registro.last().icona, IconaMessaggio::Errore);
    // Byte for byte the archive written at the start, whichever way the save failed.
    QCOMPARE(c.leggi("Impostazioni/Serie"), prima);
    if (cartellaDAppoggio)
        QVERIFY(QDir(c.percorso("Impostazioni/Serie2/x")).exists());
    m.reset();
}

void TestFinestraSerie::elaboraSpuntati()
{
    CartellaProva c;
    ContaEstrazioni();
    intervallo(App().TotaleEstrazioni - 50, App().TotaleEstrazioni);
    // Different from the numbers checked below, so that each search window shows which of the two
    // buttons opened it.
    c.scrivi("Impostazioni/Serie", archivio({{11, 22, 33}}));
    Serie s;
    s.show();
    for (int n : {9, 3, 80})
        s.List1->item(n - 1)->setCheckState(Qt::Checked);
    QTest::mouseClick(s.Command2[1], Qt::LeftButton);
    auto *w = qobject_cast<Ricerca2 *>(App().FinestraRicerca.data());
    QVERIFY(w);
    // The checked numbers travel as text through SerieCorrente, in ascending order and with a
    // space after each.
    QCOMPARE(App().SerieCorrente, QStringLiteral("3 9 80 "));
    QCOMPARE(w->risultato().serie, (QVector<int>{3, 9, 80}));
    QCOMPARE(spuntati(s), (QList<int>{3, 9, 80}));
    QTest::mouseClick(s.Command1[0], Qt::LeftButton); // the archive line: the record number is not read
    auto *w2 = qobject_cast<Ricerca2 *>(App().FinestraRicerca.data());
    // Each search opens its own window: FinestraRicerca moves to the new one, while the first
    // stays open and can still be asked for its number.
    QVERIFY(w2 && w2 != w);
    QCOMPARE(w2->risultato().serie, (QVector<int>{11, 22, 33}));
    QCOMPARE(w2->numero(), quint8(w->numero() + 1));
}

void TestFinestraSerie::giocaMetteRigaNegliAppunti()
{
    CartellaProva c;
    c.scrivi("Impostazioni/Serie", archivio({{1, 2}, {4, 5}, {7, 45, 90}}));
    Serie s;
    s.show();
    QTest::mouseClick(s.Command1[4], Qt::LeftButton);
    // The line goes to the clipboard as it stands, record number included; whoever reads it stops
    // at the "S".
    QCOMPARE(c.appunti.contenuto, QStringLiteral("-7 -45-90    S_3"));
    // Three numbers of three characters make nine, and the four spaces with "S_3" add seven.
    QCOMPARE(c.appunti.contenuto.size(), 16);
    QCOMPARE(App().SerieCorrente, c.appunti.contenuto);
}

void TestFinestraSerie::giocaVersoLaSchedina()
{
    CartellaProva c;
    ContaEstrazioni();
    intervallo(App().TotaleEstrazioni - 5, App().TotaleEstrazioni);
    // Without a play slip: the series still goes into NumeriSerie and onto the clipboard.
    serieCorrente({7, 45, 90});
    Ricerca2 w;
    w.show();
    premi(w, "gioca");
    QCOMPARE(c.appunti.contenuto, QStringLiteral("7 - 45 - 90 - "));
    QCOMPARE((QVector<int>{App().NumeriSerie[1], App().NumeriSerie[2], App().NumeriSerie[3]}), (QVector<int>{7, 45, 90}));

    Finestre().registra(QStringLiteral("SchedinaE"), [] { return new SchedinaFinta; });
    SchedinaFinta::caricati.clear();
    SchedinaFinta::create = 0;
    premi(w, "gioca");
    QCOMPARE(SchedinaFinta::caricati, QStringList{QStringLiteral("7 - 45 - 90 - ")});
    // Makes sure that a slip is open before the second "Gioca", otherwise the count of two below
    // would not show a replacement.
    QWidget *prima = Finestre().trova(QStringLiteral("SchedinaE"));
    QVERIFY(prima);
    c.scrivi("Impostazioni/Serie", archivio({{7, 45, 90}}));
    Serie s;
    s.show();
    QTest::mouseClick(s.Command1[4], Qt::LeftButton);
    // The open play slip was closed and a new one loaded the archive line.
    QCOMPARE(SchedinaFinta::create, 2);
    QCOMPARE(SchedinaFinta::caricati.last(), QStringLiteral("-7 -45-90    S_1"));
    delete Finestre().trova(QStringLiteral("SchedinaE"));
    Finestre().registra(QStringLiteral("SchedinaE"), nullptr);
}

// Esc presses "Salva In Archivio ", the window's cancel button: checked numbers are never dropped
// unasked. With none checked that button is disabled and Esc closes the window, as "Chiudi".
void TestFinestraSerie::escPremeSalva_data()
{
    QTest::addColumn<QList<int>>("spuntati"); // items of the list, from 0
    QTest::addColumn<QList<Risposta>>("risposte");
    QTest::addColumn<QString>("messaggio");
    QTest::addColumn<bool>("aperta");
    // The whole archive expected afterwards: 5 and 6 are there from the start, and a save adds to
    // them.
    QTest::addColumn<QList<QList<int>>>("serie");
    const QString domanda = QStringLiteral("Salvare Serie in Archivio ?");
    // Items 1 and 2 are the numbers 2 and 3. After a yes the window stays open too, because Esc
    // acts as the save button and not as a close.
    QTest::newRow("two numbers, yes") << QList<int>{1, 2} << QList<Risposta>{Risposta::Si} << domanda << true
                                      << QList<QList<int>>{{5, 6}, {2, 3}};
    QTest::newRow("two numbers, no") << QList<int>{1, 2} << QList<Risposta>{Risposta::No} << domanda << true
                                     << QList<QList<int>>{{5, 6}};
    // The button is enabled with one number, so Esc still goes to it and gets the refusal; the
    // window stays open.
    QTest::newRow("one number") << QList<int>{7} << QList<Risposta>{} << QStringLiteral("Inserire Serie con almeno due numeri")
                                << true << QList<QList<int>>{{5, 6}};
    QTest::newRow("none") << QList<int>{} << QList<Risposta>{} << QString() << false << QList<QList<int>>{{5, 6}};
}

void TestFinestraSerie::escPremeSalva()
{
    QFETCH(QList<int>, spuntati);
    QFETCH(QList<Risposta>, risposte);
    QFETCH(QString, messaggio);
    QFETCH(bool, aperta);
    QFETCH(QList<QList<int>>, serie);
    CartellaProva c;
    c.scrivi("Impostazioni/Serie", archivio({{5, 6}}));
    c.dialoghi.risposte = risposte;
    auto *s = new Serie;
    // Becomes null when the window is destroyed, which is how the test tells open from closed
    // without touching a dead object.
    QPointer<Serie> guardia(s);
    s->setAttribute(Qt::WA_DeleteOnClose);
    s->show();
    for (int i : spuntati)
        s->List1->item(i)->setCheckState(Qt::Checked);
    s->activateWindow();
    // Focus and the keyboard belong to the active window, so the test waits for it before it sends
    // Esc.
    QVERIFY(QTest::qWaitForWindowActive(s));
    s->List1->setFocus();
    QTest::keyClick(s->List1, Qt::Key_Escape);
    // A window with WA_DeleteOnClose is destroyed by a deferred event. No event loop is running
    // here to deliver it, so it is sent by hand before the pointer is read.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(bool(guardia), aperta);
    QCOMPARE(c.dialoghi.testiMostrati(), messaggio.isEmpty() ? QStringList() : QStringList{messaggio});
    QCOMPARE(c.leggi("Impostazioni/Serie"), archivio(serie));
    // Deletes the window in the cases where it stayed open; where it has closed the pointer is
    // null and nothing happens.
    delete guardia;
}

// The toolbar from the keyboard: Tab reaches each command, the one that has the keyboard is framed, and
// Space presses it ("copia" asks its question).
void TestFinestraSerie::barraDaTastiera()
{
    CartellaProva c;
    ContaEstrazioni();
    intervallo(App().TotaleEstrazioni - 9, App().TotaleEstrazioni);
    serieCorrente({7, 45, 90});
    Ricerca2 w;
    w.show();
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    // Toolbar commands are actions; the button that takes the focus and the key press has to be
    // asked of the toolbar.
    QWidget *copia = w.Toolbar1->widgetForAction(w.Toolbar1->findChild<QAction *>(QStringLiteral("copia")));
    QVERIFY(copia);
    // No frame before the focus arrives, so the pixels counted after Tab belong to the focus.
    QCOMPARE(pixelDelFuoco(copia), 0);
    QVERIFY(tabFinoA(copia));
    QVERIFY2(pixelDelFuoco(copia) > 20, "the command that has the keyboard is not framed");
    c.dialoghi.risposte = {Risposta::No};
    QTest::keyClick(copia, Qt::Key_Space);
    QCOMPARE(c.dialoghi.testiMostrati(), QStringList{QStringLiteral("Copiare elementi negli appunti ?")});
}

void TestFinestraSerie::dentroLaFinestraPrincipale()
{
    CartellaProva c;
    // On the heap because it is deleted explicitly at the end, after the checks that need it
    // alive.
    auto *m = new MDIForm1(c.cartella());
    m->impostaAnimazione(false);
    m->show();
    auto *s = qobject_cast<Serie *>(Finestre().mostra(QStringLiteral("Serie")));
    QVERIFY(s);
    // With the main window present, the registry puts the window inside its area, wrapped in a
    // QMdiSubWindow.
    QVERIFY(qobject_cast<QMdiSubWindow *>(s->parentWidget()));
    QAction *voce = m->findChild<QAction *>(QStringLiteral("mnuGestioneSerie"));
    // The menu entry is disabled while its window is open; the end of the test checks that it is
    // enabled again.
    QVERIFY(voce && !voce->isEnabled());
    c.appunti.contenuto = QStringLiteral("7 45 90");
    QTest::mouseClick(s->Command1[8], Qt::LeftButton);
    QTest::mouseClick(s->Command2[1], Qt::LeftButton);
    auto *w = qobject_cast<Ricerca2 *>(App().FinestraRicerca.data());
    QVERIFY(w);
    QCOMPARE(m->area()->subWindowList().size(), 2);
    // Activation may arrive only with later events, hence the repeated attempts instead of a
    // single comparison.
    QTRY_COMPARE(Finestre().finestraAttiva(), static_cast<QWidget *>(w));
    QTRY_VERIFY(!(w->parentWidget()->windowFlags() & Qt::WindowMaximizeButtonHint));
    QCOMPARE(w->parentWidget()->pos(), QPoint(0, 0));
    // Emptied so that the text found afterwards can only come from "gioca", and not from the paste
    // above.
    c.appunti.contenuto.clear();
    m->area()->setActiveSubWindow(qobject_cast<QMdiSubWindow *>(s->parentWidget()));
    premi(*w, "gioca"); // on the active child window: this one, whichever was active before
    QCOMPARE(c.appunti.contenuto, QStringLiteral("7 - 45 - 90 - "));
    // The play slip opened afresh and marked the series' numbers, in order.
    auto *schedina = qobject_cast<SchedinaE *>(Finestre().trova(QStringLiteral("SchedinaE")));
    QVERIFY(schedina);
    // A second model marked directly with the same numbers gives the expected points, so no
    // coordinates are written into the test.
    ModelloSchedina attesa;
    for (int n : {7, 45, 90})
        QVERIFY(attesa.MarcaNumero(n));
    QCOMPARE(schedina->modello().Quantita, 3);
    // The points are kept from index 1 in the order of marking, so this comparison also fails if
    // the numbers arrive in another order.
    for (int i = 1; i <= 3; ++i) {
        QCOMPARE(schedina->modello().PuntoX[i], attesa.PuntoX[i]);
        QCOMPARE(schedina->modello().PuntoY[i], attesa.PuntoY[i]);
    }

    // "salva" goes through the main window's SalvaS, which reads the active child: this window.
    c.dialoghi.registro.clear();
    // The Serie window is made active on purpose: the question must still name the search window
    // whose toolbar is pressed.
    m->area()->setActiveSubWindow(qobject_cast<QMdiSubWindow *>(s->parentWidget()));
    premi(*w, "salva");
    // The two spaces before the question mark fit a one-digit window number, as in the rows of
    // ricercaSalvaS.
    QCOMPARE(c.dialoghi.testiMostrati(), QStringList{QStringLiteral("Salvare Serie_%1  ?").arg(w->numero())});
    QCOMPARE(c.leggi("Impostazioni/Serie"), archivio({{7, 45, 90}}));
    QCOMPARE(s->Combo1->currentText(), QStringLiteral("-7 -45-90    S_1"));
    // Saving brings the Serie window to the front, with the new record selected.
    QTRY_COMPARE(Finestre().finestraAttiva(), static_cast<QWidget *>(s));
    // The archive's "Gioca": the slip marks the series, not the record number after "S_".
    QTest::mouseClick(s->Command1[4], Qt::LeftButton);
    // Asked for again because "Gioca" replaces the open slip, and the earlier pointer may no
    // longer be valid.
    schedina = qobject_cast<SchedinaE *>(Finestre().trova(QStringLiteral("SchedinaE")));
    QVERIFY(schedina);
    // Three marks and not four: the 1 of "S_1" was not taken as a number.
    QCOMPARE(schedina->modello().Quantita, 3);
    QCOMPARE(schedina->modello().PuntoX[3], attesa.PuntoX[3]);
    // Help topics of both windows.
    premi(*w, "help");
    QVERIFY(GuidaAperta());
    QVERIFY(GuidaAperta()->Label1->text().endsWith(QStringLiteral(" - Serie")));
    QTest::mouseClick(s->Command2[0], Qt::LeftButton);
    QVERIFY(GuidaAperta());
    QVERIFY(GuidaAperta()->Label1->text().endsWith(QStringLiteral(" - Gestione serie")));
    GuidaAperta()->close();
    attivaFinestra(w);
    // Counted just before closing, because the play slip may be in the area too; what matters is
    // that exactly one window goes.
    const int aperte = m->area()->subWindowList().size();
    premi(*w, "chiudi");
    QTRY_COMPARE(m->area()->subWindowList().size(), aperte - 1);
    QVERIFY(App().FinestraRicerca.isNull());
    // Closes the remaining child windows. The Serie window may disappear a little later, so the
    // checks on it and on its menu entry keep trying.
    QVERIFY(m->ChiudiFinestre());
    QTRY_VERIFY(Finestre().trova(QStringLiteral("Serie")) == nullptr);
    QTRY_VERIFY(voce->isEnabled());
    // With the windows closed the numbering starts over: the next search will be number 1.
    QCOMPARE(App().ContatoreRicerche, quint8(0));
    delete m;
}

ZENTROVA_TEST_MAIN(TestFinestraSerie)
#include "test_finestraserie.moc"
