#pragma once
// The whole draw archive held in memory for the archive window: one bulk read of both files, so that
// browsing never goes back to the disk. Reloaded whenever the window loads, that is after every change.
#include "core/Records.h"
#include <QDate>
#include <QLocale>
#include <QString>
#include <QVector>

class ArchivioMemoria
{
public:
    // Empty when both files were read (or are missing); otherwise why one was not read.
    QString carica(const QString &percorsoLotto, const QString &percorsoNazionale);
    // For tests and benchmarks: records given directly (Nazionale record k belongs to draw 7439 + k).
    void imposta(QVector<RecordEstrazione> estrazioni, QVector<RecordNazionale> nazionale);

    qint32 totale() const { return qint32(m_estrazioni.size()); }
    bool vuoto() const { return m_estrazioni.isEmpty(); }
    // Draw n, 1 <= n <= totale().
    const RecordEstrazione &estrazione(qint32 n) const { return m_estrazioni[n - 1]; }
    const RecordEstrazione &ultima() const { return m_estrazioni.last(); }
    // The Nazionale record of draw n, or nullptr before draw 7440 or past the end of the Nazionale file.
    const RecordNazionale *nazionale(qint32 n) const;

    // How many draws, counting back from draw n included, share its month number (only the month is
    // compared, not the year), and the same with the year.
    int ordinaleMensile(qint32 n) const;
    int ordinaleAnnuale(qint32 n) const;

private:
    QVector<RecordEstrazione> m_estrazioni;
    QVector<RecordNazionale> m_nazionale;
};

// "Archivio Estrazioni dal 07/01/1871 al " and the last draw's date, day and month without leading zeros.
QString titoloArchivio(const RecordEstrazione &ultima);
// The date of a record, or an invalid date.
QDate dataEstrazione(const RecordEstrazione &r);
// The first three letters of the weekday's full name.
QString giornoBreve(const QDate &d, const QLocale &locale = QLocale());
// The browse date text: weekday, three blanks, the date in the short date form (with a four-digit year).
QString testoData(const QDate &d, const QLocale &locale = QLocale());
// A number cell of the browse grid: "-" for a wheel not drawn.
QString testoNumero(qint16 n);
