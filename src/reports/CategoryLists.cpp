/*
 * Builds the championship's category list and the lists of inscribed drivers, either for one
 * category or for all of them. categories() reads the categories in start order. drivers() runs
 * the statement from driversStatement() for one category, sorted by the chosen DriverOrder.
 * driversGroup() turns one category and its drivers into a group whose header and footer carry the
 * count and the record. driversOfCategory() and driversOfAll() pair those groups with
 * driversLayout(), which adds the dark category bar only when every category is listed.
 */
#include "reports/CategoryLists.h"

#include "data/RaceConnection.h"
#include "reports/ReportFormats.h"

#include <QSqlQuery>

using namespace Report;
using ReportBands::Column;
using ReportBands::font;

namespace CategoryLists {

namespace {

// The nominal widths and the content width go to ReportBands::fitted. PILOTO_EXIBICAO is the alias
// that driversStatement() gives to the display name.
QList<Column> driverColumns(double w)
{
    return ReportBands::fitted({{QStringLiteral("NUM"), QStringLiteral("PLACA"), 12, Qt::AlignHCenter},
                                {QStringLiteral("Piloto"), QStringLiteral("PILOTO_EXIBICAO"), 55},
                                {QStringLiteral("Veiculo"), QStringLiteral("VEICULO"), 40},
                                {QStringLiteral("Cidade"), QStringLiteral("CIDADE"), 35},
                                {QStringLiteral("Equipe / Mecanica"), QStringLiteral("EQUIPE"), 45}},
                               w);
}

// RECORD is filled only when recordTempo is set and above zero. 7.8 gives the formatted time plus
// " - " and the pilot, while null or 0 gives an empty text. A null start order becomes an empty
// string.
Values categoryValues(const Category &c, int count)
{
    QString record;
    if (!c.recordTempo.isNull() && c.recordTempo.toDouble() > 0)
        record = ReportFormats::time(c.recordTempo) + QStringLiteral(" - ") + c.recordPiloto;
    return {{QStringLiteral("ORDEM_LARGADA"), c.ordemLargada.isNull() ? QString() : c.ordemLargada.toString()},
            {QStringLiteral("SIGLA"), c.sigla},
            {QStringLiteral("CATEGORIA"), c.categoria},
            {QStringLiteral("TOTAL"), QString::number(count)},
            {QStringLiteral("RECORD"), record}};
}

// With all set, a bar row of 8 mm sits above the column headings, so the group header is 13.5 mm
// high instead of 5.5 and the footer grows from 6 to 8. That bar repeats the start order, the
// category and its total.
Layout driversLayout(bool all)
{
    Layout l;
    const double w = l.contentWidthMm();
    l.pageHeader = ReportBands::standardHeader(w);
    const QList<Column> columns = driverColumns(w);
    Band &head = l.groupHeader;
    double y = 0;
    if (all) {
        head.items << barText(QRectF(0, 1, 14, 6), QStringLiteral("{ORDEM_LARGADA}"), font(9, true), QColor(0x15, 0x19, 0x1e))
                   << barText(QRectF(15, 1, w - 65, 6), QStringLiteral("{SIGLA} - {CATEGORIA}"), font(9, true),
                              QColor(0x15, 0x19, 0x1e), Qt::white, Qt::AlignLeft | Qt::AlignVCenter)
                   << barText(QRectF(w - 50, 1, 50, 6), QStringLiteral("Total Inscritos: {TOTAL}"), font(8, true),
                              QColor(0x15, 0x19, 0x1e), Qt::white, Qt::AlignRight | Qt::AlignVCenter);
        y = 8;
    }
    head.items << ReportBands::headings(columns, y, 5, 7.5);
    head.heightMm = y + 5.5;
    l.detail = ListReport::tableLines(columns);
    Band &foot = l.groupFooter;
    foot.items << line(0, 0.4, w, 0.15)
               << text(QRectF(0, 0.8, w / 3, 4.2), QStringLiteral("Total Inscritos: {TOTAL}"), font(8, true))
               << text(QRectF(w / 3, 0.8, 2 * w / 3, 4.2), QStringLiteral("Record: {RECORD}"), font(8),
                       Qt::AlignRight | Qt::AlignVCenter);
    foot.heightMm = all ? 8 : 6;
    l.pageFooter = ListReport::footer(w, {});
    return l;
}

// The header is built after the rows, so TOTAL is the number of drivers found. The footer copies
// the header and shows the same total and record.
Group driversGroup(const ListContext &context, const Category &c, DriverOrder order)
{
    Group g;
    for (const Driver &d : drivers(context.db, context.event.codEvento, c.codigo, order))
        g.details.append({{QStringLiteral("PLACA"), d.placa},
                          {QStringLiteral("PILOTO_EXIBICAO"), d.exibicao},
                          {QStringLiteral("VEICULO"), d.veiculo},
                          {QStringLiteral("CIDADE"), d.cidade},
                          {QStringLiteral("EQUIPE"), d.equipe}});
    g.header = categoryValues(c, int(g.details.size()));
    g.footer = g.header;
    return g;
}
} // namespace

// "ordem_largada IS NULL" is 0 for categories with a start order and 1 for those without, so
// sorting on it first puts the empty ones last. Ties fall to SIGLA and then CODIGO.
QList<Category> categories(const RaceConnection &db, int codCampeonato)
{
    QSqlQuery q = db.exec(QStringLiteral("select * from categoria\n"
                                         "where COD_CAMPEONATO=:cod_campeonato\n"
                                         "order by ordem_largada IS NULL, ordem_largada, SIGLA, CODIGO"),
                          {{QStringLiteral("cod_campeonato"), codCampeonato}});
    QList<Category> out;
    while (q.next())
        out.append({q.value(QStringLiteral("CODIGO")).toInt(), q.value(QStringLiteral("SIGLA")).toString(),
                    q.value(QStringLiteral("CATEGORIA")).toString(), q.value(QStringLiteral("ORDEM_LARGADA")),
                    q.value(QStringLiteral("RECORD_TEMPO")), q.value(QStringLiteral("RECORD_PILOTO")).toString()});
    return out;
}

// The count passed is 0 because this list shows no drivers and no column reads TOTAL.
Document categoryList(const ListContext &context)
{
    Data d = ListReport::standardData(context, QStringLiteral("LISTA DE CATEGORIAS"));
    Group g;
    for (const Category &c : categories(context.db, context.event.codCampeonato))
        g.details.append(categoryValues(c, 0));
    d.groups.append(g);
    const Layout l = ListReport::tableLayout({{QStringLiteral("Sigla"), QStringLiteral("SIGLA"), 20},
                                              {QStringLiteral("Categoria"), QStringLiteral("CATEGORIA"), 80},
                                              {QStringLiteral("Ordem de Largada"), QStringLiteral("ORDEM_LARGADA"), 25,
                                               Qt::AlignHCenter}},
                                             {false, true, false, {}});
    return Report::paginate(l, d, QStringLiteral("Lista de Categorias"));
}

// The captions are in the order of the DriverOrder enumerators, so a caption's index can be used
// as the order.
QStringList orderCaptions()
{
    return {QStringLiteral("Nome"), QStringLiteral("Numero"), QStringLiteral("Aleatório"), QStringLiteral("Equipe")};
}

// Only valid inscriptions ('S') of the event and category are read. Number casts the plate to an
// unsigned number, so "9" sorts before "10", and then falls back to the plate text and the code.
// Random gives a new order each time the statement runs.
QString driversStatement(DriverOrder order)
{
    // Fixed clauses chosen by the option, never text from the window.
    QString orderBy;
    switch (order) {
    case DriverOrder::Name:
        orderBy = QStringLiteral("ORDER BY VEICULO.PILOTO, VEICULO.CODIGO");
        break;
    case DriverOrder::Number:
        orderBy = QStringLiteral("ORDER BY CAST(VEICULO.PLACA AS UNSIGNED), VEICULO.PLACA, VEICULO.CODIGO");
        break;
    case DriverOrder::Random:
        orderBy = QStringLiteral("ORDER BY RAND()");
        break;
    case DriverOrder::Team:
        orderBy = QStringLiteral("ORDER BY VEICULO.EQUIPE, VEICULO.PILOTO, VEICULO.CODIGO");
        break;
    }
    return QStringLiteral("SELECT\n"
                          "  VEICULO.PLACA,\n"
                          "  VEICULO.PILOTO,\n"
                          "  VEICULO.EQUIPE,\n"
                          "  VEICULO.VEICULO,\n"
                          "  VEICULO.CIDADE,\n"
                          "  %1 AS PILOTO_EXIBICAO\n"
                          "FROM INSCRICAO\n"
                          "JOIN VEICULO ON INSCRICAO.COD_VEICULO = VEICULO.CODIGO\n"
                          "WHERE INSCRICAO.COD_CATEGORIA = :cod_categ\n"
                          "  AND INSCRICAO.COD_EVENTO   = :cod_evento\n"
                          "  AND INSCRICAO.VALIDO      = 'S'\n"
                          "%2")
        .arg(ListReport::displayNameSql(QStringLiteral("VEICULO")), orderBy);
}

// Columns are read by position: 0 plate, 1 pilot, 5 display name, 2 team, 3 vehicle, 4 city. That
// matches the member order of Driver, so a change to the SELECT list or the struct must change
// both.
QList<Driver> drivers(const RaceConnection &db, int codEvento, int codCategoria, DriverOrder order)
{
    QSqlQuery q = db.exec(driversStatement(order),
                          {{QStringLiteral("cod_categ"), codCategoria}, {QStringLiteral("cod_evento"), codEvento}});
    QList<Driver> out;
    while (q.next())
        out.append({q.value(0).toString(), q.value(1).toString(), q.value(5).toString(), q.value(2).toString(),
                    q.value(3).toString(), q.value(4).toString()});
    return out;
}

// A single category uses the layout without the bar, and the document title carries its sigla and
// name instead.
Document driversOfCategory(const ListContext &context, const Category &category, DriverOrder order)
{
    Data d = ListReport::standardData(context, QStringLiteral("Pilotos Inscritos: ") + category.sigla
                                                   + QStringLiteral(" • ") + category.categoria);
    d.groups.append(driversGroup(context, category, order));
    return Report::paginate(driversLayout(false), d, QStringLiteral("Pilotos Inscritos - ") + category.sigla);
}

// The categories come in start order, and each one runs its own drivers statement and becomes its
// own group.
Document driversOfAll(const ListContext &context, DriverOrder order)
{
    Data d = ListReport::standardData(context, QStringLiteral("Pilotos Inscritos por Categoria"));
    for (const Category &c : categories(context.db, context.event.codCampeonato))
        d.groups.append(driversGroup(context, c, order));
    return Report::paginate(driversLayout(true), d, QStringLiteral("Pilotos Inscritos por Categoria"));
}

} // namespace CategoryLists
