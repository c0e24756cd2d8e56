#pragma once
// The shell of the tests: records every link opened and every program started, and says which programs
// the system has.
#include "ui/Shell.h"
#include <QList>
#include <QStringList>
#include <QUrl>

class ShellRegistrata : public ServizioShell
{
public:
    QList<QUrl> aperti;
    QStringList installati; // the programs the system has: trova() puts them in /usr/bin
    QStringList avviati;    // every start asked for, by path
    bool esito = true;      // false: nothing opens or starts
    bool apri(const QUrl &url) override;
    QString trova(const QString &programma) override;
    bool avvia(const QString &percorso) override;
};
