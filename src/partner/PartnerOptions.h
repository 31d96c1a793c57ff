#pragma once

#include <QString>
#include <QStringList>

#include <array>

// The partner panel's option controls, named as the controls. Not stored: every program
// start begins with these values.
struct PartnerOptions
{
    int SE_Cadencia = 300;     // 100..1000, step 50
    int SE_Tmp_Alinhar = 7000; // 500..9000, step 500
    int SEd_Esp_Largar = 0;    // 0..10
    int TempEspera = 250;      // 100..2000, step 50

    bool CB_Dragster = false; // "Modo Pró"
    bool CB_Larg_Aut = false;
    bool CB_Mostra_Larg_Aut = false;
    bool CB_Mostra_Pl_PR = false;
    bool CB_Mostra_Pl_Alternado = false;
    bool CB_Pista_Fechada = false;
    bool CB_Pisca_Painel_Venc = false;
    bool CB_Hab_Fot1 = true;
    bool CB_Hab_Fot3 = true;
    bool CB_Conta_Fot3 = false;
    bool CB_Usa_Bot_Largar = false;
    bool CB_Modo_Listas = false;
    bool CB_Painel_Listras = false;
    // Track length radio buttons: 660, 990, 1320 ft; only the last one reaches the frame.
    bool RB_Pista_200 = true;
    bool RB_Pista_300 = false;
    bool RB_Pista_400 = false;
    bool CB_20m = false;
    bool CB_10m = true;
    // F4, F5, F6, F7, F8, F9, F11 of each lane.
    std::array<bool, 7> photocellsA{true, true, true, true, true, true, true};
    std::array<bool, 7> photocellsB{true, true, true, true, true, true, true};
    // Blink boxes "Pisca Esq. T", "Pisca Esq. V", "Pisca Dir. T", "Pisca Dir. V".
    bool CB_RET = false;
    bool CB_REV = false;
    bool CB_RDT = false;
    bool CB_RDV = false;
    // Start-difference boxes "<--" and "-->": unchecked by the align command.
    bool CB_Larg_E = false;
    bool CB_Larg_D = false;
    // Polling switches "Ler E", "Ler D".
    bool CB_Ativa_Contagem_Esq = false;
    bool CB_Ativa_Contagem_Dir = false;

    // LED group: scoreboard content switches, all on.
    bool CB_PlacarM_R = true;
    bool CB_PlacarM_60P = true;
    bool CB_PlacarM_100m = true;
    bool CB_PlacarM_201m = true;
    bool CB_PlacarM_302m = true;
    bool CB_PlacarM_402m = true;
    bool CB_PlacarM_Soma = true;
    // Digit edits BT1..BT6, BV1..BV3 of lane A, then of lane B; an empty text is an empty edit.
    std::array<QString, 9> ledA{" ", " ", " ", " ", " ", " ", " ", " ", " "};
    std::array<QString, 9> ledB{" ", " ", " ", " ", " ", " ", " ", " ", " "};

    // Set once any command has gone out: carried by the poll and the LED frame.
    bool commandSent = false;

    // The option of a control, by the control's name; null for an unknown name.
    bool *check(const QString &name);
    int *spin(const QString &name);
    QString *edit(const QString &name);
    static const QStringList &checkNames();
    static const QStringList &spinNames();
    static const QStringList &editNames();
};
