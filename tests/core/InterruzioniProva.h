#pragma once
// What the fault runs compare and copy: a folder's files by digest, its subfolders, the archive folder a
// file changes with, a partial copy of a program folder, the real archive's first draws, the system calls
// each run kills or fails.
#include "CartellaProva.h"
#include "core/Records.h"
#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QSet>
#include <QtEndian>
#include <algorithm>

// Relative path -> digest of the content; a path not in the map is absent.
using Istantanea = QMap<QString, QByteArray>;

inline Istantanea istantanea(const QString &cartella)
{
    Istantanea m;
    QDirIterator it(cartella, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString p = it.next();
        QFile f(p);
        if (f.open(QIODevice::ReadOnly))
            m.insert(QDir(cartella).relativeFilePath(p), QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha1));
    }
    return m;
}

// The folders inside a folder, relative paths.
inline QSet<QString> cartelle(const QString &cartella)
{
    QSet<QString> s;
    QDirIterator it(cartella, QDir::Dirs | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext())
        s.insert(QDir(cartella).relativeFilePath(it.next()));
    return s;
}

// The folder that changes as a whole with a file: the part of its path before "Archivio/" ("" for the
// program's archive, "Backup/<name>/" for a backup folder); empty for a file of no archive folder.
inline QString insiemeDi(const QString &file)
{
    const qsizetype i = file.lastIndexOf(QLatin1String("Archivio/"));
    return i >= 0 && (i == 0 || file.at(i - 1) == QLatin1Char('/')) ? QStringLiteral("/") + file.left(i) : QString();
}

// Copies the parts of folder `da` that lie under one of `parti` (relative paths).
inline void copiaAlbero(const QString &da, const QString &a, const QStringList &parti)
{
    QDir().mkpath(a);
    QDirIterator it(da, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString p = it.next();
        const QString relativo = QDir(da).relativeFilePath(p);
        if (std::none_of(parti.begin(), parti.end(), [&](const QString &x) { return relativo == x || relativo.startsWith(x + '/'); }))
            continue;
        const QString arrivo = QDir(a).filePath(relativo);
        if (it.fileInfo().isDir())
            QDir().mkpath(arrivo);
        else
            QDir().mkpath(QFileInfo(arrivo).absolutePath()), QFile::copy(p, arrivo);
    }
}

// The first `estrazioni` draws of the real archive, with their Nazionale records.
inline QPair<QByteArray, QByteArray> archivioReale(int estrazioni)
{
    const QByteArray l = leggiFile(QStringLiteral(ZENTROVA_BUILT_PROGRAM_DIR "/Archivio/Lotto.dat"));
    const QByteArray n = leggiFile(QStringLiteral(ZENTROVA_BUILT_PROGRAM_DIR "/Archivio/Nazionale.dat"));
    return {l.left(qsizetype(estrazioni) * RecordEstrazione::Dimensione),
            n.left(qsizetype(qMax(0, estrazioni - PrimaEstrazioneNazionale + 1)) * RecordNazionale::Dimensione)};
}

inline QString nomeBackup(const QByteArray &lotto)
{
    const char *u = lotto.constData() + lotto.size() - RecordEstrazione::Dimensione;
    return QStringLiteral("%1_%2_%3_BK")
        .arg(qFromLittleEndian<qint16>(u))
        .arg(qFromLittleEndian<qint16>(u + 2))
        .arg(qFromLittleEndian<qint16>(u + 4));
}

// The system calls that change files or folders, and the error each fails with: a full disk for the
// writes, a failing disk for the syncs, a read-only folder for the rest.
inline const QList<QPair<QString, QString>> &chiamate()
{
    static const QList<QPair<QString, QString>> c{
        {"openat", "EACCES"},    {"write", "ENOSPC"},    {"pwrite64", "ENOSPC"}, {"writev", "ENOSPC"},
        {"pwritev", "ENOSPC"},   {"ftruncate", "ENOSPC"}, {"fallocate", "ENOSPC"}, {"fsync", "EIO"},
        {"fdatasync", "EIO"},    {"rename", "EROFS"},    {"renameat", "EROFS"},  {"renameat2", "EROFS"},
        {"unlink", "EROFS"},     {"unlinkat", "EROFS"},  {"mkdir", "EROFS"},     {"mkdirat", "EROFS"},
        {"rmdir", "EROFS"},      {"link", "EROFS"},      {"linkat", "EROFS"},    {"symlink", "EROFS"},
        {"symlinkat", "EROFS"},  {"truncate", "EROFS"},  {"copy_file_range", "ENOSPC"}, {"sendfile", "ENOSPC"}};
    return c;
}
