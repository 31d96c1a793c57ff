/*
 * Keeps the console's fixed captions in three languages and answers lookups by control name or by
 * console state. The caption rows sit in one constexpr array that find() scans in order, and every
 * text() overload goes through pick(), which chooses the language column and falls back to
 * Portuguese. The state captions live in a separate small table keyed by StateCaption. The
 * state-driven, control-less and live target names are plain lists built again on each call; they
 * are kept apart from the rows so the applier sets only fixed texts.
 */
#include "i18n/CaptionTable.h"

#include <algorithm>

namespace CaptionTable {

namespace {
// Short aliases keep each row's final origin column brief; G marks a row whose three texts all
// come from the specified table.
constexpr Origin G = Origin::Given;
// Spanish and English written here: the specified table gives these rows in Portuguese only.
constexpr Origin W = Origin::Written;

// Portuguese is the window's initial text (except "Nova" and "Cancelar", named without their
// keys). Texts are kept character for character, key hints and trailing blanks included.
constexpr Caption kRows[] = {
    {"TfrmPrincipal", "ZAK & Kelvitron Cronometragem", "ZAK & Kelvitron Cronometraje", "ZAK & Kelvitron Timing System", G},
    // Lanes and times
    {"Label17", "PISTA A (ESQUERDA)", "PISTA A (IZQUIERDA)", "LANE A (LEFT)", G},
    {"Label39", "PISTA B (DIREITA)", "PISTA B (DERECHA)", "LANE B (RIGHT)", G},
    {"Label21", "BATERIA", "SERIE", "HEAT", G},
    // Lane B's heat caption, alike.
    {"Label29", "BATERIA", "SERIE", "HEAT", W},
    {"Label10", "Mata-Mata", "Eliminación", "Elimination", G},
    {"lblReacao", "Reação", "Reacción", "Reaction", G},
    {"lbl60", "60Pés", "60 Pies", "60 Feet", G},
    {"lbl50m", "Parcial01", "Parcial 01", "Split 01", G},
    {"lbl100m", "Parcial02", "Parcial 02", "Split 02", G},
    {"lblPista", "Pista", "Pista", "Track", W},
    {"lblChegada", "SOMA", "SUMA", "SUM", G},
    {"lblJeep", "Versão JEEP", "Versión JEEP", "JEEP Version", W},
    {"lblWhatps", "WhatsApp", "WhatsApp", "WhatsApp", W},
    // Tool bar
    {"btnNova", "Nova", "Nuevo", "New", G},
    {"btnCancelar", "Cancelar", "Cancelar", "Cancel", W},
    {"btnSalvar", "Finalizar (F4)", "Finalizar (F4)", "Finish (F4)", G},
    {"btnTrocaPista", "Inverter", "Invertir", "Invert", W},
    {"btnAlinhar", "Check(F5)", "Check(F5)", "Check(F5)", W},
    {"btnLargada", "Largada", "Salida", "Start", G},
    {"btnLerDados", "Ler Dados(F5)", "Leer Datos(F5)", "Read Data(F5)", G},
    {"SB_Zerar", "Zerar(F6)", "Reiniciar(F6)", "Reset(F6)", G},
    {"SB_Alinhar", "Alinhar(F7)", "Alinear(F7)", "Align(F7)", G},
    {"SB_Largar", "Largada(F8)", "Salida(F8)", "Start(F8)", G},
    {"ToolButton1", "Fechar", "Cerrar", "Close", G},
    {"btnTicket", "Ticket ", "Ticket ", "Ticket ", W},
    {"btnExportWeb", "Web", "Web", "Web", W},
    {"btnMiniPlacar", "Placar TV", "Pantalla TV", "TV Scoreboard", G},
    {"btnContagem", "Cronometro", "Cronómetro", "Countdown", W},
    // Partner controller panel
    {"GroupBox9", "Painel de Largada", "Panel de Salida", "Start Tree", G},
    {"CB_Pista_Fechada", "Pista Fechada", "Pista Cerrada", "Track Closed", G},
    {"CB_Dragster", "Modo Pró", "Modo Pro", "Pro Mode", G},
    {"CB_Larg_Aut", "Largada Automática", "Salida Automática", "Auto Start", W},
    {"CB_Mostra_Larg_Aut", "Mostra Cnt. Larg. no Painel", "Muestra Cnt. Salida en Panel", "Show Start Count on Panel", W},
    {"CB_Mostra_Pl_PR", "Mostra Pista+Reação", "Muestra Pista+Reacción", "Show Track+Reaction", W},
    {"CB_Mostra_Pl_Alternado", "Mostra Alternando", "Muestra Alternando", "Show Alternating", W},
    {"CB_Pisca_Painel_Venc", "Pisca Vencedor no Painel", "Parpadea Ganador en el Panel", "Flash Winner on Panel", W},
    {"CB_Hab_Fot1", "Hab. Fot. 1 da Largada", "Hab. Fot. 1 de Salida", "Enable Start Cell 1", W},
    {"CB_Hab_Fot3", "Hab. Fot. 3 da Largada", "Hab. Fot. 3 de Salida", "Enable Start Cell 3", W},
    {"CB_Conta_Fot3", "Conta Tempo pela Fotoc. 3", "Cuenta Tiempo por Fotoc. 3", "Time from Cell 3", W},
    {"CB_Usa_Bot_Largar", "Ativa botão de Largar no Pinheirinho", "Activa Botón de Salida en el Árbol", "Start Button on Tree", W},
    {"CB_Modo_Listas", "Modo Lista ( Áreas )", "Modo Lista ( Áreas )", "List Mode ( Areas )", W},
    {"Label298", "Queima", "Quema", "Red Light", G},
    {"GroupBox13", "Teste do Painel Numérico de LEDs", "Prueba del Panel Numérico de LEDs", "LED Number Panel Test", W},
    {"But_Env_Placar", "Enviar", "Enviar", "Send", W},
    // Menus
    {"Cadastros1", "Cadastros", "Registros", "Registrations", G},
    {"Veiculos1", "Veiculos", "Vehículos", "Vehicles", W},
    {"Categorias1", "Categorias", "Categorías", "Categories", W},
    {"MataMataClass1", "Mata-Mata Class", "Eliminación Clasif.", "Elimination Places", W},
    {"MataMata1", "Mata-Mata", "Eliminación", "Elimination", W},
    {"Eventos1", "Eventos", "Eventos", "Events", W},
    {"Campeonatos1", "Campeonatos", "Campeonatos", "Championships", W},
    {"Desclassificar1", "Ajustes Piloto", "Ajustes Piloto", "Driver Adjustments", W},
    {"Organizador1", "Dados Equip.", "Datos Equipo", "Equipment Data", W},
    {"Relatorios1", "Relatorios", "Reportes", "Reports", G},
    {"Classificao1", "Classificação", "Clasificación", "Classification", W},
    {"ClassificaoporVelocidade1", "Classificação por Velocidade", "Clasificación por Velocidad", "Classification by Speed", W},
    {"emposdoPiloto1", "Tempos do Piloto", "Tiempos del Piloto", "Driver Times", W},
    {"ResultadodeTempos1", "Tempos Treinos", "Tiempos Entrenamientos", "Practice Times", W},
    {"PilotosportegoriaC1", "Pilotos por Categoria", "Pilotos por Categoría", "Drivers by Category", W},
    {"ImprimirCategorias1", "Imprimir Categorias", "Imprimir Categorías", "Print Categories", W},
    {"RankLargadas1", "Rank Largadas", "Ranking Salidas", "Start Ranking", W},
    {"temposJeep1", "Tempos Jeep", "Tiempos Jeep", "Jeep Times", W},
    {"odosResultados1", "Todos Resultados", "Todos los Resultados", "All Results", W},
    {"Melhores1", "Melhores", "Mejores", "Best Times", W},
    {"Desclassificaes1", "Desclassificações", "Descalificaciones", "Disqualifications", W},
    {"SepararPilotosporTempo1", "Separar Pilotos por Tempo", "Separar Pilotos por Tiempo", "Separate Drivers by Time", W},
    {"ImagemTempoVeiculo1", "Imagem Tempo Veiculo", "Imagen Tiempo Vehículo", "Vehicle Time Image", W},
    {"ImagemTempoVideos1", "Imagem Tempo Videos", "Imagen Tiempo Videos", "Video Time Image", W},
    {"Records1", "Records", "Récords", "Records", W},
    {"ResumodoEvento1", "Resumo do Evento", "Resumen del Evento", "Event Summary", W},
    {"InformaesGerais1", "Informações Gerais", "Información General", "General Information", W},
    {"Pilotos1", "Pilotos", "Pilotos", "Drivers", W},
    {"Listas1", "Listas", "Listas", "Lists", W},
    {"Rodadas1", "Rodadas", "Rondas", "Rounds", W},
    {"SharkTank1", "Shark Tank", "Shark Tank", "Shark Tank", W},
    {"Configuraes1", "Configurações", "Configuraciones", "Settings", G},
    {"Sobre2", "Sobre", "Acerca de", "About", W},
    {"Sobre1", "Sobre", "Acerca de", "About", W},
    {"Manual1", "Manual", "Manual", "Manual", W},
    {"VerificarAtuliazao1", "Verificar Atuliazação", "Verificar Actualización", "Check Updates", G},
    // The partner debug console's switches: given, though this console has no such menu.
    {"Traduzido", "Traduzido", "Traducido", "Translated", G},
};

// Has the same three language columns as Caption but is keyed by a StateCaption instead of a
// control name, and has no origin, because these texts are rendered from the console's state
// rather than set once by name.
struct StateRow
{
    // Each of the six StateCaption values has exactly one row in kStateRows.
    StateCaption caption;
    const char *portuguese;
    const char *spanish;
    const char *english;
};

// Written here, in the words of the fixed rows ("Alinhar(F7)" is "Align(F7)" in English).
constexpr StateRow kStateRows[] = {
    {StateCaption::Check, "Check", "Check", "Check"},
    {StateCaption::Stage, "Alinhar", "Alinear", "Align"},
    {StateCaption::Abort, "Abortar", "Abortar", "Abort"},
    {StateCaption::Start, "Largada", "Salida", "Start"},
    {StateCaption::CountdownStart, "START", "INICIAR", "START"},
    {StateCaption::CountdownStop, "STOP", "PARAR", "STOP"},
};

// The strings are decoded as UTF-8 because the literals carry accented letters, as in "Reação".
// For example, English on the lblChegada row returns "SUM".
QString pick(const char *pt, const char *es, const char *en, Language language)
{
    switch (language) {
    case Language::Spanish: return QString::fromUtf8(es);
    case Language::English: return QString::fromUtf8(en);
    // Portuguese breaks out of the switch so that it, and any value outside the enum, reaches the
    // Portuguese return below.
    case Language::Portuguese: break;
    }
    return QString::fromUtf8(pt);
}
} // namespace

// CaptionApplier compares a row's target against this name to set the window title instead of
// searching the window's children.
QString windowTarget() { return QStringLiteral("TfrmPrincipal"); }

// The span views the static array directly, so callers walk the rows in table order without a
// copy.
std::span<const Caption> rows() { return kRows; }

// Scans the rows in order and returns the first whose target equals the name exactly, case
// included, or nullptr when none does. The pointer refers into the static array, so it stays valid
// for the program's life.
const Caption *find(const QString &target)
{
    // Targets are plain ASCII names, so a QLatin1String view compares them without building a
    // QString for each row.
    const auto *it = std::find_if(std::begin(kRows), std::end(kRows),
                                  [&](const Caption &row) { return target == QLatin1String(row.target); });
    return it == std::end(kRows) ? nullptr : it;
}

QString text(const Caption &row, Language language)
{
    return pick(row.portuguese, row.spanish, row.english, language);
}

// A name with no row yields an empty string rather than the name itself. For example, "Label31"
// appears only in targetsWithoutControl, so it gives an empty string.
QString text(const QString &target, Language language)
{
    const Caption *row = find(target);
    return row ? text(*row, language) : QString();
}

// Linear search over the six state rows. Because each enumerator has a row, the empty return is
// reached only for a value outside the enum.
QString text(StateCaption caption, Language language)
{
    for (const StateRow &row : kStateRows)
        if (row.caption == caption)
            return pick(row.portuguese, row.spanish, row.english, language);
    return QString();
}

// Each of these three buttons has a row in kRows, which supplies only its initial text; after that
// the console renders the button's caption from a StateCaption.
QStringList stateTargets()
{
    return {QStringLiteral("btnAlinhar"), QStringLiteral("btnLargada"), QStringLiteral("btnContagem")};
}

// A fresh list is built from literals on each call. Most of these names have no row in kRows, so
// text() returns an empty string for them.
QStringList targetsWithoutControl()
{
    return {QStringLiteral("Label31"),    QStringLiteral("Label33"),       QStringLiteral("Label32"),
            QStringLiteral("Label35"),    QStringLiteral("Label37"),       QStringLiteral("Label36"),
            QStringLiteral("Label5"),     QStringLiteral("Label18"),       QStringLiteral("Label20"),
            QStringLiteral("Label22"),    QStringLiteral("Label23"),       QStringLiteral("Label24"),
            QStringLiteral("Label25"),    QStringLiteral("Label26"),
            QStringLiteral("Label3"),     QStringLiteral("Button22"),      QStringLiteral("GroupBox16"),
            QStringLiteral("Label97"),    QStringLiteral("Label100"),      QStringLiteral("Label101"),
            QStringLiteral("Label102"),   QStringLiteral("But_Apaga"),     QStringLiteral("But_Brilho"),
            QStringLiteral("But_HoraTemp"), QStringLiteral("CB_Conta_Tempo"), QStringLiteral("CheckBox1"),
            QStringLiteral("CB_Pisca_MM"), QStringLiteral("CB_Analiza_Recorde"), QStringLiteral("GroupBox36"),
            QStringLiteral("Label150"),   QStringLiteral("Label299"),      QStringLiteral("Label294"),
            QStringLiteral("CheckBox2"),  QStringLiteral("CheckBox3"),     QStringLiteral("CheckBox4"),
            QStringLiteral("CheckBox5"),  QStringLiteral("Label38"),       QStringLiteral("Label74"),
            QStringLiteral("Label158"),   QStringLiteral("CB_Simula_Pinheiro"), QStringLiteral("Limpar1"),
            QStringLiteral("TX"),         QStringLiteral("RX"),            QStringLiteral("HEX"),
            QStringLiteral("Decimal"),    QStringLiteral("Traduzido"),     QStringLiteral("FontedoDebug1")};
}

// These labels are kept out of kRows so that CaptionApplier::apply never overwrites the live
// driver and category values with fixed text.
QStringList liveTargetsLeftOut()
{
    return {QStringLiteral("lblPilotoA"), QStringLiteral("lblCategA"), QStringLiteral("lblPilotoB"),
            QStringLiteral("lblCategB")};
}

} // namespace CaptionTable
