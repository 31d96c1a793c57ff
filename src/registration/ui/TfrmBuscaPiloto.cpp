/*
 * Wires VehicleSearch into the shared search frame: its list fills a PLACA/PILOTO/APELIDO/VEICULO
 * grid, and choose() runs the dialog modally and returns the picked vehicle's CODIGO.
 */
#include "registration/ui/TfrmBuscaPiloto.h"

TfrmBuscaPiloto::TfrmBuscaPiloto(RaceConnection &db, int codCampeonato, QWidget *parent)
    : SearchDialog({QStringLiteral("SELECIONE O VEICULO/PILOTO"), QStringLiteral("SELECIONE O VEICULO/PILOTO"),
                    QStringLiteral("Pesquisar:"), QStringLiteral("edtPesquisar")},
                   parent),
      m_search(db, codCampeonato)
{
    setObjectName(QStringLiteral("TfrmBuscaPiloto"));
    // Called in the body because m_search, whose list the grid shows, is built only after the
    // SearchDialog base.
    attach(m_search.list(), {{QStringLiteral("PLACA"), QStringLiteral("PLACA")},
                             {QStringLiteral("PILOTO"), QStringLiteral("PILOTO")},
                             {QStringLiteral("APELIDO"), QStringLiteral("APELIDO")},
                             {QStringLiteral("VEICULO"), QStringLiteral("VEICULO")}});
}

int TfrmBuscaPiloto::choose(RaceConnection &db, int codCampeonato, QWidget *parent)
{
    TfrmBuscaPiloto dialog(db, codCampeonato, parent);
    dialog.exec();
    // Read before the dialog leaves scope; 0 when nothing was chosen.
    return dialog.codigo();
}
