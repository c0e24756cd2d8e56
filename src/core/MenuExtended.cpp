#include "core/Immagini.h"
#include "core/MenuExtended.h"
#include "core/Impostazioni.h"
#include <QAction>
#include <QCoreApplication>
#include <QCursor>
#include <QMainWindow>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QScreen>
#include <QSettings>

namespace {
struct Disegno
{
    const char *chiave;
    QRgb colore;
    const char *segno; // a glyph or a short text drawn on the picture
};

// Our own pictures, drawn at run time: a coloured tile with a glyph.
const Disegno disegni[] = {
    {"help", 0x2060c0, "?"}, {"mail", 0xc09020, "@"}, {"option", 0x607080, "\u2699"}, {"ricerca", 0x208040, "\u2315"},
    {"web", 0x2080c0, "W"}, {"arrangia", 0x806040, "\u25a4"}, {"backup", 0x604080, "B"}, {"riduci", 0x5070a0, "_"},
    {"chiudi", 0xc03030, "\u00d7"}, {"ripristina", 0x409060, "\u21ba"}, {"new", 0x30a050, "+"}, {"open", 0xc0a030, "\u25b8"},
    {"save", 0x3060a0, "S"}, {"print", 0x505050, "P"}, {"archivio", 0x8a5a2a, "A"}, {"tabelle", 0x2a7a8a, "T"},
    {"tabellone", 0x7a2a8a, "\u25a6"}, {"esteso", 0x2a8a5a, "E"}, {"prontuario", 0xa05a20, "F"}, {"vincite", 0xd0a000, "\u20ac"},
    {"sistema", 0x3050c0, "10"}, {"serie", 0x9a3a3a, "S"}, {"personali", 0x3a6a9a, "P"}, {"schedina", 0xe05050, "\u25cf"},
    {"calc", 0x606060, "="}, {"esci", 0xa02020, "\u23fb"}, {"info", 0x2070b0, "i"}, {"display", 0x4a4a8a, "D"},
    {"sfondo", 0x3a8a3a, "\u25a7"}, {"colore", 0xc04080, "\u25d0"}, {"immagine", 0x4090c0, "\u25a3"}, {"barra", 0x707070, "\u2550"},
    {"cascade", 0x506080, "\u29c9"}, {"tile", 0x506080, "\u25a6"}, {"tileh", 0x506080, "\u25a5"}, {"icone", 0x506080, "\u25aa"},
    {"inizio", 0x208060, "\u00ab"}, {"fine", 0x208060, "\u00bb"}, {"step", 0x208060, "\u21e5"}, {"trasla", 0x208060, "\u21c4"},
    {"intervallo", 0x208060, "\u2194"}, {"anno", 0x806020, "Y"}, {"copia", 0x404040, "C"}, {"incolla", 0x404040, "V"},
    {"elimina", 0xb03030, "\u2212"}, {"modifica", 0xb08030, "\u270e"}, {"inserisci", 0x30a030, "\u2795"}, {"stampa", 0x505050, "\u2399"},
    {"gioca", 0xd04040, "\u25ce"}, {"urna", 0x8040a0, "U"}, {"filtro", 0x3070a0, "\u2207"}, {"gruppi", 0x3070a0, "G"},
    {"pari", 0x3070a0, "\u00bd"}, {"consecutivi", 0x3070a0, "\u2026"}, {"fisse", 0x3070a0, "\u2022"}, {"costi", 0xc0a000, "\u00a2"},
    {"sviluppo", 0x3050c0, "\u2261"}, {"spoglio", 0x3a8a5a, "\u2714"}, {"storia", 0x8a6a3a, "\u2139"}, {"regole", 0x8a6a3a, "\u00a7"},
    {"download", 0x3080c0, "\u2193"}, {"aggiorna", 0x30a080, "\u21bb"}, {"stop", 0xc02020, "\u25a0"}, {"about", 0x2070b0, "Z"},
};
static_assert(sizeof disegni / sizeof disegni[0] == 64);

QHash<QString, QIcon> &cache()
{
    static QHash<QString, QIcon> c;
    return c;
}
}

MenuExtended &MenuIcone()
{
    static MenuExtended m;
    return m;
}

QPair<QString, QString> MenuExtended::separa(const QString &caption)
{
    const int i = caption.indexOf(QLatin1String("||#"));
    if (i < 0)
        return {caption, QString()};
    QString chiave = caption.mid(i + 3);
    const int j = chiave.indexOf(QLatin1String("||#"));
    if (j >= 0)
        chiave = chiave.left(j);
    return {caption.left(i), chiave};
}

QStringList MenuExtended::chiavi()
{
    QStringList out;
    for (const auto &d : disegni)
        out << QLatin1String(d.chiave);
    return out;
}

QIcon MenuExtended::icona(const QString &chiave)
{
    if (cache().contains(chiave))
        return cache().value(chiave);
    for (const auto &d : disegni) {
        if (chiave != QLatin1String(d.chiave))
            continue;
        const QColor c(d.colore);
        const QString segno = QString::fromUtf8(d.segno);
        const QIcon ic = Immagini::iconaDisegnata(32, [c, segno](QPainter &p) {
            QLinearGradient g(0, 0, 0, 32);
            g.setColorAt(0, c.lighter(140));
            g.setColorAt(1, c.darker(120));
            p.setBrush(g);
            p.setPen(QPen(c.darker(160), 1.5));
            p.drawRoundedRect(QRectF(2, 2, 28, 28), 6, 6);
            QFont f = p.font();
            f.setBold(true);
            f.setPixelSize(segno.size() > 1 ? 14 : 20);
            p.setFont(f);
            p.setPen(Qt::white);
            p.drawText(QRectF(2, 2, 28, 28), Qt::AlignCenter, segno);
        });
        cache().insert(chiave, ic);
        return ic;
    }
    return QIcon();
}

void MenuExtended::applicaAzione(QAction *a)
{
    const auto [testo, chiave] = separa(a->text());
    if (!chiave.isEmpty()) {
        a->setProperty("chiaveIcona", chiave);
        a->setText(testo);
    }
    const QString k = a->property("chiaveIcona").toString();
    a->setIcon(m_mostraIcone && !k.isEmpty() ? icona(k) : QIcon());
    a->setIconVisibleInMenu(m_mostraIcone);
    if (a->menu())
        applica(a->menu());
}

void MenuExtended::applica(QMenu *menu)
{
    if (!menu)
        return;
    const auto [testo, chiave] = separa(menu->title());
    if (!chiave.isEmpty())
        menu->setTitle(testo);
    for (QAction *a : menu->actions())
        applicaAzione(a);
}

QString MenuExtended::installa(QMainWindow *finestra, const QString &percorsoIni)
{
    m_finestra = finestra;
    // Our layout file: [Menu] ShowIcons=. A missing or unreadable file keeps the default.
    m_mostraIcone = true;
    QString errore;
    for (const QString &riga : Impostazioni::leggiRighe(percorsoIni, nullptr, &errore))
        if (riga.startsWith(QLatin1String("ShowIcons=")))
            m_mostraIcone = riga.mid(10).trimmed() != QLatin1String("0");
    if (finestra)
        for (QAction *a : finestra->menuBar()->actions())
            applicaAzione(a);
    return errore;
}

void MenuExtended::disinstalla()
{
    if (m_finestra) {
        for (QAction *a : m_finestra->menuBar()->actions())
            if (a->menu())
                for (QAction *b : a->menu()->actions())
                    b->setIcon(QIcon());
    }
    m_finestra = nullptr;
}

void MenuExtended::popup(QMenu *menu, const QWidget *pulsante)
{
    if (!menu)
        return;
    applica(menu);
    const QPoint puntatore = QCursor::pos();
    if (!pulsante || QRect(pulsante->mapToGlobal(QPoint(0, 0)), pulsante->size()).contains(puntatore)) {
        menu->popup(puntatore);
        return;
    }
    QPoint posto = pulsante->mapToGlobal(QPoint(0, pulsante->height()));
    const QSize dimensione = menu->sizeHint();
    const QScreen *schermo = pulsante->screen();
    if (schermo && posto.y() + dimensione.height() > schermo->availableGeometry().bottom() + 1)
        posto = pulsante->mapToGlobal(QPoint(0, -dimensione.height()));
    menu->popup(posto);
    // Opened from the keyboard: its first entry highlighted, as a menu of the menu bar opens, the
    // submenu of that entry still closed (the menu's own Down key does just that).
    QKeyEvent giu(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    QCoreApplication::sendEvent(menu, &giu);
}
