#include "core/SostituzioneArchivio.h"
#include "core/FileSicuro.h"
#include <QDir>
#include <QFileInfo>

namespace SostituzioneArchivio {

namespace {

QString nome(const QString &percorso) { return QFileInfo(percorso).fileName(); }

// "a", "a e b", "a, b e c".
QString elenco(const QStringList &nomi)
{
    if (nomi.size() < 2)
        return nomi.value(0);
    return QStringList(nomi.mid(0, nomi.size() - 1)).join(QStringLiteral(", ")) + QStringLiteral(" e ") + nomi.last();
}

// Two regular files with the same bytes: the one is a copy of the other.
bool stessoContenuto(const QString &a, const QString &b)
{
    if (QFileInfo(a).size() != QFileInfo(b).size())
        return false;
    QByteArray x, y;
    return FileSicuro::leggi(a, x, FileSicuro::Massimo::Archivio).isEmpty()
        && FileSicuro::leggi(b, y, FileSicuro::Massimo::Archivio).isEmpty() && x == y;
}

// What became of a previous folder found beside its folder.
struct Sgombero
{
    QString messaggio; // for the user: what went back, what was set aside, or what could not be done
    QString errore;    // the folder is still in its place, and why
};

QString unisci(const QString &a, const QString &b) { return a.isEmpty() ? b : b.isEmpty() ? a : a + QLatin1Char('\n') + b; }

// The old backup folder `precedente` goes, beside its new copy `cartella`: whatever `cartella` lacks
// follows it (files, hidden files, pipes, links, folders), and so does whatever its Archivio folder lacks
// of the old one's; only the old copies of the regular files the new Archivio holds go. A name the new
// folder holds as another kind of entry (or, beside Archivio, with other bytes) cannot follow: the old
// folder is set aside with it, and told. A
// step that fails leaves the old folder where it is, unsaid, for the next start to finish.
Sgombero sgombraBackup(const QString &precedente, const QString &cartella)
{
    const QDir p(precedente), c(cartella);
    QStringList altro;
    QString e;
    const QStringList voci = FileSicuro::cartellaVera(precedente) ? FileSicuro::voci(precedente, &e) : QStringList();
    if (!e.isEmpty())
        return {{}, e};
    if (!FileSicuro::cartellaVera(precedente))
        altro << nome(precedente);
    for (const QString &n : voci) {
        const QString f = p.filePath(n), g = c.filePath(n);
        if (!FileSicuro::esiste(g)) {
            if (!(e = FileSicuro::metti(f, g)).isEmpty())
                return {{}, e};
            continue;
        }
        if (n != QLatin1String("Archivio") || !FileSicuro::cartellaVera(f) || !FileSicuro::cartellaVera(g)) {
            // Beside Archivio the new copy holds nothing of the program's: only a byte-for-byte copy goes.
            if (FileSicuro::fileRegolare(f) && FileSicuro::fileRegolare(g) && stessoContenuto(f, g)) {
                if (!(e = FileSicuro::rimuovi(f)).isEmpty())
                    return {{}, e};
            } else {
                altro << n;
            }
            continue;
        }
        const QDir pa(f), ca(g);
        const QStringList dentro = FileSicuro::voci(f, &e);
        if (!e.isEmpty())
            return {{}, e};
        bool resta = false;
        for (const QString &m : dentro) {
            const QString fm = pa.filePath(m), gm = ca.filePath(m);
            if (!FileSicuro::esiste(gm))
                e = FileSicuro::metti(fm, gm);
            else if (FileSicuro::fileRegolare(fm) && FileSicuro::fileRegolare(gm))
                e = FileSicuro::rimuovi(fm);
            else {
                altro << n + QLatin1Char('/') + m;
                resta = true;
            }
            if (!e.isEmpty())
                return {{}, e};
        }
        if (!resta && !(e = FileSicuro::rimuoviCartellaVuota(f)).isEmpty())
            return {{}, e};
    }
    if (altro.isEmpty())
        return {{}, FileSicuro::rimuoviCartellaVuota(precedente)};
    const qsizetype mostrati = 5;
    QString elencati = QStringList(altro.mid(0, mostrati)).join(QStringLiteral(", "));
    if (altro.size() > mostrati)
        elencati += QStringLiteral(" e altri %1").arg(altro.size() - mostrati);
    const QString daParte = FileSicuro::nomeDaParte(precedente);
    e = daParte.isEmpty() ? QStringLiteral("nessun nome libero") : FileSicuro::metti(precedente, daParte);
    const QString inizio = QStringLiteral("Il backup %1 conteneva anche ciò che il programma non vi aveva messo e che non "
                                          "è stato possibile portare nella nuova copia del backup (%2)")
                               .arg(nome(cartella), elencati);
    if (!e.isEmpty())
        return {inizio + QStringLiteral(": è rimasto nella cartella %1, che non è stato possibile mettere da parte (%2). "
                                        "Spostare altrove ciò che contiene, poi riavviare il programma.")
                             .arg(QDir::toNativeSeparators(precedente), e),
                e};
    return {inizio + QStringLiteral(": è stato messo da parte, così com'era, nella cartella %1.").arg(QDir::toNativeSeparators(daParte)),
            {}};
}

// The old folder `precedente` goes, beside `cartella` (riprendi; a swap, before it with a folder left
// there, and at its end with `sostituiti`: what `cartella` then holds under a name replaced the old
// entry). Without `nomi` (a backup folder) see sgombraBackup(). With `nomi` nothing goes of which
// `cartella` holds no copy: see riprendi() and sostituisci().
Sgombero sgombra(const QString &precedente, const QString &cartella, const NomiDellaSostituzione &nomi, bool sostituiti)
{
    if (!nomi)
        return sgombraBackup(precedente, cartella);
    const QDir p(precedente), c(cartella);
    bool tutti = true;
    QString messaggio = rimettiMancanti(cartella, precedente, nomi, tutti);
    if (!tutti)
        return {messaggio, messaggio}; // tried again at the next start
    QStringList altro;
    int eliminati = 0;
    // A folder whose entries cannot be listed is left whole: nothing in it is known to have a copy.
    QString illeggibile;
    const QStringList voci = FileSicuro::voci(precedente, &illeggibile);
    if (!illeggibile.isEmpty())
        return {unisci(messaggio, nonSvuotabile(cartella, precedente, illeggibile)), illeggibile};
    for (const QString &n : voci) {
        const QString f = p.filePath(n), g = c.filePath(n);
        const bool regolare = FileSicuro::fileRegolare(f);
        if (!FileSicuro::esiste(g) && (!regolare || sostituiti)) {
            // What the folder lacks and no copy has brought: a subfolder, a pipe, a link travel by name.
            if (!FileSicuro::metti(f, g).isEmpty())
                altro << n;
            continue;
        }
        const bool via = regolare
            ? nomi(n) == Nome::Temporaneo
                  || (FileSicuro::fileRegolare(g) && (nomi(n) == Nome::DellArchivio || sostituiti || stessoContenuto(f, g)))
            : sostituiti && FileSicuro::esiste(g) && !FileSicuro::cartellaVera(f);
        if (!via) {
            altro << n;
            continue;
        }
        if (const QString e = FileSicuro::rimuovi(f); !e.isEmpty())
            return {unisci(messaggio, nonSvuotabile(cartella, precedente, e)), e}; // tried again at the next start
        ++eliminati;
    }
    // At the end of a swap only a step that failed, or a name the new folder holds as another kind of entry,
    // leaves anything behind: the next start settles it, and the swap says so now.
    if (sostituiti && !altro.isEmpty())
        return {unisci(messaggio, QStringLiteral("Nella cartella %1 è rimasto ciò che non è stato possibile portare nella nuova "
                                                 "cartella %2 (%3): al prossimo avvio il programma lo metterà da parte, "
                                                 "così com'è, e dirà dove.")
                                      .arg(nome(precedente), nome(cartella), altro.join(QStringLiteral(", ")))),
                QStringLiteral("%1: %2").arg(nome(precedente), altro.join(QStringLiteral(", ")))};
    if (altro.isEmpty()) {
        if (const QString e = FileSicuro::rimuoviCartellaVuota(precedente); !e.isEmpty())
            return {unisci(messaggio, nonSvuotabile(cartella, precedente, e)), e};
        return {messaggio, {}};
    }
    const qsizetype mostrati = 5;
    QString elencati = QStringList(altro.mid(0, mostrati)).join(QStringLiteral(", "));
    if (altro.size() > mostrati)
        elencati += QStringLiteral(" e altri %1").arg(altro.size() - mostrati);
    const QString daParte = FileSicuro::nomeDaParte(precedente);
    const QString e = daParte.isEmpty() ? QStringLiteral("nessun nome libero") : FileSicuro::metti(precedente, daParte);
    // The files of the swap are said to be deleted only when there were some.
    const QString inizio = QStringLiteral("La cartella %1, dove il programma tiene la vecchia cartella %2 mentre la "
                                          "sostituisce, conteneva anche ciò che il programma non vi aveva messo (%3)")
                               .arg(nome(precedente), nome(cartella), elencati)
        + (eliminati > 0 ? QStringLiteral(": i file che vi aveva lasciato sono stati eliminati") : QString());
    if (!e.isEmpty())
        return {unisci(messaggio, inizio + (eliminati > 0 ? QStringLiteral(", il resto") : QStringLiteral(": tutto"))
                                      + QStringLiteral(" è rimasto nella cartella %1, che non è stato possibile mettere da "
                                                       "parte (%2). Spostare altrove ciò che contiene, poi riavviare il "
                                                       "programma.")
                                            .arg(nome(precedente), e)),
                e};
    return {unisci(messaggio, inizio + (eliminati > 0 ? QStringLiteral(" e il resto") : QStringLiteral(": tutto"))
                                  + QStringLiteral(" è stato messo da parte, così com'era, nella cartella %1.").arg(nome(daParte))),
            {}};
}

} // namespace

QString precedenteDi(const QString &cartella)
{
    const QFileInfo fi(cartella);
    return QDir(fi.absolutePath()).filePath(QLatin1Char('.') + fi.fileName() + QStringLiteral(".precedente"));
}

QStringList soloNelPrecedente(const QString &cartella, const QString &precedente, const NomiDellaSostituzione &nomi)
{
    QStringList out;
    if (!nomi || !FileSicuro::cartellaVera(cartella) || !FileSicuro::cartellaVera(precedente))
        return out;
    for (const QString &n : FileSicuro::voci(precedente))
        if (nomi(n) == Nome::DellArchivio && FileSicuro::fileRegolare(QDir(precedente).filePath(n))
            && !FileSicuro::esiste(QDir(cartella).filePath(n)))
            out << n;
    return out;
}

QString rimettiMancanti(const QString &cartella, const QString &precedente, const NomiDellaSostituzione &nomi, bool &tutti)
{
    tutti = true;
    const QStringList mancanti = soloNelPrecedente(cartella, precedente, nomi);
    if (mancanti.isEmpty())
        return {};
    const QDir p(precedente), c(cartella);
    const bool nessuno = !FileSicuro::esiste(c.filePath(QStringLiteral("Lotto.dat")))
        && !FileSicuro::esiste(c.filePath(QStringLiteral("Nazionale.dat")));
    QStringList rimessi;
    QString fallito, perche;
    for (const QString &n : mancanti) {
        perche = FileSicuro::metti(p.filePath(n), c.filePath(n));
        if (!perche.isEmpty()) {
            fallito = n;
            break;
        }
        rimessi << n;
    }
    QString detto;
    if (rimessi.isEmpty())
        ;
    else if (nessuno && fallito.isEmpty())
        detto = QStringLiteral("La cartella %1 non conteneva i file dell'archivio delle estrazioni, che erano rimasti nella "
                               "cartella %2: sono stati rimessi nella cartella %1 (%3).")
                    .arg(nome(cartella), nome(precedente), rimessi.join(QStringLiteral(", ")));
    else if (rimessi.size() == 1)
        detto = QStringLiteral("La cartella %1 non conteneva %3, file dell'archivio delle estrazioni che era rimasto nella "
                               "cartella %2: è stato rimesso nella cartella %1.")
                    .arg(nome(cartella), nome(precedente), rimessi[0]);
    else
        detto = QStringLiteral("La cartella %1 non conteneva %3, file dell'archivio delle estrazioni che erano rimasti nella "
                               "cartella %2: sono stati rimessi nella cartella %1.")
                    .arg(nome(cartella), nome(precedente), elenco(rimessi));
    if (fallito.isEmpty())
        return detto;
    tutti = false;
    return unisci(detto, QStringLiteral("La cartella %1 non contiene %3, file dell'archivio delle estrazioni che è rimasto nella "
                                        "cartella %2, e non è stato possibile rimetterlo al suo posto (%4): %5. Spostare %3 nella "
                                        "cartella %1 (o controllare di poter scrivere nelle due cartelle), poi riavviare il "
                                        "programma.")
                             .arg(nome(cartella), nome(precedente), fallito, perche,
                                  rimessi.isEmpty() ? QStringLiteral("la cartella %1 è rimasta com'era").arg(nome(precedente))
                                                    : QStringLiteral("il resto della cartella %1 è rimasto com'era").arg(nome(precedente))));
}

QString nonSvuotabile(const QString &cartella, const QString &precedente, const QString &perche)
{
    return QStringLiteral("La cartella %1, dove il programma tiene la vecchia cartella %2 mentre la sostituisce, non si può "
                          "svuotare (%3).\nFinché c'è, il ripristino di un backup e il prelievo dell'archivio dal Web non si "
                          "possono eseguire.\nControllare di poter scrivere nella cartella %1 (%4) o spostarla fuori dalla "
                          "cartella del programma, poi riavviare il programma.")
        .arg(nome(precedente), nome(cartella), perche, QDir::toNativeSeparators(precedente));
}

QString sostituisci(const QString &nuova, const QString &cartella, const QString &precedente, const NomiDellaSostituzione &nomi,
                    const std::function<bool()> &scambiata, QString *detto)
{
    if (detto)
        detto->clear();
    for (const QString &c : {cartella, precedente})
        if (QString r = FileSicuro::rifiutoCollegamento(c); !r.isEmpty())
            return r;
    // What stands in the folder's place is nobody's to move away or remove.
    if (FileSicuro::esiste(cartella) && !FileSicuro::cartellaVera(cartella))
        return QStringLiteral("Al posto della cartella %1 c'è un file: il programma non lo usa e non lo elimina. Spostarlo "
                              "altrove, poi ripetere l'operazione.")
            .arg(nome(cartella));
    if (!FileSicuro::cartellaVera(nuova))
        return QStringLiteral("La cartella %1 non esiste").arg(nome(nuova));
    FileSicuro::sincronizzaCartella(nuova);
    QString racconto;
    if (FileSicuro::esiste(precedente)) {
        // A leftover of an earlier swap: it goes only while the folder itself is there and complete.
        if (!FileSicuro::esiste(cartella))
            return QStringLiteral("La cartella %1 contiene l'unica copia completa di %2: riavviare il programma")
                .arg(nome(precedente), nome(cartella));
        const Sgombero g = sgombra(precedente, cartella, nomi, false);
        if (!g.errore.isEmpty())
            return g.messaggio.isEmpty() ? g.errore : g.messaggio;
        racconto = g.messaggio; // what was set aside, as a start tells it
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
    // The swap is done; an old folder that cannot go now is settled at the next start.
    if (cera && (!scambiata || scambiata()))
        racconto = unisci(racconto, sgombra(precedente, cartella, nomi, true).messaggio);
    if (detto)
        *detto = racconto;
    return {};
}

QString riprendi(const QString &cartella, const QString &precedente, const NomiDellaSostituzione &nomi)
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
    // Something else in the folder's place (a link to a folder elsewhere, a file): neither is touched.
    if (!FileSicuro::cartellaVera(cartella))
        return {};
    return sgombra(precedente, cartella, nomi, false).messaggio;
}

} // namespace SostituzioneArchivio
