/*
 * Builds a main window over a temporary program folder, fills the window registry with fakes, and
 * drives and reads the interval bar. The fakes are made only when a test opens them, and their
 * counters rise through signals connected at that moment. The bench works through state shared by
 * the process, namely the shell pointer, the registry and App(), so it sets these up and tears
 * them down in a fixed order. A separate helper reads menu highlights from painted pixels.
 */
#pragma once
// A program folder with the real archive, a main window over it and the stand-in windows registered:
// the bench of the main window's tests.
#include "ShellProva.h"
#include "CartellaProva.h"
#include "FinestreFinte.h"
#include "core/BarraRicerca.h"
#include "core/RegistroFinestre.h"
#include "core/Stato.h"
#include "principale/MDIForm1.h"
#include "ui/Shell.h"
#include <QImage>
#include <QMenuBar>
#include <QPair>
#include <QScrollBar>
#include <memory>

struct Banco
{
    explicit Banco(CartellaProva::Archivio archivio = CartellaProva::ArchivioReale, const QByteArray &ini = {})
        : c(archivio)
    {
        // Written before the main window is built on the folder; an empty ini leaves the folder's
        // own settings file untouched.
        if (!ini.isEmpty())
            c.scrivi(QStringLiteral("Impostazioni/Velmora.ini"), ini);
        impostaShell(&shell);
        m = std::make_unique<MDIForm1>(c.cartella());
        m->impostaAnimazione(false);
        for (const char *nome : {"DieciStat", "Serie", "Archivio", "ArchivioSistemi10eLotto"})
            registraFinta(QLatin1String(nome));
        Finestre().registra(QStringLiteral("Ortogonali10elotto"), [] {
            auto *f = new FinestraFinta(Finestre().area());
            f->liberaSlot = true;
            return f;
        });
        // These have no parent and no menu entry, unlike the windows made inside the main window's
        // area.
        for (const char *nome : {"FiltroGruppi10", "FiltroConsecutivi210", "FiltroPariDispari210", "FiltroPresenzeSuper10"})
            Finestre().registra(QLatin1String(nome), [] { return new FinestraFinta; });
        m->aggiornaVociFinestre();
        b = m->barraRicerca();
    }
    ~Banco()
    {
        // The windows close while the main window and the shell still exist; the shell pointer is
        // cleared last because the member it points to dies after this body.
        m->ChiudiFinestre();
        m.reset();
        impostaShell(nullptr);
    }
    void registraFinta(const QString &nome)
    {
        // Any name not tested here falls through to the last entry.
        const QString voce = nome == QLatin1String("DieciStat") ? QStringLiteral("mnuFormazioni")
            : nome == QLatin1String("Serie")                    ? QStringLiteral("mnuGestioneSerie")
            : nome == QLatin1String("Archivio")                 ? QStringLiteral("mnumatrice(1)")
                                                                : QStringLiteral("mnuDieciArchivioSistemi");
        Finestre().registra(nome, [this, nome] {
            auto *f = new FinestraFinta(Finestre().area());
            // The windows that follow the interval and the saved series, as the real ones do.
            if (nome == QLatin1String("DieciStat"))
                QObject::connect(m.get(), &MDIForm1::dateAggiornate, f, &FinestraFinta::PrelevaDate);
            if (nome == QLatin1String("Serie")) {
                QObject::connect(m.get(), &MDIForm1::dateAggiornate, f, &FinestraFinta::PrelevaData);
                QObject::connect(m.get(), &MDIForm1::serieSalvata, f, &FinestraFinta::CaricaSerieArchivio);
            }
            return f;
        }, voce);
    }
    void intervallo(int inizio, int fine)
    {
        // With the end at the last draw, setting the start cannot push it: from 50-50,
        // intervallo(300, 400) passes through 300-10913.
        b->HScroll2->setValue(App().TotaleEstrazioni);
        b->HScroll1->setValue(inizio);
        b->HScroll2->setValue(fine);
    }
    // The bars' values, or (-1, -1) when the shared interval differs from them.
    QPair<int, int> valori() const
    {
        if (App().EstrazioneIniziale != b->HScroll1->value() || int(App().EstrazioneFinale) != b->HScroll2->value())
            return {-1, -1};
        return {b->HScroll1->value(), b->HScroll2->value()};
    }
    CartellaProva c;
    ShellRegistrata shell;
    std::unique_ptr<MDIForm1> m;
    BarraRicerca *b = nullptr;
};

using Coppia = QPair<int, int>;

// The titles of the menu bar drawn highlighted, by their place: a third of a title's pixels or more in
// the highlight's colour.
inline QList<int> titoliEvidenziati(QMenuBar *barra)
{
    const QImage img = barra->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const qreal r = img.devicePixelRatio();
    const QRgb colore = barra->palette().color(QPalette::Highlight).rgb();
    QList<int> titoli;
    const QList<QAction *> voci = barra->actions();
    for (int i = 0; i < voci.size(); ++i) {
        const QRect g = barra->actionGeometry(voci[i]);
        int n = 0;
        for (int y = int(g.top() * r); y < int((g.bottom() + 1) * r) && y < img.height(); ++y)
            for (int x = int(g.left() * r); x < int((g.right() + 1) * r) && x < img.width(); ++x)
                n += img.pixel(x, y) == colore;
        // Geometry is in logical pixels, the image in device pixels: a 60x24 title at ratio 2
        // covers 5760 pixels and needs more than 1920 highlighted.
        if (n > g.width() * g.height() * r * r / 3)
            titoli << i;
    }
    return titoli;
}
