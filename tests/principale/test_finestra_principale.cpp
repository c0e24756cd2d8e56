// The main window on the screen: its sizes, background colour and picture, the keyboard between the
// child windows, the search bar and the menu bar, and its child windows minimised, arranged or fixed.
#include "ProvaFinestre.h"
#include "PrincipaleProva.h"
#include "Azioni.h"
#include "core/Sottosistemi.h"
#include "core/TastoEsc.h"
#include "principale/About.h"
#include "principale/HELP.h"
#include "ui/Display.h"
#include "ui/StileProgramma.h"
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QStatusBar>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

class TestFinestraPrincipale : public ProvaFinestre
{
    Q_OBJECT
private slots:
    void risoluzione();
    void schermoGrande();
    void schermoScalato_data();
    void schermoScalato();
    void coloreSfondo();
    void cambiaImmagine();
    void immagineMancanteLasciaIlCarattere();
    void barraChiusaTornaSullaBarraDiStato();
    void tastoDellaBarra();
    void tastoDellaBarraSenzaFinestre();
    void ultimaFinestraChiusaTornaSullaBarra();
    void altEvidenziaIlTitolo();
    void aboutSiChiudeConInvio();
    void riduciERipristina();
    void arrangiaLasciaFinestreUtilizzabili();
    void finestraFissaMaiIngrandita();
};

void TestFinestraPrincipale::risoluzione()
{
    Banco t;
    t.m->voce(QStringLiteral("mnu_1024x768"))->trigger();
    QCOMPARE(t.c.dialoghi.ultimo(), QStringLiteral("Risoluzione video non supportata"));
    QCOMPARE(t.c.dialoghi.registro.last().titolo, QStringLiteral("Zentrova"));
    // Where the platform asks for a restart, the question comes and No leaves everything.
    struct Riavvio : ServizioDisplay
    {
        int riavvii = 0;
        Esito cambiaRisoluzione(int, int) override { return Esito::RiavvioRichiesto; }
        bool riavvia() override { return ++riavvii; }
    } riavvio;
    impostaDisplay(&riavvio);
    t.c.dialoghi.risposte << Risposta::No;
    t.m->voce(QStringLiteral("mnu_800x600"))->trigger();
    QCOMPARE(t.c.dialoghi.ultimo(), QStringLiteral("Riavviare il sistema?"));
    QCOMPARE(t.c.dialoghi.registro.last().icona, IconaMessaggio::Nessuna);
    QCOMPARE(t.c.dialoghi.registro.last().pulsanti, PulsantiMessaggio::SiNo);
    QCOMPARE(riavvio.riavvii, 0);
    t.c.dialoghi.risposte << Risposta::Si; // Yes asks the platform for the restart
    t.m->voce(QStringLiteral("mnu_1024x768"))->trigger();
    QCOMPARE(riavvio.riavvii, 1);
    impostaDisplay(nullptr);
}

void TestFinestraPrincipale::schermoGrande()
{
    Banco t;
    t.m->impostaSchermo(QSize(1280, 1024));
    t.m->ImpostaScreen();
    QAction *altre = t.m->voce(QStringLiteral("mnuRisAltre"));
    QVERIFY(altre->isVisible());
    QVERIFY(altre->isChecked());
    QCOMPARE(altre->text(), QStringLiteral("1280 x 1024"));
    QVERIFY(!t.m->voce(QStringLiteral("mnu_800x600"))->isChecked());
    QCOMPARE(t.m->pannello(3)->font().pointSize(), 10);
    t.m->impostaSchermo(QSize(800, 600));
    t.m->ImpostaScreen();
    QVERIFY(t.m->voce(QStringLiteral("mnu_800x600"))->isChecked());
    QCOMPARE(altre->text(), QStringLiteral("1280 x 1024"));
    QVERIFY(altre->isVisible());
    QVERIFY(!t.m->pannello(3)->font().bold());
    QCOMPARE(t.m->pannello(3)->font().pointSize(), 8);
    t.m->impostaSchermo(QSize(1024, 768));
    t.m->ImpostaScreen();
    QVERIFY(t.m->voce(QStringLiteral("mnu_1024x768"))->isChecked());
    QCOMPARE(t.m->pannello(3)->font().bold(), t.m->logicalDpiX() == 96);
    t.m->impostaSchermo(QSize(800, 600));
    t.m->ImpostaScreen();
    // The third item tries to go back to its resolution.
    altre->trigger();
    QCOMPARE(t.c.dialoghi.ultimo(), QStringLiteral("Risoluzione video non supportata"));
}

void TestFinestraPrincipale::schermoScalato_data()
{
    // The size windows have of the screen, at the screen's scale; the item that names the screen's
    // pixels and the size of the status bar's font, which follows what windows have.
    QTest::addColumn<QSize>("logica");
    QTest::addColumn<qreal>("rapporto");
    QTest::addColumn<QString>("voce");
    QTest::addColumn<QString>("didascalia");
    QTest::addColumn<int>("punti");
    QTest::newRow("2560x1600 at 200%") << QSize(1280, 800) << 2.0 << "mnuRisAltre" << "2560 x 1600" << 10;
    QTest::newRow("1600x1000 at 125%") << QSize(1280, 800) << 1.25 << "mnuRisAltre" << "1600 x 1000" << 10;
    // Qt rounds 1066.67 x 666.67 up, 914.29 x 571.43 down.
    QTest::newRow("1600x1000 at 150%") << QSize(1067, 667) << 1.5 << "mnuRisAltre" << "1600 x 1000" << 10;
    QTest::newRow("1600x1000 at 175%") << QSize(914, 571) << 1.75 << "mnuRisAltre" << "1600 x 1000" << 10;
    QTest::newRow("1366x768 at 150%") << QSize(911, 512) << 1.5 << "mnuRisAltre" << "1366 x 768" << 10;
    QTest::newRow("1920x1080 at 175%") << QSize(1097, 617) << 1.75 << "mnuRisAltre" << "1920 x 1080" << 10;
    QTest::newRow("1600x1200 at 200%") << QSize(800, 600) << 2.0 << "mnuRisAltre" << "1600 x 1200" << 8;
    QTest::newRow("1024x768 at 125%") << QSize(819, 614) << 1.25 << "mnu_1024x768" << "" << 10;
}

void TestFinestraPrincipale::schermoScalato()
{
    QFETCH(QSize, logica);
    QFETCH(qreal, rapporto);
    QFETCH(QString, voce);
    QFETCH(QString, didascalia);
    QFETCH(int, punti);
    Banco t;
    t.m->impostaSchermo(logica, rapporto);
    t.m->ImpostaScreen();
    QVERIFY(t.m->voce(voce)->isChecked());
    if (!didascalia.isEmpty()) {
        QCOMPARE(t.m->voce(QStringLiteral("mnuRisAltre"))->text(), didascalia);
        QVERIFY(!t.m->voce(QStringLiteral("mnu_800x600"))->isChecked());
        QVERIFY(!t.m->voce(QStringLiteral("mnu_1024x768"))->isChecked());
    }
    QCOMPARE(t.m->pannello(3)->font().pointSize(), punti);
}

void TestFinestraPrincipale::coloreSfondo()
{
    Banco t;
    QAction *vis = t.m->voce(QStringLiteral("mnuSfondo"));
    QVERIFY(vis->isChecked());
    vis->trigger();
    QVERIFY(!vis->isChecked());
    QVERIFY(t.c.leggi(QStringLiteral("Impostazioni/Velmora.ini")).contains("\r\nSfondo=0,15790320\r\n"));
    t.c.dialoghi.colori << quint32(255);
    t.m->voce(QStringLiteral("mnuSfondoColore"))->trigger();
    // The picker opens on the background colour, not on black.
    QCOMPARE(t.c.dialoghi.registro.last().coloreIniziale, quint32(15790320));
    QVERIFY(t.c.leggi(QStringLiteral("Impostazioni/Velmora.ini")).contains("\r\nSfondo=0,255\r\n"));
    QCOMPARE(t.m->area()->background().color(), QColor(255, 0, 0));
    // Cancelling the colour dialog writes nothing.
    const QByteArray prima = t.c.leggi(QStringLiteral("Impostazioni/Velmora.ini"));
    t.m->voce(QStringLiteral("mnuSfondoColore"))->trigger();
    QCOMPARE(t.c.dialoghi.registro.last().coloreIniziale, quint32(255));
    QCOMPARE(t.c.leggi(QStringLiteral("Impostazioni/Velmora.ini")), prima);
    vis->trigger();
    QVERIFY(t.c.leggi(QStringLiteral("Impostazioni/Velmora.ini")).contains("\r\nSfondo=1,255\r\n"));
    // The icon keys are appended again on every switch; the captions stay clean.
    QCOMPARE(t.m->voce(QStringLiteral("mnuGuida"))->text(), QStringLiteral("Guida in Linea"));
    QCOMPARE(t.m->voce(QStringLiteral("mnuGuida"))->property("chiaveIcona").toString(), QStringLiteral("help"));
    // The picture is drawn away from the window's thread and comes a moment later; it is drawn once:
    // hidden and shown again, the same picture is back at once.
    QTRY_VERIFY(!t.m->area()->background().texture().isNull());
    const qint64 disegnata = t.m->area()->background().texture().cacheKey();
    vis->trigger();
    QCOMPARE(t.m->area()->background().style(), Qt::SolidPattern);
    vis->trigger();
    QCOMPARE(t.m->area()->background().texture().cacheKey(), disegnata);
}

void TestFinestraPrincipale::cambiaImmagine()
{
    Banco t;
    const QString img = t.c.percorso(QStringLiteral("foto.bmp"));
    QImage(40, 30, QImage::Format_RGB32).save(img, "BMP");
    t.c.dialoghi.testi << img;
    t.m->voce(QStringLiteral("mnuSfondoCambio"))->trigger();
    QVERIFY(t.c.leggi(QStringLiteral("Impostazioni/Velmora.ini")).contains(("\r\nImmagine=" + img + "\r\n").toUtf8()));
    QCOMPARE(App().ImmagineSfondo, img);
    QVERIFY(t.c.dialoghi.testiMostrati().isEmpty());
    // The picture removed: the next layout warns and uses the built-in picture.
    QFile::remove(img);
    t.m->ImpostaScreen();
    QCOMPARE(t.c.dialoghi.ultimo(), QStringLiteral("Immagine di sfondo non trovata! Verificare che non sia stata rimossa."));
    // Yes to the question restores the built-in picture.
    t.c.dialoghi.risposte << Risposta::Si;
    t.m->voce(QStringLiteral("mnuSfondoCambio"))->trigger();
    QCOMPARE(t.c.dialoghi.ultimo(), QStringLiteral("Ripristinare sfondo predefinito del programma?"));
    QVERIFY(t.c.leggi(QStringLiteral("Impostazioni/Velmora.ini")).contains("\r\nImmagine=\r\n"));
    QVERIFY(App().ImmagineSfondo.isEmpty());
}

void TestFinestraPrincipale::immagineMancanteLasciaIlCarattere()
{
    // A picture missing at start: the warning, and the panels keep the status bar's own font, bold.
    QByteArray ini = CartellaProva().leggi(QStringLiteral("Impostazioni/Velmora.ini"));
    ini.replace("\r\nImmagine=\r\n", "\r\nImmagine=/non/esiste/foto.bmp\r\n");
    Banco t(CartellaProva::ArchivioReale, ini);
    QCOMPARE(t.c.dialoghi.ultimo(), QStringLiteral("Immagine di sfondo non trovata! Verificare che non sia stata rimossa."));
    t.m->show();
    QVERIFY(QTest::qWaitForWindowExposed(t.m.get()));
    for (int n = 1; n <= 4; ++n) {
        const QFontInfo f(t.m->pannello(n)->font());
        QVERIFY2(f.bold(), qPrintable(QString::number(n)));
        QCOMPARE(f.pointSizeF(), 9.75);
    }
    QCOMPARE(QFontInfo(t.m->pannello(3)->font()).family(), QFontInfo(QFont(QStringLiteral("Arial"))).family());
}

void TestFinestraPrincipale::barraChiusaTornaSullaBarraDiStato()
{
    Banco t;
    t.m->show();
    QVERIFY(QTest::qWaitForWindowExposed(t.m.get()));
    QTest::qWait(50);
    // The bar is docked at the bottom edge, below the status bar.
    const int altoStato = t.m->statusBar()->mapTo(t.m.get(), QPoint(0, 0)).y();
    QVERIFY(altoStato + t.m->statusBar()->height() <= t.m->toolbarRicerca()->geometry().top());
    QTest::mouseClick(t.b->findChild<QPushButton *>(QStringLiteral("Command7(0)")), Qt::LeftButton);
    QVERIFY(t.m->toolbarRicerca()->isHidden());
    QVERIFY(t.m->voce(QStringLiteral("mnuIntervalloRicerca"))->isEnabled());
    QMouseEvent entra(QEvent::MouseMove, QPointF(5, 5), t.m->statusBar()->mapToGlobal(QPointF(5, 5)), Qt::NoButton,
                      Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(t.m->statusBar(), &entra);
    QVERIFY(!t.m->toolbarRicerca()->isHidden());
    // With the status bar hidden by "Display", the pointer cannot bring the bar back.
    QTest::mouseClick(t.b->findChild<QPushButton *>(QStringLiteral("Command7(0)")), Qt::LeftButton);
    t.m->voce(QStringLiteral("mnuDisplay"))->trigger();
    QVERIFY(!t.m->voce(QStringLiteral("mnuDisplay"))->isChecked());
    QCoreApplication::sendEvent(t.m->statusBar(), &entra);
    QVERIFY(t.m->toolbarRicerca()->isHidden());
    // "Intervallo" pops up the preset menu.
    QTest::mouseClick(t.b->findChild<QPushButton *>(QStringLiteral("Command7(4)")), Qt::LeftButton);
    QTRY_VERIFY(t.b->mnuRicerca->isVisible());
    t.b->mnuRicerca->close();
    // So does the right button on the window's background.
    QTest::mouseClick(t.m->area()->viewport(), Qt::RightButton, {}, QPoint(200, 200));
    QTRY_VERIFY(t.b->mnuRicerca->isVisible());
    t.b->mnuRicerca->close();
}

// Tab stays inside a child window; F9 takes the keyboard to the search bar and back again.
void TestFinestraPrincipale::tastoDellaBarra()
{
    Banco t;
    t.m->show();
    t.m->voce(QStringLiteral("mnumatrice(1)"))->trigger();
    QWidget *figlia = Finestre().trova(QStringLiteral("Archivio"));
    QVERIFY(figlia);
    auto *campo = new QLineEdit(figlia);
    campo->show();
    QVERIFY(tabFinoA(campo));
    QVERIFY(t.b->toolTip().contains(BarraRicerca::tastoTastiera().toString(QKeySequence::NativeText)));
    QCOMPARE(pixelDelFuoco(t.b->HScroll1), 0);
    tasto(campo, Qt::Key_F9);
    QCOMPARE(QApplication::focusWidget(), t.b->HScroll1);
    QVERIFY2(pixelDelFuoco(t.b->HScroll1) > 50, "the start bar does not show its focus");
    tasto(campo, Qt::Key_F9);
    QCOMPARE(QApplication::focusWidget(), campo);
    // With the bar closed from the keyboard ("Chiudi"), the keyboard goes back; F9 brings the bar again.
    tasto(campo, Qt::Key_F9);
    QVERIFY(tabFinoA(t.b->Command7[0]));
    tasto(campo, Qt::Key_Space);
    QVERIFY(t.m->toolbarRicerca()->isHidden());
    QCOMPARE(QApplication::focusWidget(), campo);
    tasto(campo, Qt::Key_F9);
    QVERIFY(!t.m->toolbarRicerca()->isHidden());
    QCOMPARE(QApplication::focusWidget(), t.b->HScroll1);
    // The control it came from is gone: back to the active child window.
    delete campo;
    tasto(figlia, Qt::Key_F9);
    QWidget *f = QApplication::focusWidget();
    QVERIFY(f && (f == figlia || figlia->isAncestorOf(f)));
}

// F9 with no child window open: the keyboard goes to the search bar and, pressed again, stays there,
// on a control that shows it, rather than going to the empty area that nothing frames.
void TestFinestraPrincipale::tastoDellaBarraSenzaFinestre()
{
    Banco t;
    t.m->show();
    QApplication::setActiveWindow(t.m.get());
    QVERIFY(QTest::qWaitForWindowActive(t.m.get()));
    t.m->area()->setFocus();
    tasto(t.m.get(), Qt::Key_F9);
    QCOMPARE(QApplication::focusWidget(), t.b->HScroll1);
    tasto(t.m.get(), Qt::Key_F9);
    QCOMPARE(QApplication::focusWidget(), t.b->HScroll1);
    QVERIFY2(pixelDelFuoco(t.b->HScroll1) > 50, "the start bar does not show its focus");
    // From another control of the bar, as the program starts on its first button.
    t.b->Command8->setFocus();
    tasto(t.m.get(), Qt::Key_F9);
    QCOMPARE(QApplication::focusWidget(), t.b->HScroll1);
    const int prima = t.b->HScroll1->value();
    tasto(t.m.get(), Qt::Key_PageUp);
    QCOMPARE(qAbs(t.b->HScroll1->value() - prima), 100);
}

// Esc closing a child window: the keyboard goes to the child window below it; after the last one, to
// the search bar's start bar, framed, as F9 takes it there.
void TestFinestraPrincipale::ultimaFinestraChiusaTornaSullaBarra()
{
    Banco t;
    t.m->show();
    QApplication::setActiveWindow(t.m.get());
    QVERIFY(QTest::qWaitForWindowActive(t.m.get()));
    // Two child windows, each with a text box and Esc closing it, as the program's windows have.
    const auto apriDue = [&t] {
        QList<QLineEdit *> campi;
        for (const char *voce : {"mnumatrice(1)", "mnuFormazioni"}) {
            t.m->voce(QLatin1String(voce))->trigger();
            QWidget *figlia = t.m->area()->activeSubWindow()->widget();
            auto *campo = new QLineEdit(figlia);
            campo->show();
            collegaEsc(figlia, [figlia] { figlia->parentWidget()->close(); });
            campi << campo;
        }
        return campi;
    };
    const QList<QLineEdit *> campi = apriDue();
    QVERIFY(tabFinoA(campi[1]));
    tasto(campi[1], Qt::Key_Escape);
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(campi[0]));
    tasto(campi[0], Qt::Key_Escape);
    QTRY_COMPARE(QApplication::focusWidget(), t.b->HScroll1);
    QVERIFY2(pixelDelFuoco(t.b->HScroll1) > 50, "the start bar does not show its focus");
    tasto(t.b->HScroll1, Qt::Key_Tab);
    QVERIFY(QApplication::focusWidget() != t.b->HScroll1 && t.b->isAncestorOf(QApplication::focusWidget()));
    // A bar closed by its "Chiudi" stays closed as the last window goes.
    QVERIFY(tabFinoA(t.b->Command7[0]));
    tasto(t.b->Command7[0], Qt::Key_Space);
    QVERIFY(t.m->toolbarRicerca()->isHidden());
    for (QLineEdit *campo : apriDue())
        campo->parentWidget()->parentWidget()->close(); // its child window's frame
    QTRY_VERIFY(t.m->area()->subWindowList().isEmpty());
    QCoreApplication::processEvents();
    QVERIFY(t.m->toolbarRicerca()->isHidden());
}

// Alt alone gives the menu bar the keyboard: the title it is on is drawn highlighted, as an open menu's
// title is, and follows the arrows; Esc gives the keyboard back and the bar is plain again.
void TestFinestraPrincipale::altEvidenziaIlTitolo()
{
    installaStileProgramma(); // as the program starts
    Banco t;
    t.m->show();
    QApplication::setActiveWindow(t.m.get());
    QVERIFY(QTest::qWaitForWindowActive(t.m.get()));
    t.b->prendiFuoco();
    QMenuBar *barra = t.m->menuBar();
    const auto evidenziati = [barra] { return titoliEvidenziati(barra); };
    QCOMPARE(evidenziati(), QList<int>());
    tasto(t.m.get(), Qt::Key_Alt, Qt::AltModifier); // Alt pressed and let go alone
    QTRY_VERIFY(barra->hasFocus());
    QCOMPARE(barra->activeAction(), barra->actions().constFirst()); // "Esci"
    QCOMPARE(evidenziati(), QList<int>{0});
    tasto(barra, Qt::Key_Right);
    tasto(barra, Qt::Key_Right);
    QCOMPARE(evidenziati(), QList<int>{2});
    tasto(barra, Qt::Key_Escape);
    QTRY_VERIFY(!barra->hasFocus());
    QCOMPARE(QApplication::focusWidget(), t.b->HScroll1);
    QCOMPARE(evidenziati(), QList<int>());
}

// The About box opened from the keyboard starts on "OK", its default button: Return closes it.
void TestFinestraPrincipale::aboutSiChiudeConInvio()
{
    Banco t;
    t.m->show();
    t.m->voce(QStringLiteral("mnuInfoVelmora"))->trigger();
    QPointer<About> a;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *x = qobject_cast<About *>(w); x && x->isVisible())
            a = x;
    QVERIFY(a);
    QVERIFY(QTest::qWaitForWindowActive(a));
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(a->Command1));
    tasto(a, Qt::Key_Return);
    QTRY_VERIFY(!a || !a->isVisible());
    QVERIFY(t.c.dialoghi.registro.isEmpty());
    QVERIFY(t.m->isEnabled());
}

void TestFinestraPrincipale::riduciERipristina()
{
    Banco t;
    t.m->show();
    Finestre().mostra(QStringLiteral("DieciStat"));
    Finestre().mostra(QStringLiteral("Serie"));
    const auto subs = t.m->area()->subWindowList();
    QCOMPARE(subs.size(), 2);
    subs.at(1)->showMaximized();
    MostraGuida();
    t.m->voce(QStringLiteral("mnuRiduciIcona"))->trigger();
    for (QMdiSubWindow *s : subs)
        QVERIFY(s->isMinimized());
    QVERIFY(!t.m->isMinimized());
    t.m->voce(QStringLiteral("mnuRipristina"))->trigger();
    for (QMdiSubWindow *s : subs)
        QVERIFY(!s->isMinimized());
}

void TestFinestraPrincipale::arrangiaLasciaFinestreUtilizzabili()
{
    // The statistics window (laid out by hand: no size hint of its own), a maximised board and a
    // fixed card: the cascade leaves each one as large as its contents, one step apart.
    Banco t;
    t.m->resize(1400, 900);
    t.m->show();
    QVERIFY(QTest::qWaitForWindowExposed(t.m.get()));
    registraFinestreStatistiche(Finestre());
    QWidget *stat = Finestre().mostra(QStringLiteral("DieciStat"));
    QWidget *tabellone = Finestre().mostra(QStringLiteral("Dieci"));
    QWidget *scheda = Finestre().mostra(QStringLiteral("FormazioniNumeriche"));
    QTest::qWait(20);
    const auto subs = t.m->area()->subWindowList(QMdiArea::CreationOrder);
    QCOMPARE(subs.size(), 3);
    t.m->voce(QStringLiteral("mnuArrangiaFinestre"))->trigger();
    QTest::qWait(20);
    const QSize area = t.m->area()->viewport()->size();
    QPoint prima(-1, -1);
    for (QWidget *w : {stat, tabellone, scheda}) {
        auto *sub = qobject_cast<QMdiSubWindow *>(w->parentWidget());
        QVERIFY(!sub->isMaximized() && !sub->isMinimized());
        const QRect contenuto = w->childrenRect();
        QVERIFY2(w->width() >= qMin(contenuto.right() + 1, area.width() - sub->x() - 20), qPrintable(w->objectName()));
        QVERIFY2(w->height() >= qMin(contenuto.bottom() + 1, area.height() - sub->y() - 40), qPrintable(w->objectName()));
        QVERIFY(sub->x() > prima.x() && sub->y() > prima.y()); // cascaded, each below and right of the one before
        prima = sub->pos();
    }
    QCOMPARE(t.m->area()->activeSubWindow(), subs.last());
    // Minimised and restored: the windows come back at their size.
    t.m->voce(QStringLiteral("mnuRiduciIcona"))->trigger();
    t.m->voce(QStringLiteral("mnuRipristina"))->trigger();
    for (QWidget *w : {stat, tabellone, scheda})
        QVERIFY2(w->height() > 100, qPrintable(w->objectName()));
}

void TestFinestraPrincipale::finestraFissaMaiIngrandita()
{
    // The formations card opened beside the maximised board keeps its own frame and caption; the board
    // stays maximised behind it.
    Banco t;
    t.m->show();
    QVERIFY(QTest::qWaitForWindowExposed(t.m.get()));
    registraFinestreStatistiche(Finestre());
    QWidget *tabellone = Finestre().mostra(QStringLiteral("Dieci"));
    auto *subTabellone = qobject_cast<QMdiSubWindow *>(tabellone->parentWidget());
    QTRY_VERIFY(subTabellone->isMaximized());
    QWidget *scheda = Finestre().mostra(QStringLiteral("FormazioniNumeriche"));
    auto *subScheda = qobject_cast<QMdiSubWindow *>(scheda->parentWidget());
    QTest::qWait(20);
    QCOMPARE(t.m->area()->activeSubWindow(), subScheda);
    QVERIFY(!subScheda->isMaximized());
    QVERIFY(subTabellone->isMaximized());
    QCOMPARE(subScheda->windowTitle(), QStringLiteral("Principali Formazioni Numeriche"));
    QCOMPARE(scheda->size(), scheda->minimumSize());
    // Back and forth between the two: the card never takes the maximised state.
    t.m->area()->setActiveSubWindow(subTabellone);
    t.m->area()->setActiveSubWindow(subScheda);
    QTest::qWait(20);
    QVERIFY(!subScheda->isMaximized());
    QVERIFY(subTabellone->isMaximized());
    // A window that can grow opens maximised beside the maximised board, as before.
    auto *subStat = qobject_cast<QMdiSubWindow *>(Finestre().mostra(QStringLiteral("DieciStat"))->parentWidget());
    t.m->area()->setActiveSubWindow(subTabellone);
    t.m->area()->setActiveSubWindow(subStat);
    QTRY_VERIFY(subStat->isMaximized());
}

ZENTROVA_TEST_MAIN(TestFinestraPrincipale)
#include "test_finestra_principale.moc"
