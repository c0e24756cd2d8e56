// Every word of a message box shows, at 800x600 and at the other sizes that CMake runs it at: the text
// as the box lays it out fits its room, and the box fits the screen.
#include "RitagliProva.h"
#include "GuidaDialoghi.h"
#include "core/DialoghiQt.h"
#include <QLabel>
#include <QMessageBox>
#include <QRegularExpression>
#include <QScreen>
#include <QTextLayout>

class TestMessaggiInteri : public QObject
{
    Q_OBJECT
private slots:
    void messaggiInteri_data();
    void messaggiInteri();
};

Q_DECLARE_METATYPE(IconaMessaggio)
Q_DECLARE_METATYPE(PulsantiMessaggio)

namespace {
constexpr int Intera = 0, Tagliato = 1, Indirizzo = 2; // how a message must show
}

void TestMessaggiInteri::messaggiInteri_data()
{
    QTest::addColumn<QString>("testo");
    QTest::addColumn<IconaMessaggio>("icona");
    QTest::addColumn<PulsantiMessaggio>("pulsanti");
    // Intera: every word and address whole on its line. Tagliato: an address wider than the screen with
    // nowhere to break, shown whole but cut where it must. Indirizzo: an address on one line where the
    // screen holds it, else broken only after "/", "-" or "_".
    QTest::addColumn<int>("forma");
    const QString collegamento = QStringLiteral("Impossibile aprire il collegamento:\n%1\nNessun programma del sistema ha aperto l'indirizzo.");
    QTest::newRow("restore question") << QStringLiteral("Ripristinare il backup relativo\nalla seguente cartella\n21_8_2026_BK")
                                      << IconaMessaggio::Domanda << PulsantiMessaggio::SiNo << Intera;
    QTest::newRow("link with no browser") << collegamento.arg(QStringLiteral("https://www.zentrova.it/software-gratuito/"))
                                          << IconaMessaggio::Avviso << PulsantiMessaggio::Ok << Intera;
    QTest::newRow("Scarica Backup, Yes, no browser")
        << collegamento.arg(QStringLiteral("https://download.zentrova.it/archivio/backup-completo/Zentrova_archivio_21_8_2026_BK.zip"))
        << IconaMessaggio::Avviso << PulsantiMessaggio::Ok << Intera;
    QTest::newRow("replace the PDF") << QStringLiteral("Il file listing13.pdf esiste già.\nSostituirlo?")
                                     << IconaMessaggio::Domanda << PulsantiMessaggio::SiNo << Intera;
    QTest::newRow("long sentences, CR LF")
        << QStringLiteral("Errore durante il tentativo dell'aggiornamento.\r\nVerificare connessione o contattare l'assistenza per il "
                          "supporto,riavviare il programma")
        << IconaMessaggio::Errore << PulsantiMessaggio::Ok << Intera;
    QTest::newRow("a path with blanks after words")
        << QStringLiteral("Il Backup è stato eseguito con successo \nE' stata creata la nuova cartella 21_8_2026_BK\n"
                          "al seguente indirizzo: /home/utente/Documenti/Zentrova programma per il lotto/Backup")
        << IconaMessaggio::Avviso << PulsantiMessaggio::Ok << Intera;
    QTest::newRow("an address wider than the screen")
        << collegamento.arg(QStringLiteral("https://www.zentrova.it/") + QString(160, QLatin1Char('x')) + QStringLiteral("/fine.html"))
        << IconaMessaggio::Avviso << PulsantiMessaggio::Ok << Tagliato;
    // 158 characters: on one line at 1600x1000, past the 1000 pixels the box used to stop at.
    QTest::newRow("a 158-character link")
        << collegamento.arg(QStringLiteral("https://www.estrazioni-lotto-archivio.example.it/download/archivio_storico/"
                                           "estrazioni-lotto-dal-1871/backup_completo_zentrova/Zentrova_archivio_21_8_26_BK.zip"))
        << IconaMessaggio::Avviso << PulsantiMessaggio::Ok << Indirizzo;
    QString numeri;
    for (int n = 10901; n <= 10916; ++n)
        numeri += QStringLiteral(" N° %1,").arg(n);
    QTest::newRow("draw numbers")
        << QStringLiteral("Lotto.dat: le estrazioni%1 non seguono la precedente.").arg(numeri.chopped(1))
        << IconaMessaggio::Errore << PulsantiMessaggio::Ok << Intera;
}

// Every word of a message box shows: the box is grabbed as shown, and its text, laid out as the label
// lays it out in the room it has, fits that room, and the label and the box fit the box and the screen.
// A path or an address on a line of its own stays whole on one line.
void TestMessaggiInteri::messaggiInteri()
{
    QFETCH(QString, testo);
    QFETCH(IconaMessaggio, icona);
    QFETCH(PulsantiMessaggio, pulsanti);
    QFETCH(int, forma);
    // Shown with every word and address whole on one line; else the characters all show.
    const bool paroleIntere = forma == Intera || (forma == Indirizzo && Schermo.width() >= 1600);
    QStringList difetti;
    GuidaDialoghi guida;
    guida.poi<QMessageBox>([&](QMessageBox *box) {
        const QPixmap immagine = box->grab();
        auto *l = box->findChild<QLabel *>(QStringLiteral("qt_msgbox_label"));
        if (immagine.isNull() || !l) {
            difetti << QStringLiteral("no box or no label");
            box->reject();
            return;
        }
        const QRect spazio = l->contentsRect();
        const QRect schermo = box->screen()->availableGeometry();
        if (!schermo.contains(box->frameGeometry()))
            difetti << QStringLiteral("box at %1,%2 %3x%4 off the screen").arg(box->x()).arg(box->y()).arg(box->width()).arg(box->height());
        if (!box->rect().contains(QRect(l->mapTo(box, QPoint(0, 0)), l->size())))
            difetti << QStringLiteral("label cut by the box %1 label %2,%3 %4x%5").arg(box->width()).arg(l->x()).arg(l->y()).arg(l->width()).arg(l->height());
        // The lines as the label lays them out.
        QStringList righe;
        qreal alto = 0;
        for (const QString &paragrafo : l->text().split(QLatin1Char('\n'))) {
            QTextLayout disposizione(paragrafo, l->font());
            QTextOption o;
            o.setWrapMode(l->wordWrap() ? QTextOption::WordWrap : QTextOption::NoWrap);
            disposizione.setTextOption(o);
            disposizione.beginLayout();
            for (QTextLine riga = disposizione.createLine(); riga.isValid(); riga = disposizione.createLine()) {
                riga.setLineWidth(spazio.width());
                const QString r = paragrafo.mid(riga.textStart(), riga.textLength());
                righe << r.trimmed();
                if (riga.naturalTextWidth() > spazio.width() + 0.5)
                    difetti << QStringLiteral("\"%1\" needs %2 px, has %3").arg(r).arg(riga.naturalTextWidth()).arg(spazio.width());
                alto += riga.height();
            }
            disposizione.endLayout();
        }
        if (alto > spazio.height() + 1)
            difetti << QStringLiteral("%1 lines need %2 px, have %3").arg(righe.size()).arg(alto).arg(spazio.height());
        const QString mostrato = righe.join(QLatin1Char(' ')).simplified(), atteso = QString(testo).simplified();
        if (paroleIntere ? mostrato != atteso : QString(mostrato).remove(QLatin1Char(' ')) != QString(atteso).remove(QLatin1Char(' ')))
            difetti << QStringLiteral("shown \"%1\"").arg(mostrato);
        // A path or an address, from its first character to the end of its line, is on one line; one
        // too wide for the screen breaks after "/", "-" or "_" only.
        static const QRegularExpression percorso(QStringLiteral("(?:^|\\s)((?:/|\\S*://).*)$"));
        for (const QString &r : testo.split(QRegularExpression(QStringLiteral("[\r\n]+")))) {
            const QString p = percorso.match(r).captured(1).trimmed();
            if (p.isEmpty() || forma == Tagliato)
                continue;
            if (paroleIntere && !std::any_of(righe.cbegin(), righe.cend(), [&](const QString &x) { return x.contains(p); }))
                difetti << QStringLiteral("\"%1\" broken").arg(p);
            if (!paroleIntere) {
                QString resto = p;
                for (const QString &x : std::as_const(righe)) {
                    if (resto.isEmpty() || !resto.startsWith(x) || x.isEmpty())
                        continue;
                    resto.remove(0, x.size());
                    if (!resto.isEmpty() && !QStringLiteral("/-_").contains(x.back()))
                        difetti << QStringLiteral("\"%1\" broken after \"%2\"").arg(p, x);
                }
                if (!resto.isEmpty())
                    difetti << QStringLiteral("\"%1\" not shown in whole lines").arg(p);
            }
        }
        // "N°" stays with its number.
        for (const QString &x : std::as_const(righe))
            if (x.endsWith(QStringLiteral("N°")))
                difetti << QStringLiteral("\"%1\" parted from its number").arg(x);
        box->reject();
    });
    DialoghiQt d;
    d.messaggio(testo, QStringLiteral("Zentrova"), icona, pulsanti, Risposta::Ok);
    QCOMPARE(guida.difetti(), QString());
    QVERIFY2(difetti.isEmpty(), qPrintable(difetti.join(QStringLiteral("; "))));
}

int main(int argc, char **argv)
{
    return provaSulloSchermo<TestMessaggiInteri>(argc, argv);
}

#include "test_messaggi_interi.moc"
