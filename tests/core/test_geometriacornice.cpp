// Where the focus frame of an item lies: round what the item shows, never over it, wholly inside the
// part of the view that can be seen, and how far the view scrolls to give it room.
#include "core/GeometriaCornice.h"
#include <QTest>

using GeometriaCornice::Cornice;

class TestGeometriaCornice : public QObject
{
    Q_OBJECT
private slots:
    void cornice_data();
    void cornice();
    void spostamento_data();
    void spostamento();
};

void TestGeometriaCornice::cornice_data()
{
    QTest::addColumn<QRect>("cella");
    QTest::addColumn<QRect>("contenuto");
    QTest::addColumn<QRect>("vista");
    QTest::addColumn<QRect>("attesa");
    QTest::addColumn<QMargins>("lati");
    const QRect vista(0, 0, 300, 200);
    // A roomy cell: the frame on its edges, whole.
    QTest::newRow("roomy grid cell") << QRect(40, 60, 57, 29) << QRect(52, 70, 31, 8) << vista << QRect(40, 60, 57, 29)
                                     << QMargins(4, 4, 4, 4);
    // A row of 17 pixels with a date 11 high: one pixel past the row above and below, round the glyphs.
    QTest::newRow("17-pixel row") << QRect(27, 36, 79, 17) << QRect(31, 39, 68, 11) << vista << QRect(27, 35, 79, 19)
                                  << QMargins(4, 4, 4, 4);
    // The first row of a list, at the viewport's top: the top side narrows to the room over the text.
    QTest::newRow("first row at the top") << QRect(0, 0, 151, 13) << QRect(4, 2, 38, 8) << vista << QRect(0, 0, 151, 14)
                                          << QMargins(4, 2, 4, 4);
    // The last row at the bottom after Ctrl+End: the bottom side inside the view.
    QTest::newRow("last row at the bottom") << QRect(0, 187, 151, 13) << QRect(4, 189, 38, 9) << vista
                                            << QRect(0, 185, 151, 15) << QMargins(4, 4, 4, 2);
    // Text against the cell's edge: past the cell by two pixels at most, a thin side there.
    QTest::newRow("text touching the cell") << QRect(100, 50, 40, 12) << QRect(100, 52, 40, 8) << vista
                                            << QRect(98, 48, 44, 16) << QMargins(2, 4, 2, 4);
    // An item with nothing shown: its cell.
    QTest::newRow("empty cell") << QRect(10, 10, 60, 20) << QRect() << vista << QRect(10, 10, 60, 20) << QMargins(4, 4, 4, 4);
    // A cell half out of the view: cut to it.
    QTest::newRow("cell half out") << QRect(280, 20, 60, 20) << QRect() << vista << QRect(280, 20, 20, 20) << QMargins(4, 4, 4, 4);
    // A cell wholly out of the view: no frame.
    QTest::newRow("cell out of view") << QRect(310, 20, 60, 20) << QRect() << vista << QRect() << QMargins();
    // A cell too small for two sides of four pixels: no side wider than half of it.
    // Glyphs one pixel from the view's top: a side one pixel wide over them.
    QTest::newRow("one pixel of room") << QRect(0, 0, 151, 13) << QRect(4, 1, 38, 9) << vista << QRect(0, 0, 151, 14)
                                       << QMargins(4, 1, 4, 4);
    QTest::newRow("tiny cell") << QRect(10, 10, 6, 6) << QRect() << vista << QRect(10, 10, 6, 6) << QMargins(3, 3, 3, 3);
}

void TestGeometriaCornice::cornice()
{
    QFETCH(QRect, cella);
    QFETCH(QRect, contenuto);
    QFETCH(QRect, vista);
    QFETCH(QRect, attesa);
    QFETCH(QMargins, lati);
    const Cornice c = GeometriaCornice::nellaVista(GeometriaCornice::intorno(cella, contenuto), contenuto, vista);
    QCOMPARE(c.rettangolo, attesa);
    if (attesa.isEmpty())
        return;
    QCOMPARE(c.lati, lati);
    QVERIFY(vista.contains(c.rettangolo));
    // Every side at least a pixel wide, and what the item shows inside the frame's lines.
    QVERIFY(qMin(qMin(c.lati.left(), c.lati.right()), qMin(c.lati.top(), c.lati.bottom())) >= GeometriaCornice::SpessoreMinimo);
    if (!contenuto.isEmpty())
        QVERIFY(c.rettangolo.marginsRemoved(c.lati).contains(contenuto));
}

void TestGeometriaCornice::spostamento_data()
{
    QTest::addColumn<QRect>("cornice");
    QTest::addColumn<QPoint>("attesa");
    QTest::newRow("inside") << QRect(10, 10, 50, 20) << QPoint(0, 0);
    QTest::newRow("above the top") << QRect(10, -3, 50, 20) << QPoint(0, 3);
    QTest::newRow("below the bottom") << QRect(10, 185, 50, 20) << QPoint(0, -5);
    QTest::newRow("past the left") << QRect(-2, 10, 50, 20) << QPoint(2, 0);
    QTest::newRow("past the right and the bottom") << QRect(260, 190, 50, 20) << QPoint(-10, -10);
    QTest::newRow("taller than the view") << QRect(10, -5, 50, 260) << QPoint(0, 0);
}

void TestGeometriaCornice::spostamento()
{
    QFETCH(QRect, cornice);
    QFETCH(QPoint, attesa);
    QCOMPARE(GeometriaCornice::spostamento(cornice, QRect(0, 0, 300, 200)), attesa);
}

QTEST_APPLESS_MAIN(TestGeometriaCornice)
#include "test_geometriacornice.moc"
