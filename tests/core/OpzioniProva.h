#pragma once
// The options window over a program folder holding only its settings file.
#include "CartellaProva.h"
#include "core/Impostazioni.h"
#include "core/Opzioni.h"
#include "core/Stato.h"
#include <QByteArray>
#include <memory>

inline const QByteArray IniProva = "EstrazioneIniziale=10704\r\n"
                            "Sfondo=1,15790320\r\n"
                            "Link=vecchio-fuori-sezione\r\n"
                            "Backup=0\r\n"
                            "Spoglio=14\r\n"
                            "Ritardatari=0\r\n"
                            "Immagine=\r\n"
                            "10Punto=15\r\n"
                            "Margine210sup=1269\r\n"
                            "Margine210sin=-28\r\n"
                            "[Web]\r\n"
                            "Link=https://a.example/ultima\r\n"
                            "Link=https://b.example/\r\n"
                            "Link=https://c.example/utente\r\n"
                            "ServerArchivio=https://srv.example/zentrova\r\n"; // ours: every rewrite keeps it

// A program folder holding only the settings file, with a count of draws set by hand.
struct Banco
{
    explicit Banco(int totale, const QByteArray &ini = IniProva) : c(CartellaProva::ArchivioVuoto)
    {
        c.scrivi(QStringLiteral("Impostazioni/Velmora.ini"), ini);
        Impostazioni::CaricaIniIn(App(), Impostazioni::percorsoIni());
        if (ini == IniProva) // the stray line was added by hand after the last start
            App().LinkWeb = {QStringLiteral("https://a.example/ultima"), QStringLiteral("https://b.example/"),
                             QStringLiteral("https://c.example/utente")};
        App().TotaleEstrazioni = totale;
    }
    QByteArray ini() const { return c.leggi(QStringLiteral("Impostazioni/Velmora.ini")); }
    std::unique_ptr<Opzioni> apri()
    {
        auto w = std::make_unique<Opzioni>();
        w->show();
        return w;
    }
    CartellaProva c;
};
