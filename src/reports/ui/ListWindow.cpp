/*
 * Base dialog of the printing windows: a toolbar on top, then a body row with the category grid at
 * the left, which subclasses extend with addBeside. The constructor loads the championship's
 * categories into both the grid model and m_categories in the same order, so a grid row number is
 * an index into m_categories. selectCategory, highlighted and category work on that shared order,
 * and guarded runs a command and reports any RaceError.
 */
#include "reports/ui/ListWindow.h"

#include "common/RaceError.h"
#include "platform/OperatorDialogs.h"
#include "platform/ui/Theme.h"
#include "reports/ui/CategoryGrid.h"
#include "reports/ui/ListPreviews.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QStandardItemModel>
#include <QTableView>
#include <QToolBar>
#include <QVBoxLayout>

namespace {
const char *kStyle = R"(
QDialog { background: #20262d; }
QGroupBox { color: #e8eaed; border: 1px solid #3a434d; border-radius: 4px; margin-top: 10px; padding: 8px 6px 6px 6px; font-weight: bold; }
QGroupBox::title { subcontrol-origin: margin; left: 8px; padding: 0 4px; }
QGroupBox QLabel, QCheckBox, QLabel { color: #e8eaed; font-weight: normal; }
QToolBar { background: #20262d; border-bottom: 1px solid #3a434d; spacing: 6px; padding: 4px; }
QToolButton, QPushButton { background: #2b323a; color: #e8eaed; border: 1px solid #3a434d; border-radius: 4px; padding: 5px 16px; font-weight: bold; }
QToolButton:hover, QPushButton:hover { background: #36404a; }
QTableView { gridline-color: #2b323a; }
QCheckBox::indicator { width: 15px; height: 15px; border: 1px solid #8a939c; border-radius: 3px; background: #0b0e11; }
QCheckBox::indicator:checked { background: #d4a017; border-color: #d4a017; }
)";
} // namespace

// m_context reads m_services.db, which is only valid if m_services is declared before m_context in
// the class. A RaceError from ListPreviews::context leaves the constructor before any widget
// exists.
ListWindow::ListWindow(Services services, int codEvento, const QString &name, const QString &caption, QWidget *parent)
    : QDialog(parent), m_services(std::move(services)), m_context(ListPreviews::context(m_services.db, codEvento))
{
    setObjectName(name);
    setWindowTitle(caption);
    // kStyle is appended after Theme::dialogs, so its rules come later in the sheet.
    setStyleSheet(Theme::dialogs() + QString::fromLatin1(kStyle));
    auto *box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 10);
    m_bar = new QToolBar(this);
    m_bar->setObjectName(QStringLiteral("ToolBar1"));
    box->addWidget(m_bar);

    m_body = new QHBoxLayout;
    m_body->setContentsMargins(10, 4, 10, 0);
    m_body->setSpacing(10);
    m_model = new QStandardItemModel(this);
    m_grid = categoryGrid(m_model, this);
    // Stretch 1 lets the grid take whatever width the widgets added by addBeside leave.
    m_body->addWidget(m_grid, 1);
    box->addLayout(m_body, 1);

    m_categories = CategoryLists::categories(m_services.db, m_context.event.codCampeonato);
    for (const CategoryLists::Category &c : m_categories)
        m_model->appendRow({new QStandardItem(c.sigla), new QStandardItem(c.categoria)});
    // Selecting the first row gives category() a value from the start. With no categories,
    // category() returns 0.
    if (!m_categories.isEmpty())
        m_grid->selectRow(0);
}

void ListWindow::addBeside(QWidget *widget) { m_body->addWidget(widget); }

void ListWindow::selectCategory(int codigo)
{
    // If no code matches, the selection is left as it was.
    for (qsizetype i = 0; i < m_categories.size(); ++i)
        if (m_categories.at(i).codigo == codigo)
            m_grid->selectRow(int(i));
}

const CategoryLists::Category *ListWindow::highlighted() const
{
    const QModelIndexList rows = m_grid->selectionModel()->selectedRows();
    // A row number past m_categories gives null rather than reading out of range.
    if (rows.isEmpty() || rows.first().row() >= m_categories.size())
        return nullptr;
    return &m_categories.at(rows.first().row());
}

int ListWindow::category() const
{
    const CategoryLists::Category *c = highlighted();
    return c ? c->codigo : 0;
}

// Only RaceError is caught, and other exceptions pass through. The message goes to reportError
// when it is set and is always shown in a dialog titled with this window's title.
void ListWindow::guarded(const std::function<void()> &command)
{
    try {
        command();
    } catch (const RaceError &e) {
        if (m_services.reportError)
            m_services.reportError(e.message());
        m_services.dialogs.inform(e.message(), windowTitle(), OperatorDialogs::Icon::Error);
    }
}
