// Builds Archivio/Lotto.dat and Archivio/Nazionale.dat from the text list of draws:
// one line a draw, the date (YYYY-MM-DD) then 55 numbers (ten wheels, then Nazionale); 0 = not drawn.
#include "core/Records.h"
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTextStream>
#include <cstdio>

// Both archives are built in memory and written only after the whole list has been parsed, so a
// malformed line stops the run before any output file is touched. Draws are numbered by their
// order in the text, not by date.
int main(int argc, char **argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: mkarchive lotto-draws.txt <Archivio folder>\n");
        return 2;
    }
    QFile in(QString::fromLocal8Bit(argv[1]));
    if (!in.open(QIODevice::ReadOnly | QIODevice::Text)) {
        std::fprintf(stderr, "cannot read %s\n", argv[1]);
        return 1;
    }
    QByteArray lotto, nazionale;
    // `n` counts draws, while `riga` counts every line, blank and # lines included, so that the
    // error message gives the line's real place in the text.
    int n = 0, riga = 0;
    while (!in.atEnd()) {
        const QByteArray line = in.readLine().trimmed();
        ++riga;
        if (line.isEmpty() || line.startsWith('#'))
            continue;
        // simplified() reduces runs of spaces or tabs to one space; otherwise split() would yield
        // empty fields and the count of 56 (date plus 55 numbers) would fail.
        const QList<QByteArray> f = line.simplified().split(' ');
        const QList<QByteArray> data = f.value(0).split('-');
        if (f.size() != 56 || data.size() != 3) {
            std::fprintf(stderr, "line %d: expected a date and 55 numbers\n", riga);
            return 1;
        }
        RecordEstrazione r;
        r.Anno = qint16(data[0].toInt());
        r.Mese = qint16(data[1].toInt());
        r.Giorno = qint16(data[2].toInt());
        // Field 0 is the date and each wheel takes five fields: wheel 2, position 3 is f[1 + 5 +
        // 2] = f[8].
        for (int w = 1; w <= NumeroRuote; ++w)
            for (int p = 1; p <= PosizioniRuota; ++p)
                r.setNumero(p, w, qint16(f[1 + (w - 1) * 5 + (p - 1)].toInt()));
        ++n;
        char buf[RecordEstrazione::Dimensione];
        r.scriviIn(buf);
        lotto.append(buf, sizeof buf);
        // Earlier draws get no Nazionale record; from here on each record carries its draw number
        // `n`, which ties it to the main archive.
        if (n >= PrimaEstrazioneNazionale) {
            RecordNazionale rn;
            rn.Giorno = r.Giorno;
            rn.Mese = r.Mese;
            rn.Anno = r.Anno;
            rn.NumeroEstrazione = qint16(n);
            // The ten wheels fill fields 1 to 50, so these are fields 51 to 55.
            for (int p = 1; p <= PosizioniRuota; ++p)
                rn.Numeri[p - 1] = qint16(f[51 + p - 1].toInt());
            char bn[RecordNazionale::Dimensione];
            rn.scriviIn(bn);
            nazionale.append(bn, sizeof bn);
        }
    }
    QDir().mkpath(QString::fromLocal8Bit(argv[2]));
    const QDir dir(QString::fromLocal8Bit(argv[2]));
    for (const auto &[nome, dati] : {std::pair{QStringLiteral("Lotto.dat"), lotto}, std::pair{QStringLiteral("Nazionale.dat"), nazionale}}) {
        QFile out(dir.filePath(nome));
        // A short write counts as a failure too. Lotto.dat goes first, so an error on
        // Nazionale.dat leaves the new Lotto.dat in place.
        if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || out.write(dati) != dati.size()) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(out.fileName()));
            return 1;
        }
    }
    std::printf("%d draws, %lld Nazionale records\n", n, static_cast<long long>(nazionale.size() / RecordNazionale::Dimensione));
    return 0;
}
