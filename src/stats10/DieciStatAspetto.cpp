// The statistics window laid out for the screen it is on.
#include "stats10/DieciStat.h"
#include "stats10/DieciStatParti.h"
#include "stats10/GrigliaFlex.h"
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

using dieciStat::StrisciaSchede;

namespace {
constexpr int SpazioStriscia = 6; // between the frames of the strip above a grid
} // namespace

// On a narrow screen the controls beside the grids stand in a strip above them, and each grid takes
// the page's width: every button and every column shows without scrolling.
void DieciStat::costruisciStretta(QWidget *principali, QWidget *personali)
{
    auto striscia = [](QWidget *pagina, const char *nome, std::initializer_list<QWidget *> cornici,
                       std::initializer_list<QPushButton *> pulsanti) {
        auto *s = new QWidget(pagina);
        s->setObjectName(QLatin1String(nome));
        auto *h = new QHBoxLayout(s);
        h->setContentsMargins(0, 0, 0, 0);
        h->setSpacing(SpazioStriscia);
        for (QWidget *c : cornici)
            h->addWidget(c, 0, Qt::AlignTop);
        auto *v = new QVBoxLayout;
        v->setSpacing(4);
        for (QPushButton *b : pulsanti)
            v->addWidget(b);
        v->addStretch();
        h->addLayout(v);
        h->addStretch();
        return s;
    };
    auto *v1 = new QVBoxLayout(Frame1);
    v1->setContentsMargins(6, 2, 6, 4);
    v1->setSpacing(0);
    for (QLabel *l : {Label1, Label2, Label3})
        v1->addWidget(l);
    auto *g6 = new QGridLayout(Frame6);
    g6->setContentsMargins(6, 2, 6, 4);
    g6->setVerticalSpacing(2);
    for (int i = 0; i < 4; ++i)
        g6->addWidget(Option1[size_t(i)], i / 2, i % 2);
    auto *g4 = new QGridLayout(Frame4);
    g4->setContentsMargins(6, 2, 6, 4);
    g4->setVerticalSpacing(2);
    for (int i = 4; i < 7; ++i)
        g4->addWidget(Option1[size_t(i)], i - 4, 0);
    g4->addWidget(Frame5, 0, 1, 3, 1, Qt::AlignTop);
    auto *v5 = new QVBoxLayout(Frame5);
    v5->setContentsMargins(6, 2, 6, 4);
    Combo2->setMinimumWidth(Combo2->width());
    v5->addWidget(Combo2);
    m_striscia[0] = striscia(principali, "StrisciaPrincipali", {Frame1, Frame6, Frame4}, {Command6, Command1[0]});

    auto *h7 = new QHBoxLayout(Frame7);
    h7->setContentsMargins(6, 2, 6, 4);
    Combo4->setMinimumWidth(Combo4->width());
    h7->addWidget(Combo4, 0, Qt::AlignTop);
    List1->setFixedHeight(5 * List1->fontMetrics().height() + 6);
    h7->addWidget(List1, 1);
    m_striscia[1] = striscia(personali, "StrisciaPersonali", {Frame7}, {Command7[0], Command1[1], Command7[1]});
    m_striscia[1]->layout()->itemAt(0)->setAlignment({});
    static_cast<QHBoxLayout *>(m_striscia[1]->layout())->setStretch(0, 1);
}

void DieciStat::disponi()
{
    if (m_stretto) {
        // The strip at the top of each page, the grid below it down to the page's foot, no wider than
        // the page.
        SSTab1->setGeometry(4, 4, qMax(0, width() - 8), qMax(0, height() - 8));
        const int largo = qMax(0, SSTab1->width() - 12);
        const int alto = SSTab1->height() - SSTab1->tabBar()->sizeHint().height() - 4;
        for (int i = 0; i < 2; ++i) {
            GrigliaFlex *g = i == 0 ? MSFlexGrid3 : MSFlexGrid4;
            // Narrower than the strip's controls (a screen of 683 pixels), the gaps between its frames
            // give up room before any control is cut.
            QLayout *riga = m_striscia[i]->layout();
            riga->setSpacing(SpazioStriscia);
            if (const int manca = m_striscia[i]->minimumSizeHint().width() - largo; manca > 0)
                riga->setSpacing(qMax(2, SpazioStriscia - (manca + 2) / 3));
            m_striscia[i]->setGeometry(4, 4, largo, m_striscia[i]->sizeHint().height());
            g->impostaLarghezzaMassima(largo);
            g->setGeometry(4, m_striscia[i]->geometry().bottom() + 6, qMin(g->width(), largo),
                           qMax(0, alto - m_striscia[i]->geometry().bottom() - 10));
        }
        return;
    }
    // The tab control fills the window less the margins a sizable child window had around it.
    const int larghezza = width() * 15, altezza = height() * 15;
    SSTab1->setGeometry(twip(150), twip(150), qMax(0, twip(larghezza - 300 - 60)), qMax(0, twip(altezza - 300)));
    // Each grid is as high as the tab control less twice its top, the top counted from the tab control.
    for (GrigliaFlex *g : {MSFlexGrid3, MSFlexGrid4})
        g->resize(g->width(), qMax(0, SSTab1->height() - 2 * (g->y() + twip(StrisciaSchede))));
}

void DieciStat::sistemaTelaio(QMdiSubWindow *sub)
{
    // Top left of the main window's client area, whatever windows are already open; laid out tighter, no
    // larger than what the area shows.
    QSize dimensione = dieciStat::telaioProgettato();
    if (m_stretto)
        if (QMdiArea *area = sub->mdiArea())
            dimensione = dimensione.boundedTo(area->viewport()->size());
    sub->setGeometry(QRect(QPoint(0, 0), dimensione));
    connect(sub, &QMdiSubWindow::windowStateChanged, this, [this](Qt::WindowStates prima, Qt::WindowStates ora) {
        if (!(prima & Qt::WindowActive) && (ora & Qt::WindowActive))
            PrelevaDate();
    });
}
