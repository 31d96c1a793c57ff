/*
 * Sets up the category grid shared by the printing windows. The function gives the caller's model
 * its two headed columns and returns a read-only table that selects one whole row at a time; the
 * caller places the grid and fills the model.
 */
#pragma once

#include <QHeaderView>
#include <QStandardItemModel>
#include <QTableView>

// The category list the printing windows open with: "SIGLA" and "CATEGORIA", one row picked.
inline QTableView *categoryGrid(QStandardItemModel *model, QWidget *parent)
{
    // This forces exactly two columns, the same number of items ListWindow appends per row.
    model->setColumnCount(2);
    model->setHorizontalHeaderLabels({QStringLiteral("SIGLA"), QStringLiteral("CATEGORIA")});
    auto *grid = new QTableView(parent);
    grid->setObjectName(QStringLiteral("DBGrid1"));
    grid->setModel(model);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    // ListWindow::highlighted reads only the first selected row, which single selection makes the
    // only one.
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setAlternatingRowColors(true);
    grid->verticalHeader()->hide();
    grid->verticalHeader()->setDefaultSectionSize(22);
    grid->horizontalHeader()->setStretchLastSection(true);
    grid->setColumnWidth(0, 80);
    return grid;
}
