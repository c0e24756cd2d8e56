// What the print service answers, read into the paper of a job and into what a failed request is told as.
// Every row is an answer a real service gave (a print service of its own, queues with the cups-pdf driver
// and the user's options set with lpoptions): media-default and media-col-default as the queue publishes
// them, and the sizes CUPS' own media functions read in each name.
#include "ui/RisposteCups.h"
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace RisposteCups;

namespace {
const QSize Nessuna; // no size read, or no media-col-default

// A name as the service gives it; "-" for one not given at all.
std::optional<NomeCarta> nome(const QString &n, const QSize &misura)
{
    if (n == QLatin1String("-"))
        return std::nullopt;
    return NomeCarta{n, misura.isValid() ? std::optional<QSize>(misura) : std::nullopt};
}

// The advice names the option the user set (%3): PageSize wins over any media.
const QString ScegliereFormato = QStringLiteral(": non è stato stampato nulla. Scegliere per la stampante un formato di "
                                                "carta con nome e misure noti (ad esempio con il comando \"lpoptions -p %1 "
                                                "-o %3=A4\"), poi ripetere la stampa.");
const QString ScegliereNelleImpostazioni = QStringLiteral(
    ": non è stato stampato nulla. Scegliere il formato della carta nelle impostazioni della stampante (o con il comando "
    "\"lpoptions -p %1 -o media=A4\", con il formato della carta che usa), poi ripetere la stampa.");
const QString AvviaServizio = QStringLiteral("Per stampare su una stampante, avviare il servizio (ad esempio con il comando "
                                             "\"sudo systemctl start cups\"), poi ripetere la stampa.");
} // namespace

class TestRisposteCups : public QObject
{
    Q_OBJECT
private slots:
    // The queue's paper, and the user's options over it.
    void carta_data()
    {
        QTest::addColumn<QString>("coda");
        QTest::addColumn<QString>("mediaDefault");
        QTest::addColumn<QSize>("misuraDefault"); // read in media-default's name
        QTest::addColumn<QSize>("mediaCol");      // media-col-default's x- and y-dimension
        QTest::addColumn<QString>("pageSize");    // the user's
        QTest::addColumn<QSize>("misuraPageSize");
        QTest::addColumn<QString>("media"); // the user's
        QTest::addColumn<QSize>("misuraMedia");
        QTest::addColumn<QSizeF>("mm");         // the paper, when known
        QTest::addColumn<QString>("messaggio"); // otherwise what the user is told

        const QSize a4(21000, 29700), a4Col(20990, 29704), letter(21590, 27940), legal(21590, 35560);
        const QString a5 = QStringLiteral("custom_148.52x209.9mm_148.52x209.9mm");
        const QString nonDice =
            QStringLiteral("La stampante %1 non dice su quale formato di carta stampa") + ScegliereNelleImpostazioni;
        const auto coda = [](const char *riga, const char *nome, const QString &md, QSize mdm, QSize col) -> QTestData & {
            return QTest::newRow(riga) << QString::fromLatin1(nome) << md << mdm << col;
        };
        // The queues' own paper.
        coda("A4", "a4", "iso_a4_210x297mm", a4, a4Col) << "-" << Nessuna << "-" << Nessuna << QSizeF(209.9, 297.04) << "";
        coda("Letter, media-default empty", "letter", "", Nessuna, letter)
            << "-" << Nessuna << "-" << Nessuna << QSizeF(215.9, 279.4) << "";
        coda("Legal", "legal", "na_legal_8.5x14in", legal, legal) << "-" << Nessuna << "-" << Nessuna << QSizeF(215.9, 355.6) << "";
        // The library's own answer for the default of this queue was a 17 x 11 in paper.
        coda("A5, published as a custom size", "a5", a5, QSize(14852, 20990), QSize(14852, 20990))
            << "-" << Nessuna << "-" << Nessuna << QSizeF(148.52, 209.9) << "";
        coda("DL", "dl", "iso_dl_110x220mm", QSize(11000, 22000), QSize(11007, 22013))
            << "-" << Nessuna << "-" << Nessuna << QSizeF(110.07, 220.13) << "";
        // Queues that name no paper: never A4 by default.
        coda("default PageSize Custom.100x150mm", "custom", "unknown", Nessuna, Nessuna)
            << "-" << Nessuna << "-" << Nessuna << QSizeF() << nonDice.arg(QStringLiteral("custom"));
        coda("default PageSize Custom", "pcustom", "unknown", Nessuna, Nessuna)
            << "-" << Nessuna << "-" << Nessuna << QSizeF() << nonDice.arg(QStringLiteral("pcustom"));
        coda("a raw queue: no media-default at all", "raw", "-", Nessuna, Nessuna)
            << "-" << Nessuna << "-" << Nessuna << QSizeF() << nonDice.arg(QStringLiteral("raw"));

        // The user's choice, over the queue's.
        coda("media=Custom.100x150mm on A4", "a4", "iso_a4_210x297mm", a4, a4Col)
            << "-" << Nessuna << "Custom.100x150mm" << QSize(10000, 15000) << QSizeF(100, 150) << "";
        coda("media=Custom.150x100mm on A4, wider than long", "a4", "iso_a4_210x297mm", a4, a4Col)
            << "-" << Nessuna << "Custom.150x100mm" << QSize(15000, 10000) << QSizeF(150, 100) << "";
        coda("media=A5 on Letter", "letter", "", Nessuna, letter)
            << "-" << Nessuna << "A5" << QSize(14800, 21000) << QSizeF(148, 210) << "";
        coda("media with a tray on DL", "dl", "iso_dl_110x220mm", QSize(11000, 22000), QSize(11007, 22013))
            << "-" << Nessuna << "iso_a5_148x210mm,tray-1" << QSize(14800, 21000) << QSizeF(148, 210) << "";
        coda("media=Letter on a queue that names none", "custom", "unknown", Nessuna, Nessuna)
            << "-" << Nessuna << "Letter" << letter << QSizeF(215.9, 279.4) << "";
        coda("PageSize=Letter on Legal", "legal", "na_legal_8.5x14in", legal, legal)
            << "Letter" << letter << "-" << Nessuna << QSizeF(215.9, 279.4) << "";
        // The driver prints on PageSize whatever media says.
        coda("PageSize=Letter and media=A5 on Legal", "legal", "na_legal_8.5x14in", legal, legal)
            << "Letter" << letter << "A5" << QSize(14800, 21000) << QSizeF(215.9, 279.4) << "";
        coda("PageSize empty: media decides", "legal", "na_legal_8.5x14in", legal, legal)
            << "" << Nessuna << "A5" << QSize(14800, 21000) << QSizeF(148, 210) << "";

        // A choice of the user's that names no sheet is told, never swapped for the queue's paper.
        const QString scelta = QStringLiteral("Il formato di carta scelto per la stampante %1 (%2) ");
        coda("PageSize=Custom", "legal", "na_legal_8.5x14in", legal, legal)
            << "Custom" << Nessuna << "-" << Nessuna << QSizeF()
            << (scelta + QStringLiteral("non ha misure note") + ScegliereFormato)
                   .arg(QStringLiteral("legal"), QStringLiteral("PageSize=Custom"), QStringLiteral("PageSize"));
        coda("media=foo", "a4", "iso_a4_210x297mm", a4, a4Col)
            << "-" << Nessuna << "foo" << Nessuna << QSizeF()
            << (scelta + QStringLiteral("non ha misure note") + ScegliereFormato)
                   .arg(QStringLiteral("a4"), QStringLiteral("media=foo"), QStringLiteral("media"));
        coda("media=Custom.0x0", "a4", "iso_a4_210x297mm", a4, a4Col)
            << "-" << Nessuna << "Custom.0x0" << QSize(0, 0) << QSizeF()
            << (scelta + QStringLiteral("misura 0 x 0 mm, che non è la misura di un foglio") + ScegliereFormato)
                   .arg(QStringLiteral("a4"), QStringLiteral("media=Custom.0x0"), QStringLiteral("media"));
        coda("media=Custom.100000x100000mm", "a4", "iso_a4_210x297mm", a4, a4Col)
            << "-" << Nessuna << "Custom.100000x100000mm" << QSize(10000000, 10000000) << QSizeF()
            << (scelta + QStringLiteral("misura 100000 x 100000 mm, che non è la misura di un foglio") + ScegliereFormato)
                   .arg(QStringLiteral("a4"), QStringLiteral("media=Custom.100000x100000mm"), QStringLiteral("media"));
        // The bounds: a label of an inch a side, the largest standard sheet (4A0).
        coda("media=Custom.1x1in", "a4", "iso_a4_210x297mm", a4, a4Col)
            << "-" << Nessuna << "Custom.1x1in" << QSize(2540, 2540) << QSizeF(25.4, 25.4) << "";
        coda("media=Custom.25x100mm", "a4", "iso_a4_210x297mm", a4, a4Col)
            << "-" << Nessuna << "Custom.25x100mm" << QSize(2500, 10000) << QSizeF()
            << (scelta + QStringLiteral("misura 25 x 100 mm, che non è la misura di un foglio") + ScegliereFormato)
                   .arg(QStringLiteral("a4"), QStringLiteral("media=Custom.25x100mm"), QStringLiteral("media"));
        coda("media=Custom.1682x2378mm", "a4", "iso_a4_210x297mm", a4, a4Col)
            << "-" << Nessuna << "Custom.1682x2378mm" << QSize(168200, 237800) << QSizeF(1682, 2378) << "";
        coda("media=Custom.1682x2379mm", "a4", "iso_a4_210x297mm", a4, a4Col)
            << "-" << Nessuna << "Custom.1682x2379mm" << QSize(168200, 237900) << QSizeF()
            << (scelta + QStringLiteral("misura 1682 x 2379 mm, che non è la misura di un foglio") + ScegliereFormato)
                   .arg(QStringLiteral("a4"), QStringLiteral("media=Custom.1682x2379mm"), QStringLiteral("media"));
        // No service published such a default; the queue's size gets the same check as the user's.
        coda("a queue's media-col-default of 0 x 0", "zero", "-", Nessuna, QSize(0, 0))
            << "-" << Nessuna << "-" << Nessuna << QSizeF()
            << (QStringLiteral("La stampante zero dice di stampare su carta di 0 x 0 mm, che non è la misura di un foglio")
                + ScegliereNelleImpostazioni.arg(QStringLiteral("zero")));
    }
    void carta()
    {
        QFETCH(QString, coda);
        QFETCH(QString, mediaDefault);
        QFETCH(QSize, misuraDefault);
        QFETCH(QSize, mediaCol);
        QFETCH(QString, pageSize);
        QFETCH(QSize, misuraPageSize);
        QFETCH(QString, media);
        QFETCH(QSize, misuraMedia);
        QFETCH(QSizeF, mm);
        QFETCH(QString, messaggio);
        DatiCarta d;
        d.mediaDefault = nome(mediaDefault, misuraDefault);
        if (mediaCol.isValid())
            d.mediaColDefault = mediaCol;
        d.pageSize = nome(pageSize, misuraPageSize);
        d.media = nome(media, misuraMedia);
        const Carta c = cartaDelLavoro(coda, d);
        QCOMPARE(c.ignota, messaggio);
        if (messaggio.isEmpty()) {
            QVERIFY2(qAbs(c.mm.width() - mm.width()) < 1e-9 && qAbs(c.mm.height() - mm.height()) < 1e-9,
                     qPrintable(QStringLiteral("%1 x %2").arg(c.mm.width()).arg(c.mm.height())));
        }
    }

    // A user's choice that the queue does not offer: its driver would print on its own default paper. The
    // papers are a part of what a cups-pdf queue lists (its A5 is a size of the driver's own), its range of
    // sizes of the user's own (custom_min_0.5x0.5in to custom_max_35277.78x35277.78mm) and a part of its
    // driver's PageSize names, less its Tabloid: a driver that names that size 11x17 only.
    void cartaOfferta_data()
    {
        QTest::addColumn<QString>("opzione"); // the user's PageSize or media
        QTest::addColumn<QString>("nome");
        QTest::addColumn<QSize>("misura");
        QTest::addColumn<bool>("aMisura");    // the queue takes sizes of the user's own
        QTest::addColumn<bool>("ppd");        // the driver's PageSize names are known (a driver file)
        QTest::addColumn<bool>("elenco");     // the queue lists its papers (a raw queue lists none)
        QTest::addColumn<QSizeF>("mm");       // the paper, when offered
        QTest::addColumn<QString>("messaggio"); // otherwise what the user is told

        const QSize a6(10500, 14800), tabloid(27940, 43180);
        const QString nonOffre = QStringLiteral(
            "La stampante a4 non offre il formato di carta scelto (%1, %2 mm): non è stato stampato nulla. La stampante "
            "offre: %3. Scegliere uno di questi formati (ad esempio con il comando \"lpoptions -p a4 -o %4=A4\"), poi "
            "ripetere la stampa.");
        const QString raggio = QStringLiteral("formati a misura da 12,7 x 12,7 mm a 35277,78 x 35277,78 mm");
        const QString nomiPpd = QStringLiteral("A4, A5, Letter, 11x17; ") + raggio
            + QStringLiteral(" (PageSize=Custom.LARGHEZZAxALTEZZAmm)");
        const QString carte = QStringLiteral("A4, 148.52x209.9mm, Letter, Tabloid");
        const auto riga = [](const char *nome, const char *opzione, const char *scelta, QSize misura, bool aMisura, bool ppd,
                             bool elenco) -> QTestData & {
            return QTest::newRow(nome) << QString::fromLatin1(opzione) << QString::fromLatin1(scelta) << misura << aMisura
                                       << ppd << elenco;
        };
        riga("PageSize=A6: no such name", "PageSize", "A6", a6, true, true, true)
            << QSizeF() << nonOffre.arg(QStringLiteral("PageSize=A6"), QStringLiteral("105 x 148"), nomiPpd, QStringLiteral("PageSize"));
        // Of the size of the driver's 11x17, by a name the driver does not take.
        riga("PageSize=Tabloid: the driver's name is 11x17", "PageSize", "Tabloid", tabloid, true, true, true)
            << QSizeF() << nonOffre.arg(QStringLiteral("PageSize=Tabloid"), QStringLiteral("279,4 x 431,8"), nomiPpd, QStringLiteral("PageSize"));
        riga("PageSize=a5: the driver's name, in any case", "PageSize", "a5", QSize(14800, 21000), true, true, true)
            << QSizeF(148, 210) << "";
        riga("PageSize=Custom.100x150mm in the range", "PageSize", "Custom.100x150mm", QSize(10000, 15000), true, true, true)
            << QSizeF(100, 150) << "";
        riga("PageSize=Custom.100x150mm, no sizes of the user's own", "PageSize", "Custom.100x150mm", QSize(10000, 15000),
             false, true, true)
            << QSizeF()
            << nonOffre.arg(QStringLiteral("PageSize=Custom.100x150mm"), QStringLiteral("100 x 150"),
                            QStringLiteral("A4, A5, Letter, 11x17"), QStringLiteral("PageSize"));
        // No driver file to name them: the sizes decide, within a driver's rounding.
        riga("PageSize=A5, no driver file", "PageSize", "A5", QSize(14800, 21000), false, false, true) << QSizeF(148, 210) << "";
        riga("PageSize=A6, no driver file", "PageSize", "A6", a6, false, false, true)
            << QSizeF() << nonOffre.arg(QStringLiteral("PageSize=A6"), QStringLiteral("105 x 148"), carte, QStringLiteral("PageSize"));
        // The service makes a media it does not list a size of the user's own, when the queue takes any.
        riga("media=A6 in the range", "media", "A6", a6, true, true, true) << QSizeF(105, 148) << "";
        riga("media=Tabloid", "media", "Tabloid", tabloid, false, true, true) << QSizeF(279.4, 431.8) << "";
        riga("media=A6, no sizes of the user's own", "media", "A6", a6, false, true, true)
            << QSizeF() << nonOffre.arg(QStringLiteral("media=A6"), QStringLiteral("105 x 148"), carte, QStringLiteral("media"));
        riga("a queue that lists no paper: nothing to check", "PageSize", "A6", a6, false, false, false) << QSizeF(105, 148) << "";
    }
    void cartaOfferta()
    {
        QFETCH(QString, opzione);
        QFETCH(QString, nome);
        QFETCH(QSize, misura);
        QFETCH(bool, aMisura);
        QFETCH(bool, ppd);
        QFETCH(bool, elenco);
        QFETCH(QSizeF, mm);
        QFETCH(QString, messaggio);
        DatiCarta d;
        d.mediaDefault = NomeCarta{QStringLiteral("iso_a4_210x297mm"), QSize(21000, 29700)};
        d.mediaColDefault = QSize(20990, 29704);
        (opzione == QLatin1String("PageSize") ? d.pageSize : d.media) = NomeCarta{nome, misura};
        if (elenco) {
            Offerte o;
            o.carte = {{QStringLiteral("A4"), QSize(21000, 29700)},
                       {QStringLiteral("148.52x209.9mm"), QSize(14852, 20990)},
                       {QStringLiteral("Letter"), QSize(21590, 27940)},
                       {QStringLiteral("Tabloid"), QSize(27940, 43180)}};
            if (aMisura)
                o.aMisura = std::make_pair(QSize(1270, 1270), QSize(3527778, 3527778));
            if (ppd)
                o.sceltePageSize = QStringList{QStringLiteral("A4"), QStringLiteral("A5"), QStringLiteral("Letter"),
                                               QStringLiteral("11x17"), QStringLiteral("Custom")};
            d.offerte = o;
        }
        const Carta c = cartaDelLavoro(QStringLiteral("a4"), d);
        QCOMPARE(c.ignota, messaggio);
        if (messaggio.isEmpty())
            QCOMPARE(c.mm, mm);
    }

    // The queue a print goes to: the user's own default, never another one in its place.
    void predefinita_data()
    {
        QTest::addColumn<QStringList>("code");
        QTest::addColumn<QString>("segnata");   // the list's default
        QTest::addColumn<QString>("utente");    // the user's, "-" for none
        QTest::addColumn<QString>("variabile"); // where from: an environment variable, else the file
        QTest::addColumn<QString>("servizio");  // the service's default
        QTest::addColumn<QString>("coda");
        QTest::addColumn<QString>("messaggio");
        const QStringList code{QStringLiteral("a4"), QStringLiteral("a4/bozza"), QStringLiteral("letter")};
        const QString file = QStringLiteral("/home/u/.cups/lpoptions");
        const QString mancante = QStringLiteral("La stampante ufficio, scelta come predefinita %1, non c'è tra le stampanti "
                                                "del sistema (a4, letter): non è stato stampato nulla.\n");
        const QString diNuovo = QStringLiteral("Scegliere di nuovo la stampante predefinita nelle impostazioni delle stampanti "
                                               "del sistema (o con il comando \"lpoptions -d\" seguito dal nome della "
                                               "stampante), poi ripetere la stampa.");
        QTest::newRow("the user's, there") << code << "letter" << "letter" << "" << "a4" << "letter" << "";
        QTest::newRow("the user's instance") << code << "a4/bozza" << "a4/bozza" << "" << "a4" << "a4/bozza" << "";
        QTest::newRow("the user's, in another case") << code << "letter" << "LETTER" << "LPDEST" << "a4" << "letter" << "";
        // The list then marks the service's default: told, never printed on.
        QTest::newRow("lpoptions names a queue gone") << code << "a4" << "ufficio" << "" << "a4" << ""
                                                      << mancante.arg(QStringLiteral("nel file ") + file) + diNuovo;
        QTest::newRow("LPDEST names a queue gone")
            << code << "" << "ufficio" << "LPDEST" << "a4" << ""
            << mancante.arg(QStringLiteral("con la variabile d'ambiente LPDEST"))
                   + QStringLiteral("Dare alla variabile d'ambiente LPDEST il nome di una di queste stampanti (o toglierla), "
                                    "poi riaprire il programma e ripetere la stampa.");
        QTest::newRow("none of the user's: the list's") << code << "letter" << "-" << "" << "a4" << "letter" << "";
        QTest::newRow("lpoptions names the service's without making it the user's")
            << code << "" << "-" << "" << "a4" << "a4" << "";
        QTest::newRow("no default at all") << code << "" << "-" << "" << "" << "" << "";
        QTest::newRow("the service's default not among the queues") << code << "" << "-" << "" << "altra" << "" << "";
    }
    void predefinita()
    {
        QFETCH(QStringList, code);
        QFETCH(QString, segnata);
        QFETCH(QString, utente);
        QFETCH(QString, variabile);
        QFETCH(QString, servizio);
        QFETCH(QString, coda);
        QFETCH(QString, messaggio);
        DatiPredefinita d{code, segnata, std::nullopt, servizio};
        if (utente != QLatin1String("-"))
            d.utente = PredefinitaUtente{utente, variabile, variabile.isEmpty() ? QStringLiteral("/home/u/.cups/lpoptions") : QString()};
        const Predefinita p = RisposteCups::predefinita(d, {QStringLiteral("a4"), QStringLiteral("letter")});
        QCOMPARE(p.coda, coda);
        QCOMPARE(p.mancante, messaggio);
    }

    // The "Default" line of an lpoptions file, as CUPS' library reads it.
    void lpoptions_data()
    {
        QTest::addColumn<QByteArray>("testo");
        QTest::addColumn<QString>("coda");
        QTest::newRow("Default") << QByteArray("Default a4\n") << "a4";
        QTest::newRow("options only") << QByteArray("Dest a4 media=A5\n") << "";
        QTest::newRow("an instance with options") << QByteArray("Dest letter sides=one-sided\nDefault a4/bozza media=A5\n")
                                                  << "a4/bozza";
        QTest::newRow("any case, spaces before") << QByteArray("  default a4\n") << "a4";
        QTest::newRow("a comment") << QByteArray("# Default a4\n") << "";
        QTest::newRow("empty") << QByteArray() << "";
    }
    void lpoptions()
    {
        QFETCH(QByteArray, testo);
        QFETCH(QString, coda);
        QCOMPARE(predefinitaDiLpoptions(testo), coda);
    }

    // A request that failed, told as what it is. The statuses and texts are the library's answers: a
    // stopped service makes the queue look gone (0x406) or the job fail with the system's last error
    // (0x500); the service answering a request right after tells the two apart.
    void richiesta_data()
    {
        QTest::addColumn<int>("passo");
        QTest::addColumn<int>("stato");
        QTest::addColumn<QString>("errore");
        QTest::addColumn<bool>("risponde");
        QTest::addColumn<QString>("messaggioCoda");
        QTest::addColumn<QString>("testo");
        QTest::addColumn<bool>("servizioFermo");
        const int preparazione = int(Passo::Preparazione), consegna = int(Passo::Consegna);
        const QString nonEsiste = QStringLiteral("The printer or class does not exist.");
        const QString fermatoDurante = QStringLiteral("Il servizio di stampa del sistema (CUPS) si è fermato durante la "
                                                      "stampa: le pagine non sono andate alla stampante a4. ")
            + AvviaServizio;
        const QString nonInFunzione = QStringLiteral("Il servizio di stampa del sistema (CUPS) non è in funzione: le "
                                                     "stampanti non si possono usare. ")
            + AvviaServizio;
        QCOMPARE(servizioNonInFunzione(), nonInFunzione);
        const QString rifiuta = QStringLiteral("La stampante a4 non accetta lavori%1: non è stato stampato nulla. Riattivarla "
                                               "nelle impostazioni delle stampanti del sistema, poi ripetere la stampa.");
        const QString sparita =
            QStringLiteral("La stampante a4 non c'è più tra le stampanti del sistema: non è stato stampato nulla.");

        QTest::newRow("stopped during the job: the queue not found") << consegna << 0x406 << nonEsiste << false << ""
                                                                     << fermatoDurante << true;
        QTest::newRow("stopped during the job: the job not sent") << consegna << 0x500 << "No such file or directory" << false
                                                                  << "" << fermatoDurante << true;
        QTest::newRow("stopped before the first page") << preparazione << 0x406 << nonEsiste << false << "" << nonInFunzione << true;
        QTest::newRow("the queue gone, the service running") << consegna << 0x406 << nonEsiste << true << "" << sparita << false;
        QTest::newRow("the queue gone before the first page") << preparazione << 0x406 << nonEsiste << true << "" << sparita << false;
        const QString nonAccetta = QStringLiteral("Destination \"a4\" is not accepting jobs.");
        QTest::newRow("rejecting, with a reason") << consegna << 0x506 << nonAccetta << true << "Toner esaurito"
                                                  << rifiuta.arg(QStringLiteral(" (Toner esaurito)")) << false;
        // What the service writes when no reason was given.
        QTest::newRow("rejecting, no reason") << consegna << 0x506 << nonAccetta << true << "Rejecting Jobs" << rifiuta.arg("")
                                              << false;
        QTest::newRow("a password asked") << consegna << 0x1000 << "Unauthorized" << true << ""
                                          << "La stampante a4 non ha preso il lavoro (Unauthorized): non è stato stampato nulla."
                                          << false;
        QTest::newRow("the queue's settings unreadable") << preparazione << 0x1000 << "Unauthorized" << true << ""
                                                         << "Impossibile leggere le impostazioni della stampante a4 "
                                                            "(Unauthorized): non è stato stampato nulla."
                                                         << false;
    }
    void richiesta()
    {
        QFETCH(int, passo);
        QFETCH(int, stato);
        QFETCH(QString, errore);
        QFETCH(bool, risponde);
        QFETCH(QString, messaggioCoda);
        QFETCH(QString, testo);
        QFETCH(bool, servizioFermo);
        const Risposta r = richiestaFallita(QStringLiteral("a4"), Passo(passo), stato, errore, risponde, messaggioCoda);
        QCOMPARE(r.testo, testo);
        QCOMPARE(r.servizioFermo, servizioFermo);
    }

    // A hand-over of the pages that the service left unanswered, past the bound or stopped by the user: before
    // the request that creates the job no job can exist (a silent service is told as not answering, a stop
    // tells nothing and keeps nothing); once it was sent, the job may print when the service resumes, unless
    // it was cancelled.
    void consegnaInterrotta_data()
    {
        QTest::addColumn<bool>("chiesto");
        QTest::addColumn<int>("fine");
        QTest::addColumn<QString>("testo");
        QTest::addColumn<bool>("servizioFermo");
        QTest::addColumn<bool>("fermata");
        const int scaduta = int(FineConsegna::Scaduta), senzaAnnullo = int(FineConsegna::FermataSenzaAnnullo),
                  annullata = int(FineConsegna::FermataAnnullata);
        const QString nonRisponde = QStringLiteral("Il servizio di stampa del sistema (CUPS) non risponde: le stampanti non "
                                                   "si possono usare. Per stampare su una stampante, riavviare il servizio "
                                                   "(ad esempio con il comando \"sudo systemctl restart cups\"), poi "
                                                   "ripetere la stampa.");
        QCOMPARE(servizioNonRisponde(), nonRisponde);
        const QString forse = QStringLiteral(" Quando il servizio riprende, la stampa potrebbe essere eseguita oppure no: "
                                             "controllare la coda della stampante a4 (nelle impostazioni delle stampanti "
                                             "del sistema, o con il comando \"lpstat -o a4\") prima di ripetere la stampa, "
                                             "per non stamparla due volte.");
        QTest::newRow("no job yet, no answer") << false << scaduta << nonRisponde << true << false;
        QTest::newRow("no job yet, stopped") << false << senzaAnnullo << "" << false << true;
        QTest::newRow("no job yet, stopped, nothing to cancel") << false << annullata << "" << false << true;
        QTest::newRow("job asked for, no answer")
            << true << scaduta
            << QStringLiteral("Il servizio di stampa del sistema (CUPS) non ha risposto mentre riceveva le pagine per la "
                              "stampante a4.")
                + forse
            << true << false;
        QTest::newRow("job asked for, stopped, not cancelled")
            << true << senzaAnnullo
            << QStringLiteral("Stampa interrotta mentre le pagine andavano alla stampante a4: il servizio di stampa del "
                              "sistema (CUPS) non rispondeva e il lavoro non si è potuto annullare.")
                + forse
            << true << false;
        QTest::newRow("job asked for, stopped, cancelled")
            << true << annullata
            << "Stampa interrotta mentre le pagine andavano alla stampante a4: il lavoro è stato annullato e non verrà "
               "stampato nulla."
            << false << false;
    }
    void consegnaInterrotta()
    {
        QFETCH(bool, chiesto);
        QFETCH(int, fine);
        QFETCH(QString, testo);
        QFETCH(bool, servizioFermo);
        QFETCH(bool, fermata);
        const Risposta r = RisposteCups::consegnaInterrotta(QStringLiteral("a4"), FineConsegna(fine), chiesto);
        QCOMPARE(r.testo, testo);
        QCOMPARE(r.servizioFermo, servizioFermo);
        QCOMPARE(r.fermata, fermata);
    }

    // A library that lacks a function the program calls is told as that, in the loader's own words, not
    // as a library missing; the pages may still go to a PDF file.
    void libreriaSenzaFunzione()
    {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("LD_LIBRARY_PATH"), QStringLiteral(CUPS_INCOMPLETA));
        p.setProcessEnvironment(env);
        p.start(QStringLiteral(ELENCO_CUPS), {});
        QVERIFY(p.waitForFinished(120000));
        QCOMPARE(p.exitCode(), 0);
        QCOMPARE(QString::fromUtf8(p.readAllStandardOutput()),
                 RisposteCups::libreriaIncompleta(
                     QStringLiteral(CUPS_INCOMPLETA "/libcups.so.2: undefined symbol: cupsGetDestMediaBySize")));
    }

    // A library that could not be loaded is looked for again at the next print: installed meanwhile, it
    // is used (here the stand-in, told as lacking its function). A file that is no library stands for
    // one missing: the loader fails on it as on none, and the system's own would be found past it.
    void libreriaInstallataDopo()
    {
        QTemporaryDir cartella;
        const QString libreria = cartella.filePath(QStringLiteral("libcups.so.2"));
        QFile vuota(libreria);
        QVERIFY(vuota.open(QIODevice::WriteOnly));
        vuota.close();
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("LD_LIBRARY_PATH"), cartella.path());
        p.setProcessEnvironment(env);
        p.start(QStringLiteral(ELENCO_CUPS), {QStringLiteral("due")});
        QByteArray letto;
        while (!letto.contains("\n--\n") && p.waitForReadyRead(120000))
            letto += p.readAllStandardOutput();
        QCOMPARE(QString::fromUtf8(letto), libreriaMancante() + QStringLiteral("\n--\n"));
        QVERIFY(QFile::remove(libreria));
        QVERIFY(QFile::link(QStringLiteral(CUPS_INCOMPLETA "/libcups.so.2"), libreria));
        p.write("\n");
        QVERIFY(p.waitForFinished(120000));
        QCOMPARE(p.exitCode(), 0);
        QCOMPARE(QString::fromUtf8(p.readAllStandardOutput()),
                 libreriaIncompleta(libreria + QStringLiteral(": undefined symbol: cupsGetDestMediaBySize")));
    }
};

QTEST_APPLESS_MAIN(TestRisposteCups)
#include "test_rispostecups.moc"
