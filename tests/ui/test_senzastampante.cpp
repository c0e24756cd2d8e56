// Printing through the system's print service. With no printer every "Stampa" says so and offers the
// same pages as a PDF file that the user names; declining, cancelling or keeping an existing file writes
// nothing, and a file that cannot be written is told alone. With printers and none the default, or a
// default that refuses the job, every print path says so.
#include "Azioni.h"
#include "ProvaFinestre.h"
#include "CartellaProva.h"
#include "ProgrammiEsterni.h"
#include "core/RegistroFinestre.h"
#include "core/FileSicuro.h"
#include "core/Sottosistemi.h"
#include "core/Stato.h"
#include "slips/SchedinaE.h"
#include "slips/VistaSchedina.h"
#include "systems/Ortogonali10elotto.h"
#include "ui/StampaQt.h"
#include "StampaProva.h"
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMainWindow>
#include <QMdiArea>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <optional>

class TestSenzaStampante : public ProvaFinestre
{
    Q_OBJECT
    std::unique_ptr<QMainWindow> m_principale;
    CodeScritte m_nessunaCoda;
    StampanteSistema m_sistema;

    static void premi(QWidget *w, const char *nome)
    {
        auto *b = w->findChild<QPushButton *>(QLatin1String(nome));
        QVERIFY2(b, nome);
        QTest::mouseClick(b, Qt::LeftButton);
    }
    // The play slip with three numbers marked, and its "Stampa" pressed.
    static void stampaSchedina(CartellaProva &c)
    {
        SchedinaE w;
        c.appunti.impostaTesto(QStringLiteral("7 - 45 - 90 - "));
        w.CaricaElementi();
        premi(&w, "Command2");
    }
    static QStringList tipi(const DialoghiRegistrati &d)
    {
        QStringList t;
        for (const DialogoRegistrato &r : d.registro)
            t << r.tipo;
        return t;
    }
    // "Stampa" from one of the print paths, the answers to its questions given: "lista" (the listing of
    // 12 numbers), "schedine" (all the slips of 11 numbers, after "Gioca Sistema"), "una schedina" (slip 3
    // of them), "schedina sistema" (the system window's slip, no mark), "schedina" (the play slip with
    // three marks), "schedina bordo" (the play slip, a mark on its top edge alone).
    static void stampaDa(const QString &finestra, CartellaProva &c, const QList<Risposta> &risposte)
    {
        c.dialoghi.risposte = risposte;
        if (finestra == QLatin1String("schedina")) {
            stampaSchedina(c);
            return;
        }
        if (finestra == QLatin1String("schedina bordo")) {
            // A mark that prints no dot (its Y is 0), yet one the slip holds: "Compilare schedina" is not said.
            SchedinaE w;
            w.show();
            auto *vista = w.findChild<VistaSchedina *>();
            QVERIFY(vista);
            QTest::mouseClick(vista, Qt::LeftButton, {}, QPoint(100, 0));
            premi(&w, "Command2");
            return;
        }
        Ortogonali10elotto *w = sistemaSviluppatoInCornice(primiNumeri(finestra == QLatin1String("lista") ? 12 : 11));
        QVERIFY(w);
        if (finestra == QLatin1String("lista")) {
            premi(w, "Command6");
        } else {
            if (finestra != QLatin1String("schedina sistema")) {
                c.dialoghi.risposte.prepend(Risposta::Ok); // "Gioca Sistema"
                premi(w, "Command5");
            }
            if (finestra == QLatin1String("una schedina"))
                w->findChild<QComboBox *>(QStringLiteral("Combo6"))->setCurrentIndex(3);
            premi(w, "Command8");
        }
        w->close();
    }

protected:
    void dopoProva() override { impostaStampante(nullptr); }

private slots:
    void initTestCase()
    {
        registraFinestreSistemi(Finestre());
        m_principale = cornicePrincipale();
        m_sistema.code = &m_nessunaCoda;
    }
    void init() { impostaStampante(&m_sistema); }
    void cleanupTestCase() { m_principale.reset(); }

    void pagineInPdf_data()
    {
        QTest::addColumn<QString>("finestra");
        QTest::addColumn<int>("pagine");
        QTest::addColumn<QString>("testo"); // read back from the PDF
        QTest::newRow("listing, 66 columns") << "lista" << 2 << "SVILUPPO";
        QTest::newRow("slips, 11 columns and the summary") << "schedine" << 12 << "Numeri in gioco:";
        QTest::newRow("play slip") << "schedina" << 1 << "";
        // No print ends in nothing: an empty slip prints its one page, as a marked one does.
        QTest::newRow("system window's slip, no mark") << "schedina sistema" << 1 << "";
        QTest::newRow("play slip, a mark on its top edge alone") << "schedina bordo" << 1 << "";
    }
    void pagineInPdf()
    {
        QFETCH(QString, finestra);
        QFETCH(int, pagine);
        QFETCH(QString, testo);
        CartellaProva c(CartellaProva::ArchivioVuoto);
        App().DimensioneMarcatore = QStringLiteral("15");
        App().MargineSuperiore = QStringLiteral("1269");
        App().MargineSinistro = -28;
        QTemporaryDir dir;
        const QString scelto = dir.filePath(QStringLiteral("pagine")); // typed without its extension
        c.dialoghi.testi = {scelto};
        stampaDa(finestra, c, {Risposta::Si});
        const DialogoRegistrato &domanda = c.dialoghi.registro.value(c.dialoghi.registro.size() - 2);
        QCOMPARE(domanda.testo, NessunaStampante);
        QCOMPARE(domanda.icona, IconaMessaggio::Domanda);
        QCOMPARE(domanda.pulsanti, PulsantiMessaggio::SiNo);
        QCOMPARE(c.dialoghi.registro.last().tipo, QStringLiteral("salvaFile"));
        QCOMPARE(c.dialoghi.registro.last().titolo, TitoloSalvaPdf);
        // The pages, whole, under the name given with ".pdf" added, and nothing else beside it.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("pagine.pdf")});
        QCOMPARE(pagineDelPdf(scelto + QStringLiteral(".pdf")), pagine);
        if (!testo.isEmpty()) {
            const QString letto = eseguiProgramma(QStringLiteral("pdftotext"), {scelto + QStringLiteral(".pdf"), QStringLiteral("-")});
            QVERIFY2(letto.contains(testo), qPrintable(letto.left(400)));
        }
    }

    // What the user may decline: the PDF itself, the name (cancel), replacing a file of that name; a
    // folder that cannot take the file; a name that is a folder or too long, refused at once; a disk
    // that fills up during the print. Nothing is written but what the user asked for, and a file that
    // cannot be written is told once, of the file and the folder, no printer blamed.
    void rinunce_data()
    {
        QTest::addColumn<QList<Risposta>>("risposte");
        QTest::addColumn<bool>("nome");       // a name is given in the save dialog
        QTest::addColumn<bool>("esistente");  // a file of that name is there before
        QTest::addColumn<bool>("cartellaValida");
        QTest::addColumn<QString>("ostacolo"); // "cartella" at the name, a "nome lungo", the "disco pieno"
        QTest::addColumn<QStringList>("dialoghi"); // the kinds of dialog shown, in order
        QTest::addColumn<QString>("ultimo");       // the text of the last message (<cartella>: the folder's name)
        QTest::addColumn<bool>("scritto");         // the PDF took the name
        const QString sostituire = QStringLiteral("Il file pagine.pdf esiste già.\nSostituirlo?");
        const QStringList salva{"messaggio", "salvaFile", "messaggio"};
        QTest::newRow("no PDF") << QList<Risposta>{Risposta::No} << true << false << true << "" << QStringList{"messaggio"}
                                << NessunaStampante << false;
        QTest::newRow("name cancelled") << QList<Risposta>{Risposta::Si} << false << false << true << ""
                                        << QStringList{"messaggio", "salvaFile"} << NessunaStampante << false;
        QTest::newRow("existing file kept") << QList<Risposta>{Risposta::Si, Risposta::No} << true << true << true << ""
                                            << salva << sostituire << false;
        QTest::newRow("existing file replaced") << QList<Risposta>{Risposta::Si, Risposta::Si} << true << true << true << ""
                                                << salva << sostituire << true;
        // Of the file and the folder the user chose, never of the hidden name the pages are written under.
        QTest::newRow("folder missing") << QList<Risposta>{Risposta::Si} << true << false << false << "" << salva
                                        << "Impossibile salvare pagine.pdf: file o cartella inesistente. Controllare che "
                                           "la cartella <cartella> esista, poi ripetere la stampa." << false;
        QTest::newRow("a folder of that name") << QList<Risposta>{Risposta::Si} << true << false << true << "cartella" << salva
                                               << "Impossibile salvare pagine.pdf: nella cartella <cartella> c'è già una "
                                                  "cartella con questo nome. Scegliere un altro nome per il file." << false;
        QTest::newRow("a name too long for the disk") << QList<Risposta>{Risposta::Si} << true << false << true << "nome lungo"
                                                      << salva << "Impossibile salvare " << false;
        QTest::newRow("disk full, a new file") << QList<Risposta>{Risposta::Si} << true << false << true << "disco pieno" << salva
                                               << "Impossibile salvare pagine.pdf: spazio su disco esaurito. Liberare spazio "
                                                  "sul disco della cartella <cartella>, poi ripetere la stampa." << false;
        QTest::newRow("disk full, over a file") << QList<Risposta>{Risposta::Si, Risposta::Si} << true << true << true
                                                << "disco pieno" << QStringList{"messaggio", "salvaFile", "messaggio", "messaggio"}
                                                << "Impossibile salvare pagine.pdf: spazio su disco esaurito. Il file "
                                                   "pagine.pdf è rimasto com'era. Liberare spazio sul disco della cartella "
                                                   "<cartella>, poi ripetere la stampa." << false;
    }
    void rinunce()
    {
        QFETCH(QList<Risposta>, risposte);
        QFETCH(bool, nome);
        QFETCH(bool, esistente);
        QFETCH(bool, cartellaValida);
        QFETCH(QString, ostacolo);
        QFETCH(QStringList, dialoghi);
        QFETCH(QString, ultimo);
        QFETCH(bool, scritto);
        CartellaProva c(CartellaProva::ArchivioVuoto);
        QTemporaryDir dir;
        const QString cartella = cartellaValida ? dir.path() : dir.filePath(QStringLiteral("manca"));
        QString file = QDir(cartella).filePath(QStringLiteral("pagine.pdf"));
        if (ostacolo == QLatin1String("nome lungo"))
            file = QDir(cartella).filePath(QString(300, QLatin1Char('n')) + QStringLiteral(".pdf"));
        if (ostacolo == QLatin1String("cartella"))
            QVERIFY(QDir(cartella).mkdir(QStringLiteral("pagine.pdf")));
        if (esistente)
            scriviFile(file, "vecchio");
        c.dialoghi.risposte = risposte;
        if (nome)
            c.dialoghi.testi = {file};
        {
            // The disk fills up once the file of the pages is made, at its first write.
            std::optional<DiscoPieno> pieno;
            if (ostacolo == QLatin1String("disco pieno"))
                pieno.emplace(0);
            stampaSchedina(c);
        }
        QCOMPARE(tipi(c.dialoghi), dialoghi);
        ultimo.replace(QStringLiteral("<cartella>"), QDir::toNativeSeparators(cartella));
        QVERIFY2(c.dialoghi.ultimo().startsWith(ultimo), qPrintable(c.dialoghi.ultimo()));
        if (ostacolo == QLatin1String("nome lungo"))
            QVERIFY2(c.dialoghi.ultimo().endsWith(QStringLiteral(".pdf: nome del file troppo lungo per il disco della cartella %1. "
                                                                 "Scegliere un nome più corto.")
                                                      .arg(QDir::toNativeSeparators(cartella))),
                     qPrintable(c.dialoghi.ultimo()));
        if (dialoghi.size() >= 3)
            QCOMPARE(c.dialoghi.registro.last().predefinito,
                     esistente && dialoghi.size() == 3 ? Risposta::No : Risposta::Ok);
        if (!ostacolo.isEmpty() || !cartellaValida)
            QCOMPARE(c.dialoghi.registro.last().icona, IconaMessaggio::Errore);
        if (scritto)
            QCOMPARE(pagineDelPdf(file), 1);
        else
            QCOMPARE(leggiFile(file), esistente ? QByteArray("vecchio") : QByteArray());
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
                 esistente || scritto ? QStringList{QStringLiteral("pagine.pdf")} : QStringList());
    }

    // A print service that cannot be asked (not running, its library missing) is told as such, not as a
    // computer without printers, and the same pages may still go to a PDF file; no queue is handed anything.
    // So is a service that stops between listing its queues and telling the default one's paper.
    void servizioNonRaggiungibile_data()
    {
        QTest::addColumn<bool>("pdf");      // the answer to the question
        QTest::addColumn<bool>("elenco");   // the listing fails, else the paper
        QTest::newRow("pages to a PDF file") << true << true;
        QTest::newRow("declined") << false << true;
        QTest::newRow("stopped before the paper, pages to a PDF file") << true << false;
        QTest::newRow("stopped before the paper, declined") << false << false;
    }
    void servizioNonRaggiungibile()
    {
        QFETCH(bool, pdf);
        QFETCH(bool, elenco);
        CartellaProva c(CartellaProva::ArchivioVuoto);
        QTemporaryDir dir;
        CodeScritte code;
        code.cartella = dir.path();
        const QString fermo = QStringLiteral("Il servizio di stampa del sistema non è in funzione.");
        if (elenco) {
            code.code.nonRaggiungibile = fermo;
        } else {
            code.code.nomi = {QStringLiteral("Ufficio")};
            code.code.predefinita = QStringLiteral("Ufficio");
            code.foglio.errore = {fermo, true};
        }
        m_sistema.code = &code;
        const std::shared_ptr<void> ripristina(nullptr, [this](void *) { m_sistema.code = &m_nessunaCoda; });
        const QString file = dir.filePath(QStringLiteral("pagine.pdf"));
        c.dialoghi.testi = {file};
        stampaDa(QStringLiteral("schedina"), c, {pdf ? Risposta::Si : Risposta::No});
        const DialogoRegistrato &domanda = c.dialoghi.registro.value(0);
        QCOMPARE(domanda.testo, fermo + QStringLiteral("\n") + DomandaPdf);
        QCOMPARE(domanda.icona, IconaMessaggio::Domanda);
        QCOMPARE(tipi(c.dialoghi), pdf ? QStringList({"messaggio", "salvaFile"}) : QStringList{"messaggio"});
        QCOMPARE(QFileInfo::exists(file), pdf);
        if (pdf)
            QCOMPARE(pagineDelPdf(file), 1);
        QVERIFY(code.inviati.isEmpty());
    }

    // Printers installed: every print path prints on the default one. A queue that refuses the job is
    // told, with its reason, below the path's own message; with no default nothing is printed and the
    // user is told which printers there are and how to choose one. The pages never stay behind in the
    // temporary folder.
    void codeDiStampa_data()
    {
        QTest::addColumn<QString>("finestra");
        QTest::addColumn<QString>("caso"); // "presa", "rifiutata", "servizio fermo", "nessuna predefinita"
        QTest::addColumn<QString>("documento");
        QTest::addColumn<int>("pagine");
        QTest::addColumn<QString>("problemi"); // the path's own message of a failed print
        const QString stampante = QStringLiteral("Problemi durante l'operazione di Stampa\nverificare impostazioni stampante");
        const struct
        {
            const char *finestra, *documento;
            int pagine;
            QString problemi;
        } percorsi[] = {
            {"lista", "Sviluppo Sistema 10eLotto", 2, QStringLiteral("Errore di Stampa")},
            {"schedine", "Sistema 10eLotto", 12, stampante},
            {"una schedina", "Schedina 10eLotto", 1, stampante},
            {"schedina sistema", "Schedina 10eLotto", 1, QStringLiteral("Problemi durante l'operazione di Stampa")},
            {"schedina", "Schedina", 1, stampante},
        };
        for (const auto &p : percorsi)
            for (const char *caso : {"presa", "rifiutata", "servizio fermo", "nessuna predefinita"})
                QTest::addRow("%s, %s", p.finestra, caso) << p.finestra << caso << p.documento << p.pagine << p.problemi;
    }
    void codeDiStampa()
    {
        QFETCH(QString, finestra);
        QFETCH(QString, caso);
        QFETCH(QString, documento);
        QFETCH(int, pagine);
        QFETCH(QString, problemi);
        CartellaProva c(CartellaProva::ArchivioVuoto);
        QTemporaryDir tmp, presi;
        const QByteArray tmpdir = qgetenv("TMPDIR");
        qputenv("TMPDIR", QFile::encodeName(tmp.path()));
        const std::shared_ptr<void> ripristina(nullptr, [this, tmpdir](void *) {
            m_sistema.code = &m_nessunaCoda;
            if (tmpdir.isEmpty())
                qunsetenv("TMPDIR");
            else
                qputenv("TMPDIR", tmpdir);
        });
        CodeScritte code;
        code.cartella = presi.path();
        code.code.nomi = {QStringLiteral("Casa"), QStringLiteral("Ufficio")};
        if (caso != QLatin1String("nessuna predefinita"))
            code.code.predefinita = QStringLiteral("Ufficio");
        const QString motivo = QStringLiteral("La stampante Ufficio non accetta lavori (fermata per manutenzione): non è stato "
                                              "stampato nulla.");
        if (caso == QLatin1String("rifiutata"))
            code.rifiuto = motivo;
        const QString fermo = QStringLiteral("Il servizio di stampa si è fermato durante la stampa.");
        if (caso == QLatin1String("servizio fermo")) {
            code.rifiuto = fermo;
            code.servizioFermo = true;
        }
        // The pages kept from a stopped service, saved under this name.
        const QString salvate = presi.filePath(QStringLiteral("salvate.pdf"));
        c.dialoghi.testi = {salvate};
        m_sistema.code = &code;
        stampaDa(finestra, c, {});
        QStringList avvisi; // every message but the path's own question ("Gioca Sistema")
        for (const DialogoRegistrato &r : c.dialoghi.registro)
            if (r.icona != IconaMessaggio::Nessuna)
                avvisi << r.testo;
        if (caso == QLatin1String("presa")) {
            QCOMPARE(avvisi, QStringList());
            QCOMPARE(code.inviati, QStringList{QStringLiteral("Ufficio: ") + documento});
            QCOMPARE(code.presi.size(), 1);
            QCOMPARE(pagineDelPdf(code.presi[0]), pagine);
        } else if (caso == QLatin1String("servizio fermo")) {
            // Told as what it is, with the pages drawn offered as a PDF file, whole.
            QCOMPARE(avvisi, QStringList{problemi + QStringLiteral("\n\n") + fermo + QLatin1Char('\n') + DomandaPdf});
            QCOMPARE(code.inviati, QStringList{QStringLiteral("Ufficio: ") + documento});
            QVERIFY(code.presi.isEmpty());
            QCOMPARE(pagineDelPdf(salvate), pagine);
        } else if (caso == QLatin1String("rifiutata")) {
            QCOMPARE(avvisi, QStringList{problemi + QStringLiteral("\n\n") + motivo});
            QCOMPARE(c.dialoghi.registro.last().icona, IconaMessaggio::Errore);
            QCOMPARE(code.inviati, QStringList{QStringLiteral("Ufficio: ") + documento});
            QVERIFY(code.presi.isEmpty());
        } else {
            QCOMPARE(avvisi, QStringList{NessunaPredefinita(code.code.nomi)});
            QCOMPARE(c.dialoghi.registro.last().icona, IconaMessaggio::Avviso);
            QVERIFY(code.inviati.isEmpty());
        }
        QVERIFY(QDir(tmp.path()).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot));
    }
};

ZENTROVA_TEST_MAIN(TestSenzaStampante)
#include "test_senzastampante.moc"
