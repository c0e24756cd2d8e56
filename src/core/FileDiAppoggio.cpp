#include "core/FileDiAppoggio.h"
#include "core/CausaErrore.h"
#include "core/FileSicuro.h"
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <unistd.h>

namespace FileDiAppoggio {

namespace {

QString nome(const QString &percorso) { return QFileInfo(percorso).fileName(); }

} // namespace

qsizetype nomeMassimo(const QString &cartella)
{
    const long n = ::pathconf(QFile::encodeName(cartella).constData(), _PC_NAME_MAX);
    return n > 0 ? qsizetype(n) : 255;
}

int rimuoviAvanzo(const QString &temporaneo)
{
    if (FileSicuro::esiste(temporaneo) && ::unlink(QFile::encodeName(temporaneo).constData()) != 0 && errno != ENOENT)
        return errno;
    return 0;
}

QString rimastoComEra(const QString &percorso)
{
    return FileSicuro::esiste(percorso) ? QStringLiteral(" Il file %1 è rimasto com'era.").arg(nome(percorso)) : QString();
}

QString rimedio(int codice, const Racconto &r)
{
    const QString dellaCartella = r.discoDellaCartella ? QStringLiteral(" della cartella %1").arg(r.cartella) : QString();
    switch (codice) {
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        return QStringLiteral("Liberare spazio sul disco%1, poi ripetere %2.").arg(dellaCartella, r.ripetere);
    case EROFS:
    case EACCES:
    case EPERM:
        return QStringLiteral("Controllare di poter scrivere nella cartella %1, poi ripetere %2.").arg(r.cartella, r.ripetere);
    case ENOENT:
    case ENOTDIR:
        return QStringLiteral("Controllare che la cartella %1 esista, poi ripetere %2.").arg(r.cartella, r.ripetere);
    default:
        return QStringLiteral("Ripetere %1; se l'errore si ripete, controllare il disco%2.").arg(r.ripetere, dellaCartella);
    }
}

QString nonSalvato(const QString &percorso, int codice, const Racconto &r)
{
    return QStringLiteral("Impossibile salvare %1: %2.%3 %4")
        .arg(nome(percorso), CausaErrore(codice), rimastoComEra(percorso), rimedio(codice, r));
}

QString avanzoNonRimosso(const QString &percorso, const QString &temporaneo, int codice, const Racconto &r)
{
    const QString ostacolo = codice == EISDIR
        ? QStringLiteral("al posto del file di appoggio %1 c'è una cartella").arg(nome(temporaneo))
        : QStringLiteral("il file di appoggio %1 non si può eliminare (%2)").arg(nome(temporaneo), CausaErrore(codice));
    return QStringLiteral("Impossibile salvare %1: %2.%3 Eliminare o spostare %4 dalla cartella %5, poi ripetere %6.")
        .arg(nome(percorso), ostacolo, rimastoComEra(percorso), nome(temporaneo), r.cartella, r.ripetere);
}

} // namespace FileDiAppoggio
