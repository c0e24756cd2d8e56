/*
 * Maps an errno value to a short Italian phrase through one switch, where codes that mean much the
 * same to the user share a phrase. The function looks at its argument and not at errno itself, so
 * a caller has to save errno before another library call overwrites it.
 */
#include "core/CausaErrore.h"
#include <cerrno>

QString CausaErrore(int codice)
{
    switch (codice) {
    // A 0 means that no cause was recorded; the default branch would print it as system error
    // number 0.
    case 0:
        return QStringLiteral("errore sconosciuto");
    // A used-up quota and a file over the size limit read as a full disk too.
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        return QStringLiteral("spazio su disco esaurito");
    case EROFS:
        return QStringLiteral("disco protetto da scrittura");
    case EACCES:
    case EPERM:
        return QStringLiteral("accesso negato");
    case EIO:
        return QStringLiteral("errore di lettura o scrittura sul disco");
    case ENOENT:
        return QStringLiteral("file o cartella inesistente");
    case ENOTDIR:
        return QStringLiteral("una parte del percorso non è una cartella");
    case EISDIR:
        return QStringLiteral("al suo posto c'è una cartella");
    case EEXIST:
    case ENOTEMPTY:
        return QStringLiteral("esiste già");
    // Opening a symbolic link with O_NOFOLLOW gives this code, as does a chain of too many links;
    // the phrase fits the first case.
    case ELOOP:
        return QStringLiteral("è un collegamento");
    case ENAMETOOLONG:
        return QStringLiteral("nome del file troppo lungo");
    case EMFILE:
    case ENFILE:
        return QStringLiteral("troppi file aperti");
    case EBUSY:
    case ETXTBSY:
        return QStringLiteral("file o cartella in uso");
    case EXDEV:
        return QStringLiteral("non si può spostare su un altro disco");
    case EINVAL:
        return QStringLiteral("nome o operazione non valida");
    case ENOMEM:
        return QStringLiteral("memoria insufficiente");
    case EINTR:
    case EAGAIN:
        return QStringLiteral("operazione interrotta, riprovare");
    case ENXIO:
    case ENODEV:
        return QStringLiteral("dispositivo non disponibile");
    case ESTALE:
        return QStringLiteral("file di rete non più disponibile");
    case ETIMEDOUT:
        return QStringLiteral("tempo scaduto");
    case EMLINK:
        return QStringLiteral("troppi collegamenti");
    case ENOTSUP:
        return QStringLiteral("operazione non supportata dal disco");
    case EBADF:
        return QStringLiteral("file non aperto correttamente");
    // The number stays in the text, so an unlisted code can still be looked up: 71 gives "errore
    // di sistema n. 71".
    default:
        return QStringLiteral("errore di sistema n. %1").arg(codice);
    }
}
