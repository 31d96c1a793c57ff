#pragma once

#include "reports/CategoryLists.h"

#include <QDialog>

#include <functional>

class OperatorDialogs;
class QHBoxLayout;
class QStandardItemModel;
class QTableView;
class QToolBar;
class ReportSink;

// The frame of the list windows with options: a tool bar, the championship's categories in
// a grid (start order, those without one last) and an options column beside it.
class ListWindow : public QDialog
{
    Q_OBJECT
public:
    struct Services
    {
        const RaceConnection &db;
        OperatorDialogs &dialogs;
        ReportSink &sink;
        std::function<void(const QString &message)> reportError;
    };

    // The highlighted category's code; 0 when none.
    int category() const;

protected:
    // Throws RaceError (DbError) when the event or its categories cannot be read.
    ListWindow(Services services, int codEvento, const QString &name, const QString &caption, QWidget *parent);
    QToolBar *toolBar() const { return m_bar; }
    QTableView *grid() const { return m_grid; }
    // The options column (and anything else) beside the grid.
    void addBeside(QWidget *widget);
    void selectCategory(int codigo);
    const CategoryLists::Category *highlighted() const;
    // Runs a command of the window: an error reaches the operator here and the console's log.
    void guarded(const std::function<void()> &command);

    Services m_services;
    ListContext m_context;
    QList<CategoryLists::Category> m_categories;

private:
    QToolBar *m_bar;
    QTableView *m_grid;
    QStandardItemModel *m_model;
    QHBoxLayout *m_body;
};
