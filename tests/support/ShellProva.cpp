#include "ShellProva.h"
#include "ui/Collegamenti.h"

bool ShellRegistrata::apri(const QUrl &url)
{
    if (!Collegamenti::apribile(url))
        return false;
    aperti.append(url);
    return esito;
}

QString ShellRegistrata::trova(const QString &programma)
{
    return installati.contains(programma) ? QStringLiteral("/usr/bin/") + programma : QString();
}

bool ShellRegistrata::avvia(const QString &percorso)
{
    avviati.append(percorso);
    return esito;
}
