// The interval bar of the main window: its arrows, presets, year lists and dragging, the shared
// interval it keeps, the dates it sends the windows that follow it, its captions readable when it is
// off, and each of its controls from the keyboard.
#include "ProvaFinestre.h"
#include "PrincipaleProva.h"
#include "Azioni.h"
#include "core/Intervallo.h"
#include <QApplication>
#include <QComboBox>
#include <QHash>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <cmath>

class TestBarraIntervallo : public ProvaFinestre
{
    Q_OBJECT
private slots:
    void avvioConArchivioReale();
    void unMese();
    void presetLiberoSegueLeFrecce();
    void trasla();
    void step();
    void presetFine();
    void spintaETrazione();
    void elenchiAnni();
    void trascinamento();
    void aggiornaDate();
    void inizioSalvatoFuoriArchivio_data();
    void inizioSalvatoFuoriArchivio();
    void archivioVuoto();
    void barraSpentaLeggibile_data();
    void barraSpentaLeggibile();
    void barreDellaRicercaDaTastiera_data();
    void barreDellaRicercaDaTastiera();
    void intervalloDaTastiera();
};

void TestBarraIntervallo::avvioConArchivioReale()
{
    Banco t;
    QCOMPARE(t.m->windowTitle(), QStringLiteral("  Zentrova  Versione 1.10"));
    QCOMPARE(App().TotaleEstrazioni, 10913);
    QCOMPARE(t.valori(), Coppia(10704, 10913));
    QCOMPARE(t.b->Label7->text(), QStringLiteral("Inizio: gio 21/08/2025 ( 10704 )"));
    QCOMPARE(t.b->Label10->text(), QStringLiteral("Fine: ven 21/08/2026 ( 10913 )"));
    QCOMPARE(t.b->Label3->text(), QStringLiteral("210"));
    QCOMPARE(t.b->Combo1->currentText(), QStringLiteral("2025"));
    QCOMPARE(t.b->Combo3->currentText(), QStringLiteral("2026"));
    QCOMPARE(t.b->Combo1->count(), 156);
    QCOMPARE(t.b->Text1->text(), QStringLiteral("18"));
    QCOMPARE(App().PassoRicerca, QStringLiteral("18"));
    QCOMPARE(t.m->pannello(3)->text(), QStringLiteral(" Ultima Estrazione : ven 21/8/2026 "));
    QCOMPARE(t.m->pannello(4)->text(), QStringLiteral(" Estrazioni in Archivio : 10913 "));
    t.b->mnuRice[12]->trigger(); // the shared buffer now holds draw 1
    t.m->AggiornaBarraStato();
    QCOMPARE(t.m->pannello(3)->text(), QStringLiteral(" Ultima Estrazione : ven 21/8/2026 "));
    QVERIFY(!t.m->toolbarRicerca()->isHidden());
    QVERIFY(!t.m->voce(QStringLiteral("mnuIntervalloRicerca"))->isEnabled());
    QVERIFY(t.c.dialoghi.registro.isEmpty());
    // The bars never make the window wider than an 800-pixel screen.
    QVERIFY2(t.m->minimumSizeHint().width() <= 800, qPrintable(QString::number(t.m->minimumSizeHint().width())));
}

void TestBarraIntervallo::unMese()
{
    Banco t;
    t.intervallo(100, 200);
    t.b->mnuRice[0]->trigger();
    QCOMPARE(t.valori(), Coppia(10906, 10913));
    QCOMPARE(t.b->Label3->text(), QStringLiteral("8"));
    QCOMPARE(t.b->Label7->text(), QStringLiteral("Inizio: sab 08/08/2026 ( 10906 )"));
    QVERIFY(t.b->mnuRice[0]->isChecked());
    QVERIFY(!t.b->mnuRice[14]->isVisible());
    QVERIFY(t.b->mnu0est[0]->isChecked());
    // A fixed preset: the draw of 12-03-1997.
    t.b->mnuRice[8]->trigger();
    QCOMPARE(t.valori(), Coppia(6584, 10913));
    QCOMPARE(t.b->Label7->text(), QStringLiteral("Inizio: mer 12/03/1997 ( 6584 )"));
    QVERIFY(t.b->mnuRice[8]->isChecked());
    QVERIFY(!t.b->mnuRice[0]->isChecked());
}

void TestBarraIntervallo::presetLiberoSegueLeFrecce()
{
    Banco t;
    t.b->mnuRice[0]->trigger();
    t.b->HScroll1->triggerAction(QAbstractSlider::SliderSingleStepSub);
    QCOMPARE(t.valori(), Coppia(10905, 10913));
    QVERIFY(t.b->mnuRice[14]->isVisible());
    QVERIFY(t.b->mnuRice[14]->isChecked());
    QCOMPARE(t.b->mnuRice[14]->text(), t.b->Label7->text());
    QVERIFY(!t.b->mnuRice[0]->isChecked());
    // The free item changes nothing, its mark included.
    t.b->mnuRice[14]->trigger();
    QVERIFY(t.b->mnuRice[14]->isChecked());
    QCOMPARE(t.valori(), Coppia(10905, 10913));
    t.b->HScroll1->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    QVERIFY(t.b->mnuRice[0]->isChecked());
    QVERIFY(!t.b->mnuRice[14]->isVisible());
}

void TestBarraIntervallo::trasla()
{
    Banco t;
    QPushButton *trasla = t.b->findChild<QPushButton *>(QStringLiteral("Command7(2)"));
    QVERIFY(trasla);
    QCOMPARE(trasla->text(), QStringLiteral("Trasla"));
    t.intervallo(100, 110);
    QTest::mouseClick(trasla, Qt::LeftButton);
    QCOMPARE(t.valori(), Coppia(90, 100));
    t.intervallo(5, 20);
    QTest::mouseClick(trasla, Qt::LeftButton);
    QCOMPARE(t.valori(), Coppia(5, 5));
    QCOMPARE(t.b->Label3->text(), QStringLiteral("1"));
    QTest::mouseClick(trasla, Qt::LeftButton);
    QCOMPARE(t.valori(), Coppia(5, 5));
}

void TestBarraIntervallo::step()
{
    Banco t;
    QPushButton *step = t.b->findChild<QPushButton *>(QStringLiteral("Command7(3)"));
    QCOMPARE(step->text(), QStringLiteral("Step"));
    t.intervallo(1000, 1000);
    QTest::mouseClick(step, Qt::LeftButton);
    QCOMPARE(t.valori(), Coppia(983, 1000));
    QTest::mouseClick(step, Qt::LeftButton);
    QCOMPARE(t.valori(), Coppia(965, 1000));
    // Step 1 on a one-draw interval changes nothing.
    t.b->VScroll1->setValue(1);
    QCOMPARE(App().PassoRicerca, QStringLiteral("1"));
    t.intervallo(500, 500);
    QTest::mouseClick(step, Qt::LeftButton);
    QCOMPARE(t.valori(), Coppia(500, 500));
    // A click on the step label brings 18 back; a step below draw 1 changes nothing.
    QTest::mouseClick(t.b->Text1, Qt::LeftButton);
    QCOMPARE(t.b->Text1->text(), QStringLiteral("18"));
    t.intervallo(10, 20);
    QTest::mouseClick(step, Qt::LeftButton);
    QCOMPARE(t.valori(), Coppia(10, 20));
    // A negative step moves the start forwards and pushes the end.
    t.b->VScroll1->setValue(-15);
    QTest::mouseClick(step, Qt::LeftButton);
    QCOMPARE(t.valori(), Coppia(25, 25));
    QVERIFY(t.c.dialoghi.registro.isEmpty());
}

void TestBarraIntervallo::presetFine()
{
    Banco t;
    t.intervallo(10900, 10913);
    t.b->mnu0est[7]->trigger();
    QCOMPARE(t.valori(), Coppia(10900, 10913));
    QCOMPARE(t.c.dialoghi.registro.size(), 1);
    QCOMPARE(t.c.dialoghi.ultimo(), QStringLiteral("Attenzione: impostazioni di ricerca errate\ncambiare i parametri"));
    QCOMPARE(t.c.dialoghi.registro.last().icona, IconaMessaggio::Avviso);
    QCOMPARE(t.c.dialoghi.registro.last().titolo, QStringLiteral("Zentrova"));
    QVERIFY(!t.b->mnu0est[7]->isChecked());
    QVERIFY(t.b->mnu0est[0]->isChecked());
    t.intervallo(10908, 10913);
    t.b->mnu0est[5]->trigger();
    QCOMPARE(t.valori(), Coppia(10908, 10908));
    QVERIFY(t.b->mnu0est[5]->isChecked());
    QCOMPARE(t.b->Label10->text(), QStringLiteral("Fine: sab 08/08/2026 ( 10908 )").replace(QStringLiteral("sab 08/08"), QStringLiteral("gio 13/08")));
    t.intervallo(100, 10913);
    t.b->mnu0est[6]->trigger();
    QCOMPARE(t.valori(), Coppia(100, 10904));
    // An end matching no preset shows the free item with the end's text.
    t.b->HScroll2->setValue(10000);
    QVERIFY(t.b->mnu0est[9]->isVisible());
    QCOMPARE(t.b->mnu0est[9]->text(), t.b->Label10->text());
}

void TestBarraIntervallo::spintaETrazione()
{
    Banco t;
    t.intervallo(100, 200);
    t.b->HScroll1->setValue(300);
    QCOMPARE(t.valori(), Coppia(300, 300));
    QCOMPARE(t.b->Label3->text(), QStringLiteral("1"));
    t.b->HScroll2->setValue(50);
    QCOMPARE(t.valori(), Coppia(50, 50));
    QCOMPARE(t.b->Label7->text(), t.b->Label10->text().replace(QStringLiteral("Fine: "), QStringLiteral("Inizio: ")));
    t.b->Command9->click();
    t.b->Command8->click();
    QCOMPARE(t.valori(), Coppia(1, 10913));
    QCOMPARE(t.b->Label7->text(), QStringLiteral("Inizio: sab 07/01/1871 ( 1 )"));
}

void TestBarraIntervallo::elenchiAnni()
{
    Banco t;
    auto scegli = [](QComboBox *c, const QString &anno) {
        const int i = c->findText(anno);
        c->setCurrentIndex(i);
        emit c->activated(i);
    };
    scegli(t.b->Combo1, QStringLiteral("1939"));
    QCOMPARE(t.valori(), Coppia(3549, 10913));
    QCOMPARE(t.b->Label7->text(), QStringLiteral("Inizio: sab 07/01/1939 ( 3549 )"));
    // The end list also takes the first draw of its year, and pulls the start down to it.
    scegli(t.b->Combo3, QStringLiteral("1874"));
    QCOMPARE(t.valori(), Coppia(157, 157));
    QCOMPARE(t.b->Combo1->currentText(), QStringLiteral("1874"));
    scegli(t.b->Combo3, QStringLiteral("2010"));
    QCOMPARE(t.valori(), Coppia(157, 8164));
    // A selection the program makes itself is not a choice: only the user's own acts.
    t.b->Combo1->setCurrentIndex(t.b->Combo1->findText(QStringLiteral("2000")));
    QCOMPARE(t.valori(), Coppia(157, 8164));
    // The user's keyboard choice in the list acts at once: the year after the one it shows.
    QTest::keyClick(t.b->Combo1, Qt::Key_Down);
    QCOMPARE(t.valori(), Coppia(Intervallo::primaEstrazioneDellAnno(App().PercorsoLotto, App().TotaleEstrazioni, 2001), 8164));
    QVERIFY(t.valori().first > 157);
    QCOMPARE(t.b->Combo1->currentText(), QStringLiteral("2001"));
}

void TestBarraIntervallo::trascinamento()
{
    Banco t;
    QScrollBar *s = t.b->HScroll1;
    s->setSliderDown(true);
    s->setSliderPosition(1);
    QCOMPARE(t.b->Label7->text(), QStringLiteral("Inizio: sab 07/01/1871 (1)"));
    QCOMPARE(t.b->Label3->text(), QStringLiteral("210")); // the count waits for the release
    s->setSliderDown(false);
    QCOMPARE(t.b->Label7->text(), QStringLiteral("Inizio: sab 07/01/1871 ( 1 )"));
    QCOMPARE(t.b->Label3->text(), QStringLiteral("10913"));
    QCOMPARE(t.b->Combo1->currentText(), QStringLiteral("1871"));
    QVERIFY(t.b->mnuRice[12]->isChecked());
}

void TestBarraIntervallo::aggiornaDate()
{
    Banco t;
    auto *stat = qobject_cast<FinestraFinta *>(Finestre().mostra(QStringLiteral("DieciStat")));
    auto *serie = qobject_cast<FinestraFinta *>(Finestre().mostra(QStringLiteral("Serie")));
    QVERIFY(stat && serie);
    t.b->HScroll1->setValue(5000);
    QCOMPARE(stat->prelevaDate, 1);
    QCOMPARE(serie->prelevaData, 1);
    // The statistics window reads the labels by name.
    QCOMPARE(t.m->findChild<QLabel *>(QStringLiteral("Label7"))->text(), QStringLiteral("Inizio: ") + t.b->Label7->text().mid(8));
    t.b->mnuRice[0]->trigger(); // end already on the latest: only the start changes
    QCOMPARE(stat->prelevaDate, 2);
}

void TestBarraIntervallo::inizioSalvatoFuoriArchivio_data()
{
    QTest::addColumn<QByteArray>("riga");
    QTest::addColumn<int>("inizio");
    QTest::newRow("beyond the archive") << QByteArray("EstrazioneIniziale=99999\r\n") << 10913;
    QTest::newRow("zero") << QByteArray("EstrazioneIniziale=0\r\n") << 1;
    QTest::newRow("negative") << QByteArray("EstrazioneIniziale=-40\r\n") << 1;
    QTest::newRow("no key") << QByteArray() << 1; // the file is set aside, the defaults start at the first draw
}

void TestBarraIntervallo::inizioSalvatoFuoriArchivio()
{
    QFETCH(QByteArray, riga);
    QFETCH(int, inizio);
    // The shipped settings with their first line, the start of the interval, replaced.
    QByteArray ini = CartellaProva().leggi(QStringLiteral("Impostazioni/Velmora.ini"));
    ini.replace(0, ini.indexOf('\n') + 1, riga);
    Banco t(CartellaProva::ArchivioReale, ini);
    QCOMPARE(t.valori(), Coppia(inizio, 10913));
    QCOMPARE(t.b->Label3->text(), QString::number(10913 - inizio + 1));
}

void TestBarraIntervallo::archivioVuoto()
{
    Banco t(CartellaProva::ArchivioVuoto);
    QCOMPARE(App().TotaleEstrazioni, 0);
    QCOMPARE(t.b->Label3->text(), QStringLiteral("0"));
    QCOMPARE(t.m->pannello(4)->text(), QStringLiteral(" Estrazioni in Archivio : 0 "));
    QVERIFY(!t.b->HScroll1->isEnabled());
    // Presets, Step and Trasla find nothing to do and do not crash.
    t.b->mnuRice[0]->trigger();
    t.b->mnu0est[7]->trigger();
    t.b->premiStep();
    t.b->premiTrasla();
    QCOMPARE(App().EstrazioneIniziale, 0);
}

namespace {
// The relative luminance of a colour, as the contrast of two colours is measured.
double luminanza(const QColor &c)
{
    auto lineare = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * lineare(c.redF()) + 0.7152 * lineare(c.greenF()) + 0.0722 * lineare(c.blueF());
}

// How plainly a text stands out in a picture of it: its commonest colour (the ground) against the
// colour farthest from it (the strokes), as the ratio of their luminances.
double contrasto(const QImage &img)
{
    QHash<QRgb, int> conta;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            ++conta[img.pixel(x, y)];
    QRgb fondo = 0;
    for (auto it = conta.cbegin(); it != conta.cend(); ++it)
        if (it.value() > conta.value(fondo))
            fondo = it.key();
    const double lf = luminanza(QColor(fondo));
    double migliore = 1;
    for (auto it = conta.cbegin(); it != conta.cend(); ++it) {
        const double l = luminanza(QColor(it.key()));
        migliore = std::max(migliore, (std::max(l, lf) + 0.05) / (std::min(l, lf) + 0.05));
    }
    return migliore;
}
} // namespace

void TestBarraIntervallo::barraSpentaLeggibile_data()
{
    QTest::addColumn<QString>("nome");
    QTest::addColumn<bool>("archivioVuoto"); // the bar's own commands off, or the whole main window
    for (const char *nome : {"Command7(3)", "Command7(2)", "Command7(4)", "Combo1", "Combo3"})
        QTest::newRow(qPrintable(QStringLiteral("%1, empty archive").arg(QLatin1String(nome)))) << QString::fromLatin1(nome) << true;
    for (const char *nome : {"Command7(3)", "Command7(0)", "Label1", "Combo3"})
        QTest::newRow(qPrintable(QStringLiteral("%1, main window off").arg(QLatin1String(nome)))) << QString::fromLatin1(nome) << false;
}

// The captions of the interval bar stay readable when the bar's commands are off (an empty archive) and
// when the whole main window is (a development, the about box): their text against its ground as
// painted, at least 3.5 to 1.
void TestBarraIntervallo::barraSpentaLeggibile()
{
    QFETCH(QString, nome);
    QFETCH(bool, archivioVuoto);
    Banco t(archivioVuoto ? CartellaProva::ArchivioVuoto : CartellaProva::ArchivioReale);
    t.m->show();
    if (!archivioVuoto)
        t.m->setEnabled(false);
    auto *w = t.b->findChild<QWidget *>(nome);
    QVERIFY(w);
    if (auto *c = qobject_cast<QComboBox *>(w); c && c->currentText().isEmpty()) {
        c->addItem(QStringLiteral("2026"));
        c->setCurrentIndex(c->count() - 1);
    }
    QVERIFY(!w->isEnabled());
    // The text's room only: no frame, no arrow.
    QRect spazio = w->rect();
    if (auto *b = qobject_cast<QPushButton *>(w)) {
        QStyleOptionButton o;
        o.initFrom(b);
        spazio = b->style()->subElementRect(QStyle::SE_PushButtonContents, &o, b).adjusted(1, 1, -1, -1);
    } else if (auto *c = qobject_cast<QComboBox *>(w)) {
        QStyleOptionComboBox o;
        o.initFrom(c);
        spazio = c->style()->subControlRect(QStyle::CC_ComboBox, &o, QStyle::SC_ComboBoxEditField, c);
    }
    // As the window paints it, over whatever lies behind the control.
    QWidget *finestra = w->window();
    const QImage img = finestra->grab(QRect(w->mapTo(finestra, spazio.topLeft()), spazio.size())).toImage();
    const double c = contrasto(img);
    QVERIFY2(c >= 3.5, qPrintable(QStringLiteral("%1 shows its text at %2 to 1").arg(nome).arg(c, 0, 'f', 2)));
    t.m->setEnabled(true);
}

// Each control of the bar from the keyboard, reached with Tab from the start bar.
void TestBarraIntervallo::barreDellaRicercaDaTastiera_data()
{
    QTest::addColumn<QString>("barra");
    QTest::addColumn<int>("chiave");
    QTest::addColumn<Coppia>("intervallo");
    QTest::addColumn<int>("passo");
    QTest::newRow("start, left") << "HScroll1" << int(Qt::Key_Left) << Coppia(9999, 10500) << 18;
    QTest::newRow("start, right") << "HScroll1" << int(Qt::Key_Right) << Coppia(10001, 10500) << 18;
    QTest::newRow("start, page down pushes the end") << "HScroll1" << int(Qt::Key_PageDown) << Coppia(10100, 10500) << 18;
    QTest::newRow("start, home") << "HScroll1" << int(Qt::Key_Home) << Coppia(1, 10500) << 18;
    QTest::newRow("end, page up") << "HScroll2" << int(Qt::Key_PageUp) << Coppia(10000, 10400) << 18;
    QTest::newRow("end, end") << "HScroll2" << int(Qt::Key_End) << Coppia(10000, 10913) << 18;
    QTest::newRow("end, home pulls the start") << "HScroll2" << int(Qt::Key_Home) << Coppia(1, 1) << 18;
    QTest::newRow("step, up") << "VScroll1" << int(Qt::Key_Up) << Coppia(10000, 10500) << 17;
    QTest::newRow("step, page down") << "VScroll1" << int(Qt::Key_PageDown) << Coppia(10000, 10500) << 28;
}

void TestBarraIntervallo::barreDellaRicercaDaTastiera()
{
    QFETCH(QString, barra);
    QFETCH(int, chiave);
    QFETCH(Coppia, intervallo);
    QFETCH(int, passo);
    Banco t;
    t.m->show();
    t.intervallo(10000, 10500);
    auto *b = t.b->findChild<QScrollBar *>(barra);
    QVERIFY(b);
    QApplication::setActiveWindow(t.m.get());
    QVERIFY(QTest::qWaitForWindowActive(t.m.get()));
    t.m->area()->setFocus();
    tasto(t.m.get(), Qt::Key_F9);
    QCOMPARE(QApplication::focusWidget(), t.b->HScroll1);
    QVERIFY2(tabFinoA(b), "Tab never reaches the bar");
    // The step's arrows are framed with the value beside them, over the bar that holds both.
    QVERIFY2(pixelDelFuoco(b->parentWidget(), b->geometry().adjusted(-4, -4, 4, 4)) > 20, "the bar does not show its focus");
    tasto(b, chiave);
    QCOMPARE(t.valori(), intervallo);
    QCOMPARE(App().PassoRicerca, QString::number(passo));
    QCOMPARE(t.b->Label3->text(), QString::number(intervallo.second - intervallo.first + 1));
}

// "Intervallo" pressed from the keyboard opens its menu at the button, not where the pointer rests.
void TestBarraIntervallo::intervalloDaTastiera()
{
    Banco t;
    t.m->show();
    QApplication::setActiveWindow(t.m.get());
    QVERIFY(QTest::qWaitForWindowActive(t.m.get()));
    QCursor::setPos(t.m->area()->mapToGlobal(QPoint(300, 200)));
    t.m->area()->setFocus();
    tasto(t.m.get(), Qt::Key_F9);
    QPushButton *b = t.b->Command7[4];
    QVERIFY2(tabFinoA(b), "Tab never reaches Intervallo");
    tasto(b, Qt::Key_Space);
    QTRY_VERIFY(t.b->mnuRicerca->isVisible());
    // Its first entry highlighted, as a menu opened from the keyboard shows, its submenu still closed.
    QCOMPARE(t.b->mnuRicerca->activeAction(), t.b->mnuRicerca->actions().constFirst());
    QVERIFY(!t.b->mnuQuante->isVisible());
    const QRect menu = t.b->mnuRicerca->geometry();
    t.b->mnuRicerca->close();
    const QRect pulsante(b->mapToGlobal(QPoint(0, 0)), b->size());
    // Just above or below the button, across it (the screen's edge may push it sideways).
    QVERIFY2(menu.bottom() + 1 == pulsante.top() || menu.top() == pulsante.bottom() + 1, "the menu is not at its button");
    QVERIFY2(menu.left() <= pulsante.right() && menu.right() >= pulsante.left(), "the menu is not at its button");
}

ZENTROVA_TEST_MAIN(TestBarraIntervallo)
#include "test_barra_intervallo.moc"
