#include "core/Stato.h"
#include "core/ArchivioFile.h"
#include "core/FileSicuro.h"
#include <QDir>

static Stato *s_stato = nullptr;

Stato &App()
{
    if (!s_stato)
        s_stato = new Stato;
    return *s_stato;
}

void reimpostaStato()
{
    const QString cartella = App().cartellaProgramma;
    delete s_stato;
    s_stato = new Stato;
    if (!cartella.isEmpty())
        s_stato->impostaCartella(cartella);
}

QString Stato::percorso(const QString &relativo) const
{
    QString r = relativo;
    r.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return QDir(cartellaProgramma).filePath(r);
}

void Stato::impostaCartella(const QString &cartella)
{
    cartellaProgramma = QDir(cartella).absolutePath();
    // The working folders (ArchivioTmp, ArchivioRipristino) are not among the own folders: each run removes
    // whatever stands at their name, a link as a link, and makes a real folder.
    FileSicuro::impostaCartellaProgramma(cartellaProgramma, {QStringLiteral("Archivio"), QStringLiteral("ArchivioPrecedente"),
                                                             QStringLiteral("Impostazioni"), QStringLiteral("Backup")});
    PercorsoLotto = percorso(QStringLiteral("Archivio/Lotto.dat"));
    PercorsoNazionale = percorso(QStringLiteral("Archivio/Nazionale.dat"));
}

void ContaEstrazioni()
{
    Stato &s = App();
    s.TotaleEstrazioni = ArchivioFile::contaEstrazioni(s.PercorsoLotto);
    s.EstrazioneCorrente = s.TotaleEstrazioni;
}

bool LeggiEstrazione()
{
    Stato &s = App();
    return ArchivioFile::leggiEstrazione(s.PercorsoLotto, s.EstrazioneCorrente, s.DatiEstrazione);
}

bool LeggiEstrazioneNazionale()
{
    Stato &s = App();
    return ArchivioFile::leggiEstrazioneNazionale(s.PercorsoNazionale, s.EstrazioneCorrente, s.DatiNazionale);
}

QString TitoloProgramma() { return QString::fromLatin1(NomeProdotto); }

QString CaptionPrincipale()
{
    return QStringLiteral("  %1  Versione %2.%3").arg(QString::fromLatin1(NomeProdotto)).arg(VersioneMaggiore).arg(VersioneMinore);
}
