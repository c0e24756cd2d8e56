// The number, pair and personal tables of the statistics window, driven as a user would.
#include "ProvaFinestre.h"
#include "CartellaProva.h"
#include "Fissaggio.h"
#include "core/BarraRicerca.h"
#include "core/Loading.h"
#include "core/RegistroFinestre.h"
#include "core/Sottosistemi.h"
#include "core/Stato.h"
#include "core/Twip.h"
#include "principale/MDIForm1.h"
#include "stats10/DieciStat.h"
#include "stats10/GrigliaFlex.h"
#include "tables/FormazioniFile.h"
#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QDir>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <memory>

class TestDieciStatNumeri : public ProvaFinestre
{
    Q_OBJECT
protected:
    void dopoProva() override;

private slots:
    void init();
    void estratti();
    void ambi();
    void capogioco();
    void riordino();
    void personali();
    void personaliSceltaEAggiorna();
    void personaliSenzaTabelle_data();
    void personaliSenzaTabelle();
    void personaliTabellaSenzaSerie();
    void conFinestraPrincipale();

private:
    std::unique_ptr<CartellaProva> m_cartella;
    DieciStat *apri();
    void scriviTabelle();
};

void TestDieciStatNumeri::init()
{
    m_cartella = std::make_unique<CartellaProva>(CartellaProva::ArchivioVuoto);
    m_cartella->scriviArchivio(archivioFissaggio());
    App().TotaleEstrazioni = 5;
    App().EstrazioneIniziale = 1;
    App().EstrazioneFinale = 5;
}

void TestDieciStatNumeri::dopoProva()
{
    Loading::chiudiSeAperto();
    m_cartella.reset();
}

DieciStat *TestDieciStatNumeri::apri()
{
    auto *w = new DieciStat;
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->show();
    return w;
}

// "Alfa" (two records) and "alfa", which differs only in case: a file made by hand, since the editor
// refuses a name that is already there.
void TestDieciStatNumeri::scriviTabelle()
{
    QByteArray dati;
    const QList<QPair<QString, QStringList>> tabelle{
        {"Alfa", {" 1 2 3 4 5 6 90", " 11 12"}}, {"alfa", {" 1"}}, {"Alfa", {" 13 13"}}};
    for (const auto &t : tabelle) {
        RecordFormazione r;
        r.Nome = t.first;
        for (int i = 0; i < t.second.size(); ++i)
            r.ElencoSerie[i] = t.second[i];
        QByteArray b;
        QVERIFY(FormazioniFile::codifica(r, b));
        dati += b;
    }
    QFile f(FormazioniFile::percorso());
    QVERIFY(f.open(QIODevice::WriteOnly));
    QCOMPARE(f.write(dati), dati.size());
}

static QStringList riga(const GrigliaFlex *g, int r)
{
    QStringList t;
    for (int c = 0; c < g->columnCount(); ++c)
        t << g->testo(r, c);
    return t;
}

static QStringList voci(const QListWidget *l)
{
    QStringList t;
    for (int i = 0; i < l->count(); ++i)
        t << l->item(i)->text();
    return t;
}

static void clic(QRadioButton *o) { QTest::mouseClick(o, Qt::LeftButton, {}, QPoint(5, 5)); }

// Watches the progress window while `azione` runs: its maximum and the highest value it showed.
static QPair<int, int> progresso(QObject *ctx, const std::function<void()> &azione)
{
    int massimo = -1, valore = -1;
    QTimer t;
    t.setInterval(0);
    QObject::connect(&t, &QTimer::timeout, ctx, [&] {
        if (Loading *l = Loading::corrente(); l && l->isVisible()) {
            massimo = l->ProgressBar1->maximum();
            valore = qMax(valore, l->ProgressBar1->value());
        }
    });
    t.start();
    azione();
    t.stop();
    return {massimo, valore};
}

void TestDieciStatNumeri::estratti()
{
    QPointer<DieciStat> w = apri();
    const auto p = progresso(this, [&] { clic(w->Option1[4]); });
    QCOMPARE(p.first, 5); // one step per record of the interval
    QVERIFY(!w->Option1[0]->isChecked());
    auto *g = w->MSFlexGrid3;
    QVERIFY(g->isVisible());
    QCOMPARE(g->rowCount(), 92);
    QCOMPARE(g->columnCount(), 4);
    QCOMPARE(riga(g, 0), QStringList(4, "Estratti Ritardatari"));
    QCOMPARE(riga(g, 1), (QStringList{"Estratto =", "Ritardo  =", "Storico  =", "Sortite  ="}));
    QCOMPARE(riga(g, 3), (QStringList{"2", "3", "0", "1"}));
    QCOMPARE(g->sfondo(3, 2), QColor(0x00, 0xFF, 0xFF));
    QCOMPARE(g->item(3, 0)->foreground().color(), QColor(Qt::white));
    QCOMPARE(riga(g, 71), (QStringList{"70", "4", "--", "0"}));
    // "Aggiorna" recomputes over a new interval: record 2 alone has no 10eLotto numbers.
    App().EstrazioneIniziale = 2;
    App().EstrazioneFinale = 2;
    QTest::mouseClick(w->Command1[0], Qt::LeftButton);
    QCOMPARE(riga(g, 3), (QStringList{"2", "0", "--", "0"}));
    QCOMPARE(App().EstrazioneCorrente, 3);
    w->close();
}

void TestDieciStatNumeri::ambi()
{
    QPointer<DieciStat> w = apri();
    App().InterrompiElaborazione = true;
    clic(w->Option1[5]);
    QVERIFY(!App().InterrompiElaborazione);
    auto *g = w->MSFlexGrid3;
    QVERIFY(g->isVisible());
    QCOMPARE(g->rowCount(), 4007);
    QCOMPARE(riga(g, 0), (QStringList{" ", "Ambi Ritardatari", "Ambi Ritardatari", "Ambi Ritardatari"}));
    QCOMPARE(riga(g, 1), (QStringList{" ", "Ambo     =", "Ritardo  =", "Sortite  ="}));
    QCOMPARE(riga(g, 2), (QStringList{"1", "50 51", "0", "4"}));
    QCOMPARE(g->testo(4006, 0), QStringLiteral("4005"));
    QCOMPARE(g->testo(4006, 3), QStringLiteral("0"));
    QCOMPARE(g->testo(4006, 2), QStringLiteral("5")); // never held: every record of the interval
    QCOMPARE(g->rowSpan(2, 3), 78);
    w->close();
}

void TestDieciStatNumeri::capogioco()
{
    QPointer<DieciStat> w = apri();
    clic(w->Option1[5]);
    // Chosen while "Ambi" is shown: nothing changes until "Ambi Capogioco" is selected.
    w->Combo2->setCurrentIndex(44);
    QCOMPARE(w->MSFlexGrid3->rowCount(), 4007);
    clic(w->Option1[6]);
    auto *g = w->MSFlexGrid3;
    QVERIFY(g->isVisible());
    QCOMPARE(g->rowCount(), 91);
    QCOMPARE(riga(g, 0), (QStringList{"45", "Ambi Capogioco", "Ambi Capogioco", "Ambi Capogioco"}));
    QCOMPARE(riga(g, 1), (QStringList{"45", "Ambo     =", "Ritardo  =", "Sortite  ="}));
    // 45 never came out: every pair has delay 5 and no hit, in collection order.
    QCOMPARE(riga(g, 2), (QStringList{"1", "45  1", "5", "0"}));
    QCOMPARE(riga(g, 90), (QStringList{"89", "45  90", "5", "0"}));
    // Now a capogioco chosen recomputes at once.
    w->Combo2->setCurrentIndex(11);
    QCOMPARE(g->testo(0, 0), QStringLiteral("12"));
    QCOMPARE(riga(g, 2), (QStringList{"1", "12  1", "1", "1"}));
    QVERIFY(g->isVisible());
    w->close();
}

void TestDieciStatNumeri::riordino()
{
    QPointer<DieciStat> w = apri();
    clic(w->Option1[4]);
    auto *g = w->MSFlexGrid3;
    auto clicCella = [g](int r, int c) {
        g->scrollToItem(g->item(r, c));
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualItemRect(g->item(r, c)).center());
    };
    clicCella(1, 1);
    QCOMPARE(g->testo(1, 1), QStringLiteral("Ritardo  «"));
    QCOMPARE(g->testo(2, 1), QStringLiteral("0"));
    clicCella(1, 1);
    QCOMPARE(g->testo(1, 1), QStringLiteral("Ritardo  »"));
    QCOMPARE(g->testo(2, 1), QStringLiteral("4"));
    clicCella(1, 0);
    QCOMPARE(g->testo(1, 0), QStringLiteral("Estratto «"));
    QCOMPARE(g->testo(1, 1), QStringLiteral("Ritardo  ="));
    QCOMPARE(riga(g, 2), (QStringList{"1", "1", "1", "2"}));
    // In the pair table the fixed column sorts nothing; the hits column sorts.
    clic(w->Option1[5]);
    clicCella(1, 0);
    QCOMPARE(g->testo(1, 0), QStringLiteral(" "));
    clicCella(1, 3);
    QCOMPARE(g->testo(1, 3), QStringLiteral("Sortite  «"));
    QCOMPARE(g->testo(2, 3), QStringLiteral("0"));
    w->close();
}

void TestDieciStatNumeri::personali()
{
    scriviTabelle();
    int massimo = -1;
    QPointer<DieciStat> w;
    const auto p = progresso(this, [&] { w = apri(); });
    massimo = p.first;
    Q_UNUSED(massimo);
    QCOMPARE(w->SSTab1->currentIndex(), 0);
    QCOMPARE(w->SSTab1->tabText(1), QStringLiteral("Personali"));
    QCOMPARE(w->Combo4->count(), 3);
    QCOMPARE(w->Combo4->itemText(0), QStringLiteral("Alfa"));
    QCOMPARE(w->Combo4->itemText(1), QStringLiteral("alfa"));
    QCOMPARE(w->Combo4->itemText(2), QStringLiteral("Alfa"));
    QVERIFY(w->Combo4->isEnabled());
    const QStringList attese{" 1 2 3 4 5 6 90    S.1", " 11 12    S.2", " 13 13    S.3"};
    QCOMPARE(voci(w->List1), attese);
    QCOMPARE(voci(w->List2), attese);
    w->SSTab1->setCurrentIndex(1);
    auto *g = w->MSFlexGrid4;
    QVERIFY(g->isVisible());
    QCOMPARE(g->rowCount(), 6);
    QCOMPARE(g->columnCount(), 13);
    QCOMPARE(riga(g, 0), QStringList{" "} + QStringList(12, "Alfa"));
    QStringList categorie{" "};
    for (const char *c : {"Ritardo Ambo", "Ritardo Terno", "Ritardo Quaterna", "Ritardo Cinquina"})
        categorie << QStringList(3, QLatin1String(c));
    QCOMPARE(riga(g, 1), categorie);
    QCOMPARE(g->testo(2, 1), QStringLiteral("Attuale"));
    QCOMPARE(g->testo(2, 12), QStringLiteral("Sortite"));
    QCOMPARE(riga(g, 3), (QStringList{"S. 1", "3", "0", "10", "3", "0", "10", "3", "0", "5", "3", "0", "1"}));
    QCOMPARE(riga(g, 4), (QStringList{"S. 2", "1", "1", "2", "4", "--", "0", "4", "--", "0", "4", "--", "0"}));
    QCOMPARE(riga(g, 5), (QStringList{"S. 3", "1", "2", "1", "4", "--", "0", "4", "--", "0", "4", "--", "0"}));
    QCOMPARE(g->sfondo(3, 5), QColor(0x00, 0xFF, 0xFF));
    QCOMPARE(g->sfondo(4, 2), QColor(Qt::white));
    QCOMPARE(g->sfondo(4, 5), QColor(0xE0, 0xE0, 0xE0));
    // Beside the frame, as wide as its columns; on a narrow screen below the frame, which stands in
    // the strip at the top of the page.
    if (schermoStretto())
        QVERIFY(g->y() > w->Frame7->mapTo(g->parentWidget(), QPoint(0, w->Frame7->height())).y());
    else
        QCOMPARE(g->x(), w->Frame7->x() + w->Frame7->width() + twip(100));
    QCOMPARE(g->width(), twip(9560));
    // Selecting a series row selects its series in the list; a header row selects nothing.
    w->List1->setCurrentRow(-1);
    g->setCurrentCell(1, 2);
    QCOMPARE(w->List1->currentRow(), -1);
    g->setCurrentCell(4, 2);
    QCOMPARE(w->List1->currentRow(), 1);
    w->close();
}

void TestDieciStatNumeri::personaliSceltaEAggiorna()
{
    scriviTabelle();
    QPointer<DieciStat> w = apri();
    w->SSTab1->setCurrentIndex(1);
    // "alfa" is another table: its own series only.
    w->Combo4->setCurrentIndex(1);
    const auto p = progresso(this, [&] { emit w->Combo4->activated(1); });
    QCOMPARE(p.first, 1);
    QCOMPARE(voci(w->List1), QStringList{" 1    S.1"});
    QCOMPARE(w->MSFlexGrid4->rowCount(), 4);
    QCOMPARE(w->MSFlexGrid4->testo(0, 1), QStringLiteral("alfa"));
    QCOMPARE(riga(w->MSFlexGrid4, 3), (QStringList{"S. 1", "4", "--", "0", "4", "--", "0", "4", "--", "0", "4", "--", "0"}));
    // The tab's "Aggiorna" reads the chosen table again from the file.
    QCOMPARE(FormazioniFile::AggiungiSerieInFormazione(FormazioniFile::percorso(), FormazioniFile::percorsoTemporaneo(),
                                                       "alfa", " 11 12"),
             FormazioniFile::Esito::Ok);
    QTest::mouseClick(w->Command1[1], Qt::LeftButton);
    QCOMPARE(voci(w->List1), (QStringList{" 1    S.1", " 11 12    S.2"}));
    QCOMPARE(w->MSFlexGrid4->rowCount(), 5);
    QVERIFY(w->MSFlexGrid4->isVisible());
    // "Aggiorna Listato Formazioni" with every table deleted: empty lists, no grid.
    for (const char *n : {"Alfa", "alfa"})
        FormazioniFile::EliminaFormazione(FormazioniFile::percorso(), FormazioniFile::percorsoTemporaneo(), n);
    QTest::mouseClick(w->Command7[1], Qt::LeftButton);
    QCOMPARE(w->Combo4->count(), 0);
    QCOMPARE(w->List1->count(), 0);
    QCOMPARE(w->List2->count(), 0);
    QVERIFY(!w->MSFlexGrid4->isVisible());
    QTest::mouseClick(w->Command1[1], Qt::LeftButton);
    QVERIFY(!w->MSFlexGrid4->isVisible());
    w->close();
}

void TestDieciStatNumeri::personaliSenzaTabelle_data()
{
    QTest::addColumn<int>("caso");
    QTest::newRow("file missing") << 0;
    QTest::newRow("damaged record") << 1;
    QTest::newRow("no Impostazioni folder") << 2;
    QTest::newRow("empty name in record 1") << 3;
}

void TestDieciStatNumeri::personaliSenzaTabelle()
{
    QFETCH(int, caso);
    const QString f = FormazioniFile::percorso();
    QFile::remove(f);
    if (caso == 1) {
        QByteArray r(RecordFormazione::Dimensione, '\0');
        r[0] = char(0xFF); // a name longer than the record
        r[1] = char(0x7F);
        m_cartella->scrivi(QStringLiteral("Impostazioni/Formazioni"), r);
    } else if (caso == 2) {
        QDir(m_cartella->percorso(QStringLiteral("Impostazioni"))).removeRecursively();
    } else if (caso == 3) {
        scriviTabelle();
        QFile file(f);
        QVERIFY(file.open(QIODevice::ReadWrite));
        file.write(QByteArray(2, '\0')); // record 1 loses its name: the list ends there
        file.close();
    }
    QPointer<DieciStat> w = apri();
    QVERIFY(w);
    QCOMPARE(w->Combo4->count(), 0);
    QVERIFY(w->Combo4->isEnabled());
    QCOMPARE(w->List1->count(), 0);
    w->SSTab1->setCurrentIndex(1);
    QVERIFY(!w->MSFlexGrid4->isVisible());
    // The first tab is unaffected.
    QVERIFY(!w->MSFlexGrid3->isHidden());
    if (caso == 0)
        QVERIFY(QFile::exists(f)); // created empty
    w->close();
}

void TestDieciStatNumeri::personaliTabellaSenzaSerie()
{
    // A table whose every series was deleted: no progress window, no grid.
    scriviTabelle();
    const QString f = FormazioniFile::percorso(), t = FormazioniFile::percorsoTemporaneo();
    for (int i = 0; i < 3; ++i)
        QCOMPARE(FormazioniFile::EliminaSerie(f, t, "Alfa", 1), FormazioniFile::Esito::Ok);
    QPointer<DieciStat> w;
    const auto p = progresso(this, [&] { w = apri(); });
    QCOMPARE(p.first, -1);
    QCOMPARE(w->Combo4->currentText(), QStringLiteral("Alfa"));
    QCOMPARE(w->List1->count(), 0);
    w->SSTab1->setCurrentIndex(1);
    QVERIFY(!w->MSFlexGrid4->isVisible());
    w->close();
}

// Opened from the main window's menu, the personal tab already shows the first table.
void TestDieciStatNumeri::conFinestraPrincipale()
{
    scriviTabelle();
    registraFinestreStatistiche(Finestre());
    auto principale = std::make_unique<MDIForm1>(m_cartella->cartella());
    principale->impostaAnimazione(false);
    principale->aggiornaVociFinestre();
    principale->show();
    QVERIFY(QTest::qWaitForWindowExposed(principale.get()));
    BarraRicerca *b = principale->barraRicerca();
    b->HScroll2->setValue(5);
    b->HScroll1->setValue(1);
    QAction *voce = principale->voce(QStringLiteral("mnuFormazioni"));
    voce->trigger();
    QPointer<DieciStat> w = qobject_cast<DieciStat *>(Finestre().trova(QStringLiteral("DieciStat")));
    QVERIFY(w);
    QCOMPARE(w->Combo4->count(), 3);
    QCOMPARE(w->MSFlexGrid4->rowCount(), 6);
    clic(w->Option1[4]);
    QCOMPARE(w->MSFlexGrid3->rowCount(), 92);
    QVERIFY(!voce->isEnabled());
    w->Command6->click();
    QTRY_VERIFY(!w);
    QVERIFY(voce->isEnabled());
}

ZENTROVA_TEST_MAIN(TestDieciStatNumeri)
#include "test_dieci_stat_numeri.moc"
