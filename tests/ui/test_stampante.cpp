// A job on a printer cancelled half-way leaves nothing to print and nothing under a file's name: this
// printer cannot abort a job (it sends what it was given when the job ends), so a print to file is
// written under a temporary name and a spool file goes.
#include "ProvaFinestre.h"
#include "CartellaProva.h"
#include "ProgrammiEsterni.h"
#include "core/ElaborazioneInCorso.h"
#include "ui/StampaQt.h"
#include <QDir>
#include <QFile>
#include <QPdfWriter>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <fcntl.h>
#include <unistd.h>

namespace {
// A PDF writer whose third page cannot be begun: a device that fails half-way through a job.
class PaginaRifiutata : public QPdfWriter
{
public:
    using QPdfWriter::QPdfWriter;
    bool newPage() override { return ++m_pagine < 2 && QPdfWriter::newPage(); }

private:
    int m_pagine = 0;
};

// Pages on a device, telling whether the job was cancelled.
class PaginePerProva : public SuperficiePittore
{
public:
    using SuperficiePittore::SuperficiePittore;
    bool annullato = false;

protected:
    bool annullaDispositivo() override
    {
        annullato = true;
        return true;
    }
};
} // namespace

class TestStampante : public ProvaFinestre
{
    Q_OBJECT
private slots:
    void annullataAMetaLavoro_data()
    {
        QTest::addColumn<bool>("annullata");
        QTest::addColumn<bool>("esistente"); // a file of the chosen name is there before
        QTest::newRow("annullata") << true << false;
        QTest::newRow("finita") << false << false;
        QTest::newRow("annullata, su un file esistente") << true << true;
        QTest::newRow("finita, su un file esistente") << false << true;
    }
    void annullataAMetaLavoro()
    {
        QFETCH(bool, annullata);
        QFETCH(bool, esistente);
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("lavoro.pdf"));
        const QByteArray vecchio = "%PDF-1.4 un documento di prima";
        if (esistente)
            scriviFile(file, vecchio);
        auto stampante = std::make_unique<QPrinter>(QPrinter::HighResolution);
        stampante->setOutputFileName(file);
        QVERIFY(!stampante->abort()); // the case at hand
        auto lavoro = lavoroSuStampante(std::move(stampante));
        QVERIFY(lavoro);
        for (int i = 0; i < 200; ++i)
            QVERIFY(lavoro->stampaRiga(QStringLiteral("riga %1").arg(i)));
        QVERIFY(lavoro->pagine() > 1);
        // While the job runs, an earlier file is as it was.
        QCOMPARE(leggiFile(file), esistente ? vecchio : QByteArray());
        if (annullata)
            lavoro->annulla();
        else
            QVERIFY(lavoro->fine());
        lavoro.reset();
        QCOMPARE(QFile::exists(file), esistente || !annullata);
        if (annullata && esistente)
            QCOMPARE(leggiFile(file), vecchio);
        if (!annullata)
            QVERIFY(leggiFile(file).startsWith("%PDF") && leggiFile(file) != vecchio);
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), QFile::exists(file) ? 1 : 0);
    }

    // A print to file into a folder that is not there is refused before any page, and told of the file
    // and the folder the user chose, never of the hidden name the pages would be written under.
    void stampaSuFileInCartellaMancante()
    {
        CartellaProva c(CartellaProva::ArchivioVuoto);
        QTemporaryDir dir;
        auto stampante = std::make_unique<QPrinter>(QPrinter::HighResolution);
        stampante->setOutputFileName(dir.filePath(QStringLiteral("manca/lavoro.pdf")));
        QVERIFY(!lavoroSuStampante(std::move(stampante)));
        QCOMPARE(c.dialoghi.testiMostrati(),
                 QStringList{QStringLiteral("Impossibile salvare lavoro.pdf: file o cartella inesistente. Controllare che "
                                            "la cartella manca esista, poi ripetere l'operazione.")});
        QCOMPARE(c.dialoghi.registro.last().icona, IconaMessaggio::Errore);
        QVERIFY(QDir(dir.path()).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot));
    }

    // The end of a long job (the writer closing a document of thousands of pages) and its cancel (the
    // pages written so far removed) let the events of the run go on, while the result is as it was.
    // A drawing that fails on the job's thread is known to the print only later: the job is then
    // cancelled, never ended as though whole.
    void fallitaNonVieneInviata()
    {
        QTemporaryDir dir;
        PaginePerProva lavoro(std::make_unique<PaginaRifiutata>(dir.filePath(QStringLiteral("lavoro.pdf"))), 600);
        bool tutte = true;
        for (int i = 0; i < 300 && tutte; ++i)
            tutte = lavoro.stampaRiga(QStringLiteral("riga %1").arg(i));
        QVERIFY(!lavoro.fine());
        QVERIFY(lavoro.annullato);
    }

    void fineDuranteLaCorsa_data()
    {
        QTest::addColumn<bool>("suFile"); // a print to file on a printer, else the PDF writer alone
        QTest::addColumn<bool>("annullata");
        QTest::newRow("PDF, finita") << false << false;
        QTest::newRow("PDF, annullata") << false << true;
        QTest::newRow("stampa su file, annullata") << true << true;
    }
    void fineDuranteLaCorsa()
    {
        QFETCH(bool, suFile);
        QFETCH(bool, annullata);
        QTemporaryDir dir;
        StampaPdf pdf(dir.path());
        QString file = dir.filePath(QStringLiteral("lavoro.pdf"));
        std::unique_ptr<SuperficieStampa> lavoro;
        if (suFile) {
            auto stampante = std::make_unique<QPrinter>(QPrinter::HighResolution);
            stampante->setOutputFileName(file);
            lavoro = lavoroSuStampante(std::move(stampante));
        } else {
            lavoro = pdf.apri(QStringLiteral("Lavoro"));
            file = pdf.file.value(0);
        }
        QVERIFY(lavoro);
        for (int i = 0; i < 2000; ++i)
            QVERIFY(lavoro->stampaRiga(QStringLiteral("riga %1").arg(i)));
        int giri = 0;
        QTimer battito;
        battito.setInterval(0);
        connect(&battito, &QTimer::timeout, this, [&] { ++giri; });
        {
            const ElaborazioneInCorso corsa;
            battito.start();
            if (annullata)
                lavoro->annulla();
            else
                QVERIFY(lavoro->fine());
            battito.stop();
        }
        QVERIFY(giri > 0);
        const int pagine = lavoro->pagine();
        QVERIFY(pagine > 10);
        lavoro.reset();
        if (suFile || !annullata) {
            QCOMPARE(QFile::exists(file), !annullata);
            QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), annullata ? 0 : 1);
        }
        if (!annullata) {
            // Every line is there, the last one too, on as many pages as the job counted.
            QCOMPARE(pagineDelPdf(file), pagine);
            const QString testo = eseguiProgramma(QStringLiteral("pdftotext"), {file, QStringLiteral("-")});
            QVERIFY(testo.contains(QStringLiteral("riga 0\n")) && testo.contains(QStringLiteral("riga 1999\n")));
            QCOMPARE(testo.count(QStringLiteral("riga ")), 2000);
        }
    }

    // The spool file a job's start opens is the one file a cancel removes: found in the temporary
    // folder also when that folder is a link, never a file of another folder or of a subfolder, and never
    // a file that took its name meanwhile.
    void fileDiSpool_data()
    {
        QTest::addColumn<QString>("temporanea"); // TMPDIR, inside the test folder
        QTest::addColumn<QString>("aperto");     // the file the job opens, inside the test folder
        QTest::addColumn<bool>("sostituito");    // another file takes its name before the cancel
        QTest::addColumn<bool>("rimosso");
        QTest::newRow("temporary folder") << "tmp" << "tmp/spool" << false << true;
        QTest::newRow("temporary folder through a link") << "collegamento" << "collegamento/spool" << false << true;
        QTest::newRow("a subfolder of it") << "tmp" << "tmp/sotto/spool" << false << false;
        QTest::newRow("another folder") << "tmp" << "altrove/spool" << false << false;
        QTest::newRow("its name taken by another file") << "tmp" << "tmp/spool" << true << false;
    }
    void fileDiSpool()
    {
        QFETCH(QString, temporanea);
        QFETCH(QString, aperto);
        QFETCH(bool, sostituito);
        QFETCH(bool, rimosso);
        QTemporaryDir dir;
        for (const char *c : {"tmp/sotto", "altrove"})
            QVERIFY(QDir(dir.path()).mkpath(QLatin1String(c)));
        QVERIFY(QFile::link(dir.filePath(QStringLiteral("tmp")), dir.filePath(QStringLiteral("collegamento"))));
        const QByteArray tmpdir = qgetenv("TMPDIR");
        qputenv("TMPDIR", QFile::encodeName(dir.filePath(temporanea)));
        const std::shared_ptr<void> ripristina(nullptr, [tmpdir](void *) {
            if (tmpdir.isEmpty())
                qunsetenv("TMPDIR");
            else
                qputenv("TMPDIR", tmpdir);
        });
        const QString percorso = dir.filePath(aperto);
        FileDiSpool spool;
        spool.prima();
        // As the print service's start makes its spool file: by the path of the folder it was given.
        const int fd = ::open(QFile::encodeName(percorso).constData(), O_RDWR | O_CREAT | O_EXCL, 0600);
        QVERIFY(fd >= 0);
        const std::shared_ptr<void> chiudi(nullptr, [fd](void *) { ::close(fd); });
        QCOMPARE(::write(fd, "%PDF", 4), 4);
        spool.dopo();
        if (sostituito) {
            QVERIFY(QFile::rename(percorso, percorso + QStringLiteral(".spostato")));
            scriviFile(percorso, "un altro file");
        }
        QCOMPARE(spool.rimuovi(), rimosso);
        QCOMPARE(QFile::exists(percorso), !rimosso);
        if (sostituito) {
            QCOMPARE(leggiFile(percorso), QByteArray("un altro file"));
            QVERIFY(QFile::exists(percorso + QStringLiteral(".spostato")));
        }
    }
};

ZENTROVA_TEST_MAIN(TestStampante)
#include "test_stampante.moc"
