/*
 * Builds a search dialog with a text box over a grid bound to a NamedQuery, leaving its result in
 * m_codigo. attach sets the grid's model and makes the grid's cursor move the list. Each show
 * clears the box and the result and calls activate; typing passes the reformatted text to search,
 * Enter or Confirmar stores chosen() and accepts, and Cancelar leaves 0 and rejects.
 */
#include "registration/ui/SearchDialog.h"

#include "data/NamedQuery.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {
QPushButton *button(const QString &name, const QString &caption, QWidget *parent)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(name);
    // Enter belongs to the text box: no button is the dialog's default.
    b->setAutoDefault(false);
    // The fixed minimum width keeps Confirmar and Cancelar the same size.
    b->setMinimumWidth(110);
    return b;
}
} // namespace

SearchDialog::SearchDialog(const Layout &layout, QWidget *parent) : QDialog(parent)
{
    setWindowTitle(layout.title);
    resize(560, 420);
    auto *box = new QVBoxLayout(this);
    box->setContentsMargins(14, 12, 14, 12);
    box->setSpacing(8);

    auto *heading = new QLabel(layout.heading, this);
    heading->setObjectName(QStringLiteral("lblTitulo"));
    heading->setAlignment(Qt::AlignCenter);
    heading->setStyleSheet(QStringLiteral("font-size:14pt; font-weight:bold; padding:4px;"));
    box->addWidget(heading);

    auto *row = new QHBoxLayout;
    auto *caption = new QLabel(layout.boxCaption, this);
    m_box = new QLineEdit(this);
    m_box->setObjectName(layout.boxName);
    caption->setBuddy(m_box);
    row->addWidget(caption);
    row->addWidget(m_box, 1);
    box->addLayout(row);

    m_grid = new QTableView(this);
    m_grid->setObjectName(QStringLiteral("DBGrid1"));
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setAlternatingRowColors(true);
    m_grid->verticalHeader()->hide();
    m_grid->verticalHeader()->setDefaultSectionSize(24);
    m_grid->setWordWrap(false);
    // ClickFocus keeps the grid out of the Tab chain, so the keyboard stays in the text box.
    m_grid->setFocusPolicy(Qt::ClickFocus);
    box->addWidget(m_grid, 1);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    QPushButton *ok = button(QStringLiteral("btnConfirmar"), QStringLiteral("Confirmar"), this);
    QPushButton *cancel = button(QStringLiteral("btnCancelar"), QStringLiteral("Cancelar"), this);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    box->addLayout(buttons);

    connect(m_box, &QLineEdit::textEdited, this, &SearchDialog::typed);
    // returnPressed reaches confirm without also pressing a button because no button is
    // auto-default.
    connect(m_box, &QLineEdit::returnPressed, this, &SearchDialog::confirm);
    connect(ok, &QPushButton::clicked, this, &SearchDialog::confirm);
    connect(cancel, &QPushButton::clicked, this, [this] {
        m_codigo = 0;
        reject();
    });
}

void SearchDialog::attach(NamedQuery &list, const QList<QueryTableModel::Column> &columns)
{
    m_list = &list;
    m_model = new QueryTableModel(list, columns, this);
    m_grid->setModel(m_model);
    // The code column as wide as its texts, the names share the rest.
    m_grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    m_grid->horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    connect(m_model, &QAbstractItemModel::modelReset, this, &SearchDialog::followModel);
    // The grid's cursor is the list's current row, whose CODIGO is the result.
    connect(m_grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &current) { m_list->moveTo(current.row()); });
}

void SearchDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Reset on every show, so a dialog shown again starts with an empty box and no result.
    m_codigo = 0;
    m_box->clear();
    activate();
    m_box->setFocus();
}

void SearchDialog::typed(const QString &text)
{
    const QString s = shown(text);
    if (s != text) {
        // The cursor is put back after the reformat so typing in the middle is not thrown to the
        // end.
        const int cursor = m_box->cursorPosition();
        m_box->setText(s);
        m_box->setCursorPosition(cursor);
    }
    search(s);
}

void SearchDialog::followModel()
{
    // The list opens on its first row; the grid shows that row as the cursor.
    if (m_model->rowCount() > 0)
        m_grid->selectRow(0);
}

void SearchDialog::confirm()
{
    m_codigo = chosen();
    accept();
}
