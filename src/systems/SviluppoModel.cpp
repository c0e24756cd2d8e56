#include "systems/SviluppoModel.h"
#include "core/Appunti.h"
#include <QFontDatabase>
#include <QKeyEvent>
#include <algorithm>

SviluppoModel::SviluppoModel(QObject *parent)
    : QAbstractListModel(parent), m_colonne(std::make_shared<ColonneSviluppate>())
{
}

void SviluppoModel::impostaColonne(std::shared_ptr<ColonneSviluppate> colonne)
{
    beginResetModel();
    m_colonne = colonne ? std::move(colonne) : std::make_shared<ColonneSviluppate>();
    endResetModel();
}

int SviluppoModel::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : m_colonne->righe(); }

QVariant SviluppoModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_colonne->righe())
        return {};
    if (role == Qt::DisplayRole || role == Qt::EditRole)
        return m_colonne->riga(index.row());
    return {};
}

bool SviluppoModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (role != Qt::EditRole || !index.isValid() || index.row() >= m_colonne->righe())
        return false;
    QString t = value.toString();
    // A line stays one line: a pasted line end would split what the store holds as one.
    t.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    if (t == m_colonne->riga(index.row()))
        return true;
    m_colonne->impostaRiga(index.row(), t);
    emit dataChanged(index, index, {Qt::DisplayRole, Qt::EditRole});
    return true;
}

Qt::ItemFlags SviluppoModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable | Qt::ItemNeverHasChildren;
}

bool SviluppoModel::insertRows(int row, int count, const QModelIndex &parent)
{
    if (parent.isValid() || count <= 0 || row < 0 || row > m_colonne->righe())
        return false;
    beginInsertRows({}, row, row + count - 1);
    QStringList vuote;
    for (int i = 0; i < count; ++i)
        vuote.append(QString());
    m_colonne->inserisciRighe(row, vuote);
    endInsertRows();
    return true;
}

bool SviluppoModel::removeRows(int row, int count, const QModelIndex &parent)
{
    if (parent.isValid() || count <= 0 || row < 0 || row + count > m_colonne->righe())
        return false;
    beginRemoveRows({}, row, row + count - 1);
    m_colonne->rimuoviRighe(row, count);
    endRemoveRows();
    return true;
}

VistaSviluppo::VistaSviluppo(QWidget *parent)
    : VistaRighe(parent), m_modello(new SviluppoModel(this))
{
    setObjectName(QStringLiteral("Testo"));
    QFont f = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    f.setPointSizeF(9);
    setFont(f);
    setModel(m_modello);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
}

QString VistaSviluppo::testoSelezionato() const
{
    QList<int> righe;
    const auto indici = selectionModel()->selectedIndexes();
    for (const QModelIndex &i : indici)
        righe.append(i.row());
    std::sort(righe.begin(), righe.end());
    QString t;
    for (int r : righe)
        t += m_modello->colonne().riga(r) + QStringLiteral("\r\n");
    return t;
}

void VistaSviluppo::keyPressEvent(QKeyEvent *e)
{
    if (state() != QAbstractItemView::EditingState) {
        if (e->matches(QKeySequence::Copy)) {
            Appunti().impostaTesto(testoSelezionato());
            return;
        }
        if (e->key() == Qt::Key_Delete) {
            // Removes the selected lines, last range first so the rows above keep their numbers.
            QList<int> righe;
            const auto indici = selectionModel()->selectedIndexes();
            for (const QModelIndex &i : indici)
                righe.append(i.row());
            std::sort(righe.begin(), righe.end());
            for (int k = int(righe.size()) - 1; k >= 0;) {
                int fine = righe[k], inizio = fine;
                while (k > 0 && righe[k - 1] == inizio - 1)
                    inizio = righe[--k];
                --k;
                m_modello->removeRows(inizio, fine - inizio + 1);
            }
            return;
        }
        if (e->key() == Qt::Key_Insert || e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
            // A new empty line below the current one (at the top when there is none).
            const int riga = currentIndex().isValid() ? currentIndex().row() + 1 : 0;
            if (m_modello->insertRows(riga, 1)) {
                setCurrentIndex(m_modello->index(riga));
                edit(currentIndex());
            }
            return;
        }
    }
    VistaRighe::keyPressEvent(e);
}
