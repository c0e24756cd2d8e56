// The style's standard icons: each made once, and a button that is hidden when it gets one takes it
// only when it is first shown (the window that makes it opens without the cost).
#include "ProvaFinestre.h"
#include "ui/IconeStandard.h"
#include <QPushButton>
#include <QTabWidget>
#include <QtTest>

class TestIconeStandard : public ProvaFinestre
{
    Q_OBJECT
private slots:
    void allaPrimaVista()
    {
        QTabWidget finestra;
        auto *davanti = new QPushButton(QStringLiteral("Aggiungi"));
        auto *dietro = new QPushButton(QStringLiteral("Elimina"));
        finestra.addTab(davanti, QStringLiteral("Uno"));
        finestra.addTab(dietro, QStringLiteral("Due"));
        iconaAllaPrimaVista(davanti, QStyle::SP_ArrowRight);
        iconaAllaPrimaVista(dietro, QStyle::SP_ArrowRight);
        QVERIFY(davanti->icon().isNull());
        finestra.show();
        QCOMPARE(davanti->icon().cacheKey(), iconaStandard(QStyle::SP_ArrowRight).cacheKey());
        QVERIFY(dietro->icon().isNull()); // its tab has not been shown yet
        finestra.setCurrentIndex(1);
        QCOMPARE(dietro->icon().cacheKey(), davanti->icon().cacheKey()); // the same icon, made once
        // A button on screen takes its icon at once.
        auto *visibile = new QPushButton(QStringLiteral("Svuota"), &finestra);
        visibile->show();
        iconaAllaPrimaVista(visibile, QStyle::SP_DialogDiscardButton);
        QVERIFY(!visibile->icon().isNull());
    }
};

ZENTROVA_TEST_MAIN(TestIconeStandard)
#include "test_iconestandard.moc"
