#pragma once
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
