#pragma once
// A temporary program folder (Archivio, Impostazioni, Backup) that the shared state points at,
// with scripted dialogs and an in-memory clipboard. While it lives, the archive's rule takes
// OggiDelleProve for the computer's date, whatever the clock says.
#include "core/Dialoghi.h"
#include "core/Records.h"
#include "core/Appunti.h"
#include <QDate>
#include <QString>
#include <QTemporaryDir>
#include <QVector>

// After every draw the tests store (the shipped archive ends on 21/08/2026; some tests add draws of 2027).
inline const QDate OggiDelleProve(2027, 12, 31);

class CartellaProva
{
public:
    enum Archivio { ArchivioReale, ArchivioVuoto };
    explicit CartellaProva(Archivio archivio = ArchivioReale);
    ~CartellaProva();

    QString percorso(const QString &relativo) const; // inside the folder
    QString cartella() const { return m_dir.path(); }
    QByteArray leggi(const QString &relativo) const;
    void scrivi(const QString &relativo, const QByteArray &dati) const;
    // Writes Archivio/Lotto.dat (and the Nazionale records of draws from 7440) from the records given.
    void scriviArchivio(const QVector<RecordEstrazione> &estrazioni, const QVector<RecordNazionale> &nazionale = {}) const;

    DialoghiRegistrati dialoghi;
    AppuntiMemoria appunti;

private:
    QTemporaryDir m_dir;
};

// The bytes of records as the archive files hold them.
template <typename R>
QByteArray byteRecord(const QVector<R> &records)
{
    QByteArray out;
    for (const R &r : records) {
        char b[R::Dimensione];
        r.scriviIn(b);
        out.append(b, sizeof b);
    }
    return out;
}
// A file written whole, its folder made first; and read back (empty when it cannot be read).
void scriviFile(const QString &percorso, const QByteArray &dati);
QByteArray leggiFile(const QString &percorso);
// Something that is not a regular file at `percorso`, in place of whatever file was there: "pipe" (a
// named pipe), "socket" (a bound socket, its end closed), "cartella" (an empty folder) or "dispositivo"
// (the null device's node, which only a privileged user can make). False when it could not be made.
bool creaNonOrdinario(const QString &tipo, const QString &percorso);

// The real archive's paths in the build's program folder, and the data files of the source tree.
QString archivioRealeLotto();
QString archivioRealeNazionale();
QString datiSorgente(const QString &relativo); // e.g. "tests/data/10elotto-published.txt"
// A draw with the given date and numbers: `numeri` lists wheel by wheel (5 per wheel, 50 in all).
RecordEstrazione estrazione(int g, int m, int a, const QVector<int> &numeri);
