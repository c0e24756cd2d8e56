// The system window's slip tab over a real development: "Gioca Sistema" lists the developed columns
// (hand edits included) and "Stampa " prints each on a slip of its own, then the summary.
#include "Azioni.h"
#include "ProvaFinestre.h"
#include "CartellaProva.h"
#include "ProgrammiEsterni.h"
#include "core/ElaborazioneInCorso.h"
#include "core/Loading.h"
#include "core/RegistroFinestre.h"
#include "core/Sottosistemi.h"
#include "core/Stato.h"
#include "slips/SchedinaSistema.h"
#include "systems/Ortogonali10elotto.h"
#include "systems/SviluppoModel.h"
#include "slips/ModelloSchedina.h"
#include "ui/StampaQt.h"
#include "ui/Stampante.h"
#include "StampaProva.h"
#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QMainWindow>
#include <QPointer>
#include <QTemporaryDir>
#include <QTimer>
#include <QMdiArea>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

namespace {
// The numbers of a development line as the user reads them: after the first ">", joined by "-".
QVector<int> numeriDellaRiga(const QString &riga)
{
    QVector<int> out;
    // With no ">" in the line, indexOf gives -1 and mid(0) keeps the whole text. A piece that is
    // not a number becomes 0 rather than being dropped, so the size of the result counts the
    // pieces: "3> 1-2-3" gives {1, 2, 3}.
    for (const QString &p : riga.mid(riga.indexOf(QLatin1Char('>')) + 1).split(QLatin1Char('-')))
        out << p.trimmed().toInt();
    return out;
}
} // namespace

// Tests that install a printer pass the address of a local object to impostaStampante, and set it
// back to nullptr at their end, before that object goes out of scope. A new test that prints has
// to do the same.
class TestSistemiSchedina : public ProvaFinestre
{
    Q_OBJECT
    std::unique_ptr<QMainWindow> m_principale;

    // Finds the slip tab by its type, not by object name. The result is null when the window has
    // no such child, and in() dereferences it without a check.
    static SchedinaSistema *tab(QWidget *w) { return w->findChild<SchedinaSistema *>(); }
    // The search starts at the slip tab, so a control of the same name elsewhere in the window is
    // not found. A wrong name or a wrong type T gives a null pointer.
    template <class T> static T *in(QWidget *w, const char *nome)
    {
        return tab(w)->findChild<T *>(QLatin1String(nome));
    }
    // The click is delivered synchronously: the call returns when the button's handler has
    // finished, including any events it processed meanwhile. Jobs and messages can therefore be
    // checked on the next line.
    static void premiStampa(QWidget *w) { QTest::mouseClick(in<QPushButton>(w, "Command8"), Qt::LeftButton); }

private slots:
    void initTestCase()
    {
        // The tests create windows by their registered name, so the registration has to come
        // before the first of them.
        registraFinestreSistemi(Finestre());
        m_principale = cornicePrincipale();
    }
    void cleanupTestCase() { m_principale.reset(); }

    void sviluppoSuSchedine()
    {
        CartellaProva c(CartellaProva::ArchivioVuoto);
        StampaRegistrata stampa;
        impostaStampante(&stampa);
        // Both lists grow by one entry together, before the window that goes with them is created.
        App().SistemiLiberi.append(0);
        App().FinestreSistema.append(nullptr);
        auto *w = qobject_cast<Ortogonali10elotto *>(Finestre().crea(QStringLiteral("Ortogonali10elotto")));
        QVERIFY(w);
        w->setProperty("Tag", QStringLiteral("1"));
        w->setWindowTitle(QStringLiteral("Sistema 10eLotto 1"));
        Finestre().aggiungiFiglia(w);
        auto *griglia = w->findChild<QTableWidget *>(QStringLiteral("MSFlexGrid1"));
        // Number n maps to a cell of a grid ten columns wide, with row and column 0 skipped: 1 to
        // 10 fall in row 1, and 11 gives row 2, column 1. The signal is emitted directly, so no
        // cell has to be visible or hit by the mouse.
        for (int n = 1; n <= 11; ++n)
            emit griglia->cellClicked((n - 1) / 10 + 1, (n - 1) % 10 + 1);
        QTest::mouseClick(w->findChild<QPushButton *>(QStringLiteral("Command4")), Qt::LeftButton); // Elabora
        // Eleven numbers taken ten at a time: C(11,10) = 11 columns.
        QCOMPARE(w->colonneSviluppate().righe(), 11);

        // The answer has to be in place before the click, because the question is asked while the
        // click is still being handled.
        c.dialoghi.risposte = {Risposta::Ok};
        QTest::mouseClick(w->findChild<QPushButton *>(QStringLiteral("Command5")), Qt::LeftButton); // Gioca Sistema
        QCOMPARE(w->SSTab1->currentIndex(), 3);
        auto *elenco = w->findChild<QComboBox *>(QStringLiteral("Combo6"));
        QVERIFY(elenco);
        QCOMPARE(elenco->count(), 12); // "TUTTE" and one slip per column
        // Entry 0 is "TUTTE", so the index in this list equals the slip number.
        QCOMPARE(elenco->itemText(11), QStringLiteral("Scheda N° 11"));

        QTest::mouseClick(w->findChild<QPushButton *>(QStringLiteral("Command8")), Qt::LeftButton); // Stampa
        QCOMPARE(stampa.lavori.size(), 1);
        const LavoroRegistrato &lavoro = *stampa.lavori.first();
        QVERIFY(lavoro.finito);
        // Eleven slips and the summary page.
        QCOMPARE(lavoro.pagine, 12);
        // Pages are counted from 1 here, so the summary after eleven slips is page 12.
        const QStringList riepilogo = lavoro.testiDellaPagina(12);
        QVERIFY2(riepilogo.contains(QStringLiteral("1-2-3-4-5")), qPrintable(riepilogo.join(QLatin1Char('|'))));
        // QStringList::contains compares whole elements, so "11" has to stand as a text of its
        // own; a longer text with 11 inside it would not match.
        QVERIFY(riepilogo.contains(QStringLiteral("11")));

        // A new development empties the slip list.
        c.dialoghi.risposte.clear();
        QTest::mouseClick(w->findChild<QPushButton *>(QStringLiteral("Command4")), Qt::LeftButton);
        QCOMPARE(elenco->count(), 0);
        impostaStampante(nullptr);
        w->close();
    }

    // C(13,10) = 286 columns through the real window: the PDF of all slips, of an interval, and the
    // dots of a rasterised page where the slip model puts them.
    void integrale13InPdf()
    {
        CartellaProva c(CartellaProva::ArchivioVuoto);
        // Marker size and margins are fixed because dot positions on the printed page are measured
        // further down.
        App().DimensioneMarcatore = QStringLiteral("15");
        App().MargineSuperiore = QStringLiteral("1269");
        App().MargineSinistro = -28;
        QTemporaryDir dir;
        StampaPdf pdf(dir.path());
        // This is the resolution of the PDF printer; the page is rasterised later at 150 dpi,
        // independently of it.
        pdf.dpi = 300;
        impostaStampante(&pdf);
        const QVector<int> numeri{3, 8, 14, 22, 29, 37, 45, 51, 60, 68, 75, 83, 90};
        Ortogonali10elotto *w = sistemaSviluppatoInCornice(numeri);
        QVERIFY(w);
        QCOMPARE(w->colonneSviluppate().righe(), 286);
        const QString costo = w->findChild<QLabel *>(QStringLiteral("Label10"))->text();
        // An empty cost would let the summary check below pass on the bare words "Costo sistema:",
        // so it is excluded here.
        QVERIFY(!costo.isEmpty());

        c.dialoghi.risposte = {Risposta::Ok};
        QTest::mouseClick(w->findChild<QPushButton *>(QStringLiteral("Command5")), Qt::LeftButton);
        // 286 slips and the "TUTTE" entry.
        QCOMPARE(in<QComboBox>(w, "Combo6")->count(), 287);
        QCOMPARE(in<QLabel>(w, "Label16")->text(), QStringLiteral("Sistema pronto per la stampa"));

        premiStampa(w); // "TUTTE"
        // The whole run goes into a single file, with the summary as page 287.
        QCOMPARE(pdf.file.size(), 1);
        QCOMPARE(pagineDelPdf(pdf.file[0]), 287);
        // pdftotext puts a form feed after each page, so splitting on it gives one piece per page
        // and a last piece after the final form feed. That is why the check below asks for at
        // least 287 pieces, not exactly 287.
        const QStringList pagine = eseguiProgramma(QStringLiteral("pdftotext"),
                                                   {QStringLiteral("-layout"), pdf.file[0], QStringLiteral("-")})
                                       .split(QLatin1Char('\f'));
        QVERIFY(pagine.size() >= 287);
        // Slip k is piece k - 1. Its extracted text is just the slip number, since the marks are
        // drawn as dots and not as characters.
        for (int k = 1; k <= 286; ++k)
            QCOMPARE(pagine[k - 1].trimmed(), QString::number(k));
        const QString riepilogo = pagine[286];
        // The thirteen numbers are listed in groups of five, five and three.
        for (const char *riga : {"Numeri in gioco:", "3-8-14-22-29", "37-45-51-60-68", "75-83-90"})
            QVERIFY2(riepilogo.contains(QLatin1String(riga)), qPrintable(riepilogo));
        // The text extraction spaces words by the font's widths: compare the words.
        QVERIFY2(riepilogo.simplified().contains((QStringLiteral("Costo sistema: ") + costo).simplified()), qPrintable(riepilogo));
        // A print that ran to its end leaves no marks in the model and clears the status text.
        QCOMPARE(tab(w)->modello().Quantita, 0);
        QCOMPARE(in<QLabel>(w, "Label16")->text(), QString());

        // Interval 2..2: one page headed 2 with the dots of line 2.
        in<QCheckBox>(w, "Check1")->click();
        // The interval lists have no "TUTTE" entry, so index 1 is slip 2, unlike in Combo6.
        in<QComboBox>(w, "Combo7_0")->setCurrentIndex(1);
        in<QComboBox>(w, "Combo7_1")->setCurrentIndex(1);
        premiStampa(w);
        QCOMPARE(pdf.file.size(), 2);
        // An interval prints its slips without the summary page.
        QCOMPARE(pagineDelPdf(pdf.file[1]), 1);
        QCOMPARE(eseguiProgramma(QStringLiteral("pdftotext"), {pdf.file[1], QStringLiteral("-")}).trimmed(),
                 QStringLiteral("2"));
        SviluppoModel *testo = w->findChild<VistaSviluppo *>(QStringLiteral("Testo"))->modello();
        // Model rows count from 0: row 1 is the second line, the one slip 2 must show.
        const QVector<int> colonna = numeriDellaRiga(testo->data(testo->index(1), Qt::DisplayRole).toString());
        QCOMPARE(colonna.size(), 10);

        const int dpi = 150;
        const QString base = dir.filePath(QStringLiteral("pagina"));
        // With -singlefile pdftoppm writes base.png without adding a page number to the name,
        // which is the name loaded next.
        eseguiProgramma(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-png"),
                                                     QStringLiteral("-singlefile"), pdf.file[1], base});
        const QImage img(base + QStringLiteral(".png"));
        QVERIFY(!img.isNull());
        const schedina::Parametri p = schedina::ParametriSistema();
        QCOMPARE(p.FX, 565.0);
        QCOMPARE(p.FY, 569.0);
        for (int n : colonna) {
            // The result is dereferenced unchecked, which relies on the numbers read from the line
            // having a box on the slip.
            const QPointF cc = *schedina::CentroCasella(n);
            const QPointF q = schedina::PosizioneStampa(cc.x(), cc.y(), p);
            // Print positions are in 1/1440 inch. Dividing by 1440 gives inches and multiplying by
            // the resolution gives pixels: 720 becomes 0.5 inch, then pixel 75 at 150 dpi.
            const QPointF atteso(q.x() / 1440 * dpi, q.y() / 1440 * dpi);
            double sx = 0, sy = 0, peso = 0;
            // The search covers 25 by 25 pixels around the expected centre, enough to hold the dot
            // and a small displacement.
            for (int y = int(atteso.y()) - 12; y <= int(atteso.y()) + 12; ++y)
                for (int x = int(atteso.x()) - 12; x <= int(atteso.x()) + 12; ++x) {
                    // Darkness serves as weight, from 0 for white to 1 for black, so the sums give
                    // the centre of gravity of the ink and grey edge pixels count in part.
                    const double nero = 1.0 - qGray(img.pixel(x, y)) / 255.0;
                    // Half a pixel is added because pixel x covers x to x + 1; without it the
                    // measured centre would sit half a pixel too far left and too high.
                    sx += (x + 0.5) * nero;
                    sy += (y + 0.5) * nero;
                    peso += nero;
                }
            // This proves that ink was found, and it also keeps the division by peso on the next
            // line away from zero.
            QVERIFY2(peso > 50, qPrintable(QString::number(n)));
            // One pixel of tolerance at 150 dpi is 1/150 inch.
            QVERIFY2(QLineF(QPointF(sx / peso, sy / peso), atteso).length() <= 1.0, qPrintable(QString::number(n)));
        }
        impostaStampante(nullptr);
        w->close();
    }

    // What the user sees and edits in the development text is what the slips show and print.
    void modificheAMano()
    {
        CartellaProva c(CartellaProva::ArchivioVuoto);
        App().DimensioneMarcatore = QStringLiteral("15");
        App().MargineSuperiore = QStringLiteral("1269");
        App().MargineSinistro = -28;
        StampaRegistrata stampa;
        impostaStampante(&stampa);
        Ortogonali10elotto *w = sistemaSviluppatoInCornice({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11});
        QVERIFY(w);
        SviluppoModel *testo = w->findChild<VistaSviluppo *>(QStringLiteral("Testo"))->modello();
        const QString riga3 = testo->data(testo->index(2), Qt::DisplayRole).toString();
        // The prefix up to and including ">" is kept, as the numbers are read from what follows
        // it.
        const QString nuova = riga3.left(riga3.indexOf(QLatin1Char('>')) + 1) +
                              QStringLiteral(" 81-82-83-84-85-86-87-88-89-90");
        QVERIFY(testo->setData(testo->index(2), nuova, Qt::EditRole));

        c.dialoghi.risposte = {Risposta::Ok};
        QTest::mouseClick(w->findChild<QPushButton *>(QStringLiteral("Command5")), Qt::LeftButton);
        auto *elenco = in<QComboBox>(w, "Combo6");
        elenco->setCurrentIndex(3);
        // Held by reference, so the later checks on m see the marks added after this point without
        // fetching the model again.
        ModelloSchedina &m = tab(w)->modello();
        QCOMPARE(m.Quantita, 10);
        // The point arrays are used from index 1, and 80 + k runs through the typed numbers 81 to
        // 90.
        for (int k = 1; k <= 10; ++k)
            QCOMPARE(QPointF(m.PuntoX[k], m.PuntoY[k]), *schedina::CentroCasella(80 + k));
        // An urn number marked after the selection prints with the slip.
        QVERIFY(in<QPushButton>(w, "Command9_0"));
        in<QPushButton>(w, "Command9_0")->click();
        QCOMPARE(m.Quantita, 11);
        premiStampa(w);
        QCOMPARE(stampa.lavori.size(), 1);
        const LavoroRegistrato &uno = *stampa.lavori[0];
        QVERIFY(uno.finito);
        QCOMPARE(uno.pagine, 1);
        // The page carries the slip number as its one text, with a leading blank, and no summary
        // follows a single slip.
        QCOMPARE(uno.testiDellaPagina(1), QStringList{QStringLiteral(" 3")});
        int punti = 0;
        // The comparison adds 1 for each dot and 0 for other elements. The total must equal the
        // marks in the model, here ten from the line and one from the urn.
        for (const ElementoStampa &e : uno.dellaPagina(1))
            punti += e.tipo == ElementoStampa::Punto;
        QCOMPARE(punti, m.Quantita);

        // A line edited to eleven numbers: the slip is refused, and printing all cancels the job; the
        // window and its development stay.
        QVERIFY(testo->setData(testo->index(4), riga3.left(riga3.indexOf(QLatin1Char('>')) + 1) +
                                                    QStringLiteral(" 1-2-3-4-5-6-7-8-9-10-11"),
                               Qt::EditRole));
        // The log is emptied so that the message checked below can come from nothing but the
        // selection of slip 5.
        c.dialoghi.registro.clear();
        // The line is read when its slip is selected, so the error appears here, before any print
        // is requested.
        elenco->setCurrentIndex(5);
        QCOMPARE(c.dialoghi.ultimo(), QStringLiteral("Problemi durante l'operazione di Stampa"));
        QCOMPARE(c.dialoghi.registro.last().icona, IconaMessaggio::Errore);
        // A refused slip unloads the whole list, not just that entry, which is why "Gioca Sistema"
        // is pressed again before the next print.
        QVERIFY(!tab(w)->schedineCaricate());
        QCOMPARE(in<QLabel>(w, "Label16")->text(), QString());

        c.dialoghi.risposte = {Risposta::Ok};
        QTest::mouseClick(w->findChild<QPushButton *>(QStringLiteral("Command5")), Qt::LeftButton);
        c.dialoghi.registro.clear();
        // The run over all slips meets the bad line on the way; its job is recorded as the second
        // one and marked as cancelled.
        premiStampa(w);
        QCOMPARE(stampa.lavori.size(), 2);
        QVERIFY(stampa.lavori[1]->annullato);
        QCOMPARE(c.dialoghi.ultimo(), QStringLiteral("Problemi durante l'operazione di Stampa"));
        QVERIFY(w->isVisible());
        QCOMPARE(w->colonneSviluppate().righe(), 11);
        impostaStampante(nullptr);
        w->close();
    }

    // C(22,10) = 646646 columns: the lists hold every slip and the last one draws the last line.
    void sviluppoGrande()
    {
        CartellaProva c(CartellaProva::ArchivioVuoto);
        QVector<int> numeri;
        for (int n = 1; n <= 22; ++n)
            numeri << n * 4;
        Ortogonali10elotto *w = sistemaSviluppatoInCornice(numeri);
        QVERIFY(w);
        QCOMPARE(w->colonneSviluppate().righe(), 646646);
        c.dialoghi.risposte = {Risposta::Ok};
        QTest::mouseClick(w->findChild<QPushButton *>(QStringLiteral("Command5")), Qt::LeftButton);
        auto *elenco = in<QComboBox>(w, "Combo6");
        QCOMPARE(elenco->count(), 646647);
        QCOMPARE(elenco->itemText(0), QStringLiteral("TUTTE"));
        QCOMPARE(elenco->itemText(646646), QStringLiteral("Scheda N° 646646"));
        QCOMPARE(in<QComboBox>(w, "Combo7_1")->count(), 646646);
        QCOMPARE(in<QComboBox>(w, "Combo7_1")->itemText(0), QStringLiteral("Scheda N° 1"));

        // The click that opens the list selects nothing, even when its release comes after the list
        // is up and the pointer lies over a slip; the next click selects.
        QVERIFY(QTest::qWaitForWindowExposed(elenco->window()));
        // The press alone opens the list; the release is sent separately so that it can land on
        // the popup.
        QTest::mousePress(elenco, Qt::LeftButton, {}, QPoint(10, elenco->height() / 2));
        QAbstractItemView *vista = elenco->view();
        QVERIFY(vista->isVisible());
        // A short pause lets events run, so the release is handled after the popup is up.
        QTest::qWait(5);
        // Row 5 of the list is slip 5. The rectangle is in viewport coordinates, hence the mouse
        // events go to the viewport.
        const QPoint sullaQuinta = vista->visualRect(elenco->model()->index(5, 0)).center();
        QTest::mouseMove(vista->viewport(), sullaQuinta);
        QTest::mouseRelease(vista->viewport(), Qt::LeftButton, {}, sullaQuinta);
        QCOMPARE(elenco->currentIndex(), 0);
        QVERIFY(vista->isVisible());
        QTest::mouseClick(vista->viewport(), Qt::LeftButton, {}, sullaQuinta);
        QCOMPARE(elenco->currentIndex(), 5);
        QVERIFY(!vista->isVisible());

        elenco->setCurrentIndex(646646);
        SviluppoModel *testo = w->findChild<VistaSviluppo *>(QStringLiteral("Testo"))->modello();
        // Slip 646646 belongs to model row 646645, since slips count from 1 and rows from 0.
        const QVector<int> ultima = numeriDellaRiga(testo->data(testo->index(646645), Qt::DisplayRole).toString());
        const ModelloSchedina &m = tab(w)->modello();
        QCOMPARE(m.Quantita, 10);
        for (int k = 1; k <= 10; ++k)
            QCOMPARE(QPointF(m.PuntoX[k], m.PuntoY[k]), *schedina::CentroCasella(ultima[k - 1]));
        w->close();
    }

    // Closing the window while its slips print asks whether to stop the print; answered No, the run
    // ends whole and the window stays.
    void chiusuraDuranteLaStampa()
    {
        CartellaProva c(CartellaProva::ArchivioVuoto);
        StampaRegistrata stampa;
        impostaStampante(&stampa);
        Ortogonali10elotto *w = sistemaSviluppatoInCornice({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11});
        QVERIFY(w);
        c.dialoghi.risposte = {Risposta::Ok};
        QTest::mouseClick(w->findChild<QPushButton *>(QStringLiteral("Command5")), Qt::LeftButton);
        // QPointer becomes null if the window is destroyed, so survival can be tested without
        // touching a dangling pointer.
        QPointer<QWidget> guardia(w);
        QWidget *sub = w->parentWidget();
        // The timer fires once events are processed, which happens inside the print run because
        // premiStampa does not return before the run ends. Using sub as context drops the call if
        // sub is destroyed first.
        QTimer::singleShot(0, sub, [sub] { sub->close(); });
        c.dialoghi.risposte = {Risposta::No};
        c.dialoghi.registro.clear();
        premiStampa(w);
        // A window scheduled with deleteLater would still exist at this point. Flushing the
        // deferred deletions makes the check on guardia meaningful.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(guardia);
        // Comparing the whole list also proves that the question is asked once and that no other
        // message appears.
        QCOMPARE(c.dialoghi.testiMostrati(), QStringList{QStringLiteral("Interrompere la stampa?")});
        QCOMPARE(stampa.lavori.size(), 1);
        QVERIFY(stampa.lavori[0]->finito);
        QCOMPARE(stampa.lavori[0]->pagine, 12);
        // Once the run is over the window closes as usual.
        QVERIFY(sub->close());
        impostaStampante(nullptr);
    }

    // "Stampa" with TUTTE (286 slips) or with an interval (slips 10 to 210) as long work, stopped with
    // the progress window's stop button half-way: the job cancelled, a PDF being written removed and
    // an earlier file of that name kept, the slip reached in the message; the list stays for the next
    // print, which runs to its end.
    void stampaInterrotta_data()
    {
        QTest::addColumn<bool>("pdf");
        QTest::addColumn<bool>("intervallo");
        QTest::addColumn<bool>("esc"); // stopped by Esc, given to the window that has the keyboard
        QTest::newRow("tutte, stampante") << false << false << false;
        QTest::newRow("tutte, pdf su un file esistente") << true << false << false;
        QTest::newRow("intervallo, stampante") << false << true << false;
        QTest::newRow("tutte, Esc") << false << false << true;
        QTest::newRow("intervallo, Esc") << false << true << true;
    }
    void stampaInterrotta()
    {
        QFETCH(bool, pdf);
        QFETCH(bool, intervallo);
        QFETCH(bool, esc);
        CartellaProva c(CartellaProva::ArchivioVuoto);
        StampaRegistrata registrata;
        // Declared before sistema, which keeps its address, so it is destroyed after it.
        CodeScritte nessunaCoda;
        StampanteSistema sistema;
        sistema.code = &nessunaCoda;
        // The cast gives both arms of the conditional the common base type; pointers to two
        // unrelated derived classes would not compile.
        impostaStampante(pdf ? static_cast<ServizioStampa *>(&sistema) : &registrata);
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("schedine.pdf"));
        scriviFile(file, "vecchio");
        Ortogonali10elotto *w = sistemaSviluppatoInCornice({3, 8, 14, 22, 29, 37, 45, 51, 60, 68, 75, 83, 90});
        QVERIFY(w);
        c.dialoghi.risposte = {Risposta::Ok, Risposta::Si, Risposta::Si}; // "Gioca Sistema", a PDF, replace
        c.dialoghi.testi = {file};
        QTest::mouseClick(w->findChild<QPushButton *>(QStringLiteral("Command5")), Qt::LeftButton);
        if (intervallo) {
            in<QCheckBox>(w, "Check1")->click();
            // Indexes 9 and 209 are slips 10 and 210, both included: 201 slips.
            in<QComboBox>(w, "Combo7_0")->setCurrentIndex(9);
            in<QComboBox>(w, "Combo7_1")->setCurrentIndex(209);
        }
        const int schede = intervallo ? 201 : 286;
        // Set up before the print starts, because premiStampa returns only when the run is over
        // and the stop has to come from inside it.
        AlValore stop(40, [esc](Loading *l) {
            if (!esc)
                QTest::mouseClick(l->Command27, Qt::LeftButton);
            else if (QWidget *fuoco = QApplication::focusWidget()) // the control that has the keyboard
                QTest::keyClick(fuoco, Qt::Key_Escape);
        });
        premiStampa(w);

        QVERIFY(!ElaborazioneInCorso::attiva());
        QVERIFY(!Loading::corrente() || !Loading::corrente()->isVisible());
        QCOMPARE(stop.massimo, schede);
        // The stop may be noted somewhat after slip 40, so the messages and page counts below use
        // the value actually reached.
        QVERIFY(stop.valore >= 40 && stop.valore < schede);
        QCOMPARE(c.dialoghi.ultimo(), QStringLiteral("Stampa interrotta alla schedina %1 di %2.").arg(stop.valore).arg(schede));
        QCOMPARE(c.dialoghi.registro.last().icona, IconaMessaggio::Informazione);
        if (pdf) {
            QCOMPARE(leggiFile(file), QByteArray("vecchio"));
            // Hidden files are listed too, so a partly written file left beside the old one would
            // make this fail.
            QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("schedine.pdf")});
        } else {
            QCOMPARE(registrata.lavori.size(), 1);
            QVERIFY(registrata.lavori[0]->annullato);
            QVERIFY(!registrata.lavori[0]->finito);
            // Each slip reached is one page, and a stopped run adds no summary.
            QCOMPARE(registrata.lavori[0]->pagine, stop.valore);
        }
        // The list shows the slip an interval reached; it is kept and prints again.
        QCOMPARE(in<QComboBox>(w, "Combo6")->currentIndex(), intervallo ? 10 + stop.valore - 1 : 0);
        QVERIFY(tab(w)->schedineCaricate());
        QVERIFY(tab(w)->schedinaPronta());
        QVERIFY(w->isEnabled());
        if (!pdf) {
            premiStampa(w);
            QCOMPARE(registrata.lavori.size(), 2);
            QVERIFY(registrata.lavori[1]->finito);
            // Printing everything adds the summary, giving 287 pages; the interval gives exactly
            // its 201 slips.
            QCOMPARE(registrata.lavori[1]->pagine, intervallo ? schede : schede + 1);
        }
        impostaStampante(nullptr);
        w->close();
    }

    // The paths around the list: no development, the question cancelled, a reversed interval.
    void senzaElenco()
    {
        CartellaProva c(CartellaProva::ArchivioVuoto);
        StampaRegistrata stampa;
        impostaStampante(&stampa);
        // The window without a development needs its own pair of entries, like the one created by
        // hand in sviluppoSuSchedine.
        App().SistemiLiberi.append(0);
        App().FinestreSistema.append(nullptr);
        auto *vuota = qobject_cast<Ortogonali10elotto *>(Finestre().crea(QStringLiteral("Ortogonali10elotto")));
        QVERIFY(vuota);
        Finestre().aggiungiFiglia(vuota);
        QTest::mouseClick(vuota->findChild<QPushButton *>(QStringLiteral("Command5")), Qt::LeftButton);
        QCOMPARE(c.dialoghi.ultimo(), QStringLiteral("Elaborare Sistema"));
        QCOMPARE(c.dialoghi.registro.last().icona, IconaMessaggio::Avviso);
        vuota->close();

        Ortogonali10elotto *w = sistemaSviluppatoInCornice({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11});
        QVERIFY(w);
        c.dialoghi.registro.clear();
        c.dialoghi.risposte = {Risposta::Annulla};
        QTest::mouseClick(w->findChild<QPushButton *>(QStringLiteral("Command5")), Qt::LeftButton);
        // One message in the log shows that a cancelled question is not followed by another.
        QCOMPARE(c.dialoghi.registro.size(), 1);
        QCOMPARE(c.dialoghi.registro[0].pulsanti, PulsantiMessaggio::OkAnnulla);
        QCOMPARE(c.dialoghi.registro[0].icona, IconaMessaggio::Nessuna);
        QVERIFY(c.dialoghi.registro[0].testo.startsWith(
            QStringLiteral("Assicurarsi che le schedine siano inserite nel caricatore\n")));
        QVERIFY(!in<QGroupBox>(w, "Frame38")->isVisible());
        // Cancelled: "Stampa " prints the marks as they are, without a slip number, even with "Intervallo".
        in<QCheckBox>(w, "Check1")->setChecked(true);
        tab(w)->modello().MarcaNumero(45);
        premiStampa(w);
        QCOMPARE(stampa.lavori.size(), 1);
        QVERIFY(stampa.lavori[0]->finito);
        QVERIFY(stampa.lavori[0]->testiDellaPagina(1).isEmpty());
        // The single element on the page is the dot for 45.
        QCOMPARE(stampa.lavori[0]->dellaPagina(1).size(), 1);

        // Built list, interval from slip 3 to slip 2: the message and nothing printed.
        c.dialoghi.risposte = {Risposta::Ok};
        QTest::mouseClick(w->findChild<QPushButton *>(QStringLiteral("Command5")), Qt::LeftButton);
        QVERIFY(in<QGroupBox>(w, "Frame38")->isVisible());
        // Building the list switches the interval off again, so the tick set before it has no
        // effect on the new list.
        QVERIFY(!in<QCheckBox>(w, "Check1")->isChecked());
        in<QCheckBox>(w, "Check1")->click();
        // Index 2 is slip 3 and index 1 is slip 2, so the start lies after the end.
        in<QComboBox>(w, "Combo7_0")->setCurrentIndex(2);
        in<QComboBox>(w, "Combo7_1")->setCurrentIndex(1);
        premiStampa(w);
        QCOMPARE(c.dialoghi.ultimo(), QStringLiteral("Cambiare l'intervallo di stampa"));
        // The count is still that of the earlier print of the marks: the reversed interval opened
        // no job.
        QCOMPARE(stampa.lavori.size(), 1);
        impostaStampante(nullptr);
        w->close();
    }
};

// Because the Q_OBJECT class is defined in a .cpp file, the moc output has to be included after
// it, as the next line does.
ZENTROVA_TEST_MAIN(TestSistemiSchedina)
#include "test_sistemi_schedina.moc"
