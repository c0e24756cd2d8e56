#pragma once
// A whole folder copied, its subfolders too: a bench works on a copy of the built program folder.
#include <QDir>
#include <QFile>
#include <QFileInfo>

inline bool copiaCartella(const QString &da, const QString &a)
{
    QDir(a).mkpath(QStringLiteral("."));
    for (const QFileInfo &f : QDir(da).entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QString dest = QDir(a).filePath(f.fileName());
        if (f.isDir() ? !copiaCartella(f.filePath(), dest) : !QFile::copy(f.filePath(), dest))
            return false;
    }
    return true;
}
