#pragma once
// The PDF file of a print, written as its pages are drawn, by the rule of every rewrite of the program
// (FileSicuro): into a temporary file, every write checked, then the sync and the close; the job then
// puts it in place (FileSicuro::metti) or hands it to a queue. The first failure is kept and the writes
// after it do nothing (the writer may stop at fallito()); a file that was not closed well is removed.
// One thread writes at a time; the failure may be read from another once that one has stopped writing.
// Every text returned is empty on success, otherwise the reason in Italian, fit to be shown; a folder
// is named by its whole path.
#include <QIODevice>
#include <QString>
#include <atomic>

class FileInScrittura : public QIODevice
{
public:
    FileInScrittura() = default;
    ~FileInScrittura() override;
    // A new temporary file that is to become `percorso`, the file the user named: the refusals of
    // rifiutoNome and a folder that takes no file are told here, of `percorso`, before anything is
    // written.
    QString apri(const QString &temporaneo, const QString &percorso);
    // A new file of a name of its own in `cartella`, for the program alone (a print's spool file).
    QString apriInCartella(const QString &cartella, const QString &prefisso, const QString &estensione);
    QString percorsoTemporaneo() const { return m_temporaneo; }
    // Syncs and closes the file: empty when all of it reached the disk; otherwise the first failure, and
    // the file is gone.
    QString chiudi();
    // Closes and removes the file (a cancelled job).
    void scarta();
    bool fallito() const { return m_codice.load() != 0; }
    // The first failure, of the file the user named and its folder; empty while every write went well.
    QString errore() const;
    int codice() const { return m_codice.load(); } // its system error (errno); 0 while every write went well

protected:
    qint64 readData(char *, qint64) override { return -1; }
    qint64 writeData(const char *dati, qint64 quanti) override;

private:
    void fallisce(int codice);
    int m_fd = -1;
    QString m_temporaneo, m_percorso;
    std::atomic<int> m_codice{0}; // the first failure; a print writes from a thread of its own
};

// Why `percorso` cannot be the name of a new file, told before anything is asked or written: a folder
// stands at that name, or the name is longer than its disk takes. Empty when it can.
QString rifiutoNome(const QString &percorso);

// What the user can do when a print's file could not be written in `cartella` (errno `codice`): free
// room on its disk, check the folder, or repeat the print.
QString RimedioStampa(int codice, const QString &cartella);
