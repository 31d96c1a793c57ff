/*
 * Builds the on-target classification. statement picks, per car, one eligible run: the one with
 * the smallest NA_MOSCA, and the lowest CODIGO among ties, by way of ROW_NUMBER. data turns each
 * row into a header-only group with the place, driver, car, city, team and three times. layout
 * draws that group header as a card that reads time minus target equals total, and document
 * paginates the two.
 */
#include "reports/TargetList.h"

#include "data/RaceConnection.h"
#include "reports/ReportFormats.h"

#include <QSqlQuery>

using namespace Report;
using ReportBands::font;

namespace TargetList {

// Runs with BATERIA 'T', a negative NA_MOSCA or a STATUS other than 'Valido' are never ranked, and
// a car with no run passing all of these is left out of the list.
QString statement()
{
    // One line per car: the best deviation's earliest run, of the event chosen at login.
    return QStringLiteral("SELECT best.CODIGO, best.COD_VEICULO, best.TFINAL, best.TMP_ALVO, best.NA_MOSCA,\n"
                          "  veiculo.VEICULO, veiculo.PILOTO, veiculo.EQUIPE, veiculo.PLACA, veiculo.CIDADE\n"
                          "FROM (SELECT resultados.*,\n"
                          "        ROW_NUMBER() OVER (PARTITION BY resultados.COD_VEICULO\n"
                          "                           ORDER BY resultados.NA_MOSCA, resultados.CODIGO) AS n\n"
                          "      FROM resultados\n"
                          "      WHERE resultados.COD_EVENTO = :cod_evento\n"
                          "      AND resultados.BATERIA <> 'T'\n"
                          "      AND resultados.NA_MOSCA >= 0\n"
                          "      AND resultados.STATUS = 'Valido'\n"
                          "      AND %1) best\n"
                          "  INNER JOIN veiculo ON best.COD_VEICULO = veiculo.CODIGO\n"
                          "WHERE best.n = 1\n"
                          "ORDER BY best.NA_MOSCA, best.CODIGO")
        .arg(ListReport::notSharkSql(QStringLiteral("resultados")));
}

Data data(const ListContext &context)
{
    Data d = ListReport::standardData(context, QStringLiteral("CLASSIFICAÇÃO ONTARGET"));
    QSqlQuery q = context.db.exec(statement(), {{QStringLiteral("cod_evento"), context.event.codEvento}});
    // Places count rows as they arrive, so cars tied on NA_MOSCA still get consecutive places,
    // split by the CODIGO of their chosen run.
    int place = 0;
    while (q.next()) {
        Group g;
        auto value = [&q](const char *column) { return q.value(QString::fromLatin1(column)); };
        // The pre-increment makes the first row place 1. NUM_VEICULO joins plate and car, so PLACA
        // 12 and VEICULO "Opala" give "#12 | Opala".
        g.header = {{QStringLiteral("POS"), ReportFormats::place(++place)},
                    {QStringLiteral("PILOTO"), value("PILOTO").toString()},
                    {QStringLiteral("NUM_VEICULO"),
                     QLatin1Char('#') + value("PLACA").toString() + QStringLiteral(" | ") + value("VEICULO").toString()},
                    {QStringLiteral("CIDADE"), value("CIDADE").toString()},
                    {QStringLiteral("EQUIPE"), value("EQUIPE").toString()},
                    {QStringLiteral("TFINAL"), ReportFormats::time(value("TFINAL"))},
                    {QStringLiteral("TMP_ALVO"), ReportFormats::time(value("TMP_ALVO"))},
                    {QStringLiteral("NA_MOSCA"), ReportFormats::time(value("NA_MOSCA"))}};
        d.groups.append(g);
    }
    return d;
}

Layout layout()
{
    Layout l;
    const double w = l.contentWidthMm();
    l.pageHeader = ReportBands::standardHeader(w);
    Band &car = l.groupHeader;
    // The figures start at right and are laid out left to right: three 22 mm cells and two 2.3 mm
    // signs span 70.6 mm, ending at w - 24.4. The driver texts take the width from 17 mm up to
    // right.
    const double right = w - 95;
    car.items << box(QRectF(0, 1, 15, 10), QColor(0x15, 0x19, 0x1e))
              << barText(QRectF(0, 1, 15, 10), QStringLiteral("{POS}"), font(13, true), QColor(0x15, 0x19, 0x1e))
              << text(QRectF(17, 0.4, right - 17, 5), QStringLiteral("{PILOTO}"), font(10, true))
              << text(QRectF(17, 5.2, right - 17, 4), QStringLiteral("{NUM_VEICULO}"), font(8))
              << text(QRectF(17, 9.2, (right - 17) / 2, 3.6), QStringLiteral("Cidade: {CIDADE}"), font(7))
              << text(QRectF(17 + (right - 17) / 2, 9.2, (right - 17) / 2, 3.6), QStringLiteral("Equipe: {EQUIPE}"),
                      font(7));
    const double cell = 22;
    double x = right;
    // figure and sign capture x by reference and advance it after drawing, so the order of the
    // calls below sets the order on the card.
    auto figure = [&](const QString &caption, const QString &field, bool bold) {
        car.items << text(QRectF(x, 0.5, cell, 4), caption, font(6.5), Qt::AlignHCenter | Qt::AlignVCenter)
                  << text(QRectF(x, 4.5, cell, 7), field, font(bold ? 12 : 10, bold), Qt::AlignCenter);
        x += cell;
    };
    auto sign = [&](const QString &s) {
        car.items << text(QRectF(x, 4.5, 2.3, 7), s, font(10, true), Qt::AlignCenter);
        x += 2.3;
    };
    // This sequence yields TEMPO, "-", ALVO, "=", TOTAL, and only the TOTAL value is drawn bold at
    // 12 pt.
    figure(QStringLiteral("TEMPO"), QStringLiteral("{TFINAL}"), false);
    sign(QStringLiteral("-"));
    figure(QStringLiteral("ALVO"), QStringLiteral("{TMP_ALVO}"), false);
    sign(QStringLiteral("="));
    figure(QStringLiteral("TOTAL"), QStringLiteral("{NA_MOSCA}"), true);
    // The rule at 13.4 mm sits just inside the 14 mm band height and separates consecutive cars.
    car.items << line(0, 13.4, w, 0.15);
    car.heightMm = 14;
    l.pageFooter = ListReport::footer(w, {true, false, true, {}});
    return l;
}

Document document(const ListContext &context)
{
    return Report::paginate(layout(), data(context), QStringLiteral("Classificação OnTarget"));
}

} // namespace TargetList
