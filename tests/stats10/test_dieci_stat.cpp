#include "ProvaFinestre.h"
#include "Azioni.h"
#include "CartellaProva.h"
#include "Fissaggio.h"
#include "core/Loading.h"
#include "core/BarraRicerca.h"
#include "core/RegistroFinestre.h"
#include "core/Sottosistemi.h"
#include "core/Stato.h"
#include "core/Twip.h"
#include "principale/MDIForm1.h"
#include "stats10/DieciStat.h"
#include "stats10/GrigliaFlex.h"
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <memory>

class TestDieciStat : public ProvaFinestre
{
    Q_OBJECT
protected:
    void dopoProva() override;

private slots:
    void init();
    void apertura();
    void intervalloSenzaRicalcolo();
    void tabelle_data();
    void tabelle();
    void opzioniUnGruppo();
    void opzioniDaTastiera();
    void ordinamentoSuClick();
    void clickSuTabellaFormazioni();
    void interruzioneCompletaLaTabella();
    void chiusuraDuranteCalcolo();
    void grigliaConPause_data();
    void grigliaConPause();
    void intervalloMossoDuranteCalcolo();
    void archivioMancante();
    void archivioSenzaEstrazioni();
    void registrazione();
    void conFinestraPrincipale();
    void dentroFinestraPrincipale();

private:
    std::unique_ptr<CartellaProva> m_cartella;
    DieciStat *apri();
};

void TestDieciStat::init()
{
    m_cartella = std::make_unique<CartellaProva>(CartellaProva::ArchivioVuoto);
    m_cartella->scriviArchivio(archivioFissaggio());
    App().TotaleEstrazioni = 5;
    App().EstrazioneIniziale = 1;
    App().EstrazioneFinale = 5;
}

void TestDieciStat::dopoProva()
{
    Loading::chiudiSeAperto();
    m_cartella.reset();
}

DieciStat *TestDieciStat::apri()
{
    auto *w = new DieciStat;
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->show();
    return w;
}

static QStringList riga(const GrigliaFlex *g, int r)
{
    QStringList t;
    for (int c = 0; c < g->columnCount(); ++c)
        t << g->testo(r, c);
    return t;
}

void TestDieciStat::apertura()
{
    QPointer<DieciStat> w = apri();
    QCOMPARE(w->windowTitle(), QStringLiteral("Tabelle Statistiche"));
    QCOMPARE(w->SSTab1->currentIndex(), 0);
    QCOMPARE(w->SSTab1->tabText(0), QStringLiteral("Statistiche Principali"));
    QCOMPARE(w->SSTab1->tabText(1), QStringLiteral("Personali"));
    QVERIFY(w->findChild<QRadioButton *>(QStringLiteral("Option1(0)"))->isChecked());
    QVERIFY(!Loading::corrente()); // the table built while opening shows no progress window
    auto *g = w->findChild<GrigliaFlex *>(QStringLiteral("MSFlexGrid3"));
    QVERIFY(g->isVisible());
    QCOMPARE(g->testo(0, 1), QStringLiteral("DECINE"));
    QCOMPARE(riga(g, 3), (QStringList{"Decina 0", "3", "0", "10", "3", "0", "10", "3", "0", "5", "3", "0", "1"}));
    QCOMPARE(g->sfondo(3, 2), QColor(0x00FFFF));
    QCOMPARE(g->sfondo(3, 4), QColor(0xE0E0E0));
    QCOMPARE(g->columnSpan(0, 1), 12);
    QCOMPARE(g->columnSpan(1, 4), 3);
    QCOMPARE(g->rowSpan(0, 0), 3);
    QCOMPARE(g->width(), twip(11400));
    // The walk leaves the shared cursor after the interval and the buffer on its last draw.
    QCOMPARE(App().EstrazioneCorrente, 6);
    QVERIFY(App().DatiEstrazione == archivioFissaggio()[4]);
    // Without the main window's labels the dates come from the archive.
    QVERIFY(w->Label1->text().startsWith(QStringLiteral("Inizio: ")));
    QVERIFY(w->Label1->text().endsWith(QStringLiteral(" ( 1 )")));
    QVERIFY(w->Label2->text().endsWith(QStringLiteral(" ( 5 )")));
    QCOMPARE(w->Label3->text(), QStringLiteral("Estrazioni Analizzate : 5"));
    // No personal table: the tab has an empty list and no grid.
    QCOMPARE(w->Combo4->count(), 0);
    QVERIFY(!w->MSFlexGrid4->isVisibleTo(w));
    QCOMPARE(w->Combo2->count(), 90);
    QCOMPARE(w->Combo2->currentText(), QStringLiteral("1"));
    w->findChild<QPushButton *>(QStringLiteral("Command6"))->click();
    QTRY_VERIFY(!w);
}

void TestDieciStat::intervalloSenzaRicalcolo()
{
    QPointer<DieciStat> w = apri();
    auto *g = w->MSFlexGrid3;
    const QStringList prima = riga(g, 3);
    App().EstrazioneIniziale = 3;
    QVERIFY(QMetaObject::invokeMethod(w, "PrelevaDate"));
    QCOMPARE(w->Label3->text(), QStringLiteral("Estrazioni Analizzate : 3"));
    QVERIFY(w->Label1->text().endsWith(QStringLiteral(" ( 3 )")));
    QCOMPARE(riga(g, 3), prima);
    // "Aggiorna" recomputes over the new interval: decina 0 is never hit in draws 3..5.
    QTest::mouseClick(w->findChild<QPushButton *>(QStringLiteral("Command1(0)")), Qt::LeftButton);
    QCOMPARE(riga(g, 3), (QStringList{"Decina 0", "3", "--", "0", "3", "--", "0", "3", "--", "0", "3", "--", "0"}));
    QVERIFY(g->isVisible());
    w->close();
}

void TestDieciStat::tabelle_data()
{
    QTest::addColumn<int>("opzione");
    QTest::addColumn<QString>("titolo");
    QTest::addColumn<QStringList>("etichette");
    QTest::newRow("Decine") << 0 << "DECINE"
        << QStringList{"Decina 0", "Decina 1", "Decina 2", "Decina 3", "Decina 4", "Decina 5", "Decina 6", "Decina 7", "Decina 8"};
    QTest::newRow("Figure") << 1 << "FIGURE"
        << QStringList{"Figura 1", "Figura 2", "Figura 3", "Figura 4", "Figura 5", "Figura 6", "Figura 7", "Figura 8", "Figura 9"};
    QTest::newRow("Cadenze") << 2 << "Cadenze"
        << QStringList{"Cadenza 0", "Cadenza 1", "Cadenza 2", "Cadenza 3", "Cadenza 4", "Cadenza 5", "Cadenza 6", "Cadenza 7",
                       "Cadenza 8", "Cadenza 9"};
    QTest::newRow("Controfigure") << 3 << "Controfigure"
        << QStringList{"Controfig.1", "Controfig.2", "Controfig.3", "Controfig.4", "Controfig.5", "Controfig.6", "Controfig.7",
                       "Controfig.8", "Controfig.9", "Controfig.10"};
}

void TestDieciStat::tabelle()
{
    QFETCH(int, opzione);
    QFETCH(QString, titolo);
    QFETCH(QStringList, etichette);
    QPointer<DieciStat> w = apri();
    if (opzione == 0) // already chosen: choose another table first, as a user would
        QTest::mouseClick(w->Option1[1], Qt::LeftButton, {}, QPoint(5, 5));
    // The progress window shows one step per formation.
    int massimo = -1, valore = -1;
    QVector<int> passi; // the bar's values as the formations' passes begin
    QTimer t;
    t.setInterval(0);
    connect(&t, &QTimer::timeout, this, [&] {
        if (Loading *l = Loading::corrente(); l && l->isVisible()) {
            massimo = l->ProgressBar1->maximum();
            valore = qMax(valore, l->ProgressBar1->value());
            if (l->ProgressBar1->value() > 0 && (passi.isEmpty() || passi.last() != l->ProgressBar1->value()))
                passi << l->ProgressBar1->value();
        }
    });
    t.start();
    QTest::mouseClick(w->Option1[size_t(opzione)], Qt::LeftButton, {}, QPoint(5, 5));
    t.stop();
    QCOMPARE(massimo, etichette.size());
    QCOMPARE(valore, etichette.size());
    QVector<int> attesi;
    for (int i = 1; i <= etichette.size(); ++i)
        attesi << i;
    QCOMPARE(passi, attesi);
    QTRY_VERIFY(!Loading::corrente() || !Loading::corrente()->isVisible());
    QVERIFY(w->Option1[size_t(opzione)]->isChecked());
    auto *g = w->MSFlexGrid3;
    QVERIFY(g->isVisible());
    QCOMPARE(g->rowCount(), 3 + etichette.size());
    QCOMPARE(g->columnCount(), 13);
    QCOMPARE(riga(g, 0), QStringList{" "} + QStringList(12, titolo));
    QStringList categorie{" "};
    for (const char *c : {"Ritardo Ambo", "Ritardo Terno", "Ritardo Quaterna", "Ritardo Cinquina"})
        categorie << QStringList(3, QLatin1String(c));
    QCOMPARE(riga(g, 1), categorie);
    QStringList colonne{" "};
    for (int i = 0; i < 4; ++i)
        colonne << "Attuale" << "Storico" << "Sortite";
    QCOMPARE(riga(g, 2), colonne);
    QStringList righe;
    for (int r = 3; r < g->rowCount(); ++r)
        righe << g->testo(r, 0);
    QCOMPARE(righe, etichette);
    w->close();
}

void TestDieciStat::opzioniUnGruppo()
{
    QPointer<DieciStat> w = apri();
    QTest::mouseClick(w->Option1[4], Qt::LeftButton, {}, QPoint(5, 5)); // "Estratti"
    QVERIFY(w->Option1[4]->isChecked());
    QVERIFY(!w->Option1[0]->isChecked());
    QTest::mouseClick(w->Option1[1], Qt::LeftButton, {}, QPoint(5, 5)); // "Figure", in the other frame
    QVERIFY(w->Option1[1]->isChecked());
    QVERIFY(!w->Option1[4]->isChecked());
    QCOMPARE(w->MSFlexGrid3->testo(0, 1), QStringLiteral("FIGURE"));
    w->close();
}

static QWidget *premi(int tasto)
{
    QTest::keyClick(QApplication::focusWidget(), Qt::Key(tasto));
    return QApplication::focusWidget();
}

// Tab stops once in each frame of options; the arrows go round their own frame in its order and, from
// the chosen option, choose; one option of the seven stays chosen.
void TestDieciStat::opzioniDaTastiera()
{
    QPointer<DieciStat> w = apri();
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w));
    w->Command6->setFocus(Qt::TabFocusReason); // "Chiudi"
    QList<QWidget *> giro;
    for (QWidget *f = premi(Qt::Key_Tab); f != w->Command6 && giro.size() < 40; f = premi(Qt::Key_Tab))
        giro << f;
    const auto fermate = [&giro](QWidget *const *da, QWidget *const *a) {
        return std::count_if(giro.cbegin(), giro.cend(), [&](QWidget *f) { return std::find(da, a, f) != a; });
    };
    QWidget *const *opzioni = reinterpret_cast<QWidget *const *>(w->Option1.data());
    QCOMPARE(fermate(opzioni, opzioni + 4), 1);     // "Formazioni"
    QCOMPARE(fermate(opzioni + 4, opzioni + 7), 1); // "Ritardatari"
    const auto scelte = [&w] {
        return std::count_if(w->Option1.cbegin(), w->Option1.cend(), [](const QRadioButton *o) { return o->isChecked(); });
    };

    // "Decine" chosen: in "Ritardatari" the arrows move without choosing until Space chooses.
    w->Option1[4]->setFocus(Qt::TabFocusReason);
    QCOMPARE(premi(Qt::Key_Down), w->Option1[5]);
    QVERIFY(w->Option1[0]->isChecked());
    premi(Qt::Key_Space);
    QVERIFY(w->Option1[5]->isChecked());
    QCOMPARE(scelte(), 1);
    QTRY_VERIFY(w->Option1[5]->isEnabled());
    QCOMPARE(premi(Qt::Key_Down), w->Option1[6]);
    QTRY_VERIFY(w->Option1[6]->isChecked());
    QCOMPARE(premi(Qt::Key_Down), w->Option1[4]); // round the frame, not into the other one
    QTRY_VERIFY(w->Option1[4]->isChecked());
    QCOMPARE(scelte(), 1);
    QCOMPARE(premi(Qt::Key_Up), w->Option1[6]);

    // "Formazioni", two options a row: Down from "Cadenze" goes on to "Controfigure", Right round to "Decine".
    w->Option1[2]->setFocus(Qt::TabFocusReason);
    QCOMPARE(premi(Qt::Key_Down), w->Option1[3]);
    QCOMPARE(premi(Qt::Key_Right), w->Option1[0]);
    QCOMPARE(premi(Qt::Key_Left), w->Option1[3]);
    QTRY_VERIFY(w->Option1[6]->isChecked());
    QCOMPARE(scelte(), 1);
    w->close();
}

// A small table of four columns, as the number tables have: two fixed rows, markers in row 1.
static GrigliaDati tabellaNumeri()
{
    GrigliaDati g;
    g.dimensiona(92, 4, 2, 0);
    const char *const h[4] = {"Numero   =", "Ritardo  =", "Storico  =", "Sortite  ="};
    for (int c = 0; c < 4; ++c) {
        g.imposta(0, c, QStringLiteral("ESTRATTI"));
        g.imposta(1, c, QLatin1String(h[c]));
        g.larghezze[c] = 1000;
    }
    for (int n = 1; n <= 90; ++n) {
        g.imposta(n + 1, 0, QString::number(n));
        g.imposta(n + 1, 1, QString::number((n * 37) % 101));
        g.imposta(n + 1, 2, QString::number((n * 53) % 97));
        g.imposta(n + 1, 3, QString::number(n % 7));
    }
    return g;
}

static bool crescente(const GrigliaFlex *g, int c)
{
    QVector<double> v;
    for (int r = 2; r < g->rowCount(); ++r)
        v << g->testo(r, c).toDouble();
    return std::is_sorted(v.begin(), v.end());
}
static bool decrescente(const GrigliaFlex *g, int c)
{
    QVector<double> v;
    for (int r = 2; r < g->rowCount(); ++r)
        v << g->testo(r, c).toDouble();
    return std::is_sorted(v.rbegin(), v.rend());
}

void TestDieciStat::ordinamentoSuClick()
{
    QPointer<DieciStat> w = apri();
    auto *g = w->MSFlexGrid3;
    g->imposta(tabellaNumeri());
    auto clic = [g](int r, int c) {
        g->scrollToItem(g->item(r, c));
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualItemRect(g->item(r, c)).center());
    };
    auto marcatori = [g] {
        QString m;
        for (int c = 0; c < 4; ++c)
            m += g->testo(1, c).right(1);
        return m;
    };
    clic(1, 1);
    QCOMPARE(marcatori(), QStringLiteral("=«=="));
    QVERIFY(crescente(g, 1));
    clic(1, 1);
    QCOMPARE(marcatori(), QStringLiteral("=»=="));
    QVERIFY(decrescente(g, 1) && !crescente(g, 1));
    clic(1, 1);
    QCOMPARE(marcatori(), QStringLiteral("=«=="));
    QCOMPARE(g->testo(1, 1), QStringLiteral("Ritardo  «"));
    // An ordinary cell of another column sorts by that column and resets the first marker.
    clic(10, 2);
    QCOMPARE(marcatori(), QStringLiteral("==«="));
    QVERIFY(crescente(g, 2));
    // Rows move whole: each number keeps its own figures.
    for (int r = 2; r < g->rowCount(); ++r) {
        const int n = g->testo(r, 0).toInt();
        QCOMPARE(g->testo(r, 1).toInt(), (n * 37) % 101);
    }
    // From the keyboard: Space or Return on a cell is a click on it; the cell is framed.
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w));
    g->setFocus();
    g->setCurrentCell(7, 1);
    QVERIFY2(pixelDelFuoco(g) > 20, "the cell that has the keyboard is not framed");
    QTest::keyClick(g, Qt::Key_Space);
    QCOMPARE(marcatori(), QStringLiteral("=«=="));
    QVERIFY(crescente(g, 1));
    QTest::keyClick(g, Qt::Key_Return);
    QCOMPARE(marcatori(), QStringLiteral("=»=="));
    QVERIFY(decrescente(g, 1));
    w->close();
}

void TestDieciStat::clickSuTabellaFormazioni()
{
    QPointer<DieciStat> w = apri();
    auto *g = w->MSFlexGrid3;
    const GrigliaDati prima = g->dati();
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualItemRect(g->item(2, 2)).center());
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualItemRect(g->item(5, 4)).center());
    for (int r = 0; r < g->rowCount(); ++r)
        for (int c = 0; c < g->columnCount(); ++c)
            QCOMPARE(g->testo(r, c), prima.testo(r, c));
    w->close();
}

void TestDieciStat::interruzioneCompletaLaTabella()
{
    QPointer<DieciStat> w = apri();
    bool premuto = false;
    QTimer t;
    t.setInterval(0);
    connect(&t, &QTimer::timeout, this, [&] {
        if (Loading *l = Loading::corrente(); l && l->isVisible() && !premuto) {
            premuto = true;
            l->Command27->click();
        }
    });
    t.start();
    QTest::mouseClick(w->Option1[1], Qt::LeftButton, {}, QPoint(5, 5));
    t.stop();
    QVERIFY(premuto);
    QVERIFY(App().InterrompiElaborazione);
    QVERIFY(w->MSFlexGrid3->isVisible());
    QCOMPARE(w->MSFlexGrid3->rowCount(), 12);
    QCOMPARE(w->MSFlexGrid3->testo(11, 0), QStringLiteral("Figura 9"));
    QVERIFY(!w->MSFlexGrid3->testo(11, 3).isEmpty());
    w->close();
}

void TestDieciStat::chiusuraDuranteCalcolo()
{
    QPointer<DieciStat> w = apri();
    int passi = 0;
    bool chiusaDurante = false;
    QTimer t;
    t.setInterval(0);
    connect(&t, &QTimer::timeout, this, [&] {
        // Close at the third chance the computation gives, within the formation passes.
        if (++passi == 3 && w) {
            chiusaDurante = w->occupata();
            w->close();
        }
    });
    t.start();
    QTest::mouseClick(w->Option1[3], Qt::LeftButton, {}, QPoint(5, 5));
    t.stop();
    QVERIFY(chiusaDurante);
    QTRY_VERIFY(!w);
    QTRY_VERIFY(!Loading::corrente() || !Loading::corrente()->isVisible());
}

void TestDieciStat::grigliaConPause_data()
{
    QTest::addColumn<int>("fermaAlla"); // the pause that answers "stop", 0 for none
    QTest::newRow("fino in fondo") << 0;
    QTest::newRow("fermata") << 3;
}

// A grid filled with a pause between every two rows is the grid filled at once; a pause that answers
// "stop" leaves the rest unfilled, and the grid draws again.
void TestDieciStat::grigliaConPause()
{
    QFETCH(int, fermaAlla);
    GrigliaDati d;
    d.dimensiona(40, 3, 2, 1);
    for (int r = 0; r < d.righe; ++r)
        for (int c = 0; c < d.colonne; ++c) {
            d.imposta(r, c, QString::number(r / 5)); // runs of equal texts, merged down column 2
            d.cella(r, c).sfondo = r % 2 ? 0x00FFFF : -1;
        }
    d.unisciColonna[2] = true;
    GrigliaFlex intera, aPause;
    QVERIFY(intera.imposta(d));
    int pause = 0;
    QCOMPARE(aPause.imposta(d, [&] { return ++pause != fermaAlla; }, 0), fermaAlla == 0);
    QVERIFY(aPause.updatesEnabled());
    const int complete = fermaAlla ? fermaAlla - 1 : d.righe; // the rows filled before the stop
    QCOMPARE(pause, fermaAlla ? fermaAlla : d.righe);
    for (int r = 0; r < d.righe; ++r)
        for (int c = 0; c < d.colonne; ++c) {
            QCOMPARE(aPause.testo(r, c), r < complete ? intera.testo(r, c) : QString());
            if (r < complete)
                QCOMPARE(aPause.sfondo(r, c), intera.sfondo(r, c));
        }
    if (!fermaAlla)
        QCOMPARE(aPause.rowSpan(5, 2), intera.rowSpan(5, 2));
    QCOMPARE(intera.rowSpan(5, 2), 5);
}

// The bar moved while the table lets events through: the table is still the one of the interval it began with.
void TestDieciStat::intervalloMossoDuranteCalcolo()
{
    QPointer<DieciStat> w = apri();
    int passi = 0;
    bool mosso = false;
    QTimer t;
    t.setInterval(0);
    connect(&t, &QTimer::timeout, this, [&] {
        if (++passi == 3 && w && w->occupata()) {
            App().EstrazioneIniziale = 3;
            mosso = true;
        }
    });
    t.start();
    QTest::mouseClick(w->Option1[1], Qt::LeftButton, {}, QPoint(5, 5));
    t.stop();
    QVERIFY(mosso);
    QCOMPARE(riga(w->MSFlexGrid3, 3), (QStringList{"Figura 1", "0", "0", "6", "1", "2", "1", "4", "--", "0", "4", "--", "0"}));
    // Asked again, it follows the new interval (draws 3..5: figura 1 holds 2, 3 and 2 numbers).
    QTest::mouseClick(w->Command1[0], Qt::LeftButton);
    QCOMPARE(riga(w->MSFlexGrid3, 3), (QStringList{"Figura 1", "0", "0", "5", "1", "1", "1", "3", "--", "0", "3", "--", "0"}));
    w->close();
}

void TestDieciStat::archivioMancante()
{
    QFile::remove(m_cartella->percorso(QStringLiteral("Archivio/Lotto.dat")));
    QPointer<DieciStat> w = apri();
    QVERIFY(w->MSFlexGrid3->isVisible());
    QCOMPARE(w->MSFlexGrid3->testo(3, 1), QStringLiteral("0"));
    QCOMPARE(w->MSFlexGrid3->testo(3, 2), QStringLiteral("--"));
    QCOMPARE(w->Label1->text(), QStringLiteral("Inizio: "));
    w->close();
}

// An archive with no draws: no draw analysed, as the main window's bar counts.
void TestDieciStat::archivioSenzaEstrazioni()
{
    m_cartella->scriviArchivio({});
    auto principale = std::make_unique<MDIForm1>(m_cartella->cartella());
    principale->impostaAnimazione(false);
    QCOMPARE(App().TotaleEstrazioni, 0);
    QCOMPARE(principale->barraRicerca()->Label3->text(), QStringLiteral("0"));
    QPointer<DieciStat> w = apri();
    QCOMPARE(w->Label3->text(), QStringLiteral("Estrazioni Analizzate : 0"));
    w->close();
    QTRY_VERIFY(!w);
}

void TestDieciStat::registrazione()
{
    registraFinestreStatistiche(Finestre());
    QVERIFY(Finestre().registrato(QStringLiteral("DieciStat")));
    QCOMPARE(Finestre().voceMenu(QStringLiteral("DieciStat")), QStringLiteral("mnuFormazioni"));
    std::unique_ptr<QWidget> w(Finestre().crea(QStringLiteral("DieciStat")));
    QVERIFY(qobject_cast<DieciStat *>(w.get()));
    QCOMPARE(w->objectName(), QStringLiteral("DieciStat"));
}

// With the main window: its interval labels are copied as they are, and its menu item is disabled while
// the window is open.
void TestDieciStat::conFinestraPrincipale()
{
    auto principale = std::make_unique<MDIForm1>(m_cartella->cartella());
    principale->impostaAnimazione(false);
    App().TotaleEstrazioni = 5;
    App().EstrazioneIniziale = 2;
    App().EstrazioneFinale = 4;
    // The interval bar's labels, whatever another window calls its own controls.
    QLabel *l7 = principale->barraRicerca()->Label7;
    l7->setText(QStringLiteral("Inizio: lun 01/01/2021 ( 2 )"));
    QLabel *l10 = principale->barraRicerca()->Label10;
    l10->setText(QStringLiteral("Fine: mer 03/01/2021 ( 4 )"));
    auto *altra = new QWidget;
    (new QLabel(QStringLiteral("altro"), altra))->setObjectName(QStringLiteral("Label7"));
    principale->area()->addSubWindow(altra)->show();
    QAction *voce = principale->findChild<QAction *>(QStringLiteral("mnuFormazioni"));
    if (!voce) {
        voce = new QAction(QStringLiteral("Tabelle Statistiche"), principale.get());
        voce->setObjectName(QStringLiteral("mnuFormazioni"));
    }
    voce->setEnabled(true);
    QPointer<DieciStat> w = apri();
    QVERIFY(!voce->isEnabled());
    QCOMPARE(w->Label1->text(), l7->text());
    QCOMPARE(w->Label2->text(), l10->text());
    QCOMPARE(w->Label3->text(), QStringLiteral("Estrazioni Analizzate : 3"));
    l7->setText(QStringLiteral("Inizio: mar 02/01/2021 ( 3 )"));
    App().EstrazioneIniziale = 3;
    QMetaObject::invokeMethod(w, "PrelevaDate");
    QCOMPARE(w->Label1->text(), l7->text());
    QCOMPARE(w->Label3->text(), QStringLiteral("Estrazioni Analizzate : 2"));
    w->close();
    QTRY_VERIFY(!w);
    QVERIFY(voce->isEnabled());
}

// The real main window: its menu item and toolbar key open the window inside it, and moving the
// interval bar copies the dates and the count without recomputing the table.
void TestDieciStat::dentroFinestraPrincipale()
{
    registraFinestreStatistiche(Finestre());
    auto principale = std::make_unique<MDIForm1>(m_cartella->cartella());
    principale->impostaAnimazione(false);
    principale->aggiornaVociFinestre();
    principale->show();
    QVERIFY(QTest::qWaitForWindowExposed(principale.get()));
    QCOMPARE(App().TotaleEstrazioni, 5);
    BarraRicerca *b = principale->barraRicerca();
    b->HScroll2->setValue(5);
    b->HScroll1->setValue(1);
    QAction *voce = principale->voce(QStringLiteral("mnuFormazioni"));
    QVERIFY(voce);
    QCOMPARE(voce->text(), QStringLiteral("Tabelle Statistiche"));
    QVERIFY(voce->isEnabled());
    // Another window already takes the top left corner.
    QPointer<QMdiSubWindow> altra = principale->area()->addSubWindow(new QWidget);
    altra->setGeometry(0, 0, 200, 150);
    altra->show();
    voce->trigger();
    QPointer<DieciStat> w = qobject_cast<DieciStat *>(Finestre().trova(QStringLiteral("DieciStat")));
    QVERIFY(w);
    auto *sub = qobject_cast<QMdiSubWindow *>(w->parentWidget());
    QVERIFY(sub);
    QCOMPARE(sub->mdiArea(), principale->area());
    QVERIFY(sub->isVisible());
    QCOMPARE(sub->pos(), QPoint(0, 0));
    delete altra;
    QVERIFY(!voce->isEnabled());
    auto *l7 = b->findChild<QLabel *>(QStringLiteral("Label7"));
    auto *l10 = b->findChild<QLabel *>(QStringLiteral("Label10"));
    QVERIFY(l7 && l10);
    QCOMPARE(w->Label1->text(), l7->text());
    QCOMPARE(w->Label2->text(), l10->text());
    QCOMPARE(w->Label3->text(), QStringLiteral("Estrazioni Analizzate : 5"));
    QCOMPARE(w->MSFlexGrid3->testo(0, 1), QStringLiteral("DECINE"));
    const QStringList prima = riga(w->MSFlexGrid3, 3);

    // Moving the bar: the labels follow at once, the table stays the one already computed.
    b->HScroll1->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    b->HScroll1->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    QCOMPARE(App().EstrazioneIniziale, 3);
    QCOMPARE(w->Label3->text(), QStringLiteral("Estrazioni Analizzate : 3"));
    QCOMPARE(w->Label1->text(), l7->text());
    QVERIFY(w->Label1->text().endsWith(QStringLiteral(" ( 3 )")));
    b->HScroll2->triggerAction(QAbstractSlider::SliderSingleStepSub);
    QCOMPARE(w->Label3->text(), QStringLiteral("Estrazioni Analizzate : 2"));
    QCOMPARE(w->Label2->text(), l10->text());
    QCOMPARE(riga(w->MSFlexGrid3, 3), prima);

    // The toolbar key brings the same window to the front, also while the menu item is disabled.
    QAction *tasto = principale->toolbarStrumenti()->findChild<QAction *>(QStringLiteral("Toolbar1_tabelle"));
    QVERIFY(tasto);
    tasto->trigger();
    QCOMPARE(Finestre().trova(QStringLiteral("DieciStat")), static_cast<QWidget *>(w.data()));
    QCOMPARE(principale->area()->subWindowList().size(), 1);
    QCOMPARE(principale->area()->activeSubWindow(), sub);

    // Closed with "Chiudi": the item is enabled again, and the toolbar key opens a new one.
    QTest::mouseClick(w->Command6, Qt::LeftButton);
    QTRY_VERIFY(!w);
    QTRY_COMPARE(principale->area()->subWindowList().size(), 0);
    QVERIFY(voce->isEnabled());
    tasto->trigger();
    w = qobject_cast<DieciStat *>(Finestre().trova(QStringLiteral("DieciStat")));
    QVERIFY(w);
    QCOMPARE(qobject_cast<QMdiSubWindow *>(w->parentWidget())->mdiArea(), principale->area());
    QVERIFY(!voce->isEnabled());
    QCOMPARE(w->Label3->text(), QStringLiteral("Estrazioni Analizzate : 2"));
    QCOMPARE(riga(w->MSFlexGrid3, 3).mid(0, 4), (QStringList{"Decina 0", "2", "--", "0"}));
    // "Chiudi Finestre" while a table lets events through: the window and its frame go, nothing crashes.
    int passi = 0;
    bool chiusaDurante = false;
    QTimer t;
    t.setInterval(0);
    connect(&t, &QTimer::timeout, this, [&] {
        if (++passi == 3 && w) {
            chiusaDurante = w->occupata();
            principale->ChiudiFinestre();
        }
    });
    t.start();
    QTest::mouseClick(w->Option1[3], Qt::LeftButton, {}, QPoint(5, 5));
    t.stop();
    QVERIFY(chiusaDurante);
    QTRY_VERIFY(!w);
    QTRY_COMPARE(principale->area()->subWindowList().size(), 0);
    QVERIFY(voce->isEnabled());
    QTRY_VERIFY(!Loading::corrente() || !Loading::corrente()->isVisible());
}

ZENTROVA_TEST_MAIN(TestDieciStat)
#include "test_dieci_stat.moc"

