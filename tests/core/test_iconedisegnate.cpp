// The program's own icons are drawn when a size of them is first shown, not at every scale at the start,
// and show exactly what the icons drawn at every scale beforehand showed: at each size, scale and mode,
// pixel for pixel.
#include "ProvaFinestre.h"
#include "core/Immagini.h"
#include <QIcon>
#include <QPainter>
#include <QTest>
#include <memory>

namespace {
// The usual scales: an icon holding the drawing of each, drawn beforehand.
QIcon iconaDiOgniScala(int lato, const Immagini::Disegno &disegno)
{
    QIcon ic;
    for (qreal r : {1.0, 1.25, 1.5, 1.75, 2.0, 2.5, 3.0})
        ic.addPixmap(Immagini::tela(lato, r, disegno));
    return ic;
}

// What QIcon::paint leaves in a square of `lato` pixels at the device pixel ratio `rapporto`.
QImage dipinta(const QIcon &ic, int lato, qreal rapporto, QIcon::Mode modo)
{
    QImage img(qCeil(lato * rapporto), qCeil(lato * rapporto), QImage::Format_ARGB32_Premultiplied);
    img.setDevicePixelRatio(rapporto);
    img.fill(Qt::transparent);
    QPainter p(&img);
    ic.paint(&p, QRect(0, 0, lato, lato), Qt::AlignCenter, modo);
    p.end();
    return img;
}
} // namespace

class TestIconeDisegnate : public ProvaFinestre
{
    Q_OBJECT
private slots:
    void comePrima_data();
    void comePrima();
    void allaScalaMostrata_data();
    void allaScalaMostrata();
    void disegnataSoloQuandoMostrata();
};

void TestIconeDisegnate::comePrima_data()
{
    QTest::addColumn<QString>("chiave");
    QTest::addColumn<int>("lato");
    QTest::addColumn<qreal>("rapporto");
    QTest::addColumn<int>("modo");
    // The usual scales, and those half-way between two of them, where the nearer drawing is a tie.
    for (const char *chiave : {"estrazioni", "opzioni", "help", "esci"})
        for (int lato : {16, 24, 32, 64})
            for (qreal r : {1.0, 1.125, 1.25, 1.375, 1.5, 1.625, 1.75, 1.875, 2.0, 2.25, 2.75})
                for (QIcon::Mode modo : {QIcon::Normal, QIcon::Disabled})
                    QTest::addRow("%s %d at %g%s", chiave, lato, r, modo == QIcon::Disabled ? " disabled" : "")
                        << QString::fromLatin1(chiave) << lato << r << int(modo);
}

void TestIconeDisegnate::comePrima()
{
    QFETCH(QString, chiave);
    QFETCH(int, lato);
    QFETCH(qreal, rapporto);
    QFETCH(int, modo);
    const QIcon prima = iconaDiOgniScala(32, Immagini::disegnoIcona(chiave));
    // A new icon each row, so that no drawing of an earlier row is there already.
    const QIcon ora = Immagini::iconaDisegnata(32, Immagini::disegnoIcona(chiave));
    const QSize s(lato, lato);
    const auto m = QIcon::Mode(modo);
    QCOMPARE(ora.actualSize(s, m), prima.actualSize(s, m));
    const QPixmap a = ora.pixmap(s, rapporto, m), b = prima.pixmap(s, rapporto, m);
    QCOMPARE(a.devicePixelRatio(), b.devicePixelRatio());
    QCOMPARE(a.toImage(), b.toImage());
    QCOMPARE(dipinta(Immagini::iconaDisegnata(32, Immagini::disegnoIcona(chiave)), lato, rapporto, m),
             dipinta(prima, lato, rapporto, m));
}

void TestIconeDisegnate::allaScalaMostrata_data()
{
    QTest::addColumn<QString>("chiave");
    QTest::addColumn<qreal>("rapporto");
    for (const char *chiave : {"estrazioni", "new", "tabelle", "help", "prima"})
        for (qreal r : {1.25, 1.5, 2.0})
            QTest::addRow("%s at %g", chiave, r) << QString::fromLatin1(chiave) << r;
}

// On a scaled screen the toolbar's icons are the drawing at the screen's scale, as sharp as before.
void TestIconeDisegnate::allaScalaMostrata()
{
    QFETCH(QString, chiave);
    QFETCH(qreal, rapporto);
    const QPixmap mostrata = Immagini::icona(chiave).pixmap(QSize(32, 32), rapporto);
    const QPixmap disegnata = Immagini::tela(32, rapporto, Immagini::disegnoIcona(chiave));
    QCOMPARE(mostrata.devicePixelRatio(), rapporto);
    QCOMPARE(mostrata.size(), disegnata.size());
    QCOMPARE(mostrata.toImage(), disegnata.toImage());
}

void TestIconeDisegnate::disegnataSoloQuandoMostrata()
{
    auto volte = std::make_shared<int>(0);
    const Immagini::Disegno disegno = [volte](QPainter &p) {
        ++*volte;
        p.fillRect(QRectF(4, 4, 24, 24), Qt::red);
    };
    const QIcon ic = Immagini::iconaDisegnata(32, disegno);
    QCOMPARE(*volte, 0);
    QVERIFY(!ic.isNull());
    QCOMPARE(ic.actualSize(QSize(24, 24)), QSize(24, 24));
    QCOMPARE(*volte, 0);
    ic.pixmap(QSize(32, 32), 1.5);
    QCOMPARE(*volte, 1);
    ic.pixmap(QSize(32, 32), 1.5, QIcon::Disabled);
    QCOMPARE(*volte, 1); // kept for its scale
    ic.pixmap(QSize(32, 32), 2);
    QCOMPARE(*volte, 2);
    ic.pixmap(QSize(16, 16), 2); // the drawing at 200%, made smaller
    QCOMPARE(*volte, 2);
    ic.pixmap(QSize(32, 32), 1);
    QCOMPARE(*volte, 3);
    // A window's icon on this screen of 100%: the drawing at 100% alone, drawn already.
    const QIcon copia = ic;
    QCOMPARE(copia.availableSizes(), QList<QSize>{QSize(32, 32)});
    for (const QSize &s : copia.availableSizes())
        QCOMPARE(copia.pixmap(s).size(), s);
    QCOMPARE(*volte, 3);
}

ZENTROVA_TEST_MAIN(TestIconeDisegnate)
#include "test_iconedisegnate.moc"
