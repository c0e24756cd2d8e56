#include "systems/MotoreRidotto.h"
#include "core/CausaErrore.h"
#include "core/Cp1252.h"
#include "core/FileSicuro.h"
#include "systems/ColonneSviluppate.h"
#include <QElapsedTimer>
#include <QFileInfo>
#include <algorithm>
#include <cerrno>
#include <functional>

bool LeggiTabellaImmediati(const QString &percorso, QByteArray &dati, QString *motivo)
{
    dati.clear();
    auto fallito = [motivo](const QString &perche) {
        if (motivo)
            *motivo = perche;
        return false;
    };
    const QFileInfo info(percorso);
    if (!info.exists() && !info.isSymLink())
        return fallito(CausaErrore(ENOENT));
    // Anything but a regular file (a folder, a pipe, a socket) is refused before it is opened.
    if (const QString e = FileSicuro::leggi(percorso, dati, FileSicuro::Massimo::Immediati); !e.isEmpty()) {
        const QString prefisso = QStringLiteral("Impossibile leggere %1: ").arg(info.fileName());
        return fallito(e.startsWith(prefisso) ? e.mid(prefisso.size()) : e);
    }
    return true;
}

QString MotivoRigaImmediati(const QByteArray &riga, int n, std::array<std::uint8_t, 10> &posizioni)
{
    qsizetype fine = riga.size();
    while (fine > 0 && riga.at(fine - 1) == ' ')
        --fine;
    const int massimo = std::min(n, 90);
    int k = 0;
    qsizetype i = 0;
    std::array<bool, 91> usata{};
    auto carattere = [](char c) {
        const auto u = static_cast<unsigned char>(c);
        if (u >= 0x20 && u < 0x7F)
            return QStringLiteral("il carattere \"%1\" non è ammesso").arg(QLatin1Char(c));
        return QStringLiteral("il carattere di codice %1 non è ammesso").arg(u);
    };
    while (i < fine) {
        if (k == 10)
            return QStringLiteral("più di dieci posizioni");
        const qsizetype inizio = i;
        while (i < fine && riga.at(i) >= '0' && riga.at(i) <= '9')
            ++i;
        if (i == inizio)
            return riga.at(i) == ' ' ? QStringLiteral("uno spazio di troppo prima della posizione %1").arg(k + 1)
                                     : carattere(riga.at(i));
        const QByteArray cifre = riga.mid(inizio, i - inizio);
        const int v = cifre.size() > 3 ? 0 : cifre.toInt();
        if (v < 1 || v > massimo)
            return QStringLiteral("la posizione %1 è fuori da 1-%2").arg(QString::fromLatin1(cifre)).arg(massimo);
        if (usata[std::size_t(v)])
            return QStringLiteral("la posizione %1 è ripetuta").arg(v);
        usata[std::size_t(v)] = true;
        posizioni[std::size_t(k++)] = std::uint8_t(v);
        if (i < fine) {
            if (riga.at(i) != ' ')
                return carattere(riga.at(i));
            ++i;
        }
    }
    if (k < 10)
        return k == 0 ? QStringLiteral("riga vuota") : QStringLiteral("solo %1 posizioni invece di dieci").arg(k);
    return {};
}

bool LeggiRigaImmediati(const QByteArray &riga, int n, std::array<std::uint8_t, 10> &posizioni)
{
    return MotivoRigaImmediati(riga, n, posizioni).isEmpty();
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

// A line that a user would take for the title: the same words but for blanks around them or the case.
bool simile(const QByteArray &riga, const QByteArray &titolo)
{
    return riga.size() >= titolo.size() && riga.size() <= titolo.size() + 8
           && riga.trimmed().compare(titolo, Qt::CaseInsensitive) == 0;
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
            if (trovata)
                e.rigaTitolo = numero;
            else if (e.rigaSimile == 0 && simile(riga, titoloByte))
                e.rigaSimile = numero;
            return true;
        }
        if (riga == fineSezione)
            return false;
        if (soloBlank(riga))
            return true; // an empty line is passed over
        if (const QString m = MotivoRigaImmediati(riga, n, pos); !m.isEmpty()) {
            e.errore = true;
            e.rigaErrata = numero;
            e.motivo = m;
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
