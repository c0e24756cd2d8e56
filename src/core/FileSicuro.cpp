#include "core/FileSicuro.h"
#include "core/CausaErrore.h"
#include "core/FileDiAppoggio.h"
#include "core/LavoroAParte.h"
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace FileSicuro {

namespace {

Guasto s_guasto = nullptr;
std::atomic<AttesaSincronizzazione> s_attesa{nullptr}; // read from a print's thread too
QString s_cartellaProgramma; // absolute and clean; empty: no folder is the program's own

QStringList s_proprie;         // the names of the own folders inside it

QByteArray nativo(const QString &percorso) { return QFile::encodeName(percorso); }
QString nome(const QString &percorso) { return QFileInfo(percorso).fileName(); }
QString cartellaDi(const QString &percorso) { return QFileInfo(percorso).absolutePath(); }

QString causa(int e) { return CausaErrore(e); }

// The linked own folder that `percorso` lies inside (or, with `compresa`, also is); empty when none.
QString collegata(const QString &percorso, bool compresa)
{
    if (s_cartellaProgramma.isEmpty() || percorso.isEmpty())
        return {};
    const QString p = QDir::cleanPath(QFileInfo(percorso).absoluteFilePath());
    const qsizetype n = s_cartellaProgramma.size();
    if (p.size() <= n + 1 || !p.startsWith(s_cartellaProgramma) || p.at(n) != QLatin1Char('/'))
        return {};
    const qsizetype barra = p.indexOf(QLatin1Char('/'), n + 1);
    if (barra < 0 && !compresa)
        return {};
    const QString prima = p.mid(n + 1, barra < 0 ? -1 : barra - n - 1);
    if (!s_proprie.contains(prima))
        return {};
    struct stat st;
    if (::lstat(nativo(s_cartellaProgramma + QLatin1Char('/') + prima).constData(), &st) != 0 || !S_ISLNK(st.st_mode))
        return {};
    return prima;
}

QString motivoCollegamento(const QString &cartella)
{
    // What the link leads to, as it is: another folder, a file, or nothing at all.
    const QString collegamento = s_cartellaProgramma + QLatin1Char('/') + cartella;
    const QString meta = QDir::toNativeSeparators(QFileInfo(collegamento).symLinkTarget());
    struct stat st;
    const QString fine = QStringLiteral(": il programma legge e scrive solo nelle cartelle che stanno nella sua cartella, mai "
                                        "attraverso un collegamento.");
    if (::stat(nativo(collegamento).constData(), &st) != 0)
        return QStringLiteral("La cartella %1 è un collegamento a %2, che non esiste").arg(cartella, meta) + fine;
    if (!S_ISDIR(st.st_mode))
        return QStringLiteral("La cartella %1 è un collegamento a un file (%2), non a una cartella").arg(cartella, meta) + fine;
    return QStringLiteral("La cartella %1 è un collegamento a un'altra cartella").arg(cartella) + fine;
}

// The refusal of a step at `percorso` (or at `altro` too) on account of a linked own folder; empty when
// the step may go on.
QString rifiuto(const QString &percorso, const QString &altro = {})
{
    QString c = collegata(percorso, true);
    if (c.isEmpty() && !altro.isEmpty())
        c = collegata(altro, true);
    return c.isEmpty() ? QString() : motivoCollegamento(c);
}

QString errore(const char *azione, const QString &percorso, int e)
{
    return QStringLiteral("Impossibile %1 %2: %3").arg(QLatin1String(azione), nome(percorso), causa(e));
}

QString nonOrdinario(const QString &percorso)
{
    return QStringLiteral("Impossibile leggere %1: non è un file ordinario").arg(nome(percorso));
}

// Opens a regular file of at most `massimo` bytes for reading. The kind of file is looked at before
// anything is opened, so that a folder, a pipe, a socket or a device is refused with one message,
// whatever opening it would do; the open never follows a link and never waits. -1 and the reason on
// failure.
int apriInLettura(const QString &percorso, qint64 massimo, QString &messaggio)
{
    if (QString r = rifiuto(percorso); !r.isEmpty()) {
        messaggio = r;
        return -1;
    }
    const QByteArray n = nativo(percorso);
    struct stat st;
    if (::lstat(n.constData(), &st) != 0) {
        messaggio = errore("leggere", percorso, errno);
        return -1;
    }
    if (S_ISLNK(st.st_mode)) {
        messaggio = errore("leggere", percorso, ELOOP);
        return -1;
    }
    if (!S_ISREG(st.st_mode)) {
        messaggio = nonOrdinario(percorso);
        return -1;
    }
    const int fd = ::open(n.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        messaggio = errore("leggere", percorso, errno);
        return -1;
    }
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        messaggio = nonOrdinario(percorso);
        return -1;
    }
    if (st.st_size > massimo) {
        ::close(fd);
        messaggio = troppoGrande(percorso, massimo);
        return -1;
    }
    return fd;
}

// The injected failure of a test, as the disk would give it.
bool guasto(const QString &percorso) { return s_guasto && !s_guasto(percorso); }

// fsync: 0 or the error. With a waiting hook, the hook runs once before the sync, and the sync runs
// on a helper thread while the hook runs here until it ends (a slow disk does not hold the window);
// either way the sync has ended on return.
int sincronizza(int fd)
{
    // Read once: it may be set or cleared meanwhile on the interface thread.
    const AttesaSincronizzazione attesa = s_attesa.load();
    if (!attesa)
        return ::fsync(fd) == 0 ? 0 : errno;
    attesa();
    return eseguiAParte([fd] { return ::fsync(fd) == 0 ? 0 : errno; }, attesa);
}

} // namespace

// A folder's entries (a rename, a new or removed file) reach the disk. Some file systems cannot sync a
// folder; the step that changed it has happened all the same, so a failure here is not reported.
void sincronizzaCartella(const QString &cartella)
{
    const int fd = ::open(nativo(cartella).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    sincronizza(fd);
    ::close(fd);
}

namespace {

bool statSenzaLink(const QString &percorso, struct stat &st)
{
    return ::lstat(nativo(percorso).constData(), &st) == 0;
}

QString rinomina(const QString &da, const QString &a)
{
    if (QString r = rifiuto(da, a); !r.isEmpty())
        return r;
    if (guasto(a))
        return errore("sostituire", a, EIO);
    if (::rename(nativo(da).constData(), nativo(a).constData()) != 0)
        return errore("sostituire", a, errno);
    sincronizzaCartella(cartellaDi(a));
    if (cartellaDi(a) != cartellaDi(da))
        sincronizzaCartella(cartellaDi(da));
    return {};
}

} // namespace

// Every entry of a folder, hidden ones included, by name.
QStringList voci(const QString &cartella, QString *perche)
{
    QStringList out;
    DIR *d = ::opendir(nativo(cartella).constData());
    if (!d) {
        if (perche)
            *perche = errore("leggere", cartella, errno);
        return out;
    }
    while (const dirent *e = ::readdir(d)) {
        const QString n = QFile::decodeName(e->d_name);
        if (n != QLatin1String(".") && n != QLatin1String(".."))
            out << n;
    }
    ::closedir(d);
    out.sort();
    return out;
}

QString dimensione(qint64 byte)
{
    if (byte >= Massimo::MB && byte % Massimo::MB == 0)
        return QStringLiteral("%1 MB").arg(byte / Massimo::MB);
    if (byte >= Massimo::KB && byte % Massimo::KB == 0)
        return QStringLiteral("%1 KB").arg(byte / Massimo::KB);
    return QStringLiteral("%1 byte").arg(byte);
}

void impostaCartellaProgramma(const QString &cartella, const QStringList &proprie)
{
    s_proprie = proprie;
    s_cartellaProgramma = cartella.isEmpty() ? QString() : QDir::cleanPath(QFileInfo(cartella).absoluteFilePath());
}

QString cartellaCollegata(const QString &percorso) { return collegata(percorso, true); }

QString rifiutoCollegamento(const QString &percorso) { return rifiuto(percorso); }

QString fileAlPosto(const QString &percorso)
{
    if (!esiste(percorso) || cartellaVera(percorso) || QFileInfo(percorso).isSymLink())
        return {};
    return QStringLiteral("Al posto della cartella %1 c'è un file: il programma non lo usa e non lo elimina. Spostarlo "
                          "altrove (%2), poi ripetere l'operazione.")
        .arg(nome(percorso), QDir::toNativeSeparators(percorso));
}

void impostaGuasto(Guasto g) { s_guasto = g; }
void impostaAttesaSincronizzazione(AttesaSincronizzazione a) { s_attesa = a; }

QString troppoGrande(const QString &percorso, qint64 massimo)
{
    return QStringLiteral("Impossibile leggere %1: il file supera la dimensione massima di %2")
        .arg(nome(percorso), dimensione(massimo));
}

QString troppoGrandePerSalvare(const QString &percorso, qint64 massimo)
{
    return QStringLiteral("Impossibile salvare %1: il file supererebbe la dimensione massima di %2")
        .arg(nome(percorso), dimensione(massimo));
}

QString nomeDaParte(const QString &percorso)
{
    QString daParte = percorso + QStringLiteral(".danneggiato");
    for (int i = 1; esiste(daParte); ++i) {
        if (i > 9999)
            return {};
        daParte = percorso + QStringLiteral(".danneggiato.%1").arg(i);
    }
    return daParte;
}

QString temporaneoNascosto(const QString &percorso)
{
    const QString cartella = cartellaDi(percorso);
    const QString n = nome(percorso);
    const QString suffisso = QStringLiteral(".nuovo");
    QString t = QLatin1Char('.') + n + suffisso;
    const qsizetype massimo = FileDiAppoggio::nomeMassimo(cartella);
    if (nativo(t).size() <= massimo)
        return QDir(cartella).filePath(t);
    // A name near the limit: a shorter temporary name, kept apart from other long names by a digest.
    const QString impronta = QString::fromLatin1(
        QCryptographicHash::hash(nativo(n), QCryptographicHash::Sha1).toHex().left(12));
    QString inizio = n;
    do {
        inizio.chop(1);
        t = QLatin1Char('.') + inizio + QLatin1Char('~') + impronta + suffisso;
    } while (!inizio.isEmpty() && nativo(t).size() > massimo);
    return QDir(cartella).filePath(t);
}

bool esiste(const QString &percorso)
{
    struct stat st;
    return statSenzaLink(percorso, st);
}

bool fileRegolare(const QString &percorso)
{
    struct stat st;
    return statSenzaLink(percorso, st) && S_ISREG(st.st_mode) && collegata(percorso, false).isEmpty();
}

bool cartellaVera(const QString &percorso)
{
    struct stat st;
    return statSenzaLink(percorso, st) && S_ISDIR(st.st_mode) && collegata(percorso, false).isEmpty();
}

int scriviTutto(int fd, const char *p, qint64 resto, qint64 posizione)
{
    while (resto > 0) {
        const ssize_t n = posizione < 0 ? ::write(fd, p, size_t(resto)) : ::pwrite(fd, p, size_t(resto), off_t(posizione));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return n < 0 ? errno : ENOSPC;
        p += n;
        resto -= n;
        if (posizione >= 0)
            posizione += n;
    }
    return 0;
}

int chiudiSincronizzato(int fd, bool conAttesa)
{
    int e = conAttesa ? sincronizza(fd) : (::fsync(fd) == 0 ? 0 : errno);
    if (e == EINVAL)
        e = 0;
    if (::close(fd) != 0 && !e && errno != EINTR)
        e = errno;
    return e;
}

namespace {

// The step of writing a temporary file that failed, and why (errno); no step on success.
struct Passo
{
    const char *azione = nullptr;
    int codice = 0;
    bool occupato = false; // something we may not remove stands at the temporary file's name
};

// Opens a new temporary file for writing: the descriptor, or -1 with the step that failed. Every
// rewrite starts from an empty temporary file; a folder of that name is not ours to remove. Only one
// that is there is removed: on a read-only disk the step that fails is the creation.
int apriTemporaneo(const QString &temporaneo, Passo &passo)
{
    if (const int e = FileDiAppoggio::rimuoviAvanzo(temporaneo)) {
        passo = {"eliminare il file temporaneo", e, true};
        return -1;
    }
    if (guasto(temporaneo)) {
        passo = {"scrivere", ENOSPC};
        return -1;
    }
    const int fd = ::open(nativo(temporaneo).constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0)
        passo = {"creare", errno};
    return fd;
}

Passo scriviTemporaneo(const QString &temporaneo, const QByteArray &dati)
{
    Passo passo;
    const int fd = apriTemporaneo(temporaneo, passo);
    if (fd < 0)
        return passo;
    int e = scriviTutto(fd, dati.constData(), dati.size());
    if (!e)
        e = chiudiSincronizzato(fd, true);
    else
        ::close(fd);
    if (e) {
        ::unlink(nativo(temporaneo).constData());
        return {"scrivere", e};
    }
    return {};
}

// A rewrite that failed before the file was replaced, told of the file the user knows rather than of
// the temporary copy it goes through, with what to do about it.
QString nonSalvato(const QString &percorso, const QString &temporaneo, const Passo &p)
{
    const FileDiAppoggio::Racconto r{QFileInfo(cartellaDi(percorso)).fileName(), QStringLiteral("l'operazione")};
    return p.occupato ? FileDiAppoggio::avanzoNonRimosso(percorso, temporaneo, p.codice, r)
                      : FileDiAppoggio::nonSalvato(percorso, p.codice, r);
}

} // namespace

QString prepara(const QString &temporaneo, const QByteArray &dati)
{
    if (QString r = rifiuto(temporaneo); !r.isEmpty())
        return r;
    const Passo p = scriviTemporaneo(temporaneo, dati);
    return p.azione ? errore(p.azione, temporaneo, p.codice) : QString();
}

QString metti(const QString &temporaneo, const QString &percorso)
{
    return rinomina(temporaneo, percorso);
}

QString scrivi(const QString &percorso, const QByteArray &dati, const QString &temporaneo)
{
    const QString tmp = temporaneo.isEmpty() ? temporaneoNascosto(percorso) : temporaneo;
    if (QString r = rifiuto(percorso, tmp); !r.isEmpty())
        return r;
    // A name the file system cannot hold is refused before anything is written.
    if (nativo(nome(percorso)).size() > FileDiAppoggio::nomeMassimo(cartellaDi(percorso)))
        return errore("salvare", percorso, ENAMETOOLONG);
    if (const Passo p = scriviTemporaneo(tmp, dati); p.azione)
        return nonSalvato(percorso, tmp, p);
    const QString e = metti(tmp, percorso);
    if (!e.isEmpty())
        ::unlink(nativo(tmp).constData());
    return e;
}

QString leggi(const QString &percorso, QByteArray &out, qint64 massimo)
{
    out.clear();
    QString e;
    const int fd = apriInLettura(percorso, massimo, e);
    if (fd < 0)
        return e;
    struct stat st {};
    QByteArray dati;
    if (::fstat(fd, &st) == 0)
        dati.reserve(qsizetype(qMin<qint64>(st.st_size, massimo)));
    char buf[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            const int e = errno;
            ::close(fd);
            return errore("leggere", percorso, e);
        }
        if (n == 0)
            break;
        // A file that grows while it is read is held to the limit all the same.
        if (dati.size() + n > massimo) {
            ::close(fd);
            return troppoGrande(percorso, massimo);
        }
        dati.append(buf, n);
    }
    ::close(fd);
    out = dati;
    return {};
}

QString apri(const QString &percorso, QFile &file, qint64 massimo)
{
    QString e;
    const int fd = apriInLettura(percorso, massimo, e);
    if (fd < 0)
        return e;
    file.setFileName(percorso);
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return QStringLiteral("Impossibile leggere %1").arg(nome(percorso));
    }
    return {};
}

QString copia(const QString &da, const QString &a, qint64 massimo, const QString &temporaneo)
{
    QByteArray dati;
    const QString e = leggi(da, dati, massimo);
    if (!e.isEmpty())
        return e;
    return scrivi(a, dati, temporaneo);
}

QString rimuovi(const QString &percorso)
{
    if (QString r = rifiuto(percorso); !r.isEmpty())
        return r;
    if (guasto(percorso))
        return errore("eliminare", percorso, EIO);
    if (::unlink(nativo(percorso).constData()) != 0) {
        if (errno == ENOENT)
            return {};
        return errore("eliminare", percorso, errno);
    }
    sincronizzaCartella(cartellaDi(percorso));
    return {};
}

QString creaVuoto(const QString &percorso)
{
    if (QString r = rifiuto(percorso); !r.isEmpty())
        return r;
    if (guasto(percorso))
        return errore("creare", percorso, EIO);
    const int fd = ::open(nativo(percorso).constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0)
        return errno == EEXIST && fileRegolare(percorso) ? QString() : errore("creare", percorso, errno);
    ::close(fd);
    sincronizzaCartella(cartellaDi(percorso));
    return {};
}

QString apriNuovo(const QString &percorso, QFile &file)
{
    if (QString r = rifiuto(percorso); !r.isEmpty())
        return r;
    if (guasto(percorso))
        return errore("creare", percorso, ENOSPC);
    const QByteArray n = nativo(percorso);
    if (::unlink(n.constData()) != 0 && errno != ENOENT)
        return errore("creare", percorso, errno);
    const int fd = ::open(n.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0)
        return errore("creare", percorso, errno);
    file.setFileName(percorso);
    if (!file.open(fd, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return errore("creare", percorso, EIO);
    }
    return {};
}

QString creaCartella(const QString &percorso)
{
    if (QString r = rifiuto(percorso); !r.isEmpty())
        return r;
    if (guasto(percorso))
        return errore("creare la cartella", percorso, EIO);
    if (::mkdir(nativo(percorso).constData(), 0777) != 0)
        return errore("creare la cartella", percorso, errno);
    sincronizzaCartella(cartellaDi(percorso));
    return {};
}

QString rimuoviCartellaVuota(const QString &percorso)
{
    if (QString r = rifiuto(percorso); !r.isEmpty())
        return r;
    if (guasto(percorso))
        return errore("eliminare", percorso, EIO);
    if (::rmdir(nativo(percorso).constData()) != 0)
        return errno == ENOTEMPTY || errno == EEXIST
            ? QStringLiteral("Impossibile eliminare %1: la cartella non è vuota").arg(nome(percorso))
            : errore("eliminare", percorso, errno);
    sincronizzaCartella(cartellaDi(percorso));
    return {};
}

QString rimuoviAlbero(const QString &percorso)
{
    if (QString r = rifiuto(percorso); !r.isEmpty())
        return r;
    struct stat st;
    if (!statSenzaLink(percorso, st))
        return errno == ENOENT ? QString() : errore("eliminare", percorso, errno);
    if (!S_ISDIR(st.st_mode))
        return rimuovi(percorso);
    DIR *d = ::opendir(nativo(percorso).constData());
    if (!d)
        return errore("eliminare", percorso, errno);
    QStringList voci;
    while (const dirent *e = ::readdir(d)) {
        const QString n = QFile::decodeName(e->d_name);
        if (n != QLatin1String(".") && n != QLatin1String(".."))
            voci << n;
    }
    ::closedir(d);
    for (const QString &n : voci) {
        const QString e = rimuoviAlbero(QDir(percorso).filePath(n));
        if (!e.isEmpty())
            return e;
    }
    if (guasto(percorso))
        return errore("eliminare", percorso, EIO);
    if (::rmdir(nativo(percorso).constData()) != 0)
        return errore("eliminare", percorso, errno);
    sincronizzaCartella(cartellaDi(percorso));
    return {};
}

} // namespace FileSicuro
