/*
 * Keeps three named queries in step for editing a bracket's final classification: the
 * championship's bracket categories, the places already saved for the chosen category in the
 * event, and the cars enrolled in that category. An EditSession over the place list writes
 * mata_mata_class rows. It fills event and category into new rows and checks each save through
 * checkSave. open must come first. chooseCategory then settles any pending edit before it reopens
 * the place and driver lists for the new row.
 */
#include "competition/BracketClassEditor.h"

#include "competition/BracketStore.h"
#include "competition/BracketTree.h"
#include "data/RaceConnection.h"

#include <QSqlQuery>
#include <QStringList>

#include <algorithm>

namespace {
// Joins the parts with newlines, so each statement reads one clause per line.
QString lines(std::initializer_list<const char *> parts)
{
    QStringList out;
    for (const char *p : parts)
        out << QString::fromUtf8(p);
    return out.join(QLatin1Char('\n'));
}
} // namespace

BracketClassEditor::BracketClassEditor(RaceConnection &connection, OperatorDialogs &dialogs, int championship,
                                       int event)
    : m_connection(connection), m_event(event),
      m_categories(QStringLiteral("qryCategorias"), connection, categoriesStatement()),
      m_list(QStringLiteral("qryMataMataClass"), connection, listStatement()),
      m_drivers(QStringLiteral("qryPilotos"), connection, driversStatement()),
      m_session(m_list, connection, dialogs)
{
    m_categories.setParam(QStringLiteral("COD_CAMPEONATO"), championship);
    // Only these four columns are written; the joined vehicle columns of the list are there to be
    // shown.
    m_list.setWriter(TableWriter(QStringLiteral("mata_mata_class"),
                                 {QStringLiteral("CD_EVENTO"), QStringLiteral("CD_CATEGORIA"),
                                  QStringLiteral("CD_VEICULO"), QStringLiteral("POSICAO")}));
    m_session.autoEdit = false;
    m_session.confirmDeletes();
    // A new row takes the event and the category that are current when the row is created.
    m_session.defaults = [this](EditSession &s) {
        s.assign(QStringLiteral("CD_EVENTO"), m_event);
        s.assign(QStringLiteral("CD_CATEGORIA"), category());
    };
    m_session.check = [this](const EditSession &) { return checkSave(); };
    m_session.setCaption(QStringLiteral("POSICAO"), QStringLiteral("Posição:"));
    m_session.setCaption(QStringLiteral("CD_VEICULO"), QStringLiteral("Piloto:"));
}

QString BracketClassEditor::categoriesStatement()
{
    // The inner join with the parent leaves out bracket categories that have no parent, and the
    // list is ordered by the parent's name.
    return lines({"SELECT", "  tbl_cat_pai.CATEGORIA AS ds_categ_pai,", "  categoria.*", "FROM categoria",
                  "  INNER JOIN categoria tbl_cat_pai", "    ON categoria.CATEG_PAI = tbl_cat_pai.CODIGO",
                  "WHERE categoria.COD_CAMPEONATO =:COD_CAMPEONATO", "AND categoria.MATA_MATA = 'S'",
                  "ORDER BY ds_categ_pai"});
}

QString BracketClassEditor::listStatement()
{
    // The inner join with veiculo means a place whose car is not found is not listed.
    return lines({"SELECT", "  mata_mata_class.*,", "  veiculo.PLACA,", "  veiculo.PILOTO,", "  veiculo.VEICULO,",
                  "  veiculo.CELULAR", "FROM mata_mata_class", "  INNER JOIN veiculo",
                  "    ON mata_mata_class.CD_VEICULO = veiculo.CODIGO", "where CD_EVENTO=:CD_EVENTO",
                  "and CD_CATEGORIA=:CD_CATEGORIA", "order by POSICAO"});
}

QString BracketClassEditor::driversStatement()
{
    return lines({"SELECT", "  inscricao.*,", "  veiculo.*", "FROM inscricao", "  INNER JOIN veiculo",
                  "    ON inscricao.COD_VEICULO = veiculo.CODIGO", "where inscricao.COD_EVENTO=:cod_evento",
                  "AND  inscricao.COD_CATEGORIA= :cod_categoria", "ORDER BY veiculo.PILOTO"});
}

void BracketClassEditor::open()
{
    // The categories are closed and reopened so the championship parameter set in the constructor
    // takes effect, and then the first row is chosen.
    m_session.run([this] {
        m_categories.close();
        m_categories.open();
    });
    chooseCategory(0);
}

int BracketClassEditor::category() const { return m_categories.value(QStringLiteral("CODIGO")).toInt(); }

void BracketClassEditor::chooseCategory(int row)
{
    // When a pending edit cannot be settled, the current category and its lists stay as they are.
    if (!m_session.settle())
        return;
    // Each parameter is set after close and before open, from the category row that has just
    // become current.
    m_session.run([&] {
        m_categories.moveTo(row);
        m_list.close();
        m_list.setParam(QStringLiteral("CD_EVENTO"), m_event);
        m_list.setParam(QStringLiteral("CD_CATEGORIA"), category());
        m_list.open();
        m_drivers.close();
        m_drivers.setParam(QStringLiteral("cod_evento"), m_event);
        m_drivers.setParam(QStringLiteral("cod_categoria"), category());
        m_drivers.open();
    });
}

int BracketClassEditor::places() const
{
    int size = 0;
    // Only a std::exception from loading the stored rows is caught; it counts as size 0.
    try {
        QList<BracketTree::Race> races;
        for (const auto &s : BracketStore(m_connection, m_event, category()).load())
            races << s.race;
        size = BracketTree::sizeOfRound1(races);
    } catch (const std::exception &) {
        size = 0; // the list shows the quantity's places meanwhile
    }
    // With no drawn size, the category's quantity is used, kept between 2 and kMaxEntrants, so a
    // quantity of 0 offers places 1 to 2.
    if (size == 0)
        size = std::clamp(m_categories.value(QStringLiteral("MATA_MATA_QUANT")).toInt(), 2, BracketTree::kMaxEntrants);
    return size;
}

QString BracketClassEditor::checkSave() const
{
    const int car = m_session.value(QStringLiteral("CD_VEICULO")).toInt();
    const int place = m_session.value(QStringLiteral("POSICAO")).toInt();
    // The list joins the vehicle: a row without one would never show again.
    if (car <= 0)
        return QStringLiteral("Informe o piloto.");
    if (place < 1 || place > places())
        return QStringLiteral("Informe a posição, de 1 a %1.").arg(places());
    // Counts other rows of this bracket that hold the same car. The row being edited is left out
    // by its CODIGO, so saving a row again with its own car passes.
    QSqlQuery q = m_connection.exec(
        QStringLiteral("select count(*) from mata_mata_class where CD_EVENTO=:e and CD_CATEGORIA=:c and "
                       "CD_VEICULO=:v and CODIGO<>:codigo"),
        {{QStringLiteral("e"), m_event},
         {QStringLiteral("c"), category()},
         {QStringLiteral("v"), car},
         {QStringLiteral("codigo"), m_session.value(QStringLiteral("CODIGO")).toInt()}});
    if (q.next() && q.value(0).toInt() > 0)
        return QStringLiteral("Este piloto já está classificado neste Mata-Mata.");
    return QString();
}
