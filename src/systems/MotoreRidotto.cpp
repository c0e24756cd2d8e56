#include "systems/MotoreRidotto.h"
#include "core/Cp1252.h"
#include "core/FileSicuro.h"
#include "systems/ColonneSviluppate.h"
#include <QElapsedTimer>
#include <QFile>
#include <algorithm>
#include <functional>

bool LeggiTabellaImmediati(const QString &percorso, QByteArray &dati, QString *errore)
{
    dati.clear();
    QFile f;
    if (const QString e = FileSicuro::apri(percorso, f); !e.isEmpty()) {
        if (errore)
            *errore = e;
        return false;
    }
    if (f.size() > MassimaTabellaImmediati)
        return false;
    // Read one byte beyond the limit, so that a file that grows or reports no size is caught too.
    dati = f.read(MassimaTabellaImmediati + 1);
    if (f.error() != QFileDevice::NoError || dati.size() > MassimaTabellaImmediati) {
        dati.clear();
        return false;
    }
    return true;
}

bool LeggiRigaImmediati(const QByteArray &riga, int n, std::array<std::uint8_t, 10> &posizioni)
{
    qsizetype fine = riga.size();
    while (fine > 0 && riga.at(fine - 1) == ' ')
        --fine;
    int k = 0;
    qsizetype i = 0;
    std::array<bool, 91> usata{};
    while (i < fine) {
        if (k == 10)
            return false; // an eleventh position
        int v = 0;
        qsizetype cifre = 0;
        while (i < fine && riga.at(i) >= '0' && riga.at(i) <= '9') {
            v = v * 10 + (riga.at(i) - '0');
            ++i;
            if (++cifre > 3)
                return false;
        }
        if (cifre == 0 || v < 1 || v > n || v > 90 || usata[std::size_t(v)])
            return false;
        usata[std::size_t(v)] = true;
        posizioni[std::size_t(k++)] = std::uint8_t(v);
        if (i < fine) {
            if (riga.at(i) != ' ')
                return false;
            ++i;
        }
    }
    return k == 10;
}

namespace {
// Calls `perRiga` for every line of `dati` (CR LF, CR or LF ends a line); stops when it returns false.
void PerOgniRiga(const QByteArray &dati, const std::function<bool(const QByteArray &, int)> &perRiga)
{
    const qsizetype n = dati.size();
    const char *p = dati.constData();
    qsizetype inizio = 0;
    int numero = 0;
    while (inizio < n) {
        qsizetype fine = inizio;
        while (fine < n && p[fine] != '\r' && p[fine] != '\n')
            ++fine;
        if (!perRiga(QByteArray::fromRawData(p + inizio, fine - inizio), ++numero))
            return;
        inizio = fine + 1;
        if (fine < n && p[fine] == '\r' && inizio < n && p[inizio] == '\n')
            ++inizio;
    }
}

bool soloBlank(const QByteArray &r)
{
    return std::all_of(r.begin(), r.end(), [](char c) { return c == ' '; });
}
} // namespace

EsitoImmediati SviluppaImmediati(const QByteArray &tabella, const QString &titolo, const std::vector<int> &elementi,
                                 const FiltroCompilato &filtro, ColonneSviluppate *colonne, const GanciMotore &ganci)
{
    EsitoImmediati e;
    const QByteArray titoloByte = Cp1252::codifica(titolo);
    static const QByteArray fineSezione = QByteArrayLiteral("***");
    std::vector<int> ordinati(elementi);
    std::sort(ordinati.begin(), ordinati.end());
    const int n = std::min(int(ordinati.size()), 90);

    QElapsedTimer orologio;
    orologio.start();
    auto fermato = [&]() {
        if (ganci.eventi && orologio.elapsed() >= ganci.budgetMs) {
            ganci.eventi();
            orologio.restart();
        }
        return ganci.interrompi && *ganci.interrompi;
    };

    // Pass 1: count and check the section's lines.
    bool trovata = false;
    std::array<std::uint8_t, 10> pos{};
    PerOgniRiga(tabella, [&](const QByteArray &riga, int numero) {
        if (fermato()) {
            e.interrotto = true;
            return false;
        }
        if (!trovata) {
            trovata = (riga == titoloByte);
            return true;
        }
        if (riga == fineSezione)
            return false;
        if (soloBlank(riga))
            return true; // an empty line is passed over
        if (!LeggiRigaImmediati(riga, n, pos)) {
            e.errore = true;
            e.rigaErrata = numero;
            return false;
        }
        ++e.righeSezione;
        return true;
    });
    if (e.interrotto || e.errore)
        return e;
    if (ganci.massimo)
        ganci.massimo(e.righeSezione + 1);
    if (e.righeSezione == 0)
        return e;

    // Pass 2: develop.
    trovata = false;
    qint32 sviluppate = 0;
    PerOgniRiga(tabella, [&](const QByteArray &riga, int) {
        if (fermato()) {
            e.interrotto = true;
            return false;
        }
        if (!trovata) {
            trovata = (riga == titoloByte);
            return true;
        }
        if (riga == fineSezione)
            return false;
        if (soloBlank(riga) || !LeggiRigaImmediati(riga, n, pos))
            return true; // checked in pass 1
        std::array<int, 10> colonna{};
        for (std::size_t k = 0; k < 10; ++k)
            colonna[k] = ordinati[std::size_t(pos[k]) - 1];
        ++sviluppate;
        if (filtro.passaColonna(colonna)) {
            ++e.ContaColonne;
            if (colonne)
                colonne->aggiungiColonna(colonna);
        }
        if (sviluppate % 256 == 255) {
            if (ganci.progresso)
                ganci.progresso(sviluppate);
            if (ganci.contatore)
                ganci.contatore(e.ContaColonne);
            if (ganci.eventi) {
                ganci.eventi();
                orologio.restart();
            }
            if (ganci.interrompi && *ganci.interrompi) {
                e.interrotto = true;
                return false;
            }
        }
        return true;
    });
    e.candidati = sviluppate;
    return e;
}
