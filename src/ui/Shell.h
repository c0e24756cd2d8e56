#pragma once
// The shell seam: opening a web link or the mail link with the user's programs and starting the
// calculator. The program uses the desktop; tests install their own (tests/support/ShellProva.h).
#include <QString>
#include <QStringList>
#include <QUrl>

class ServizioShell
{
public:
    virtual ~ServizioShell() = default;
    // Only http/https addresses with a host and our mailto link are handed on; false otherwise or
    // when no program took the address.
    virtual bool apri(const QUrl &url) = 0;
    // The full path of the executable file `programma` names (a bare name in the folders of PATH), or
    // empty when the system has none: a look-up, nothing is started.
    virtual QString trova(const QString &programma) = 0;
    // Starts the executable at `percorso` (a path trova() gave), without a shell and without arguments;
    // false when it did not start.
    virtual bool avvia(const QString &percorso) = 0;
};

// The executable a program name stands for, as the desktop shell finds it: a bare name in the folders
// of `percorsi` (PATH's value) taken in order, only those given as absolute paths; a name with a folder
// in it only as an absolute path. Empty when there is no executable file there.
QString trovaEseguibile(const QString &programma, const QString &percorsi);

// The calculators to try, in order: the Windows paths of the original program, then the calculators
// of the common Linux desktops.
QStringList calcolatrici();

ServizioShell &Shell();
void impostaShell(ServizioShell *servizio); // not owned; nullptr brings the desktop back
