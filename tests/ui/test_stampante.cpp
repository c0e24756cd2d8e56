// A job cancelled half-way leaves nothing to print and nothing under a file's name; a file that cannot
// be written, or a queue that does not take the job, is told as what it is; every page starts from the
// same corner of the paper on a queue and in a PDF file.
#include "ProvaFinestre.h"
#include "CartellaProva.h"
#include "ProgrammiEsterni.h"
#include "core/ElaborazioneInCorso.h"
#include "ui/StampaQt.h"
#include "StampaProva.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPdfWriter>
#include <QImage>
#include <QtMath>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <cerrno>
#include <optional>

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

// The temporary folder of the test alone while it lives (the spool files of the queues go there).
class TmpdirDiProva
{
public:
    explicit TmpdirDiProva(const QString &cartella) : m_prima(qgetenv("TMPDIR"))
    {
        qputenv("TMPDIR", QFile::encodeName(cartella));
    }
    ~TmpdirDiProva()
    {
        if (m_prima.isEmpty())
            qunsetenv("TMPDIR");
        else
            qputenv("TMPDIR", m_prima);
    }

private:
    QByteArray m_prima;
};

// The centre of the black pixels of a page drawn at `dpi`, in millimetres from its top-left corner.
QPointF centroNeroMm(const QString &pdf, int dpi, QSize *pagina = nullptr)
{
    const QString base = pdf + QStringLiteral(".pagina");
    eseguiProgramma(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-png"),
                                                 QStringLiteral("-singlefile"), pdf, base});
    const QImage img(base + QStringLiteral(".png"));
    if (pagina)
        *pagina = img.size();
    double sx = 0, sy = 0, peso = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const double nero = 1.0 - qGray(img.pixel(x, y)) / 255.0;
            sx += (x + 0.5) * nero;
            sy += (y + 0.5) * nero;
            peso += nero;
        }
    return peso > 0 ? QPointF(sx / peso, sy / peso) * 25.4 / dpi : QPointF(-1, -1);
}

const QString Problemi = QStringLiteral("Problemi durante l'operazione di Stampa");

// A print to the PDF file `file` through the questions of a computer with no printer: the answers given
// (the PDF, then replacing a file of that name).
std::unique_ptr<SuperficieStampa> inPdf(CartellaProva &c, const QString &file, bool sostituire = true)
{
    c.dialoghi.risposte = {Risposta::Si, sostituire ? Risposta::Si : Risposta::No};
    c.dialoghi.testi = {file};
    return apriInPdf(QStringLiteral("Lavoro"), NessunaStampante);
}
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
        CartellaProva c(CartellaProva::ArchivioVuoto);
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("lavoro.pdf"));
        const QByteArray vecchio = "%PDF-1.4 un documento di prima";
        if (esistente)
            scriviFile(file, vecchio);
        auto lavoro = inPdf(c, file);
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

    // The end of a long job (the writer closing a document of thousands of pages) and its cancel (the
    // pages written so far removed) let the events of the run go on, while the result is as it was.
    // A drawing that fails on the job's thread is known to the print only later: the job is then
    // cancelled, never ended as though whole.
    void fallitaNonVieneInviata()
    {
        QTemporaryDir dir;
        const QString pagine = dir.filePath(QStringLiteral("lavoro.pdf"));
        auto file = std::make_unique<FileInScrittura>();
        QCOMPARE(file->apri(pagine, dir.filePath(QStringLiteral("scelto.pdf"))), QString());
        auto pdf = std::make_unique<PaginaRifiutata>(file.get());
        SuperficiePittore lavoro(std::move(pdf), 600, std::move(file));
        bool tutte = true;
        for (int i = 0; i < 300 && tutte; ++i)
            tutte = lavoro.stampaRiga(QStringLiteral("riga %1").arg(i));
        QVERIFY(!lavoro.fine());
        // Cancelled: its pages are gone, where an ended job would have left them whole.
        QVERIFY(!QFile::exists(pagine));
    }

    void fineDuranteLaCorsa_data()
    {
        QTest::addColumn<bool>("suFile"); // a PDF file the user named, else the PDF writer alone
        QTest::addColumn<bool>("annullata");
        QTest::newRow("PDF, finita") << false << false;
        QTest::newRow("PDF, annullata") << false << true;
        QTest::newRow("file scelto, annullata") << true << true;
    }
    void fineDuranteLaCorsa()
    {
        QFETCH(bool, suFile);
        QFETCH(bool, annullata);
        CartellaProva c(CartellaProva::ArchivioVuoto);
        QTemporaryDir dir;
        StampaPdf pdf(dir.path());
        QString file = dir.filePath(QStringLiteral("lavoro.pdf"));
        std::unique_ptr<SuperficieStampa> lavoro;
        if (suFile) {
            lavoro = inPdf(c, file);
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

    // Every write of a PDF file is checked: a write that fails (the disk full), the first, one half-way
    // or the last (at the end of the document), ends the job in the file layer's message alone, of the
    // file and the folder chosen, no printer blamed; the temporary file goes and an earlier file of that
    // name stays as it was.
    void scritturaPdfFallita_data()
    {
        QTest::addColumn<QString>("quale");
        QTest::addColumn<bool>("esistente");
        QTest::newRow("the first write, a new file") << "prima" << false;
        QTest::newRow("a write half-way, over a file") << "metà" << true;
        QTest::newRow("the last write, over a file") << "ultima" << true;
    }
    void scritturaPdfFallita()
    {
        QFETCH(QString, quale);
        QFETCH(bool, esistente);
        CartellaProva c(CartellaProva::ArchivioVuoto);
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("lavoro.pdf"));
        const QByteArray vecchio = "%PDF-1.4 un documento di prima";
        const auto stampa = [&] {
            auto lavoro = inPdf(c, file);
            bool ok = bool(lavoro);
            for (int i = 0; i < 200 && ok; ++i)
                ok = lavoro->stampaRiga(QStringLiteral("riga %1").arg(i));
            ok = ok && lavoro->fine();
            return std::make_pair(ok, lavoro ? lavoro->messaggioErrore(Problemi) : QString());
        };
        QVERIFY(stampa().first); // the size of the same job
        const qint64 byte = QFileInfo(file).size();
        QVERIFY(byte > 10000);
        QFile::remove(file);
        if (esistente)
            scriviFile(file, vecchio);
        std::pair<bool, QString> esito;
        {
            const DiscoPieno pieno(quale == QLatin1String("prima") ? 0 : quale == QLatin1String("metà") ? byte / 2 : byte - 1);
            esito = stampa();
        }
        QVERIFY(!esito.first);
        QCOMPARE(esito.second, QStringLiteral("Impossibile salvare lavoro.pdf: spazio su disco esaurito.%1 Liberare spazio "
                                              "sul disco della cartella %2, poi ripetere la stampa.")
                                   .arg(esistente ? QStringLiteral(" Il file lavoro.pdf è rimasto com'era.") : QString(),
                                        QDir::toNativeSeparators(dir.path())));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
                 esistente ? QStringList{QStringLiteral("lavoro.pdf")} : QStringList());
        if (esistente)
            QCOMPARE(leggiFile(file), vecchio);
    }

    // A job on a queue goes to it only when it ends well: taken, it is the queue's (no message); refused,
    // its end fails with the queue's reason below the print's own message; cancelled, nothing is sent.
    // Its pages never stay behind in the temporary folder.
    void suCoda_data()
    {
        QTest::addColumn<QString>("caso");
        QTest::newRow("taken") << "presa";
        QTest::newRow("refused") << "rifiutata";
        QTest::newRow("cancelled") << "annullata";
    }
    void suCoda()
    {
        QFETCH(QString, caso);
        QTemporaryDir tmp, presi;
        const TmpdirDiProva t(tmp.path());
        CodeScritte code;
        code.cartella = presi.path();
        const QString motivo = QStringLiteral("La stampante Ufficio non accetta lavori (toner esaurito): non è stato stampato nulla.");
        if (caso == QLatin1String("rifiutata"))
            code.rifiuto = motivo;
        auto lavoro = lavoroSuCoda(code, QStringLiteral("Ufficio"), QStringLiteral("Schedina"));
        QVERIFY(lavoro);
        for (int i = 0; i < 100; ++i)
            QVERIFY(lavoro->stampaRiga(QStringLiteral("riga %1").arg(i)));
        const int pagine = lavoro->pagine();
        QVERIFY(pagine > 1);
        // The pages wait in the temporary folder until the job ends.
        QCOMPARE(QDir(tmp.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
        if (caso == QLatin1String("annullata")) {
            lavoro->annulla();
            QVERIFY(code.inviati.isEmpty());
        } else {
            QCOMPARE(lavoro->fine(), caso == QLatin1String("presa"));
            QCOMPARE(code.inviati, QStringList{QStringLiteral("Ufficio: Schedina")});
        }
        QCOMPARE(lavoro->messaggioErrore(Problemi),
                 caso == QLatin1String("rifiutata") ? Problemi + QStringLiteral("\n\n") + motivo : Problemi);
        lavoro.reset();
        QVERIFY(QDir(tmp.path()).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot));
        QCOMPARE(code.presi.size(), caso == QLatin1String("presa") ? 1 : 0);
        if (caso == QLatin1String("presa"))
            QCOMPARE(pagineDelPdf(code.presi[0]), pagine);
    }

    // Pages drawn for a queue whose print service stopped before taking them: offered as a PDF file with
    // the reason, copied whole where the user says, or told of that file when its disk fills up (nothing
    // left beside it); in the temporary folder only while the job lives.
    void pagineRimaste_data()
    {
        QTest::addColumn<QString>("caso"); // "salvate", "disco pieno", "rifiutate"
        QTest::newRow("saved") << "salvate";
        QTest::newRow("the disk full while saving") << "disco pieno";
        QTest::newRow("declined") << "rifiutate";
    }
    void pagineRimaste()
    {
        QFETCH(QString, caso);
        CartellaProva c(CartellaProva::ArchivioVuoto);
        QTemporaryDir tmp, scelti;
        const TmpdirDiProva t(tmp.path());
        CodeScritte code;
        code.rifiuto = QStringLiteral("Il servizio si è fermato.");
        code.servizioFermo = true;
        auto lavoro = lavoroSuCoda(code, QStringLiteral("Ufficio"), QStringLiteral("Schedina"));
        QVERIFY(lavoro);
        for (int i = 0; i < 300; ++i)
            QVERIFY(lavoro->stampaRiga(QStringLiteral("riga %1").arg(i)));
        const int pagine = lavoro->pagine();
        QVERIFY(!lavoro->fine());
        const QString file = scelti.filePath(QStringLiteral("pagine.pdf"));
        c.dialoghi.risposte = {caso == QLatin1String("rifiutate") ? Risposta::No : Risposta::Si};
        c.dialoghi.testi = {file};
        {
            std::optional<DiscoPieno> pieno;
            if (caso == QLatin1String("disco pieno"))
                pieno.emplace(1000);
            AvvisaStampaFallita(*lavoro, Problemi);
        }
        QStringList attesi{Problemi + QStringLiteral("\n\n") + code.rifiuto + QLatin1Char('\n') + DomandaPdf};
        if (caso == QLatin1String("disco pieno"))
            attesi << QStringLiteral("Impossibile salvare pagine.pdf: spazio su disco esaurito. Liberare spazio sul disco "
                                     "della cartella %1, poi ripetere la stampa.")
                          .arg(QDir::toNativeSeparators(scelti.path()));
        QCOMPARE(c.dialoghi.testiMostrati(), attesi);
        QCOMPARE(QDir(scelti.path()).entryList(QDir::Files | QDir::Hidden),
                 caso == QLatin1String("salvate") ? QStringList{QStringLiteral("pagine.pdf")} : QStringList());
        if (caso == QLatin1String("salvate"))
            QCOMPARE(pagineDelPdf(file), pagine);
        QCOMPARE(QDir(tmp.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
        lavoro.reset();
        QVERIFY(QDir(tmp.path()).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot));
    }

    // The pages of a queue's job cannot be written in the temporary folder: the job is refused before any
    // page when the folder takes no file, and ends when its disk fills up; either is told alone (no printer
    // to blame), naming the folder by its path and what to do, and nothing reaches the queue.
    void spoolNonScritto_data()
    {
        QTest::addColumn<bool>("cartellaMancante"); // else the disk fills up at the first write
        QTest::newRow("the temporary folder missing") << true;
        QTest::newRow("the disk full") << false;
    }
    void spoolNonScritto()
    {
        QFETCH(bool, cartellaMancante);
        CartellaProva c(CartellaProva::ArchivioVuoto);
        QTemporaryDir tmp, presi;
        const QString cartella = cartellaMancante ? tmp.filePath(QStringLiteral("manca")) : tmp.path();
        const TmpdirDiProva t(cartella);
        CodeScritte code;
        code.cartella = presi.path();
        const QString atteso = cartellaMancante
            ? QStringLiteral("Impossibile preparare le pagine da stampare nella cartella temporanea %1: file o cartella "
                             "inesistente. Controllare che la cartella %1 esista, poi ripetere la stampa.")
            : QStringLiteral("Impossibile preparare le pagine da stampare nella cartella temporanea %1: spazio su disco "
                             "esaurito. Liberare spazio sul disco della cartella %1, poi ripetere la stampa.");
        QCOMPARE(PagineNonPreparate(cartellaMancante ? ENOENT : ENOSPC), atteso.arg(QDir::toNativeSeparators(cartella)));
        auto lavoro = lavoroSuCoda(code, QStringLiteral("Ufficio"), QStringLiteral("Schedina"));
        if (cartellaMancante) {
            QVERIFY(!lavoro);
            QCOMPARE(c.dialoghi.testiMostrati(), QStringList{atteso.arg(QDir::toNativeSeparators(cartella))});
            QCOMPARE(c.dialoghi.registro.last().icona, IconaMessaggio::Errore);
        } else {
            QVERIFY(lavoro);
            bool ok = true;
            {
                const DiscoPieno pieno(0);
                for (int i = 0; i < 100 && ok; ++i)
                    ok = lavoro->stampaRiga(QStringLiteral("riga %1").arg(i));
                ok = ok && lavoro->fine();
            }
            QVERIFY(!ok);
            QCOMPARE(lavoro->messaggioErrore(Problemi), atteso.arg(QDir::toNativeSeparators(cartella)));
            lavoro.reset();
            QVERIFY(QDir(cartella).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot));
        }
        QVERIFY(code.inviati.isEmpty());
    }

    // One corner for every page: a dot lands at the same millimetres from the paper's corner in a PDF
    // file and on a queue, 5 mm in from each edge, or where a queue starts printing when that is
    // further in; the queue's own paper is kept.
    void origineComune_data()
    {
        QTest::addColumn<QSizeF>("carta");     // of the queue, millimetres
        QTest::addColumn<QMarginsF>("minimi"); // where the queue cannot print
        QTest::addColumn<QPointF>("inizio");   // where its pages start, millimetres from the corner
        QTest::newRow("A4, the whole page printable") << QSizeF(210, 297) << QMarginsF() << QPointF(5, 5);
        QTest::newRow("A4, 3.4 mm unprintable") << QSizeF(210, 297) << QMarginsF(3.4, 3.4, 3.4, 3.4) << QPointF(5, 5);
        QTest::newRow("A4, 8 and 6.5 mm unprintable") << QSizeF(210, 297) << QMarginsF(8, 6.5, 4, 4) << QPointF(8, 6.5);
        QTest::newRow("letter") << QSizeF(215.9, 279.4) << QMarginsF() << QPointF(5, 5);
        QTest::newRow("a label wider than long") << QSizeF(150, 100) << QMarginsF() << QPointF(5, 5);
    }
    void origineComune()
    {
        QFETCH(QSizeF, carta);
        QFETCH(QMarginsF, minimi);
        QFETCH(QPointF, inizio);
        CartellaProva c(CartellaProva::ArchivioVuoto);
        QTemporaryDir dir;
        CodeScritte code;
        code.cartella = dir.path();
        code.foglio = {carta, minimi};
        // One inch right, two down, as a slip's dot is placed.
        const auto punto = [](SuperficieStampa &s) { return s.punto(1440, 2880, 45) && s.fine(); };
        auto suCoda = lavoroSuCoda(code, QStringLiteral("Ufficio"), QStringLiteral("Schedina"));
        QVERIFY(suCoda && punto(*suCoda));
        const QString pdf = dir.filePath(QStringLiteral("schedina.pdf"));
        auto nelFile = inPdf(c, pdf);
        QVERIFY(nelFile && punto(*nelFile));
        suCoda.reset();
        nelFile.reset();
        QCOMPARE(code.presi.size(), 1);
        const int dpi = 100;
        QSize pagina;
        const QPointF sullaCoda = centroNeroMm(code.presi[0], dpi, &pagina);
        const QPointF nelPdf = centroNeroMm(pdf, dpi);
        const QPointF atteso = inizio + QPointF(25.4, 50.8);
        QVERIFY2(QLineF(sullaCoda, atteso).length() < 0.3, qPrintable(QStringLiteral("%1, %2").arg(sullaCoda.x()).arg(sullaCoda.y())));
        if (inizio == QPointF(5, 5))
            QVERIFY2(QLineF(nelPdf, sullaCoda).length() < 0.3, qPrintable(QStringLiteral("%1, %2").arg(nelPdf.x()).arg(nelPdf.y())));
        // The page drawn whole, in as many pixels as it reaches.
        QCOMPARE(pagina, QSize(qCeil(carta.width() / 25.4 * dpi), qCeil(carta.height() / 25.4 * dpi)));
    }
};

ZENTROVA_TEST_MAIN(TestStampante)
#include "test_stampante.moc"
