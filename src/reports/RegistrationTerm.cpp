/*
 * Builds the inscription form of one vehicle and writes one PDF per vehicle. read() loads the
 * vehicle row and its inscribed categories. build() fills a single report group from them: the
 * identification band as group header, one category row per inscription, and the waiver as group
 * footer. paginate() then turns that group into pages. The band builders only place "{FIELD}"
 * placeholders, so every name they use must be a key that build() or fillStandard puts in the band
 * values or the report fields. fileName() and writeAll() share one list of taken names so that
 * vehicles in a batch get distinct files.
 */
#include "reports/RegistrationTerm.h"

#include "common/ProgramFolder.h"
#include "common/RaceError.h"
#include "data/RaceConnection.h"
#include "reports/EventInfo.h"
#include "reports/ReportBands.h"
#include "reports/ReportPainter.h"

#include <QDir>
#include <QSqlQuery>

using namespace Report;
using ReportBands::font;

namespace {

// Group header, 38 mm tall. On the left is a grey 36 mm box with the plate. Beside it are three
// caption/value lines starting at x = 40, then a row of three ids, and finally a grey strip that
// heads the category rows below it.
Band identification(double w)
{
    Band b;
    b.heightMm = 38.0;
    b.items << box(QRectF(0, 3, 36, 24), QColor(0xee, 0xee, 0xee), 0.3)
            << text(QRectF(0, 4, 36, 5), QStringLiteral("Identificação"), font(8), Qt::AlignCenter)
            << text(QRectF(0, 10, 36, 15), QStringLiteral("{PLACA}"), font(24, true), Qt::AlignCenter);
    // Captions start at x and bold values at v. Each value takes the rest of the line, w - v.
    const double x = 40, v = 58;
    const QList<QPair<QString, QString>> lines{{QStringLiteral("Piloto:"), QStringLiteral("{PILOTO}")},
                                               {QStringLiteral("Veiculo:"), QStringLiteral("{VEICULO}")},
                                               {QStringLiteral("Cidade:"), QStringLiteral("{CIDADE}")}};
    double y = 3;
    for (const auto &[caption, field] : lines) {
        b.items << text(QRectF(x, y, v - x, 6), caption, font(9)) << text(QRectF(v, y, w - v, 6), field, font(10, true));
        // The lines sit at y = 3, 9.5 and 16, so the id row below starts at y = 22.5.
        y += 6.5;
    }
    // The id row splits the width right of x into three equal cells, each a 12 mm caption followed
    // by the value. With w = 198, each third is 52.67 mm.
    const double third = (w - x) / 3;
    const QList<QPair<QString, QString>> ids{{QStringLiteral("CPF:"), QStringLiteral("{CPF}")},
                                             {QStringLiteral("CNH:"), QStringLiteral("{CNH}")},
                                             {QStringLiteral("CEL:"), QStringLiteral("{CELULAR}")}};
    for (int i = 0; i < ids.size(); ++i) {
        const double cx = x + i * third;
        b.items << text(QRectF(cx, y, 12, 6), ids.at(i).first, font(9))
                << text(QRectF(cx + 12, y, third - 12, 6), ids.at(i).second, font(10, true));
    }
    // The "Aprovado:" heading at w - 56 sits over the SIM and NÃO squares that category() places
    // at w - 50 and w - 26, so these positions move together.
    b.items << box(QRectF(0, 31, w, 6), QColor(0xd9, 0xd9, 0xd9))
            << text(QRectF(2, 31, w - 60, 6), QStringLiteral("Categorias inscritas"), font(9, true))
            << text(QRectF(w - 56, 31, 28, 6), QStringLiteral("Aprovado:"), font(9, true), Qt::AlignCenter);
    return b;
}

// Detail band, one row per inscribed category. It prints "SIGLA - CATEGORIA" and two empty white
// squares captioned SIM and NÃO. Every second row gets the zebra shade.
Band category(double w)
{
    Band b;
    b.heightMm = 8.0;
    b.zebra = QColor(0xf2, 0xf2, 0xf2);
    b.items << text(QRectF(2, 1, w - 62, 6), QStringLiteral("{SIGLA} - {CATEGORIA}"), font(10));
    for (const auto &[x, caption] : {std::pair{w - 50.0, "SIM"}, std::pair{w - 26.0, "NÃO"}}) {
        Item square = box(QRectF(x, 1.8, 4.4, 4.4), QColor(Qt::white), 0.3);
        b.items << square << text(QRectF(x + 6, 1, 14, 6), QString::fromUtf8(caption), font(9));
    }
    return b;
}

// Group footer, 102 mm tall. {PILOTO} comes from the footer values; {DATA_EVENTO} and {CREDITO}
// come from the report fields that fillStandard sets.
Band term(double w)
{
    Band b;
    b.items << text(QRectF(0, 4, 24, 6), QStringLiteral("Vistoriador:"), font(9)) << line(24, 9, w * 0.55, 0.25)
            << text(QRectF(0, 13, w, 6), QStringLiteral("Termo de Responsabilidade"), font(11, true), Qt::AlignCenter);
    // wrap makes the waiver break into lines rather than be cut with "...". It gets the 44 mm
    // between y = 20 and 64.
    Item body = text(QRectF(0, 20, w, 44), RegistrationTerm::waiver(), font(8.6), Qt::AlignJustify | Qt::AlignTop);
    body.wrap = true;
    b.items << body << line(w * 0.2, 82, w * 0.8, 0.3)
            << text(QRectF(0, 83, w, 5), QStringLiteral("{PILOTO}"), font(9, true), Qt::AlignCenter)
            << text(QRectF(0, 88, w, 5), QStringLiteral("Data: {DATA_EVENTO}"), font(8), Qt::AlignCenter)
            << line(0, 96, w) << text(QRectF(0, 97, w, 4), QStringLiteral("{CREDITO}"), font(6.5), Qt::AlignCenter);
    b.heightMm = 102.0;
    return b;
}

// When the event date is invalid it uses today's date, so the folder name is never empty.
QString onlyDigitsDate(const EventInfo &event)
{
    const QDate day = event.data.isValid() ? event.data : QDate::currentDate();
    return day.toString(QStringLiteral("yyyyMMdd"));
}

} // namespace

namespace RegistrationTerm {

QString waiver()
{
    return QStringLiteral(
        "Declaro ser maior de 18 anos e habilitado, e que meu veículo está em boas condições, com todos os itens de "
        "segurança exigidos. Aceito que a organização não tem responsabilidade alguma por acidentes, danos ou perdas e "
        "isento os coordenadores do evento de qualquer responsabilidade. Assumo a responsabilidade civil e criminal "
        "por danos que eu causar, inclusive a derrubada da árvore de largada ou de fotocélulas de cronometragem, "
        "fixado o valor de R$ 1.100,00 por fotocélula danificada. É proibido o consumo de bebida alcoólica. Posso ser "
        "retirado do evento por conduta perigosa ou provocativa. A organização não oferece serviço de guincho. "
        "Reconheço que esta é uma atividade de risco, inclusive de morte. Respondo pelos atos dos meus mecânicos e da "
        "minha equipe. Veículo com menos de 3 polegadas de altura do solo, ou com escapamento ou válvula de alívio "
        "voltados para baixo ou para os lados na direção das fotocélulas, não poderá contestar a cronometragem. Sujar "
        "a pista acarreta multa de R$ 500,00; fazer burnout fora da área demarcada ou desrespeitar o diretor de prova "
        "acarreta multa de 10 salários mínimos. Cedo gratuitamente o uso do meu nome e da minha imagem.");
}

Vehicle read(const RaceConnection &db, int vehicle, int event)
{
    QSqlQuery v = db.exec(QStringLiteral("select CODIGO, PLACA, PILOTO, VEICULO, CIDADE, CPF, CNH, CELULAR "
                                         "from veiculo where CODIGO = :cod_veiculo"),
                          {{QStringLiteral("cod_veiculo"), vehicle}});
    // An unknown vehicle code leaves no row, and the form cannot be built.
    if (!v.next())
        throw RaceError(QStringLiteral("Veículo %1 não encontrado.").arg(vehicle));
    Vehicle out;
    out.code = v.value(0).toInt();
    out.number = v.value(1).toString().trimmed();
    out.driver = v.value(2).toString();
    out.car = v.value(3).toString();
    out.city = v.value(4).toString();
    out.cpf = v.value(5).toString();
    out.licence = v.value(6).toString();
    out.phone = v.value(7).toString();
    // Categories come sorted by SIGLA. A vehicle with no inscription in the event still gets its
    // identification and term, just with no category rows.
    QSqlQuery c = db.exec(QStringLiteral("select C.SIGLA, C.CATEGORIA from INSCRICAO I\n"
                                         "join CATEGORIA C on C.CODIGO = I.COD_CATEGORIA\n"
                                         "where I.cod_veiculo=:cod_veiculo\n"
                                         "and I.cod_evento=:cod_evento\n"
                                         "order by C.SIGLA"),
                          {{QStringLiteral("cod_veiculo"), vehicle}, {QStringLiteral("cod_evento"), event}});
    while (c.next())
        out.categories.append({c.value(0).toString(), c.value(1).toString()});
    return out;
}

QString jobTitle(const Vehicle &vehicle)
{
    return QStringLiteral("ZAK - TERMO: ") + vehicle.number + QStringLiteral(" - ") + vehicle.driver;
}

// No page footer is set, so its height stays 0 and the pages print none.
Document build(const EventInfo &event, const Vehicle &vehicle, const QDateTime &printedAt)
{
    Layout layout;
    const double w = layout.contentWidthMm();
    layout.pageHeader = ReportBands::standardHeader(w);
    layout.groupHeader = identification(w);
    layout.detail = category(w);
    layout.groupFooter = term(w);
    Data data;
    ReportBands::fillStandard(data, event, printedAt);
    // fillStandard does not set TITULO or SUBTITULO, so each report inserts them itself.
    data.fields.insert(ReportBands::kTitle, QStringLiteral("FICHA DE INSCRIÇÃO"));
    data.fields.insert(ReportBands::kSubtitle, event.organizador);
    Group group;
    group.header = {{QStringLiteral("PLACA"), vehicle.number},  {QStringLiteral("PILOTO"), vehicle.driver},
                    {QStringLiteral("VEICULO"), vehicle.car},   {QStringLiteral("CIDADE"), vehicle.city},
                    {QStringLiteral("CPF"), vehicle.cpf},       {QStringLiteral("CNH"), vehicle.licence},
                    {QStringLiteral("CELULAR"), vehicle.phone}};
    for (const auto &[sigla, name] : vehicle.categories)
        group.details.append({{QStringLiteral("SIGLA"), sigla}, {QStringLiteral("CATEGORIA"), name}});
    // A band expands its own values before the report fields, so the footer needs PILOTO even
    // though the header already has it.
    group.footer = {{QStringLiteral("PILOTO"), vehicle.driver}};
    data.groups.append(group);
    return paginate(layout, data, jobTitle(vehicle));
}

// mkpath also succeeds when the folder already exists; only a real failure throws.
QString folder(const EventInfo &event)
{
    const QString path = ProgramFolder::subFolder(QStringLiteral("INSCRICOES")) + QLatin1Char('/') + onlyDigitsDate(event);
    if (!QDir().mkpath(path))
        throw RaceError(QStringLiteral("Não foi possível criar a pasta %1").arg(path));
    return path;
}

// Example: plate "ABC1234", code 17, gives "ABC1234.pdf". A later vehicle, code 23, whose safe
// name equals one in taken (letter case ignored) gets "ABC1234_23.pdf". An empty plate gives
// "_17.pdf".
QString fileName(const Vehicle &vehicle, QStringList &taken)
{
    QString base = vehicle.number.isEmpty() ? QString() : ProgramFolder::safeFileName(vehicle.number);
    if (base.isEmpty() || taken.contains(base, Qt::CaseInsensitive))
        base += QLatin1Char('_') + QString::number(vehicle.code);
    taken.append(base);
    return base + QStringLiteral(".pdf");
}

// The folder is created once, then each vehicle is re-read and written. An exception ends the
// loop, and PDFs written before it stay on disk. taken starts empty on each call, so names are
// checked only within this batch, not against files already in the folder.
QStringList writeAll(const RaceConnection &db, const EventInfo &event, const QList<int> &vehicles,
                     const QDateTime &printedAt)
{
    const QString dir = folder(event);
    QStringList taken;
    QStringList written;
    for (int code : vehicles) {
        const Vehicle vehicle = read(db, code, event.codEvento);
        const QString path = dir + QLatin1Char('/') + fileName(vehicle, taken);
        writePdf(build(event, vehicle, printedAt), path);
        written.append(path);
    }
    return written;
}

} // namespace RegistrationTerm
