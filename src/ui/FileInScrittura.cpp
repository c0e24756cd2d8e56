#include "ui/FileInScrittura.h"
#include "core/CausaErrore.h"
#include "core/FileDiAppoggio.h"
#include "core/FileSicuro.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QByteArray nativo(const QString &percorso) { return QFile::encodeName(percorso); }
QString nome(const QString &percorso) { return QFileInfo(percorso).fileName(); }
// The folder as the user finds it: its whole path.
QString cartellaDi(const QString &percorso) { return QDir::toNativeSeparators(QFileInfo(percorso).absolutePath()); }

FileDiAppoggio::Racconto racconto(const QString &cartella) { return {cartella, QStringLiteral("la stampa"), true}; }

} // namespace

QString RimedioStampa(int codice, const QString &cartella) { return FileDiAppoggio::rimedio(codice, racconto(cartella)); }

QString rifiutoNome(const QString &percorso)
{
    struct stat st;
    if (::lstat(nativo(percorso).constData(), &st) == 0 && S_ISDIR(st.st_mode))
        return QStringLiteral("Impossibile salvare %1: nella cartella %2 c'è già una cartella con questo nome. Scegliere "
                              "un altro nome per il file.")
            .arg(nome(percorso), cartellaDi(percorso));
    if (nativo(nome(percorso)).size() > FileDiAppoggio::nomeMassimo(QFileInfo(percorso).absolutePath()))
        return QStringLiteral("Impossibile salvare %1: nome del file troppo lungo per il disco della cartella %2. "
                              "Scegliere un nome più corto.")
            .arg(nome(percorso), cartellaDi(percorso));
    return {};
}

FileInScrittura::~FileInScrittura() { scarta(); }

QString FileInScrittura::apri(const QString &temporaneo, const QString &percorso)
{
    scarta();
    m_percorso = percorso;
    m_temporaneo = temporaneo;
    for (const QString &p : {temporaneo, percorso})
        if (QString r = FileSicuro::rifiutoCollegamento(p); !r.isEmpty())
            return r;
    if (QString r = rifiutoNome(percorso); !r.isEmpty())
        return r;
    // A leftover of an earlier job stands at the temporary name: it goes (a link as a link); a folder there
    // is not ours to remove.
    if (const int e = FileDiAppoggio::rimuoviAvanzo(temporaneo))
        return FileDiAppoggio::avanzoNonRimosso(percorso, temporaneo, e, racconto(cartellaDi(percorso)));
    m_fd = ::open(nativo(temporaneo).constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (m_fd < 0) {
        fallisce(errno);
        return errore();
    }
    QIODevice::open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    return {};
}

QString FileInScrittura::apriInCartella(const QString &cartella, const QString &prefisso, const QString &estensione)
{
    scarta();
    QByteArray modello = nativo(QDir(cartella).filePath(prefisso + QStringLiteral("XXXXXX") + estensione));
    m_fd = ::mkostemps(modello.data(), int(nativo(estensione).size()), O_CLOEXEC);
    if (m_fd < 0) {
        const int e = errno;
        fallisce(e);
        return QStringLiteral("Impossibile creare un file nella cartella %1: %2")
            .arg(QDir::toNativeSeparators(cartella), CausaErrore(e));
    }
    m_temporaneo = m_percorso = QFile::decodeName(modello);
    QIODevice::open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    return {};
}

void FileInScrittura::fallisce(int codice)
{
    int nessuno = 0; // the first failure is the one told
    m_codice.compare_exchange_strong(nessuno, codice);
}

qint64 FileInScrittura::writeData(const char *dati, qint64 quanti)
{
    if (m_fd < 0 || fallito())
        return -1;
    if (const int e = FileSicuro::scriviTutto(m_fd, dati, quanti, pos())) {
        fallisce(e);
        return -1;
    }
    return quanti;
}

QString FileInScrittura::chiudi()
{
    if (m_fd < 0)
        return errore();
    const int fd = m_fd;
    m_fd = -1;
    QIODevice::close();
    if (fallito())
        ::close(fd);
    else if (const int e = FileSicuro::chiudiSincronizzato(fd, false))
        fallisce(e);
    if (fallito())
        ::unlink(nativo(m_temporaneo).constData());
    return errore();
}

void FileInScrittura::scarta()
{
    if (m_fd < 0)
        return;
    ::close(m_fd);
    m_fd = -1;
    QIODevice::close();
    ::unlink(nativo(m_temporaneo).constData());
}

QString FileInScrittura::errore() const
{
    const int c = codice();
    if (!c)
        return {};
    return FileDiAppoggio::nonSalvato(m_percorso, c, racconto(cartellaDi(m_percorso)));
}
