#include "stats10/TabelleFormazioni.h"
#include "core/FileSicuro.h"
#include <QFile>
#include "stats10/Estratti10.h"

int Istantanea10::utilizzabili() const
{
    int n = 0;
    for (Maschera m : estratti)
        n += m != 0;
    return n;
}

Istantanea10 istantaneaDa(const QVector<RecordEstrazione> &archivio, qint32 da, qint32 a)
{
    Istantanea10 ist;
    ist.da = qMax<qint32>(da, 1);
    ist.a = qMin<qint32>(a, qint32(archivio.size()));
    ist.letta = true;
    if (ist.a < ist.da)
        return ist;
    ist.estratti.resize(ist.a - ist.da + 1);
    Estratti10 e;
    for (qint32 n = ist.da; n <= ist.a; ++n)
        ist.estratti[n - ist.da] = CalcolaEstratti10eLotto(archivio[n - 1], e) ? e.maschera : Maschera(0);
    ist.ultima = archivio[ist.a - 1];
    return ist;
}

Istantanea10 leggiIstantanea10(const QString &percorsoLotto, qint32 da, qint32 a)
{
    Istantanea10 ist;
    da = qMax<qint32>(da, 1);
    ist.da = da;
    ist.a = da - 1;
    if (a < da) {
        ist.letta = true;
        return ist;
    }
    // One read of the whole interval; each record is decoded on the stack and only its mask is kept.
    QFile f;
    if (!FileSicuro::apri(percorsoLotto, f, FileSicuro::Massimo::Lotto).isEmpty())
        return ist;
    const qint64 dim = RecordEstrazione::Dimensione;
    const qint64 totale = f.size() / dim;
    const qint64 fine = qMin<qint64>(a, totale);
    ist.letta = true;
    if (fine < da || !f.seek((da - 1) * dim))
        return ist;
    const QByteArray dati = f.read((fine - da + 1) * dim);
    const qint64 letti = dati.size() / dim;
    ist.a = da + qint32(letti) - 1;
    ist.estratti.resize(letti);
    RecordEstrazione r;
    Estratti10 e;
    for (qint64 i = 0; i < letti; ++i) {
        r.leggiDa(dati.constData() + i * dim);
        ist.estratti[i] = CalcolaEstratti10eLotto(r, e) ? e.maschera : Maschera(0);
    }
    if (letti > 0)
        ist.ultima = r;
    return ist;
}

DefinizioneTabella definizioneTabella(TabellaFormazioni t)
{
    DefinizioneTabella d;
    d.tabella = t;
    auto voce = [&d](int indice, int riga, const QString &etichetta) {
        d.voci.append({indice, riga, etichetta, mascheraFormazione(d.tipo, indice)});
    };
    switch (t) {
    case TabellaFormazioni::Decine:
        d.tipo = TipoFormazione::Decina;
        d.titolo = QStringLiteral("DECINE");
        d.righe = 12;
        for (int i = 0; i <= 8; ++i)
            voce(i, i + 3, QStringLiteral("Decina %1").arg(i));
        break;
    case TabellaFormazioni::Figure:
        d.tipo = TipoFormazione::Figura;
        d.titolo = QStringLiteral("FIGURE");
        d.righe = 12;
        for (int i = 1; i <= 9; ++i)
            voce(i, i + 2, QStringLiteral("Figura %1").arg(i));
        break;
    case TabellaFormazioni::Cadenze:
        d.tipo = TipoFormazione::Cadenza;
        d.titolo = QStringLiteral("Cadenze");
        d.righe = 13;
        for (int i = 1; i <= 10; ++i)
            voce(i, i == 10 ? 3 : i + 3, QStringLiteral("Cadenza %1").arg(i % 10));
        break;
    case TabellaFormazioni::Controfigure:
        d.tipo = TipoFormazione::Controfigura;
        d.titolo = QStringLiteral("Controfigure");
        d.righe = 13;
        for (int i = 1; i <= 10; ++i)
            voce(i, i + 2, QStringLiteral("Controfig.%1").arg(i));
        break;
    }
    return d;
}

QVector<ContatoriGruppo> CalcolaTabellaFormazioni(const DefinizioneTabella &def, const Istantanea10 &ist,
                                                  const std::function<bool(int)> &inizioFormazione)
{
    QVector<ContatoriGruppo> out(def.voci.size());
    const Maschera *estratti = ist.estratti.constData();
    const qsizetype n = ist.estratti.size();
    for (int i = 0; i < def.voci.size(); ++i) {
        if (inizioFormazione && !inizioFormazione(i + 1))
            return {};
        const Maschera f = def.voci[i].maschera;
        ContatoriGruppo &g = out[i];
        for (qsizetype j = 0; j < n; ++j) {
            if (!estratti[j])
                continue; // no 10eLotto numbers: neither a hit nor a delay
            AggiornaRitardi(g, contaBit(estratti[j] & f));
        }
    }
    return out;
}

GrigliaDati grigliaFormazioni(const DefinizioneTabella &def, const QVector<ContatoriGruppo> &contatori)
{
    GrigliaDati g;
    g.dimensiona(def.righe, 13, 3, 1);
    g.unisciRiga[0] = g.unisciRiga[1] = true;
    g.unisciColonna[0] = true;
    g.larghezze[0] = 1300;
    int totale = 1300;
    for (int c = 1; c <= 12; ++c) {
        g.larghezze[c] = 800;
        totale += 800;
    }
    g.larghezzaControllo = totale + 500;
    g.altezze[0] = g.altezze[1] = 500;
    for (int r = 3; r < g.righe; ++r)
        g.altezze[r] = 300;

    intestazioneRitardi(g);
    for (int c = 1; c <= 12; ++c) {
        CellaGriglia &t = g.cella(0, c);
        t.testo = def.titolo;
        t.punti = 14;
        t.grassetto = true;
        CellaGriglia &k = g.cella(1, c);
        k.testo = categoriaRitardo(c);
        k.punti = 10;
        k.grassetto = true;
        g.imposta(2, c, voceRitardo(c));
    }
    for (int r = 3; r < g.righe; ++r) {
        g.cella(r, 0).punti = 10;
        for (int c = 4; c <= 6; ++c)
            g.cella(r, c).sfondo = ColoreGrigioChiaro;
        for (int c = 10; c <= 12; ++c)
            g.cella(r, c).sfondo = ColoreGrigioChiaro;
    }
    for (int i = 0; i < def.voci.size() && i < contatori.size(); ++i) {
        const VoceTabella &v = def.voci[i];
        if (v.riga < 3 || v.riga >= g.righe)
            continue;
        g.imposta(v.riga, 0, v.etichetta);
        scriviRitardi(g, v.riga, contatori[i]);
    }
    return g;
}

QString categoriaRitardo(int c)
{
    static const char *const categorie[4] = {"Ritardo Ambo", "Ritardo Terno", "Ritardo Quaterna", "Ritardo Cinquina"};
    return QLatin1String(categorie[(c - 1) / 3]);
}

QString voceRitardo(int c)
{
    static const char *const colonne[3] = {"Attuale", "Storico", "Sortite"};
    return QLatin1String(colonne[(c - 1) % 3]);
}

void intestazioneRitardi(GrigliaDati &g)
{
    for (int r = 0; r < 3; ++r)
        g.imposta(r, 0, QStringLiteral(" "));
}

void scriviRitardi(GrigliaDati &g, int r, const ContatoriGruppo &contatori)
{
    for (int k = 2; k <= 5; ++k) {
        const Contatori &c = contatori[k];
        const int base = 1 + 3 * (k - 2);
        g.imposta(r, base, QString::number(c.Attuale));
        g.imposta(r, base + 1, testoStorico(c));
        if (storicoSuperato(c))
            g.cella(r, base + 1).sfondo = ColoreCiano;
        g.imposta(r, base + 2, QString::number(c.Sortite));
    }
}
