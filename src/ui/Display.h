#pragma once
#include <QSize>
// Display modes: switching the screen resolution and restarting the machine belong to the platform.
// Where it cannot do them, the layer says so and the program shows its own message.
class ServizioDisplay
{
public:
    enum class Esito { Fatto, RiavvioRichiesto, NonSupportato };
    virtual ~ServizioDisplay() = default;
    virtual Esito cambiaRisoluzione(int larghezza, int altezza) = 0;
    virtual bool riavvia() = 0;
};

// Here no display mode can be switched: every request reports NonSupportato.
class DisplayNonSupportato : public ServizioDisplay
{
public:
    Esito cambiaRisoluzione(int, int) override { return Esito::NonSupportato; }
    bool riavvia() override { return false; }
};

ServizioDisplay &DisplayVideo();
void impostaDisplay(ServizioDisplay *servizio); // not owned; nullptr brings the default back

// The screen's size in its own pixels, from the size its windows have (`logica`) at the device pixel
// ratio `rapporto`: a screen of 2560 x 1600 shown at 200% gives its windows 1280 x 800. Qt rounds the
// windows' size to whole pixels, so at a ratio above 1 more than one size may lie behind it: screens
// come in even sizes (most in multiples of 8), so the one divisible by the highest power of two is taken.
QSize pixelSchermo(const QSize &logica, qreal rapporto);
