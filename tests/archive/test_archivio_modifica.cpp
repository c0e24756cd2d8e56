// Draws of the archive changed, inserted and deleted from the archive window: what is stored, what is
// refused, the dates kept in order, a failed rewrite.
#include "ProvaFinestre.h"
#include "ArchivioProva.h"
#include "ServerProva.h"
#include "archive/RiscritturaArchivio.h"
#include "core/ArchivioFile.h"
#include "core/BarraRicerca.h"
#include "core/FileSicuro.h"
#include "core/Loading.h"
#include "ui/Rete.h"
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QScrollBar>
#include <QToolButton>

namespace {

// Besides being the expected question, this text marks a row in rifiutiModifica: the row whose
// message equals it is the one answered No.
const QString Salvare = QStringLiteral("Vuoi Salvare la Modifica ?");
// Only the first half of the refusal: the application adds a blank line and a sentence naming the
// draw and its neighbours, so the tests append that part before comparing.
const QString DataEsistente = QStringLiteral("La data inserità è una data gia esistente\nModificare la data dell'estrazione");

// Looks through the labels of all visible top-level windows, so a notice left open by an earlier
// test counts too. That is why guastoDallaFinestra closes Conferma before it relies on a false
// result.
bool confermaVisibile()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        for (QLabel *l : w->findChildren<QLabel *>())
            if (w->isVisible() && l->text().contains(QStringLiteral("Aggiornamento Eseguito")))
                return true;
    return false;
}

// After a stored change: the archive window is gone, the counts and the interval follow the files,
// the start of the interval and the settings file are untouched.
void verificaAggiornamento(Finestra &f, QPointer<Archivio> vecchia, int totale, qint32 inizio, const QByteArray &ini)
{
    // The pointer turns null when the window is destroyed. QTRY_VERIFY keeps the event loop
    // running meanwhile, so a deletion that waits for the loop still passes; a plain QVERIFY could
    // look too early.
    QTRY_VERIFY(vecchia.isNull());
    QVERIFY(!Finestre().trova(QStringLiteral("Archivio")));
    QCOMPARE(App().TotaleEstrazioni, totale);
    QCOMPARE(App().ArchivioOccupato, quint8(0));
    QCOMPARE(App().EstrazioneFinale, qint16(totale));
    // The start may not lie beyond the last draw. With 10912 draws left after a deletion, a start
    // of 10913 would come down to 10912, while a lower start stays as it was.
    QCOMPARE(App().EstrazioneIniziale, qMin(inizio, totale));
    // The expected record is read back from the rewritten file at position totale, so a record the
    // application still held from before the change would be caught.
    QCOMPARE(App().DatiEstrazione, [&] {
        RecordEstrazione r;
        ArchivioFile::leggiEstrazione(f.c.percorso(QStringLiteral("Archivio/Lotto.dat")), totale, r);
        return r;
    }());
    auto *barra = f.principale->barraRicerca();
    QCOMPARE(barra->HScroll1->maximum(), totale);
    QCOMPARE(barra->HScroll2->maximum(), totale);
    QCOMPARE(barra->HScroll2->value(), totale);
    // Compared byte for byte. A modification, insertion or deletion leaves the saved interval
    // alone, unlike a new draw stored with "Salva", which moves the start on by one and saves it.
    QCOMPARE(f.c.leggi(QStringLiteral("Impostazioni/Velmora.ini")), ini);
    QVERIFY(confermaVisibile());
    QTRY_VERIFY(!Form41::corrente()); // the progress window is gone
    QVERIFY(!QFile::exists(f.c.percorso(QStringLiteral("Archivio/LottoTemp"))));
    QVERIFY(!QFile::exists(f.c.percorso(QStringLiteral("Archivio/NazionaleTemp"))));
}

// Draws count from 1 and the records have a fixed size: draw 7440 in Lotto.dat (106 bytes each)
// starts at 7439 * 106 = 788534. The cast makes the product 64 bits wide. Past the end of the file
// the result is empty.
QByteArray recordDi(const QByteArray &file, int n, int dim) { return file.mid(qint64(n - 1) * dim, dim); }

// Date lists: -1 keeps them, -2 takes the date of draw n - 1, -3 the day after draw n (before draw n + 1).
void scegliGiorno(Finestra &f, int modo, int n)
{
    const QString lotto = f.c.percorso(QStringLiteral("Archivio/Lotto.dat"));
    // With -1 neither branch runs and the lists keep the date the edit started from. A check that
    // fails in here returns from this helper only: the failure is recorded, but the calling test
    // goes on.
    if (modo == -2) {
        RecordEstrazione r;
        QVERIFY(ArchivioFile::leggiEstrazione(lotto, n - 1, r));
        // Year first, then month, then day: a change of year or month rebuilds the day list and
        // goes back to day 1, so a day set earlier would be lost. Indexes count from 0: 27/04/2005
        // in a list starting at 2005 gives 0, 3 and 26.
        f.combo(2)->setCurrentIndex(r.Anno - f.combo(2)->itemText(0).toInt());
        f.combo(1)->setCurrentIndex(r.Mese - 1);
        f.combo(0)->setCurrentIndex(r.Giorno - 1);
    } else if (modo == -3) {
        RecordEstrazione r, dopo;
        // Draw n + 1 must exist, so this mode cannot be used on the last draw.
        QVERIFY(ArchivioFile::leggiEstrazione(lotto, n, r) && ArchivioFile::leggiEstrazione(lotto, n + 1, dopo));
        const QDate d = QDate(r.Anno, r.Mese, r.Giorno).addDays(1);
        // Needs a free day between the two draws. Without one the date itself would be refused,
        // and the row could no longer show that the empty Nazionale is the reason.
        QVERIFY(d < QDate(dopo.Anno, dopo.Mese, dopo.Giorno));
        f.combo(2)->setCurrentIndex(d.year() - f.combo(2)->itemText(0).toInt());
        f.combo(1)->setCurrentIndex(d.month() - 1);
        f.combo(0)->setCurrentIndex(d.day() - 1);
    }
}

} // namespace

// The tests drive the window through its buttons: Command3 modifies the draw shown, Command5
// inserts one after it, Command8 deletes it, Command6 saves the edit and Command4 drops it. They
// copy both files before acting and compare them afterwards, with the same bytes for a refusal or
// with a copy edited by hand for a stored change. App().ArchivioOccupato is 1 while an edit is
// open and 0 while browsing.
class TestArchivioModifica : public ProvaFinestre
{
    Q_OBJECT
private slots:
    void initTestCase();
    void modificaArchivia();
    void inserimentoArchivia();
    void eliminazioneArchivia();
    // Qt Test pairs this slot with the one of the same name without "_data" and runs that one once
    // for each row added here.
    void rifiutiModifica_data();
    void rifiutiModifica();
    void dataFuoriOrdine_data();
    void dataFuoriOrdine();
    void annullaModificaEPulsantiInattivi();
    void eliminaDuranteModifica();
    void guastoDallaFinestra();
};

void TestArchivioModifica::initTestCase()
{
    // The expected texts hold Italian weekday abbreviations such as "mer" and "ven", so the result
    // must not depend on the language of the machine.
    QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
}

void TestArchivioModifica::modificaArchivia()
{
    Finestra f;
    // Copied before the first button is pressed: the expected contents are built from these bytes,
    // since afterwards the files may already be changed.
    const QByteArray lottoPrima = f.lotto(), nazPrima = f.naz();
    const QByteArray ini = f.c.leggi(QStringLiteral("Impostazioni/Velmora.ini"));
    const qint32 inizio = App().EstrazioneIniziale;
    // Draw 7440 is the first with a Nazionale record. It sits at offset 0 of Nazionale.dat but at
    // 7439 * 106 in Lotto.dat, so the test also proves that the two positions are worked out
    // separately.
    f.w<QScrollBar>("VScroll1")->setValue(7440);
    f.premi("Command3");
    QCOMPARE(f.c.dialoghi.ultimo(), QStringLiteral("Modificare Estrazione Visualizzata N° 7440"));
    QCOMPARE(f.c.dialoghi.registro.last().icona, IconaMessaggio::Nessuna);
    QCOMPARE(App().ArchivioOccupato, quint8(1));
    QVERIFY(f.a->ModificaInCorso);
    for (const char *b : {"Frame1", "Frame2"})
        QVERIFY2(!f.a->findChild<QWidget *>(QLatin1String(b))->isEnabled(), b);
    QVERIFY(!f.w<QPushButton>("Command5")->isEnabled());
    // In a modification Command3 and Command8 stay usable and Command5 does not; an insertion is
    // the reverse, as inserimentoArchivia checks.
    QVERIFY(f.w<QPushButton>("Command3")->isEnabled() && f.w<QPushButton>("Command8")->isEnabled());
    QVERIFY(!f.w<QScrollBar>("VScroll1")->isEnabled() && !f.w<QToolButton>("Ultima")->isEnabled());
    QVERIFY(f.griglia()->isEnabled() && f.nazionale()->isEnabled());
    QCOMPARE(f.w<QLabel>("Label1")->text(), QString());
    // The lists show 04/05/2005; the years 2005 to 2015.
    QCOMPARE(f.combo(0)->currentText(), QStringLiteral("4"));
    QCOMPARE(f.combo(1)->currentText(), QStringLiteral("05"));
    QCOMPARE(f.combo(2)->currentText(), QStringLiteral("2005"));
    QCOMPARE(f.combo(2)->count(), 11);
    QCOMPARE(f.combo(2)->itemText(10), QStringLiteral("2015"));
    QVERIFY(f.combo(0)->isVisible());
    QCOMPARE(rigaData(f), QStringLiteral("Data: 4 05 2005 mer"));
    QCOMPARE(f.testo(2, 1), QStringLiteral("29")); // the stored numbers stay
    // Bari I becomes 88, the first Nazionale number 90; the date stays.
    f.griglia()->setCurrentCell(2, 1);
    // Two digits fill a cell and move on to the next. The first digit typed into a full cell
    // replaces its contents, so the stored number needs no clearing.
    QTest::keyClicks(f.griglia(), QStringLiteral("88"));
    f.nazionale()->setCurrentCell(0, 1);
    QTest::keyClicks(f.nazionale(), QStringLiteral("90"));
    // Taken before the save, because a successful save closes this window and the check needs a
    // pointer that notices its destruction.
    QPointer<Archivio> vecchia = f.a;
    f.premi("Command6");
    QCOMPARE(f.c.dialoghi.testiMostrati().last(), Salvare);
    QCOMPARE(f.lotto().size(), lottoPrima.size());
    RecordEstrazione r;
    // The expected file is the old one with a single record decoded, changed and encoded again in
    // its place. Comparing the whole file then also shows that no neighbouring record was touched.
    r.leggiDa(recordDi(lottoPrima, 7440, 106).constData());
    // The arguments are position, wheel, number: position 1 on wheel 1 is Bari I.
    r.setNumero(1, 1, 88);
    QByteArray atteso = lottoPrima;
    atteso.replace(7439 * 106, 106, [&] { QByteArray b(106, '\0'); r.scriviIn(b.data()); return b; }());
    QVERIFY(f.lotto() == atteso);
    RecordNazionale nz;
    nz.leggiDa(nazPrima.constData());
    nz.Numeri[0] = 90;
    QByteArray attesoN = nazPrima;
    attesoN.replace(0, 18, [&] { QByteArray b(18, '\0'); nz.scriviIn(b.data()); return b; }());
    QVERIFY(f.naz() == attesoN);
    verificaAggiornamento(f, vecchia, 10913, inizio, ini);
}

void TestArchivioModifica::inserimentoArchivia()
{
    Finestra f;
    const QByteArray lottoPrima = f.lotto(), nazPrima = f.naz();
    const QByteArray ini = f.c.leggi(QStringLiteral("Impostazioni/Velmora.ini"));
    const qint32 inizio = App().EstrazioneIniziale;
    f.premi("Command5"); // on the last draw
    QCOMPARE(f.c.dialoghi.ultimo(), QStringLiteral("Inserire estrazione mancante dopo l'estrazione visualizzata N° 10913"));
    QVERIFY(!f.w<QPushButton>("Command3")->isEnabled() && !f.w<QPushButton>("Command8")->isEnabled());
    QVERIFY(f.w<QPushButton>("Command5")->isEnabled());
    // An insertion starts with empty cells and the cursor on Bari I, but takes over the date of
    // the draw shown. That date is already used, so it must be changed before the save can
    // succeed.
    QCOMPARE(f.testo(2, 1), QString());
    QCOMPARE(rigaData(f), QStringLiteral("Data: 21 08 2026 ven"));
    QCOMPARE(f.griglia()->currentRow(), 2);
    QCOMPARE(f.combo(0)->currentText(), QStringLiteral("21"));
    // The date of draw n is refused for the new draw; the edit goes on.
    f.digitaEstrazione();
    f.premi("Command6");
    QCOMPARE(f.c.dialoghi.ultimo(), DataEsistente + QStringLiteral("\n\nL'estrazione N° 10914 del 21/08/2026 deve seguire "
                                                                   "l'estrazione N° 10913 del 21/08/2026."));
    QCOMPARE(f.lotto(), lottoPrima);
    // A refused save does not end the edit, so the same entry can be corrected and saved again
    // below without typing the numbers a second time.
    QCOMPARE(App().ArchivioOccupato, quint8(1));
    f.combo(0)->setCurrentIndex(21); // 22/08/2026
    QPointer<Archivio> vecchia = f.a;
    f.premi("Command6");
    QCOMPARE(f.lotto().size(), lottoPrima.size() + 106);
    // Inserting after the last draw amounts to appending: the old contents must remain as an
    // unchanged beginning, followed by one record of 106 bytes, and in Nazionale.dat by one of 18.
    QVERIFY(f.lotto().left(lottoPrima.size()) == lottoPrima);
    QCOMPARE(f.naz().size(), nazPrima.size() + 18);
    QVERIFY(f.naz().left(nazPrima.size()) == nazPrima);
    RecordNazionale nuovo, ultimo;
    nuovo.leggiDa(f.naz().constData() + nazPrima.size());
    ultimo.leggiDa(nazPrima.constData() + nazPrima.size() - 18);
    // The inserted record is expected to carry the same NumeroEstrazione as the record before it;
    // the date is what tells the two apart.
    QCOMPARE(nuovo.NumeroEstrazione, ultimo.NumeroEstrazione);
    QCOMPARE(nuovo.Giorno, qint16(22));
    QCOMPARE(int(nuovo.Numeri[4]), 90);
    RecordEstrazione r;
    r.leggiDa(f.lotto().constData() + lottoPrima.size());
    QCOMPARE(QStringLiteral("%1/%2/%3").arg(r.Giorno).arg(r.Mese).arg(r.Anno), QStringLiteral("22/8/2026"));
    QCOMPARE(int(r.numero(1, 1)), cifreRuote().left(2).toInt());
    verificaAggiornamento(f, vecchia, 10914, inizio, ini);
}

void TestArchivioModifica::eliminazioneArchivia()
{
    Finestra f;
    const QByteArray lottoPrima = f.lotto(), nazPrima = f.naz();
    const QByteArray ini = f.c.leggi(QStringLiteral("Impostazioni/Velmora.ini"));
    const qint32 inizio = App().EstrazioneIniziale;
    f.w<QScrollBar>("VScroll1")->setValue(7440);
    // Taken before the button is pressed: a deletion is carried out as soon as its question is
    // accepted, with no Command6 to follow.
    QPointer<Archivio> vecchia = f.a;
    f.premi("Command8");
    // The whole list is compared, so a second question or a warning would fail the test as well.
    QCOMPARE(f.c.dialoghi.testiMostrati(), QStringList{QStringLiteral("Eliminare estrazione N° 7440")});
    QByteArray atteso = lottoPrima, attesoN = nazPrima;
    // Draw 7440 leaves a gap in the middle of Lotto.dat and at the very start of Nazionale.dat;
    // the records after it move back by 106 and 18 bytes.
    atteso.remove(7439 * 106, 106);
    attesoN.remove(0, 18);
    QVERIFY(f.lotto() == atteso);
    QVERIFY(f.naz() == attesoN);
    verificaAggiornamento(f, vecchia, 10912, inizio, ini);
}

void TestArchivioModifica::rifiutiModifica_data()
{
    // The values of a row are matched to the columns by position, so a new column must be added at
    // the same place in all rows.
    QTest::addColumn<QString>("pulsante");
    QTest::addColumn<int>("n");
    QTest::addColumn<QString>("ruote");    // typed from Bari I ("" nothing)
    QTest::addColumn<QString>("nazionale"); // typed into the Nazionale row
    QTest::addColumn<int>("giorno");        // see scegliGiorno
    QTest::addColumn<QString>("messaggio");
    QTest::addColumn<bool>("resta");        // the edit goes on
    // Draw 7439 is the last one before the Nazionale records begin, so this tests the edge of the
    // range where insertions are allowed. The refusal comes when the button is pressed and no edit
    // starts.
    QTest::newRow("insert after 7439") << "Command5" << 7439 << "" << "" << -1
                                       << "Non è possibile inserire estrazioni prima dell'estrazione visualizzata" << false;
    // Together with eliminazioneArchivia this fixes the boundary: 7439 may not be deleted, 7440
    // may.
    QTest::newRow("delete 7439") << "Command8" << 7439 << "" << "" << -1
                                 << "Non è possibile eliminare estrazioni entro questa data" << false;
    QTest::newRow("delete 1") << "Command8" << 1 << "" << "" << -1 << "Non è possibile eliminare estrazioni entro questa data" << false;
    // Draw 1 was drawn on three wheels only: its "-" cells fail until numbers are typed.
    QTest::newRow("modify a draw with '-'") << "Command3" << 1 << "" << "" << -1 << Conforme << true;
    // Draw 7439 has all wheels: the Nazionale row takes no part; the date of another draw is refused.
    QTest::newRow("modify 7439 to the date of 7438") << "Command3" << 7439 << "" << "" << -2
                                                     << DataEsistente + QStringLiteral("\n\nL'estrazione N° 7439 del 27/04/2005 deve seguire "
                                                                                       "l'estrazione N° 7438 del 27/04/2005 e precedere "
                                                                                       "l'estrazione N° 7440 del 04/05/2005.")
                                                     << true;
    QTest::newRow("modify, repeat on a wheel") << "Command3" << 9000 << "1111" << "" << -1 << Conforme << true;
    QTest::newRow("modify, Nazionale repeat") << "Command3" << 9000 << "" << "0101" << -1 << Conforme << true;
    // The date is moved to a free day and the wheels are complete, which leaves the empty
    // Nazionale as the only reason to refuse.
    QTest::newRow("insert, empty Nazionale") << "Command5" << 9000 << cifreRuote() << "" << -3 << Conforme << true;
    // Nothing is changed and all the numbers are valid, so the save gets as far as its question;
    // the No must leave the edit open.
    QTest::newRow("No to the save") << "Command3" << 9000 << "" << "" << -1 << Salvare << true;
}

void TestArchivioModifica::rifiutiModifica()
{
    QFETCH(QString, pulsante);
    QFETCH(int, n);
    QFETCH(QString, ruote);
    QFETCH(QString, nazionale);
    QFETCH(int, giorno);
    QFETCH(QString, messaggio);
    QFETCH(bool, resta);
    Finestra f;
    const QByteArray lottoPrima = f.lotto(), nazPrima = f.naz();
    f.w<QScrollBar>("VScroll1")->setValue(n);
    f.premi(pulsante.toLatin1().constData());
    if (resta) {
        QCOMPARE(App().ArchivioOccupato, quint8(1));
        if (!ruote.isEmpty()) {
            f.griglia()->setCurrentCell(2, 1);
            QTest::keyClicks(f.griglia(), ruote);
        }
        if (!nazionale.isEmpty()) {
            f.nazionale()->setCurrentCell(0, 1);
            QTest::keyClicks(f.nazionale(), nazionale);
        }
        scegliGiorno(f, giorno, n);
        // The answer is set only now, after the edit has begun. Command3 asks a question of its
        // own, and an earlier No would have answered that one instead.
        if (messaggio == Salvare)
            f.c.dialoghi.risposte = {Risposta::No};
        // Copied after typing and before the save, to show that a refusal neither clears nor
        // restores the cells.
        const Importa::Celle prima = f.a->celle();
        f.premi("Command6");
        QVERIFY(f.a->celle().ruote == prima.ruote);
        QVERIFY(f.a->celle().nazionale == prima.nazionale);
        QCOMPARE(App().ArchivioOccupato, quint8(1));
        QVERIFY(f.a->ModificaInCorso);
        QCOMPARE(Finestre().trova(QStringLiteral("Archivio")), static_cast<QWidget *>(f.a));
    } else {
        // These rows are turned away before an edit begins, so the window must still be browsing,
        // with its scroll bar usable.
        QCOMPARE(App().ArchivioOccupato, quint8(0));
        QVERIFY(f.w<QScrollBar>("VScroll1")->isEnabled());
        QCOMPARE(f.c.dialoghi.registro.last().pulsanti, PulsantiMessaggio::OkAnnulla);
    }
    QCOMPARE(f.c.dialoghi.ultimo(), messaggio);
    QCOMPARE(f.lotto(), lottoPrima);
    QCOMPARE(f.naz(), nazPrima);
    QCOMPARE(App().TotaleEstrazioni, 10913);
}

// Every way of entering a draw refuses a date out of the archive's order before anything is written,
// naming the draw and the dates of the draws before and after it; the entry stays for a correction.
// (The archive ends with draws 10911 to 10913 of 18/08, 20/08 and 21/08/2026.)
void TestArchivioModifica::dataFuoriOrdine_data()
{
    QTest::addColumn<QString>("modo");
    QTest::addColumn<int>("n");       // the draw shown
    QTest::addColumn<int>("giorno");  // of August 2026; 0: the date the entry starts from
    QTest::addColumn<QString>("messaggio");
    QTest::addColumn<int>("anno");    // the year chosen before the day; 0: 2026
    // "uguale" is for a date equal to that of a neighbouring draw, "ordine" for one on the wrong
    // side of a neighbour without being equal to it.
    const QString uguale = QStringLiteral("La data inserità è una data gia esistente\nModificare la data dell'estrazione\n\n");
    const QString ordine = QStringLiteral("La data inserita non rispetta l'ordine delle estrazioni\nModificare la data dell'estrazione\n\n");
    const QString dopo10913 = QStringLiteral("L'estrazione N° 10914 del 21/08/2026 deve seguire l'estrazione N° 10913 del 21/08/2026.");
    // The clipboard text holds no date, so the entry keeps that of the last stored draw, 21/08,
    // which is refused for draw 10914.
    QTest::newRow("clipboard on the last draw's date") << "clipboard" << 10913 << 0 << uguale + dopo10913 << 0;
    QTest::newRow("web page of the last draw's date") << "web" << 10913 << 0 << uguale + dopo10913 << 0;
    // The last draw has none after it, so the message names only the one before.
    QTest::newRow("modify 10913 to 19/08") << "modify" << 10913 << 19
                                           << ordine + QStringLiteral("L'estrazione N° 10913 del 19/08/2026 deve seguire "
                                                                      "l'estrazione N° 10912 del 20/08/2026.") << 0;
    QTest::newRow("modify 10912 to 21/08") << "modify" << 10912 << 21
                                           << uguale + QStringLiteral("L'estrazione N° 10912 del 21/08/2026 deve seguire l'estrazione "
                                                                      "N° 10911 del 18/08/2026 e precedere l'estrazione N° 10913 del "
                                                                      "21/08/2026.") << 0;
    QTest::newRow("insert after 10911 on its date") << "insert" << 10911 << 0
                                                    << uguale + QStringLiteral("L'estrazione N° 10912 del 18/08/2026 deve seguire "
                                                                               "l'estrazione N° 10911 del 18/08/2026 e precedere "
                                                                               "l'estrazione N° 10913 del 20/08/2026.") << 0;
    // The numbers are those after the insertion: the new draw becomes 10912 and the old 10912 of
    // 20/08 moves to 10913. 21/08 lies beyond that neighbour without being equal to it, hence
    // "ordine".
    QTest::newRow("insert after 10911 on 21/08") << "insert" << 10911 << 21
                                                 << ordine + QStringLiteral("L'estrazione N° 10912 del 21/08/2026 deve seguire "
                                                                            "l'estrazione N° 10911 del 18/08/2026 e precedere "
                                                                            "l'estrazione N° 10913 del 20/08/2026.") << 0;
    // A date in the future, from every way a draw comes in.
    const QString futura = QStringLiteral("La data inserita non può essere posteriore alla data di oggi\nModificare la data "
                                          "dell'estrazione\n\nL'estrazione N° %1 porta la data 01/08/2036, oggi è il ")
                         + OggiDelleProve.toString(QStringLiteral("dd/MM/yyyy."));
    // 2036 is the last year in the list, ten after 2026. The date does follow the last draw, so
    // the order is kept and only the comparison with today can refuse it.
    QTest::newRow("by hand on 01/08/2036") << "hand" << 10913 << 1 << futura.arg(10914) << 2036;
    QTest::newRow("clipboard on 01/08/2036") << "clipboard" << 10913 << 1 << futura.arg(10914) << 2036;
    QTest::newRow("web page, then 01/08/2036") << "web" << 10913 << 1 << futura.arg(10914) << 2036;
    QTest::newRow("modify 10913 to 01/08/2036") << "modify" << 10913 << 1 << futura.arg(10913) << 2036;
    QTest::newRow("insert after 10913 on 01/08/2036") << "insert" << 10913 << 1 << futura.arg(10914) << 2036;
}

void TestArchivioModifica::dataFuoriOrdine()
{
    QFETCH(QString, modo);
    QFETCH(int, n);
    QFETCH(int, giorno);
    QFETCH(QString, messaggio);
    QFETCH(int, anno);
    // Replaces the lookup of the machine's own address. With only the loopback the web button
    // reports a connection error and sends no request, so without this the test would depend on
    // the network.
    impostaIndirizzoLocale([] { return QStringLiteral("192.0.2.10"); });
    ServerProva server;
    QByteArray pagina = "ESTRAZIONE DEL 21/08/2026\n";
    QString appunti;
    // Wheel w (from 0) gets the numbers w * 5 + 1 to w * 5 + 5, that is 1 to 50 with no repeats,
    // and the Nazionale 51 to 55. The numbers are thus valid and only the date can be refused.
    // NomiRuote counts wheels from 1, hence w + 1.
    for (int w = 0; w < 10; ++w) {
        pagina += QByteArray(NomiRuote[w + 1]).toUpper();
        appunti += QString::fromLatin1(NomiRuote[w + 1]).toUpper();
        for (int p = 1; p <= 5; ++p) {
            pagina += " " + QByteArray::number(w * 5 + p);
            appunti += QStringLiteral(" %1").arg(w * 5 + p);
        }
        pagina += "\n";
        appunti += QLatin1Char('\n');
    }
    pagina += "NAZIONALE 51 52 53 54 55\n";
    appunti += QStringLiteral("NAZIONALE 51 52 53 54 55");
    server.pagine.insert("/ultima", {200, pagina});
    Finestra f;
    const QByteArray lottoPrima = f.lotto(), nazPrima = f.naz();
    App().LinkWeb[0] = server.indirizzo("/ultima");
    f.c.appunti.contenuto = appunti;
    f.w<QScrollBar>("VScroll1")->setValue(n);
    // Edits of the archive are saved with Command6, new draws with "Salva"; the branches below
    // switch the button where needed.
    const char *salva = "Command6";
    if (modo == QLatin1String("hand")) {
        f.premi("Inserisci");
        f.digitaEstrazione();
        salva = "Salva";
    } else if (modo == QLatin1String("clipboard")) {
        f.premi("ClipB");
        salva = "Salva";
    } else if (modo == QLatin1String("web")) {
        f.premi("web");
        salva = "Salva";
    } else if (modo == QLatin1String("modify")) {
        f.premi("Command3");
    } else {
        f.premi("Command5");
        f.digitaEstrazione();
    }
    // Put back before the first check of this function: a failed check returns at once and would
    // leave the replacement in force for the tests that follow.
    impostaIndirizzoLocale({});
    // The year goes first because choosing it resets the day to 1; the month stays August, which
    // the next check confirms.
    if (anno)
        f.combo(2)->setCurrentIndex(f.combo(2)->findText(QString::number(anno)));
    if (giorno)
        f.combo(0)->setCurrentIndex(giorno - 1);
    QCOMPARE(QStringLiteral("%1/%2").arg(f.combo(1)->currentText(), f.combo(2)->currentText()),
             QStringLiteral("08/%1").arg(anno ? anno : 2026));
    const Importa::Celle prima = f.a->celle();
    QVERIFY(!prima.ruote[49].isEmpty() && !prima.nazionale[4].isEmpty()); // a whole draw, typed, stored or read
    // Drops the questions asked while the entry was opened, such as the one about the date of the
    // web page, so that the checks below see only what the save shows.
    f.c.dialoghi.registro.clear();
    f.premi(salva);
    QCOMPARE(f.c.dialoghi.ultimo(), messaggio);
    QCOMPARE(f.c.dialoghi.registro.last().icona, IconaMessaggio::Avviso);
    // Nothing written; the entry, its date and every cell are still there.
    QCOMPARE(f.lotto(), lottoPrima);
    QCOMPARE(f.naz(), nazPrima);
    QCOMPARE(App().TotaleEstrazioni, 10913);
    QCOMPARE(App().ArchivioOccupato, quint8(1));
    QCOMPARE(Finestre().trova(QStringLiteral("Archivio")), static_cast<QWidget *>(f.a));
    QVERIFY(f.a->celle().ruote == prima.ruote);
    QVERIFY(f.a->celle().nazionale == prima.nazionale);
    QVERIFY(f.combo(0)->isVisible());
    // For a new draw this shows that the date is checked before the user is asked whether to
    // archive.
    QVERIFY(!f.c.dialoghi.testiMostrati().contains(Archiviare));
}

void TestArchivioModifica::annullaModificaEPulsantiInattivi()
{
    Finestra f;
    // While browsing, "Salva Modifica" and "Annulla Modifica" do nothing.
    f.w<QScrollBar>("VScroll1")->setValue(500);
    f.premi("Command6");
    f.premi("Command4");
    QVERIFY(f.c.dialoghi.registro.isEmpty());
    QCOMPARE(f.w<QLabel>("Label1")->text(), QStringLiteral("500"));
    // "Modifica Estrazione", No: nothing changes.
    f.c.dialoghi.risposte = {Risposta::No};
    f.premi("Command3");
    QCOMPARE(App().ArchivioOccupato, quint8(0));
    QVERIFY(f.combo(0)->isHidden());
    // Modify draw 500, type, then "Annulla Modifica": browsing again on the last draw, nothing written.
    const QByteArray lottoPrima = f.lotto();
    // The No given above was used up by the previous press, so this time the question is accepted
    // and the edit starts.
    f.premi("Command3");
    QTest::keyClicks(f.griglia(), QStringLiteral("4455"));
    f.premi("Command4");
    QCOMPARE(App().ArchivioOccupato, quint8(0));
    QVERIFY(!f.a->ModificaInCorso);
    // Cancelling returns to the last draw, not to draw 500 which was being modified.
    QCOMPARE(f.w<QLabel>("Label1")->text(), QStringLiteral("10913"));
    QVERIFY(f.combo(0)->isHidden());
    QVERIFY(!f.griglia()->isEnabled());
    for (const char *b : {"Command3", "Command5", "Command8", "Command4", "Command6", "Inserisci"})
        QVERIFY2(f.w<QPushButton>(b)->isEnabled(), b);
    QVERIFY(f.w<QScrollBar>("VScroll1")->isEnabled());
    QCOMPARE(f.lotto(), lottoPrima);
    // While modifying, the main window refuses to close.
    f.premi("Command3");
    f.c.dialoghi.risposte = {Risposta::No};
    // close() returns false when the window ignores the request; the queued No makes it do so, and
    // the edit survives.
    QVERIFY(!f.principale->close());
    QCOMPARE(App().ArchivioOccupato, quint8(1));
}

void TestArchivioModifica::eliminaDuranteModifica()
{
    Finestra f;
    const QByteArray lottoPrima = f.lotto(), nazPrima = f.naz();
    f.w<QScrollBar>("VScroll1")->setValue(9000);
    f.premi("Command3");
    f.griglia()->setCurrentCell(2, 1);
    QTest::keyClicks(f.griglia(), QStringLiteral("90"));
    // "Elimina Estrazione", Yes, then No to "Vuoi continuare?": the modification goes on.
    f.c.dialoghi.risposte = {Risposta::Si, Risposta::No};
    // The two answers are used in order: Yes to the deletion, No to losing the data entered.
    f.premi("Command8");
    QCOMPARE(f.c.dialoghi.ultimo(), QStringLiteral("Attenzione:i dati che hai inserito andranno persi !\nVuoi continuare?"));
    QVERIFY(!f.w<QPushButton>("Command3")->isEnabled() && !f.w<QPushButton>("Command8")->isEnabled());
    QCOMPARE(f.lotto(), lottoPrima);
    // Saving still replaces draw 9000; no draw is added or removed.
    RecordEstrazione r;
    r.leggiDa(recordDi(lottoPrima, 9000, 106).constData());
    const bool ripetuto = [&] { for (int p = 2; p <= 5; ++p) if (r.numero(p, 1) == 90) return true; return false; }();
    if (ripetuto)
        QSKIP("Bari of draw 9000 already holds 90");
    r.setNumero(1, 1, 90);
    f.premi("Command6");
    // The same size shows that the save still replaces a record, although Command8 was pressed
    // during the edit.
    QCOMPARE(f.lotto().size(), lottoPrima.size());
    QCOMPARE(recordDi(f.lotto(), 9000, 106), [&] { QByteArray b(106, '\0'); r.scriviIn(b.data()); return b; }());
    QCOMPARE(f.naz(), nazPrima);
    QCOMPARE(App().TotaleEstrazioni, 10913);
}

void TestArchivioModifica::guastoDallaFinestra()
{
    if (Conferma *c = Conferma::corrente())
        c->close();
    Finestra f;
    const QByteArray lottoPrima = f.lotto(), nazPrima = f.naz();
    f.w<QScrollBar>("VScroll1")->setValue(8000);
    // The second replacement fails: Lotto.dat, already replaced, is brought back.
    FileSicuro::impostaGuasto([](const QString &p) { return !p.endsWith(QLatin1String("/Nazionale.dat")); });
    // The hook returns false for the path that is to fail, here Nazionale.dat. Lotto.dat is
    // replaced first, so passing the checks takes a real restore, not just an early stop.
    f.premi("Command8");
    // Removed before the checks, so that a failed one cannot leave the fault active for later
    // tests.
    FileSicuro::impostaGuasto(nullptr);
    QVERIFY(f.lotto() == lottoPrima);
    QVERIFY(f.naz() == nazPrima);
    QVERIFY(f.c.dialoghi.ultimo().startsWith(QStringLiteral("Operazione non riuscita: l'archivio non è stato modificato.")));
    QCOMPARE(f.c.dialoghi.registro.last().icona, IconaMessaggio::Errore);
    // The window stays, browsing the last draw; nothing is busy, the main window is usable.
    QCOMPARE(Finestre().trova(QStringLiteral("Archivio")), static_cast<QWidget *>(f.a));
    QCOMPARE(App().ArchivioOccupato, quint8(0));
    QCOMPARE(App().TotaleEstrazioni, 10913);
    QCOMPARE(f.w<QLabel>("Label1")->text(), QStringLiteral("10913"));
    QVERIFY(f.principale->isEnabled());
    QVERIFY(!confermaVisibile());
    // A modification whose temporary file cannot be written: the same.
    f.w<QScrollBar>("VScroll1")->setValue(8000);
    // The failed deletion left the window on the last draw, so draw 8000 had to be selected again
    // before this edit starts.
    f.premi("Command3");
    // This fault strikes earlier, while the temporary copy is written, when no archive file has
    // been replaced yet.
    FileSicuro::impostaGuasto([](const QString &p) { return !p.endsWith(QLatin1String("/LottoTemp")); });
    f.premi("Command6");
    FileSicuro::impostaGuasto(nullptr);
    QVERIFY(f.lotto() == lottoPrima);
    QVERIFY(f.naz() == nazPrima);
    // A failed write ends the edit, whereas a refused date or number leaves ArchivioOccupato at 1
    // for a correction.
    QCOMPARE(App().ArchivioOccupato, quint8(0));
    QVERIFY(!QFile::exists(f.c.percorso(QStringLiteral("Archivio/LottoTemp"))));
}

// The class uses Q_OBJECT inside a .cpp file, so its moc code has to be included after it; without
// that include the meta-object is undefined and the test does not link.
ZENTROVA_TEST_MAIN(TestArchivioModifica)
#include "test_archivio_modifica.moc"
