/*
 * Maps the partner panel's control names onto PartnerOptions members so the panel can read and
 * write options by name. Plain check boxes go through a static table of pointers to members;
 * photocell boxes and LED digit edits are matched against names built from an index and a lane
 * letter; the four spin boxes are compared one by one. The name-list functions return the same
 * names for callers that walk every control, sorted for the check boxes.
 */
#include "partner/PartnerOptions.h"

#include <QHash>

namespace {

using Checks = QHash<QString, bool PartnerOptions::*>;

const Checks &plainChecks()
{
    // Built once on first use and shared by every PartnerOptions object; each entry is a pointer
    // to member, applied to this object in check().
    static const Checks checks = {
        {"CB_Dragster", &PartnerOptions::CB_Dragster},
        {"CB_Larg_Aut", &PartnerOptions::CB_Larg_Aut},
        {"CB_Mostra_Larg_Aut", &PartnerOptions::CB_Mostra_Larg_Aut},
        {"CB_Mostra_Pl_PR", &PartnerOptions::CB_Mostra_Pl_PR},
        {"CB_Mostra_Pl_Alternado", &PartnerOptions::CB_Mostra_Pl_Alternado},
        {"CB_Pista_Fechada", &PartnerOptions::CB_Pista_Fechada},
        {"CB_Pisca_Painel_Venc", &PartnerOptions::CB_Pisca_Painel_Venc},
        {"CB_Hab_Fot1", &PartnerOptions::CB_Hab_Fot1},
        {"CB_Hab_Fot3", &PartnerOptions::CB_Hab_Fot3},
        {"CB_Conta_Fot3", &PartnerOptions::CB_Conta_Fot3},
        {"CB_Usa_Bot_Largar", &PartnerOptions::CB_Usa_Bot_Largar},
        {"CB_Modo_Listas", &PartnerOptions::CB_Modo_Listas},
        {"CB_Painel_Listras", &PartnerOptions::CB_Painel_Listras},
        {"RB_Pista_200", &PartnerOptions::RB_Pista_200},
        {"RB_Pista_300", &PartnerOptions::RB_Pista_300},
        {"RB_Pista_400", &PartnerOptions::RB_Pista_400},
        {"CB_10m", &PartnerOptions::CB_10m},
        {"CB_20m", &PartnerOptions::CB_20m},
        {"CB_RET", &PartnerOptions::CB_RET},
        {"CB_REV", &PartnerOptions::CB_REV},
        {"CB_RDT", &PartnerOptions::CB_RDT},
        {"CB_RDV", &PartnerOptions::CB_RDV},
        {"CB_Larg_E", &PartnerOptions::CB_Larg_E},
        {"CB_Larg_D", &PartnerOptions::CB_Larg_D},
        {"CB_Ativa_Contagem_Esq", &PartnerOptions::CB_Ativa_Contagem_Esq},
        {"CB_Ativa_Contagem_Dir", &PartnerOptions::CB_Ativa_Contagem_Dir},
        {"CB_PlacarM_R", &PartnerOptions::CB_PlacarM_R},
        {"CB_PlacarM_60P", &PartnerOptions::CB_PlacarM_60P},
        {"CB_PlacarM_100m", &PartnerOptions::CB_PlacarM_100m},
        {"CB_PlacarM_201m", &PartnerOptions::CB_PlacarM_201m},
        {"CB_PlacarM_302m", &PartnerOptions::CB_PlacarM_302m},
        {"CB_PlacarM_402m", &PartnerOptions::CB_PlacarM_402m},
        {"CB_PlacarM_Soma", &PartnerOptions::CB_PlacarM_Soma},
    };
    return checks;
}

// Index i here matches index i of photocellsA and photocellsB.
const char *const kPhotocells[] = {"F4", "F5", "F6", "F7", "F8", "F9", "F11"};

QString ledName(int i, QChar lane)
{
    // Indices 0..5 give Ed_BT1..Ed_BT6 and 6..8 give Ed_BV1..Ed_BV3, with the lane letter right
    // after the number: i = 7 and lane 'D' give "Ed_BV2D".
    return i < 6 ? QStringLiteral("Ed_BT%1%2").arg(i + 1).arg(lane) : QStringLiteral("Ed_BV%1%2").arg(i - 5).arg(lane);
}

} // namespace

bool *PartnerOptions::check(const QString &name)
{
    // An unknown name yields a null pointer to member, which fails the test and falls through to
    // the photocell names.
    if (const auto member = plainChecks().value(name))
        return &(this->*member);
    for (int i = 0; i < 7; ++i) {
        // Example: i = 6 builds "CB_Ativa_F11", so "CB_Ativa_F11_D" returns photocellsB[6].
        const QString base = QStringLiteral("CB_Ativa_") + QLatin1String(kPhotocells[i]);
        if (name == base + QStringLiteral("_E"))
            return &photocellsA[size_t(i)];
        if (name == base + QStringLiteral("_D"))
            return &photocellsB[size_t(i)];
    }
    return nullptr;
}

int *PartnerOptions::spin(const QString &name)
{
    if (name == QLatin1String("SE_Cadencia"))
        return &SE_Cadencia;
    if (name == QLatin1String("SE_Tmp_Alinhar"))
        return &SE_Tmp_Alinhar;
    if (name == QLatin1String("SEd_Esp_Largar"))
        return &SEd_Esp_Largar;
    if (name == QLatin1String("TempEspera"))
        return &TempEspera;
    // commandSent has no control name in any of these lookups; it changes only through the panel's
    // markCommandSent.
    return nullptr;
}

QString *PartnerOptions::edit(const QString &name)
{
    for (int i = 0; i < 9; ++i) {
        if (name == ledName(i, QLatin1Char('E')))
            return &ledA[size_t(i)];
        if (name == ledName(i, QLatin1Char('D')))
            return &ledB[size_t(i)];
    }
    return nullptr;
}

const QStringList &PartnerOptions::checkNames()
{
    static const QStringList names = [] {
        // Hash keys come out in no fixed order; the sort below gives a stable list of 47 names, 33
        // from the table and 14 photocell boxes.
        QStringList n = plainChecks().keys();
        for (const char *f : kPhotocells)
            n << QStringLiteral("CB_Ativa_%1_E").arg(QLatin1String(f)) << QStringLiteral("CB_Ativa_%1_D").arg(QLatin1String(f));
        n.sort();
        return n;
    }();
    return names;
}

const QStringList &PartnerOptions::spinNames()
{
    static const QStringList names{"SE_Cadencia", "SE_Tmp_Alinhar", "SEd_Esp_Largar", "TempEspera"};
    return names;
}

const QStringList &PartnerOptions::editNames()
{
    static const QStringList names = [] {
        QStringList n;
        // Lane E's nine names come before lane D's, matching ledA then ledB.
        for (QChar lane : {QLatin1Char('E'), QLatin1Char('D')})
            for (int i = 0; i < 9; ++i)
                n << ledName(i, lane);
        return n;
    }();
    return names;
}
