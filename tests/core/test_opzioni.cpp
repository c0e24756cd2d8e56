/*
 * Checks the options at two levels: the functions of OpzioniLogica, which validate fields and
 * rewrite the lines of the ini file, and the Opzioni window that uses them. A Banco stands for an
 * archive of a given number of draws with its own ini file, dialogs and clipboard, and opens the
 * window on them. The window shows a quantity of draws while the file and App() keep the start
 * draw, linked by quantity = total + 1 - start. Edits stay in the window until it is applied; then
 * the fields are checked, and only if they pass do the file and App() change.
 */
#include "ShellProva.h"
#include "ProvaFinestre.h"
#include "OpzioniProva.h"
#include "Azioni.h"
#include "core/BarraRicerca.h"
#include "core/OpzioniLogica.h"
#include "core/RegistroFinestre.h"
#include "principale/MDIForm1.h"
#include "ui/Shell.h"
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

using namespace OpzioniLogica;

namespace {

// Ends each line with CR LF, the last one included, so that the result can be compared byte for
// byte with a file. Text goes out as Latin-1, one byte per character.
QByteArray crlf(const QStringList &righe)
{
    QByteArray b;
    for (const QString &r : righe)
        b += r.toLatin1() + "\r\n";
    return b;
}
} // namespace

class TestOpzioni : public ProvaFinestre
{
    Q_OBJECT
private slots:
    void controlli_data();
    void controlli();
    void dateEPeriodi();
    void testoMargine_data();
    void testoMargine();
    void valoriLetti();
    void riscritturaByte();
    void riscritturaSenzaWeb();
    void unAnnoApplica();
    void dataFuoriArchivio();
    void controlloFallitoNonScrive_data();
    void controlloFallitoNonScrive();
    void linkPredefinitoRiproposto();
    void predefinitiSchedina();
    void campiNumerici();
    void bottoniLink();
    void dalMenuPrincipale();
};

// The order of the checks decides which message shows: the quantity comes before spoglio, and too
// large comes before null. A number too long for an int must still count as too large and not turn
// into zero, while "12a" and an empty field count as zero.
void TestOpzioni::controlli_data()
{
    QTest::addColumn<QString>("n");
    QTest::addColumn<QString>("s");
    QTest::addColumn<QString>("atteso");
    const QString troppo = QStringLiteral("Hai inserito un valore superiore al numero massimo di estrazioni");
    const QString nullo = QStringLiteral("Il valore di quantita estrazioni è nullo : reinserire");
    const QString spoglio = QStringLiteral("Cambiare le impostazioni per lo spoglio");
    const QString spoglioOltre = spoglio + QStringLiteral("\nQuantità estrazioni superiore al limite consentito");
    // 100 draws in the archive.
    QTest::newRow("tutte") << "100" << "100" << "";
    QTest::newRow("una") << "1" << "1" << "";
    QTest::newRow("una oltre") << "101" << "14" << troppo;
    QTest::newRow("oltre prima di spoglio nullo") << "101" << "0" << troppo;
    QTest::newRow("enorme") << "99999999999999999999999" << "14" << troppo;
    QTest::newRow("zero") << "0" << "14" << nullo;
    QTest::newRow("vuoto") << "" << "14" << nullo;
    QTest::newRow("non numero") << "12a" << "14" << nullo;
    QTest::newRow("spoglio vuoto") << "10" << "" << spoglio;
    QTest::newRow("spoglio zero") << "10" << "0" << spoglio;
    QTest::newRow("spoglio oltre") << "10" << "101" << spoglioOltre;
}

void TestOpzioni::controlli()
{
    QFETCH(QString, n);
    QFETCH(QString, s);
    QFETCH(QString, atteso);
    // No message from controlla means that both values pass, which the rows write as an empty
    // text.
    QCOMPARE(controlla(valoreCampo(n), valoreCampo(s), 100).value_or(QString()), atteso);
}

void TestOpzioni::dateEPeriodi()
{
    // Date 5 stands for draw 7440. An archive of 7439 draws doesn't reach it, so there is no
    // quantity; with 7440 it is the last draw and the quantity is 7440 + 1 - 7440 = 1.
    QCOMPARE(quantitaData(5, 7439), std::nullopt);
    QCOMPARE(quantitaData(5, 7440), std::optional<int>(1));
    QCOMPARE(quantitaData(0, 9000), std::optional<int>(9000));
    QCOMPARE(quantitaData(2, 9000), std::optional<int>(9000 + 1 - 3575));
    // Quantities of draws by index in the period list; the last index gives 0, as it stands for no
    // period.
    const QList<int> attese{8, 52, 104, 208, 312, 416, 520, 1040, 0};
    for (int i = 0; i < attese.size(); ++i)
        QCOMPARE(quantitaPeriodo(i), attese.at(i));
    QCOMPARE(periodi().at(IndiceManuale), QStringLiteral("Imposta Manuale"));
}

// Margins are whole hundredths, written with the locale's decimal sign and without trailing zeros:
// 1250 is "12,5" and 1200 is "12". The sign must survive when the whole part is zero, as in -28,
// and 5 needs its zero after the comma.
void TestOpzioni::testoMargine_data()
{
    QTest::addColumn<int>("valore");
    QTest::addColumn<QString>("italiano");
    QTest::addColumn<QString>("inglese");
    QTest::newRow("superiore") << 1269 << "12,69" << "12.69";
    QTest::newRow("sinistro") << -28 << "-0,28" << "-0.28";
    QTest::newRow("intero") << 1200 << "12" << "12";
    QTest::newRow("decimi") << 1250 << "12,5" << "12.5";
    QTest::newRow("zero") << 0 << "0" << "0";
    QTest::newRow("minimo") << -2000 << "-20" << "-20";
    QTest::newRow("centesimi") << 5 << "0,05" << "0.05";
}

void TestOpzioni::testoMargine()
{
    QFETCH(int, valore);
    QFETCH(QString, italiano);
    QFETCH(QString, inglese);
    QCOMPARE(OpzioniLogica::testoMargine(valore, QLocale(QLocale::Italian, QLocale::Italy)), italiano);
    QCOMPARE(OpzioniLogica::testoMargine(valore, QLocale(QLocale::English, QLocale::UnitedStates)), inglese);
}

void TestOpzioni::valoriLetti()
{
    // The last start line counts; without one the whole archive.
    QCOMPARE(quantitaDaFile({"EstrazioneIniziale=5", "x", "EstrazioneIniziale=8897"}, 9000), 104);
    QCOMPARE(quantitaDaFile({"Spoglio=14"}, 9000), 9001);
    // The digits at the front are read and the rest is dropped: 100 + 1 - 12 = 89.
    QCOMPARE(quantitaDaFile({"EstrazioneIniziale=12abc"}, 100), 89);
    QCOMPARE(quantitaDaFile({"EstrazioneIniziale=8897", "EstrazioneIniziale4242"}, 9000), 104); // a line without "=" is no key's
    // A value outside its control is clamped, a missing or unreadable one takes the default.
    QCOMPARE(valoreControllo(QString(), 10, 24, 15), 15);
    // The arguments are text, minimum, maximum and default. Unreadable text gives the default 15,
    // not the minimum, although a number that is too small does give the minimum.
    QCOMPARE(valoreControllo(QStringLiteral("abc"), 10, 24, 15), 15);
    QCOMPARE(valoreControllo(QStringLiteral("30"), 10, 24, 15), 24);
    QCOMPARE(valoreControllo(QStringLiteral("3"), 10, 24, 15), 10);
    QCOMPARE(valoreControllo(QStringLiteral("-28"), -2000, 2000, 0), -28);
}

// The whole file is compared because the rewrite must change the known keys in place and carry
// over the others, such as Backup and ServerArchivio, in their order. The old Link lines give way
// to the new list, whatever its length.
void TestOpzioni::riscritturaByte()
{
    Valori v;
    v.EstrazioneIniziale = 8897;
    v.Link0 = QStringLiteral("https://a.example/nuova");
    v.Link1 = QString(); // the default address
    // The repeated address must be kept twice. The last one holds a line break followed by a
    // setting: each break character becomes a blank, otherwise the file would gain a second
    // Spoglio line that overrides the first or competes with it.
    v.LinkUtente = {QStringLiteral("https://u1.example/"), QStringLiteral("https://u1.example/"),
                    QStringLiteral("https://rotto.example/\r\nSpoglio=1")};
    v.Spoglio = 300;
    v.MargineSuperiore = -2000;
    v.MargineSinistro = 5;
    v.Marcatore = 24;
    v.SfondoTesto = QStringLiteral("0,255");
    // Skipping empty parts drops the piece after a final CR LF, which would otherwise count as one
    // more line to rewrite.
    const QStringList vecchie = QString::fromLatin1(IniProva).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    const QByteArray atteso = "EstrazioneIniziale=8897\r\n"
                              "Sfondo=0,255\r\n"
                              "Backup=0\r\n"
                              "Spoglio=300\r\n"
                              "Ritardatari=0\r\n"
                              "Immagine=\r\n"
                              "10Punto=24\r\n"
                              "Margine210sup=-2000\r\n"
                              "Margine210sin=5\r\n"
                              "[Web]\r\n"
                              "Link=https://a.example/nuova\r\n"
                              "Link=https://www.superenalotto.it/\r\n"
                              "Link=https://u1.example/\r\n"
                              "Link=https://u1.example/\r\n"
                              "Link=https://rotto.example/  Spoglio=1\r\n"
                              "ServerArchivio=https://srv.example/zentrova\r\n";
    QCOMPARE(crlf(righeRiscritte(vecchie, v)), atteso);

    // Places 0 and 1 hold the two update addresses and the user's links follow from 2, so the
    // third user link is at 4 and place 5 is empty.
    const auto link = linkWeb(v);
    QCOMPARE(link[1], linkPredefinitoSuperEnalotto());
    QCOMPARE(link[4], QStringLiteral("https://rotto.example/  Spoglio=1"));
    QVERIFY(link[5].isEmpty());

    // No background text kept: the line stays as it is. An empty first link takes the default.
    v.SfondoTesto.clear();
    // Blanks alone count as an empty address.
    v.Link0 = QStringLiteral("   ");
    const QStringList r = righeRiscritte(vecchie, v);
    QCOMPARE(r.at(1), QStringLiteral("Sfondo=1,15790320"));
    // Nine settings and the [Web] line come first, so index 10 is the first link.
    QCOMPARE(r.at(10), QStringLiteral("Link=") + linkPredefinitoLotto());
}

void TestOpzioni::riscritturaSenzaWeb()
{
    // The links are not lost with the section: it is added at the end.
    Valori v;
    v.Link0 = QStringLiteral("x");
    v.Link1 = QStringLiteral("y");
    v.LinkUtente = {QStringLiteral("z")};
    // The stray old Link line is removed, not moved into the new section. Keys that the file
    // lacks, such as Spoglio, aren't added.
    QCOMPARE(righeRiscritte({"Backup=1", "Link=vecchio"}, v),
             QStringList({"Backup=1", "[Web]", "Link=x", "Link=y", "Link=z"}));
    // Only 98 user links have a place.
    for (int i = 0; i < 120; ++i)
        v.LinkUtente << QString::number(i);
    // The list now holds 121 links and is cut on writing: 1 section line, 2 update addresses and
    // 98 user links make 101 lines.
    QCOMPARE(righeRiscritte({"[Web]"}, v).size(), 1 + 2 + MassimoLinkUtente);
}

// Follows one change from the period list through to App() and the file, and makes sure that the
// settings left alone are written back unchanged.
void TestOpzioni::unAnnoApplica()
{
    Banco b(9000);
    auto w = b.apri();
    // 9001 - 10704 = -1703 is shown as it is; it matches no period, so the list stands on manual.
    QCOMPARE(w->Text1->text(), QString::number(9000 + 1 - 10704)); // the saved start lies past this archive
    QCOMPARE(w->Combo1->currentText(), QStringLiteral("Imposta Manuale"));
    QCOMPARE(w->Text14->text(), QStringLiteral("https://a.example/ultima"));
    QCOMPARE(w->List1->count(), 1);
    QCOMPARE(w->Text4->text(), QStringLiteral("http://"));
    QCOMPARE(w->Text13->text(), QStringLiteral("14"));

    w->Combo1->setCurrentIndex(2);
    // Qt emits activated only for a choice made by the user, not for setCurrentIndex, so the test
    // has to send it for the window to react.
    emit w->Combo1->activated(2);
    QCOMPARE(w->Text1->text(), QStringLiteral("104"));
    QTest::mouseClick(w->cmdApply, Qt::LeftButton);
    QVERIFY(b.c.dialoghi.registro.isEmpty()); // no message of success
    // 9000 + 1 - 104 = 8897, the start of the last 104 draws.
    QCOMPARE(App().EstrazioneIniziale, 8897);
    // QCOMPARE wants the same type on both sides, hence the cast.
    QCOMPARE(App().QuantitaSpoglio, qint16(14));
    QCOMPARE(App().LinkWeb[2], QStringLiteral("https://c.example/utente"));
    QCOMPARE(b.ini(), QByteArray("EstrazioneIniziale=8897\r\n"
                                 "Sfondo=1,15790320\r\n"
                                 "Backup=0\r\n"
                                 "Spoglio=14\r\n"
                                 "Ritardatari=0\r\n"
                                 "Immagine=\r\n"
                                 "10Punto=15\r\n"
                                 "Margine210sup=1269\r\n"
                                 "Margine210sin=-28\r\n"
                                 "[Web]\r\n"
                                 "Link=https://a.example/ultima\r\n"
                                 "Link=https://b.example/\r\n"
                                 "Link=https://c.example/utente\r\n"
                                 "ServerArchivio=https://srv.example/zentrova\r\n"));
    // The temporary file used for writing must not be left behind.
    QVERIFY(!QFile::exists(Impostazioni::percorsoTemporaneo()));
    QVERIFY(w->isVisible()); // the window stays open
}

// One draw short of what date 5 needs. The refusal must leave a usable quantity, 1, and put the
// period list on manual.
void TestOpzioni::dataFuoriArchivio()
{
    Banco b(7439);
    auto w = b.apri();
    // Moves the list off manual first, so that the check below proves that the refused button put
    // it back.
    w->Combo1->setCurrentIndex(1);
    QTest::mouseClick(w->Command1[5], Qt::LeftButton);
    QCOMPARE(b.c.dialoghi.testiMostrati(),
             QStringList{QStringLiteral("Impossibile impostare la data selezionata\nCambiare intervallo ")});
    QCOMPARE(b.c.dialoghi.registro.constLast().icona, IconaMessaggio::Avviso);
    QCOMPARE(w->Text1->text(), QStringLiteral("1"));
    QCOMPARE(w->Combo1->currentText(), QStringLiteral("Imposta Manuale"));
    QTest::mouseClick(w->Command1[0], Qt::LeftButton);
    QCOMPARE(w->Text1->text(), QStringLiteral("7439"));
    // Still one message: date 0 starts at draw 1, which this archive has, and gives the full 7439
    // draws.
    QCOMPARE(b.c.dialoghi.registro.size(), 1);
}

// The rows have one failing field, except "oltre", where spoglio is wrong as well and still just
// the first message shows. The address limit is tested at its edge: 2049 characters are refused in
// Text14, while 2048 pass there and let the check reach Text5.
void TestOpzioni::controlloFallitoNonScrive_data()
{
    QTest::addColumn<QString>("n");
    QTest::addColumn<QString>("s");
    QTest::addColumn<int>("lungo14"); // characters of the address in Text14 (0: a short one)
    QTest::addColumn<int>("lungo5");  // and in Text5
    QTest::addColumn<QString>("messaggio");
    QTest::newRow("oltre") << "9001" << "0" << 0 << 0 << "Hai inserito un valore superiore al numero massimo di estrazioni";
    QTest::newRow("spoglio vuoto") << "10" << "" << 0 << 0 << "Cambiare le impostazioni per lo spoglio";
    QTest::newRow("spoglio oltre") << "9000" << "9001" << 0 << 0
                                   << "Cambiare le impostazioni per lo spoglio\nQuantità estrazioni superiore al limite consentito";
    QTest::newRow("ultima estrazione, 2049 caratteri")
        << "10" << "14" << 2049 << 0
        << "L'indirizzo per l'aggiornamento dell'ultima estrazione del lotto è troppo lungo: ha 2049 caratteri, al massimo ne ha 2048.";
    QTest::newRow("superenalotto, 32767 caratteri")
        << "10" << "14" << 2048 << 32767
        << "L'indirizzo per l'aggiornamento dell'ultimo concorso del superenalotto è troppo lungo: ha 32767 caratteri, al massimo ne ha 2048.";
}

void TestOpzioni::controlloFallitoNonScrive()
{
    QFETCH(QString, n);
    QFETCH(QString, s);
    QFETCH(int, lungo14);
    QFETCH(int, lungo5);
    QFETCH(QString, messaggio);
    Banco b(9000);
    // File and start draw as they were before the window opened, to be compared after the refusal.
    const QByteArray prima = b.ini();
    const int inizio = App().EstrazioneIniziale;
    auto w = b.apri();
    w->Text1->setText(n);
    w->Text13->setText(s);
    // Builds an address of exactly the length asked for by filling up after the 22 characters of
    // the prefix; 2049 takes 2027 letters. With 0 it is the prefix alone, which is valid but
    // differs from the saved address, so that a partial write would be noticed.
    auto indirizzo = [](int lunghezza) {
        const QString inizio = QStringLiteral("https://altro.example/");
        return lunghezza ? inizio + QString(lunghezza - inizio.size(), QLatin1Char('a')) : inizio;
    };
    w->Text14->setText(indirizzo(lungo14));
    if (lungo5)
        w->Text5->setText(indirizzo(lungo5));
    // Resets the fields of the slip and must add no message of its own to the one expected below.
    QTest::mouseClick(w->Command4, Qt::LeftButton);
    QTest::mouseClick(w->cmdApply, Qt::LeftButton);
    QCOMPARE(b.c.dialoghi.testiMostrati(), QStringList{messaggio});
    QCOMPARE(b.c.dialoghi.registro.constLast().icona, IconaMessaggio::Errore);
    QCOMPARE(b.ini(), prima);
    QCOMPARE(App().EstrazioneIniziale, inizio);
    // The new address was in the field, but App() must still hold the old one.
    QCOMPARE(App().LinkWeb[0], QStringLiteral("https://a.example/ultima"));
}

// An emptied address field means the default address. It is written out in full, so it comes back
// when the file is read and not just while the program runs.
void TestOpzioni::linkPredefinitoRiproposto()
{
    Banco b(9000);
    {
        // The block lets go of the first window before the second one is opened, so the second
        // can't show leftovers of its fields.
        auto w = b.apri();
        w->Text14->clear();
        w->Text5->clear();
        w->Text1->setText(QStringLiteral("9000"));
        QVERIFY(w->cmdApply_Click());
    }
    // 9000 + 1 - 9000 = 1: asking for the whole archive starts at the first draw.
    QCOMPARE(App().EstrazioneIniziale, 1);
    const QByteArray ini = b.ini();
    QVERIFY(ini.contains("EstrazioneIniziale=1\r\n"));
    QVERIFY(ini.endsWith("[Web]\r\nLink=" + linkPredefinitoLotto().toLatin1()
                         + "\r\nLink=https://www.superenalotto.it/\r\nLink=https://c.example/utente\r\n"
                           "ServerArchivio=https://srv.example/zentrova\r\n"));
    // Read again as at the next start, the window shows the default address.
    App().LinkWeb = {};
    Impostazioni::CaricaIniIn(App(), Impostazioni::percorsoIni());
    auto w = b.apri();
    QCOMPARE(w->Text14->text(), linkPredefinitoLotto());
    QCOMPARE(w->Text1->text(), QStringLiteral("9000"));
}

void TestOpzioni::predefinitiSchedina()
{
    // The marker size is missing, the top margin is above its maximum of 2000 and the left margin
    // is an ordinary 3, so the three ways of filling a control are met at once.
    Banco b(9000, QByteArray(IniProva).replace("10Punto=15\r\n", "").replace("Margine210sup=1269", "Margine210sup=9999")
                                      .replace("Margine210sin=-28", "Margine210sin=3"));
    // The file no longer has this value, and App() could still hold an earlier one, which would
    // hide the default.
    App().DimensioneMarcatore.clear();
    const QByteArray prima = b.ini();
    auto w = b.apri();
    // Read values outside their controls: missing takes the default, too large the maximum.
    QCOMPARE(w->VScroll12->value(), 15);
    QCOMPARE(w->VScroll2->value(), 2000);
    QCOMPARE(w->Text6->text(), QStringLiteral("20"));
    QCOMPARE(w->Text16->text(), QStringLiteral("0,03"));
    w->VScroll12->setValue(24);
    // At 15 twips to the pixel 192 twips are 12.8 pixels, rounded to 13; the default 15 gives 120
    // twips, 8 pixels.
    QCOMPARE(w->Shape3->width(), 13); // 24 * 8 twips
    // Command4 puts back the defaults of the slip, Command5 below the one of spoglio. Both act on
    // the fields and leave saving to the apply button.
    QTest::mouseClick(w->Command4, Qt::LeftButton);
    QCOMPARE(w->Text6->text(), QStringLiteral("12,69"));
    QCOMPARE(w->Text16->text(), QStringLiteral("-0,28"));
    QCOMPARE(w->Label1_0->text(), QStringLiteral("15"));
    QCOMPARE(w->Shape3->width(), 8);
    w->Text13->setText(QStringLiteral("99"));
    QTest::mouseClick(w->Command5, Qt::LeftButton);
    QCOMPARE(w->Text13->text(), QStringLiteral("14"));
    QCOMPARE(b.ini(), prima); // nothing before "Applica"
    // App() keeps the 3 read from the file although the window now shows -0,28.
    QCOMPARE(App().MargineSinistro, 3.0);
}

// Covers the locking of the quantity field, the filter on typed characters and the clipboard. The
// order matters: the locked case runs first, since a click in manual mode unlocks the field.
void TestOpzioni::campiNumerici()
{
    Banco b(9000);
    auto w = b.apri();
    QApplication::setActiveWindow(w.get());
    // Clicks and keys depend on focus, which a widget gets only in the active window.
    QVERIFY(QTest::qWaitForWindowActive(w.get()));
    // Digits on purpose: they would pass the filter if pasted, so the clipboard itself has to be
    // emptied.
    b.c.appunti.contenuto = QStringLiteral("123");
    // Text1 stays locked outside manual mode.
    w->Combo1->setCurrentIndex(0);
    const QString prima = w->Text1->text();
    QTest::mouseClick(w->Text1, Qt::LeftButton);
    QVERIFY(w->Text1->isReadOnly());
    QTest::keyClicks(w->Text1, QStringLiteral("5"));
    QCOMPARE(w->Text1->text(), prima);
    // In manual mode a click unlocks and empties it; only digits get in; focus empties the clipboard.
    w->Combo1->setCurrentIndex(IndiceManuale);
    QTest::mouseClick(w->Text1, Qt::LeftButton);
    QVERIFY(!w->Text1->isReadOnly());
    QCOMPARE(w->Text1->text(), QString());
    QTest::keyClicks(w->Text1, QStringLiteral("1a-2 ,3"));
    QCOMPARE(w->Text1->text(), QStringLiteral("123"));
    QTest::keyClick(w->Text1, Qt::Key_Backspace);
    QCOMPARE(w->Text1->text(), QStringLiteral("12"));
    QTest::mouseClick(w->Text13, Qt::LeftButton);
    QVERIFY(!w->Text13->isReadOnly());
    QCOMPARE(w->Text13->text(), QString());
    QCOMPARE(b.c.appunti.contenuto, QString());
    QTest::keyClicks(w->Text13, QStringLiteral("x20"));
    QCOMPARE(w->Text13->text(), QStringLiteral("20"));
}

// Command6[0] adds the address in Text4 to the list and Command6[1] removes the selected one.
// Adding asks for confirmation and removing doesn't; what can't be done gets a message and leaves
// the list alone.
void TestOpzioni::bottoniLink()
{
    Banco b(9000);
    auto w = b.apri();
    auto &d = b.c.dialoghi;
    w->Text4->clear();
    QTest::mouseClick(w->Command6[0], Qt::LeftButton);
    QCOMPARE(d.ultimo(), QStringLiteral("Digitare indirizzo internet"));
    w->Text4->setText(QStringLiteral("https://nuovo.example/"));
    // Answers the next question with No, so the list must stay at one. The two clicks after it
    // have no answer queued, and their question ends in an added address.
    d.risposte = {Risposta::No};
    QTest::mouseClick(w->Command6[0], Qt::LeftButton);
    QCOMPARE(d.ultimo(), QStringLiteral("Aggiungere il nuovo indirizzo web"));
    QCOMPARE(d.registro.constLast().pulsanti, PulsantiMessaggio::SiNo);
    QCOMPARE(w->List1->count(), 1);
    QTest::mouseClick(w->Command6[0], Qt::LeftButton);
    QTest::mouseClick(w->Command6[0], Qt::LeftButton); // duplicates are taken
    QCOMPARE(w->List1->count(), 3);
    QCOMPARE(w->List1->item(2)->text(), QStringLiteral("https://nuovo.example/"));

    w->List1->clearSelection();
    // Clears the current row as well as the selection, so that nothing is left for the button to
    // remove.
    w->List1->setCurrentRow(-1);
    QTest::mouseClick(w->Command6[1], Qt::LeftButton);
    QCOMPARE(d.ultimo(), QStringLiteral("Selezionare l'indirizzo internet da eliminare"));
    w->List1->setCurrentRow(0);
    const int messaggi = d.registro.size();
    QTest::mouseClick(w->Command6[1], Qt::LeftButton);
    QCOMPARE(d.registro.size(), messaggi); // removed without asking
    QCOMPARE(w->List1->count(), 2);
    // An empty list has its own message, different from the one for a missing selection.
    w->List1->clear();
    QTest::mouseClick(w->Command6[1], Qt::LeftButton);
    QCOMPARE(d.ultimo(), QStringLiteral("Non sono presenti indirizzi internet da eliminare"));

    // The list stops at the places LinkWeb has.
    for (int i = 0; i < MassimoLinkUtente; ++i)
        w->List1->addItem(QString::number(i));
    // Text4 still holds an address, so it is the full list that causes the refusal, and the
    // message gives the limit.
    QTest::mouseClick(w->Command6[0], Qt::LeftButton);
    QCOMPARE(w->List1->count(), MassimoLinkUtente);
    QVERIFY(d.ultimo().contains(QStringLiteral("98")));
}

// Runs the window inside the real main window, where applying must also reach the search bar and
// the web submenu, and where the menu item is disabled for as long as the window is open.
void TestOpzioni::dalMenuPrincipale()
{
    CartellaProva c(CartellaProva::ArchivioReale);
    ShellRegistrata shell;
    // The shell is a local object, so the pointer is taken back at the end of the test. The inner
    // block destroys the main window before that, while the shell is still set.
    impostaShell(&shell);
    {
        MDIForm1 m(c.cartella());
        m.impostaAnimazione(false);
        m.show();
        QVERIFY(QTest::qWaitForWindowExposed(&m));
        QVERIFY(Finestre().registrato(QStringLiteral("frmOptions")));
        QAction *voce = m.voce(QStringLiteral("mnuOpzioni"));
        QVERIFY(voce->isEnabled());
        voce->trigger();
        auto *w = qobject_cast<Opzioni *>(Finestre().trova(QStringLiteral("frmOptions")));
        QVERIFY(w);
        QVERIFY(!voce->isEnabled());
        auto *sub = qobject_cast<QMdiSubWindow *>(w->parentWidget());
        QVERIFY(sub);
        // The size is fixed: no maximize button, and minimum and maximum are equal.
        QVERIFY(!(sub->windowFlags() & Qt::WindowMaximizeButtonHint));
        QCOMPARE(sub->minimumSize(), sub->maximumSize());
        QCOMPARE(w->size(), QSize(600, 400));

        const int totale = App().TotaleEstrazioni;
        w->Text1->setText(QStringLiteral("10"));
        w->List1->addItem(QStringLiteral("https://nuovo.example/"));
        QVERIFY(w->cmdApply_Click());
        // The last 10 draws start at total + 1 - 10, and the scroll bar of the search bar must
        // move to the same draw.
        QCOMPARE(App().EstrazioneIniziale, totale - 9);
        QCOMPARE(m.barraRicerca()->HScroll1->value(), totale - 9);
        QTRY_VERIFY(m.voce(QStringLiteral("Web(4)"))); // the web submenu rebuilt with the new link

        // Despite its name this button opens the HELP window and leaves the options open, as the
        // next key press in Text13 needs.
        QTest::mouseClick(w->cmdCancel, Qt::LeftButton);
        QTRY_VERIFY(Finestre().trova(QStringLiteral("HELP")));
        Finestre().trova(QStringLiteral("HELP"))->close();

        // Escape in a field closes the whole window. The wait is needed because it may go only
        // once the event loop runs; after that the menu item is enabled again.
        QTest::keyClick(w->Text13, Qt::Key_Escape);
        QTRY_VERIFY(!Finestre().trova(QStringLiteral("frmOptions")));
        QVERIFY(voce->isEnabled());
        m.ChiudiFinestre();
    }
    impostaShell(nullptr);
}

ZENTROVA_TEST_MAIN(TestOpzioni)
#include "test_opzioni.moc"
