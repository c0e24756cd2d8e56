// The play-slip window driven like a user: urn, mouse, clipboard, bars and printing.
#include "ProvaFinestre.h"
#include "Azioni.h"
#include "CartellaProva.h"
#include "core/RegistroFinestre.h"
#include "core/Sottosistemi.h"
#include "core/Stato.h"
#include "core/Tastiera.h"
#include "slips/SchedinaE.h"
#include "slips/SchedinaSistema.h"
#include "slips/UrnaSchedina.h"
#include "slips/VistaSchedina.h"
#include "ui/StampaQt.h"
#include "StampaProva.h"
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <functional>
#include <memory>

using namespace schedina;

namespace {
using Costruttore = std::function<QWidget *()>;
}
// Lets a factory travel through QVariant, which addColumn and QFETCH rely on. The macro
// specialises a Qt template, so it has to stand at global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(Costruttore)

class TestSchedinaE : public ProvaFinestre
{
    Q_OBJECT
protected:
    // Undoes what init() installs, so that no printer of this test stays registered for the next
    // one.
    void dopoProva() override;

private slots:
    void init();
    void impostazioniAllApertura_data();
    void impostazioniAllApertura();
    void appunti_data();
    void appunti();
    void appuntiSostituisconoLeMarche();
    void compilareSchedina();
    void urnaTreVolte();
    void clicSulPicture();
    void stampaConParametriDellaFinestra();
    void stampaFallitaTieneLaFinestra();
    void cancella();
    void registrataPerNome();
    void urnaDisposta();
    void nellAreaPrincipale();
    void urnaDaTastiera_data();
    void urnaDaTastiera();
    void schedinaDaTastiera_data();
    void schedinaDaTastiera();
    void barreDaTastiera_data();
    void barreDaTastiera();

private:
    std::unique_ptr<CartellaProva> m_cartella;
    // Records the jobs instead of printing them. The print layer holds a pointer to this member,
    // so it is assigned anew for each test but never moved.
    StampaRegistrata m_stampa;
};

// Gives every test the same start: an empty archive, dot size 15, top margin 1269 and left margin
// -28. Margins are in hundredths of a centimetre, so these are 12.69 cm and -0.28 cm. The first
// two settings are text, the left margin is a number.
void TestSchedinaE::init()
{
    m_cartella = std::make_unique<CartellaProva>(CartellaProva::ArchivioVuoto);
    App().DimensioneMarcatore = QStringLiteral("15");
    App().MargineSuperiore = QStringLiteral("1269");
    App().MargineSinistro = -28;
    // Assigning a new recorder drops the jobs and the failure setting of the previous test, so
    // lavori[0] is the current test's first job.
    m_stampa = StampaRegistrata{};
    impostaStampante(&m_stampa);
}

void TestSchedinaE::dopoProva()
{
    // The printer is unhooked first, then the test folder with its clipboard and dialogs goes.
    impostaStampante(nullptr);
    m_cartella.reset();
}

// Each row gives three raw settings and the bar values they must become. Values are held within
// the bars' ranges: 24 becomes 20, 9000 becomes 2000 and -3000.5 becomes -2000. Empty or
// unreadable text counts as 0, which stays 0 for the margin but rises to 5, the smallest dot size.
void TestSchedinaE::impostazioniAllApertura_data()
{
    QTest::addColumn<QString>("punto");
    QTest::addColumn<QString>("superiore");
    QTest::addColumn<double>("sinistro");
    QTest::addColumn<int>("dimensione");
    QTest::addColumn<int>("sup");
    QTest::addColumn<int>("sin");
    QTest::newRow("predefiniti") << "15" << "1269" << -28.0 << 15 << 1269 << -28;
    QTest::newRow("24 oltre la barra") << "24" << "1269" << -28.0 << 20 << 1269 << -28;
    QTest::newRow("vuoti") << "" << "" << 0.0 << 5 << 0 << 0;
    QTest::newRow("illeggibili") << "abc" << "x" << 0.0 << 5 << 0 << 0;
    QTest::newRow("fuori scala") << "5" << "9000" << -3000.5 << 5 << 2000 << -2000;
}

void TestSchedinaE::impostazioniAllApertura()
{
    QFETCH(QString, punto);
    QFETCH(QString, superiore);
    QFETCH(double, sinistro);
    QFETCH(int, dimensione);
    QFETCH(int, sup);
    QFETCH(int, sin);
    // The settings go in before the window is built, because its bars take their values on
    // construction.
    App().DimensioneMarcatore = punto;
    App().MargineSuperiore = superiore;
    App().MargineSinistro = sinistro;
    SchedinaE w;
    QCOMPARE(w.findChild<QScrollBar *>("VScroll1")->value(), dimensione);
    QCOMPARE(w.findChild<QLabel *>("Label1")->text(), QString::number(dimensione));
    QCOMPARE(w.findChild<QScrollBar *>("VScroll2")->value(), sup);
    QCOMPARE(w.findChild<QScrollBar *>("VScroll3")->value(), sin);
    QCOMPARE(w.findChild<QLineEdit *>("Text1")->text(), TestoMargine(sup));
    QCOMPARE(w.dimensione(), dimensione);
    // The bars work in hundredths and the accessors in centimetres: 1269 reads back as 12.69.
    QCOMPARE(w.margineSuperiore(), sup / 100.0);
    QCOMPARE(w.margineSinistro(), sin / 100.0);
    QCOMPARE(w.windowTitle(), QStringLiteral("Stampa Schedina"));
}

// The clipboard texts come in the layouts of the series windows. Only 1 to 90 exist on the grid,
// so 0, 91 and 200 are dropped without stopping the rest, and the 3 in the "S_3" tail must not
// become a mark.
void TestSchedinaE::appunti_data()
{
    QTest::addColumn<QString>("testo");
    QTest::addColumn<QVector<int>>("numeri");
    QTest::newRow("ricerca serie") << "7 - 45 - 90 - " << QVector<int>{7, 45, 90};
    QTest::newRow("archivio serie") << "- 7 - 45 - 90          S_3" << QVector<int>{7, 45, 90};
    QTest::newRow("fuori griglia") << "0 - 7 - 91 - 200 - " << QVector<int>{7};
    QTest::newRow("vuoto") << "" << QVector<int>{};
}

void TestSchedinaE::appunti()
{
    QFETCH(QString, testo);
    QFETCH(QVector<int>, numeri);
    SchedinaE w;
    m_cartella->appunti.impostaTesto(testo);
    // Called on a window that has not been shown: the call itself has to make it visible, also
    // when the clipboard is empty.
    w.CaricaElementi();
    QVERIFY(w.isVisible());
    const ModelloSchedina &m = w.modello();
    QCOMPARE(m.Quantita, numeri.size());
    // The model's coordinates start at index 1, so number i of the list is mark i + 1.
    for (int i = 0; i < numeri.size(); ++i)
        QCOMPARE(QPointF(m.PuntoX[i + 1], m.PuntoY[i + 1]), *CentroCasella(numeri[i]));
    const auto *vista = w.findChild<VistaSchedina *>("Picture1");
    QCOMPARE(vista->punti().size(), numeri.size());
    // Half of dot size 15 is 7.5, drawn as 8 pixels.
    for (const auto &p : vista->punti())
        QCOMPARE(p.diametro, 8);
    // Numbers from the clipboard mark the picture only; the urn's lights stay out.
    for (int i = 0; i < 90; ++i)
        QCOMPARE(m.StatoUrna[i], qint16(0));
}

// Leaves a mark, a lit number and a moved margin behind, then loads the clipboard into the same
// window. All three must be replaced: 20 disappears, its light goes out and the top margin returns
// from 5.00 to the setting's 12.69.
void TestSchedinaE::appuntiSostituisconoLeMarche()
{
    SchedinaE w;
    w.show();
    QTest::mouseClick(w.findChild<QPushButton *>("Command9_19"), Qt::LeftButton);
    w.findChild<QScrollBar *>("VScroll2")->setValue(500);
    m_cartella->appunti.impostaTesto(QStringLiteral("7 - 45 - 90 - "));
    w.CaricaElementi();
    QCOMPARE(w.modello().Quantita, 3);
    // The urn counts from 0, so index 19 is the number 20.
    QCOMPARE(w.modello().StatoUrna[19], qint16(0));
    QVERIFY(!w.findChild<UrnaSchedina *>("Frame28")->accesa(19));
    QCOMPARE(w.margineSuperiore(), 12.69); // as on a freshly opened window
}

// Printing an empty slip must stop at an error message before a job is started, which is why the
// recorder has to be empty.
void TestSchedinaE::compilareSchedina()
{
    SchedinaE w;
    w.show();
    QTest::mouseClick(w.findChild<QPushButton *>("Command2"), Qt::LeftButton);
    QCOMPARE(m_cartella->dialoghi.ultimo(), QStringLiteral("Compilare schedina"));
    QCOMPARE(m_cartella->dialoghi.registro.last().icona, IconaMessaggio::Errore);
    QCOMPARE(m_cartella->dialoghi.registro.last().titolo, QStringLiteral("Zentrova"));
    QVERIFY(m_stampa.lavori.isEmpty());
}

// A light toggles, but marks only accumulate. Three clicks on 7 give lit with 1 mark, unlit with 1
// mark, then lit with 2 marks, and the two marks lie on the same spot of the paper.
void TestSchedinaE::urnaTreVolte()
{
    SchedinaE w;
    w.show();
    auto *b = w.findChild<QPushButton *>("Command9_6");
    QCOMPARE(b->text(), QStringLiteral("7"));
    auto *urna = w.findChild<UrnaSchedina *>("Frame28");
    QTest::mouseClick(b, Qt::LeftButton);
    QVERIFY(urna->accesa(6));
    QTest::mouseClick(b, Qt::LeftButton);
    QVERIFY(!urna->accesa(6));
    QCOMPARE(w.modello().Quantita, 1); // un-lighting takes nothing back
    QTest::mouseClick(b, Qt::LeftButton);
    QVERIFY(urna->accesa(6));
    QCOMPARE(w.modello().Quantita, 2);
    QCOMPARE(w.findChild<VistaSchedina *>("Picture1")->punti().size(), 2);
    QTest::mouseClick(w.findChild<QPushButton *>("Command2"), Qt::LeftButton);
    // Duplicates are not merged when printing: both marks reach the job as separate elements.
    QCOMPARE(m_stampa.lavori.size(), 1);
    const auto &el = m_stampa.lavori[0]->elementi;
    QCOMPARE(el.size(), 2);
    QCOMPARE(el[0].x, el[1].x);
    QCOMPARE(el[0].y, el[1].y);
}

void TestSchedinaE::clicSulPicture()
{
    SchedinaE w;
    w.show();
    auto *vista = w.findChild<VistaSchedina *>("Picture1");
    // A stake box.
    const QPoint punto(176, 171);
    QTest::mouseMove(vista, punto);
    QTest::mouseClick(vista, Qt::LeftButton, {}, punto);
    QCOMPARE(w.modello().Quantita, 1);
    // The pointer reports single precision.
    QCOMPARE(w.modello().PuntoX[1], 5.0);
    QCOMPARE(w.modello().PuntoY[1], 4.834177017211914);
    // Guards the rounding to single precision: the same sum done in double differs from about the
    // seventh decimal on, so exact inequality is the point here.
    QVERIFY(w.modello().PuntoY[1] != 171 / (237 / 6.7));
    QTest::mouseClick(w.findChild<QPushButton *>("Command2"), Qt::LeftButton);
    QCOMPARE(m_stampa.lavori.size(), 1);
    QCOMPARE(m_stampa.lavori[0]->elementi.size(), 1);
}

// Changes all three bars after a number has been marked. Printing must read the bars at that
// moment, while the mark keeps its place on the slip and its size on the screen.
void TestSchedinaE::stampaConParametriDellaFinestra()
{
    SchedinaE w;
    w.show();
    QTest::mouseClick(w.findChild<QPushButton *>("Command9_0"), Qt::LeftButton);
    // Top offset 10 cm, left 0, dot size 16: the printed dots follow the bars, not the settings.
    w.findChild<QScrollBar *>("VScroll2")->setValue(1000);
    w.findChild<QScrollBar *>("VScroll3")->setValue(0);
    w.findChild<QScrollBar *>("VScroll1")->setValue(16);
    QCOMPARE(w.findChild<QLabel *>("Label1")->text(), QStringLiteral("16"));
    QTest::mouseClick(w.findChild<QPushButton *>("Command2"), Qt::LeftButton);
    QCOMPARE(m_stampa.lavori.size(), 1);
    const auto l = m_stampa.lavori[0];
    QVERIFY(l->finito);
    QCOMPARE(l->pagine, 1);
    QCOMPARE(l->elementi.size(), 1);
    // Number 1 lies at 0.68 by 2.024 cm and a centimetre is 567 twips. With left margin 0, x =
    // 0.68 * 567 = 385.56; with top margin 10, y = (10 + 2.024) * 567 = 6817.608.
    QVERIFY(qAbs(l->elementi[0].x - 385.56) < 0.001);
    QVERIFY(qAbs(l->elementi[0].y - 6817.608) < 0.001);
    // The printed dot is three times the size on the bar: 3 * 16 = 48.
    QCOMPARE(l->elementi[0].diametro, 48);
    // The dot already on the screen keeps its size.
    QCOMPARE(w.findChild<VistaSchedina *>("Picture1")->punti().first().diametro, 8);
}

// A failed job must cost the user nothing: the job is cancelled, a message appears, and the window
// stays open with its mark, so pressing print again is enough.
void TestSchedinaE::stampaFallitaTieneLaFinestra()
{
    // Makes the recorder fail as soon as the job draws; -1, set further down, switches the failure
    // off.
    m_stampa.falliscoAlDisegno = 0;
    SchedinaE w;
    w.show();
    QTest::mouseClick(w.findChild<QPushButton *>("Command9_44"), Qt::LeftButton);
    QTest::mouseClick(w.findChild<QPushButton *>("Command2"), Qt::LeftButton);
    QCOMPARE(m_cartella->dialoghi.ultimo(),
             QStringLiteral("Problemi durante l'operazione di Stampa\nverificare impostazioni stampante"));
    QCOMPARE(m_cartella->dialoghi.registro.last().icona, IconaMessaggio::Errore);
    QVERIFY(m_stampa.lavori[0]->annullato);
    QVERIFY(w.isVisible());
    QCOMPARE(w.modello().Quantita, 1);
    // Once the printer works again the same marks print.
    m_stampa.falliscoAlDisegno = -1;
    QTest::mouseClick(w.findChild<QPushButton *>("Command2"), Qt::LeftButton);
    // The cancelled job stays in the list at index 0, so the repeated one is at index 1.
    QVERIFY(m_stampa.lavori[1]->finito);
    QCOMPARE(m_stampa.lavori[1]->elementi.size(), 1);
}

// Clearing takes away the marks, the dots and the lights but leaves the bars alone. The next mark
// then uses the size set before clearing: half of 9 is 4.5, drawn as 4 pixels.
void TestSchedinaE::cancella()
{
    SchedinaE w;
    w.show();
    QTest::mouseClick(w.findChild<QPushButton *>("Command9_3"), Qt::LeftButton);
    QTest::mouseClick(w.findChild<QPushButton *>("Command9_4"), Qt::LeftButton);
    w.findChild<QScrollBar *>("VScroll1")->setValue(9);
    QTest::mouseClick(w.findChild<QPushButton *>("Command1"), Qt::LeftButton);
    QCOMPARE(w.modello().Quantita, 0);
    QVERIFY(!w.modello().HaMarcaConX());
    QVERIFY(w.findChild<VistaSchedina *>("Picture1")->punti().isEmpty());
    QVERIFY(!w.findChild<UrnaSchedina *>("Frame28")->accesa(3));
    QCOMPARE(w.modello().StatoUrna[4], qint16(0));
    QCOMPARE(w.dimensione(), 9); // the bars stay
    QTest::mouseClick(w.findChild<QPushButton *>("Command9_3"), Qt::LeftButton);
    QCOMPARE(w.findChild<VistaSchedina *>("Picture1")->punti().first().diametro, 4);
}

// Checks the path by which the program finds the window: registered under its name, tied to its
// menu entry, and built by the registry without being shown.
void TestSchedinaE::registrataPerNome()
{
    registraFinestreSchedine(Finestre());
    QVERIFY(Finestre().registrato(QStringLiteral("SchedinaE")));
    QCOMPARE(Finestre().voceMenu(QStringLiteral("SchedinaE")), QStringLiteral("mnuStampaSchedina"));
    // The window comes back without an owner here, so the unique_ptr deletes it.
    std::unique_ptr<QWidget> w(Finestre().crea(QStringLiteral("SchedinaE")));
    QVERIFY(w);
    m_cartella->appunti.impostaTesto(QStringLiteral("12 - 13 - "));
    QVERIFY(qobject_cast<SchedinaE *>(w.get()));
    // The cast is checked on the line before, so the static casts here cannot meet another type.
    static_cast<SchedinaE *>(w.get())->CaricaElementi();
    QCOMPARE(static_cast<SchedinaE *>(w.get())->modello().Quantita, 2);
}

// The urn has ten numbers to a row and rows 17 pixels apart. Index 9 ends the first row, index 10
// starts the second under index 0, and index 89, the number 90, ends the ninth row, 8 * 17 = 136
// pixels below the first.
void TestSchedinaE::urnaDisposta()
{
    SchedinaE w;
    auto *urna = w.findChild<UrnaSchedina *>("Frame28");
    QCOMPARE(urna->larghezzaTwip(), 3695);
    auto *b0 = urna->pulsante(0), *b9 = urna->pulsante(9), *b10 = urna->pulsante(10), *b89 = urna->pulsante(89);
    QCOMPARE(b9->text(), QStringLiteral("10"));
    QCOMPARE(b9->y(), b0->y());
    QCOMPARE(b10->x(), b0->x());
    QCOMPARE(b10->y(), b0->y() + 17);
    QCOMPARE(b89->text(), QStringLiteral("90"));
    QCOMPARE(b89->x(), b9->x());
    QCOMPARE(b89->y(), b0->y() + 8 * 17);
}

// Inside an MDI area the slip puts its own frame in the top left corner, whatever position was set
// before, and takes away the maximise and minimise buttons.
void TestSchedinaE::nellAreaPrincipale()
{
    QMdiArea area;
    area.resize(1200, 800);
    area.show();
    // On the heap, because the sub-window becomes its parent and both are deleted on closing.
    auto *w = new SchedinaE;
    w->setAttribute(Qt::WA_DeleteOnClose);
    QMdiSubWindow *sub = area.addSubWindow(w);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    // A position other than the origin, without which the check for (0, 0) would pass even if the
    // window did nothing.
    sub->move(300, 200);
    sub->show();
    QCOMPARE(sub->pos(), QPoint(0, 0));
    QVERIFY(!(sub->windowFlags() & Qt::WindowMaximizeButtonHint));
    QVERIFY(!(sub->windowFlags() & Qt::WindowMinimizeButtonHint));
    // Turns null when the widget is destroyed, which happens later in the event loop and so has to
    // be polled.
    QPointer<QWidget> guardia(w);
    QTest::mouseClick(w->findChild<QPushButton *>("Command3"), Qt::LeftButton);
    QTRY_VERIFY(guardia.isNull());
    QVERIFY(area.subWindowList().isEmpty());
}


// The urn is one stop of the keyboard: the arrows move among its numbers, Space and Return press the
// framed one as a click does (an unlit number is lit and marked, a lit one put out with its mark kept).
void TestSchedinaE::urnaDaTastiera_data()
{
    // The column holds factories and not widgets, so each row builds its window after init() has
    // prepared the settings. The same keys must work in the slip window and in the system window's
    // tab.
    QTest::addColumn<Costruttore>("crea");
    QTest::newRow("slip window") << Costruttore([] { return static_cast<QWidget *>(new SchedinaE); });
    QTest::newRow("slip tab of the system window")
        << Costruttore([] { return static_cast<QWidget *>(new SchedinaSistema([] { return SviluppoSchedine{}; })); });
}

// Follows the focus frame by counting its pixels: none before Tab, some while the urn has the
// keyboard, none after it leaves. In between, the keys move the current number, and the count of
// dots shows which presses added a mark.
void TestSchedinaE::urnaDaTastiera()
{
    QFETCH(Costruttore, crea);
    std::unique_ptr<QWidget> w(crea());
    w->show();
    auto *urna = w->findChild<UrnaSchedina *>("Frame28");
    auto *vista = w->findChild<VistaSchedina *>("Picture1");
    QVERIFY(urna && vista);
    QCOMPARE(pixelDelFuoco(urna), 0);
    QVERIFY2(tabFinoA(urna), "Tab never reaches the urn");
    QCOMPARE(urna->corrente(), 0);
    QVERIFY2(pixelDelFuoco(urna) > 30, "the focused number is not framed");
    {
        // The frame that the main window puts around the control with the keyboard leaves the urn's title
        // whole: none of it over the line of "URNA".
        QObject principale;
        fuocoIncorniciato(&principale);
        QVERIFY(pixelDelFuoco(urna) > 100);
        QCOMPARE(pixelDelFuoco(urna, QRect(0, 0, urna->width(), QFontMetrics(urna->font()).height())), 0);
    }
    // Six steps from index 0 reach index 6, the number 7.
    for (int i = 0; i < 6; ++i)
        tasto(urna, Qt::Key_Right);
    tasto(urna, Qt::Key_Space);
    QVERIFY(urna->accesa(6));
    QCOMPARE(vista->punti().size(), 1);
    tasto(urna, Qt::Key_Space);
    QVERIFY(!urna->accesa(6));
    QCOMPARE(vista->punti().size(), 1); // put out, the mark stays
    tasto(urna, Qt::Key_Return);
    QVERIFY(urna->accesa(6));
    QCOMPARE(vista->punti().size(), 2);
    tasto(urna, Qt::Key_Down);
    tasto(urna, Qt::Key_Down);
    // A row holds ten numbers, so two steps down lead from 6 to 6 + 10 + 10 = 26.
    QCOMPARE(urna->corrente(), 26);
    tasto(urna, Qt::Key_End, Qt::ControlModifier);
    tasto(urna, Qt::Key_Space);
    QVERIFY(urna->accesa(89));
    QCOMPARE(vista->punti().size(), 3);
    // A single Tab has to leave the urn, not walk through its 90 numbers.
    tasto(urna, Qt::Key_Tab);
    QVERIFY(!urna->hasFocus());
    QCOMPARE(pixelDelFuoco(urna), 0);
}

// The boxes only the picture has (how many numbers, stakes, draws, extra games) marked from the keyboard:
// Tab reaches the picture, the arrows move a frame from box to box, Space and Return mark the framed box
// at its centre, as a click there does.
void TestSchedinaE::schedinaDaTastiera_data() { urnaDaTastiera_data(); }

// Walks the frame over the picture and marks three boxes: (0, 9), (7, 3) and (8, 3), given as row
// and column. Row 0 is how many numbers are played, rows 1 to 6 are the grid of 90, and the
// stakes, draws and extra games follow in rows 7 to 9.
void TestSchedinaE::schedinaDaTastiera()
{
    QFETCH(Costruttore, crea);
    std::unique_ptr<QWidget> w(crea());
    w->show();
    auto *vista = w->findChild<VistaSchedina *>("Picture1");
    QVERIFY(vista);
    QCOMPARE(pixelDelFuoco(vista), 0);
    QVERIFY2(tabFinoA(vista), "Tab never reaches the slip picture");
    QVERIFY2(pixelDelFuoco(vista) > 20, "the keyboard's box is not framed");
    const auto centro = [](int riga, int colonna) { return CaselleSchedina().at(riga).at(colonna).centro; };
    QCOMPARE(vista->casellaTastiera(), std::pair(0, 0));
    tasto(vista, Qt::Key_End);
    tasto(vista, Qt::Key_Right); // at the edge it stays
    tasto(vista, Qt::Key_Space); // 10 numbers played
    // The last argument marks the event as an auto-repeat. It is sent directly because an ordinary
    // simulated key press would count as a new one and add a mark.
    QKeyEvent tenuto(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "), true);
    QApplication::sendEvent(vista, &tenuto); // held down: no second mark
    for (int i = 0; i < 7; ++i)
        tasto(vista, Qt::Key_Down);
    // The seven steps down start from column 9; Home brings the frame to column 0, so three steps
    // right reach (7, 3) whatever column the descent ended in.
    tasto(vista, Qt::Key_Home);
    for (int i = 0; i < 3; ++i)
        tasto(vista, Qt::Key_Right);
    QCOMPARE(vista->casellaTastiera(), std::pair(7, 3));
    tasto(vista, Qt::Key_Return); // 5 euro
    tasto(vista, Qt::Key_Down);
    QCOMPARE(vista->casellaTastiera(), std::pair(8, 3)); // the draws' box below it
    tasto(vista, Qt::Key_Space);
    tasto(vista, Qt::Key_Down);
    tasto(vista, Qt::Key_Down); // the last row keeps the frame
    QCOMPARE(vista->casellaTastiera(), std::pair(9, 1)); // DOPPIO, the nearest across
    const QVector<QPointF> attesi{centro(0, 9), centro(7, 3), centro(8, 3)};
    // Three dots in this order also show that the auto-repeat and the moves themselves marked
    // nothing.
    QCOMPARE(vista->punti().size(), 3);
    for (int i = 0; i < attesi.size(); ++i)
        QCOMPARE(vista->punti()[i].centro, attesi[i]);
    // The boxes are where the picture draws them: "5" of the stakes under the frame.
    QCOMPARE(centro(7, 3), QPointF(FilaImporto.x0 + 3 * FilaImporto.passo, FilaImporto.y));
    // The slip's grid is fifteen wide, unlike the ten of the urn: 6 rows of 15 make 90, so the
    // last box of row 6 is the number 90.
    QCOMPARE(CaselleSchedina().at(1).size(), 15);
    QCOMPARE(centro(6, 14), *CentroCasella(90));
    tasto(vista, Qt::Key_Tab);
    QVERIFY(!vista->hasFocus());
    QCOMPARE(pixelDelFuoco(vista), 0);
}

// The window's own margins and dot size, from the keyboard.
void TestSchedinaE::barreDaTastiera_data()
{
    QTest::addColumn<QString>("barra");
    QTest::addColumn<QString>("mostra");
    QTest::addColumn<int>("chiave");
    QTest::addColumn<QString>("atteso");
    QTest::newRow("top margin, page down") << "VScroll2" << "Text1" << int(Qt::Key_PageDown) << "12,79";
    QTest::newRow("top margin, up") << "VScroll2" << "Text1" << int(Qt::Key_Up) << "12,68";
    QTest::newRow("top margin, end") << "VScroll2" << "Text1" << int(Qt::Key_End) << "20";
    QTest::newRow("left margin, home") << "VScroll3" << "Text2" << int(Qt::Key_Home) << "-20";
    QTest::newRow("left margin, down") << "VScroll3" << "Text2" << int(Qt::Key_Down) << "-0,27";
    QTest::newRow("dot size, up") << "VScroll1" << "Label1" << int(Qt::Key_Up) << "14";
}

void TestSchedinaE::barreDaTastiera()
{
    QFETCH(QString, barra);
    QFETCH(QString, mostra);
    QFETCH(int, chiave);
    QFETCH(QString, atteso);
    SchedinaE w;
    w.show();
    auto *b = w.findChild<QScrollBar *>(barra);
    // Looked up as a plain QWidget because the margins are shown in line edits and the dot size in
    // a label.
    QWidget *display = w.findChild<QWidget *>(mostra);
    QVERIFY(b && display);
    QObject programma;
    fuocoIncorniciato(&programma); // the frame the program puts round the control with the keyboard
    // Round the bar, over the window that holds it: an up-down control is framed outside its arrows.
    const QRect intorno = b->geometry().adjusted(-4, -4, 4, 4);
    // With no frame at the start, the pixels counted after Tab can only come from the focus.
    QCOMPARE(pixelDelFuoco(b->parentWidget(), intorno), 0);
    QVERIFY2(tabFinoA(b), "Tab never reaches the bar");
    QVERIFY2(pixelDelFuoco(b->parentWidget(), intorno) > 20, "the bar does not show its focus");
    tasto(b, chiave);
    const auto *l = qobject_cast<QLineEdit *>(display);
    // What is not a line edit is read as a label, so a new row has to name one of these two kinds
    // of widget.
    QCOMPARE(l ? l->text() : static_cast<QLabel *>(display)->text(), atteso);
}

ZENTROVA_TEST_MAIN(TestSchedinaE)
#include "test_schedinae.moc"
