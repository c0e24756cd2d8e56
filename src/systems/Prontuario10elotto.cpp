#include "systems/Prontuario10elotto.h"
#include "core/RegistroFinestre.h"
#include "core/TastoEsc.h"
#include "core/Twip.h"
#include "systems/TabellaPremi.h"
#include "ui/Caratteri.h"
#include "ui/GrigliaFissa.h"
#include <cmath>
#include <QFontMetricsF>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTableWidget>

namespace {
// The design size of the window's area, in twips.
constexpr int LarghezzaFinestra = 11775;
constexpr int AltezzaFinestra = 6000;
constexpr int AltezzaGriglia = 4815;
} // namespace

Prontuario10elotto::Prontuario10elotto(QWidget *parent)
    : FinestraFiglia(Sistemazione::Differita, parent)
{
    setWindowTitle(QStringLiteral("Prontuario Vincite"));
    prendiIconaPrincipale();

    MSFlexGrid1 = grigliaFissa(TabellaPremi::Righe, TabellaPremi::Colonne, this, QStringLiteral("MSFlexGrid1"));
    MSFlexGrid1->setFont(Caratteri::corpo(QStringLiteral("Arial"), 9.75));
    MSFlexGrid1->setFocusPolicy(Qt::NoFocus);
    MSFlexGrid1->setWordWrap(true);

    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setFont(Caratteri::corpo(QStringLiteral("Arial"), 9.75));
    Label1->setWordWrap(true);
    Label1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Label1->setGeometry(twip(120), twip(5040), twip(9255), twip(855));

    Command1 = new QPushButton(QStringLiteral("Chiudi"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setToolTip(QStringLiteral("Chiudi Finestra"));
    Command1->setGeometry(twip(9960), twip(5520), twip(1095), twip(375));
    connect(Command1, &QPushButton::clicked, this, [this] { chiudi(); }); // the frame with the window
    collegaEsc(this, [this] { Command1->click(); }); // Esc presses "Chiudi"

    riempiGriglia();
    Label1->setText(TabellaPremi::TestoNota());
    // Narrower than designed (a screen of 683 pixels), "Chiudi" comes in to the window's right edge and the
    // note gives it room, taller where its lines need it.
    if (Command1->geometry().right() >= width()) {
        Command1->move(width() - Command1->width() - 8, Command1->y());
        Label1->setFixedWidth(Command1->x() - 8 - Label1->x());
        const int alta = qMax(Label1->height(), Label1->heightForWidth(Label1->width()));
        Label1->setFixedHeight(alta);
        Command1->move(Command1->x(), Label1->geometry().bottom() + 1 - Command1->height());
        setFixedHeight(qMax(height(), Label1->geometry().bottom() + 1 + twip(AltezzaFinestra - 5040 - 855)));
    }
}

void Prontuario10elotto::riempiGriglia()
{
    using namespace TabellaPremi;
    // As wide as designed, or as the main window's area shows where that is narrower (800 x 600).
    int larghezzaFinestra = LarghezzaFinestra;
    if (const QSize spazio = spazioDellArea(); spazio.isValid()) {
        const QMargins cornice = corniceFiglia();
        larghezzaFinestra = qMin(larghezzaFinestra, (spazio.width() - cornice.left() - cornice.right()) * TwipPerPixel);
    }
    const int larghezza = twip(LarghezzaColonna(larghezzaFinestra));
    const int altezza = twip(AltezzaRiga(AltezzaGriglia));
    const QFont base = MSFlexGrid1->font();
    const QBrush fondoFisso = palette().brush(QPalette::Button); // row 0 is the fixed row
    for (int r = 0; r < Righe; ++r) {
        for (int c = 0; c < Colonne; ++c) {
            auto *cella = new QTableWidgetItem(TestoCella(r, c));
            cella->setTextAlignment(Qt::AlignCenter);
            cella->setFlags(Qt::ItemIsEnabled);
            const AspettoCella a = Aspetto(r, c);
            QFont f = base;
            if (a.punti > 0)
                f.setPointSizeF(a.punti);
            f.setBold(a.grassetto);
            cella->setFont(f);
            if (a.colore >= 0)
                cella->setForeground(QColor::fromRgb(static_cast<QRgb>(a.colore)));
            if (r == 0)
                cella->setBackground(fondoFisso);
            MSFlexGrid1->setItem(r, c, cella);
        }
    }
    for (const Fusione &f : Fusioni())
        MSFlexGrid1->setSpan(f.riga, f.colonna, f.righe, f.colonne);
    // Every column shows its texts; where the window is narrower than designed, the columns that need
    // less give up their room first.
    QList<int> testi;
    for (int c = 0; c < Colonne; ++c)
        testi.append(larghezzaTesti(c));
    const int bordo = 2 * MSFlexGrid1->frameWidth();
    const auto somma = [&testi](int quota) {
        int t = 0;
        for (int w : testi)
            t += qMax(quota, w);
        return t;
    };
    int quota = larghezza;
    while (quota > 1 && somma(quota) + bordo > twip(larghezzaFinestra))
        --quota;
    int totale = 0;
    for (int c = 0; c < Colonne; ++c) {
        MSFlexGrid1->setColumnWidth(c, qMax(quota, testi[c]));
        totale += MSFlexGrid1->columnWidth(c);
    }
    for (int r = 0; r < Righe; ++r)
        MSFlexGrid1->setRowHeight(r, altezza);
    // The grid shows every cell without scrolling: it takes the size of its rows and columns.
    MSFlexGrid1->setGeometry(0, 0, totale + bordo, Righe * altezza + bordo);
    setFixedSize(qMax(twip(larghezzaFinestra), MSFlexGrid1->width()), twip(AltezzaFinestra));
}

// The width the texts of a column need, so that the grid draws none of them shortened ("1.000.000" in
// the font the machine has): a cell one row high keeps its text on one line, a cell merged down breaks
// it at blanks. Cells merged across and cells hidden under a merged one do not count.
int Prontuario10elotto::larghezzaTesti(int colonna) const
{
    using namespace TabellaPremi;
    const QStyle *stile = MSFlexGrid1->style();
    // The room the view leaves around a cell's text on each side, and the grid line.
    const int margini = 2 * (stile->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, MSFlexGrid1) + 1) + 1;
    qreal serve = 0;
    for (int r = 0; r < Righe; ++r) {
        int righe = 1;
        bool nascosta = false;
        for (const Fusione &f : Fusioni()) {
            const bool dentro = r >= f.riga && r < f.riga + f.righe && colonna >= f.colonna && colonna < f.colonna + f.colonne;
            if (!dentro)
                continue;
            nascosta = r != f.riga || colonna != f.colonna || f.colonne > 1;
            righe = f.righe;
        }
        const QTableWidgetItem *cella = MSFlexGrid1->item(r, colonna);
        if (nascosta || !cella)
            continue;
        const QFontMetricsF fm(cella->font());
        const QStringList parti = righe > 1 ? cella->text().split(QLatin1Char(' '), Qt::SkipEmptyParts) : QStringList{cella->text()};
        for (const QString &p : parti)
            serve = qMax(serve, fm.horizontalAdvance(p));
    }
    return serve > 0 ? int(std::ceil(serve)) + margini : 0;
}

void Prontuario10elotto::sistemaTelaio(QMdiSubWindow *sub)
{
    // A fixed border without minimise or maximise button, at the top-left corner of the main
    // window's area.
    incorniciaBloccata(sub, false);
}
