// Start-up, closing, the shared small windows and the store of a new draw, over a temporary program folder.
#include "ProvaFinestre.h"
#include "CartellaProva.h"
#include "core/ArchivioFile.h"
#include "core/Conferma.h"
#include "core/ControlloArchivio.h"
#include "core/ConfermaArchiviazione.h"
#include "core/Esplosione.h"
#include "core/FileSicuro.h"
#include "core/FinestrePiccole.h"
#include "core/Impostazioni.h"
#include "core/Loading.h"
#include "core/RegistroFinestre.h"
#include "core/Stato.h"
#include "principale/About.h"
#include "principale/MDIForm1.h"
#include <QCloseEvent>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QHostInfo>
#include <QLabel>
#include <QMdiSubWindow>
#include <QProgressBar>
#include <QRawFont>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <algorithm>
#include <memory>

namespace {
// Stands for a window with unsaved work: while rifiuta is true it ignores its close event, so
// QWidget::close() returns false and the window stays. The test of refused closing registers it as
// a child window and later flips the flag to let it go.
class FinestraOstinata : public QWidget
{
public:
    // True from the start, so a fresh instance blocks closing until the test sets this to false.
    // dopoProva() deletes the main window directly, which needs no consent from this widget.
    bool rifiuta = true;
    void closeEvent(QCloseEvent *e) override { rifiuta ? e->ignore() : e->accept(); }
};

// Gathers the texts of the labels at any depth under the status bar, found by its object name
// StatusBar1. The bar must exist under that name, as the result of findChild is used at once.
// Callers should not rely on which panel a text comes from.
QStringList testiBarraStato(QMainWindow *m)
{
    QStringList out;
    for (QLabel *l : m->findChild<QStatusBar *>(QStringLiteral("StatusBar1"))->findChildren<QLabel *>())
        out << l->text();
    return out;
}
}

// Each test builds its own temporary program folder and main window through apri(), or by hand
// where the folder must be damaged first, and dopoProva() takes both down. The program's state is
// reached through App() and Finestre(), which are shared by the tests, so what a test leaves set
// there matters to the next one. Message boxes go to the folder's dialoghi object, which holds
// queued answers and a record of what was shown.
class TestAvvio : public ProvaFinestre
{
    Q_OBJECT
protected:
    void dopoProva() override;

private slots:
    // Qt Test runs the private slots in the order they are declared. A slot ending in _data is not
    // a test: it supplies the rows for the slot of the same name without the suffix.
    void captionEStatoSullArchivioReale();
    void archivioVuotoNonFallisce();
    void chiusuraRifiutataMentreArchivioOccupato();
    void chiusuraRifiutataDaUnaFinestra();
    void chiusuraAccettata();
    void passiDellEsplosione_data();
    void passiDellEsplosione();
    void esplosioneNelSuoSecondo_data();
    void esplosioneNelSuoSecondo();
    void loadingAzzeraEFerma();
    void confermaENotifica();
    void aboutEInfoDiSistema();
    void archiviazioneRiuscita();
    void archiviazioneRifiutata();
    void archiviazioneFallitaLasciaIFile();
    void riparazioniAllAvvio_data();
    void riparazioniAllAvvio();

private:
    // Owns the temporary folder and the recorded dialogs. It must outlive the main window, which
    // works on its files, so dopoProva() releases it last.
    std::unique_ptr<CartellaProva> m_cartella;
    // A QPointer turns null by itself if the window is destroyed elsewhere, so the clean-up cannot
    // delete it twice.
    QPointer<MDIForm1> m_principale;
    MDIForm1 *apri(CartellaProva::Archivio a = CartellaProva::ArchivioReale);
};

// The folder comes first because the window's constructor takes its path. The returned pointer is
// only for use in the test: m_principale keeps track of the window and dopoProva() deletes it.
MDIForm1 *TestAvvio::apri(CartellaProva::Archivio a)
{
    m_cartella = std::make_unique<CartellaProva>(a);
    m_principale = new MDIForm1(m_cartella->cartella());
    // Turned off before the window can be shown or closed. Closing still leaves the smallest
    // region as the mask, which chiusuraAccettata() relies on.
    m_principale->impostaAnimazione(false);
    m_principale->show();
    return m_principale;
}

// Takes everything down in dependency order: child windows, main window, small windows, pending
// deletions, folder. It must also work after a failed check, since QCOMPARE and QVERIFY return
// from the test at once and skip its own last lines.
void TestAvvio::dopoProva()
{
    if (m_principale) {
        // The main window refuses to close while this is set, and some tests end with it still at
        // 1. Clearing it keeps the value from reaching the next test.
        App().ArchivioOccupato = 0;
        // Child windows are closed while the main window that holds them still exists.
        Finestre().chiudiTutte();
        delete m_principale;
    }
    // Loading and Conferma are reached through their own static functions, not through the main
    // window, so they are dealt with even when m_principale is already null.
    Loading::chiudiSeAperto();
    if (Conferma::corrente())
        Conferma::corrente()->close();
    // Widgets closed with deleteLater() are destroyed only when this event is delivered, and no
    // event loop is running here to do it. The null receiver means all objects; it is done before
    // the folder goes so that no window is left over from this test.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Last, once no window is left that could still use the files.
    m_cartella.reset();
}

// Checks what the constructor loads from the real archive and settings. The search interval 10704
// to 10913 counts both ends, so it spans 10913 - 10704 + 1 = 210 draws.
void TestAvvio::captionEStatoSullArchivioReale()
{
    MDIForm1 *m = apri();
    QCOMPARE(m->windowTitle(), QStringLiteral("  Zentrova  Versione 1.10"));
    QCOMPARE(App().TotaleEstrazioni, 10913);
    QCOMPARE(App().EstrazioneCorrente, 10913);
    // The expected numbers are written as qint16 because QCOMPARE wants the same type on both
    // sides. The int(...) casts further down serve the same purpose.
    QCOMPARE(App().DatiEstrazione.Giorno, qint16(21));
    QCOMPARE(App().DatiEstrazione.Anno, qint16(2026));
    QCOMPARE(App().EstrazioneIniziale, 10704); // from the shipped settings
    QCOMPARE(int(App().EstrazioneFinale), 10913);
    QCOMPARE(int(App().QuantitaSpoglio), 14);
    QCOMPARE(App().DimensioneMarcatore, QStringLiteral("15"));
    // The separator keeps neighbouring panels apart: without it "109" followed by "13" would read
    // as 10913 and pass by accident.
    const QString stato = testiBarraStato(m).join(QLatin1Char('|'));
    QVERIFY2(stato.contains(QLatin1String("21/8/2026")), qPrintable(stato)); // panel 3: no leading zeros
    QVERIFY2(stato.contains(QLatin1String("10913")), qPrintable(stato));
}

// With no draws the window must still open, and the search interval must still be in order. The
// exact ends are left open; only start <= end is required, so code that walks the interval never
// meets it reversed.
void TestAvvio::archivioVuotoNonFallisce()
{
    apri(CartellaProva::ArchivioVuoto);
    QCOMPARE(App().TotaleEstrazioni, 0);
    QVERIFY(App().EstrazioneIniziale <= App().EstrazioneFinale);
}

// An entry in progress blocks closing. The flag is left at 1 on purpose here, since dopoProva()
// clears it before deleting the window.
void TestAvvio::chiusuraRifiutataMentreArchivioOccupato()
{
    MDIForm1 *m = apri();
    App().ArchivioOccupato = 1;
    QVERIFY(!m->close());
    QVERIFY(m->isVisible());
    QVERIFY(m_cartella->dialoghi.registro.isEmpty()); // refused without a message
}

// One child window that will not close must stop both ways of closing: the main window's own
// close() and ChiudiFinestre(). Once the child gives in, the same call goes through.
void TestAvvio::chiusuraRifiutataDaUnaFinestra()
{
    MDIForm1 *m = apri();
    // Registers a name with a function that makes the window. The function is to run on the first
    // mostra() only; the second must find the window already open.
    Finestre().registra(QStringLiteral("Ostinata"), [] { return new FinestraOstinata; });
    // The static_cast holds because the function registered under this name just above makes
    // nothing but a FinestraOstinata.
    auto *f = static_cast<FinestraOstinata *>(Finestre().mostra(QStringLiteral("Ostinata")));
    QVERIFY(f);
    QVERIFY(Finestre().mostra(QStringLiteral("Ostinata")) == f); // shown again, never a second copy
    QVERIFY(qobject_cast<QMdiSubWindow *>(f->parentWidget())); // a child of the main window
    QVERIFY(!m->close());
    QVERIFY(m->isVisible());
    // The refusal is also reported by the return value, so a caller can stop what it meant to do
    // after closing the windows. The child must still be registered as open afterwards.
    QVERIFY(!m->ChiudiFinestre());
    QVERIFY(Finestre().aperta(QStringLiteral("Ostinata")));
    f->rifiuta = false;
    QVERIFY(m->ChiudiFinestre());
    // Delivers the pending deletion by hand, so that the registry is asked after the closed window
    // is really destroyed.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!Finestre().aperta(QStringLiteral("Ostinata")));
    // Closing the windows also leaves the stop flag up, to end a computation that may be running.
    // Loading::apri() lowers it again for the next one.
    QVERIFY(App().InterrompiElaborazione);
}

void TestAvvio::chiusuraAccettata()
{
    MDIForm1 *m = apri();
    QVERIFY(m->close());
    QVERIFY(!m->mask().isEmpty()); // the animation left the last, smallest region
    // The last step runs from 86 to 258 in both directions. QRect::right() is left + width - 1, so
    // 86 + 172 - 1 = 257.
    QCOMPARE(m->mask().boundingRect().right(), 257);
}

void TestAvvio::passiDellEsplosione_data()
{
    QTest::addColumn<int>("passo");
    // QRect takes a width and a height, so the last two numbers are differences of edges. In the
    // first row the right edge is -688 + 1720 = 1032.
    QTest::addColumn<QRect>("atteso"); // left, top, right, bottom as QRect(l, t, r-l, b-t)
    // The four rows share the centre (172, 172): (-688 + 1032) / 2, (-679 + 1023) / 2 and (86 +
    // 258) / 2 all give 172. The region therefore shrinks in place, from a half width of 860 to
    // one of 86.
    QTest::newRow("1") << 1 << QRect(-688, -688, 1720, 1720);
    // Same region as step 1: the first change comes at step 12, where each edge moves in by 9.
    QTest::newRow("11") << 11 << QRect(-688, -688, 1720, 1720);
    QTest::newRow("12") << 12 << QRect(-679, -679, 1702, 1702);
    QTest::newRow("101") << 101 << QRect(86, 86, 172, 172);
}

// Turns a step into its scale and the scale into clipping edges, without a window. Steps count
// from 1 while the list counts from 0, so step 101 reads scale[100], the last entry.
void TestAvvio::passiDellEsplosione()
{
    QFETCH(int, passo);
    QFETCH(QRect, atteso);
    const QVector<float> scale = scaleEsplosione();
    QCOMPARE(scale.size(), 101);
    const RegioneRitaglio r = regioneRitaglio(scale[passo - 1]);
    // The region holds four edges; they are turned into position and size to match the rows. For
    // the last row 258 - 86 = 172.
    QCOMPARE(QRect(r.sinistra, r.alto, r.destra - r.sinistra, r.basso - r.alto), atteso);
}

// Rows pair the cost of drawing one step with the number of steps that should be drawn. At 30 ms,
// draws starting at 0, 30 and so on up to 990 make 34, and the closing smallest step makes 35. At
// 250 ms, draws starting at 0, 250, 500 and 750 make 4, plus the last one makes 5.
void TestAvvio::esplosioneNelSuoSecondo_data()
{
    QTest::addColumn<int>("costoPasso"); // milliseconds the screen takes to draw one step
    QTest::addColumn<int>("passiAttesi");
    QTest::newRow("fast screen: every step") << 0 << 101;
    QTest::newRow("slow screen: fewer steps") << 30 << 35;
    QTest::newRow("very slow screen") << 250 << 5;
}

void TestAvvio::esplosioneNelSuoSecondo()
{
    // On a clock of its own: the animation lasts its second whatever drawing a step costs, always
    // ends on the smallest step, and never goes back to a larger one.
    QFETCH(int, costoPasso);
    QFETCH(int, passiAttesi);
    // The only clock in this test, in milliseconds. No real time passes, so the result does not
    // depend on the speed or load of the machine.
    qint64 ora = 0;
    QVector<float> disegnati;
    // The three functions draw a step, tell the time and wait. Drawing notes the scale and moves
    // the clock by the step's cost; waiting moves it by the time asked for.
    eseguiEsplosione([&](float s) { disegnati << s; ora += costoPasso; }, [&] { return ora; },
                     [&](qint64 ms) { ora += ms; });
    // The allowance grows with the cost of a step. At 30 ms the limit is 1070 and the 35 draws
    // alone take 1050, so at most 20 ms may go in waiting; at 250 ms the limit is 1510 and the 5
    // draws take 1250.
    QVERIFY2(ora <= 1010 + 2 * costoPasso, qPrintable(QString::number(ora))); // at most the last step late
    QCOMPARE(disegnati.size(), passiAttesi);
    QCOMPARE(disegnati.first(), scaleEsplosione().first());
    QCOMPARE(disegnati.last(), scaleEsplosione().last());
    // Read backwards, the scales must be in ascending order, so read forwards they never grow.
    // Equal neighbours pass, as is_sorted only rejects a real step back.
    QVERIFY(std::is_sorted(disegnati.crbegin(), disegnati.crend()));
}

// Follows one computation from opening the progress window to stopping it. Opening must clear an
// old stop request, or the new run would end at once; the button must raise it again and close the
// window.
void TestAvvio::loadingAzzeraEFerma()
{
    MDIForm1 *m = apri();
    App().InterrompiElaborazione = true; // left over from an earlier run
    // Puts the main window in the state of a caller that disables it during a run, so the last
    // check can see it enabled again.
    m->setEnabled(false);
    // The argument is the full length of the progress bar, so the value 20 set below means 20 of
    // 50.
    Loading *l = Loading::apri(50);
    QVERIFY(!App().InterrompiElaborazione);
    QCOMPARE(l->ProgressBar1->maximum(), 50);
    l->impostaValore(20);
    QCOMPARE(l->ProgressBar1->value(), 20);
    QCOMPARE(l->Command27->toolTip(), QStringLiteral("Termina Elaborazione"));
    QTest::mouseClick(l->Command27, Qt::LeftButton);
    QVERIFY(App().InterrompiElaborazione);
    // The click closes the window, but its deletion may still be queued; it is delivered before
    // corrente() is asked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!Loading::corrente());
    QVERIFY(m->isEnabled()); // closing enables the main window even if the caller did not disable it
}

// Covers the notice shown after an update: it blocks the main window while open and gives it back,
// with the keyboard, when its button is clicked. The palette rounding is checked here too, though
// it needs no window.
void TestAvvio::confermaENotifica()
{
    MDIForm1 *m = apri();
    mostraConferma();
    Conferma *c = Conferma::corrente();
    QVERIFY(c && c->isVisible());
    QCOMPARE(c->Label1->text(), QStringLiteral("Aggiornamento Eseguito"));
    QVERIFY(!m->isEnabled());
    QCOMPARE(c->Timer1->interval(), 500);
    // Calls the blink step directly instead of waiting half a second for the timer. Nothing is
    // compared afterwards; the call only has to run.
    c->lampeggia();
    QTest::mouseClick(c->Command1, Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!Conferma::corrente());
    QVERIFY(m->isEnabled());
    // The main window has the keyboard again, with or without a window manager.
    QTRY_COMPARE(QApplication::activeWindow(), m);
    // Rounding half up would give 8 here as well. The next check is the one that tells the two
    // rules apart: 2.5 must give 2, not 3.
    QCOMPARE(indicePalette(0.5, 15), 8);  // 7.5: halves go to the even neighbour
    QCOMPARE(indicePalette(0.25, 10), 2); // 2.5 -> 2
    // 0.9999 * 15 = 14.9985 rounds to 15, so the index can equal the second argument. A palette
    // used with it needs that many entries plus one.
    QCOMPARE(indicePalette(0.9999, 15), 15);
}

// Opens the About box, then checks its version line, its width, the system information message and
// closing by Escape. The end of the test checks the numbers behind the shaded title without
// drawing it.
void TestAvvio::aboutEInfoDiSistema()
{
    MDIForm1 *m = apri();
    mostraAbout();
    About *box = nullptr;
    // The box is looked for by type among the top-level widgets. If several were open, the last
    // one found would be used.
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *b = qobject_cast<About *>(w))
            box = b;
    QVERIFY(box);
    QCOMPARE(box->windowTitle(), QStringLiteral("About Velmora2000"));
    // Only the end of the line is fixed, so the name in front of it is not checked here.
    QVERIFY(About::rigaVersione().endsWith(QLatin1String(" Ver. 1.10")));
    // The program's version line, drawn in the face that stands in for "Impact", shows whole, the
    // shadow copies (one pixel left each) included.
    const QFont impact(QStringLiteral("Impact"), 28);
    // Asks the font really chosen for this request whether it has the letter, so that a face
    // lacking lower-case glyphs does not slip through.
    QVERIFY(QRawFont::fromFont(impact).supportsCharacter(QLatin1Char('z')));
    // 30 is the left start of the text, the same value given to passiTesto3D() below. The copies
    // drawn further left need no extra room on the right.
    QVERIFY(30 + QFontMetrics(impact).horizontalAdvance(QStringLiteral("zentrova Ver. 1.10")) <= box->width());
    QVERIFY(!m->isEnabled());
    QTest::mouseClick(box->cmdSysInfo, Qt::LeftButton);
    QCOMPARE(m_cartella->dialoghi.ultimo(), QStringLiteral("System Information Is Unavailable At This Time"));
    // Escape must close the box just as a button would, and closing it must enable the main window
    // again.
    QTest::keyClick(box, Qt::Key_Escape);
    QVERIFY(m->isEnabled());
    // Ten moves make eleven steps, counting the starting one. Each goes one pixel left and one
    // down, so step 10 is at 30 - 10 = 20 and 61 + 10 = 71, while red climbs from 100 at step 0 to
    // 180.
    const auto passi = passiTesto3D(30, 61, 10, 100, 10, 180);
    QCOMPARE(passi.size(), 11);
    QCOMPARE(passi[10].x, 20);
    QCOMPARE(passi[10].y, 71);
    // The extra parentheses are needed: the preprocessor would otherwise split the braces at their
    // commas and see too many arguments for QCOMPARE.
    QCOMPARE((QVector<int>{passi[10].rosso, passi[10].verde, passi[10].blu}), (QVector<int>{180, 90, 255}));
    QCOMPARE(passi[0].rosso, 100);
}

// Builds a valid draw for the day after the last one archived, 21/8/2026. Ten groups of five
// numbers come out as 1 to 5, 6 to 10 and so on up to 46 to 50, so no number repeats and a
// misplaced group would show.
static RecordEstrazione nuovaEstrazione()
{
    QVector<int> n;
    for (int w = 0; w < 10; ++w)
        for (int p = 1; p <= 5; ++p)
            n << (w * 5 + p);
    return estrazione(22, 8, 2026, n);
}

// The whole path of a confirmed draw: question, both archive files, settings, counters in App(),
// notice. The data must be in App() and the answer queued before the call, because
// ConfermaArchiviazione() takes no draw as an argument and asks its question while it runs.
void TestAvvio::archiviazioneRiuscita()
{
    apri();
    Stato &s = App();
    s.DatiEstrazione = nuovaEstrazione();
    // The record carries its own draw number, 10914, which is the current total of 10913 plus one.
    s.DatiNazionale = RecordNazionale{22, 8, 2026, 10914, {1, 2, 3, 4, 5}};
    s.ArchivioOccupato = 1;
    // Unchecked beforehand, so that finding it checked at the end proves that archiving did it.
    FinestraPrincipale()->findChild<QAction *>(QStringLiteral("mnuDisplay"))->setChecked(false);
    m_cartella->dialoghi.risposte = {Risposta::Si};
    QVERIFY(ConfermaArchiviazione(2));
    QCOMPARE(m_cartella->dialoghi.testiMostrati().first(), QStringLiteral("Archiviare Estrazione ?"));
    QCOMPARE(s.TotaleEstrazioni, 10914);
    QCOMPARE(s.ArchivioOccupato, quint8(0));
    // Both ends of the search interval move by one, from 10704-10913 to 10705-10914, so it keeps
    // its 210 draws.
    QCOMPARE(s.EstrazioneIniziale, 10705);
    QCOMPARE(int(s.EstrazioneFinale), 10914);
    QVERIFY(m_cartella->leggi(QStringLiteral("Impostazioni/Velmora.ini")).startsWith("EstrazioneIniziale=10705\r\n"));
    QVERIFY(!QFileInfo::exists(m_cartella->percorso(QStringLiteral("Archivio.giornale")))); // the settings hold the start
    // Each draw takes 106 bytes, so the file must be exactly 1156884 bytes long; a partial record
    // or a double append would change that.
    QCOMPARE(m_cartella->leggi(QStringLiteral("Archivio/Lotto.dat")).size(), 106 * 10914);
    // This file starts later: its first record belongs to draw 7440, hence the 7439 taken off.
    // 10914 - 7439 = 3475 records of 18 bytes make 62550 bytes.
    QCOMPARE(m_cartella->leggi(QStringLiteral("Archivio/Nazionale.dat")).size(), 18 * (10914 - 7439));
    RecordNazionale n;
    // Read back by draw number rather than by position, which also checks that the offset of 7439
    // is applied the same way in reading and writing.
    QVERIFY(ArchivioFile::leggiEstrazioneNazionale(s.PercorsoNazionale, 10914, n));
    QCOMPARE(int(n.Numeri[4]), 5);
    QVERIFY(Conferma::corrente());
    QVERIFY(FinestraPrincipale()->findChild<QAction *>(QStringLiteral("mnuDisplay"))->isChecked());
}

// Two refusals in a row: the user answers no, then the call gets 1 instead of 2 and reports data
// that do not conform. Neither may touch the archive, and after the first the entry is still in
// progress, so the user can go on with it.
void TestAvvio::archiviazioneRifiutata()
{
    apri();
    const QByteArray prima = m_cartella->leggi(QStringLiteral("Archivio/Lotto.dat"));
    App().DatiEstrazione = nuovaEstrazione();
    App().DatiNazionale = RecordNazionale{22, 8, 2026, 10914, {1, 2, 3, 4, 5}};
    App().ArchivioOccupato = 1;
    m_cartella->dialoghi.risposte = {Risposta::No};
    QVERIFY(!ConfermaArchiviazione(2));
    QCOMPARE(m_cartella->dialoghi.ultimo(), QStringLiteral("Archiviare Estrazione ?"));
    QCOMPARE(App().ArchivioOccupato, quint8(1));
    QCOMPARE(App().TotaleEstrazioni, 10913);
    QVERIFY(!ConfermaArchiviazione(1));
    QCOMPARE(m_cartella->dialoghi.ultimo(), QStringLiteral("I dati non sono conformi"));
    QCOMPARE(m_cartella->dialoghi.registro.last().icona, IconaMessaggio::Avviso);
    // Compared once, after both calls, so it covers the two refusals together.
    QCOMPARE(m_cartella->leggi(QStringLiteral("Archivio/Lotto.dat")), prima);
    App().ArchivioOccupato = 0;
}

// Makes the write of the second archive file fail and checks that the first one is not left
// changed. The two files must always hold matching draws, so a new record in Lotto.dat alone would
// be a damaged archive.
void TestAvvio::archiviazioneFallitaLasciaIFile()
{
    apri();
    const QByteArray lotto = m_cartella->leggi(QStringLiteral("Archivio/Lotto.dat"));
    const QByteArray ini = m_cartella->leggi(QStringLiteral("Impostazioni/Velmora.ini"));
    // The file has to go first: mkpath() cannot make a folder where a file of that name stands.
    QFile::remove(App().PercorsoNazionale);
    QDir().mkpath(App().PercorsoNazionale); // the second file cannot be written
    App().DatiEstrazione = nuovaEstrazione();
    App().DatiNazionale = RecordNazionale{22, 8, 2026, 10914, {1, 2, 3, 4, 5}};
    App().ArchivioOccupato = 1;
    m_cartella->dialoghi.risposte = {Risposta::Si};
    QVERIFY(!ConfermaArchiviazione(2));
    // Compared byte by byte with the copy taken before, so even a change that keeps the size would
    // be seen.
    QCOMPARE(m_cartella->leggi(QStringLiteral("Archivio/Lotto.dat")), lotto);
    QCOMPARE(m_cartella->leggi(QStringLiteral("Impostazioni/Velmora.ini")), ini);
    QCOMPARE(App().TotaleEstrazioni, 10913);
    QCOMPARE(App().ArchivioOccupato, quint8(1)); // the entry stays
    // Only the opening words are fixed; the rest of the message is free to vary with the cause.
    QVERIFY(m_cartella->dialoghi.ultimo().startsWith(QLatin1String("Archiviazione non eseguita")));
    QCOMPARE(m_cartella->dialoghi.registro.last().icona, IconaMessaggio::Errore);
    QVERIFY(!Conferma::corrente());
    App().ArchivioOccupato = 0;
}

// What a crash or a damaged archive left is settled or told before the archive is read.
void TestAvvio::riparazioniAllAvvio_data()
{
    // A key, not a description: riparazioniAllAvvio() matches this text to choose the damage to
    // make. After the prefixes "collegata " and "file " comes the real name of the folder to
    // replace, so these keys must change in both places together.
    QTest::addColumn<QString>("guasto");
    // A part of the one message expected, not always the whole of it. Markers such as %1 stay open
    // here where the value is a path, since the temporary folder is made only when the row runs.
    QTest::addColumn<QString>("messaggio");
    // The number of draws that must be loaded after the start, whether or not something was
    // repaired.
    QTest::addColumn<int>("estrazioni");
    QTest::addColumn<int>("inizio"); // the start of the search interval after the start; 0: not looked at
    QTest::newRow("swap cut between its renames") << "swap" << QStringLiteral("è stata rimessa la cartella precedente") << 10913 << 10704;
    // 10913 - 7439 = 3474 records are needed, and cutting one leaves 3473. The draws of Lotto.dat
    // are still loaded, so the total stays at 10913.
    QTest::newRow("Nazionale.dat one record short") << "nazionale"
                                                    << QStringLiteral("Nazionale.dat contiene 3473 record, le 10913 estrazioni "
                                                                      "di Lotto.dat ne richiedono 3474")
                                                    << 10913 << 10704;
    QTest::newRow("no Archivio folder") << "senza archivio" << QStringLiteral("La cartella Archivio non esiste") << 0 << 0;
    // The date is wrong but the record is complete, so it is told and still counted: 10914 draws.
    // Here %1 is today's date for the tests, known already, and is filled in on the spot.
    QTest::newRow("a draw dated 01/08/2036") << "futura"
                                             << QStringLiteral("Lotto.dat: l'estrazione N° 10914 del 01/08/2036 è posteriore "
                                                               "alla data di oggi (%1)")
                                                    .arg(OggiDelleProve.toString(QStringLiteral("dd/MM/yyyy")))
                                             << 10914 << 10704;
    // Killed after both archive files were replaced, before the settings file took the interval's new start.
    QTest::newRow("new draw stored, settings not written") << "accodata"
                                                           << QStringLiteral("L'inizio dell'intervallo di ricerca dopo "
                                                                             "l'ultima estrazione archiviata (estrazione "
                                                                             "N° 10705), che non era stato salvato, è "
                                                                             "stato salvato ora")
                                                           << 10914 << 10705;
    // An own folder replaced by a link to a folder elsewhere: named, and nothing read or written through it.
    const QString collegata = QStringLiteral("La cartella %1 è un collegamento a %2: il programma lavora solo sulle "
                                             "cartelle che stanno nella sua cartella e non legge né scrive nulla "
                                             "attraverso il collegamento.\n");
    // An archive behind a link counts as empty, so no draws are expected even though the files are
    // intact at the other end.
    QTest::newRow("Archivio a link") << "collegata Archivio" << collegata + QStringLiteral("L'archivio delle estrazioni risulta vuoto")
                                     << 0 << 0;
    // The archive is untouched and loads in full. The start of the interval is not looked at,
    // because the settings file can only be reached through the link.
    QTest::newRow("Impostazioni a link") << "collegata Impostazioni"
                                         << collegata + QStringLiteral("Il programma usa le impostazioni predefinite")
                                         << 10913 << 0;
    // The program's own passing folder: the link is only to go (a real folder there is the program's to empty).
    QTest::newRow("ArchivioPrecedente a link") << "collegata ArchivioPrecedente"
                                               << collegata + QStringLiteral("Il ripristino di un backup e il prelievo "
                                                                             "dell'archivio dal Web non si possono eseguire.\n"
                                                                             "Eliminare il collegamento (%3): la cartella a "
                                                                             "cui porta resta com'è")
                                               << 10913 << 10704;
    // A swap's leftover that also holds a file of the user's: only the archive files and their copies go.
    QTest::newRow("ArchivioPrecedente with a file of the user's")
        << "precedente dell'utente"
        << QStringLiteral("La cartella ArchivioPrecedente, dove il programma tiene la vecchia cartella Archivio mentre la "
                          "sostituisce, conteneva anche ciò che il programma non vi aveva messo (lettera.txt): i file che vi "
                          "aveva lasciato sono stati eliminati e il resto è stato messo da parte, così com'era, nella "
                          "cartella ArchivioPrecedente.danneggiato.")
        << 10913 << 10704;
    QTest::newRow("Backup a link") << "collegata Backup" << collegata + QStringLiteral("I backup automatici non vengono")
                                   << 10913 << 10704;
    // The computer's clock set back before the last draw: the archive reads as invalid, and the clock is
    // named first, before any remedy that would lose good draws.
    QTest::newRow("clock set back") << "orologio"
                                    << QStringLiteral("Lotto.dat: l'estrazione N° 10913 del 21/08/2026 è posteriore alla "
                                                      "data di oggi (19/08/2026)\nControllare prima la data del computer, "
                                                      "che risulta il 19/08/2026: se è sbagliata, basta correggerla e "
                                                      "riavviare il programma.\nSe invece")
                                    << 10913 << 10704;
    // A settings file without the lines its writers rewrite is set aside; the defaults take its place.
    QTest::newRow("empty settings file") << "impostazioni vuote"
                                         << QStringLiteral("Le impostazioni non sono state lette:\nil file Velmora.ini non "
                                                           "contiene nessuna delle impostazioni del programma.\nIl file è "
                                                           "stato messo da parte come Velmora.ini.danneggiato")
                                         << 10913 << 0;
    // A file lacking two keys keeps every other value; the two take their defaults.
    QTest::newRow("settings file lacking two keys") << "impostazioni senza due chiavi"
                                                    << QStringLiteral("Nel file delle impostazioni Velmora.ini mancavano le "
                                                                      "righe Spoglio, 10Punto: valgono i valori predefiniti "
                                                                      "(Spoglio=14, 10Punto=15)")
                                                    << 10913 << 10704;
    // A new draw's start waiting in the journal, and no settings file: the start makes one that holds it.
    QTest::newRow("new draw stored, no settings file") << "accodata senza impostazioni"
                                                       << QStringLiteral("Il file delle impostazioni Velmora.ini non c'era: è "
                                                                         "stato creato con le impostazioni predefinite e con "
                                                                         "l'inizio dell'intervallo di ricerca dopo l'ultima "
                                                                         "estrazione archiviata (estrazione N° 10705).")
                                                       << 10914 << 10705;
    // The waiting start and a settings file without its line: one repair, one message, and the session
    // runs from the waiting start (the other missing lines take their defaults; an empty file is set aside).
    const QString salvataOra = QStringLiteral("L'inizio dell'intervallo di ricerca dopo l'ultima estrazione archiviata "
                                              "(estrazione N° 10705), che non era stato salvato, è stato salvato ora nel "
                                              "file delle impostazioni Velmora.ini");
    // Unlike the plain "accodata" row, there is no old line to change here, so the waiting start
    // must be added as a new line.
    QTest::newRow("new draw stored, settings lacking its start line")
        << "accodata senza riga" << salvataOra + QStringLiteral(", dove mancava la riga EstrazioneIniziale: le righe mancanti "
                                                                "sono state aggiunte e le altre impostazioni sono rimaste "
                                                                "com'erano; il file com'era prima è conservato come "
                                                                "Velmora.ini.danneggiato.")
        << 10914 << 10705;
    QTest::newRow("new draw stored, settings lacking its start and Backup lines")
        << "accodata senza due righe" << salvataOra + QStringLiteral(", dove mancava la riga EstrazioneIniziale (mancava anche la "
                                                                     "riga Backup, che ha ora il valore predefinito: Backup=0)")
        << 10914 << 10705;
    // The empty file gives way to a new one made from the defaults, but the start must be the
    // waiting 10705 and not the default.
    QTest::newRow("new draw stored, empty settings file")
        << "accodata impostazioni vuote" << salvataOra + QStringLiteral(", nuovo, con le impostazioni predefinite: il file che "
                                                                        "c'era non è stato letto (il file Velmora.ini non "
                                                                        "contiene nessuna delle impostazioni del programma) ed è "
                                                                        "stato messo da parte come Velmora.ini.danneggiato.")
        << 10914 << 10705;
    // Something else than a folder at ArchivioPrecedente: told, and left as it is.
    QTest::newRow("a file at ArchivioPrecedente") << "precedente file"
                                                  << QStringLiteral("Al posto della cartella ArchivioPrecedente, che il "
                                                                    "programma crea da sé mentre sostituisce la cartella "
                                                                    "Archivio, c'è un file: il programma non lo usa e non lo "
                                                                    "elimina.\nIl ripristino di un backup e il prelievo")
                                                  << 10913 << 10704;
    // A file at Impostazioni or Backup: named with what does not work, and left as it is.
    const QString fileAlPosto = QStringLiteral("Al posto della cartella %1 c'è un file: il programma non lo usa e non lo "
                                               "elimina.\n");
    QTest::newRow("a file at Impostazioni") << "file Impostazioni"
                                            << fileAlPosto + QStringLiteral("Il programma usa le impostazioni predefinite e "
                                                                            "non può salvarle; le serie, le tabelle personali, "
                                                                            "la contabilità e i sistemi ridotti non sono "
                                                                            "disponibili.\nSpostare altrove il file (%2), "
                                                                            "creare al suo posto una cartella %1 e riavviare "
                                                                            "il programma.")
                                            << 10913 << 0;
    QTest::newRow("a file at Backup") << "file Backup"
                                      << fileAlPosto + QStringLiteral("I backup automatici non vengono eseguiti e i backup di "
                                                                      "quella cartella non sono elencati.\nSpostare altrove il "
                                                                      "file (%2), creare al suo posto una cartella %1 e "
                                                                      "riavviare il programma.")
                                      << 10913 << 10704;
    // The archive files left only in ArchivioPrecedente, beside an empty Archivio: they go back.
    QTest::newRow("the archive only in ArchivioPrecedente") << "archivio nel precedente"
                                                            << QStringLiteral("La cartella Archivio non conteneva i file "
                                                                              "dell'archivio delle estrazioni, che erano "
                                                                              "rimasti nella cartella ArchivioPrecedente: sono "
                                                                              "stati rimessi nella cartella Archivio (Lotto.dat, "
                                                                              "Nazionale.dat).")
                                                            << 10913 << 10704;
    // One archive file left only in ArchivioPrecedente, beside the other in Archivio: it goes back, never deleted.
    QTest::newRow("Lotto.dat only in ArchivioPrecedente") << "lotto nel precedente"
                                                          << QStringLiteral("La cartella Archivio non conteneva Lotto.dat, file "
                                                                            "dell'archivio delle estrazioni che era rimasto nella "
                                                                            "cartella ArchivioPrecedente: è stato rimesso nella "
                                                                            "cartella Archivio.")
                                                          << 10913 << 10704;
    // A link to a file in the place of ArchivioPrecedente is told as that.
    QTest::newRow("ArchivioPrecedente a link to a file") << "precedente collegato a un file"
                                                         << QStringLiteral("La cartella ArchivioPrecedente è un collegamento a un "
                                                                           "file (%1), non a una cartella: il programma lavora "
                                                                           "solo sulle cartelle che stanno nella sua cartella")
                                                         << 10913 << 10704;
    // The menu settings are installed twice as the window is made; their fault is told once.
    QTest::newRow("MenuDesigner.ini over its limit") << "menu"
                                                     << QStringLiteral("Le impostazioni dei menu non sono state lette:\n"
                                                                       "Impossibile leggere MenuDesigner.ini: il file supera la "
                                                                       "dimensione massima di 1 MB")
                                                     << 10913 << 0;
}

// Damages a fresh folder in the way named by the row, then builds the main window and checks what
// it told, loaded and left on disk. apri() is not used, because it would build the window on a
// sound folder before the damage could be done.
void TestAvvio::riparazioniAllAvvio()
{
    QFETCH(QString, guasto);
    QFETCH(QString, messaggio);
    QFETCH(int, estrazioni);
    QFETCH(int, inizio);
    // Made before the damage is chosen; the paths in App() are already in use below, while no main
    // window exists yet.
    m_cartella = std::make_unique<CartellaProva>();
    const RecordNazionale nazionale{22, 8, 2026, 10914, {1, 2, 3, 4, 5}};
    // The place outside the program's own folders to which the links lead. Only the "collegata"
    // rows create it; in the others it does not exist and both snapshots of it stay empty.
    const QString fuori = m_cartella->percorso(QStringLiteral("fuori"));
    if (guasto.startsWith(QLatin1String("collegata "))) {
        // Drops "collegata ", ten characters with its space, and leaves the folder name.
        const QString nome = guasto.mid(10);
        // Needed for folders that are not normally there, such as ArchivioPrecedente; for one that
        // exists it changes nothing. The rename then moves the folder with its contents and the
        // link takes its place.
        QVERIFY(QDir().mkpath(m_cartella->percorso(nome)));
        QVERIFY(QDir().rename(m_cartella->percorso(nome), fuori));
        QVERIFY(QFile::link(fuori, m_cartella->percorso(nome)));
        // The two-argument arg() fills %1 and %2 in one pass. %3 occurs in one row only, so it is
        // replaced as plain text, which does nothing where it is absent.
        messaggio = messaggio.arg(nome, fuori).replace(QLatin1String("%3"), m_cartella->percorso(nome));
    }
    // Contents by path, taken before the start and compared at the very end, to prove that nothing
    // was written through the link.
    QMap<QString, QByteArray> primaFuori;
    for (QDirIterator it(fuori, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories); it.hasNext();)
        primaFuori.insert(it.next(), leggiFile(it.filePath()));
    if (guasto == QLatin1String("orologio")) {
        // Two days before the last draw, 21/8/2026, so a sound archive looks as if it came from
        // the future.
        ControlloArchivio::impostaOggi(QDate(2026, 8, 19));
    } else if (guasto == QLatin1String("impostazioni vuote")) {
        m_cartella->scrivi(QStringLiteral("Impostazioni/Velmora.ini"), QByteArray());
    } else if (guasto == QLatin1String("futura")) {
        RecordEstrazione r = nuovaEstrazione();
        RecordNazionale n = nazionale;
        r.Giorno = n.Giorno = 1;
        r.Anno = n.Anno = 2036;
        // Both files get the extra draw, so their record counts still agree and the date is the
        // only thing wrong.
        m_cartella->scrivi(QStringLiteral("Archivio/Lotto.dat"), m_cartella->leggi(QStringLiteral("Archivio/Lotto.dat")) + byteRecord(QVector{r}));
        m_cartella->scrivi(QStringLiteral("Archivio/Nazionale.dat"),
                           m_cartella->leggi(QStringLiteral("Archivio/Nazionale.dat")) + byteRecord(QVector{n}));
    } else if (guasto == QLatin1String("precedente dell'utente")) {
        // Cut short while removing the old folder: an archive file and a temporary copy are left, beside a letter.
        scriviFile(m_cartella->percorso(QStringLiteral("ArchivioPrecedente/Lotto.dat")), m_cartella->leggi(QStringLiteral("Archivio/Lotto.dat")));
        scriviFile(m_cartella->percorso(QStringLiteral("ArchivioPrecedente/NazionaleTemp")), "copia");
        // The user's file: it must come through unchanged in ArchivioPrecedente.danneggiato, while
        // the two files beside it are to be deleted.
        scriviFile(m_cartella->percorso(QStringLiteral("ArchivioPrecedente/lettera.txt")), "Cara Zentrova");
    } else if (guasto == QLatin1String("impostazioni senza due chiavi")) {
        // Each line is removed with its line end, so no blank line is left and the file simply
        // lacks the two keys.
        m_cartella->scrivi(QStringLiteral("Impostazioni/Velmora.ini"), m_cartella->leggi(QStringLiteral("Impostazioni/Velmora.ini"))
                                                                           .replace("Spoglio=14\r\n", "")
                                                                           .replace("10Punto=15\r\n", ""));
    } else if (guasto.startsWith(QLatin1String("accodata"))) {
        QString e;
        // Stores the draw in both files and leaves 10705 as the start still to be saved, without
        // touching the settings. This is the state of a program killed just before its last write.
        QVERIFY2(ArchivioFile::accodaEstrazione(App().PercorsoLotto, App().PercorsoNazionale, 10913, nuovaEstrazione(),
                                                nazionale, &e, 10705),
                 qPrintable(e));
        // Proves the starting point: the settings still say 10704, so a 10705 found later can only
        // come from the repair.
        QVERIFY(m_cartella->leggi(QStringLiteral("Impostazioni/Velmora.ini")).startsWith("EstrazioneIniziale=10704\r\n"));
        const QString ini = QStringLiteral("Impostazioni/Velmora.ini");
        // The end of the key says what else is wrong with the settings. Plain "accodata" matches
        // none of these endings and keeps the file as it is.
        if (guasto.endsWith(QLatin1String("senza impostazioni")))
            QVERIFY(QFile::remove(m_cartella->percorso(ini)));
        else if (guasto.endsWith(QLatin1String("senza riga")))
            m_cartella->scrivi(ini, m_cartella->leggi(ini).replace("EstrazioneIniziale=10704\r\n", ""));
        else if (guasto.endsWith(QLatin1String("senza due righe")))
            m_cartella->scrivi(ini, m_cartella->leggi(ini).replace("EstrazioneIniziale=10704\r\n", "").replace("Backup=0\r\n", ""));
        else if (guasto.endsWith(QLatin1String("impostazioni vuote")))
            m_cartella->scrivi(ini, QByteArray());
    } else if (guasto.startsWith(QLatin1String("file "))) {
        // Drops "file ", five characters with its space. The key "precedente file" does not begin
        // this way and has a branch of its own.
        const QString nome = guasto.mid(5);
        // The folder must go before a file can take its name. The call also succeeds when there is
        // no such folder.
        QVERIFY(QDir(m_cartella->percorso(nome)).removeRecursively());
        m_cartella->scrivi(nome, "mio");
        messaggio = messaggio.arg(nome, m_cartella->percorso(nome));
    } else if (guasto == QLatin1String("precedente file")) {
        m_cartella->scrivi(QStringLiteral("ArchivioPrecedente"), "mio");
    } else if (guasto == QLatin1String("archivio nel precedente")) {
        // The rename below moves single files and does not create the folder they go into.
        // Archivio itself stays, without them.
        QVERIFY(QDir().mkpath(m_cartella->percorso(QStringLiteral("ArchivioPrecedente"))));
        for (const char *f : {"Lotto.dat", "Nazionale.dat"})
            QVERIFY(QDir().rename(m_cartella->percorso(QStringLiteral("Archivio/") + QLatin1String(f)),
                                  m_cartella->percorso(QStringLiteral("ArchivioPrecedente/") + QLatin1String(f))));
    } else if (guasto == QLatin1String("lotto nel precedente")) {
        QVERIFY(QDir().mkpath(m_cartella->percorso(QStringLiteral("ArchivioPrecedente"))));
        // Nazionale.dat stays in Archivio, so each folder holds one half of the archive and
        // neither may be thrown away.
        QVERIFY(QDir().rename(m_cartella->percorso(QStringLiteral("Archivio/Lotto.dat")),
                              m_cartella->percorso(QStringLiteral("ArchivioPrecedente/Lotto.dat"))));
    } else if (guasto == QLatin1String("precedente collegato a un file")) {
        m_cartella->scrivi(QStringLiteral("fuori.txt"), "fuori");
        QVERIFY(QFile::link(m_cartella->percorso(QStringLiteral("fuori.txt")), m_cartella->percorso(QStringLiteral("ArchivioPrecedente"))));
        messaggio = messaggio.arg(m_cartella->percorso(QStringLiteral("fuori.txt")));
    } else if (guasto == QLatin1String("swap")) {
        // The whole folder moves, as in a swap stopped after its first rename: no Archivio is
        // left, and the old one is complete under the other name.
        QVERIFY(QDir().rename(m_cartella->percorso(QStringLiteral("Archivio")), m_cartella->percorso(QStringLiteral("ArchivioPrecedente"))));
    } else if (guasto == QLatin1String("senza archivio")) {
        QVERIFY(QDir(m_cartella->percorso(QStringLiteral("Archivio"))).removeRecursively());
    } else if (guasto == QLatin1String("menu")) {
        QFile menu(m_cartella->percorso(QStringLiteral("Impostazioni/MenuDesigner.ini")));
        // One byte over the limit, the smallest size that must be refused. The size alone matters
        // here, so what the added bytes hold is of no interest.
        QVERIFY(menu.resize(FileSicuro::Massimo::Impostazioni + 1));
    } else if (guasto == QLatin1String("nazionale")) {
        const QByteArray n = m_cartella->leggi(QStringLiteral("Archivio/Nazionale.dat"));
        // Cuts exactly one record off the end, so the file still holds whole records and only
        // their number is wrong.
        m_cartella->scrivi(QStringLiteral("Archivio/Nazionale.dat"), n.left(n.size() - RecordNazionale::Dimensione));
    }
    // The repairs, the messages and the loading all happen in the constructor, so the window is
    // never shown and the checks can follow at once.
    m_principale = new MDIForm1(m_cartella->cartella());
    m_principale->impostaAnimazione(false);
    QCOMPARE(App().TotaleEstrazioni, estrazioni);
    const QStringList testi = m_cartella->dialoghi.testiMostrati();
    // Exactly one message for each row, even where two things are wrong or the settings are
    // installed twice. On failure all the texts are printed, split by "||".
    QVERIFY2(testi.size() == 1, qPrintable(testi.join("||")));
    QVERIFY2(testi[0].contains(messaggio), qPrintable(testi[0]));
    QCOMPARE(m_cartella->dialoghi.registro[0].icona, IconaMessaggio::Avviso);
    // In every other row the passing folder must be gone after the start. exists() follows links,
    // so for the two linked rows it also shows that the target is still there.
    QCOMPARE(QFileInfo::exists(m_cartella->percorso(QStringLiteral("ArchivioPrecedente"))),
             guasto == QLatin1String("collegata ArchivioPrecedente") || guasto == QLatin1String("precedente file")
                 || guasto == QLatin1String("precedente collegato a un file"));
    // The file in the folder's place belongs to the user and must keep its content.
    if (guasto.startsWith(QLatin1String("file ")))
        QCOMPARE(m_cartella->leggi(guasto.mid(5)), QByteArray("mio"));
    // 10913 records of 106 bytes are 1156778 bytes: the file went back whole.
    if (guasto == QLatin1String("lotto nel precedente"))
        QCOMPARE(QFileInfo(App().PercorsoLotto).size(), qint64(10913) * RecordEstrazione::Dimensione);
    if (guasto == QLatin1String("precedente collegato a un file"))
        QCOMPARE(m_cartella->leggi(QStringLiteral("fuori.txt")), QByteArray("fuori"));
    if (guasto == QLatin1String("precedente dell'utente"))
        QCOMPARE(QDir(m_cartella->percorso(QStringLiteral("ArchivioPrecedente.danneggiato"))).entryList(QDir::Files),
                 QStringList{QStringLiteral("lettera.txt")});
    // Checked in all rows: outside the one with the letter, the empty result shows that nothing
    // was set aside under that name.
    QCOMPARE(m_cartella->leggi(QStringLiteral("ArchivioPrecedente.danneggiato/lettera.txt")),
             guasto == QLatin1String("precedente dell'utente") ? QByteArray("Cara Zentrova") : QByteArray());
    if (inizio) {
        // The session and the file must agree, or the next start would use another interval. The
        // line break put in front of the file's text lets the search ask for a whole line even
        // when the key is the first one.
        QCOMPARE(App().EstrazioneIniziale, inizio);
        // The line added by a repair comes where its key goes; any other is the first.
        QVERIFY(("\n" + m_cartella->leggi(QStringLiteral("Impostazioni/Velmora.ini")))
                    .contains("\nEstrazioneIniziale=" + QByteArray::number(inizio) + "\r\n"));
    }
    // Whatever the damage, no journal may remain, or the next start would find the same work
    // waiting again.
    QVERIFY(!QFileInfo::exists(m_cartella->percorso(QStringLiteral("Archivio.giornale"))));
    QMap<QString, QByteArray> dopoFuori;
    for (QDirIterator it(fuori, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories); it.hasNext();)
        dopoFuori.insert(it.next(), leggiFile(it.filePath()));
    // Comparing the two maps catches a changed, an added and a deleted file alike.
    QCOMPARE(dopoFuori, primaFuori);
}

// The test class is declared in this .cpp and uses Q_OBJECT, so the moc file must be included here
// as well; without it the program would not link.
ZENTROVA_TEST_MAIN(TestAvvio)
#include "test_avvio.moc"
