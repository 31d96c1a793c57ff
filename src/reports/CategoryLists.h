#pragma once

#include "reports/ListReport.h"

// The championship's categories by start order ("LISTA DE CATEGORIAS") and the drivers
// inscribed in them ("Pilotos Inscritos").
namespace CategoryLists {

struct Category
{
    int codigo = 0;
    QString sigla, categoria;
    QVariant ordemLargada, recordTempo;
    QString recordPiloto;
};
// Q2: by start order, the categories without one last.
QList<Category> categories(const RaceConnection &db, int codCampeonato);
Report::Document categoryList(const ListContext &context);

// "Ordenar por:" of the drivers list.
enum class DriverOrder { Name, Number, Random, Team };
QStringList orderCaptions(); // "Nome", "Numero", "Aleatório", "Equipe"
QString driversStatement(DriverOrder order);

struct Driver
{
    QString placa, piloto, exibicao, equipe, veiculo, cidade;
};
QList<Driver> drivers(const RaceConnection &db, int codEvento, int codCategoria, DriverOrder order);

// One category ("Pilotos Inscritos: SIGLA • CATEGORIA") or every one of them in start order.
Report::Document driversOfCategory(const ListContext &context, const Category &category, DriverOrder order);
Report::Document driversOfAll(const ListContext &context, DriverOrder order);

} // namespace CategoryLists
