#include "core/SostituzioneArchivio.h"
#include "core/FileSicuro.h"
#include <QDir>
#include <QFileInfo>

namespace SostituzioneArchivio {

namespace {

QString nome(const QString &percorso) { return QFileInfo(percorso).fileName(); }

// The real folders inside a folder, by name.
QStringList sottocartelle(const QString &cartella)
{
    QStringList out;
    for (const QString &n : FileSicuro::voci(cartella))
        if (FileSicuro::cartellaVera(QDir(cartella).filePath(n)))
            out << n;
    return out;
}

// The subfolders of the old folder, which a swap does not replace, move into the new one.
void spostaSottocartelle(const QString &da, const QString &a)
{
    for (const QString &n : sottocartelle(da))
        if (!FileSicuro::esiste(QDir(a).filePath(n)))
            FileSicuro::metti(QDir(da).filePath(n), QDir(a).filePath(n));
}

// What became of a previous folder found beside its complete folder after a swap had ended.
struct Sgombero
{
    QString messaggio; // for the user: what was set aside, or could not be
    QString errore;    // the folder is still in its place, and why
};

// The previous folder goes once the swap has ended (riprendi): the subfolders move into the
// folder, the files of the swap go (all of it without `lasciati`), and whatever else it holds is set
// aside with it, never deleted.
Sgombero sgombra(const QString &precedente, const QString &cartella, const NomiDellaSostituzione &lasciati)
{
    if (FileSicuro::cartellaVera(precedente))
        spostaSottocartelle(precedente, cartella);
    if (!lasciati)
        return {{}, FileSicuro::rimuoviAlbero(precedente)};
    QStringList altro;
    int eliminati = 0;
    for (const QString &n : FileSicuro::voci(precedente)) {
        const QString f = QDir(precedente).filePath(n);
        if (!FileSicuro::fileRegolare(f) || !lasciati(n))
            altro << n;
        else if (const QString e = FileSicuro::rimuovi(f); !e.isEmpty())
            return {{}, e}; // tried again at the next start
        else
            ++eliminati;
    }
    if (altro.isEmpty())
        return {{}, FileSicuro::rimuoviAlbero(precedente)};
    const qsizetype mostrati = 5;
    QString elenco = QStringList(altro.mid(0, mostrati)).join(QStringLiteral(", "));
    if (altro.size() > mostrati)
        elenco += QStringLiteral(" e altri %1").arg(altro.size() - mostrati);
    const QString daParte = FileSicuro::nomeDaParte(precedente);
    const QString e = daParte.isEmpty() ? QStringLiteral("nessun nome libero") : FileSicuro::metti(precedente, daParte);
    // The files of the swap are said to be deleted only when there were some.
    const QString inizio = QStringLiteral("La cartella %1, dove il programma tiene la vecchia cartella %2 mentre la "
                                          "sostituisce, conteneva anche ciò che il programma non vi aveva messo (%3)")
                               .arg(nome(precedente), nome(cartella), elenco)
        + (eliminati > 0 ? QStringLiteral(": i file che vi aveva lasciato sono stati eliminati") : QString());
    if (!e.isEmpty())
        return {inizio + (eliminati > 0 ? QStringLiteral(", il resto") : QStringLiteral(": tutto"))
                    + QStringLiteral(" è rimasto nella cartella %1, che non è stato possibile mettere da parte (%2). "
                                     "Spostare altrove ciò che contiene, poi riavviare il programma.")
                          .arg(nome(precedente), e),
                e};
    return {inizio + (eliminati > 0 ? QStringLiteral(" e il resto") : QStringLiteral(": tutto"))
                + QStringLiteral(" è stato messo da parte, così com'era, nella cartella %1.").arg(nome(daParte)),
            {}};
}


} // namespace

QString precedenteDi(const QString &cartella)
{
    const QFileInfo fi(cartella);
    return QDir(fi.absolutePath()).filePath(QLatin1Char('.') + fi.fileName() + QStringLiteral(".precedente"));
}

QString sostituisci(const QString &nuova, const QString &cartella, const QString &precedente, const NomiDellaSostituzione &lasciati,
                    const std::function<bool()> &scambiata, QString *detto)
{
    if (detto)
        detto->clear();
    for (const QString &c : {cartella, precedente})
        if (QString r = FileSicuro::rifiutoCollegamento(c); !r.isEmpty())
            return r;
    if (!FileSicuro::cartellaVera(nuova))
        return QStringLiteral("La cartella %1 non esiste").arg(nome(nuova));
    FileSicuro::sincronizzaCartella(nuova);
    if (FileSicuro::esiste(precedente)) {
        // A leftover of an earlier swap: it goes only while the folder itself is there and complete.
        if (!FileSicuro::esiste(cartella))
            return QStringLiteral("La cartella %1 contiene l'unica copia completa di %2: riavviare il programma")
                .arg(nome(precedente), nome(cartella));
        const Sgombero g = sgombra(precedente, cartella, lasciati);
        if (!g.errore.isEmpty())
            return g.messaggio.isEmpty() ? g.errore : g.messaggio;
        if (detto)
            *detto = g.messaggio; // what was set aside, as a start tells it
    }
    const bool cera = FileSicuro::esiste(cartella);
    if (cera) {
        const QString e = FileSicuro::metti(cartella, precedente);
        if (!e.isEmpty())
            return QStringLiteral("Impossibile sostituire la cartella %1 (in uso?): %2").arg(nome(cartella), e);
    }
    const QString e = FileSicuro::metti(nuova, cartella);
    if (!e.isEmpty()) {
        if (cera && !FileSicuro::metti(precedente, cartella).isEmpty())
            return QStringLiteral("ATTENZIONE: la cartella %1 non è stata sostituita; l'archivio precedente è nella "
                                  "cartella %2, quello nuovo nella cartella %3")
                .arg(nome(cartella), nome(precedente), nome(nuova));
        return e;
    }
    const bool via = !scambiata || scambiata();
    if (cera) {
        if (FileSicuro::cartellaVera(precedente))
            spostaSottocartelle(precedente, cartella);
        // The swap is done; a folder that cannot go now goes at the next start.
        if (via)
            FileSicuro::rimuoviAlbero(precedente);
    }
    return {};
}

QString riprendi(const QString &cartella, const QString &precedente, const NomiDellaSostituzione &lasciati)
{
    if (!FileSicuro::cartellaVera(precedente))
        return {};
    if (!FileSicuro::esiste(cartella)) {
        const QString e = FileSicuro::metti(precedente, cartella);
        if (!e.isEmpty())
            return QStringLiteral("La sostituzione della cartella %1 è stata interrotta e non è stato possibile "
                                  "rimetterla a posto: l'archivio completo è nella cartella %2 (%3)")
                .arg(nome(cartella), nome(precedente), e);
        return QStringLiteral("La sostituzione della cartella %1 è stata interrotta: è stata rimessa la cartella "
                              "precedente, l'archivio è com'era prima")
            .arg(nome(cartella));
    }
    // Something else in the folder's place (a link to a folder elsewhere): neither is touched.
    if (!FileSicuro::cartellaVera(cartella))
        return {};
    return sgombra(precedente, cartella, lasciati).messaggio;
}

} // namespace SostituzioneArchivio
