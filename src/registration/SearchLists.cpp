/*
 * Drives two search lists. Each class owns a NamedQuery bound to its championship, binds the typed
 * text into a parameterized statement as the operator types, and reports the CODIGO under the
 * cursor. The typed text is upper-cased and passed through SqlParams::containsPattern before
 * binding, matching the upper() comparisons in the statements.
 */
#include "registration/SearchLists.h"

#include "data/SqlParams.h"

namespace {
QString lines(std::initializer_list<const char *> parts)
{
    QStringList out;
    for (const char *p : parts)
        out.append(QString::fromUtf8(p));
    return out.join(QLatin1Char('\n'));
}

int codeUnderCursor(const NamedQuery &list)
{
    // Gives 0 when the list is closed or has no rows, so a vehicle search before any typing
    // chooses nothing.
    return list.isOpen() && !list.isEmpty() ? list.value(QStringLiteral("CODIGO")).toInt() : 0;
}
} // namespace

CategorySearch::CategorySearch(RaceConnection &db, int codCampeonato)
    : m_list(QStringLiteral("qryBuscaCateg"), db), m_campeonato(codCampeonato)
{
}

QString CategorySearch::allStatement()
{
    return lines({"select * from categoria", "where cod_campeonato = :cod_campeonato", "order by Sigla"});
}

QString CategorySearch::searchStatement()
{
    return lines({"select * from categoria", "where upper(sigla) like :sigla", "and cod_campeonato = :cod_campeonato",
                  "order by Sigla"});
}

void CategorySearch::activate()
{
    // The statement is set again each time because search replaces it with the filtered one.
    m_list.setSql(allStatement());
    m_list.setParam(QStringLiteral("cod_campeonato"), m_campeonato);
    m_list.open();
}

void CategorySearch::search(const QString &typed)
{
    m_list.setSql(searchStatement());
    m_list.setParam(QStringLiteral("sigla"), SqlParams::containsPattern(typed.toUpper()));
    m_list.setParam(QStringLiteral("cod_campeonato"), m_campeonato);
    m_list.open();
}

int CategorySearch::chosen() const { return codeUnderCursor(m_list); }

// The vehicle list has a single statement, given once here, so search only binds new parameters.
VehicleSearch::VehicleSearch(RaceConnection &db, int codCampeonato)
    : m_list(QStringLiteral("qryBuscaPiloto"), db, searchStatement()), m_campeonato(codCampeonato)
{
}

QString VehicleSearch::searchStatement()
{
    // One :texto parameter serves all three columns; the parentheses keep the championship filter
    // applied to each alternative.
    return lines({"select * from veiculo", "where (upper(placa) like :texto", "or upper(piloto) like :texto",
                  "or upper(apelido) like :texto)", "and (cod_campeonato) = :cod_campeonato", "order by Piloto"});
}

// Closing leaves the list empty until the first search.
void VehicleSearch::activate() { m_list.close(); }

void VehicleSearch::search(const QString &typed)
{
    m_list.close();
    m_list.setParam(QStringLiteral("texto"), SqlParams::containsPattern(typed.toUpper()));
    m_list.setParam(QStringLiteral("cod_campeonato"), m_campeonato);
    m_list.open();
}

int VehicleSearch::chosen() const { return codeUnderCursor(m_list); }
