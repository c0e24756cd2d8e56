#pragma once
// Single running copy: a lock file that the system releases with the process, so a crash leaves
// no lock that blocks the next start.
#include <QLockFile>
#include <QString>
#include <memory>

class CopiaUnica
{
public:
    explicit CopiaUnica(const QString &percorsoLock = percorsoPredefinito());
    bool acquisita() const { return m_acquisita; }
    static QString percorsoPredefinito();
    // "Una copia di <name> è già in funzione"
    static QString messaggio(const QString &nomeEseguibile);

private:
    std::unique_ptr<QLockFile> m_lock;
    bool m_acquisita = false;
};
