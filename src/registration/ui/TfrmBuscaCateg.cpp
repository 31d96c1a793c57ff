/*
 * Wires CategorySearch into the shared search frame: its list fills a SIGLA/CATEGORIA grid, and
 * choose() runs the dialog modally and returns the picked CODIGO.
 */
#include "registration/ui/TfrmBuscaCateg.h"

#include <QAbstractItemView>
#include <QTableView>

TfrmBuscaCateg::TfrmBuscaCateg(RaceConnection &db, int codCampeonato, QWidget *parent)
    : SearchDialog({QStringLiteral("Localizar Categoria"), QStringLiteral("SELECIONE A CATEGORIA"),
                    QStringLiteral("Sigla:"), QStringLiteral("edtSigla")},
                   parent),
      m_search(db, codCampeonato)
{
    setObjectName(QStringLiteral("TfrmBuscaCateg"));
    // attach runs in the body, not in the base initializer, because m_search is constructed only
    // after the SearchDialog base.
    attach(m_search.list(), {{QStringLiteral("SIGLA"), QStringLiteral("SIGLA")},
                             {QStringLiteral("CATEGORIA"), QStringLiteral("CATEGORIA")}});
    // A double-click on a row confirms it.
    connect(grid(), &QAbstractItemView::doubleClicked, this, &TfrmBuscaCateg::confirm);
}

int TfrmBuscaCateg::choose(RaceConnection &db, int codCampeonato, QWidget *parent)
{
    TfrmBuscaCateg dialog(db, codCampeonato, parent);
    dialog.exec();
    // Read before the stack dialog is destroyed; it stays 0 when nothing was chosen.
    return dialog.codigo();
}
