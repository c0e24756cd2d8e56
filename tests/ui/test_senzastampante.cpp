// Printing on a machine with no printer: every "Stampa" says so and offers the same pages as a PDF file
// that the user names; declining, cancelling or keeping an existing file writes nothing.
#include "Azioni.h"
#include "ProvaFinestre.h"
#include "CartellaProva.h"
#include "ProgrammiEsterni.h"
#include "core/RegistroFinestre.h"
#include "core/Sottosistemi.h"
#include "core/Stato.h"
#include "slips/SchedinaE.h"
#include "slips/VistaSchedina.h"
#include "systems/Ortogonali10elotto.h"
#include "ui/StampaQt.h"
#include <QDir>
#include <QFile>
#include <QMainWindow>
#include <QMdiArea>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

class TestSenzaStampante : public ProvaFinestre
{
    Q_OBJECT
    std::unique_ptr<QMainWindow> m_principale;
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

protected:
    void dopoProva() override { impostaStampante(nullptr); }

private slots:
    void initTestCase()
    {
        registraFinestreSistemi(Finestre());
        m_principale = cornicePrincipale();
        m_sistema.stampantePresente = [] { return false; };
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
        if (finestra == QLatin1String("schedina")) {
            c.dialoghi.risposte = {Risposta::Si};
            stampaSchedina(c);
        } else if (finestra == QLatin1String("schedina bordo")) {
            // A mark that prints no dot (its Y is 0), yet one the slip holds: "Compilare schedina" is not said.
            c.dialoghi.risposte = {Risposta::Si};
            SchedinaE w;
            w.show();
            auto *vista = w.findChild<VistaSchedina *>();
            QVERIFY(vista);
            QTest::mouseClick(vista, Qt::LeftButton, {}, QPoint(100, 0));
            premi(&w, "Command2");
        } else {
            Ortogonali10elotto *w = sistemaSviluppatoInCornice(primiNumeri(finestra == QLatin1String("lista") ? 12 : 11));
            QVERIFY(w);
            if (finestra == QLatin1String("lista")) {
                c.dialoghi.risposte = {Risposta::Si};
                premi(w, "Command6");
            } else if (finestra == QLatin1String("schedina sistema")) {
                c.dialoghi.risposte = {Risposta::Si}; // the marks as they are: none
                premi(w, "Command8");
            } else {
                c.dialoghi.risposte = {Risposta::Ok, Risposta::Si}; // "Gioca Sistema", then no printer
                premi(w, "Command5");
                premi(w, "Command8");
            }
            w->close();
        }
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

    // What the user may decline: the PDF itself, the name (cancel), replacing a file of that name; and a
    // folder that cannot take the file. Nothing is written but what the user asked for.
    void rinunce_data()
    {
        QTest::addColumn<QList<Risposta>>("risposte");
        QTest::addColumn<bool>("nome");       // a name is given in the save dialog
        QTest::addColumn<bool>("esistente");  // a file of that name is there before
        QTest::addColumn<bool>("cartellaValida");
        QTest::addColumn<QStringList>("dialoghi"); // the kinds of dialog shown, in order
        QTest::addColumn<QString>("ultimo");       // the text of the last message
        QTest::addColumn<bool>("scritto");         // the PDF took the name
        const QString sostituire = QStringLiteral("Il file pagine.pdf esiste già.\nSostituirlo?");
        QTest::newRow("no PDF") << QList<Risposta>{Risposta::No} << true << false << true << QStringList{"messaggio"}
                                << NessunaStampante << false;
        QTest::newRow("name cancelled") << QList<Risposta>{Risposta::Si} << false << false << true
                                        << QStringList{"messaggio", "salvaFile"} << NessunaStampante << false;
        QTest::newRow("existing file kept") << QList<Risposta>{Risposta::Si, Risposta::No} << true << true << true
                                            << QStringList{"messaggio", "salvaFile", "messaggio"} << sostituire << false;
        QTest::newRow("existing file replaced") << QList<Risposta>{Risposta::Si, Risposta::Si} << true << true << true
                                                << QStringList{"messaggio", "salvaFile", "messaggio"} << sostituire << true;
        // Of the file and the folder the user chose, never of the hidden name the pages are written under.
        QTest::newRow("folder missing") << QList<Risposta>{Risposta::Si} << true << false << false
                                        << QStringList{"messaggio", "salvaFile", "messaggio"}
                                        << "Impossibile salvare pagine.pdf: file o cartella inesistente. Controllare che "
                                           "la cartella manca esista, poi ripetere l'operazione." << false;
    }
    void rinunce()
    {
        QFETCH(QList<Risposta>, risposte);
        QFETCH(bool, nome);
        QFETCH(bool, esistente);
        QFETCH(bool, cartellaValida);
        QFETCH(QStringList, dialoghi);
        QFETCH(QString, ultimo);
        QFETCH(bool, scritto);
        CartellaProva c(CartellaProva::ArchivioVuoto);
        QTemporaryDir dir;
        const QString cartella = cartellaValida ? dir.path() : dir.filePath(QStringLiteral("manca"));
        const QString file = QDir(cartella).filePath(QStringLiteral("pagine.pdf"));
        if (esistente)
            scriviFile(file, "vecchio");
        c.dialoghi.risposte = risposte;
        if (nome)
            c.dialoghi.testi = {file};
        stampaSchedina(c);
        QCOMPARE(tipi(c.dialoghi), dialoghi);
        QVERIFY2(c.dialoghi.ultimo().startsWith(ultimo), qPrintable(c.dialoghi.ultimo()));
        if (dialoghi.size() == 3)
            QCOMPARE(c.dialoghi.registro.last().predefinito, esistente ? Risposta::No : Risposta::Ok);
        if (scritto)
            QCOMPARE(pagineDelPdf(file), 1);
        else
            QCOMPARE(leggiFile(file), esistente ? QByteArray("vecchio") : QByteArray());
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
                 esistente || scritto ? QStringList{QStringLiteral("pagine.pdf")} : QStringList());
    }
};

ZENTROVA_TEST_MAIN(TestSenzaStampante)
#include "test_senzastampante.moc"
