#include "core/CopiaUnica.h"
#include "core/CausaErrore.h"
#include "core/Dialoghi.h"
#include "core/Stato.h"
#include <QDir>
#include <QFile>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

CopiaUnica::CopiaUnica(const QString &cartellaProgramma)
{
    const QByteArray percorso = QFile::encodeName(QDir(cartellaProgramma).filePath(QLatin1String(NomeFile)));
    // Never through a link: a link in its place, a dangling one too, would create or lock a file outside the
    // folder. Close-on-exec: a browser or any other program started from here and still open after the end
    // must not keep the lock. Non-blocking: a pipe in its place never holds the start.
    const int modi = O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK;
    m_fd = ::open(percorso.constData(), O_RDWR | O_CREAT | modi, 0644);
    int e = errno;
    // Read-only is enough for the lock when the file belongs to another user of the folder.
    if (m_fd < 0 && (e == EACCES || e == EPERM || e == EROFS)) {
        m_fd = ::open(percorso.constData(), O_RDONLY | modi);
        if (m_fd < 0 && errno != ENOENT)
            e = errno;
    }
    struct stat st {};
    if (m_fd < 0) {
        m_daEliminare = e == ELOOP || e == ENXIO || e == EISDIR;
        m_causa = e == ELOOP ? QStringLiteral("è un collegamento")
                : e == ENXIO ? QStringLiteral("non è un file ordinario")
                : e == EISDIR ? QStringLiteral("è una cartella")
                              : CausaErrore(e);
        return;
    }
    if (::fstat(m_fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        // A folder, a pipe or a device: a lock on it would not keep a second copy out.
        m_daEliminare = true;
        m_causa = S_ISDIR(st.st_mode) ? QStringLiteral("è una cartella") : QStringLiteral("non è un file ordinario");
        return;
    }
    int esito;
    do
        esito = ::flock(m_fd, LOCK_EX | LOCK_NB);
    while (esito != 0 && errno == EINTR);
    if (esito == 0)
        m_acquisita = true;
    else if (errno == EWOULDBLOCK)
        m_inFunzione = true;
    else
        m_causa = CausaErrore(errno);
}

CopiaUnica::~CopiaUnica()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

bool CopiaUnica::consentiAvvio(const QString &nomeEseguibile) const
{
    if (m_acquisita)
        return true;
    if (m_inFunzione)
        Dialoghi().messaggio(messaggio(nomeEseguibile), QString::fromLatin1(NomeProdotto), IconaMessaggio::Nessuna,
                             PulsantiMessaggio::Ok, Risposta::Ok);
    else
        Dialoghi().messaggio(messaggioSenzaBlocco(m_causa, m_daEliminare), QString::fromLatin1(NomeProdotto),
                             IconaMessaggio::Errore, PulsantiMessaggio::Ok, Risposta::Ok);
    return false;
}

QString CopiaUnica::messaggio(const QString &nomeEseguibile)
{
    return QStringLiteral("Una copia di ") + nomeEseguibile + QStringLiteral(" è già in funzione");
}

QString CopiaUnica::messaggioSenzaBlocco(const QString &causa, bool daEliminare)
{
    QString t = QStringLiteral("Impossibile avviare %1: il file %2 della cartella del programma, che impedisce di avviare "
                               "due copie del programma nella stessa cartella, non si può usare: %3.")
                    .arg(QLatin1String(NomeProdotto), QLatin1String(NomeFile), causa);
    if (daEliminare)
        t += QStringLiteral("\nEliminare %1 dalla cartella del programma e avviare di nuovo il programma.")
                 .arg(QLatin1String(NomeFile));
    return t;
}
