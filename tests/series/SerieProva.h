#pragma once
// The windows of the series over a temporary program folder: the current series, the interval searched,
// an archive of series, the search window's toolbar.
#include "core/Stato.h"
#include "series/Ricerca2.h"
#include "series/Serie.h"
#include "series/SerieFile.h"
#include <QAction>
#include <QApplication>
#include <QPointer>
#include <QTest>
#include <QToolBar>

inline void serieCorrente(const QVector<int> &numeri)
{
    App().NumeriSerie.fill(0);
    for (int i = 0; i < numeri.size(); ++i)
        App().NumeriSerie[i + 1] = quint8(numeri[i]);
}
inline void intervallo(qint32 da, qint32 a)
{
    App().EstrazioneIniziale = da;
    App().EstrazioneFinale = qint16(a);
}
inline void premi(Ricerca2 &w, const char *chiave)
{
    QAction *a = w.Toolbar1->findChild<QAction *>(QLatin1String(chiave));
    QVERIFY2(a, chiave);
    QTest::mouseClick(w.Toolbar1->widgetForAction(a), Qt::LeftButton);
}
inline QByteArray archivio(const QVector<QVector<int>> &serie)
{
    QByteArray out;
    for (const auto &s : serie) {
        char b[RecordSerie::Dimensione];
        SerieFile::byteDaRecord(SerieFile::recordDaNumeri(s), b);
        out.append(b, sizeof b);
    }
    return out;
}
// After each test: the windows of the series left open are deleted.
inline void chiudiFinestreSerie()
{
    // Deleting a window also deletes its own top-level popups: hold guarded pointers.
    QList<QPointer<QWidget>> finestre;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (qobject_cast<Ricerca2 *>(w) || qobject_cast<Serie *>(w))
            finestre.append(w);
    for (const QPointer<QWidget> &w : finestre)
        delete w.data();
}
