// The window of a series' search: caption and grid, one draw, copy, save, refresh, closing, an empty series.
#include "ProvaFinestre.h"
#include "SerieProva.h"
#include "Azioni.h"
#include "CartellaProva.h"
#include "core/ArchivioFile.h"
#include "core/RegistroFinestre.h"
#include "core/Sottosistemi.h"
#include "principale/MDIForm1.h"
#include "stats10/Estratti10.h"
#include <QComboBox>
#include <QPushButton>
#include <QTableWidget>

namespace {
// A cell that holds no item reads as an empty string, so a blank cell can be compared like one
// with text.
QString cella(const Ricerca2 &w, int r, int c)
{
    const QTableWidgetItem *it = w.MSFlexGrid1->item(r, c);
    return it ? it->text() : QString();
}
// For cells known to hold an item, since the pointer is used directly.
QColor sfondo(const Ricerca2 &w, int r, int c) { return w.MSFlexGrid1->item(r, c)->background().color(); }
// Writes the date of draw n as the caption does, without leading zeros, as in "7 - 1 - 1871"; n
// counts from 1 and must lie within the archive.
QString data(qint32 n)
{
    RecordEstrazione r;
    ArchivioFile::leggiEstrazione(App().PercorsoLotto, n, r);
    return QStringLiteral("%1 - %2 - %3").arg(r.Giorno).arg(r.Mese).arg(r.Anno);
}
const QColor Ciano(0, 255, 255);
}

// Apart from ricercaSerieVuota, which goes through the Serie window, each test counts the draws,
// sets the range and the current series, and only then builds Ricerca2, because the constructor
// runs the search with what it finds in App(). The checks then read the caption, the grid and
// risultato().
class TestFinestraRicerca : public ProvaFinestre
{
    Q_OBJECT
protected:
    void dopoProva() override;

private slots:
    void initTestCase();
    void ricercaDidascaliaEGriglia();
    void ricercaUnaEstrazione();
    void ricercaCopia_data();
    void ricercaCopia();
    void ricercaSalvaS_data();
    void ricercaSalvaS();
    void ricercaContatoreNonRiparte();
    void ricercaAggiorna();
    void ricercaChiusaLiberaRiferimento();
    void ricercaSerieVuota();
};

void TestFinestraRicerca::initTestCase()
{
    registraFinestreSerie(Finestre());
}

void TestFinestraRicerca::dopoProva()
{
    chiudiFinestreSerie();
}

void TestFinestraRicerca::ricercaDidascaliaEGriglia()
{
    CartellaProva c;
    ContaEstrazioni();
    intervallo(1, App().TotaleEstrazioni);
    serieCorrente({7, 45, 90});
    // The constructor raises this counter and takes the new value as the window's number: 2 here
    // gives window 3 and the caption "Serie_3".
    App().ContatoreRicerche = 2;
    Ricerca2 w;
    QCOMPARE(w.numero(), quint8(3));
    QCOMPARE(w.windowTitle(), QStringLiteral("Serie_3   Inizio: 7 - 1 - 1871   Fine: %1    Elaborate: %2   estrazioni")
                                  .arg(data(App().TotaleEstrazioni))
                                  .arg(App().TotaleEstrazioni));
    // Building the window uses up the series: slots 1 to 20 are back to zero, so a second window
    // needs the series set again.
    for (int i = 1; i <= 20; ++i)
        QCOMPARE(App().NumeriSerie[i], quint8(0));
    // The scan leaves the current draw one past the end of the range, here the last draw plus one.
    QCOMPARE(App().EstrazioneCorrente, App().TotaleEstrazioni + 1);
    // Row 1 holds the numbers, rows 2 to 4 their delay, longest delay and hits; row 5 the class
    // names, row 6 their subheadings, row 7 their values. Column 0 is for labels, and nine classes
    // of three columns each make up the other 27.
    QCOMPARE(w.MSFlexGrid1->rowCount(), 8);
    QCOMPARE(w.MSFlexGrid1->columnCount(), 28);
    QCOMPARE(cella(w, 1, 0), QStringLiteral("Serie"));
    QCOMPARE(cella(w, 4, 0), QStringLiteral("Sor."));
    QCOMPARE((QStringList{cella(w, 1, 1), cella(w, 1, 2), cella(w, 1, 3), cella(w, 1, 4)}), (QStringList{"7", "45", "90", ""}));
    const RisultatoRicercaSerie &r = w.risultato();
    QVERIFY(r.estrazioniUsate > 5000);
    // Number i stands in column i + 1, after the labels. Its delay cell is cyan exactly when
    // evidenziato() says so, which is why the colour is compared with a bool and not merely
    // expected.
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(cella(w, 2, i + 1), QString::number(r.numeri[i].ritardo));
        QCOMPARE(cella(w, 3, i + 1), QString::number(r.numeri[i].storico));
        QCOMPARE(cella(w, 4, i + 1), QString::number(r.numeri[i].sortite));
        QCOMPARE(sfondo(w, 2, i + 1) == Ciano, r.numeri[i].evidenziato());
    }
    QCOMPARE(cella(w, 5, 1), QStringLiteral("AMBO"));
    // Class k starts at column 3 * (k - 2) + 1: AMBO, k = 2, at column 1 and DECINA, k = 10, at
    // column 25. By the same rule column 5 is the longest delay for k = 3, and column 10 is the
    // delay for k = 5, which three numbers cannot form.
    QCOMPARE(cella(w, 5, 25), QStringLiteral("DECINA"));
    QCOMPARE(w.MSFlexGrid1->columnSpan(5, 4), 3);
    QCOMPARE(cella(w, 6, 8), QStringLiteral("Sto."));
    QCOMPARE(cella(w, 7, 3), QString::number(r.classi[2].sortite));
    QCOMPARE(cella(w, 7, 5), QString::number(r.classi[3].storico));
    // A class never reachable by three numbers: no hit, "0" (no dash), delay = usable draws, highlighted.
    QCOMPARE(cella(w, 7, 10), QString::number(r.estrazioniUsate));
    QCOMPARE(cella(w, 7, 11), QStringLiteral("0"));
    QCOMPARE(cella(w, 7, 12), QStringLiteral("0"));
    QCOMPARE(sfondo(w, 7, 10), Ciano);
    QCOMPARE(w.width(), 28 * 33);
    QCOMPARE(w.height(), w.MSFlexGrid1->geometry().bottom() + 1); // no empty band below the grid
}

void TestFinestraRicerca::ricercaUnaEstrazione()
{
    CartellaProva c;
    ContaEstrazioni();
    const qint32 n = App().TotaleEstrazioni;
    RecordEstrazione r;
    QVERIFY(ArchivioFile::leggiEstrazione(App().PercorsoLotto, n, r));
    Estratti10 e;
    QVERIFY(CalcolaEstratti10eLotto(r, e));
    // Looks for the lowest number missing from the draw. The draw has twenty numbers, so the loop
    // stops at 21 at the latest.
    int fuori = 1;
    while (e.maschera & bitNumero(fuori))
        ++fuori;
    intervallo(n, n);
    // Two numbers that came out and one that did not, over a single draw, so that each expected
    // value can be worked out by hand.
    serieCorrente({e.numeri[0], e.numeri[1], fuori});
    Ricerca2 w;
    QVERIFY(w.windowTitle().endsWith(QStringLiteral("    Elaborate: 1   estrazioni")));
    for (int col : {1, 2}) {
        // A hit in the only draw gives delay 0, longest delay 0 and one hit; it is highlighted
        // because delay 0 has reached the longest delay, also 0.
        QCOMPARE((QStringList{cella(w, 2, col), cella(w, 3, col), cella(w, 4, col)}), (QStringList{"0", "0", "1"}));
        QCOMPARE(sfondo(w, 2, col), Ciano);
    }
    // A miss gives delay 1. The longest delay stays 0, because no hit has ended that run yet, and
    // 1 against 0 is highlighted too.
    QCOMPARE((QStringList{cella(w, 2, 3), cella(w, 3, 3), cella(w, 4, 3)}), (QStringList{"1", "0", "0"}));
    QCOMPARE(sfondo(w, 2, 3), Ciano);
    // Two numbers drawn form one pair and no triple: AMBO shows one hit, while the next class
    // shows a delay of one draw.
    QCOMPARE((QStringList{cella(w, 7, 1), cella(w, 7, 2), cella(w, 7, 3)}), (QStringList{"0", "0", "1"}));
    QCOMPARE((QStringList{cella(w, 7, 4), cella(w, 7, 5), cella(w, 7, 6)}), (QStringList{"1", "0", "0"}));
}

void TestFinestraRicerca::ricercaCopia_data()
{
    QTest::addColumn<bool>("si");
    QTest::newRow("yes") << true;
    QTest::newRow("no") << false;
}

void TestFinestraRicerca::ricercaCopia()
{
    QFETCH(bool, si);
    CartellaProva c;
    ContaEstrazioni();
    intervallo(App().TotaleEstrazioni - 100, App().TotaleEstrazioni);
    serieCorrente({7, 45, 90});
    Ricerca2 w;
    w.show();
    // Known text put there beforehand, so that the "no" row can tell an untouched clipboard from
    // an emptied one.
    c.appunti.contenuto = QStringLiteral("prima");
    // The answer has to be queued before the press, because the question is asked and answered
    // while the press is being handled.
    c.dialoghi.risposte = {si ? Risposta::Si : Risposta::No};
    premi(w, "copia");
    QCOMPARE(c.dialoghi.registro.size(), 1);
    const DialogoRegistrato d = c.dialoghi.registro.first();
    QCOMPARE(d.testo, QStringLiteral("Copiare elementi negli appunti ?"));
    QCOMPARE(d.titolo, QStringLiteral("Zentrova"));
    QCOMPARE(d.icona, IconaMessaggio::Nessuna);
    QCOMPARE(d.pulsanti, PulsantiMessaggio::SiNo);
    QCOMPARE(c.appunti.contenuto, si ? QStringLiteral("7 - 45 - 90 - ") : QStringLiteral("prima"));
    // Yes also loads the series back into NumeriSerie, which the constructor had cleared; after
    // no, slot 2 is still 0.
    QCOMPARE(App().NumeriSerie[2], quint8(si ? 45 : 0));
}

void TestFinestraRicerca::ricercaSalvaS_data()
{
    QTest::addColumn<int>("contatore");
    QTest::addColumn<QString>("domanda");
    QTest::addColumn<bool>("si");
    // The counter is one less than the window's number. In the question a one-digit number is
    // followed by two spaces and a two-digit number by one, so the question mark keeps its column.
    QTest::newRow("window 3, yes") << 2 << "Salvare Serie_3  ?" << true;
    QTest::newRow("window 12, yes") << 11 << "Salvare Serie_12 ?" << true;
    QTest::newRow("window 3, no") << 2 << "Salvare Serie_3  ?" << false;
}

void TestFinestraRicerca::ricercaSalvaS()
{
    QFETCH(int, contatore);
    QFETCH(QString, domanda);
    QFETCH(bool, si);
    CartellaProva c;
    ContaEstrazioni();
    intervallo(App().TotaleEstrazioni - 10, App().TotaleEstrazioni);
    // One series is already stored, so the saved one must be appended after it and show as "S_2".
    c.scrivi("Impostazioni/Serie", archivio({{1, 2}}));
    serieCorrente({7, 45, 90});
    // "salva" is the main window's SalvaS on its active child window.
    MDIForm1 m(c.cartella());
    m.impostaAnimazione(false);
    // Must be set before the window is built, since the constructor takes its number from it.
    App().ContatoreRicerche = quint8(contatore);
    auto *w = new Ricerca2;
    Finestre().aggiungiFiglia(w);
    c.dialoghi.risposte = {si ? Risposta::Si : Risposta::No};
    premi(*w, "salva");
    QCOMPARE(c.dialoghi.registro.first().testo, domanda);
    QCOMPARE(c.dialoghi.registro.first().icona, IconaMessaggio::Domanda);
    QCOMPARE(c.leggi("Impostazioni/Serie"), si ? archivio({{1, 2}, {7, 45, 90}}) : archivio({{1, 2}}));
    // After yes the Serie window is open with the new record selected; after no it has not been
    // opened, and the cast of a null pointer stays null.
    auto *s = qobject_cast<Serie *>(Finestre().trova(QStringLiteral("Serie")));
    QCOMPARE(s != nullptr, si);
    if (s)
        QCOMPARE(s->Combo1->currentText(), QStringLiteral("-7 -45-90    S_2"));
}

void TestFinestraRicerca::ricercaContatoreNonRiparte()
{
    CartellaProva c;
    ContaEstrazioni();
    intervallo(App().TotaleEstrazioni, App().TotaleEstrazioni);
    // The number is a quint8. The first window takes it to 255, and the second has to stay there,
    // where a plain increment would wrap to 0.
    App().ContatoreRicerche = 254;
    serieCorrente({1, 2});
    Ricerca2 a;
    // Set again because building the first window cleared the series.
    serieCorrente({1, 2});
    Ricerca2 b;
    QCOMPARE(a.numero(), quint8(255));
    QCOMPARE(b.numero(), quint8(255));
    QCOMPARE(App().ContatoreRicerche, quint8(255));
    QVERIFY(b.windowTitle().startsWith(QStringLiteral("Serie_255 ")));
}

void TestFinestraRicerca::ricercaAggiorna()
{
    CartellaProva c;
    ContaEstrazioni();
    const qint32 t = App().TotaleEstrazioni;
    intervallo(t - 9, t);
    serieCorrente({7, 45, 90});
    Ricerca2 w;
    w.show();
    const quint8 n = w.numero();
    // Widens the range from 10 draws to 100 after the window was built; the new count in the
    // caption shows that the refresh searches again.
    intervallo(t - 99, t);
    premi(w, "aggiorna");
    QVERIFY(w.isVisible());
    QCOMPARE(w.numero(), n);
    QVERIFY(w.windowTitle().endsWith(QStringLiteral("Elaborate: 100   estrazioni")));
    // The window keeps its own series, so the refresh works although NumeriSerie was emptied by
    // the first search; it is empty again afterwards.
    QCOMPARE(w.risultato().serie, (QVector<int>{7, 45, 90}));
    QCOMPARE(cella(w, 2, 1), QString::number(w.risultato().numeri[0].ritardo));
    QCOMPARE(w.risultato().estrazioniUsate, 100);
    for (int i = 1; i <= 20; ++i)
        QCOMPARE(App().NumeriSerie[i], quint8(0));
    // The refresh also leaves the series on the clipboard, in the form that "copia" writes.
    QCOMPARE(c.appunti.contenuto, QStringLiteral("7 - 45 - 90 - "));
    QCOMPARE(cella(w, 5, 0), QStringLiteral(" "));
}

void TestFinestraRicerca::ricercaChiusaLiberaRiferimento()
{
    CartellaProva c;
    ContaEstrazioni();
    intervallo(App().TotaleEstrazioni, App().TotaleEstrazioni);
    serieCorrente({1, 2});
    auto *w = new Ricerca2;
    // Filled by hand because this window is built directly; in ricercaSerieVuota the button of the
    // Serie window does it.
    App().FinestraRicerca = w;
    w->show();
    premi(*w, "chiudi");
    QVERIFY(App().FinestraRicerca.isNull());
}

void TestFinestraRicerca::ricercaSerieVuota()
{
    CartellaProva c;
    ContaEstrazioni();
    intervallo(App().TotaleEstrazioni - 9, App().TotaleEstrazioni);
    // One record without any number, which is different from an empty archive: it still gets a
    // line and can be searched.
    c.scrivi("Impostazioni/Serie", archivio({{}}));
    Serie s;
    QCOMPARE(s.Combo1->currentText(), QStringLiteral("    S_1"));
    s.Command1[0]->click();
    auto *w = qobject_cast<Ricerca2 *>(App().FinestraRicerca.data());
    QVERIFY(w);
    QVERIFY(w->risultato().serie.isEmpty());
    // No pair can be formed from an empty series, so the delay equals the ten draws of the range.
    QCOMPARE(cella(*w, 7, 1), QStringLiteral("10"));
    QCOMPARE(cella(*w, 1, 1), QString());
}

ZENTROVA_TEST_MAIN(TestFinestraRicerca)
#include "test_finestraricerca.moc"
