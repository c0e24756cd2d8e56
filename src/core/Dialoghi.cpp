#include "core/Dialoghi.h"
#include "core/Stato.h"
#include <QRegularExpression>

namespace {
ServizioDialoghi *s_servizio = nullptr;
DialoghiRegistrati s_silenzioso; // before the program installs its own: record, never block
}

QString ConEstensione(const QString &percorso, const QString &filtro)
{
    if (percorso.isEmpty() || percorso.endsWith(QLatin1Char('/')) || filtro.contains(QLatin1String(";;")))
        return percorso;
    // "Descrizione (*.est)" or "*.est" alone: exactly one pattern, of an extension.
    static const QRegularExpression forma(QStringLiteral("^(?:[^(]*\\(\\s*)?\\*(\\.[A-Za-z0-9]+)(?:\\s*\\))?$"));
    const QRegularExpressionMatch m = forma.match(filtro.trimmed());
    if (!m.hasMatch())
        return percorso;
    const QString estensione = m.captured(1);
    return percorso.endsWith(estensione, Qt::CaseInsensitive) ? percorso : percorso + estensione;
}

ServizioDialoghi &Dialoghi() { return s_servizio ? *s_servizio : s_silenzioso; }
void impostaDialoghi(ServizioDialoghi *servizio) { s_servizio = servizio; }

void Avviso(const QString &testo, IconaMessaggio icona, const QString &titolo)
{
    Dialoghi().messaggio(testo, titolo.isEmpty() ? TitoloProgramma() : titolo, icona, PulsantiMessaggio::Ok, Risposta::Ok);
}

bool Chiedi(const QString &testo, Risposta predefinito, const QString &titolo)
{
    return Dialoghi().messaggio(testo, titolo.isEmpty() ? TitoloProgramma() : titolo, IconaMessaggio::Domanda,
                                PulsantiMessaggio::SiNo, predefinito) == Risposta::Si;
}

std::optional<quint32> ScegliColore()
{
    const std::optional<quint32> c = Dialoghi().colore(App().UltimoColore);
    if (c)
        App().UltimoColore = *c;
    return c;
}

Risposta DialoghiRegistrati::messaggio(const QString &testo, const QString &titolo, IconaMessaggio icona,
                                       PulsantiMessaggio pulsanti, Risposta predefinito)
{
    registro.append({QStringLiteral("messaggio"), testo, titolo, icona, pulsanti, predefinito});
    if (!risposte.isEmpty())
        return risposte.takeFirst();
    return (pulsanti == PulsantiMessaggio::SiNo || pulsanti == PulsantiMessaggio::SiNoAnnulla) ? Risposta::Si : Risposta::Ok;
}

std::optional<QString> DialoghiRegistrati::input(const QString &richiesta, const QString &titolo, const QString &)
{
    registro.append({QStringLiteral("input"), richiesta, titolo});
    return testi.isEmpty() ? std::nullopt : testi.takeFirst();
}

QString DialoghiRegistrati::apriFile(const QString &titolo, const QString &, const QString &)
{
    registro.append({QStringLiteral("apriFile"), {}, titolo});
    return testi.isEmpty() ? QString() : testi.takeFirst().value_or(QString());
}

QString DialoghiRegistrati::salvaFile(const QString &titolo, const QString &, const QString &filtro)
{
    registro.append({QStringLiteral("salvaFile"), {}, titolo});
    // The scripted name is what the user typed; the picker completes it as the program's does.
    return ConEstensione(testi.isEmpty() ? QString() : testi.takeFirst().value_or(QString()), filtro);
}

QString DialoghiRegistrati::scegliCartella(const QString &titolo, const QString &)
{
    registro.append({QStringLiteral("scegliCartella"), {}, titolo});
    return testi.isEmpty() ? QString() : testi.takeFirst().value_or(QString());
}

std::optional<quint32> DialoghiRegistrati::colore(quint32 iniziale)
{
    DialogoRegistrato d;
    d.tipo = QStringLiteral("colore");
    d.coloreIniziale = iniziale;
    registro.append(d);
    return colori.isEmpty() ? std::nullopt : colori.takeFirst();
}

QStringList DialoghiRegistrati::testiMostrati() const
{
    QStringList out;
    for (const auto &d : registro)
        if (d.tipo == QLatin1String("messaggio"))
            out << d.testo;
    return out;
}

QString DialoghiRegistrati::ultimo() const
{
    const QStringList t = testiMostrati();
    return t.isEmpty() ? QString() : t.last();
}
