#pragma once
// The archive files of the file layer's tests, a step made to fail, the digests of a folder.
#include "CartellaProva.h"
#include "core/Records.h"
#include <QByteArray>
#include <QCryptographicHash>
#include <QDate>
#include <QDir>
#include <QDirIterator>
#include <QMap>
#include <QPair>
#include <QString>

// The step on a path ending with s_guasto fails, the s_volta-th time it comes (every time when 0).
inline QString s_guasto;
inline int s_volta = 0;
inline bool guasto(const QString &p)
{
    if (!p.endsWith(s_guasto) || s_volta < 0)
        return true;
    if (s_volta == 0)
        return false;
    if (--s_volta != 0)
        return true;
    s_volta = -1; // once only
    return false;
}

// Two archive files of `n` draws, one a day from 7 January 1871 with only the Venezia wheel drawn, and
// the Nazionale records they need.
inline QPair<QByteArray, QByteArray> archivio(int n, int giornoNazionale = 0)
{
    QByteArray l, naz;
    for (int i = 1; i <= n; ++i) {
        RecordEstrazione r;
        const QDate d = QDate(1871, 1, 7).addDays(i - 1);
        r.Giorno = qint16(d.day());
        r.Mese = qint16(d.month());
        r.Anno = qint16(d.year());
        for (int p = 1; p <= PosizioniRuota; ++p)
            r.setNumero(p, NumeroRuote, qint16(p));
        char b[RecordEstrazione::Dimensione];
        r.scriviIn(b);
        l.append(b, sizeof b);
        if (i >= PrimaEstrazioneNazionale) {
            RecordNazionale rn;
            rn.Giorno = qint16(giornoNazionale ? giornoNazionale : d.day());
            rn.Mese = r.Mese;
            rn.Anno = r.Anno;
            char c[RecordNazionale::Dimensione];
            rn.scriviIn(c);
            naz.append(c, sizeof c);
        }
    }
    return {l, naz};
}

// Every file under a folder, hidden ones included, with the digest of its content.
inline QMap<QString, QByteArray> impronte(const QString &cartella)
{
    QMap<QString, QByteArray> m;
    QDirIterator it(cartella, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString f = it.next();
        m.insert(QDir(cartella).relativeFilePath(f), QCryptographicHash::hash(leggiFile(f), QCryptographicHash::Sha256));
    }
    return m;
}
