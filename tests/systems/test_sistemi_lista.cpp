// The development listing of a system window: pages of 44 then 46 lines under the same header, the
// lines as `Testo` shows them, no work file left behind, a failing printer that keeps the development.
#include "Azioni.h"
#include "ProvaFinestre.h"
#include "CartellaProva.h"
#include "ProgrammiEsterni.h"
#include "core/ElaborazioneInCorso.h"
#include "core/Loading.h"
#include "core/RegistroFinestre.h"
#include "core/Sottosistemi.h"
#include "core/Stato.h"
#include "systems/ListaSviluppo.h"
#include "systems/Ortogonali10elotto.h"
#include "systems/Sviluppo.h"
#include "systems/SviluppoModel.h"
#include "ui/StampaQt.h"
#include "ui/Stampante.h"
#include "StampaProva.h"
#include <QDir>
#include <QApplication>
#include <QFile>
#include <QHash>
#include <QPointer>
#include <QProgressBar>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QLabel>
#include <QMainWindow>
#include <QMdiArea>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

class TestSistemiLista : public ProvaFinestre
{
    Q_OBJECT
    std::unique_ptr<QMainWindow> m_principale;

    static void premiStampa(QWidget *w)
    {
        QTest::mouseClick(w->findChild<QPushButton *>(QStringLiteral("Command6")), Qt::LeftButton);
    }

private slots:
    void initTestCase()
    {
        registraFinestreSistemi(Finestre());
        m_principale = cornicePrincipale();
    }
    void cleanupTestCase() { m_principale.reset(); }

    void pagine_data()
    {
        QTest::addColumn<int>("righe");
        QTest::addColumn<int>("pagine");
        QTest::newRow("0") << 0 << 0;
        QTest::newRow("44") << 44 << 1;
        QTest::newRow("45") << 45 << 2;
        QTest::newRow("90") << 90 << 2;
        QTest::newRow("91") << 91 << 3;
        QTest::newRow("integrale 24") << 1961256 << 42637;
    }
    void pagine()
    {
        QFETCH(int, righe);
        QFETCH(int, pagine);
        QCOMPARE(PagineLista(righe), pagine);
    }

    // Conditions in the header: the type marked "    Condizionato", then fixed numbers and groups.
    void intestazioneCondizionata()
    {
        IntestazioneLista h;
        h.nomeSistema = QStringLiteral("prova.ten");
        h.tipo = QStringLiteral("Integrale");
        h.elementi = QStringLiteral("1 2 3 4 5 6 7 8 9 10 11 12 ");
        h.costo = QStringLiteral("66,00");
        QCOMPARE(RigheSottoRiga(h).size(), 18);
        h.fisseVisibile = true;
        h.fisse = {QStringLiteral("5"), QStringLiteral("12")};
        h.gruppi = {QStringLiteral("Gr_1  Punti: 1 - 2")};
        h.definizioni = {QStringLiteral("-3-7-12")};
        const QStringList r = RigheSottoRiga(h);
        QCOMPARE(r.size(), 18 + 3);
        QCOMPARE(r[1], QStringLiteral(" Nome Sistema : prova.ten"));
        QCOMPARE(r[5], QStringLiteral("Integrale    Condizionato"));
        QCOMPARE(r.mid(10, 3), (QStringList{QStringLiteral("Fisse: 5 12 "), QStringLiteral("Gruppi:"),
                                            QStringLiteral("Gr_1  Punti: 1 - 2 -----> -3-7-12")}));
    }

    // C(12,10) = 66 columns: two pages, 44 and 22 lines, headers equal but for the page number.
    void lista66()
    {
        CartellaProva c(CartellaProva::ArchivioVuoto);
        StampaRegistrata stampa;
        impostaStampante(&stampa);
        Ortogonali10elotto *w = sistemaSviluppatoInCornice(primiNumeri(12));
        QVERIFY(w);
        const ColonneSviluppate &col = w->colonneSviluppate();
        QCOMPARE(col.righe(), 66);
        premiStampa(w);
        QCOMPARE(c.dialoghi.registro.size(), 0);
        QCOMPARE(stampa.lavori.size(), 1);
        const LavoroRegistrato &l = *stampa.lavori.first();
        QVERIFY(l.finito);
        QCOMPARE(l.pagine, 2);

        const QStringList p1 = l.testiDellaPagina(1), p2 = l.testiDellaPagina(2);
        const QString elementi = w->findChild<QLabel *>(QStringLiteral("Label1"))->text();
        const QString costo = w->findChild<QLabel *>(QStringLiteral("Label10"))->text();
        const QString tipo = w->findChild<QLabel *>(QStringLiteral("Label7"))->text();
        QCOMPARE(p1.value(0), QStringLiteral("Pagina:  1"));
        QCOMPARE(p2.value(0), QStringLiteral("Pagina:  2"));
        QVERIFY(p1.value(1).contains(QStringLiteral("   Zentrova  ")));
        const QStringList testata{QStringLiteral(" Nome Sistema : Sistema 10eLotto 1"), tipo,
                                  QStringLiteral("Elementi:"), elementi, QStringLiteral("Costo sistema:  ") + costo,
                                  QStringLiteral("SVILUPPO")};
        QCOMPARE(p1.mid(2, 6), testata);
        QCOMPARE(p2.mid(1, 7), p1.mid(1, 7));
        QCOMPARE(p1.size(), 8 + 44);
        QCOMPARE(p2.size(), 8 + 22);
        for (int i = 0; i < 44; ++i)
            QCOMPARE(p1[8 + i], col.riga(i));
        QCOMPARE(p2[8], col.riga(44));
        QCOMPARE(p2.last(), col.riga(65));

        // The rule: 40 twips under the two top lines, across the printable width; body in Courier New 9.
        const auto el = l.dellaPagina(1);
        QCOMPARE(el[2].tipo, ElementoStampa::Linea);
        QCOMPARE(el[2].y, 2 * 9 * 24 + 40.0);
        QCOMPARE(el[2].x2, 11000.0);
        QCOMPARE(el.last().font.nome, QStringLiteral("Courier New"));
        QCOMPARE(el.last().font.punti, 9.0);
        QVERIFY(!el.last().font.grassetto);
        QVERIFY(!QFile::exists(PercorsoFileLavoro()));
        impostaStampante(nullptr);
        w->close();
    }

    // On A4 inside a printer's margins: every one of the 286 lines of 13 numbers on paper, in order,
    // however long the header. With narrow margins and no condition the pages hold 44 and 46 lines;
    // half-inch margins, or fifteen groups in the header, leave room for fewer, and the pages follow
    // one another.
    void listaSuCartaConMargini_data()
    {
        QTest::addColumn<double>("margine"); // millimetres, on every side
        QTest::addColumn<int>("gruppi");
        QTest::addColumn<QList<int>>("righePerPagina"); // empty: fewer than 44 on the first page
        QTest::newRow("5 mm, senza condizioni") << 5.0 << 0 << QList<int>{44, 46, 46, 46, 46, 46, 12};
        QTest::newRow("12,7 mm, senza condizioni") << 12.7 << 0 << QList<int>{};
        QTest::newRow("12,7 mm, 15 gruppi") << 12.7 << 15 << QList<int>{};
    }
    void listaSuCartaConMargini()
    {
        QFETCH(double, margine);
        QFETCH(int, gruppi);
        QFETCH(QList<int>, righePerPagina);
        CartellaProva c(CartellaProva::ArchivioVuoto);
        QTemporaryDir dir;
        StampaPdf pdf(dir.path());
        pdf.dpi = 300;
        pdf.margini = QMarginsF(margine, margine, margine, margine);
        impostaStampante(&pdf);
        App().SistemiLiberi.append(0);
        App().FinestreSistema.append(nullptr);
        auto *w = qobject_cast<Ortogonali10elotto *>(Finestre().crea(QStringLiteral("Ortogonali10elotto")));
        w->setProperty("Tag", QString::number(App().FinestreSistema.size()));
        Finestre().aggiungiFiglia(w);
        auto *griglia = w->findChild<QTableWidget *>(QStringLiteral("MSFlexGrid1"));
        for (int n = 1; n <= 13; ++n)
            emit griglia->cellClicked((n - 1) / 10 + 1, (n - 1) % 10 + 1);
        // Groups that every column passes.
        QStringList definizioni, minimi, massimi;
        for (int g = 0; g < gruppi; ++g) {
            definizioni << QStringLiteral("-%1-%2").arg(g % 13 + 1).arg((g + 5) % 13 + 1);
            minimi << QStringLiteral("0");
            massimi << QStringLiteral("2");
        }
        if (gruppi > 0)
            w->statoCondizioni().SalvaGruppi(gruppi, definizioni, minimi, massimi, true);
        QTest::mouseClick(w->findChild<QPushButton *>(QStringLiteral("Command4")), Qt::LeftButton);
        const ColonneSviluppate &col = w->colonneSviluppate();
        QCOMPARE(col.righe(), 286);
        premiStampa(w);
        QVERIFY(c.dialoghi.registro.isEmpty());
        QCOMPARE(pdf.file.size(), 1);

        // Only the printable area reaches paper: text drawn into the margins is read as lost.
        const int bordo = qRound(margine / 25.4 * 72), larghezza = 595 - 2 * bordo, altezza = 842 - 2 * bordo;
        const QString testo = eseguiProgramma(
            QStringLiteral("pdftotext"),
            {QStringLiteral("-layout"), QStringLiteral("-r"), QStringLiteral("72"), QStringLiteral("-x"), QString::number(bordo),
             QStringLiteral("-y"), QString::number(bordo), QStringLiteral("-W"), QString::number(larghezza), QStringLiteral("-H"),
             QString::number(altezza), pdf.file[0], QStringLiteral("-")});
        const QStringList pagine = testo.split(QLatin1Char('\f'), Qt::SkipEmptyParts);
        static const QRegularExpression rigaSviluppo(QStringLiteral("^\\s*(\\d+)\\s+>\\s+([0-9-]+)\\s*$"));
        QStringList lette;
        QList<int> contate;
        for (const QString &pagina : pagine) {
            int n = 0;
            for (const QString &r : pagina.split(QLatin1Char('\n'))) {
                const QRegularExpressionMatch m = rigaSviluppo.match(r);
                if (!m.hasMatch())
                    continue;
                lette << m.captured(1) + QLatin1Char(' ') + m.captured(2);
                ++n;
            }
            if (n > 0)
                contate << n;
        }
        QCOMPARE(lette.size(), 286);
        for (int i = 0; i < 286; ++i) {
            const QString attesa = col.riga(i).replace(QLatin1Char('\t'), QLatin1Char(' ')).remove(QLatin1Char('>')).simplified();
            QCOMPARE(lette[i], attesa);
        }
        if (righePerPagina.isEmpty()) {
            QVERIFY(contate.first() <= 44);
            for (int n : contate)
                QVERIFY(n <= 46);
            if (gruppi > 0)
                QVERIFY(contate.first() < 44);
        } else {
            QCOMPARE(contate, righePerPagina);
        }
        impostaStampante(nullptr);
        w->close();
    }

    // A hundred groups make a header longer than the page: it runs on to the next page, and every
    // line, of the header and of the development, stays above the foot of its page.
    void intestazionePiuLungaDellaPagina()
    {
        CartellaProva c(CartellaProva::ArchivioVuoto);
        App().FileSviluppo = FileLavoroRelativo;
        IntestazioneLista h;
        h.nomeSistema = QStringLiteral("Sistema 10eLotto 1");
        h.tipo = QStringLiteral("13 numeri sistema Integrale");
        for (int g = 1; g <= 100; ++g) {
            h.gruppi << QStringLiteral("Gr_%1  Punti: 0 - 2").arg(g);
            h.definizioni << QStringLiteral("-1-2");
        }
        ColonneSviluppate col;
        QString testo;
        for (int i = 1; i <= 100; ++i)
            testo += QStringLiteral("%1\t>   1-2-3-4-5-6-7-8-9-10\r\n").arg(i);
        col.impostaTesto(testo);
        auto lavoro = std::make_shared<LavoroRegistrato>();
        SuperficieRegistrata s(lavoro);
        QCOMPARE(StampaListaSviluppo(s, h, col, PercorsoFileLavoro()), EsitoLista::Riuscita);
        QStringList corpo;
        for (const ElementoStampa &e : lavoro->elementi) {
            if (e.tipo != ElementoStampa::Testo)
                continue;
            QVERIFY2(e.y + 9 * 24 <= s.altezza, qPrintable(e.testo));
            if (e.testo.contains(QLatin1Char('\t')))
                corpo << e.testo;
        }
        QCOMPARE(corpo.size(), 100);
        QCOMPARE(corpo.last(), col.riga(99));
        QCOMPARE(lavoro->testiDellaPagina(1).count(QStringLiteral("Gr_1  Punti: 0 - 2 -----> -1-2")), 1);
        QVERIFY(lavoro->pagine > 2);
        QVERIFY(!QFile::exists(PercorsoFileLavoro()));
    }

    // No text runs past the paper's right edge: a header line wider than the page (a group of thirty
    // numbers, a long name, many numbers) goes on at the left edge of the next line, broken after a blank
    // or a "-" (where there is none, at the edge), and every character of it is on paper.
    void righeEntroLaPagina_data()
    {
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("testo");
        QStringList trenta;
        for (int n = 1; n <= 30; ++n)
            trenta << QString::number(n);
        QTest::newRow("a group of 30 numbers") << "gruppo" << QLatin1Char('-') + trenta.join(QLatin1Char('-'));
        QTest::newRow("a name of 200 characters") << "nome" << QStringLiteral("Sistema") + QString(189, QLatin1Char('x')) + QStringLiteral(".ten");
        QTest::newRow("30 numbers chosen") << "elementi" << trenta.join(QStringLiteral(" - "));
    }
    void righeEntroLaPagina()
    {
        QFETCH(QString, campo);
        QFETCH(QString, testo);
        CartellaProva c(CartellaProva::ArchivioVuoto);
        App().FileSviluppo = FileLavoroRelativo;
        IntestazioneLista h;
        h.nomeSistema = campo == QLatin1String("nome") ? testo : QStringLiteral("Sistema 10eLotto 1");
        h.tipo = QStringLiteral("13 numeri sistema Integrale");
        h.elementi = campo == QLatin1String("elementi") ? testo : QStringLiteral("1 - 2 - 3");
        if (campo == QLatin1String("gruppo")) {
            h.gruppi << QStringLiteral("Gr_1  Punti: 0 - 10");
            h.definizioni << testo;
        }
        ColonneSviluppate col;
        col.impostaTesto(QStringLiteral("1\t>   1-2-3-4-5-6-7-8-9-10\r\n"));
        QTemporaryDir dir;
        StampaPdf pdf(dir.path());
        pdf.margini = QMarginsF(MargineCarta, MargineCarta, MargineCarta, MargineCarta);
        auto s = pdf.apri(QStringLiteral("Lista"));
        QCOMPARE(StampaListaSviluppo(*s, h, col, PercorsoFileLavoro()), EsitoLista::Riuscita);
        s.reset();
        const QString parole = eseguiProgramma(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf.file[0], QStringLiteral("-")});
        static const QRegularExpression parola(QStringLiteral("<word xMin=\"([0-9.]+)\" yMin=\"[0-9.]+\" xMax=\"([0-9.]+)\"[^>]*>([^<]*)</word>"));
        const double bordo = MargineCarta / 25.4 * 72, destra = 595.28 - bordo;
        QString tutto;
        for (const QRegularExpressionMatch &m : parola.globalMatch(parole)) {
            QVERIFY2(m.captured(2).toDouble() <= destra + 0.5 && m.captured(1).toDouble() >= bordo - 0.5,
                     qPrintable(QStringLiteral("%1: %2 to %3").arg(m.captured(3), m.captured(1), m.captured(2))));
            tutto += m.captured(3);
        }
        QVERIFY2(tutto.contains(QString(testo).remove(QLatin1Char(' '))), qPrintable(tutto));
    }

    // A hand edit reaches the paper; with no development nothing is printed.
    void modificaEVuoto()
    {
        CartellaProva c(CartellaProva::ArchivioVuoto);
        StampaRegistrata stampa;
        impostaStampante(&stampa);
        App().SistemiLiberi.append(0);
        App().FinestreSistema.append(nullptr);
        auto *vuota = qobject_cast<Ortogonali10elotto *>(Finestre().crea(QStringLiteral("Ortogonali10elotto")));
        Finestre().aggiungiFiglia(vuota);
        premiStampa(vuota);
        QCOMPARE(stampa.lavori.size(), 0);
        QCOMPARE(c.dialoghi.registro.size(), 1);
        QCOMPARE(c.dialoghi.registro.first().testo, QStringLiteral("Elaborare Sistema"));
        vuota->close();

        Ortogonali10elotto *w = sistemaSviluppatoInCornice(primiNumeri(11));
        SviluppoModel *testo = w->findChild<VistaSviluppo *>(QStringLiteral("Testo"))->modello();
        QVERIFY(testo->setData(testo->index(2), QStringLiteral("3\t>   mano"), Qt::EditRole));
        premiStampa(w);
        QCOMPARE(stampa.lavori.size(), 1);
        QVERIFY(stampa.lavori.first()->testiDellaPagina(1).contains(QStringLiteral("3\t>   mano")));
        impostaStampante(nullptr);
        w->close();
    }

    // The printer fails in the header, then in the body: "Errore di Stampa", the job cancelled, the
    // window and its development kept, no work file left.
    void stampanteGuasta_data()
    {
        QTest::addColumn<int>("fallisco");
        QTest::newRow("intestazione") << 0;
        QTest::newRow("corpo") << 20;
    }
    void stampanteGuasta()
    {
        QFETCH(int, fallisco);
        CartellaProva c(CartellaProva::ArchivioVuoto);
        StampaRegistrata stampa;
        stampa.falliscoAlDisegno = fallisco;
        impostaStampante(&stampa);
        Ortogonali10elotto *w = sistemaSviluppatoInCornice(primiNumeri(12));
        QVERIFY(w);
        premiStampa(w);
        QCOMPARE(c.dialoghi.registro.size(), 1);
        QCOMPARE(c.dialoghi.registro.first().testo, QStringLiteral("Errore di Stampa"));
        QCOMPARE(c.dialoghi.registro.first().icona, IconaMessaggio::Errore);
        QCOMPARE(stampa.lavori.size(), 1);
        QVERIFY(!stampa.lavori.first()->finito);
        QVERIFY(stampa.lavori.first()->annullato);
        QCOMPARE(w->colonneSviluppate().righe(), 66);
            QVERIFY(!w->isHidden());
        QVERIFY(!QFile::exists(PercorsoFileLavoro()));
        impostaStampante(nullptr);
        w->close();
    }

    // The listing as long work (15 numbers: 3,003 lines, 66 pages), stopped half-way with the progress
    // window's stop button, by a key on the progress window (which has the keyboard from the start),
    // or by closing the window: the job cancelled, a PDF being written removed (an earlier file of
    // that name kept as it was), no work file, the page reached in the message. A click on the window
    // during the print acts neither then nor after it. Run to the end, the progress counts the pages
    // printed.
    void stampaInterrotta_data()
    {
        QTest::addColumn<QString>("dove"); // "stampante", "pdf", "pdf esistente"
        QTest::addColumn<int>("al");       // the page at which the print is stopped; 0: never
        QTest::addColumn<QString>("come"); // "pulsante", "finestra" (closed), or the key pressed
        QTest::newRow("stampante, pagina 20") << "stampante" << 20 << "pulsante";
        QTest::newRow("stampante, alla prima pagina") << "stampante" << 1 << "pulsante";
        QTest::newRow("stampante, finestra chiusa") << "stampante" << 20 << "finestra";
        QTest::newRow("stampante, Esc") << "stampante" << 20 << "Esc";
        QTest::newRow("stampante, Invio sul pulsante") << "stampante" << 20 << "Invio";
        QTest::newRow("pdf, pagina 20") << "pdf" << 20 << "pulsante";
        QTest::newRow("pdf su un file esistente") << "pdf esistente" << 20 << "pulsante";
        QTest::newRow("pdf, Esc") << "pdf" << 20 << "Esc";
        QTest::newRow("pdf fino alla fine") << "pdf" << 0 << "pulsante";
    }
    void stampaInterrotta()
    {
        QFETCH(QString, dove);
        QFETCH(int, al);
        QFETCH(QString, come);
        CartellaProva c(CartellaProva::ArchivioVuoto);
        StampaRegistrata registrata;
        CodeScritte nessunaCoda;
        StampanteSistema sistema;
        sistema.code = &nessunaCoda;
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("lista.pdf"));
        if (dove == QLatin1String("stampante")) {
            impostaStampante(&registrata);
        } else {
            impostaStampante(&sistema);
            c.dialoghi.testi = {file};
            c.dialoghi.risposte = {Risposta::Si, Risposta::Si}; // a PDF; replace the file
            if (dove == QLatin1String("pdf esistente"))
                scriviFile(file, "vecchio");
        }
        Ortogonali10elotto *w = sistemaSviluppatoInCornice(primiNumeri(15));
        QVERIFY(w);
        QCOMPARE(w->colonneSviluppate().righe(), 3003);
        const int pagine = PagineLista(3003);
        QCOMPARE(pagine, 66);
        QPointer<QWidget> finestra(w);
        auto *salva = w->findChild<QPushButton *>(QStringLiteral("Command14"));
        QString conteggio; // what the bar says of the pages, when the stop comes
        QString fuoco; // the control that had the keyboard then (the window may be gone by the end)
        const QHash<QString, Qt::Key> tasti{{QStringLiteral("Esc"), Qt::Key_Escape},
                                            {QStringLiteral("Invio"), Qt::Key_Return}};
        AlValore stop(al > 0 ? al : pagine, [&](Loading *l) {
            conteggio = l->ProgressBar1->text();
            QTest::mouseClick(salva, Qt::LeftButton); // thrown away
            if (al == 0)
                return;
            if (come == QLatin1String("finestra"))
                w->parentWidget()->close();
            else if (tasti.contains(come)) {
                // The key to the control that has the keyboard: the progress window's stop button.
                if (QWidget *f = QApplication::focusWidget()) {
                    fuoco = f->objectName();
                    QTest::keyClick(f, tasti.value(come));
                }
            } else {
                QTest::mouseClick(l->Command27, Qt::LeftButton);
            }
        });
        premiStampa(w);

        QVERIFY(!ElaborazioneInCorso::attiva());
        QVERIFY(!Loading::corrente() || !Loading::corrente()->isVisible());
        QVERIFY(!QFile::exists(PercorsoFileLavoro()));
        for (const DialogoRegistrato &d : c.dialoghi.registro)
            QVERIFY(d.titolo != QLatin1String("Salva con nome"));
        QCOMPARE(stop.massimo, pagine);
        if (tasti.contains(come))
            QCOMPARE(fuoco, QStringLiteral("Command27"));
        QCOMPARE(conteggio, QStringLiteral("%1 di %2").arg(stop.valore).arg(pagine));
        if (al == 0) {
            QCOMPARE(c.dialoghi.registro.last().titolo, TitoloSalvaPdf);
            QCOMPARE(pagineDelPdf(file), pagine);
        } else {
            QVERIFY(stop.valore >= al && stop.valore < pagine);
            QCOMPARE(c.dialoghi.ultimo(), QStringLiteral("Stampa interrotta alla pagina %1 di 66.").arg(stop.valore));
            QCOMPARE(c.dialoghi.registro.last().icona, IconaMessaggio::Informazione);
            if (dove == QLatin1String("stampante")) {
                QCOMPARE(registrata.lavori.size(), 1);
                QVERIFY(registrata.lavori[0]->annullato);
                QVERIFY(!registrata.lavori[0]->finito);
                QCOMPARE(registrata.lavori[0]->pagine, stop.valore);
            } else {
                QCOMPARE(leggiFile(file), dove == QLatin1String("pdf esistente") ? QByteArray("vecchio") : QByteArray());
                QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), dove == QLatin1String("pdf") ? 0 : 1);
            }
        }
        // The window stays and takes its commands again; it closes as usual.
        QVERIFY(finestra && finestra->isVisible());
        QTest::mouseClick(salva, Qt::LeftButton);
        QCOMPARE(c.dialoghi.registro.last().titolo, QStringLiteral("Salva con nome"));
        impostaStampante(nullptr);
        QVERIFY(w->parentWidget()->close());
    }
};

ZENTROVA_TEST_MAIN(TestSistemiLista)
#include "test_sistemi_lista.moc"
