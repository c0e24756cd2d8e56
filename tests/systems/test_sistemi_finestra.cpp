// The system window driven like a user: slots and captions, the choice on the grid, the condition
// dialogs, "Elabora" with its refusals, stop and result, the development text and the stake.
#include "ProvaFinestre.h"
#include "Azioni.h"
#include "CartellaProva.h"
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

namespace {
// Drives the 10eLotto system window through its own controls and compares labels, tables, dialogs
// and saved state with worked-out values. Each test opens windows with nuovoSistema, which takes a
// slot, builds the window in the area that initTestCase stores in s_area and attaches its four
// condition dialogs. Numbers are then chosen by cell clicks, buttons pressed by object name and
// modal dialogs handled through suDialogo, which must be armed before the press. The folder made
// in init holds the files and the log of messages shown; dopoProva closes the windows before
// dropping it, so that slots and files start afresh for the next test.
QMdiArea *s_area = nullptr;

// What the main window's "Nuovo Sistema" does: the lowest free slot (or a new one), the window and
// its four dialogs with the slot as tag.
int slotSistemaLibero()
{
    // Slot 0 is skipped, so numbering starts at 1. A nonzero entry in SistemiLiberi marks a slot
    // as free, and taking it resets the entry to 0. The extra bound on SistemiLiberi guards the
    // index if that list is shorter than the list of windows.
    Stato &a = App();
    for (int s = 1; s < a.FinestreSistema.size(); ++s)
        if (s < a.SistemiLiberi.size() && a.SistemiLiberi[s] != 0) {
            a.SistemiLiberi[s] = 0;
            return s;
        }
    // No free slot: the window list and the four dialog lists grow together, because one slot
    // number indexes them all. With slots 1 to 3 taken the lists have size 4, become 5, and the
    // new slot is 4. Growing one list alone would make the later assignments by slot go out of
    // range.
    for (auto *v : {&a.FinestreSistema, &a.FiltriGruppi, &a.FiltriConsecutivi, &a.FiltriPariDispari, &a.FiltriPresenze})
        v->append(nullptr);
    a.SistemiLiberi.append(0);
    return int(a.FinestreSistema.size()) - 1;
}

// Builds a window as the program does and returns it open and active. The window belongs to its
// MDI subwindow, and the dialogs belong to the window, so closing the subwindow destroys the whole
// set. The returned pointer must not be used once a close has been followed by the deferred
// deletions.
Ortogonali10elotto *nuovoSistema()
{
    const int s = slotSistemaLibero();
    const QString tag = QString::number(s);
    auto *w = qobject_cast<Ortogonali10elotto *>(Finestre().crea(QStringLiteral("Ortogonali10elotto")));
    w->setProperty("Tag", tag);
    App().FinestreSistema[s] = w;
    w->setWindowTitle(QStringLiteral("Sistema 10eLotto ") + tag);
    // As the registry adds a child window to the main window's area.
    w->setAttribute(Qt::WA_DeleteOnClose);
    QMdiSubWindow *sub = s_area->addSubWindow(w);
    // Both the inner window and its MDI frame delete themselves on close. Their deletion is
    // deferred, which is why the tests that look at the effects of a close first send the
    // DeferredDelete events by hand.
    sub->setAttribute(Qt::WA_DeleteOnClose);
    w->show();
    sub->show();
    s_area->setActiveSubWindow(sub);
    const std::pair<QVector<QPointer<QObject>> *, const char *> dialoghi[] = {
        {&App().FiltriGruppi, "FiltroGruppi10"},
        {&App().FiltriConsecutivi, "FiltroConsecutivi210"},
        {&App().FiltriPariDispari, "FiltroPariDispari210"},
        {&App().FiltriPresenze, "FiltroPresenzeSuper10"}};
    for (const auto &[elenco, nome] : dialoghi) {
        QWidget *d = Finestre().crea(QLatin1String(nome));
        // The flags are passed again because setParent with a parent alone clears the window
        // flags, and the dialog would become a plain child drawn inside the system window.
        d->setParent(w, d->windowFlags()); // a separate window, owned
        d->setProperty("Tag", tag);
        (*elenco)[s] = d;
    }
    return w;
}

// Finds a control by its exact object name at any depth below w. A missing name, or a control of
// another type than T, stops the whole program through qFatal, so callers use the result without a
// null check.
template <typename T = QWidget>
T *figlio(QObject *w, const QString &nome)
{
    T *c = w->findChild<T *>(nome);
    if (!c)
        qFatal("missing control %s", qPrintable(nome));
    return c;
}

QString testo(QObject *w, const char *label) { return figlio<QLabel>(w, QLatin1String(label))->text(); }

// A click on a cell of the pronostico grid, as the user makes it.
void clicCella(Ortogonali10elotto *w, int riga, int colonna)
{
    auto *g = figlio<QTableWidget>(w, QStringLiteral("MSFlexGrid1"));
    emit g->cellClicked(riga, colonna);
}
// Turns each number into its cell, ten to a row after the header: 30 gives row 29 / 10 + 1 = 3 and
// column 29 % 10 + 1 = 10, while 31 gives row 4, column 1. A click toggles, so a number that is
// already chosen is dropped by the same call.
void scegli(Ortogonali10elotto *w, std::initializer_list<int> numeri)
{
    for (int n : numeri)
        clicCella(w, (n - 1) / 10 + 1, (n - 1) % 10 + 1);
}
// Clicks 1 to quanti in order, with the same conversion as scegli. It is meant for a window with
// nothing chosen: numbers already there would be toggled off.
void scegliDa1A(Ortogonali10elotto *w, int quanti)
{
    for (int n = 1; n <= quanti; ++n)
        clicCella(w, (n - 1) / 10 + 1, (n - 1) % 10 + 1);
}
void premi(QObject *w, const char *nome) { QTest::mouseClick(figlio<QAbstractButton>(w, QLatin1String(nome)), Qt::LeftButton); }

// Runs `comando`, and `azione` on the modal dialog that it opens once the dialog shows with the
// keyboard; a dialog still open afterwards is closed, so that a failed check fails the test instead of
// hanging it. Empty when the dialog showed and no other did, otherwise what went wrong.
QString suDialogo(std::function<void()> azione, const std::function<void()> &comando)
{
    GuidaDialoghi guida;
    // The action is registered before the command runs, because the command does not return until
    // the modal dialog has closed. A failed QVERIFY inside the action leaves just the lambda, not
    // the test, so the tests carry results out in captured variables and check them again
    // afterwards.
    guida.poi<QDialog>([&](QDialog *) { azione(); });
    comando();
    return guida.difetti();
}

// Reads the dynamic property "attiva" of a condition button rather than its painted colour. A
// button on which the property was never set counts as off, since an invalid QVariant converts to
// false.
bool verde(QObject *w, const char *pulsante) { return figlio<QPushButton>(w, QLatin1String(pulsante))->property("attiva").toBool(); }

// Presses the stop button of the progress window as soon as it shows: the click waits for the run
// to let events through.
class PremiStop : public QObject
{
public:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        // Installed on the application object, the filter sees the events of every widget, so it
        // picks out the progress window by event type and object name.
        if (e->type() == QEvent::Show && o->objectName() == QLatin1String("Loading")) {
            auto *l = static_cast<Loading *>(o);
            // The click is queued with the window as context: it runs when the elaboration next
            // processes events, and is dropped if the window is destroyed first. Visibility is
            // tested again at that moment, because the run may have finished and hidden the window
            // in the meantime.
            QMetaObject::invokeMethod(l, [l] {
                if (l->isVisible())
                    l->Command27->click();
            }, Qt::QueuedConnection);
        }
        // The event is passed on, so the progress window shows as usual.
        return false;
    }
};
}

class TestFinestraSistema : public ProvaFinestre
{
    Q_OBJECT
    std::unique_ptr<CartellaProva> c;
    // Created once for the whole class and deleted in cleanupTestCase; it owns the MDI area as its
    // central widget, so area is not deleted separately.
    QMainWindow *principale = nullptr;
    QMdiArea *area = nullptr;

private slots:
    void initTestCase()
    {
        // Set before any window exists, because a default QLocale takes the locale in force when
        // it is constructed. The expected texts use Italian separators, such as 3.922.512,00.
        QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
        // Makes the window classes known to the registry by name; nuovoSistema creates the system
        // window and its dialogs from those names.
        registraFinestreSistemi(Finestre());
        principale = new QMainWindow;
        area = new QMdiArea;
        principale->setCentralWidget(area);
        principale->resize(1400, 900);
        principale->show();
        // Tab in the order of the screen, as the main window has it.
        tabInOrdineDelloSchermo(principale);
        Finestre().impostaArea(area);
        s_area = area;
    }
    // Each test, and each row of a data-driven test, starts with a new folder with an empty
    // archive and an empty log of messages.
    void init() { c = std::make_unique<CartellaProva>(CartellaProva::ArchivioVuoto); }
protected:
    // Declared outside the private slots, otherwise QtTest would run it as a test of its own. The
    // order matters: closing only schedules the deletion, the posted events carry it out, and the
    // folder goes last because a closing window still removes its work file there.
    void dopoProva() override
    {
        area->closeAllSubWindows();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        c.reset();
    }
private slots:
    void cleanupTestCase() { delete principale; }

    void slotEDidascalie()
    {
        auto *w1 = nuovoSistema();
        auto *w2 = nuovoSistema();
        auto *w3 = nuovoSistema();
        QCOMPARE(w1->windowTitle(), QStringLiteral("Sistema 10eLotto 1"));
        QCOMPARE(w2->windowTitle(), QStringLiteral("Sistema 10eLotto 2"));
        QCOMPARE(w3->windowTitle(), QStringLiteral("Sistema 10eLotto 3"));
        // Gives the first window a choice before the second one closes, so the check on Label1
        // further down can tell whether closing and reopening a neighbour disturbed it.
        scegli(w1, {7, 8});
        premi(w2, "Command13(1)");
        // Carries out the deletion that the close only scheduled; from here w2 points to a
        // destroyed window and is not used again.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(App().SistemiLiberi[2] != 0);
        // The freed slot 2 is the lowest one, so the next window takes it. With 1, 2 and 3 then
        // busy, the one after gets a new slot, 4.
        QCOMPARE(nuovoSistema()->windowTitle(), QStringLiteral("Sistema 10eLotto 2"));
        QCOMPARE(nuovoSistema()->windowTitle(), QStringLiteral("Sistema 10eLotto 4"));
        // The other windows keep their state.
        QCOMPARE(testo(w1, "Label1"), QStringLiteral("7 8 "));
        QCOMPARE(w3->slot(), 3);
    }

    // Pins the state of a window before any input: first page in front, nothing chosen, a stake of
    // 1 and no condition active. The catalogue already shows the entry for 11 numbers, the
    // smallest count it serves, although the count of chosen numbers is 0.
    void finestraNuova()
    {
        auto *w = nuovoSistema();
        QCOMPARE(w->SSTab1->count(), 4);
        QCOMPARE(w->SSTab1->currentIndex(), 0);
        QCOMPARE(w->SSTab1->tabText(3), QStringLiteral("Schedina"));
        QCOMPARE(w->SSTab1->widget(3)->objectName(), QStringLiteral("Schedina"));
        QCOMPARE(testo(w, "Label1"), QString());
        QCOMPARE(testo(w, "Label4"), QStringLiteral("0"));
        QCOMPARE(testo(w, "Label21"), QStringLiteral("0 - 0"));
        QCOMPARE(testo(w, "Label13(1)"), QStringLiteral("0"));
        QCOMPARE(testo(w, "Label18"), QStringLiteral("1"));
        QCOMPARE(figlio<QComboBox>(w, QStringLiteral("Combo1"))->currentText(), QStringLiteral("11 numeri sistema Integrale"));
        QCOMPARE(figlio<QGroupBox>(w, QStringLiteral("Frame2"))->title(), QStringLiteral("Sistemi disponibili con 11 numeri"));
        QVERIFY(figlio<QCheckBox>(w, QStringLiteral("Check2(1)"))->isChecked());
        QVERIFY(!verde(w, "Command15") && !verde(w, "Command24"));
        auto *g = figlio<QTableWidget>(w, QStringLiteral("MSFlexGrid1"));
        // The numbers start at row 1, column 1, after the headers: 90 lies at row 9, column 10,
        // and column 0 carries the mark that selects a row.
        QCOMPARE(g->item(1, 1)->text(), QStringLiteral("1"));
        QCOMPARE(g->item(9, 10)->text(), QStringLiteral("90"));
        QCOMPARE(g->item(3, 0)->text(), QStringLiteral("»"));
        QCOMPARE(g->item(1, 1)->background().color(), QColor(255, 255, 255));
        QCOMPARE(figlio<QPushButton>(w, QStringLiteral("Command4"))->toolTip(), QStringLiteral("Elabora Sistema"));
        QVERIFY(figlio<QPushButton>(w, QStringLiteral("Command14"))->isEnabled());
        QVERIFY(figlio<QPushButton>(w, QStringLiteral("Command6"))->isEnabled());
        QCOMPARE(figlio<QPushButton>(w, QStringLiteral("Command6"))->toolTip(), QStringLiteral("Stampa Sviluppo"));
        QVERIFY(figlio<QPushButton>(w, QStringLiteral("Command5"))->isEnabled());
    }

    void clicSullAngolo()
    {
        auto *w = nuovoSistema();
        // The corner picks the cells whose row equals their column: row r gives 11r - 10, so 1,
        // 12, 23 and on to 89 for r = 9.
        clicCella(w, 0, 0);
        QCOMPARE(testo(w, "Label1"), QStringLiteral("1 12 23 34 45 56 67 78 89 "));
        QCOMPARE(testo(w, "Label4"), QStringLiteral("9"));
        // Even numbers first, then odd: 12, 34, 56 and 78 make 4, while 1, 23, 45, 67 and 89 make
        // 5.
        QCOMPARE(testo(w, "Label21"), QStringLiteral("4 - 5"));
        // Nine numbers cannot fill a column of ten, so the count of integral columns stays at 0.
        QCOMPARE(testo(w, "Label13(1)"), QStringLiteral("0"));
        auto *g = figlio<QTableWidget>(w, QStringLiteral("MSFlexGrid1"));
        QCOMPARE(g->item(2, 2)->background().color(), QColor(0, 255, 0));
        // A second click on the corner takes back exactly what the first one chose, colours
        // included.
        clicCella(w, 0, 0);
        QCOMPARE(testo(w, "Label1"), QString());
        QCOMPARE(testo(w, "Label4"), QStringLiteral("0"));
        QCOMPARE(g->item(2, 2)->background().color(), QColor(255, 255, 255));
    }

    void trentunesimoRifiutato()
    {
        auto *w = nuovoSistema();
        // A click in column 0 takes the ten numbers of that row, so three rows bring the choice
        // exactly to the limit of 30.
        for (int r = 1; r <= 3; ++r)
            clicCella(w, r, 0);
        QCOMPARE(testo(w, "Label4"), QStringLiteral("30"));
        // The ways of taking 10 numbers out of 30: C(30,10) = 30,045,015.
        QCOMPARE(testo(w, "Label13(1)"), QStringLiteral("30.045.015"));
        QCOMPARE(figlio<QComboBox>(w, QStringLiteral("Combo1"))->currentText(),
                 QStringLiteral("30 numeri in 40 decine a garanzia 5 con 9 estratti"));
        // One number past the limit: the click brings a warning and must leave the count, the list
        // of numbers and the colour of the cell untouched.
        scegli(w, {31});
        QCOMPARE(c->dialoghi.ultimo(), QStringLiteral("Inserire massimo 30 elementi"));
        QCOMPARE(c->dialoghi.registro.last().icona, IconaMessaggio::Avviso);
        QCOMPARE(testo(w, "Label4"), QStringLiteral("30"));
        QVERIFY(!testo(w, "Label1").contains(QLatin1String("31")));
        auto *g = figlio<QTableWidget>(w, QStringLiteral("MSFlexGrid1"));
        QCOMPARE(g->item(4, 1)->background().color(), QColor(255, 255, 255));
        // At the limit a chosen number can still be dropped: the refusal concerns additions alone,
        // so 30 becomes 29.
        scegli(w, {30});
        QCOMPARE(testo(w, "Label4"), QStringLiteral("29"));
    }

    void catalogoSegueIlConteggio()
    {
        auto *w = nuovoSistema();
        auto *combo1 = figlio<QComboBox>(w, QStringLiteral("Combo1"));
        scegliDa1A(w, 13);
        // Moves away from the first entry, so that a needless refill of the list, which would go
        // back to the first entry, can be noticed.
        combo1->setCurrentIndex(2);
        // "Fisse" rewrites the count with the same value: the user's entry stays selected.
        QCOMPARE(suDialogo([] { dialogoPresenze(1)->reject(); }, [&] { premi(w, "Command15"); }), QString());
        QCOMPARE(combo1->currentIndex(), 2);
        scegli(w, {14});
                QCOMPARE(combo1->count(), 5);
        // A real change of the count, from 13 to 14, refills the catalogue and returns to its
        // first entry, even though the third one was selected before.
        QCOMPARE(combo1->currentText(), QStringLiteral("14 numeri sistema Integrale"));
        QCOMPARE(figlio<QGroupBox>(w, QStringLiteral("Frame2"))->title(), QStringLiteral("Sistemi disponibili con 14 numeri"));
        // Down to 10: the count passes 11 last, whose entries stay.
        scegli(w, {11, 12, 13, 14});
        QCOMPARE(testo(w, "Label4"), QStringLiteral("10"));
        // The clicks drop 11, 12, 13 and 14 in turn, so the count goes 13, 12, 11, 10. The list
        // for 11 has a single entry and is the last one loaded, because 10 is below the minimum
        // and loads none.
        QCOMPARE(combo1->count(), 1);
        QCOMPARE(combo1->currentText(), QStringLiteral("11 numeri sistema Integrale"));
        premi(w, "Command2");
        QCOMPARE(testo(w, "Label4"), QStringLiteral("0"));
        QCOMPARE(testo(w, "Label13(1)"), QStringLiteral("0"));
        QCOMPARE(testo(w, "Label21"), QStringLiteral("0 - 0"));
    }

    // Each row names a way of preparing the window, carried out by the test according to "caso",
    // and the one warning expected. Ten numbers is the boundary, one short of the minimum of 11.
    void rifiutiDiElabora_data()
    {
        QTest::addColumn<int>("caso");
        QTest::addColumn<QString>("messaggio");
        QTest::newRow("vuota") << 0 << QStringLiteral("Inserire almeno 11 elementi nel pronostico");
        QTest::newRow("dieci") << 1 << QStringLiteral("Inserire almeno 11 elementi nel pronostico");
        QTest::newRow("ripetuto") << 2 << QStringLiteral("I dati non sono conformi !\nverificare elementi inseriti");
        QTest::newRow("conteggio diverso") << 3 << QStringLiteral("La quantità d'elementi inseriti non è conforme");
    }
    void rifiutiDiElabora()
    {
        QFETCH(int, caso);
        QFETCH(QString, messaggio);
        auto *w = nuovoSistema();
        if (caso == 1)
            scegliDa1A(w, 10);
        if (caso == 2) {
            scegliDa1A(w, 11);
            // The grid cannot produce a repeated number, so the list is written straight into the
            // label: eleven items, as the count says, but with 5 twice.
            figlio<QLabel>(w, QStringLiteral("Label1"))->setText(QStringLiteral("1 2 3 4 5 6 7 8 9 10 5 "));
        }
        if (caso == 3) {
            scegliDa1A(w, 11);
            // Makes Combo2 disagree with the eleven numbers chosen, while the list itself stays
            // valid.
            figlio<QComboBox>(w, QStringLiteral("Combo2"))->setCurrentIndex(3);
        }
        premi(w, "Command4");
        // Compares the whole log, so a second message after the first refusal would also fail the
        // test.
        QCOMPARE(c->dialoghi.testiMostrati(), QStringList{messaggio});
        QCOMPARE(c->dialoghi.registro.last().icona, IconaMessaggio::Avviso);
        // A refusal happens before anything is developed: the window stays on the choice page and
        // the text is empty.
        QCOMPARE(w->SSTab1->currentIndex(), 0);
        QVERIFY(w->testoVuoto());
    }

    void elaboraDodiciNumeri()
    {
        auto *w = nuovoSistema();
        // Leaves an old work file in place, to check below that a run removes it instead of
        // leaving lines that do not belong to the new development.
        c->scrivi(QStringLiteral("Impostazioni/Filen"), "vecchio\r\n");
        scegliDa1A(w, 12);
        premi(w, "Command4");
        QCOMPARE(w->SSTab1->currentIndex(), 1);
        QVERIFY(w->SSTab1->isEnabled());
        auto *t = figlio<VistaSviluppo>(w, QStringLiteral("Testo"));
        // C(12,10) = 66 columns of ten numbers. They come in ascending order, so the first is 1 to
        // 10 and the last is 3 to 12, each preceded by its number, a tab and the ">" mark.
        QCOMPARE(t->model()->rowCount(), 66);
        QCOMPARE(t->model()->index(0, 0).data().toString(), QStringLiteral("1\t>   1-2-3-4-5-6-7-8-9-10"));
        QCOMPARE(t->model()->index(65, 0).data().toString(), QStringLiteral("66\t>   3-4-5-6-7-8-9-10-11-12"));
        QCOMPARE(testo(w, "Label17"), QStringLiteral("66"));
        QCOMPARE(testo(w, "Label2"), QStringLiteral("66"));
        QCOMPARE(testo(w, "Label7"), QStringLiteral("12 numeri sistema Integrale"));
        // 66 columns at the initial stake of 1 euro make 66,00; with no condition active nothing
        // is cut, so the reduction is 0,00 %.
        QCOMPARE(testo(w, "Label10"), QStringLiteral("66,00   €"));
        QCOMPARE(testo(w, "Label14"), QStringLiteral("66,00   €"));
        QCOMPARE(testo(w, "Label15"), QStringLiteral("0,00   €"));
        QCOMPARE(testo(w, "Label8"), QStringLiteral("0,00 %"));
        QCOMPARE(testo(w, "Label3"), QStringLiteral("1 2 3 4 5 6 7 8 9 10 11 12 "));
        QCOMPARE(testo(w, "Label11"), QString());
        QVERIFY(!figlio<QLabel>(w, QStringLiteral("Label20"))->isVisibleTo(w));
        QVERIFY(!QFile::exists(c->percorso(QStringLiteral("Impostazioni/Filen"))));
        QVERIFY(c->dialoghi.registro.isEmpty());
        // The progress window may have been destroyed or just hidden; both are accepted, but it
        // must not stay on the screen after the run.
        QVERIFY(!Loading::corrente() || !Loading::corrente()->isVisible());
    }

    void stopImmediato()
    {
        auto *w = nuovoSistema();
        // Twenty numbers give C(20,10) = 184,756 columns, a run long enough to process events and
        // so receive the queued click on stop.
        scegliDa1A(w, 20);
        PremiStop stop;
        qApp->installEventFilter(&stop);
        premi(w, "Command4");
        // Removed as soon as the run returns, so that the filter, a local object, touches no later
        // progress window.
        qApp->removeEventFilter(&stop);
        QCOMPARE(testo(w, "Label7"), QStringLiteral("Elaborazione Interrotta"));
        QCOMPARE(w->SSTab1->currentIndex(), 1);
        QVERIFY(w->SSTab1->isEnabled());
        QVERIFY(w->testoVuoto());
        QCOMPARE(testo(w, "Label17"), QString());
        QCOMPARE(testo(w, "Label2"), QStringLiteral("0"));
        // The stop request is shared by the whole application through App(), so a stopped run has
        // to leave it cleared for the next one.
        QVERIFY(!App().InterrompiElaborazione);
        QVERIFY(!QFile::exists(c->percorso(QStringLiteral("Impostazioni/Filen"))));
        // isHidden looks at the label's own state, whatever page is in front; isVisible would also
        // be false just because the label lies on another page.
        QVERIFY(!figlio<QLabel>(w, QStringLiteral("Label20"))->isHidden());
        // A later click on the grid hides the live count.
        scegli(w, {21});
        QVERIFY(figlio<QLabel>(w, QStringLiteral("Label20"))->isHidden());
    }

    void costi24NumeriADueEuro()
    {
        auto *w = nuovoSistema();
        // The 2 euro box is ticked before the 1 euro box is cleared. The other order would pass
        // through a total of 0, which the window refuses with a message while keeping 1 euro.
        figlio<QCheckBox>(w, QStringLiteral("Check2(2)"))->click();
        figlio<QCheckBox>(w, QStringLiteral("Check2(1)"))->click();
        QCOMPARE(testo(w, "Label18"), QStringLiteral("2"));
        scegliDa1A(w, 24);
        premi(w, "Command4");
        // C(24,10) = 1,961,256 columns, and at 2 euro each the cost is 3,922,512.
        QCOMPARE(testo(w, "Label2"), QStringLiteral("1.961.256"));
        QCOMPARE(testo(w, "Label10"), QStringLiteral("3.922.512,00   €"));
        QCOMPARE(testo(w, "Label14"), QStringLiteral("3.922.512,00   €"));
        QCOMPARE(testo(w, "Label13(0)"), QStringLiteral("1.961.256"));
        auto *t = figlio<VistaSviluppo>(w, QStringLiteral("Testo"));
        // The model has to reach the last of almost two million rows; row 1961255 counts from 0,
        // so its text carries the number 1961256.
        QCOMPARE(t->model()->rowCount(), 1961256);
        QCOMPARE(t->model()->index(1961255, 0).data().toString(),
                 QStringLiteral("1961256\t>   15-16-17-18-19-20-21-22-23-24"));
        // The stake changed after the run leaves the costs shown.
        figlio<QCheckBox>(w, QStringLiteral("Check2(3)"))->click();
        QCOMPARE(testo(w, "Label10"), QStringLiteral("3.922.512,00   €"));
    }

    // The longest catalogue entry whole in the closed box, the open list yellow on black, and the
    // reduction percentage with its comma.
    void testiInteri()
    {
        auto *w = nuovoSistema();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        scegliDa1A(w, 13);
        // The condition is stored directly, without the dialog. It has to come after the choice of
        // numbers, because a change of the choice drops the conditions.
        w->statoCondizioni().SalvaPresenze({QStringLiteral("1")}, true);
        premi(w, "Command4");
        // C(12,9) = 220 of the 286 columns hold 1.
        QCOMPARE(testo(w, "Label8"), QStringLiteral("23,08 %"));
        QVERIFY(testoIntero(figlio<QLabel>(w, QStringLiteral("Label8"))));
        for (const char *nome : {"Label2", "Label13(0)", "Label17", "Label14", "Label10", "Label15"})
            QVERIFY2(testoIntero(figlio<QLabel>(w, QLatin1String(nome))), nome);

        // Back to the first page, where the catalogue is, so that the box is laid out and its text
        // can be measured. The seven numbers added next bring the choice from 13 to 20.
        w->SSTab1->setCurrentIndex(0);
        scegli(w, {14, 15, 16, 17, 18, 19, 20});
        auto *catalogo = figlio<QComboBox>(w, QStringLiteral("Combo1"));
        for (int i = 0; i < catalogo->count(); ++i) {
            catalogo->setCurrentIndex(i);
            QVERIFY2(testoIntero(catalogo), qPrintable(catalogo->currentText()));
        }
        // The loop leaves the last entry selected, so in the open list the first row is not the
        // highlighted one and its background is expected to be black.
        QCOMPARE(catalogo->currentText(), QStringLiteral("20 numeri in 105 decine a garanzia 5 con 5 estratti"));
        catalogo->showPopup();
        QAbstractItemView *lista = catalogo->view();
        QVERIFY(lista->isVisible());
        const QImage aperta = lista->viewport()->grab().toImage();
        const QRect prima = lista->visualRect(catalogo->model()->index(0, 0));
        // Beyond the end of the first entry's text: the list's own background.
        QCOMPARE(aperta.pixel(aperta.width() - 4, prima.center().y()), qRgb(0, 0, 0));
        catalogo->hidePopup();
    }

    // The open catalogue paints its current entry highlighted, yellow under black text, as it opens and
    // after each move with the arrows, the other entries black: the keyboard user sees where it is.
    void catalogoEvidenziato_data()
    {
        QTest::addColumn<int>("numeri");
        QTest::addColumn<QList<int>>("tasti");
        QTest::addColumn<int>("corrente");
        QTest::newRow("opened on the first of five") << 14 << QList<int>{} << 0;
        QTest::newRow("down twice") << 14 << QList<int>{Qt::Key_Down, Qt::Key_Down} << 2;
        // Twenty numbers have five entries: End goes to index 4 and Up to index 3. The row with 11
        // numbers covers a list whose only entry is both first and current.
        QTest::newRow("down to the last, up once") << 20 << QList<int>{Qt::Key_End, Qt::Key_Up} << 3;
        QTest::newRow("opened on the only entry") << 11 << QList<int>{} << 0;
    }
    void catalogoEvidenziato()
    {
        QFETCH(int, numeri);
        QFETCH(QList<int>, tasti);
        QFETCH(int, corrente);
        auto *w = nuovoSistema();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        scegliDa1A(w, numeri);
        auto *catalogo = figlio<QComboBox>(w, QStringLiteral("Combo1"));
        // The box takes the focus before its list opens, and the test waits for the popup window
        // to be exposed, because the arrow keys and the grabbed image need a list that is really
        // on the screen.
        catalogo->setFocus();
        catalogo->showPopup();
        QAbstractItemView *lista = catalogo->view();
        QVERIFY(QTest::qWaitForWindowExposed(lista->window()));
        for (int t : tasti)
            QTest::keyClick(lista, Qt::Key(t));
        // Checks the current entry before the colours, so a key that did not move the list is told
        // apart from a highlight painted on the wrong row.
        QCOMPARE(lista->currentIndex().row(), corrente);
        const QImage aperta = lista->viewport()->grab().toImage();
        for (int r = 0; r < catalogo->count(); ++r) {
            // The sample lies four pixels in from the right end of the row, kept inside the image
            // when the row is wider than the viewport.
            const QRect voce = lista->visualRect(catalogo->model()->index(r, 0));
            // Beyond the end of the entry's text, at the right of its row.
            const QColor sfondo = aperta.pixelColor(qMin(voce.right(), aperta.width() - 1) - 4, voce.center().y());
            const QColor atteso = r == corrente ? QColor(255, 255, 0) : QColor(0, 0, 0);
            // Adds up the differences of the three channels and allows less than 60, room for a
            // slightly shaded highlight. Yellow and black differ by 255 + 255 = 510, so they
            // cannot be confused.
            QVERIFY2(qAbs(sfondo.red() - atteso.red()) + qAbs(sfondo.green() - atteso.green()) + qAbs(sfondo.blue() - atteso.blue()) < 60,
                     qPrintable(QStringLiteral("entry %1 painted %2").arg(r).arg(sfondo.name())));
        }
        catalogo->hidePopup();
    }

    void senzaSistemaDisponibile()
    {
        // A table of reduced systems without that title.
        c->scrivi(QStringLiteral("Impostazioni/Immediati"), "***\r\n");
        // The window is created after the table is written, so it finds the one without titles
        // from the start.
        auto *w = nuovoSistema();
        scegliDa1A(w, 26);
        // The box shows this notice in place of an entry, and "Elabora" is not refused: it goes to
        // the result page without a message and shows zero columns, zero cost and a reduction of
        // 100 %.
        QCOMPARE(figlio<QComboBox>(w, QStringLiteral("Combo1"))->currentText(), QStringLiteral("Nessun sistema disponibile"));
        premi(w, "Command4");
        QVERIFY(c->dialoghi.registro.isEmpty());
        QCOMPARE(w->SSTab1->currentIndex(), 1);
        QVERIFY(w->testoVuoto());
        QCOMPARE(testo(w, "Label7"), QStringLiteral("Nessun sistema disponibile"));
        QCOMPARE(testo(w, "Label17"), QStringLiteral("0"));
        QCOMPARE(testo(w, "Label2"), QStringLiteral("0"));
        QCOMPARE(testo(w, "Label10"), QStringLiteral("0,00   €"));
        QCOMPARE(testo(w, "Label8"), QStringLiteral("100,00 %"));
    }

    // Every reduced entry of the catalogue develops, from the table the build lays out in the program
    // folder, exactly the columns of its section (the chosen numbers are 1..n, so each column shows
    // its positions).
    void ridottiDellaTabellaSpedita_data()
    {
        QTest::addColumn<int>("n");
        // Makes one row for each reduced entry between the smallest and the largest count, leaving
        // out the integral system and the notice that no system exists. The entry's title serves
        // as the name of the row, and the test reads it back from there.
        for (int n = Catalogo::MinimoElementi; n <= Catalogo::MassimoElementi; ++n)
            for (const QString &v : Catalogo::VociCatalogo(n))
                if (v != Catalogo::VoceIntegrale(n) && v != QLatin1String(Catalogo::NessunSistema))
                    QTest::newRow(qPrintable(v)) << n;
    }
    void ridottiDellaTabellaSpedita()
    {
        QFETCH(int, n);
        const QString voce = QString::fromLatin1(QTest::currentDataTag());
        // The macro is a string literal joined to the path at compile time; the table is then
        // copied into the test folder, where the window looks for it.
        QFile spedita(QStringLiteral(ZENTROVA_BUILT_PROGRAM_DIR "/Impostazioni/Immediati"));
        QVERIFY(spedita.open(QIODevice::ReadOnly));
        const QByteArray tabella = spedita.readAll();
        c->scrivi(QStringLiteral("Impostazioni/Immediati"), tabella);
        QStringList attese;
        const QList<QByteArray> righe = tabella.split('\n');
        // A section is a title, one line for each column and a closing line of three asterisks.
        // Splitting at the line feed leaves the carriage return on each piece, so the title and
        // the closing mark are compared with it.
        qsizetype i = righe.indexOf(voce.toLatin1() + '\r');
        QVERIFY(i >= 0);
        // Each line is turned into what the window shows: the carriage return goes, spaces become
        // dashes and the running number is put in front. The first line "1 2 3 4 5 6 7 8 9 10"
        // becomes "1", a tab and "> 1-2-3-4-5-6-7-8-9-10", with three spaces after the mark.
        while (righe.value(++i) != "***\r")
            attese << QStringLiteral("%1\t>   %2").arg(attese.size() + 1).arg(QString::fromLatin1(righe.at(i).chopped(1)).replace(QLatin1Char(' '), QLatin1Char('-')));

        auto *w = nuovoSistema();
        scegliDa1A(w, n);
        auto *combo1 = figlio<QComboBox>(w, QStringLiteral("Combo1"));
        combo1->setCurrentIndex(combo1->findText(voce));
        premi(w, "Command4");
        QVERIFY(c->dialoghi.registro.isEmpty());
        QCOMPARE(testo(w, "Label7"), voce);
        QCOMPARE(testo(w, "Label17"), QString::number(attese.size()));
        // A section longer than its title plays and costs the columns it holds, and says so beside the
        // count; a section of the title's count shows no note.
        QCOMPARE(testo(w, "Label2"), Costi::FormatoIntero(attese.size()));
        // Takes the promised number of columns from the title: "13 numeri in 4 decine a garanzia 5
        // con 6 estratti" gives 4. A title of another form gives 0, which the check below rejects.
        static const QRegularExpression decine(QStringLiteral("^\\d+ numeri in (\\d+) decine "));
        const int promesse = decine.match(voce).captured(1).toInt();
        QVERIFY(promesse > 0);
        auto *nota = figlio<QLabel>(w, QStringLiteral("NotaGiocate"));
        if (attese.size() > promesse) {
            QCOMPARE(nota->text(), QStringLiteral("la tabella ne gioca %1").arg(attese.size()));
            QVERIFY(nota->isVisibleTo(w));
        } else {
            QVERIFY(nota->text().isEmpty());
            QVERIFY(!nota->isVisibleTo(w));
        }
        // Compares line by line, so the order and the numbering of the columns count as well as
        // their content.
        QStringList sviluppate;
        for (int r = 0; r < w->colonneSviluppate().righe(); ++r)
            sviluppate << w->colonneSviluppate().riga(r);
        QCOMPARE(sviluppate, attese);
    }

    // The note follows the section just developed: a user's table with a section longer than its
    // title shows it; the next run of an entry of the title's count, or of the integral system, hides it.
    void notaSezionePiuLunga()
    {
        // The title promises 4 columns and the section holds 5, the mismatch that has to bring up
        // the note.
        QByteArray tabella = "13 numeri in 4 decine a garanzia 5 con 6 estratti\r\n";
        for (const char *riga : {"1 2 3 4 5 6 7 8 9 10", "4 5 6 7 8 9 10 11 12 13", "1 2 3 7 8 9 10 11 12 13",
                                 "1 2 3 4 5 6 10 11 12 13", "1 2 3 4 5 6 7 8 9 11"})
            tabella += QByteArray(riga) + "\r\n";
        tabella += "***\r\n13 numeri in 13 decine a garanzia 5 con 5 estratti\r\n";
        // The second section matches its title: 13 columns, each a run of ten numbers that wraps
        // after 13. For i = 12 the line is 13, then 1 to 9.
        for (int i = 0; i < 13; ++i) {
            QStringList p;
            for (int j = 0; j < 10; ++j)
                p << QString::number((i + j) % 13 + 1);
            tabella += p.join(QLatin1Char(' ')).toLatin1() + "\r\n";
        }
        tabella += "***\r\n";
        c->scrivi(QStringLiteral("Impostazioni/Immediati"), tabella);
        auto *w = nuovoSistema();
        scegliDa1A(w, 13);
        auto *combo1 = figlio<QComboBox>(w, QStringLiteral("Combo1"));
        auto *nota = figlio<QLabel>(w, QStringLiteral("NotaGiocate"));
        // Returns to the first page, selects an entry by its title and runs it in the same window,
        // so each call shows whether the note follows the latest run. A failed check in here ends
        // only the lambda.
        const auto elabora = [&](const QString &voce) {
            w->SSTab1->setCurrentIndex(0);
            combo1->setCurrentIndex(combo1->findText(voce));
            premi(w, "Command4");
            QVERIFY(c->dialoghi.registro.isEmpty());
        };
        elabora(QStringLiteral("13 numeri in 4 decine a garanzia 5 con 6 estratti"));
        // The count comes from the lines of the section, 5, and not from the 4 of the title.
        QCOMPARE(testo(w, "Label2"), QStringLiteral("5"));
        QCOMPARE(nota->text(), QStringLiteral("la tabella ne gioca 5"));
        QVERIFY(nota->isVisibleTo(w));
        // Beside the count, inside the box "Combinazioni Giocate", and fully shown.
        auto *riquadro = figlio<QGroupBox>(w, QStringLiteral("Frame_Label2"));
        QCOMPARE(nota->parentWidget(), riquadro);
        // Checks that the note has the width its text asks for and lies wholly inside the box;
        // being visible would not rule out a clipped text.
        QVERIFY(nota->width() >= nota->sizeHint().width());
        QVERIFY(riquadro->rect().contains(nota->geometry()));

        elabora(QStringLiteral("13 numeri in 13 decine a garanzia 5 con 5 estratti"));
        QCOMPARE(testo(w, "Label2"), QStringLiteral("13"));
        QVERIFY(nota->text().isEmpty());
        QVERIFY(!nota->isVisibleTo(w));

        // Brings the note back first, so that its absence after the integral run is due to that
        // run and not left over from the one before.
        elabora(QStringLiteral("13 numeri in 4 decine a garanzia 5 con 6 estratti"));
        QVERIFY(nota->isVisibleTo(w));
        elabora(QStringLiteral("13 numeri sistema Integrale"));
        QCOMPARE(testo(w, "Label2"), QStringLiteral("286"));
        QVERIFY(!nota->isVisibleTo(w));
    }

    // Each row lists the boxes clicked, starting from the 1 euro box already ticked. In "oltre 10"
    // the total goes 1, 6, 10, 9, and the last click would make 11, so it is refused and 9 stays.
    // In "dieci" it goes 1, 6, 9, 8, 10: exactly 10 is allowed.
    void puntata_data()
    {
        QTest::addColumn<QList<int>>("clic");
        QTest::addColumn<QString>("totale");
        QTest::addColumn<double>("centesimi");
        QTest::addColumn<QString>("messaggio");
        QTest::newRow("0,50 e 1") << QList<int>{0} << QStringLiteral("1,5") << 150.0 << QString();
        QTest::newRow("oltre 10") << QList<int>{5, 4, 1, 2} << QStringLiteral("9") << 900.0
                                  << QStringLiteral("Attenzione,l'importo totale colonna non deve essere superiore a 10 euro");
        // Clearing the only ticked box would leave a stake of 0: the message appears and the total
        // stays at 1.
        QTest::newRow("zero") << QList<int>{1} << QStringLiteral("1") << 100.0
                              << QStringLiteral("Attenzione,impostare importo colonna");
        QTest::newRow("dieci") << QList<int>{5, 3, 1, 2} << QStringLiteral("10") << 1000.0 << QString();
    }
    void puntata()
    {
        QFETCH(QList<int>, clic);
        QFETCH(QString, totale);
        QFETCH(double, centesimi);
        QFETCH(QString, messaggio);
        auto *w = nuovoSistema();
        for (int i : clic)
            figlio<QCheckBox>(w, QStringLiteral("Check2(%1)").arg(i))->click();
        QCOMPARE(testo(w, "Label18"), totale);
        // The label shows euros while costoColonna gives hundredths: "1,5" goes with 150.
        QCOMPARE(w->costoColonna(), centesimi);
        // An empty text in the row means that no dialog at all may appear.
        if (messaggio.isEmpty()) {
            QVERIFY(c->dialoghi.registro.isEmpty());
        } else {
            QCOMPARE(c->dialoghi.testiMostrati(), QStringList{messaggio});
            QCOMPARE(c->dialoghi.registro.last().icona, IconaMessaggio::Errore);
        }
    }

    void pulsantiCondizioniControllano_data()
    {
        QTest::addColumn<QString>("pulsante");
        QTest::newRow("Fisse") << QStringLiteral("Command15");
        QTest::newRow("Pari/Dispari") << QStringLiteral("Command16");
        QTest::newRow("Consecutivi") << QStringLiteral("Command17");
        QTest::newRow("Gruppi") << QStringLiteral("Command24");
    }
    void pulsantiCondizioniControllano()
    {
        QFETCH(QString, pulsante);
        auto *w = nuovoSistema();
        // Pressed first with nothing chosen and then with ten numbers: two different refusals, in
        // this order. No condition dialog opens in either case, so the press can be made without
        // suDialogo.
        premi(w, qPrintable(pulsante));
        scegliDa1A(w, 10);
        premi(w, qPrintable(pulsante));
        QCOMPARE(c->dialoghi.testiMostrati(),
                 (QStringList{QStringLiteral("Inserire Pronostico"), QStringLiteral("Inserire almeno 11 elementi nel pronostico")}));
    }

    void fisseFiltranoLoSviluppo()
    {
        auto *w = nuovoSistema();
        // Eleven numbers give C(11,10) = 11 columns, each leaving out one number, which makes the
        // effect of a condition easy to count.
        scegliDa1A(w, 11);
        QCOMPARE(suDialogo([] {
            FiltroPresenzeSuper10 *d = dialogoPresenze(1);
            QVERIFY(d->isVisible());
            QCOMPARE(d->List1->count(), 11);
            d->List1->setCurrentRow(4); // 5
            QTest::mouseClick(d->aggiungi, Qt::LeftButton);
            QTest::mouseClick(d->aggiungi, Qt::LeftButton); // already there
            d->Check1->setChecked(true);
            QTest::mouseClick(d->Command4, Qt::LeftButton);
        }, [&] { premi(w, "Command15"); }), QString());
        // The second "Aggiungi" on the same number is refused with one message, and the number is
        // not stored twice.
        QCOMPARE(c->dialoghi.testiMostrati(), QStringList{QStringLiteral("La voce selezionata è gia presente")});
        QVERIFY(verde(w, "Command15"));
        // The stored fixed numbers start at index 1, not 0.
        QCOMPARE(w->statoCondizioni().Fisse[1], 5);
        premi(w, "Command4");
        auto *t = figlio<VistaSviluppo>(w, QStringLiteral("Testo"));
        // Only the column that leaves out 5 is cut, so 10 of the 11 remain.
        QCOMPARE(t->model()->rowCount(), 10); // the columns holding 5
        auto *combo = figlio<QComboBox>(w, QStringLiteral("Combo3(0)"));
        QVERIFY(combo->isVisibleTo(w));
        QCOMPARE(combo->currentText(), QStringLiteral("5"));
        QVERIFY(!figlio<QComboBox>(w, QStringLiteral("Combo3(1)"))->isVisibleTo(w));
        // A change of the choice drops every condition; the display stays as the run left it.
        scegli(w, {11});
        // Dropping 11 changes the choice, so the conditions are cleared from the state and from
        // the button, while the box with the fixed number still describes the run on show.
        QVERIFY(!verde(w, "Command15"));
        QVERIFY(!w->statoCondizioni().CondizioneFisse);
        QVERIFY(combo->isVisibleTo(w));
    }

    void pariDispariEConsecutivi()
    {
        auto *w = nuovoSistema();
        scegliDa1A(w, 12);
        QCOMPARE(suDialogo([] {
            FiltroPariDispari210 *d = dialogoPariDispari(1);
            QCOMPARE(d->windowTitle(), QStringLiteral("Pari/Dispari"));
            QTest::mouseClick(d->aggiungi, Qt::LeftButton); // the preselected "0 - 10"
            // The rows of the list follow the count of even numbers, so row 5 is "5 - 5".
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
        QVERIFY(!verde(w, "Command17"));
        // The state keeps the chosen count even though the condition is off; the index is the
        // count itself, here 9.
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
        // "0 - 10" can never happen with only six odd numbers, so "5 - 5" alone accepts columns:
        // C(6,5) x C(6,5) = 6 x 6 = 36. The box below still lists both entries.
        QCOMPARE(t->model()->rowCount(), 36);
        QCOMPARE(figlio<QComboBox>(w, QStringLiteral("Combo3(1)"))->count(), 2);
        QCOMPARE(figlio<QComboBox>(w, QStringLiteral("Combo3(1)"))->currentText(), QStringLiteral("0 - 10"));
        QVERIFY(!figlio<QComboBox>(w, QStringLiteral("Combo3(3)"))->isVisibleTo(w));
        // "Annulla Condizioni" turns every condition off; the display keeps the run's conditions.
        premi(w, "Command1");
        QVERIFY(!verde(w, "Command16"));
        QVERIFY(!w->statoCondizioni().CondizionePariDispari && !w->statoCondizioni().PariDispariAmmessi[5]);
        QVERIFY(!w->statoCondizioni().ConsecutiviAmmessi[9]);
        QCOMPARE(figlio<QComboBox>(w, QStringLiteral("Combo3(1)"))->count(), 2);
        premi(w, "Command4");
        // With the conditions cancelled the same twelve numbers give the full 66 columns, and only
        // this new run takes the old condition off the display.
        QCOMPARE(t->model()->rowCount(), 66);
        QVERIFY(!figlio<QComboBox>(w, QStringLiteral("Combo3(1)"))->isVisibleTo(w));
        // An empty current list switches the condition off whatever "Attiva" shows.
        QCOMPARE(suDialogo([] {
            FiltroPariDispari210 *d = dialogoPariDispari(1);
            QVERIFY(!d->Check1->isChecked());
            QCOMPARE(d->List2->count(), 0);
            // An entry is added and "Attiva" ticked before the list is emptied, so the
            // confirmation arrives with the tick of an active condition but nothing to accept.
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
            auto *d = qobject_cast<FiltroListe *>(QApplication::activeModalWidget());
            QVERIFY(d);
            // Selecting each row in turn scrolls the list down to its last entry, as a user would
            // leave it, and the confirmation keeps the choices for the next opening.
            for (int i = 0; i < d->List1->count(); ++i) {
                d->List1->setCurrentRow(i);
                QTest::mouseClick(d->aggiungi, Qt::LeftButton);
            }
            // Lets the list finish its pending layout and scrolling before its position is read.
            QCoreApplication::processEvents();
            scorsa = d->List1->verticalScrollBar()->value() > 0;
            QTest::mouseClick(d->Command4, Qt::LeftButton);
        }, [&] { premi(w, qPrintable(pulsante)); }), QString());
        // Guards the meaning of the test: had the list never scrolled, finding it at the top later
        // would prove nothing. The flag is read out here because it was set inside the dialog
        // action.
        QVERIFY(scorsa);
        QStringList fuori;
        QCOMPARE(suDialogo([&] {
            auto *d = qobject_cast<FiltroListe *>(QApplication::activeModalWidget());
            QVERIFY(d);
            QCoreApplication::processEvents();
            // The first item must lie wholly within the visible part of each list. An empty list
            // is passed over, since it has no first item to measure, and the names of the failing
            // lists go into the final message.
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
    void condizioneApertaConVoceScelta()
    {
        QFETCH(QString, pulsante);
        auto *w = nuovoSistema();
        scegliDa1A(w, 12);
        // The first round leaves with Esc and the second with the cancel button, so the second
        // opening shows what remains after Esc.
        for (const bool conEsc : {true, false}) {
            QString scelta, aggiunta;
            bool fuoco = false;
            QCOMPARE(suDialogo([&] {
                auto *d = qobject_cast<FiltroListe *>(QApplication::activeModalWidget());
                QVERIFY(d);
                // The focus may arrive a little after the dialog shows, so the comparison is
                // retried until it holds or the time runs out.
                QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(d->List1));
                fuoco = true;
                const QList<QListWidgetItem *> scelte = d->List1->selectedItems();
                // The entry counts as chosen only if it is the single selected one and also the
                // current one; otherwise the text stays empty and the check after the dialog fails
                // with its own message.
                if (scelte.size() == 1 && scelte.first() == d->List1->currentItem())
                    scelta = scelte.first()->text();
                QTest::mouseClick(d->aggiungi, Qt::LeftButton);
                // Just one entry may be in the list. In the second round this also shows that the
                // addition abandoned with Esc was not kept.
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

    // Tab goes through a condition dialog in the order its controls are read.
    void ordineDelTabNeiDialoghi_data()
    {
        // Each expected order ends with the list it started from, so the test also covers the wrap
        // from the last control back to the first.
        QTest::addColumn<QString>("pulsante");
        QTest::addColumn<QStringList>("ordine");
        QTest::newRow("Fisse") << QStringLiteral("Command15")
                               << QStringList{"List1", "Command1(3)", "Command1(2)", "Command1(1)", "List2", "Command5(0)",
                                              "Command4", "Check1", "List1"};
        QTest::newRow("Gruppi") << QStringLiteral("Command24")
                                << QStringList{"List1", "Command1(3)", "Command1(2)", "Command1(1)", "List2", "Command2",
                                               "Command5", "Combo1", "Combo2", "List3", "Command3(0)", "Command4", "Check1",
                                               "List1"};
    }
    void ordineDelTabNeiDialoghi()
    {
        QFETCH(QString, pulsante);
        QFETCH(QStringList, ordine);
        auto *w = nuovoSistema();
        scegliDa1A(w, 12);
        QStringList visti;
        QCOMPARE(suDialogo([&] {
            auto *d = qobject_cast<FiltroListe *>(QApplication::activeModalWidget());
            QVERIFY(d);
            QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(d->List1));
            visti << QApplication::focusWidget()->objectName();
            // The starting control is already recorded, so Tab is pressed once less than there are
            // names. Each key goes to whichever control has the focus at that moment, as it does
            // for a user.
            for (int i = 1; i < ordine.size(); ++i) {
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                visti << QApplication::focusWidget()->objectName();
            }
        }, [&] { premi(w, qPrintable(pulsante)); }), QString());
        QCOMPARE(visti, ordine);
    }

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
            QVERIFY(d->List1->selectedItems().isEmpty());
            QTest::mouseClick(d->aggiungi, Qt::LeftButton); // nothing selected: nothing happens
            QCOMPARE(d->List2->count(), 0);
            for (int r : {2, 6, 11}) { // 3, 7, 12
                d->List1->setCurrentRow(r);
                QTest::mouseClick(d->aggiungi, Qt::LeftButton);
            }
            // Three numbers can score 0 to 3, so each score box offers four entries, and the index
            // of an entry is the score itself.
            QCOMPARE(d->Combo1->count(), 4);
            QTest::mouseClick(d->Command2, Qt::LeftButton); // 0 and 0
            // A minimum of 3 above a maximum of 2 is refused; lowering the minimum to 1 makes the
            // same group acceptable without entering its numbers again.
            d->Combo1->setCurrentIndex(3);
            d->Combo2->setCurrentIndex(2);
            QTest::mouseClick(d->Command2, Qt::LeftButton); // min above max
            d->Combo1->setCurrentIndex(1);
            QTest::mouseClick(d->Command2, Qt::LeftButton);
            QCOMPARE(d->voci(d->List3), QStringList{QStringLiteral("Gruppo_1")});
            QCOMPARE(d->vociGruppo(0), QStringList{QStringLiteral("-3-7-12")});
            // An accepted group empties the list of its numbers, ready for the next group.
            QCOMPARE(d->List2->count(), 0);
            d->List1->setCurrentRow(0);
            QTest::mouseClick(d->aggiungi, Qt::LeftButton);
            QCOMPARE(d->Combo1->count(), 2);
            d->Combo2->setCurrentIndex(1);
            QTest::mouseClick(d->Command2, Qt::LeftButton);
            d->Check1->setChecked(true);
            QStringList attesi{QStringLiteral("Inserire un Gruppo"), QStringLiteral("Selezionare Punteggio: Min e Max"),
                               QStringLiteral("Attenzione il Punteggio Min è superiore al Max")};
            // Three refusals in the order they were caused. The "Aggiungi" with nothing selected
            // left no message, otherwise there would be a fourth.
            QCOMPARE(c->dialoghi.testiMostrati(), attesi);
            QTest::mouseClick(d->Command4, Qt::LeftButton);
        }, [&] { premi(w, "Command24"); }), QString());
        QVERIFY(verde(w, "Command24"));
        QCOMPARE(w->statoCondizioni().QuantitaGruppi, 2);
        QVERIFY(!dialogoGruppi(1)->isVisible());
        premi(w, "Command4");
        // Groups {3,7,12} 1..2 and {1} 0..1 over 1..12: the columns missing exactly one or two of 3, 7, 12.
        auto *t = figlio<VistaSviluppo>(w, QStringLiteral("Testo"));
        // A column leaves out two of the twelve numbers. One of 3, 7, 12 and one of the other nine
        // gives 3 x 9 = 27, two of the three give 3 more: 30 in all. The group {1} with 0 to 1
        // hits cuts nothing.
        QCOMPARE(t->model()->rowCount(), 30);
        auto *l4 = figlio<QListWidget>(w, QStringLiteral("List4"));
        QCOMPARE(l4->count(), 2);
        QCOMPARE(l4->item(0)->text(), QStringLiteral("Gr_1  Punti: 1 - 2"));
        // The log is cleared so that the checks below see the messages of the group list and not
        // the refusals from the dialog.
        c->dialoghi.registro.clear();
        emit l4->itemClicked(l4->item(0));
        QCOMPARE(c->dialoghi.ultimo(), QStringLiteral("Gr_1  Punti: 1 - 2 -----> -3-7-12"));
        // The same from the keyboard: Return on the group.
        c->dialoghi.registro.clear();
        l4->setCurrentRow(1);
        l4->setFocus();
        QTest::keyClick(l4, Qt::Key_Return);
        QCOMPARE(c->dialoghi.registro.size(), 1);
        QVERIFY(c->dialoghi.ultimo().startsWith(QStringLiteral("Gr_2  Punti: 0 - 1")));
        // At the next opening the groups come back under fresh names.
        QCOMPARE(suDialogo([] {
            FiltroGruppi10 *d = dialogoGruppi(1);
            QCOMPARE(d->voci(d->List3), (QStringList{QStringLiteral("Gruppo_1"), QStringLiteral("Gruppo_2")}));
            d->List3->setCurrentRow(0);
            QTest::mouseClick(d->Command5, Qt::LeftButton);
            QCOMPARE(d->voci(d->List3), QStringList{QStringLiteral("Gruppo_2")});
            // vociGruppo(0) lists the definitions and vociGruppo(1) the minimum scores: after the
            // first group is removed the remaining minimum is 0.
            QCOMPARE(d->vociGruppo(1), QStringList{QStringLiteral("0")});
            d->reject();
        }, [&] { premi(w, "Command24"); }), QString());
        // The removal was made in a dialog then rejected, so the state still holds both groups.
        QCOMPARE(w->statoCondizioni().QuantitaGruppi, 2);
    }

    void dialogoGruppiNomiELimiti()
    {
        auto *w = nuovoSistema();
        scegliDa1A(w, 12);
        QCOMPARE(suDialogo([this] {
            FiltroGruppi10 *d = dialogoGruppi(1);
            // Builds a group from list rows, where row r is the number r + 1, and sets the scores
            // by index, which equals the score. The scores come after the numbers because the
            // entries offered depend on how many numbers are in the group.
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
            QCOMPARE(d->List2->currentRow(), 2);
            QCOMPARE(d->List2->count(), 7);
            QTest::mouseClick(d->svuota, Qt::LeftButton);
            // Emptying the group also empties the score boxes, since without numbers there are no
            // hits to offer.
            QCOMPARE(d->Combo1->count(), 0);
            gruppo({0}, 0, 1);
            gruppo({1, 2}, 2, 2);
            gruppo({3}, 1, 1);
            d->List3->setCurrentRow(1);
            QTest::mouseClick(d->Command5, Qt::LeftButton);
            // Removing the middle group does not rename the others, and the definitions lose the
            // same row, so names and numbers stay aligned.
            QCOMPARE(d->voci(d->List3), (QStringList{QStringLiteral("Gruppo_1"), QStringLiteral("Gruppo_3")}));
            QCOMPARE(d->vociGruppo(0), (QStringList{QStringLiteral("-1"), QStringLiteral("-4")}));
            gruppo({4, 5}, 1, 2);
            // The name comes from the count of groups, so after a removal the new third group is
            // again "Gruppo_3". Names can repeat; the row is what identifies a group, and the
            // message for row 2 shows -5-6.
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
        // The state numbers its groups from 1, so index 3 is the third row of the dialog and not
        // the third group ever created.
        QCOMPARE(w->statoCondizioni().DefinizioneGruppo[3], QStringLiteral("-5-6"));
        QCOMPARE(w->statoCondizioni().MinGruppo[3], 1);
        QCOMPARE(w->statoCondizioni().MaxGruppo[3], 2);
    }

    void centunesimoGruppoRifiutato()
    {
        // The dialog is used alone, without a system window and never shown: click() works on
        // hidden buttons, and the limit can be reached without an elaboration.
        FiltroGruppi10 d;
        d.List1->addItem(QStringLiteral("7"));
        for (int g = 1; g <= 101; ++g) {
            d.List1->setCurrentRow(0);
            d.aggiungi->click();
            // One number offers the scores 0 and 1. The maximum has to be set for each group,
            // because 0 and 0 is refused, and that refusal would hide the limit being tested.
            d.Combo2->setCurrentIndex(1);
            d.Command2->click();
        }
        QCOMPARE(d.List3->count(), 100);
        // The list of names and the stored definitions must stop together at 100.
        QCOMPARE(d.vociGruppo(0).size(), 100);
        QCOMPARE(c->dialoghi.testiMostrati(), QStringList{QStringLiteral("Inserire massimo 100 gruppi")});
        QCOMPARE(d.List2->count(), 1); // the refused group stays to be edited
    }

    void modificheATesto()
    {
        auto *w = nuovoSistema();
        scegliDa1A(w, 11);
        premi(w, "Command4");
        auto *t = figlio<VistaSviluppo>(w, QStringLiteral("Testo"));
        QAbstractItemModel *m = t->model();
        // Changes the second line in place, then inserts an empty one at index 3; the first line
        // is deleted below. The rows go 11, 12, 11.
        QVERIFY(m->setData(m->index(1, 0), QStringLiteral("2\t>   1-2-3-4-5-6-7-8-9-90")));
        QVERIFY(m->insertRows(3, 1));
        t->setCurrentIndex(m->index(0, 0));
        t->selectionModel()->select(m->index(0, 0), QItemSelectionModel::ClearAndSelect);
        QTest::keyClick(t, Qt::Key_Delete);
        QCOMPARE(m->rowCount(), 11);
        // What the listing writes to the work file: the lines as shown.
        QVERIFY(ScriviFileLavoro(w->colonneSviluppate(), PercorsoFileLavoro()));
        const QByteArray file = c->leggi(QStringLiteral("Impostazioni/Filen"));
        const QList<QByteArray> righe = file.split('\n');
        // With the first line gone the edited one comes first and keeps its number 2, since the
        // lines are not renumbered. The inserted empty line has moved from index 3 to index 2 and
        // is written as a bare line end.
        QCOMPARE(righe.value(0), QByteArray("2\t>   1-2-3-4-5-6-7-8-9-90\r"));
        QCOMPARE(righe.value(2), QByteArray("\r"));
        QVERIFY(file.endsWith("\r\n"));
        QCOMPARE(w->colonneSviluppate().righe(), 11);
        // Closing a window deletes the work file and frees the slot.
        premi(w, "Command13(0)");
        // The close only schedules the deletion of the window; the file and the slot are checked
        // once it has really been destroyed.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!QFile::exists(c->percorso(QStringLiteral("Impostazioni/Filen"))));
        QVERIFY(App().SistemiLiberi[1] != 0);
    }

    void dueFinestreTengonoIlProprioSviluppo()
    {
        auto *w1 = nuovoSistema();
        auto *w2 = nuovoSistema();
        scegliDa1A(w1, 11);
        // 79 is clicked last on purpose: the choice is kept in ascending order, so the first
        // column runs from 79 to 88.
        scegli(w2, {80, 81, 82, 83, 84, 85, 86, 87, 88, 89, 90, 79});
        premi(w1, "Command4");
        premi(w2, "Command4");
        // Read after the second window has run, to show that each window holds its own columns and
        // that the later run did not replace the earlier ones.
        QCOMPARE(w1->colonneSviluppate().righe(), 11);
        QCOMPARE(w2->colonneSviluppate().righe(), 66);
        QCOMPARE(w1->colonneSviluppate().riga(0), QStringLiteral("1\t>   1-2-3-4-5-6-7-8-9-10"));
        QCOMPARE(w2->colonneSviluppate().riga(0), QStringLiteral("1\t>   79-80-81-82-83-84-85-86-87-88"));
        QVERIFY(!QFile::exists(c->percorso(QStringLiteral("Impostazioni/Filen"))));
        // Closing one leaves the other's development.
        premi(w1, "Command13(0)");
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(w2->colonneSviluppate().righe(), 66);
        QCOMPARE(testo(w2, "Label1"), QStringLiteral("79 80 81 82 83 84 85 86 87 88 89 90 "));
    }

    void escChiudeLaFinestra()
    {
        auto *altra = nuovoSistema();
        auto *w = nuovoSistema();
        // The guarded pointer turns null when the window is destroyed, which tells a real close
        // from a window that is merely hidden.
        QPointer<Ortogonali10elotto> guardia(w);
        principale->activateWindow();
        // Keyboard focus needs an active top-level window, so the test waits for it before giving
        // the focus to the button.
        QVERIFY(QTest::qWaitForWindowActive(principale));
        w->SSTab1->setCurrentIndex(1);
        // The MDI area wraps the system window in a frame, which is its parent; the area activates
        // the frame, not the window inside it.
        area->setActiveSubWindow(qobject_cast<QMdiSubWindow *>(w->parentWidget()));
        auto *chiudi = figlio<QPushButton>(w, QStringLiteral("Command13(1)"));
        chiudi->setFocus();
        QTest::keyClick(chiudi, Qt::Key_Escape);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(guardia.isNull());
        // Esc must free slot 2, that of the window with the focus, and leave the other window
        // open.
        QVERIFY(App().SistemiLiberi[2] != 0);
        QVERIFY(altra->isVisible());
    }

    // The boards of the 90 numbers taken by the keyboard alone: Tab reaches them, the focused number is
    // framed, the arrows move, Space and Return toggle as a click does, with the same limit.
    void tastieraSuiTabelloni_data()
    {
        // One test serves both boards; the rows differ in page, grid, label with the chosen
        // numbers, limit (30 or 20) and colour of a chosen cell.
        QTest::addColumn<int>("pagina");
        QTest::addColumn<QString>("griglia");
        QTest::addColumn<QString>("lista");
        QTest::addColumn<int>("massimo");
        QTest::addColumn<QColor>("scelto");
        QTest::newRow("numbers of the system") << 0 << QStringLiteral("MSFlexGrid1") << QStringLiteral("Label1") << 30
                                               << QColor(0, 255, 0);
        QTest::newRow("drawn numbers") << 2 << QStringLiteral("MSFlexGrid2") << QStringLiteral("Label5") << 20
                                       << QColor(255, 0, 0);
    }
    void tastieraSuiTabelloni()
    {
        QFETCH(int, pagina);
        QFETCH(QString, griglia);
        QFETCH(QString, lista);
        QFETCH(int, massimo);
        QFETCH(QColor, scelto);
        auto *w = nuovoSistema();
        w->SSTab1->setCurrentIndex(pagina);
        auto *g = figlio<QTableWidget>(w, griglia);
        // No frame may be painted before the board has the focus, otherwise the count of frame
        // pixels after Tab would prove nothing.
        QCOMPARE(pixelDelFuoco(g), 0);
        QVERIFY2(tabFinoA(g), "Tab never reaches the board");
        QCOMPARE(QPoint(g->currentColumn(), g->currentRow()), QPoint(1, 1)); // on number 1, not on a header
        QVERIFY2(pixelDelFuoco(g) > 40, "the focused number is not framed");
        // The reverse of the conversion used by scegli: row 2, column 3 gives (2 - 1) x 10 + 3 =
        // 13.
        auto numero = [g] { return (g->currentRow() - 1) * 10 + g->currentColumn(); };
        // Space takes 1, two steps right reach 3 and Return takes it, and one step down adds 10
        // and reaches 13.
        tasto(g, Qt::Key_Space);
        tasto(g, Qt::Key_Right);
        tasto(g, Qt::Key_Right);
        tasto(g, Qt::Key_Return);
        tasto(g, Qt::Key_Down);
        QCOMPARE(numero(), 13);
        tasto(g, Qt::Key_Space);
        QCOMPARE(testo(w, qPrintable(lista)), QStringLiteral("1 3 13 "));
        QCOMPARE(g->item(2, 3)->background().color(), scelto);
        tasto(g, Qt::Key_Space); // again: dropped
        QCOMPARE(testo(w, qPrintable(lista)), QStringLiteral("1 3 "));
        QCOMPARE(g->item(2, 3)->background().color(), QColor(255, 255, 255));
        // Up to the limit along the numbers; the next one is refused as a click is.
        tasto(g, Qt::Key_Home, Qt::ControlModifier);
        // Starting from 1, step n lands on n + 1, passing from 10 to 11 at the end of a row. Once
        // 2 is added, 1 to 3 are chosen, and at n = massimo - 1 the limit is reached. The last
        // three steps are refused, so the cursor ends on a white cell.
        for (int n = 1; n <= massimo + 2; ++n) {
            tasto(g, Qt::Key_Right);
            if (n != 2) // 3 is chosen already
                tasto(g, Qt::Key_Space);
        }
        QCOMPARE(c->dialoghi.ultimo(), QStringLiteral("Inserire massimo %1 elementi").arg(massimo));
        // Reads the label back into numbers to count them: the refused keys must have neither
        // added nor dropped any.
        QCOMPARE(SceltaNumeri::leggiLista(testo(w, qPrintable(lista))).size(), massimo);
        QCOMPARE(g->item(g->currentRow(), g->currentColumn())->background().color(), QColor(255, 255, 255));
        // Leaving the board takes the frame away.
        tasto(g, Qt::Key_Tab);
        QVERIFY(!g->hasFocus());
        QCOMPARE(pixelDelFuoco(g), 0);
    }

    void chiusuraSenzaSviluppoSenzaMessaggi()
    {
        auto *w = nuovoSistema();
        // No run has taken place, so there is no development file, and closing the window must not
        // ask or report anything.
        QVERIFY(App().FileSviluppo.isEmpty());
        w->close();
        QVERIFY(c->dialoghi.registro.isEmpty());
    }
};

// The moc output is included after this line because the class with Q_OBJECT is declared in a
// source file and not in a header; without it the meta-object code would be missing at link time.
ZENTROVA_TEST_MAIN(TestFinestraSistema)
#include "test_sistemi_finestra.moc"
