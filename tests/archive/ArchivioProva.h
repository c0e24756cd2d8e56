#pragma once
// The archive window inside the real main window, over a temporary program folder with the real archive.
#include "CartellaProva.h"
#include "archive/Archivio.h"
#include "core/Conferma.h"
#include "core/RegistroFinestre.h"
#include "core/Stato.h"
#include "principale/MDIForm1.h"
#include <algorithm>
#include <QComboBox>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <memory>

inline const QString Conforme = QStringLiteral("I dati non sono conformi");
inline const QString Archiviare = QStringLiteral("Archiviare Estrazione ?");

// 50 wheel numbers, two digits each, distinct within every wheel, then five Nazionale numbers.
inline QString cifreRuote()
{
    QString t;
    for (int w = 0; w < 10; ++w)
        for (int p = 0; p < 5; ++p)
            t += QStringLiteral("%1").arg((w * 7 + p * 11) % 90 + 1, 2, 10, QLatin1Char('0'));
    return t;
}
inline const QString CifreNazionale = QStringLiteral("0705806190");

struct Finestra
{
    CartellaProva c;
    std::unique_ptr<MDIForm1> principale;
    Archivio *a = nullptr;

    Finestra()
    {
        principale = std::make_unique<MDIForm1>(c.cartella());
        principale->impostaAnimazione(false);
        principale->show();
        a = qobject_cast<Archivio *>(Finestre().mostra(QStringLiteral("Archivio")));
    }
    ~Finestra()
    {
        App().ArchivioOccupato = 0;
        // The notice after a stored draw is a window of its own: it would hold the focus of the next test.
        if (Conferma *n = Conferma::corrente())
            n->close();
        principale.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    template <typename T>
    T *w(const char *nome) const { return a->findChild<T *>(QLatin1String(nome)); }
    QTableWidget *griglia() const { return w<QTableWidget>("MSFlexGrid1"); }
    QTableWidget *nazionale() const { return w<QTableWidget>("MSFlexGrid3"); }
    QString testo(int r, int col) const { return griglia()->item(r, col) ? griglia()->item(r, col)->text() : QString(); }
    QString testoNaz(int col) const { return nazionale()->item(0, col) ? nazionale()->item(0, col)->text() : QString(); }
    QComboBox *combo(int i) const { return a->findChild<QComboBox *>(QStringLiteral("Combo2(%1)").arg(i)); }
    void premi(const char *nome) const { QTest::mouseClick(w<QPushButton>(nome), Qt::LeftButton); }
    QByteArray lotto() const { return c.leggi(QStringLiteral("Archivio/Lotto.dat")); }
    QByteArray naz() const { return c.leggi(QStringLiteral("Archivio/Nazionale.dat")); }
    // Types the whole draw with the keyboard into both grids.
    void digitaEstrazione(const QString &ruote = cifreRuote(), const QString &n = CifreNazionale) const
    {
        QTest::keyClicks(griglia(), ruote);
        QTest::mouseClick(nazionale()->viewport(), Qt::LeftButton, {},
                          nazionale()->visualRect(nazionale()->model()->index(0, 1)).center());
        QTest::keyClicks(nazionale(), n);
    }
};

// The date row of an entry as the eye reads it, from the left: the texts of its cells that no date
// list covers even in part, and the lists' choices.
inline QString rigaData(const Finestra &f)
{
    QTableWidget *g = f.griglia();
    QList<QPair<int, QString>> parti;
    QList<QRect> liste;
    for (int i = 0; i < 3; ++i) {
        liste << f.combo(i)->geometry();
        parti.append({f.combo(i)->x(), f.combo(i)->currentText()});
    }
    for (int c = 0; c < g->columnCount(); ++c) {
        const QString t = f.testo(0, c).trimmed();
        if (t.isEmpty() || g->isColumnHidden(c))
            continue;
        const QRect r = g->visualItemRect(g->item(0, c));
        const QRect inFinestra(g->viewport()->mapTo(f.a, r.topLeft()), r.size());
        if (std::none_of(liste.cbegin(), liste.cend(), [&](const QRect &l) { return l.intersects(inFinestra); }))
            parti.append({inFinestra.x(), t});
    }
    std::stable_sort(parti.begin(), parti.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    QStringList testi;
    for (const auto &p : std::as_const(parti))
        testi << p.second;
    return testi.join(QLatin1Char(' '));
}
