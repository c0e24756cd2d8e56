#include "GuidaDialoghi.h"
#include <QPushButton>
#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QtTest>

namespace {
// Generous: a dialog takes the keyboard within milliseconds even on a machine loaded many times over.
constexpr int AttesaTastiera = 60000;

QString descrivi(const QWidget *w)
{
    QString s = QStringLiteral("%1 \"%2\"").arg(QLatin1String(w->metaObject()->className()), w->windowTitle());
    if (const auto *box = qobject_cast<const QMessageBox *>(w))
        s += QStringLiteral(" saying \"%1\"").arg(box->text());
    return s;
}

// As its Esc or its close button would.
void chiudi(QWidget *w)
{
    if (auto *d = qobject_cast<QDialog *>(w))
        d->reject();
    else
        w->close();
}
} // namespace

GuidaDialoghi::GuidaDialoghi()
{
    m_timer.setInterval(10);
    connect(&m_timer, &QTimer::timeout, this, &GuidaDialoghi::guarda);
    m_timer.start();
}

GuidaDialoghi::~GuidaDialoghi() = default;

void GuidaDialoghi::guarda()
{
    QWidget *m = QApplication::activeModalWidget();
    if (!m || !m->isVisible() || m_inAzione.contains(m))
        return;
    if (m_prossimo >= m_passi.size() || !m_passi[m_prossimo].classe->cast(m)) {
        m_difetti << QStringLiteral("%1 showed where no step expected it; closed").arg(descrivi(m));
        chiudi(m);
        return;
    }
    if (!m->isActiveWindow()) {
        if (m_inAttesa != m) {
            m_inAttesa = m;
            m_scadenza.setRemainingTime(AttesaTastiera);
        } else if (m_scadenza.hasExpired()) {
            m_difetti << QStringLiteral("%1 never took the keyboard; closed").arg(descrivi(m));
            ++m_prossimo;
            chiudi(m);
        }
        return;
    }
    const Passo passo = m_passi[m_prossimo++];
    m_inAzione << m;
    QMetaObject::invokeMethod(this, [this, d = QPointer<QWidget>(m), passo] { esegui(d, passo); }, Qt::QueuedConnection);
}

void GuidaDialoghi::esegui(const QPointer<QWidget> &dialogo, const Passo &passo)
{
    if (dialogo)
        passo.azione(dialogo);
    m_inAzione.removeAll(dialogo);
    m_inAzione.removeAll(nullptr);
    if (dialogo && dialogo->isVisible())
        chiudi(dialogo);
}

QString GuidaDialoghi::difetti() const
{
    QStringList out = m_difetti;
    for (int i = m_prossimo; i < m_passi.size(); ++i)
        out << QStringLiteral("no %1 showed").arg(QLatin1String(m_passi[i].classe->className()));
    return out.join(QLatin1Char('\n'));
}

void scriviNomeEConferma(QFileDialog *picker, const QString &nome)
{
    auto *campo = picker->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
    auto *pulsanti = picker->findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"));
    QVERIFY2(campo && pulsanti, "the file picker has no name field or no buttons");
    QTest::keyClick(campo, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(campo, nome);
    QCOMPARE(campo->text(), nome);
    if (QWidget *elenco = QApplication::activePopupWidget())
        QTest::keyClick(elenco, Qt::Key_Escape);
    QPushButton *conferma =
        pulsanti->button(picker->acceptMode() == QFileDialog::AcceptSave ? QDialogButtonBox::Save : QDialogButtonBox::Open);
    QVERIFY2(conferma && conferma->isEnabled(), "the picker's Save or Open button cannot be pressed");
    QTest::mouseClick(conferma, Qt::LeftButton);
}
