// The archive window browsed: the draw shown, the draw bar, the caption, the buttons, the help.
#include "ProvaFinestre.h"
#include "ArchivioProva.h"
#include "Azioni.h"
#include "GuidaDialoghi.h"
#include "core/DialoghiQt.h"
#include "principale/HELP.h"
#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QScreen>
#include <QScrollBar>
#include <QToolButton>

namespace {

// What the screen shows of a widget's area: the window's backing store, as last painted. A fresh
// rendering (QWidget::grab) would hide a picture left behind on the window.
QImage dipinto(QWidget *w, const QRect &area)
{
    QTest::qWait(20);
    QWidget *finestra = w->window();
    const QPoint in = w->mapTo(finestra, area.topLeft());
    return finestra->screen()->grabWindow(finestra->winId()).copy(QRect(in, area.size())).toImage();
}

int pixelDelColore(const QImage &img, const QColor &c)
{
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            n += img.pixelColor(x, y) == c;
    return n;
}

} // namespace

class TestArchivioConsultazione : public ProvaFinestre
{
    Q_OBJECT
private slots:
    void initTestCase();
    void sfoglia_data();
    void sfoglia();
    void sfogliaDaTastiera_data();
    void sfogliaDaTastiera();
    void nazionaleDipinta_data();
    void nazionaleDipinta();
    void cursoreDopoLaDomanda();
    void didascaliaEPulsanti();
};

void TestArchivioConsultazione::initTestCase()
{
    QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
}

void TestArchivioConsultazione::sfoglia_data()
{
    QTest::addColumn<int>("n");
    QTest::addColumn<QString>("data");
    QTest::addColumn<QStringList>("bari");
    QTest::addColumn<QStringList>("nazionale"); // empty: no Nazionale row
    QTest::addColumn<int>("annuale");
    QTest::addColumn<int>("mensile");
    const QStringList trattini{"-", "-", "-", "-", "-"};
    QTest::newRow("draw 1") << 1 << "sab   07/01/1871" << trattini << QStringList{} << 1 << 1;
    QTest::newRow("draw 7439") << 7439 << "sab   30/04/2005" << QStringList{} << QStringList{} << -1 << -1;
    QTest::newRow("draw 7440") << 7440 << "mer   04/05/2005" << QStringList{"29", "10", "18", "7", "85"}
                               << QStringList{"72", "12", "42", "57", "31"} << -1 << 1;
    QTest::newRow("draw 10571") << 10571 << "mar   31/12/2024" << QStringList{} << QStringList{"39", "", "", "", "86"} << 209 << -1;
    QTest::newRow("draw 10572") << 10572 << "gio   02/01/2025" << QStringList{} << QStringList{} << 1 << 1;
}

void TestArchivioConsultazione::sfoglia()
{
    QFETCH(int, n);
    QFETCH(QString, data);
    QFETCH(QStringList, bari);
    QFETCH(QStringList, nazionale);
    QFETCH(int, annuale);
    QFETCH(int, mensile);
    Finestra f;
    QVERIFY(f.a);
    f.w<QScrollBar>("VScroll1")->setValue(n);
    QCOMPARE(f.testo(0, 0), QStringLiteral("%1 / 10913").arg(n));
    QCOMPARE(f.griglia()->columnSpan(0, 1), 5); // the date shown once across the five columns
    QCOMPARE(f.testo(0, 3), data);
    QCOMPARE(f.testo(2, 0), QStringLiteral("Bari"));
    QCOMPARE(f.testo(11, 0), QStringLiteral("Venezia"));
    QCOMPARE(f.testo(1, 5), QStringLiteral("V"));
    for (int p = 0; p < bari.size(); ++p)
        QCOMPARE(f.testo(2, p + 1), bari[p]);
    if (n < 174) // Cagliari and Genova not drawn either
        QCOMPARE(f.testo(3, 1), QStringLiteral("-"));
    QCOMPARE(f.nazionale()->isHidden(), n < 7440);
    for (int p = 0; p < nazionale.size(); ++p)
        if (!nazionale[p].isEmpty())
            QCOMPARE(f.testoNaz(p + 1), nazionale[p]);
    QCOMPARE(f.w<QLabel>("Label1")->text(), QString::number(n));
    if (annuale >= 0)
        QCOMPARE(f.w<QLabel>("Label3")->text(), QString::number(annuale));
    if (mensile >= 0)
        QCOMPARE(f.w<QLabel>("Label4")->text(), QString::number(mensile));
    // The grids take no click in browse mode; the shared cursor is left on the last draw.
    QVERIFY(!f.griglia()->isEnabled());
    QCOMPARE(App().EstrazioneCorrente, 10913);
    QCOMPARE(App().DatiEstrazione.Anno, qint16(2026));
}

// The draw bar from the keyboard: Tab reaches it, it shows its focus, and every draw can be reached.
void TestArchivioConsultazione::sfogliaDaTastiera_data()
{
    QTest::addColumn<QVector<int>>("tasti");
    QTest::addColumn<int>("n");
    QTest::newRow("up from the last") << QVector<int>{Qt::Key_Up} << 10912;
    QTest::newRow("left points up too") << QVector<int>{Qt::Key_Left} << 10912;
    QTest::newRow("page up: a hundred draws") << QVector<int>{Qt::Key_PageUp} << 10813;
    QTest::newRow("home: the first") << QVector<int>{Qt::Key_Home} << 1;
    QTest::newRow("home, page down, down") << QVector<int>{Qt::Key_Home, Qt::Key_PageDown, Qt::Key_Down} << 102;
    QTest::newRow("page down past the end") << QVector<int>{Qt::Key_Up, Qt::Key_PageDown} << 10913;
    QTest::newRow("end after home") << QVector<int>{Qt::Key_Home, Qt::Key_End} << 10913;
}

void TestArchivioConsultazione::sfogliaDaTastiera()
{
    QFETCH(QVector<int>, tasti);
    QFETCH(int, n);
    Finestra f;
    QVERIFY(f.a);
    auto *barra = f.w<QScrollBar>("VScroll1");
    QCOMPARE(pixelDelFuoco(barra), 0);
    QVERIFY2(tabFinoA(barra), "Tab never reaches the draw bar");
    QVERIFY2(pixelDelFuoco(barra) > 100, "the bar does not show its focus");
    for (int t : tasti)
        tasto(barra, t);
    QCOMPARE(f.w<QLabel>("Label1")->text(), QString::number(n));
    QCOMPARE(f.testo(0, 0), QStringLiteral("%1 / 10913").arg(n));
    QVERIFY(barra->hasFocus());
}

void TestArchivioConsultazione::nazionaleDipinta_data()
{
    QTest::addColumn<int>("n");
    QTest::addColumn<bool>("modifica");
    QTest::addColumn<bool>("riga");
    QTest::newRow("draw 1") << 1 << false << false;
    QTest::newRow("draw 1 being modified") << 1 << true << false;
    QTest::newRow("draw 7440") << 7440 << false << true;
    QTest::newRow("draw 7440 being modified") << 7440 << true << true;
}

void TestArchivioConsultazione::nazionaleDipinta()
{
    QFETCH(int, n);
    QFETCH(bool, modifica);
    QFETCH(bool, riga);
    Finestra f;
    QTest::qWait(20); // the last draw, with its NAZIONALE row, is on the screen
    const QRect area = f.nazionale()->geometry();
    const QColor blu(0, 0, 255); // the NAZIONALE caption cell
    QVERIFY(pixelDelColore(dipinto(f.a, area), blu) > 0);
    f.w<QScrollBar>("VScroll1")->setValue(n);
    if (modifica)
        f.premi("Command3");
    const QImage img = dipinto(f.a, area);
    if (riga) {
        QVERIFY(pixelDelColore(img, blu) > 0);
    } else {
        // Only the window's silver where the row was.
        QCOMPARE(pixelDelColore(img, QColor(192, 192, 192)), img.width() * img.height());
    }
}

void TestArchivioConsultazione::cursoreDopoLaDomanda()
{
    // The real question box: Enter takes its default, Yes, and the cell that takes the typed digits
    // is framed at once, without a click on the grid.
    Finestra f;
    DialoghiQt veri;
    impostaDialoghi(&veri);
    f.principale->activateWindow();
    QTest::qWait(20);
    f.w<QScrollBar>("VScroll1")->setValue(1);
    GuidaDialoghi guida;
    guida.poi<QMessageBox>([](QMessageBox *box) { QTest::keyClick(box, Qt::Key_Return); });
    f.premi("Command3");
    impostaDialoghi(&f.c.dialoghi);
    QCOMPARE(guida.difetti(), QString());
    QVERIFY(f.a->ModificaInCorso);
    QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget *>(f.principale.get()));
    QVERIFY(f.griglia()->hasFocus());
    QCOMPARE(f.griglia()->currentRow(), 2);
    QCOMPARE(f.griglia()->currentColumn(), 1);
    const QRect bari = f.griglia()->visualRect(f.griglia()->model()->index(2, 1));
    QVERIFY(pixelDelColore(dipinto(f.griglia()->viewport(), bari), Qt::red) > 20);
    // Typing goes into the framed cell.
    QTest::keyClicks(f.griglia(), QStringLiteral("12"));
    QCOMPARE(f.testo(2, 1), QStringLiteral("12"));
}

void TestArchivioConsultazione::didascaliaEPulsanti()
{
    Finestra f;
    QVERIFY(f.a->windowTitle().endsWith(QStringLiteral("al 21/8/2026")));
    QCOMPARE(f.a->windowTitle(), QStringLiteral("Archivio Estrazioni dal 07/01/1871 al 21/8/2026"));
    QCOMPARE(f.w<QScrollBar>("VScroll1")->maximum(), 10913);
    QCOMPARE(f.w<QLabel>("Label1")->text(), QStringLiteral("10913"));
    QTest::mouseClick(f.w<QToolButton>("Command1"), Qt::LeftButton);
    QCOMPARE(f.w<QLabel>("Label1")->text(), QStringLiteral("1"));
    QTest::mouseClick(f.w<QToolButton>("Ultima"), Qt::LeftButton);
    QCOMPARE(f.w<QLabel>("Label1")->text(), QStringLiteral("10913"));
    for (const char *b : {"Command2", "web", "ClipB", "Inserisci", "Command7", "Salva", "Esc", "Command3", "Command5", "Command8",
                          "Command4", "Command6"})
        QVERIFY2(f.w<QPushButton>(b)->isEnabled(), b);
    // The help button opens the help window on the archive's topic.
    QTest::mouseClick(f.w<QToolButton>("Info"), Qt::LeftButton);
    QVERIFY(GuidaAperta());
    QVERIFY(GuidaAperta()->argomentoMostrato());
    QVERIFY(f.c.dialoghi.registro.isEmpty()); // the topic was found
    GuidaAperta()->close();
    // Only one archive window: the menu shows the open one.
    QCOMPARE(Finestre().mostra(QStringLiteral("Archivio")), static_cast<QWidget *>(f.a));
}

ZENTROVA_TEST_MAIN(TestArchivioConsultazione)
#include "test_archivio_consultazione.moc"
