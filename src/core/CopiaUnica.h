#pragma once
// One running copy per program folder: an exclusive lock on a hidden file in the folder, held through an open
// file for the whole run. The system drops the lock when the process ends in any way, so a crash or a kill
// leaves nothing that blocks the next start, and no process number is ever trusted (it may belong to another
// program by then). The file itself means nothing and stays; it lies outside `Archivio`, so no backup takes it.
#include <QString>

class CopiaUnica
{
public:
    static constexpr const char *NomeFile = ".zentrova.lock";

    explicit CopiaUnica(const QString &cartellaProgramma);
    ~CopiaUnica();
    CopiaUnica(const CopiaUnica &) = delete;
    CopiaUnica &operator=(const CopiaUnica &) = delete;

    bool acquisita() const { return m_acquisita; }
    // The lock is held by another running copy.
    bool inFunzione() const { return m_inFunzione; }
    // Why the lock could not be taken, when no other copy holds it (a link, a folder, a pipe or a socket
    // in place of the file, a folder that cannot be written): empty otherwise.
    QString causa() const { return m_causa; }
    // False, after a message titled with the product name, when the lock is not held: another copy runs
    // in this folder, or the lock could not be taken (and then no second copy can be ruled out).
    bool consentiAvvio(const QString &nomeEseguibile) const;
    // "Una copia di <name> è già in funzione"
    static QString messaggio(const QString &nomeEseguibile);
    // Why the program does not start without its lock.
    static QString messaggioSenzaBlocco(const QString &causa, bool daEliminare);

private:
    int m_fd = -1;
    bool m_acquisita = false;
    bool m_inFunzione = false;
    QString m_causa;
    bool m_daEliminare = false; // something else stands in place of the file
};
