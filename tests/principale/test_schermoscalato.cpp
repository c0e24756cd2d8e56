// A scaled screen: CMake runs this test with the screen at 150% (QT_SCALE_FACTOR=1.5). The pictures the
// program draws are drawn for the screen's pixels, not stretched to them: each is drawn here at a device
// pixel ratio of 2 and compared with the same picture at 1. The frames of the lists stay whole wherever
// their window stands, and the main window's background has the screen's pixels.
#include "ProvaFinestre.h"
#include "CartellaProva.h"
#include "core/Immagini.h"
#include "core/MenuExtended.h"
#include "core/RegistroFinestre.h"
#include "core/Twip.h"
#include "principale/About.h"
#include "principale/MDIForm1.h"
#include "slips/VistaSchedina.h"
#include "ui/StileProgramma.h"
#include <QComboBox>
#include <QListWidget>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleOptionFrame>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <array>
#include <memory>

namespace {
// A widget as a screen at the device pixel ratio `rapporto` shows it.
QImage dipinto(QWidget &w, qreal rapporto)
{
    QImage img(qCeil(w.width() * rapporto), qCeil(w.height() * rapporto), QImage::Format_ARGB32_Premultiplied);
    img.setDevicePixelRatio(rapporto);
    img.fill(Qt::transparent);
    w.render(&img);
    return img;
}

QImage pittura(const QString &quale, qreal rapporto)
{
    if (quale == QLatin1String("slip")) {
        VistaSchedina v;
        v.disegnaPunto(4.0, 3.0, 8);
        v.disegnaPunto(9.29, 4.244, 6);
        return dipinto(v, rapporto);
    }
    if (quale == QLatin1String("background"))
        return Immagini::sfondo(4, QSize(320, 200), rapporto);
    if (quale == QLatin1String("toolbar icon"))
        return Immagini::icona(QStringLiteral("estrazioni")).pixmap(QSize(32, 32), rapporto).toImage();
    if (quale == QLatin1String("menu icon"))
        return MenuExtended::icona(QStringLiteral("help")).pixmap(QSize(32, 32), rapporto).toImage();
    // The about box's picture, cut from the box.
    About a;
    const QImage box = dipinto(a, rapporto);
    QImage pezzo = box.copy(QRectF(QPointF(twip(360), twip(240)) * rapporto, QSizeF(32, 32) * rapporto).toRect());
    pezzo.setDevicePixelRatio(rapporto);
    return pezzo;
}

// The share of 2 x 2 squares of `img` whose pixels are not all alike: none in a picture stretched to twice
// its size.
double quadratiMisti(const QImage &img)
{
    int misti = 0, tutti = 0;
    for (int y = 0; y + 1 < img.height(); y += 2)
        for (int x = 0; x + 1 < img.width(); x += 2) {
            const QRgb a = img.pixel(x, y);
            misti += a != img.pixel(x + 1, y) || a != img.pixel(x, y + 1) || a != img.pixel(x + 1, y + 1);
            ++tutti;
        }
    return tutti ? double(misti) / tutti : 0;
}

// How far, on average per channel, the picture at 2 is from the picture at 1, seen in squares of
// `lato` pixels at 100%: text drawn for more pixels takes other shapes, what is drawn stays in place.
double distanza(const QImage &uno, const QImage &due, int lato)
{
    const QImage a = uno.convertToFormat(QImage::Format_ARGB32);
    const QImage b = due.convertToFormat(QImage::Format_ARGB32);
    const auto media = [](const QImage &img, int x0, int y0, int l) {
        double c[4] = {0, 0, 0, 0};
        for (int y = y0; y < y0 + l; ++y)
            for (int x = x0; x < x0 + l; ++x) {
                const QRgb p = img.pixel(x, y);
                c[0] += qRed(p), c[1] += qGreen(p), c[2] += qBlue(p), c[3] += qAlpha(p);
            }
        return std::array<double, 4>{c[0] / (l * l), c[1] / (l * l), c[2] / (l * l), c[3] / (l * l)};
    };
    double somma = 0;
    int quadrati = 0;
    for (int y = 0; y + lato <= a.height(); y += lato)
        for (int x = 0; x + lato <= a.width(); x += lato) {
            const auto p = media(a, x, y, lato), q = media(b, 2 * x, 2 * y, 2 * lato);
            for (int k = 0; k < 4; ++k)
                somma += qAbs(p[k] - q[k]) / 4;
            ++quadrati;
        }
    return quadrati ? somma / quadrati : 0;
}
} // namespace

class TestSchermoScalato : public ProvaFinestre
{
    Q_OBJECT
private slots:
    void initTestCase();
    void pittureNitide_data();
    void pittureNitide();
    void puntiAlPosto_data();
    void puntiAlPosto();
    void corniciIntere_data();
    void corniciIntere();
    void elencoApertoComeLaPiattaforma();
    void sfondoAllaScalaDelloSchermo();
};

void TestSchermoScalato::initTestCase()
{
    QCOMPARE(qApp->devicePixelRatio(), 1.5); // as CMake runs it
    installaStileProgramma();                 // as the program starts
}

void TestSchermoScalato::pittureNitide_data()
{
    QTest::addColumn<QString>("quale");
    for (const char *p : {"slip", "background", "toolbar icon", "menu icon", "about box"})
        QTest::newRow(p) << QString::fromLatin1(p);
}

void TestSchermoScalato::pittureNitide()
{
    QFETCH(QString, quale);
    const QImage uno = pittura(quale, 1), due = pittura(quale, 2);
    QCOMPARE(due.devicePixelRatio(), 2.0);
    QCOMPARE(due.size(), uno.size() * 2);
    // Drawn with the screen's pixels: fine detail (text, edges, dots) in squares of 2 x 2 pixels ...
    const double misti = quadratiMisti(due);
    QVERIFY2(misti > 0.03, qPrintable(QStringLiteral("mixed squares: %1").arg(misti)));
    // ... and the same picture, everything at its place.
    const double d = distanza(uno, due, 4);
    QVERIFY2(d < 10, qPrintable(QStringLiteral("distance from the picture at 100%: %1").arg(d)));
}

void TestSchermoScalato::puntiAlPosto_data()
{
    QTest::addColumn<qreal>("rapporto");
    QTest::newRow("125%") << 1.25;
    QTest::newRow("150%") << 1.5;
    QTest::newRow("200%") << 2.0;
}

void TestSchermoScalato::puntiAlPosto()
{
    QFETCH(qreal, rapporto);
    // A dot of 8 pixels at 100% on the box of 38: on the slip drawn for the screen, where it was and as large.
    VistaSchedina v;
    v.disegnaPunto(4.985, 2.912, 8);
    const QImage img = dipinto(v, rapporto).convertToFormat(QImage::Format_RGB32);
    const QRectF numeri(VistaSchedina::versoPixel(0.3, 1.73) * rapporto, VistaSchedina::versoPixel(9.67, 4.53) * rapporto);
    double sx = 0, sy = 0;
    int neri = 0;
    for (int y = qCeil(numeri.top()); y < numeri.bottom(); ++y)
        for (int x = qCeil(numeri.left()); x < numeri.right(); ++x)
            if (qGray(img.pixel(x, y)) < 40)
                sx += x + 0.5, sy += y + 0.5, ++neri;
    QVERIFY(neri > 0);
    const QPointF centro = VistaSchedina::versoPixel(4.985, 2.912) * rapporto;
    QVERIFY2(QLineF(QPointF(sx / neri, sy / neri), centro).length() < 0.5 * rapporto,
             qPrintable(QStringLiteral("dot at %1,%2").arg(sx / neri).arg(sy / neri)));
    const double area = M_PI * 16 * rapporto * rapporto;
    QVERIFY2(qAbs(neri - area) < 0.3 * area, qPrintable(QStringLiteral("dot of %1 pixels").arg(neri)));
}

void TestSchermoScalato::corniciIntere_data()
{
    QTest::addColumn<QString>("finestra");
    QTest::addColumn<QString>("lista");
    QTest::newRow("Gestione Tabelle, series of the new table") << "PersonaliF" << "List1";
    QTest::newRow("Gestione Tabelle, series of a stored table") << "PersonaliF" << "List3";
    QTest::newRow("Archivio Sistemi, systems") << "ArchivioSistemi10eLotto" << "ListView1";
}

void TestSchermoScalato::corniciIntere()
{
    QFETCH(QString, finestra);
    QFETCH(QString, lista);
    CartellaProva c(CartellaProva::ArchivioVuoto);
    MDIForm1 m(c.cartella());
    m.impostaAnimazione(false);
    m.resize(1200, 760);
    m.show();
    QWidget *w = Finestre().mostra(finestra);
    QVERIFY(w);
    auto *l = w->findChild<QAbstractScrollArea *>(lista);
    QVERIFY(l);
    for (QTabWidget *schede : w->findChildren<QTabWidget *>())
        for (int i = 0; i < schede->count(); ++i)
            if (schede->widget(i)->isAncestorOf(l))
                schede->setCurrentIndex(i);
    // The keyboard on a button: the frame of the control with the keyboard is another one.
    QPushButton *altro = w->findChild<QPushButton *>();
    QVERIFY(altro);
    QMdiSubWindow *sotto = m.area()->activeSubWindow();
    QVERIFY(sotto);
    const qreal s = m.devicePixelRatioF();
    // At 150% a window one pixel further stands half a screen pixel further: both ways, across and down.
    // The frame's colour where a whole pixel holds it: at 100%.
    QImage intera(l->size(), QImage::Format_RGB32);
    intera.setDevicePixelRatio(1);
    l->render(&intera);
    const int cornice = qGray(intera.pixel(0, intera.height() / 2));
    // At 150% a window one pixel further stands half a screen pixel further: both ways, across and down.
    const QPoint origine = sotto->pos();
    for (const QPoint passo : {QPoint(0, 0), QPoint(1, 0), QPoint(0, 1), QPoint(1, 1)}) {
        sotto->move(origine + passo);
        altro->setFocus();
        QCoreApplication::processEvents();
        QVERIFY(!l->hasFocus());
        const QImage img = m.grab().toImage();
        const QRectF r(QPointF(l->mapTo(&m, QPoint(0, 0))) * s, QSizeF(l->size()) * s);
        // Along the middle half of each edge, a screen pixel of the list's first pixel row or column (at
        // 100%) shows the frame.
        struct Lato
        {
            const char *nome;
            bool verticale;
            qreal da; // the list's first pixel along the edge, in the screen's pixels
        };
        const Lato lati[] = {{"left", true, r.left()}, {"right", true, r.right() - s}, {"top", false, r.top()},
                             {"bottom", false, r.bottom() - s}};
        for (const Lato &lato : lati) {
            const qreal inizio = lato.verticale ? r.top() + r.height() / 4 : r.left() + r.width() / 4;
            const qreal fine = lato.verticale ? r.bottom() - r.height() / 4 : r.right() - r.width() / 4;
            for (int t = int(inizio); t < fine; t += 5) {
                bool linea = false;
                for (int q = qCeil(lato.da - 0.5); q + 0.5 < lato.da + s; ++q)
                    linea |= qAbs(qGray(lato.verticale ? img.pixel(q, t) : img.pixel(t, q)) - cornice) <= 12;
                QVERIFY2(linea, qPrintable(QStringLiteral("%1 edge lost with the window moved by %2,%3")
                                               .arg(QLatin1String(lato.nome))
                                               .arg(passo.x())
                                               .arg(passo.y())));
            }
        }
    }
    m.ChiudiFinestre();
}

// The open list of a drop-down, a window of its own, keeps the platform's frame; a list's frame is the
// program's (above).
void TestSchermoScalato::elencoApertoComeLaPiattaforma()
{
    QComboBox casella;
    casella.addItems({QStringLiteral("uno"), QStringLiteral("due")});
    QWidget *aperto = casella.view()->window();
    QVERIFY(aperto != &casella && aperto->isWindow());
    QListWidget lista;
    const auto *programma = qobject_cast<const QProxyStyle *>(QApplication::style());
    QVERIFY(programma);
    const auto cornice = [](const QStyle *stile, const QWidget *w) {
        QImage img(90, 60, QImage::Format_ARGB32_Premultiplied);
        img.setDevicePixelRatio(1.5);
        img.fill(Qt::transparent);
        QPainter p(&img);
        QStyleOptionFrame o;
        o.initFrom(w);
        o.rect = QRect(0, 0, 60, 40);
        o.lineWidth = 1;
        o.frameShape = QFrame::StyledPanel;
        stile->drawPrimitive(QStyle::PE_Frame, &o, &p, w);
        return img;
    };
    QCOMPARE(cornice(programma, aperto), cornice(programma->baseStyle(), aperto));
    QVERIFY(cornice(programma, &lista) != cornice(programma->baseStyle(), &lista));
}

void TestSchermoScalato::sfondoAllaScalaDelloSchermo()
{
    CartellaProva c(CartellaProva::ArchivioVuoto);
    MDIForm1 m(c.cartella());
    m.impostaAnimazione(false);
    m.resize(1000, 700);
    m.show();
    const QWidget *vista = m.area()->viewport();
    // The built-in picture, once drawn, has the pixels of the screen under the area.
    QTRY_VERIFY(!m.area()->background().texture().isNull()
                && m.area()->background().texture().devicePixelRatio() == 1.5
                && m.area()->background().texture().deviceIndependentSize().toSize() == vista->size());
}

ZENTROVA_TEST_MAIN(TestSchermoScalato)
#include "test_schermoscalato.moc"
