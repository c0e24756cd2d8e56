#pragma once
// Entries of the accounts ledger made as a user types them, and their bytes on disk.
#include "slips/ContabilitaFile.h"
#include <QByteArray>
#include <QVector>
#include <QtGlobal>

inline RecordGiocata voce(const QString &g, const QString &m, const QString &a, const QString &giocata,
                          const QString &vincita, const QString &note = {})
{
    RecordGiocata r;
    if (ContabilitaFile::preparaVoce(g, m, a, giocata, vincita, note, r) != ContabilitaFile::EsitoVoce::Valida)
        qFatal("fixture entry refused");
    return r;
}
inline QByteArray byte(const RecordGiocata &r)
{
    QByteArray b;
    if (!ContabilitaFile::codifica(r, b))
        qFatal("fixture entry too long");
    return b;
}
inline QByteArray registro(const QVector<RecordGiocata> &voci)
{
    QByteArray out;
    for (const RecordGiocata &r : voci)
        out += byte(r);
    return out;
}
