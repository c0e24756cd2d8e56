// A new draw entered in the archive window: typed, from the clipboard or from the web; what it refuses,
// what it stores, and a settings file that does not take it.
#include "ProvaFinestre.h"
#include "ArchivioProva.h"
#include "Azioni.h"
#include "ServerProva.h"
#include "core/ArchivioFile.h"
#include "core/DialoghiQt.h"
#include "core/FileSicuro.h"
#include "core/Impostazioni.h"
#include "core/ModificaArchivio.h"
#include "core/RipresaArchivio.h"
#include "ui/Rete.h"
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QScrollBar>
#include <QToolButton>

namespace {

const QString AvvisoAppunti = QStringLiteral("Attenzione: gli Appunti potrebbero essere vuoti oppure\ri dati caricati non sono validi, riprova");
const QString ErroreConnessione = QStringLiteral("Errore durante il tentativo dell'aggiornamento.\r\n"
                                                 "Verificare connessione o contattare l'assistenza per il supporto,riavviare il programma");

} // namespace

class TestArchivioNuovaEstrazione : public ProvaFinestre
{
    Q_OBJECT
private slots:
    void initTestCase();
    void modoInserimento();
    void listeDataFuoco_data();
    void listeDataFuoco();
    void tastiera();
    void inserimentoCompletoArchivia();
    void inizioSalvatoAlProssimoAvvio();
    void rifiuti_data();
    void rifiuti();
    void annullaEChiudi();
    void appunti_data();
    void appunti();
    void web_data();
    void web();
    void webIndirizzoLocale();
    void webSenzaNumeri();
};

void TestArchivioNuovaEstrazione::initTestCase()
{
    QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
}

void TestArchivioNuovaEstrazione::modoInserimento()
{
    Finestra f;
    f.premi("Inserisci");
    QCOMPARE(App().ArchivioOccupato, quint8(1));
    QCOMPARE(f.a->windowTitle(), QStringLiteral("Inserisci Estrazione"));
    QVERIFY(!f.w<QScrollBar>("VScroll1")->isEnabled());
    QVERIFY(!f.w<QToolButton>("Command1")->isEnabled());
    QVERIFY(f.griglia()->isEnabled());
    QVERIFY(f.nazionale()->isEnabled() && !f.nazionale()->isHidden());
    QCOMPARE(f.griglia()->currentRow(), 2);
    QCOMPARE(f.griglia()->currentColumn(), 1);
    // The lists show the last draw's date, Friday 21/8/2026.
    QCOMPARE(f.combo(0)->currentText(), QStringLiteral("21"));
    QCOMPARE(f.combo(1)->currentText(), QStringLiteral("08"));
    QCOMPARE(f.combo(2)->currentText(), QStringLiteral("2026"));
    QCOMPARE(f.combo(2)->count(), 11);
    QCOMPARE(f.combo(2)->itemText(10), QStringLiteral("2036"));
    QCOMPARE(f.combo(0)->count(), 31);
    QCOMPARE(f.testo(0, 5), QStringLiteral(" ven"));
    // On this narrow screen too: the year's list, two columns wide, leaves the weekday in sight.
    QCOMPARE(rigaData(f), QStringLiteral("Data: 21 08 2026 ven"));
    QCOMPARE(f.testo(2, 1), QString());
    QCOMPARE(f.testoNaz(1), QString());
    // A month or year rebuilds the day list and goes back to day 1.
    f.combo(1)->setCurrentIndex(1); // 02
    QCOMPARE(f.combo(0)->count(), 28);
    QCOMPARE(f.combo(0)->currentText(), QStringLiteral("1"));
    f.combo(2)->setCurrentIndex(2); // 2028, a leap year
    QCOMPARE(f.combo(0)->count(), 29);
    f.combo(0)->setCurrentIndex(28); // 29/02/2028 is a Tuesday
    QCOMPARE(f.testo(0, 5), QStringLiteral(" mar"));
    QCOMPARE(f.combo(0)->count(), 29);
}

void TestArchivioNuovaEstrazione::listeDataFuoco_data()
{
    QTest::addColumn<QString>("comando");
    QTest::addColumn<int>("lista");
    QTest::newRow("new draw, day") << QStringLiteral("Inserisci") << 0;
    QTest::newRow("new draw, month") << QStringLiteral("Inserisci") << 1;
    QTest::newRow("new draw, year") << QStringLiteral("Inserisci") << 2;
    QTest::newRow("modification, year") << QStringLiteral("Command3") << 2;
}

// The date list that has the keyboard looks plainly other than it does without: most of the box
// changes colour, not a faint outline around the red digits.
void TestArchivioNuovaEstrazione::listeDataFuoco()
{
    QFETCH(QString, comando);
    QFETCH(int, lista);
    Finestra f;
    f.premi(qPrintable(comando));
    QComboBox *c = f.combo(lista);
    QVERIFY(c->isVisible());
    f.griglia()->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    QVERIFY(!c->hasFocus());
    const QImage senza = c->grab().toImage();
    c->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    QVERIFY(c->hasFocus());
    const QImage con = c->grab().toImage();
    QCOMPARE(con.size(), senza.size());
    int diversi = 0;
    for (int y = 0; y < con.height(); ++y)
        for (int x = 0; x < con.width(); ++x) {
            const QColor a = con.pixelColor(x, y), b = senza.pixelColor(x, y);
            diversi += qAbs(a.red() - b.red()) + qAbs(a.green() - b.green()) + qAbs(a.blue() - b.blue()) > 150;
        }
    QVERIFY2(diversi * 2 > con.width() * con.height(),
             qPrintable(QStringLiteral("%1 of %2 pixels change with the focus").arg(diversi).arg(con.width() * con.height())));
}

void TestArchivioNuovaEstrazione::tastiera()
{
    Finestra f;
    // Digits in browse mode change nothing.
    QTest::keyClicks(f.griglia(), QStringLiteral("45"));
    QCOMPARE(f.testo(2, 1), QStringLiteral("81"));
    f.premi("Inserisci");
    QTest::keyClicks(f.griglia(), QStringLiteral("45"));
    QCOMPARE(f.testo(2, 1), QStringLiteral("45"));
    QCOMPARE(f.griglia()->currentColumn(), 2);
    QTest::keyClicks(f.griglia(), QStringLiteral("07"));
    QCOMPARE(f.testo(2, 2), QStringLiteral("07"));
    // Letters, minus, Backspace and Enter enter nothing and do not move.
    QTest::keyClicks(f.griglia(), QStringLiteral("ab-"));
    QTest::keyClick(f.griglia(), Qt::Key_Backspace);
    QTest::keyClick(f.griglia(), Qt::Key_Return);
    QCOMPARE(f.testo(2, 3), QString());
    QCOMPARE(f.griglia()->currentColumn(), 3);
    // One digit then a move leaves it; a digit into a full cell replaces it.
    QTest::keyClicks(f.griglia(), QStringLiteral("4"));
    QTest::keyClick(f.griglia(), Qt::Key_Left);
    QCOMPARE(f.testo(2, 3), QStringLiteral("4"));
    QCOMPARE(f.griglia()->currentColumn(), 2);
    QTest::keyClicks(f.griglia(), QStringLiteral("9"));
    QCOMPARE(f.testo(2, 2), QStringLiteral("9"));
    // Right from column V leads into the next wheel; Venezia V wraps to Bari I; Up never reaches the headers.
    f.griglia()->setCurrentCell(2, 5);
    QTest::keyClick(f.griglia(), Qt::Key_Right);
    QCOMPARE(f.griglia()->currentRow(), 3);
    QCOMPARE(f.griglia()->currentColumn(), 1);
    f.griglia()->setCurrentCell(11, 5);
    QTest::keyClicks(f.griglia(), QStringLiteral("12"));
    QCOMPARE(f.testo(11, 5), QStringLiteral("12"));
    QCOMPARE(f.griglia()->currentRow(), 2);
    QCOMPARE(f.griglia()->currentColumn(), 1);
    QTest::keyClick(f.griglia(), Qt::Key_Up);
    QCOMPARE(f.griglia()->currentRow(), 2);
    QTest::keyClick(f.griglia(), Qt::Key_Left);
    QCOMPARE(f.griglia()->currentColumn(), 1);
    // The Nazionale row cycles through its five cells.
    f.nazionale()->setCurrentCell(0, 5);
    QTest::keyClicks(f.nazionale(), QStringLiteral("33"));
    QCOMPARE(f.testoNaz(5), QStringLiteral("33"));
    QCOMPARE(f.nazionale()->currentColumn(), 1);
}

void TestArchivioNuovaEstrazione::inserimentoCompletoArchivia()
{
    Finestra f;
    const QByteArray lottoPrima = f.lotto();
    const QByteArray nazPrima = f.naz();
    const qint32 inizioPrima = App().EstrazioneIniziale;
    // Another open window is closed by the store as well.
    QPointer<QWidget> altra = Finestre().mostra(QStringLiteral("Serie"));
    QVERIFY(altra);
    Finestre().mostra(QStringLiteral("Archivio"));
    f.premi("Inserisci");
    f.combo(0)->setCurrentIndex(21); // 22/08/2026
    f.digitaEstrazione();
    QPointer<Archivio> vecchia = f.a;
    f.premi("Salva");
    QCOMPARE(f.c.dialoghi.testiMostrati().value(0), Archiviare);

    // Both files gained the new draw, the 10914th.
    QCOMPARE(f.lotto().size(), lottoPrima.size() + 106);
    QCOMPARE(f.lotto().left(lottoPrima.size()), lottoPrima);
    QCOMPARE(f.naz().size(), nazPrima.size() + 18);
    QCOMPARE(f.naz().left(nazPrima.size()), nazPrima);
    RecordEstrazione r;
    QVERIFY(ArchivioFile::leggiEstrazione(f.c.percorso(QStringLiteral("Archivio/Lotto.dat")), 10914, r));
    QCOMPARE(QStringLiteral("%1/%2/%3").arg(r.Giorno).arg(r.Mese).arg(r.Anno), QStringLiteral("22/8/2026"));
    const QString cifre = cifreRuote();
    for (int w = 1; w <= 10; ++w)
        for (int p = 1; p <= 5; ++p)
            QCOMPARE(int(r.numero(p, w)), cifre.mid(((w - 1) * 5 + p - 1) * 2, 2).toInt());
    RecordNazionale n;
    QVERIFY(ArchivioFile::leggiEstrazioneNazionale(f.c.percorso(QStringLiteral("Archivio/Nazionale.dat")), 10914, n));
    QCOMPARE(n.NumeroEstrazione, qint16(10914));
    QCOMPARE(n.Giorno, qint16(22));
    QCOMPARE(int(n.Numeri[0]), 7);
    QCOMPARE(int(n.Numeri[4]), 90);

    // The application was refreshed: counts, interval moved by one and saved, a fresh archive window.
    QCOMPARE(App().TotaleEstrazioni, 10914);
    QCOMPARE(App().ArchivioOccupato, quint8(0));
    QCOMPARE(App().EstrazioneIniziale, inizioPrima + 1);
    QCOMPARE(App().EstrazioneFinale, qint16(10914));
    bool trovata = false;
    for (const QString &riga : Impostazioni::leggiRighe(Impostazioni::percorsoIni()))
        if (Impostazioni::rigaDellaChiave(riga, QStringLiteral("EstrazioneIniziale"))) {
            QCOMPARE(int(Impostazioni::valoreNumerico(Impostazioni::valore(riga, QStringLiteral("EstrazioneIniziale")))),
                     inizioPrima + 1);
            trovata = true;
        }
    QVERIFY(trovata);
    QTRY_VERIFY(vecchia.isNull());
    QTRY_VERIFY(altra.isNull() || !altra->isVisible());
    QVERIFY(!Finestre().trova(QStringLiteral("Serie")));
    auto *nuova = qobject_cast<Archivio *>(Finestre().trova(QStringLiteral("Archivio")));
    QVERIFY(nuova);
    QVERIFY(nuova->isVisible());
    QCOMPARE(nuova->windowTitle(), QStringLiteral("Archivio Estrazioni dal 07/01/1871 al 22/8/2026"));
    QCOMPARE(nuova->findChild<QLabel *>(QStringLiteral("Label1"))->text(), QStringLiteral("10914"));
    QCOMPARE(nuova->memoria().totale(), 10914);
    // The notice "Aggiornamento Eseguito" is up.
    bool avviso = false;
    for (QWidget *w : QApplication::topLevelWidgets())
        for (QLabel *l : w->findChildren<QLabel *>())
            if (w->isVisible() && l->text().contains(QStringLiteral("Aggiornamento Eseguito")))
                avviso = true;
    QVERIFY(avviso);
}

void TestArchivioNuovaEstrazione::rifiuti_data()
{
    QTest::addColumn<QString>("ruote");
    QTest::addColumn<QString>("nazionale");
    QTest::addColumn<bool>("guasto");
    QTest::addColumn<QString>("messaggio");
    QTest::addColumn<int>("riga");    // current cell after the check (-1: not checked)
    QTest::addColumn<int>("colonna");
    QTest::addColumn<int>("giorno");  // of August 2026; the last draw is of the 21st
    const QString ok = cifreRuote();
    QString vuota = ok.left(60); // Bari to Napoli; the rest stays empty
    QTest::newRow("empty cell") << vuota << CifreNazionale << false << Conforme << 8 << 1 << 22;
    QString zero = ok;
    zero.replace(20, 2, QStringLiteral("00")); // Firenze I
    QTest::newRow("00") << zero << CifreNazionale << false << Conforme << 4 << 1 << 22;
    QString novantuno = ok;
    novantuno.replace(98, 2, QStringLiteral("91")); // Venezia V
    QTest::newRow("91") << novantuno << CifreNazionale << false << Conforme << 11 << 5 << 22;
    QString doppio = ok;
    doppio.replace(2, 2, ok.mid(0, 2)); // Bari II equal to Bari I
    QTest::newRow("repeat on a wheel") << doppio << CifreNazionale << false << Conforme << 11 << 5 << 22;
    QTest::newRow("repeat in the Nazionale") << ok << QStringLiteral("0705800790") << false << Conforme << -1 << -1 << 22;
    QTest::newRow("Nazionale 91") << ok << QStringLiteral("0705809190") << false << Conforme << -1 << -1 << 22;
    QTest::newRow("No to the question") << ok << CifreNazionale << false << Archiviare << -1 << -1 << 22;
    QTest::newRow("write fails") << ok << CifreNazionale << true << Archiviare << -1 << -1 << 22;
    // The date the entry starts from, that of the last draw: refused before the question.
    QTest::newRow("date of the last draw") << ok << CifreNazionale << false
                                           << QStringLiteral("La data inserità è una data gia esistente\nModificare la data dell'estrazione\n\n"
                                                             "L'estrazione N° 10914 del 21/08/2026 deve seguire l'estrazione N° 10913 del 21/08/2026.")
                                           << -1 << -1 << 21;
    QTest::newRow("date before the last draw") << ok << CifreNazionale << false
                                               << QStringLiteral("La data inserita non rispetta l'ordine delle estrazioni\nModificare la data "
                                                                 "dell'estrazione\n\nL'estrazione N° 10914 del 20/08/2026 deve seguire "
                                                                 "l'estrazione N° 10913 del 21/08/2026.")
                                               << -1 << -1 << 20;
}

void TestArchivioNuovaEstrazione::rifiuti()
{
    QFETCH(QString, ruote);
    QFETCH(QString, nazionale);
    QFETCH(bool, guasto);
    QFETCH(QString, messaggio);
    QFETCH(int, riga);
    QFETCH(int, colonna);
    QFETCH(int, giorno);
    Finestra f;
    const QByteArray lottoPrima = f.lotto();
    const QByteArray nazPrima = f.naz();
    const QByteArray iniPrima = f.c.leggi(QStringLiteral("Impostazioni/Velmora.ini"));
    f.premi("Inserisci");
    f.combo(0)->setCurrentIndex(giorno - 1);
    f.digitaEstrazione(ruote, nazionale);
    const Importa::Celle prima = f.a->celle();
    if (QString::fromLatin1(QTest::currentDataTag()) == QLatin1String("No to the question"))
        f.c.dialoghi.risposte = {Risposta::No};
    if (guasto)
        FileSicuro::impostaGuasto([](const QString &p) { return !p.endsWith(QLatin1String("Nazionale.dat")); });
    f.premi("Salva");
    FileSicuro::impostaGuasto(nullptr);
    QCOMPARE(f.c.dialoghi.testiMostrati().value(0), messaggio);
    QCOMPARE(f.combo(0)->currentText(), QString::number(giorno));
    if (guasto) {
        QCOMPARE(f.c.dialoghi.testiMostrati().size(), 2);
        QCOMPARE(f.c.dialoghi.registro.last().icona, IconaMessaggio::Errore);
    }
    // Nothing reached the files; the entry and everything typed are still there.
    QCOMPARE(f.lotto(), lottoPrima);
    QCOMPARE(f.naz(), nazPrima);
    QCOMPARE(f.c.leggi(QStringLiteral("Impostazioni/Velmora.ini")), iniPrima);
    QCOMPARE(App().TotaleEstrazioni, 10913);
    QCOMPARE(App().ArchivioOccupato, quint8(1));
    QCOMPARE(Finestre().trova(QStringLiteral("Archivio")), static_cast<QWidget *>(f.a));
    QCOMPARE(f.a->windowTitle(), QStringLiteral("Inserisci Estrazione"));
    QVERIFY(f.a->celle().ruote == prima.ruote);
    QVERIFY(f.a->celle().nazionale == prima.nazionale);
    if (riga >= 0) {
        QCOMPARE(f.griglia()->currentRow(), riga);
        QCOMPARE(f.griglia()->currentColumn(), colonna);
        QVERIFY(f.griglia()->isEnabled());
    }
    // "Salva Estrazione" in browse mode does nothing.
    f.c.dialoghi.registro.clear();
    f.premi("Command7");
    f.premi("Salva");
    QVERIFY(f.c.dialoghi.testiMostrati().size() == 1); // only the question of "Annulla Inserimento"
    QCOMPARE(f.lotto(), lottoPrima);
}

void TestArchivioNuovaEstrazione::annullaEChiudi()
{
    Finestra f;
    f.premi("Inserisci");
    QTest::keyClicks(f.griglia(), QStringLiteral("1234"));
    // "Annulla Inserimento", No: the entry stays.
    f.c.dialoghi.risposte = {Risposta::No};
    f.premi("Command7");
    QCOMPARE(f.c.dialoghi.ultimo(), QStringLiteral("Attenzione:i dati che hai inserito andranno persi !\nVuoi continuare?"));
    QCOMPARE(f.c.dialoghi.registro.last().icona, IconaMessaggio::Errore);
    QCOMPARE(App().ArchivioOccupato, quint8(1));
    QCOMPARE(f.testo(2, 2), QStringLiteral("34"));
    // Closing, No: the window stays open in its mode, the main window refuses to close.
    f.c.dialoghi.risposte = {Risposta::No};
    f.premi("Esc");
    QCOMPARE(f.c.dialoghi.ultimo(), QStringLiteral("Gestione Archivio: i dati che hai inserito andranno persi !\nVuoi continuare?"));
    QVERIFY(Finestre().trova(QStringLiteral("Archivio")));
    QCOMPARE(f.testo(2, 1), QStringLiteral("12"));
    f.c.dialoghi.risposte = {Risposta::No};
    QVERIFY(!f.principale->close());
    // Starting the entry again asks, and Yes starts afresh.
    f.premi("Inserisci");
    QCOMPARE(f.testo(2, 1), QString());
    // "Annulla Inserimento", Yes: back to browsing on the last draw.
    f.premi("Command7");
    QCOMPARE(App().ArchivioOccupato, quint8(0));
    QCOMPARE(f.w<QLabel>("Label1")->text(), QStringLiteral("10913"));
    QCOMPARE(f.a->windowTitle(), QStringLiteral("Archivio Estrazioni dal 07/01/1871 al 21/8/2026"));
    QVERIFY(f.combo(0)->isHidden());
    QVERIFY(f.w<QScrollBar>("VScroll1")->isEnabled());
    // In browse mode it asks nothing; closing (the Esc key presses "Chiudi") asks nothing either.
    f.c.dialoghi.registro.clear();
    f.premi("Command7");
    QPointer<Archivio> a = f.a;
    QApplication::setActiveWindow(f.principale.get());
    f.griglia()->setFocus();
    QTest::keyClick(f.griglia(), Qt::Key_Escape);
    QVERIFY(f.c.dialoghi.registro.isEmpty());
    QTRY_VERIFY(a.isNull());
    QVERIFY(!Finestre().trova(QStringLiteral("Archivio")));
}

void TestArchivioNuovaEstrazione::appunti_data()
{
    QTest::addColumn<QString>("testo");
    QTest::addColumn<bool>("avviso");
    QTest::addColumn<QStringList>("bari");
    QTest::addColumn<QString>("venezia5");
    QString pieno;
    const char *nomi[] = {"BARI", "CAGLIARI", "FIRENZE", "GENOVA", "MILANO", "NAPOLI", "PALERMO", "ROMA", "TORINO", "VENEZIA"};
    for (int w = 0; w < 10; ++w) {
        pieno += QLatin1String(nomi[w]);
        for (int p = 1; p <= 5; ++p)
            pieno += QStringLiteral(" %1").arg(w * 5 + p);
        pieno += QLatin1Char('\n');
    }
    const QString naz = QStringLiteral("NAZIONALE 51 52 53 54 55");
    QTest::newRow("full draw") << pieno + naz << false << QStringList{"1", "2", "3", "4", "5"} << "50";
    QString senza50 = pieno;
    senza50.replace(QStringLiteral(" 50\n"), QStringLiteral("\n"));
    // The wheel scan does not stop at NAZ: Venezia V takes the first Nazionale number.
    QTest::newRow("49 wheel numbers") << senza50 + naz << false << QStringList{"1", "2", "3", "4", "5"} << "51";
    const QString mancanti = pieno.left(pieno.indexOf(QLatin1String("TORINO")));
    QTest::newRow("missing numbers") << mancanti + naz << true << QStringList{"1", "2", "3", "4", "5"} << "";
    QTest::newRow("date before BARI") << QStringLiteral("sabato 16/10/2010\n") + pieno + naz << true
                                      << QStringList{"16", "10", "2010", "1", "2"} << "47";
    QTest::newRow("empty") << QString() << true << QStringList{"", "", "", "", ""} << "";
    QTest::newRow("huge numbers") << QStringLiteral("BARI 999999999999999999999 65537 32768 3 4\n") + naz << true
                                  << QStringList{"999999999999999999999", "65537", "32768", "3", "4"} << "";
}

void TestArchivioNuovaEstrazione::appunti()
{
    QFETCH(QString, testo);
    QFETCH(bool, avviso);
    QFETCH(QStringList, bari);
    QFETCH(QString, venezia5);
    Finestra f;
    const QByteArray lottoPrima = f.lotto();
    f.c.appunti.contenuto = testo;
    f.premi("ClipB");
    QCOMPARE(App().ArchivioOccupato, quint8(1));
    QCOMPARE(f.c.dialoghi.testiMostrati().contains(AvvisoAppunti), avviso);
    for (int p = 0; p < 5; ++p)
        QCOMPARE(f.testo(2, p + 1), bari[p]);
    QCOMPARE(f.testo(11, 5), venezia5);
    // The date lists keep the last stored draw's date.
    QCOMPARE(f.combo(0)->currentText(), QStringLiteral("21"));
    QCOMPARE(f.lotto(), lottoPrima);
    if (!avviso) {
        QCOMPARE(f.testoNaz(1), QStringLiteral("51"));
        QCOMPARE(f.testoNaz(5), QStringLiteral("55"));
        // Pasting again during the entry asks first.
        f.c.dialoghi.risposte = {Risposta::No};
        f.premi("ClipB");
        QCOMPARE(f.c.dialoghi.ultimo(), QStringLiteral("Attenzione:i dati che hai inserito andranno persi !\nVuoi continuare?"));
        QCOMPARE(f.testo(2, 1), QStringLiteral("1"));
    }
}

void TestArchivioNuovaEstrazione::web_data()
{
    QTest::addColumn<int>("stato");
    QTest::addColumn<QByteArray>("pagina");
    QTest::addColumn<QString>("appunti"); // empty: the connection error
    QTest::addColumn<QString>("data");
    QTest::addColumn<QString>("domanda"); // for a connection error: the cause told after it
    QByteArray buona = "<pre>LOTTO\nESTRAZIONE DEL 22/08/2026 sabato\n";
    for (int w = 0; w < 10; ++w) {
        buona += QByteArray(NomiRuote[w + 1]).toUpper();
        for (int p = 1; p <= 5; ++p)
            buona += " " + QByteArray::number(w * 5 + p);
        buona += "\n";
    }
    buona += "NAZIONALE 51 52 53 54 55\nFine pagina 2026</pre>";
    // The "ba" of "sabato" already starts the wheel text.
    const QString atteso = QString::fromLatin1(buona.mid(buona.indexOf("bato"), buona.indexOf("Fine") - buona.indexOf("bato")));
    QTest::newRow("good page") << 200 << buona << atteso << "22/08/2026" << "22-8-2026";
    // A year missing from the list takes its last year, a day past the month's end the last day.
    QByteArray fuori = buona;
    fuori.replace("22/08/2026", "31/02/2099");
    QTest::newRow("date outside the lists") << 200 << fuori << atteso << "29/02/2036" << "31-2-2099";
    QTest::newRow("404") << 404 << buona << QString() << "" << "\r\n\r\nCausa: file non trovato sul server (stato HTTP 404)";
    QTest::newRow("empty body") << 200 << QByteArray() << QString() << "" << "";
    QTest::newRow("no date") << 200 << QByteArray("<html>ESTRAZIONE DEL LOTTO, BARI 1 2 3</html>") << QString() << "" << "";
}

void TestArchivioNuovaEstrazione::web()
{
    QFETCH(int, stato);
    QFETCH(QByteArray, pagina);
    QFETCH(QString, appunti);
    QFETCH(QString, data);
    QFETCH(QString, domanda);
    impostaIndirizzoLocale([] { return QStringLiteral("192.0.2.10"); });
    ServerProva server;
    server.pagine.insert("/ultima", {stato, pagina});
    Finestra f;
    const QByteArray lottoPrima = f.lotto();
    App().LinkWeb[0] = server.indirizzo("/ultima");
    f.c.appunti.contenuto = QStringLiteral("prima");
    f.premi("web");
    impostaIndirizzoLocale({});
    QCOMPARE(server.richieste, 1);
    if (appunti.isEmpty()) {
        QCOMPARE(f.c.dialoghi.testiMostrati(), QStringList{ErroreConnessione + domanda});
        QCOMPARE(f.c.dialoghi.registro.last().titolo, QStringLiteral("Error in Aggiornamento da Internet!"));
        QCOMPARE(f.c.dialoghi.registro.last().icona, IconaMessaggio::Errore);
        QCOMPARE(f.c.appunti.contenuto, QStringLiteral("prima"));
        QCOMPARE(App().ArchivioOccupato, quint8(0));
    } else {
        QCOMPARE(f.c.dialoghi.testiMostrati().value(0), QStringLiteral("Data estrazione : %1\nPrelevare Estrazione ? ").arg(domanda));
        QCOMPARE(f.c.dialoghi.testiMostrati().size(), 1); // all 55 numbers valid: no warning
        QCOMPARE(f.c.appunti.contenuto, appunti);
        QCOMPARE(QStringLiteral("%1/%2/%3").arg(f.combo(0)->currentText(), f.combo(1)->currentText(), f.combo(2)->currentText()), data);
        QCOMPARE(f.testo(2, 1), QStringLiteral("1"));
        QCOMPARE(f.testo(11, 5), QStringLiteral("50"));
        QCOMPARE(f.testoNaz(5), QStringLiteral("55"));
        QCOMPARE(App().ArchivioOccupato, quint8(1));
    }
    QCOMPARE(f.lotto(), lottoPrima);
}

void TestArchivioNuovaEstrazione::webIndirizzoLocale()
{
    ServerProva server;
    server.pagine.insert("/ultima", {200, "ESTRAZIONE DEL 22/08/2026 BARI 1"});
    Finestra f;
    // Only the loopback: no request, the connection error, even with an empty link.
    impostaIndirizzoLocale([] { return QStringLiteral("127.0.0.1"); });
    App().LinkWeb[0] = server.indirizzo("/ultima");
    f.premi("web");
    App().LinkWeb[0].clear();
    f.premi("web");
    QCOMPARE(server.richieste, 0);
    QCOMPARE(f.c.dialoghi.testiMostrati(), (QStringList{ErroreConnessione, ErroreConnessione}));
    // With a network address but no link: the link warning.
    impostaIndirizzoLocale([] { return QStringLiteral("192.0.2.10"); });
    f.premi("web");
    impostaIndirizzoLocale({});
    QCOMPARE(f.c.dialoghi.ultimo(), QStringLiteral("La fonte web per aggiornare l'estrazione è assente oppure \n"
                                                    "potrebbe essere scaduta, verificare il link alla sezione <Opzioni\\Lotto Web> "));
    // No to the date question changes nothing.
    impostaIndirizzoLocale([] { return QStringLiteral("192.0.2.10"); });
    App().LinkWeb[0] = server.indirizzo("/ultima");
    f.c.dialoghi.risposte = {Risposta::No};
    f.c.appunti.contenuto = QStringLiteral("prima");
    f.premi("web");
    impostaIndirizzoLocale({});
    QCOMPARE(server.richieste, 1);
    QCOMPARE(f.c.appunti.contenuto, QStringLiteral("prima"));
    QCOMPARE(App().ArchivioOccupato, quint8(0));
}

// The page of the latest draw shows it before its numbers are out, all 0: it is said so, before the
// date question, and nothing changes (no entry begun, the clipboard as it was).
void TestArchivioNuovaEstrazione::webSenzaNumeri()
{
    QByteArray pagina = "ESTRAZIONE DEL 22/08/2026\n";
    for (int w = 1; w <= NumeroRuote; ++w)
        pagina += QByteArray(NomiRuote[w]).toUpper() + " 00 00 00 00 00\n";
    pagina += "NAZIONALE 00 00 00 00 00\n";
    impostaIndirizzoLocale([] { return QStringLiteral("192.0.2.10"); });
    ServerProva server;
    server.pagine.insert("/ultima", {200, pagina});
    Finestra f;
    const QByteArray lottoPrima = f.lotto();
    const QString bariPrima = f.testo(2, 1); // the last draw, as the window shows it
    App().LinkWeb[0] = server.indirizzo("/ultima");
    f.c.appunti.contenuto = QStringLiteral("prima");
    f.premi("web");
    impostaIndirizzoLocale({});
    QCOMPARE(f.c.dialoghi.testiMostrati(),
             QStringList{QStringLiteral("La pagina web riporta l'estrazione del 22-8-2026 con tutti i numeri a 0: i numeri non "
                                        "sono ancora stati pubblicati.\nNon è stato inserito nulla: riprovare più tardi.")});
    QCOMPARE(f.c.dialoghi.registro.last().icona, IconaMessaggio::Avviso);
    QCOMPARE(f.c.appunti.contenuto, QStringLiteral("prima"));
    QCOMPARE(App().ArchivioOccupato, quint8(0));
    QCOMPARE(f.testo(2, 1), bariPrima);
    QCOMPARE(f.lotto(), lottoPrima);
}

// A new draw stored whose settings file does not take the new start of the interval (a full disk): the
// draw stays stored, the user is told so, and the next start writes the start the journal kept.
void TestArchivioNuovaEstrazione::inizioSalvatoAlProssimoAvvio()
{
    Finestra f;
    const qint32 inizioPrima = App().EstrazioneIniziale;
    const QByteArray iniPrima = f.c.leggi(QStringLiteral("Impostazioni/Velmora.ini"));
    f.premi("Inserisci");
    f.combo(0)->setCurrentIndex(21); // 22/08/2026
    f.digitaEstrazione();
    FileSicuro::impostaGuasto([](const QString &p) { return !p.endsWith(QLatin1String("/Velmora2.ini")); });
    f.premi("Salva");
    FileSicuro::impostaGuasto(nullptr);
    QCOMPARE(App().TotaleEstrazioni, 10914);
    QCOMPARE(App().EstrazioneIniziale, inizioPrima + 1);
    QCOMPARE(f.c.leggi(QStringLiteral("Impostazioni/Velmora.ini")), iniPrima);
    const QString detto = f.c.dialoghi.testiMostrati().value(1);
    QVERIFY2(detto.startsWith(QStringLiteral("L'estrazione è stata archiviata, ma l'inizio dell'intervallo di ricerca "
                                             "(estrazione N° %1) non è stato salvato nel file delle impostazioni:\n")
                                  .arg(inizioPrima + 1))
                 && detto.endsWith(QStringLiteral("\nSarà salvato al prossimo avvio del programma.")),
             qPrintable(detto));
    QCOMPARE(f.c.dialoghi.registro.value(1).icona, IconaMessaggio::Errore);
    const QString giornale = f.c.percorso(QStringLiteral("Archivio.giornale"));
    QVERIFY(QFile::exists(giornale));
    // The next start.
    QCOMPARE(RipresaArchivio::riprendi(f.c.cartella()).size(), 1);
    QVERIFY(f.c.leggi(QStringLiteral("Impostazioni/Velmora.ini"))
                .startsWith("EstrazioneIniziale=" + QByteArray::number(inizioPrima + 1) + "\r\n"));
    QVERIFY(!QFile::exists(giornale));
    if (Conferma *k = Conferma::corrente())
        k->close();
}

ZENTROVA_TEST_MAIN(TestArchivioNuovaEstrazione)
#include "test_archivio_nuovaestrazione.moc"
