#include "core/CopiaUnica.h"
#include "core/Dialoghi.h"
#include "core/Stato.h"
#include <QDir>
#include <QFile>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

CopiaUnica::CopiaUnica(const QString &cartellaProgramma)
{
    const QByteArray percorso = QFile::encodeName(QDir(cartellaProgramma).filePath(QLatin1String(NomeFile)));
    // Close-on-exec: a browser or any other program started from here and still open after the end must not
    // keep the lock. Read-only is enough for the lock when the file belongs to another user of the folder.
    m_fd = ::open(percorso.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NONBLOCK, 0644);
    if (m_fd < 0)
        m_fd = ::open(percorso.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK); // never waits on a pipe
    if (m_fd < 0) {
        // No lock can even be made in a folder that is not ours to write: such a copy cannot harm the files of
        // another, and refusing it would claim a running copy that may not exist.
        m_acquisita = true;
        return;
    }
    int esito;
    do
        esito = ::flock(m_fd, LOCK_EX | LOCK_NB);
    while (esito != 0 && errno == EINTR);
    m_acquisita = esito == 0 || errno != EWOULDBLOCK;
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
    Dialoghi().messaggio(messaggio(nomeEseguibile), QString::fromLatin1(NomeProdotto), IconaMessaggio::Nessuna,
                         PulsantiMessaggio::Ok, Risposta::Ok);
    return false;
}

QString CopiaUnica::messaggio(const QString &nomeEseguibile)
{
    return QStringLiteral("Una copia di ") + nomeEseguibile + QStringLiteral(" è già in funzione");
}
