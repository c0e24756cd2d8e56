// The tab "Spoglio" of a system window opened through the main window: drawn numbers from clicks,
// from the archive and at random, the scrutiny of an 11-number development, the winning slips and
// the archive scrutiny on a small fixture archive.
#include "ProvaFinestre.h"
#include "CartellaProva.h"
#include "GuidaDialoghi.h"
#include "TestoIntero.h"
#include "core/RegistroFinestre.h"
#include "core/Stato.h"
#include "principale/MDIForm1.h"
#include "systems/Ortogonali10elotto.h"
#include "systems/SpoglioFinestre.h"
#include "ui/VistaRighe.h"
#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QAbstractItemView>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QtTest>
#include <functional>

namespace {
Ortogonali10elotto *attiva() { return qobject_cast<Ortogonali10elotto *>(Finestre().finestraAttiva()); }

void clic(QWidget *w, const char *griglia, int n)
{
    emit w->findChild<QTableWidget *>(QLatin1String(griglia))->cellClicked((n - 1) / 10 + 1, (n - 1) % 10 + 1);
}
void premi(QWidget *w, const char *nome)
{
    QTest::mouseClick(w->findChild<QPushButton *>(QLatin1String(nome)), Qt::LeftButton);
}
QString testo(QWidget *w, const QString &nome) { return w->findChild<QLabel *>(nome)->text(); }
QString cella(QTableView *g, int r, int c) { return g->model()->index(r, c).data().toString(); }
QBrush sfondo(QTableView *g, int r, int c) { return g->model()->index(r, c).data(Qt::BackgroundRole).value<QBrush>(); }
QString lista(int a, int b)
{
    QString t;
    for (int i = a; i <= b; ++i)
        t += QString::number(i) + QLatin1Char(' ');
    return t;
}
// 50 numbers whose 10eLotto numbers are base+1 .. base+20.
QVector<int> ruote(int base)
{
    QVector<int> v;
    for (int w = 0; w < 10; ++w)
        v << base + w + 1 << base + w + 11 << (base + w + 21 - 1) % 90 + 1 << (base + w + 31 - 1) % 90 + 1
          << (base + w + 41 - 1) % 90 + 1;
    return v;
}
// Runs `comando`, and `azione` on the archive-scrutiny window that it opens once the window shows with
// the keyboard (the run processes events before it opens), then closes it. Empty when it showed and no
// other dialog did, otherwise what went wrong.
QString suDialogo(std::function<void()> azione, const std::function<void()> &comando)
{
    GuidaDialoghi guida;
    guida.poi<SpoglioArchivio10elotto>([&](SpoglioArchivio10elotto *) { azione(); });
    comando();
    return guida.difetti();
}
}

class TestSpoglioFinestra : public ProvaFinestre
{
    Q_OBJECT
    std::unique_ptr<CartellaProva> c;
    MDIForm1 *m = nullptr;

    Ortogonali10elotto *nuovo()
    {
        m->findChild<QAction *>(QStringLiteral("mnuDieciSistemi"))->trigger();
        return attiva();
    }

private slots:
    void init()
    {
        c = std::make_unique<CartellaProva>(CartellaProva::ArchivioVuoto);
        // Six draws: 1..20, 21..40, 41..60, Roma not drawn, 61..80, 11..30.
        QVector<int> senzaRoma = ruote(0);
        senzaRoma[35] = 0;
        c->scriviArchivio({estrazione(2, 1, 2024, ruote(0)), estrazione(4, 1, 2024, ruote(20)),
                           estrazione(5, 1, 2024, ruote(40)), estrazione(7, 1, 2024, senzaRoma),
                           estrazione(9, 1, 2024, ruote(60)), estrazione(11, 1, 2024, ruote(10))});
        m = new MDIForm1(c->cartella());
        m->impostaAnimazione(false);
        m->show();
        QCOMPARE(App().TotaleEstrazioni, 6);
        App().EstrazioneFinale = 6;
    }
protected:
    void dopoProva() override
    {
        delete m;
        c.reset();
    }
private slots:
    void sortitiDallaGriglia()
    {
        Ortogonali10elotto *w = nuovo();
        auto *g = w->findChild<QTableWidget *>(QStringLiteral("MSFlexGrid2"));
        emit g->cellClicked(0, 3); // a header: nothing
        QCOMPARE(testo(w, "Label5"), QString());
        for (int n : {23, 5, 17})
            clic(w, "MSFlexGrid2", n);
        QCOMPARE(testo(w, "Label5"), QStringLiteral("23 5 17 "));
        QCOMPARE(g->item(3, 3)->background().color(), QColor(255, 0, 0));
        clic(w, "MSFlexGrid2", 17);
        QCOMPARE(testo(w, "Label5"), QStringLiteral("5 23 "));
        QCOMPARE(g->item(2, 7)->background().color(), QColor(255, 255, 255));

        premi(w, "Command26"); // a random column replaces the set
        QCOMPARE(testo(w, "Label5").split(QLatin1Char(' '), Qt::SkipEmptyParts).size(), 20);
        const int prima = c->dialoghi.registro.size();
        int fuori = 1;
        while (testo(w, "Label5").contains(QStringLiteral(" %1 ").arg(fuori)) || testo(w, "Label5").startsWith(QString::number(fuori) + QLatin1Char(' ')))
            ++fuori;
        clic(w, "MSFlexGrid2", fuori);
        QCOMPARE(c->dialoghi.registro.size(), prima + 1);
        QCOMPARE(c->dialoghi.ultimo(), QStringLiteral("Inserire massimo 20 elementi"));

        // The column of the last draw of the interval, in the order of taking.
        premi(w, "Command25");
        QCOMPARE(testo(w, "Label5"), lista(11, 30));
        App().EstrazioneFinale = 4; // Roma not drawn
        premi(w, "Command25");
        QCOMPARE(c->dialoghi.ultimo(), QStringLiteral("Impossibile richiamare colonna,verificare intervallo estrazioni"));
        QCOMPARE(c->dialoghi.registro.last().icona, IconaMessaggio::Errore);
        QCOMPARE(testo(w, "Label5"), QString());
        premi(w, "Command10");
        QCOMPARE(testo(w, "Label5"), QString());
    }

    void spoglioDiUnoSviluppo()
    {
        Ortogonali10elotto *w = nuovo();
        // Refusals before any development.
        premi(w, "Command12");
        QCOMPARE(c->dialoghi.ultimo(), QStringLiteral("Inserire Elementi Sortiti"));
        clic(w, "MSFlexGrid2", 3);
        premi(w, "Command12");
        QCOMPARE(c->dialoghi.ultimo(), QStringLiteral("Elaborare Sistema"));
        premi(w, "Command21");
        QCOMPARE(c->dialoghi.ultimo(), QStringLiteral("Elaborare Sistema"));
        premi(w, "Command10");

        // Develop 11 numbers: 11 columns, each leaving one number out.
        for (int n = 1; n <= 11; ++n)
            clic(w, "MSFlexGrid1", n);
        premi(w, "Command4");
        QCOMPARE(testo(w, "Label3"), lista(1, 11));
        for (int n : {3, 41, 8, 2, 4, 5, 6, 7, 1, 9, 10})
            clic(w, "MSFlexGrid2", n);
        premi(w, "Command12");
        // Ten of 1..11 drawn: the column without 11 scores 10, the other ten score 9.
        QCOMPARE(testo(w, "Label6(6)"), QStringLiteral("1"));
        QCOMPARE(testo(w, "Label6(5)"), QStringLiteral("10"));
        for (int k : {0, 1, 2, 3, 4})
            QCOMPARE(testo(w, QStringLiteral("Label6(%1)").arg(k)), QStringLiteral("0"));
        auto *combo = w->findChild<QComboBox *>(QStringLiteral("Combo5"));
        QCOMPARE(combo->count(), 10);
        QCOMPARE(combo->itemText(0), QStringLiteral("3"));
        QCOMPARE(combo->itemText(1), QStringLiteral("8"));
        QCOMPARE(combo->currentIndex(), 0);
        QCOMPARE(testo(w, "Label9"), QStringLiteral("10"));
        QVERIFY(!QFile::exists(c->percorso(QStringLiteral("Impostazioni/Filen"))));
        QVERIFY(m->isEnabled());
        QVERIFY(w->SSTab1->isEnabled());

        // Again with the winning slips: the same counts, and eleven lines in the list window.
        premi(w, "Command22");
        QCOMPARE(testo(w, "Label6(5)"), QStringLiteral("10"));
        SchedineV *v = SchedineV::corrente();
        QVERIFY(v && v->isVisible());
        QCOMPARE(v->windowTitle(), QStringLiteral("Elenco schedine vincenti"));
        QAbstractItemModel *elenco = v->List1->model();
        QCOMPARE(elenco->rowCount(), 11);
        QCOMPARE(elenco->match(elenco->index(0, 0), Qt::DisplayRole, QStringLiteral("\tPunti 10       Schedina N° "), -1,
                               Qt::MatchStartsWith).size(), 1);
        // A plain scrutiny leaves the list window open and empty.
        premi(w, "Command12");
        QVERIFY(v->isVisible());
        QCOMPARE(elenco->rowCount(), 0);
        v->close();

        // The archive scrutiny over the last 4 draws (records 3 to 6; record 4 has no row).
        App().QuantitaSpoglio = 5;
        premi(w, "Command21");
        QCOMPARE(c->dialoghi.ultimo(), QStringLiteral("Variare la quantità d'estrazioni per lo spoglio archivio"));
        App().QuantitaSpoglio = 4;
        bool visto = false;
        QCOMPARE(suDialogo([&] {
            auto *d = qobject_cast<SpoglioArchivio10elotto *>(QApplication::activeModalWidget());
            QVERIFY(d);
            visto = true;
            QCOMPARE(d->windowTitle(), QStringLiteral("Spoglio ultime 4 colonne vincenti 10eLotto"));
            QCOMPARE(d->MSFlexGrid2->model()->rowCount(), 4);
            // Row 1 (table row 0) stays empty: one draw passed over.
            QCOMPARE(cella(d->MSFlexGrid2, 0, 0), QString());
            QCOMPARE(cella(d->MSFlexGrid2, 1, 0), QStringLiteral("6"));
            QCOMPARE(cella(d->MSFlexGrid2, 1, 1), QStringLiteral("11/1/2024"));
            // Bottom row, draw 3 (41..60): every column and the chosen numbers score 0.
            QCOMPARE(cella(d->MSFlexGrid2, 3, 0), QStringLiteral("3"));
            QCOMPARE(cella(d->MSFlexGrid2, 3, 9), QStringLiteral("11"));
            QCOMPARE(sfondo(d->MSFlexGrid2, 3, 9).color(), QColor(255, 0, 0));
            QCOMPARE(sfondo(d->MSFlexGrid2, 3, 2).color(), QColor(0, 255, 0));
            QCOMPARE(cella(d->MSFlexGrid1, 3, 9), QStringLiteral("1"));
            QCOMPARE(cella(d->MSFlexGrid1, 3, 2), lista(41, 60).replace(QLatin1Char(' '), QLatin1Char('-')));
            // Draw 6 (11..30): only the column without 11 scores 0; the chosen numbers score 1, no class.
            QCOMPARE(cella(d->MSFlexGrid2, 1, 9), QStringLiteral("1"));
            QCOMPARE(cella(d->MSFlexGrid1, 1, 9), QString());
            QCOMPARE(sfondo(d->MSFlexGrid1, 1, 2).style(), Qt::NoBrush);
        }, [&] { premi(w, "Command21"); }), QString());
        QVERIFY(visto);
        QVERIFY(!QFile::exists(c->percorso(QStringLiteral("Impostazioni/Filen"))));
        QVERIFY(m->isEnabled());
    }

    // Counts of six and seven digits, 20 two-digit drawn numbers and the archive grids of a large
    // development: every caption, count and cell whole.
    void testiInteri()
    {
        Ortogonali10elotto *w = nuovo();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        for (int n = 1; n <= 24; ++n)
            clic(w, "MSFlexGrid1", n);
        premi(w, "Command4");
        w->SSTab1->setCurrentIndex(2);
        for (int n : {13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 81, 82, 83, 84, 85, 86, 87, 88})
            clic(w, "MSFlexGrid2", n);
        premi(w, "Command12");
        // 12 of the 24 drawn: C(12,h) * C(12,10-h) columns with h hits.
        const QStringList attesi{"66", "627264", "457380", "174240", "32670", "2640", "66"};
        for (int k = 0; k < 7; ++k) {
            auto *l = w->findChild<QLabel *>(QStringLiteral("Label6(%1)").arg(k));
            QCOMPARE(l->text(), attesi[k]);
            QVERIFY2(testoIntero(l), qPrintable(l->text()));
            l->setText(QStringLiteral("1961256"));
            QVERIFY(testoIntero(l));
            auto *box = w->findChild<QGroupBox *>(QStringLiteral("FrameCategoria(%1)").arg(k));
            QVERIFY2(testoIntero(box), qPrintable(box->title()));
            for (int j = 0; j < k; ++j)
                QVERIFY(!box->geometry().intersects(w->findChild<QGroupBox *>(QStringLiteral("FrameCategoria(%1)").arg(j))->geometry()));
        }
        QCOMPARE(testo(w, "Label5").split(QLatin1Char(' '), Qt::SkipEmptyParts).size(), 20);
        QVERIFY(testoIntero(w->findChild<QLabel *>(QStringLiteral("Label5"))));

        App().QuantitaSpoglio = 4;
        bool visto = false;
        QCOMPARE(suDialogo([&] {
            auto *d = qobject_cast<SpoglioArchivio10elotto *>(QApplication::activeModalWidget());
            visto = true;
            for (QTableView *g : {d->MSFlexGrid1, d->MSFlexGrid2}) {
                for (int c = 0; c < 10; ++c) {
                    const QString intestazione = g->model()->headerData(c, Qt::Horizontal).toString();
                    QVERIFY2(QFontMetrics(g->horizontalHeader()->font()).horizontalAdvance(intestazione) + 8 <= g->columnWidth(c),
                             qPrintable(intestazione));
                    for (int r = 0; r < g->model()->rowCount(); ++r) {
                        const QModelIndex i = g->model()->index(r, c);
                        const QVariant f = i.data(Qt::FontRole);
                        QString t = i.data().toString();
                        // On a narrow screen the winning column shows on two lines of ten numbers.
                        if (c == 2 && schermoStretto()) {
                            const QStringList n = t.split(QLatin1Char('-'), Qt::SkipEmptyParts);
                            const QString prima = n.mid(0, 10).join(QLatin1Char('-')) + QLatin1Char('-');
                            const QString seconda = n.mid(10).join(QLatin1Char('-')) + QLatin1Char('-');
                            t = prima.size() >= seconda.size() ? prima : seconda;
                        }
                        QVERIFY2(QFontMetrics(f.isValid() ? f.value<QFont>() : g->font()).horizontalAdvance(t) + 8 <= g->columnWidth(c),
                                 qPrintable(t));
                    }
                }
            }
            // Draw 3 (41..60): every column scores 0; draw 6 (11..30): C(14,10) columns score 10.
            QCOMPARE(cella(d->MSFlexGrid2, 3, 9), QStringLiteral("1961256"));
            QCOMPARE(cella(d->MSFlexGrid2, 1, 3), QStringLiteral("1001"));
        }, [&] { premi(w, "Command21"); }), QString());
        QVERIFY(visto);
    }
};

ZENTROVA_TEST_MAIN(TestSpoglioFinestra)
#include "test_sistemi_spoglio_finestra.moc"
