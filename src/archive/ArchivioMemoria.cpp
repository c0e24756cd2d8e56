/*
 * Keeps the draws and the Nazionale records in two vectors and answers lookups by draw number,
 * which counts from 1. carica fills both vectors from disk and imposta from given records; the
 * const methods only read them. The free functions at the end turn a record, a date or a number
 * into display text.
 */
#include "archive/ArchivioMemoria.h"
#include "core/ArchivioFile.h"
#include <QStringList>

QString ArchivioMemoria::carica(const QString &percorsoLotto, const QString &percorsoNazionale)
{
    QString eLotto, eNazionale;
    m_estrazioni = ArchivioFile::leggiTutte(percorsoLotto, &eLotto);
    m_nazionale = ArchivioFile::leggiTutteNazionale(percorsoNazionale, &eNazionale);
    QStringList errori;
    for (const QString &e : {eLotto, eNazionale})
        if (!e.isEmpty() && !errori.contains(e)) // one cause for both files is told once
            errori << e;
    return errori.join(QLatin1Char('\n'));
}

void ArchivioMemoria::imposta(QVector<RecordEstrazione> estrazioni, QVector<RecordNazionale> nazionale)
{
    m_estrazioni = std::move(estrazioni);
    m_nazionale = std::move(nazionale);
}

const RecordNazionale *ArchivioMemoria::nazionale(qint32 n) const
{
    // With the first Nazionale draw at 7440, draw 7440 gives k = 1 and index 0, while 7439 gives k
    // = 0 and so nullptr.
    const qint32 k = n - (PrimaEstrazioneNazionale - 1);
    if (k < 1 || k > m_nazionale.size())
        return nullptr;
    // The pointer goes into m_nazionale, so it must not be kept across a call to carica or
    // imposta.
    return &m_nazionale[k - 1];
}

int ArchivioMemoria::ordinaleMensile(qint32 n) const
{
    if (n < 1 || n > totale())
        return 0;
    const qint16 mese = estrazione(n).Mese;
    int conta = 0;
    // The walk stops at the first draw of another month; i >= 1 is tested first, so estrazione
    // never gets 0.
    for (qint32 i = n; i >= 1 && estrazione(i).Mese == mese; --i)
        ++conta;
    return conta;
}

int ArchivioMemoria::ordinaleAnnuale(qint32 n) const
{
    if (n < 1 || n > totale())
        return 0;
    const qint16 anno = estrazione(n).Anno;
    int conta = 0;
    for (qint32 i = n; i >= 1 && estrazione(i).Anno == anno; --i)
        ++conta;
    return conta;
}

QString titoloArchivio(const RecordEstrazione &u)
{
    return QStringLiteral("Archivio Estrazioni dal 07/01/1871 al %1/%2/%3").arg(u.Giorno).arg(u.Mese).arg(u.Anno);
}

QDate dataEstrazione(const RecordEstrazione &r) { return QDate(r.Anno, r.Mese, r.Giorno); }

QString giornoBreve(const QDate &d, const QLocale &locale)
{
    if (!d.isValid())
        return {};
    return locale.dayName(d.dayOfWeek(), QLocale::LongFormat).left(3);
}

QString testoData(const QDate &d, const QLocale &locale)
{
    if (!d.isValid())
        return {};
    // Two-digit years would make 1871 and 1971 look alike: the short form always gets four.
    QString formato = locale.dateFormat(QLocale::ShortFormat);
    // "dd/MM/yy" becomes "dd/MM/yyyy"; without this test a format that already has "yyyy" would
    // end with eight.
    if (!formato.contains(QLatin1String("yyyy")))
        formato.replace(QLatin1String("yy"), QLatin1String("yyyy"));
    return giornoBreve(d, locale) + QStringLiteral("   ") + locale.toString(d, formato);
}

QString testoNumero(qint16 n) { return n == 0 ? QStringLiteral("-") : QString::number(n); }
