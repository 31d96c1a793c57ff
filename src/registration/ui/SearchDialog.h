#pragma once

#include "data/QueryTableModel.h"

#include <QDialog>

class NamedQuery;
class QLineEdit;
class QTableView;

// The frame both search dialogs share: a heading, a text box that filters the grid as the
// operator types, and "Confirmar" / "Cancelar". The result is a CODIGO, 0 for none.
class SearchDialog : public QDialog
{
    Q_OBJECT
public:
    int codigo() const { return m_codigo; }

protected:
    struct Layout
    {
        QString title;
        QString heading;
        QString boxCaption;
        QString boxName;
    };
    SearchDialog(const Layout &layout, QWidget *parent);
    // The list the grid shows, with its columns; called once by the dialog's constructor.
    void attach(NamedQuery &list, const QList<QueryTableModel::Column> &columns);

    virtual void activate() = 0;
    virtual void search(const QString &typed) = 0;
    virtual int chosen() const = 0;
    // What the box shows for what was typed (the category search turns it to upper case).
    virtual QString shown(const QString &typed) const { return typed; }

    void showEvent(QShowEvent *event) override;
    void confirm();
    QTableView *grid() const { return m_grid; }

private:
    void typed(const QString &text);
    void followModel();

    NamedQuery *m_list = nullptr;
    QueryTableModel *m_model = nullptr;
    QLineEdit *m_box;
    QTableView *m_grid;
    int m_codigo = 0;
};
