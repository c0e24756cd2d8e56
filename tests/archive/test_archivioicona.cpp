#include "ProvaFinestre.h"
#include "CartellaProva.h"
#include "archive/Archivio.h"
#include "archive/ArchivioIcona.h"
#include "core/RegistroFinestre.h"
#include "core/Stato.h"
#include "principale/MDIForm1.h"
#include "ui/Caratteri.h"
#include <QFontInfo>
#include <QFontMetricsF>
#include <QtMath>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>
#include <memory>

using namespace IconaForma;

class TestArchivioIcona : public ProvaFinestre
{
    Q_OBJECT
private slots:
    void codificaDecodifica_data()
    {
        QTest::addColumn<int>("valore");
        QTest::addColumn<int>("x1");
        QTest::addColumn<int>("y");
        QTest::addColumn<int>("x2");
        QTest::newRow("foglio") << 25008047 << 25 << 8 << 47;
        QTest::newRow("lettera") << 59072063 << 59 << 72 << 63;
        QTest::newRow("zero") << 47021 << 0 << 47 << 21;
        QTest::newRow("massimo") << 999999999 << 999 << 999 << 999;
    }
    void codificaDecodifica()
    {
        QFETCH(int, valore);
        QFETCH(int, x1);
        QFETCH(int, y);
        QFETCH(int, x2);
        const Tratto t = decodifica(valore);
        QCOMPARE(t.x1, x1);
        QCOMPARE(t.y, y);
        QCOMPARE(t.x2, x2);
        QCOMPARE(codifica(t), valore);
    }

    // Runs are maximal, ordered, and skip both background colours.
    void trattiDaImmagine()
    {
        QImage img(10, 3, QImage::Format_RGB32);
        img.fill(Qt::white);
        img.setPixel(0, 0, qRgb(0, 0, 0));
        img.setPixel(1, 0, qRgb(10, 0, 0));
        img.setPixel(3, 0, qRgb(255, 248, 255)); // pale pink is background
        img.setPixel(4, 0, qRgb(255, 254, 255)); // nearly white is not
        for (int x = 0; x < 10; ++x)
            img.setPixel(x, 2, qRgb(0, 0, 128));
        const QVector<qint32> t = tratti(img);
        QCOMPARE(t, (QVector<qint32>{0 * 1000000 + 0 + 2, 4 * 1000000 + 0 + 5, 0 * 1000000 + 2000 + 10}));
        const QRegion r = regione(t);
        QVERIFY(r.contains(QPoint(1, 0)));
        QVERIFY(!r.contains(QPoint(2, 0)));
        QVERIFY(!r.contains(QPoint(3, 0)));
        QVERIFY(r.contains(QPoint(9, 2)));
        QVERIFY(!r.contains(QPoint(10, 2)));
        QVERIFY(!r.contains(QPoint(5, 1)));
    }

    // The drawn picture: the leaves give exactly their 30 runs, the letters lie beneath them.
    void disegnoFogli()
    {
        const QImage img = ArchivioIcona::disegno();
        QCOMPARE(img.size(), QSize(81, 78));
        QVector<qint32> fogli, lettere;
        for (qint32 v : tratti(img))
            (decodifica(v).y < 40 ? fogli : lettere).append(v);
        QCOMPARE(fogli.size(), 30);
        for (int y = 8; y <= 37; ++y) {
            const Tratto t = decodifica(fogli[y - 8]);
            QCOMPARE(t.y, y);
            QCOMPARE(t.x1, y >= 34 ? 35 : 25);
            QCOMPARE(t.x2, y <= 11 ? 47 : 57);
        }
        QVERIFY(!lettere.isEmpty());
        for (qint32 v : lettere) {
            const Tratto t = decodifica(v);
            QVERIFY((t.y >= 45 && t.y <= 59) || (t.y >= 61 && t.y <= 75));
        }
    }

    // The words read on any background: every black letter pixel is edged, inside the shape, by black
    // or light pixels only, so that the dark background of the main window never touches a letter.
    void paroleBordate()
    {
        const QImage img = ArchivioIcona::disegno();
        const QRegion forma = regione(tratti(img));
        int lettere = 0;
        for (int y = 40; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x) {
                if (img.pixel(x, y) != qRgb(0, 0, 0))
                    continue;
                ++lettere;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) {
                        const QPoint v(x + dx, y + dy);
                        QVERIFY(forma.contains(v));
                        const QColor c = img.pixelColor(v);
                        QVERIFY2(c == Qt::black || c.lightness() > 200, qPrintable(QStringLiteral("%1,%2").arg(v.x()).arg(v.y())));
                    }
            }
        QVERIFY(lettere > 100);
    }

    // Every i of the two words keeps its dot: in a column of the letter, going up from its foot, black
    // (the stem), then not black (the gap), then black again (the dot). A dot joined to its stem reads
    // as an l ("Gestlone", "Archlvlo").
    void iColPunto()
    {
        Caratteri::sostituisciMancanti(); // the program's fonts, as at start-up
        const QImage img = ArchivioIcona::disegno();
        const QFont f = ArchivioIcona::carattereParole();
        const QFontMetricsF fm(f);
        const QStringList parole{QStringLiteral("Gestione"), QStringLiteral("Archivio")};
        int viste = 0;
        for (int riga = 0; riga < 2; ++riga) {
            const QString &parola = parole[riga];
            const QRect r = ArchivioIcona::rettangoloParola(riga);
            const qreal inizio = r.x() + (r.width() - fm.horizontalAdvance(parola)) / 2;
            for (int k = 0; k < parola.size(); ++k) {
                if (parola[k] != QLatin1Char('i'))
                    continue;
                ++viste;
                const qreal x0 = inizio + fm.horizontalAdvance(parola.left(k)), x1 = x0 + fm.horizontalAdvance(QStringLiteral("i"));
                bool punto = false;
                for (int x = qFloor(x0) - 1; x <= qCeil(x1) + 1 && !punto; ++x) {
                    int fase = 0; // 1 stem, 2 gap, 3 dot
                    for (int y = r.bottom(); y >= r.top() && fase < 3; --y) {
                        const bool nero = img.pixel(x, y) == qRgb(0, 0, 0);
                        if ((fase == 0 && nero) || (fase == 1 && !nero) || (fase == 2 && nero))
                            ++fase;
                    }
                    punto = fase == 3;
                }
                QVERIFY2(punto, qPrintable(QStringLiteral("the i at %1 of \"%2\" (%3) has no dot of its own")
                                               .arg(k).arg(parola, QFontInfo(f).family())));
            }
        }
        QCOMPARE(viste, 3);
    }

    // Minimising shows the shaped icon; a double-click restores the window in its mode.
    void minimizzaRipristina()
    {
        CartellaProva c;
        MDIForm1 principale(c.cartella());
        principale.impostaAnimazione(false);
        principale.show();
        auto *a = qobject_cast<Archivio *>(Finestre().mostra(QStringLiteral("Archivio")));
        QVERIFY(a);
        auto *sub = qobject_cast<QMdiSubWindow *>(a->parentWidget());
        QVERIFY(sub);
        const int corrente = App().EstrazioneCorrente;

        sub->showMinimized();
        QApplication::processEvents();
        auto *icona = principale.findChild<ArchivioIcona *>(QStringLiteral("IconaArchivio"));
        QVERIFY(icona);
        QVERIFY(icona->isVisible());
        QVERIFY(!sub->isVisible());
        QCOMPARE(icona->windowTitle(), a->TitoloArchivio);
        QCOMPARE(icona->pos(), QPoint(33, 33));
        QCOMPARE(icona->size(), QSize(81, 78));
        // Between the letters and beside the leaves the icon is not there; on a leaf it is.
        QVERIFY(!icona->mask().contains(QPoint(5, 20)));
        QVERIFY(!icona->mask().contains(QPoint(50, 9)));
        QVERIFY(icona->mask().contains(QPoint(30, 20)));
        QCOMPARE(icona->childAt(QPoint(5, 20)), nullptr);

        // Right-button drag does nothing; left-button drag moves it.
        const QPoint inizio = icona->pos();
        QTest::mousePress(icona, Qt::RightButton, {}, QPoint(30, 20));
        QTest::mouseMove(icona, QPoint(50, 40));
        QTest::mouseRelease(icona, Qt::RightButton, {}, QPoint(50, 40));
        QCOMPARE(icona->pos(), inizio);
        QMouseEvent premi(QEvent::MouseButtonPress, QPointF(30, 20), icona->mapToGlobal(QPointF(30, 20)), Qt::LeftButton,
                          Qt::LeftButton, {});
        QApplication::sendEvent(icona, &premi);
        QMouseEvent muovi(QEvent::MouseMove, QPointF(40, 35), icona->mapToGlobal(QPointF(40, 35)), Qt::NoButton,
                          Qt::LeftButton, {});
        QApplication::sendEvent(icona, &muovi);
        QMouseEvent lascia(QEvent::MouseButtonRelease, QPointF(40, 35), icona->mapToGlobal(QPointF(40, 35)),
                           Qt::LeftButton, Qt::NoButton, {});
        QApplication::sendEvent(icona, &lascia);
        QCOMPARE(icona->pos(), inizio + QPoint(10, 15));

        QPointer<ArchivioIcona> guardia(icona);
        QTest::mouseDClick(icona, Qt::LeftButton, {}, QPoint(30, 20));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
        QVERIFY(guardia.isNull());
        QVERIFY(sub->isVisible());
        QVERIFY(!sub->isMinimized());
        QCOMPARE(App().EstrazioneCorrente, corrente);
        QVERIFY(!principale.findChild<ArchivioIcona *>(QStringLiteral("IconaArchivio")));

        // Minimised again then closed: the icon goes with the window.
        sub->showMinimized();
        QApplication::processEvents();
        guardia = principale.findChild<ArchivioIcona *>(QStringLiteral("IconaArchivio"));
        QVERIFY(guardia);
        sub->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
        QVERIFY(guardia.isNull());
    }
};

ZENTROVA_TEST_MAIN(TestArchivioIcona)
#include "test_archivioicona.moc"
