// The system window's tab "Schedina": playing a development on slips.
#include "ProvaFinestre.h"
#include "CartellaProva.h"
#include "core/Stato.h"
#include "slips/SchedinaSistema.h"
#include "slips/UrnaSchedina.h"
#include "slips/VistaSchedina.h"
#include "ui/StampaQt.h"
#include "StampaProva.h"
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using namespace schedina;

namespace {
// Builds a full development of 13 numbers in columns of 10 by leaving out each possible three: 13
// * 12 * 11 / 6 = 286 columns. The numbers are i * 6 + 7, from 13 to 85. The first column leaves
// out 13, 19 and 25; the last leaves out 73, 79 and 85 and runs from 13 to 67.
QVector<QVector<int>> integrale13()
{
    QVector<QVector<int>> out;
    for (int a = 1; a <= 13; ++a)
        for (int b = a + 1; b <= 13; ++b)
            for (int c = b + 1; c <= 13; ++c) {
                QVector<int> col;
                for (int i = 1; i <= 13; ++i)
                    if (i != a && i != b && i != c)
                        col << i * 6 + 7;
                out << col;
            }
    return out;
}

// The question put before a system is played. It is compared character by character, so its runs
// of spaces and its line breaks count.
QString domanda()
{
    return QStringLiteral("Assicurarsi che le schedine siano inserite nel caricatore\n"
                          "Premere il tasto   <Stampa>   per avviare   \n"
                          "Tutto lo sviluppo del sistema sarà stampato automaticamente\n"
                          "Per interrompere la stampa premere il pulsante di arresto\n"
                          "della finestra di avanzamento, oppure il tasto Esc");
}
} // namespace

// Feeds SchedinaSistema a known development of 286 columns through a callback and follows it into
// the lists, the picture and the recorded print jobs. Most tests first call gioca(), which accepts
// the question and loads the slips, and then choose a slip or press print. The callback reads
// m_sviluppo when it is called, so a test can alter the columns before playing.
class TestSchedinaSistema : public ProvaFinestre
{
    Q_OBJECT
protected:
    void dopoProva() override;

private slots:
    void init();
    void senzaSviluppo();
    void giocaSistema();
    void annullaDomanda();
    void selezioneDisegnaColonna();
    void stampaTutte();
    void stampaTuttePdf();
    void intervallo_data();
    void intervallo();
    void unaScheda();
    void urnaPrimaEDopoLaSelezione();
    void stampaFallitaTieneSviluppo();
    void colonnaNonConforme();
    void inizioSviluppo();
    void resetECancel();

private:
    void gioca(SchedinaSistema &w);
    // Holds the scripted dialogs, whose answers have to be queued before the window asks.
    std::unique_ptr<CartellaProva> m_cartella;
    StampaRegistrata m_stampa;
    SviluppoSchedine m_sviluppo;
    int m_richieste = 0;
};

// Renews settings, recorder and development together, since some tests damage the columns or make
// the printer fail.
void TestSchedinaSistema::init()
{
    m_cartella = std::make_unique<CartellaProva>(CartellaProva::ArchivioVuoto);
    App().DimensioneMarcatore = QStringLiteral("15");
    App().MargineSuperiore = QStringLiteral("1269");
    App().MargineSinistro = -28;
    m_stampa = StampaRegistrata{};
    impostaStampante(&m_stampa);
    m_sviluppo = SviluppoSchedine{integrale13(), {}, QStringLiteral("286,00")};
    // The numbers in play follow the same formula as the columns, 13 to 85; the summary page lists
    // them.
    for (int i = 1; i <= 13; ++i)
        m_sviluppo.numeriInGioco << i * 6 + 7;
    m_richieste = 0;
}

void TestSchedinaSistema::dopoProva()
{
    // The pointer to the recorder, or to a test's own printer, is dropped before the folder.
    impostaStampante(nullptr);
    m_cartella.reset();
}

// The answer is queued first because GiocaSistema() asks its question within the call. Assigning
// the list also discards answers left from an earlier call.
void TestSchedinaSistema::gioca(SchedinaSistema &w)
{
    m_cartella->dialoghi.risposte = {Risposta::Ok};
    w.GiocaSistema();
}

// Only the columns are emptied; the cost and the numbers in play remain. That alone must bring up
// the warning and leave nothing loaded.
void TestSchedinaSistema::senzaSviluppo()
{
    m_sviluppo.colonne.clear();
    SchedinaSistema w([this] { return m_sviluppo; });
    w.GiocaSistema();
    QCOMPARE(m_cartella->dialoghi.ultimo(), QStringLiteral("Elaborare Sistema"));
    QCOMPARE(m_cartella->dialoghi.registro.last().icona, IconaMessaggio::Avviso);
    // The window is never shown here, so isVisible() would be false in any case; isVisibleTo()
    // asks whether the group would show along with its window.
    QVERIFY(!w.findChild<QGroupBox *>("Frame38")->isVisibleTo(&w));
    QVERIFY(!w.schedineCaricate());
}

void TestSchedinaSistema::giocaSistema()
{
    SchedinaSistema w([this] { ++m_richieste; return m_sviluppo; });
    int tab = 0;
    connect(&w, &SchedinaSistema::mostraTab, this, [&] { ++tab; });
    w.show();
    gioca(w);
    const auto &d = m_cartella->dialoghi.registro.last();
    QCOMPARE(d.testo, domanda());
    QCOMPARE(d.pulsanti, PulsantiMessaggio::OkAnnulla);
    QCOMPARE(d.icona, IconaMessaggio::Nessuna);
    QCOMPARE(tab, 1);
    auto *combo6 = w.findChild<QComboBox *>("Combo6");
    // The list has "TUTTE" in front, so index k is slip k and 286 slips make 287 entries. The two
    // lists of the interval lack that entry: there index k is slip k + 1.
    QCOMPARE(combo6->count(), 287);
    QCOMPARE(combo6->itemText(0), QStringLiteral("TUTTE"));
    QCOMPARE(combo6->itemText(286), QStringLiteral("Scheda N° 286"));
    QCOMPARE(combo6->currentIndex(), 0);
    QCOMPARE(w.findChild<QComboBox *>("Combo7_0")->count(), 286);
    QCOMPARE(w.findChild<QComboBox *>("Combo7_1")->itemText(0), QStringLiteral("Scheda N° 1"));
    QVERIFY(!w.findChild<QComboBox *>("Combo7_0")->isEnabled());
    QVERIFY(w.findChild<QGroupBox *>("Frame38")->isVisible());
    QCOMPARE(w.findChild<QLabel *>("Label16")->text(), QStringLiteral("Sistema pronto per la stampa"));
    QVERIFY(w.schedineCaricate() && w.schedinaPronta());
    QVERIFY(w.findChild<VistaSchedina *>("Picture1")->punti().isEmpty());
    // The interval's lists stay disabled until the box is ticked.
    QTest::mouseClick(w.findChild<QCheckBox *>("Check1"), Qt::LeftButton);
    QVERIFY(w.findChild<QComboBox *>("Combo7_0")->isEnabled());
    QVERIFY(w.findChild<QComboBox *>("Combo7_1")->isEnabled());
}

// Loads the slips, then plays again and refuses the question. The refusal unloads them although
// the list keeps its entries, so choosing one draws nothing and printing falls back to the marks
// made by hand.
void TestSchedinaSistema::annullaDomanda()
{
    SchedinaSistema w([this] { return m_sviluppo; });
    gioca(w);
    m_cartella->dialoghi.risposte = {Risposta::Annulla};
    w.GiocaSistema();
    QVERIFY(!w.schedineCaricate());
    // The list stays but no longer draws; "Stampa " prints the marks as they are, without a number,
    // even with "Intervallo" ticked.
    auto *combo6 = w.findChild<QComboBox *>("Combo6");
    QCOMPARE(combo6->count(), 287);
    combo6->setCurrentIndex(5);
    QCOMPARE(w.modello().Quantita, 0);
    w.findChild<QCheckBox *>("Check1")->setChecked(true);
    QTest::mouseClick(w.findChild<QPushButton *>("Command9_10"), Qt::LeftButton);
    QTest::mouseClick(w.findChild<QPushButton *>("Command8"), Qt::LeftButton);
    QCOMPARE(m_stampa.lavori.size(), 1);
    const auto l = m_stampa.lavori[0];
    QVERIFY(l->finito);
    // One element only: the dot, with no slip number printed above it.
    QCOMPARE(l->elementi.size(), 1);
    QCOMPARE(l->elementi[0].tipo, ElementoStampa::Punto);
    // Button 10 is the number 11, the eleventh box of the first row: 0.68 + 0.615 * 10 = 6.83 cm
    // across and 2.024 cm down.
    const QPointF q = PosizioneStampa(0.68 + 0.615 * 10, 2.024, ParametriSistema());
    QCOMPARE(l->elementi[0].x, q.x());
}

void TestSchedinaSistema::selezioneDisegnaColonna()
{
    SchedinaSistema w([this] { return m_sviluppo; });
    gioca(w);
    auto *combo6 = w.findChild<QComboBox *>("Combo6");
    // Index 286 is the last slip because index 0 is "TUTTE"; its column is colonne[285].
    combo6->setCurrentIndex(286);
    const QVector<int> ultima = m_sviluppo.colonne.last();
    QCOMPARE(w.modello().Quantita, 10);
    for (int i = 0; i < 10; ++i)
        QCOMPARE(QPointF(w.modello().PuntoX[i + 1], w.modello().PuntoY[i + 1]), *CentroCasella(ultima[i]));
    QCOMPARE(w.findChild<VistaSchedina *>("Picture1")->punti().size(), 10);
    // "TUTTE" draws nothing and leaves the picture as it was.
    combo6->setCurrentIndex(0);
    QCOMPARE(w.findChild<VistaSchedina *>("Picture1")->punti().size(), 10);
}

// With "TUTTE" selected one job carries the whole run: 286 slips and a summary page, 287 in all.
// Each slip page has 11 elements, its number and ten dots.
void TestSchedinaSistema::stampaTutte()
{
    SchedinaSistema w([this] { return m_sviluppo; });
    gioca(w);
    QTest::mouseClick(w.findChild<QPushButton *>("Command8"), Qt::LeftButton);
    QCOMPARE(m_stampa.lavori.size(), 1);
    const auto l = m_stampa.lavori[0];
    QVERIFY(l->finito);
    QCOMPARE(l->pagine, 287);
    for (int k = 1; k <= 286; ++k) {
        QCOMPARE(l->testiDellaPagina(k), QStringList{QStringLiteral(" %1").arg(k)});
        QCOMPARE(l->dellaPagina(k).size(), 11);
    }
    const QStringList riepilogo = l->testiDellaPagina(287);
    QVERIFY(riepilogo.contains(QStringLiteral("Numeri in gioco:")));
    // The summary sets the 13 numbers five to a line, 5 + 5 + 3, so the last line holds only
    // 73-79-85.
    QVERIFY(riepilogo.contains(QStringLiteral("13-19-25-31-37")));
    QVERIFY(riepilogo.contains(QStringLiteral("73-79-85")));
    QCOMPARE(riepilogo.last(), QStringLiteral("Costo sistema: 286,00"));
    // The message that the system is ready goes away after the run, and the window is enabled
    // again.
    QCOMPARE(w.findChild<QLabel *>("Label16")->text(), QString());
    QVERIFY(w.schedinaPronta());
    QVERIFY(w.isEnabled());
}

void TestSchedinaSistema::stampaTuttePdf()
{
    QTemporaryDir dir;
    StampaPdf pdf(dir.path());
    pdf.dpi = 300;
    // Replaces the recorder set in init(), so this run goes through real PDF output. The 287 pages
    // must end up in one file.
    impostaStampante(&pdf);
    SchedinaSistema w([this] { return m_sviluppo; });
    gioca(w);
    QTest::mouseClick(w.findChild<QPushButton *>("Command8"), Qt::LeftButton);
    QCOMPARE(pdf.file.size(), 1);
    QVERIFY(QFileInfo(pdf.file.first()).size() > 0);
}

// The rows hold list indices, which are one less than the slip numbers: 4 and 6 mean slips 5 to 7.
// In the last row the start lies after the end.
void TestSchedinaSistema::intervallo_data()
{
    QTest::addColumn<int>("da");
    QTest::addColumn<int>("a");
    QTest::addColumn<QStringList>("intestazioni");
    QTest::newRow("2..2") << 1 << 1 << QStringList{" 2"};
    QTest::newRow("5..7") << 4 << 6 << QStringList{" 5", " 6", " 7"};
    QTest::newRow("3..2") << 2 << 1 << QStringList{};
}

void TestSchedinaSistema::intervallo()
{
    QFETCH(int, da);
    QFETCH(int, a);
    QFETCH(QStringList, intestazioni);
    SchedinaSistema w([this] { return m_sviluppo; });
    gioca(w);
    // Without the tick the interval is not used, and the choice in Combo6 decides what is printed.
    w.findChild<QCheckBox *>("Check1")->setChecked(true);
    w.findChild<QComboBox *>("Combo7_0")->setCurrentIndex(da);
    w.findChild<QComboBox *>("Combo7_1")->setCurrentIndex(a);
    QTest::mouseClick(w.findChild<QPushButton *>("Command8"), Qt::LeftButton);
    // A reversed interval is refused with a message before any job is started.
    if (intestazioni.isEmpty()) {
        QCOMPARE(m_cartella->dialoghi.ultimo(), QStringLiteral("Cambiare l'intervallo di stampa"));
        QVERIFY(m_stampa.lavori.isEmpty());
        return;
    }
    QCOMPARE(m_stampa.lavori.size(), 1);
    const auto l = m_stampa.lavori[0];
    QVERIFY(l->finito);
    // An interval prints slips only, with no summary page: 5 to 7 give exactly 3 pages.
    QCOMPARE(l->pagine, intestazioni.size());
    for (int p = 1; p <= l->pagine; ++p) {
        QCOMPARE(l->testiDellaPagina(p), QStringList{intestazioni[p - 1]});
        QCOMPARE(l->dellaPagina(p).size(), 11);
    }
    // The run leaves the last printed slip selected. Index a is slip a + 1 here, and slip a + 1
    // sits at index a + 1 in Combo6: for a = 6 that is slip 7 at index 7.
    QCOMPARE(w.findChild<QComboBox *>("Combo6")->currentIndex(), a + 1);
}

// Prints the single slip chosen in the list. Slip 7 is colonne[6], and its page again has the
// number followed by ten dots.
void TestSchedinaSistema::unaScheda()
{
    SchedinaSistema w([this] { return m_sviluppo; });
    gioca(w);
    w.findChild<QComboBox *>("Combo6")->setCurrentIndex(7);
    QTest::mouseClick(w.findChild<QPushButton *>("Command8"), Qt::LeftButton);
    QCOMPARE(m_stampa.lavori.size(), 1);
    const auto l = m_stampa.lavori[0];
    QVERIFY(l->finito);
    QCOMPARE(l->pagine, 1);
    QCOMPARE(l->testiDellaPagina(1), QStringList{QStringLiteral(" 7")});
    const auto el = l->dellaPagina(1);
    QCOMPARE(el.size(), 11);
    const QPointF c = *CentroCasella(m_sviluppo.colonne[6][0]);
    // Element 0 is the printed slip number, so the first dot is element 1.
    QCOMPARE(QPointF(el[1].x, el[1].y), PosizioneStampa(c.x(), c.y(), ParametriSistema()));
    // Three times the dot size 15 of the settings.
    QCOMPARE(el[1].diametro, 45);
}

// Choosing a slip starts from an empty picture, so 1, marked before, is lost. The number 90,
// marked afterwards, joins the column: 10 + 1 = 11 dots on the screen, and 12 elements on paper
// with the slip's number.
void TestSchedinaSistema::urnaPrimaEDopoLaSelezione()
{
    SchedinaSistema w([this] { return m_sviluppo; });
    gioca(w);
    QTest::mouseClick(w.findChild<QPushButton *>("Command9_0"), Qt::LeftButton); // before: gone
    w.findChild<QComboBox *>("Combo6")->setCurrentIndex(3);
    QTest::mouseClick(w.findChild<QPushButton *>("Command9_89"), Qt::LeftButton); // after: printed
    QCOMPARE(w.findChild<VistaSchedina *>("Picture1")->punti().size(), 11);
    QTest::mouseClick(w.findChild<QPushButton *>("Command8"), Qt::LeftButton);
    const auto el = m_stampa.lavori[0]->dellaPagina(1);
    QCOMPARE(el.size(), 12);
    const QPointF q90 = PosizioneStampa(9.29, 4.244, ParametriSistema());
    // Marks print in the order they were made, so the added 90 comes last.
    QCOMPARE(QPointF(el.last().x, el.last().y), q90);
    const QPointF q1 = PosizioneStampa(0.68, 2.024, ParametriSistema());
    for (const auto &e : el)
        QVERIFY(QPointF(e.x, e.y) != q1);
}

void TestSchedinaSistema::stampaFallitaTieneSviluppo()
{
    // A slip page has 11 elements, so a failure at 30 falls inside the run and not on its first
    // page.
    m_stampa.falliscoAlDisegno = 30;
    SchedinaSistema w([this] { return m_sviluppo; });
    gioca(w);
    QTest::mouseClick(w.findChild<QPushButton *>("Command8"), Qt::LeftButton);
    QCOMPARE(m_cartella->dialoghi.ultimo(),
             QStringLiteral("Problemi durante l'operazione di Stampa\nverificare impostazioni stampante"));
    QCOMPARE(m_cartella->dialoghi.registro.last().icona, IconaMessaggio::Errore);
    QVERIFY(m_stampa.lavori[0]->annullato);
    // The failure unloads the slips but leaves the development whole, which is why playing the
    // system again is enough to repeat the run.
    QVERIFY(!w.schedineCaricate());
    QVERIFY(w.isEnabled());
    QCOMPARE(m_sviluppo.colonne.size(), 286);
    // "Gioca Sistema" builds the list again and the whole run prints.
    m_stampa.falliscoAlDisegno = -1;
    gioca(w);
    QTest::mouseClick(w.findChild<QPushButton *>("Command8"), Qt::LeftButton);
    // The second job prints from the start, all 287 pages, and does not resume where the first one
    // broke off.
    QCOMPARE(m_stampa.lavori[1]->pagine, 287);
}

// Slip 5 gets 12 numbers in place of 10. Selecting it must bring up the message and unload the
// slips, while the printer still counts as ready for marks made by hand.
void TestSchedinaSistema::colonnaNonConforme()
{
    m_sviluppo.colonne[4] << 1 << 2;
    SchedinaSistema w([this] { return m_sviluppo; });
    gioca(w);
    w.findChild<QComboBox *>("Combo6")->setCurrentIndex(5);
    QCOMPARE(m_cartella->dialoghi.ultimo(), QStringLiteral("Problemi durante l'operazione di Stampa"));
    QVERIFY(!w.schedineCaricate());
    QVERIFY(w.schedinaPronta());
    QCOMPARE(w.findChild<QLabel *>("Label16")->text(), QString());
}

// When a new development begins, all that came from the old one has to go: the lists, the group
// that holds them, the marks and the loaded state. Slip 2 is selected first so that there is
// something to clear.
void TestSchedinaSistema::inizioSviluppo()
{
    SchedinaSistema w([this] { return m_sviluppo; });
    w.show();
    gioca(w);
    w.findChild<QComboBox *>("Combo6")->setCurrentIndex(2);
    w.InizioSviluppo();
    QVERIFY(!w.findChild<QGroupBox *>("Frame38")->isVisible());
    QCOMPARE(w.findChild<QComboBox *>("Combo6")->count(), 0);
    QCOMPARE(w.findChild<QComboBox *>("Combo7_0")->count(), 0);
    QVERIFY(!w.findChild<QComboBox *>("Combo7_1")->isEnabled());
    QCOMPARE(w.modello().Quantita, 0);
    QVERIFY(w.findChild<VistaSchedina *>("Picture1")->punti().isEmpty());
    QVERIFY(!w.schedineCaricate());
}

// Both buttons empty the marks and put out the urn. With a system loaded, Command7 also moves the
// list back to "TUTTE"; it clears the picture as well, which choosing "TUTTE" by hand does not.
void TestSchedinaSistema::resetECancel()
{
    SchedinaSistema w([this] { return m_sviluppo; });
    // "Cancel" with an empty list changes no selection.
    QTest::mouseClick(w.findChild<QPushButton *>("Command9_5"), Qt::LeftButton);
    QTest::mouseClick(w.findChild<QPushButton *>("Command7"), Qt::LeftButton);
    QCOMPARE(w.modello().Quantita, 0);
    QVERIFY(!w.findChild<UrnaSchedina *>("Frame28")->accesa(5));
    QCOMPARE(w.findChild<QPushButton *>("Command7")->toolTip(), QStringLiteral("Pulisci Schedina"));
    gioca(w);
    w.findChild<QComboBox *>("Combo6")->setCurrentIndex(9);
    QTest::mouseClick(w.findChild<QPushButton *>("Command7"), Qt::LeftButton);
    QCOMPARE(w.findChild<QComboBox *>("Combo6")->currentIndex(), 0);
    QVERIFY(w.findChild<VistaSchedina *>("Picture1")->punti().isEmpty());
    // Marks 6 again so that Command11 has something to remove.
    QTest::mouseClick(w.findChild<QPushButton *>("Command9_5"), Qt::LeftButton);
    QTest::mouseClick(w.findChild<QPushButton *>("Command11"), Qt::LeftButton);
    QCOMPARE(w.modello().Quantita, 0);
    QCOMPARE(w.modello().StatoUrna[5], qint16(0));
}

ZENTROVA_TEST_MAIN(TestSchedinaSistema)
#include "test_schedinasistema.moc"
