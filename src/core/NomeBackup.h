#pragma once
// The name a backup folder takes ("21_8_2026_BK": the day, month and year of the archive's last draw),
// the one rule by which the start, the backups and their clean-ups know a backup folder from a folder of
// the user's.
#include <QDate>
#include <QString>

namespace NomeBackup {

// The date `nome` carries; invalid for any name that is not a backup folder's.
QDate data(const QString &nome);

// `nome` is ".<a backup folder's name><coda>" (".21_8_2026_BK.nuovo"): the hidden names a backup's swap
// gives its new and its old copy.
bool nascosto(const QString &nome, const QString &coda);

} // namespace NomeBackup
