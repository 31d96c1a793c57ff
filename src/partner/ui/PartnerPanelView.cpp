/*
 * Builds the partner console panel as a hidden widget and keeps its controls in step with
 * PartnerPanel and ConsoleDisplay. Each control takes an object name from the tables below, and
 * those names are the keys. bindModel finds the named check boxes, spin boxes and line edits to
 * load and save the model, and applyColor finds the named widget for each colour change. attach
 * inserts the view into the main window, hooks double clicks on the lane headings to show or hide
 * it, and forwards the window's partner buttons to the view's signals.
 */
#include "partner/ui/PartnerPanelView.h"

#include "common/LogList.h"
#include "common/Text.h"
#include "console/ui/LampWidget.h"
#include "partner/PartnerPanel.h"
#include "race/ConsoleDisplay.h"

#include <QAbstractButton>
#include <QBoxLayout>
#include <QCheckBox>
#include <QEvent>
#include <QFont>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

#include <tuple>

namespace {


// Sets the object name and returns the same pointer, so a widget can be created, named and placed
// in one expression.
template <typename W>
W *named(W *w, const QString &name)
{
    w->setObjectName(name);
    return w;
}

// One check box: its object name, its caption and an optional tooltip, where null means no
// tooltip.
struct Box { const char *name; const char *caption; const char *hint; };

// buildOptions lays these out two per row, in this order.
const Box kBoxes[] = {
    {"CB_Dragster", "Modo Pró", "3 amarelas juntas"},
    {"CB_Larg_Aut", "Largada Automática", nullptr},
    {"CB_Mostra_Larg_Aut", "Mostra Cnt. Larg. no Painel", nullptr},
    {"CB_Mostra_Pl_PR", "Mostra Pista+Reação", "Mostra Pista+Reação antes"},
    {"CB_Mostra_Pl_Alternado", "Mostra Alternando", "Alterna Tempo de  Pista com e sem Reação"},
    {"CB_Pista_Fechada", "Pista Fechada", "Pisca Vermelhos"},
    {"CB_Pisca_Painel_Venc", "Pisca Vencedor no Painel", nullptr},
    {"CB_Hab_Fot1", "Hab. Fot. 1 da Largada", "Habilita Fotocélula Pré-Stage"},
    {"CB_Hab_Fot3", "Hab. Fot. 3 da Largada", "Habilita Fotocélula Guar Beam"},
    {"CB_Conta_Fot3", "Conta Tempo pela Fotoc. 3", "Começa a contar tempo pela Fotocélula 3."},
    {"CB_Usa_Bot_Largar", "Ativa botão de Largar no Pinheirinho", nullptr},
    {"CB_Modo_Listas", "Modo Lista ( Áreas )", nullptr},
    {"CB_Painel_Listras", "Mostra '===' na Velocidade", nullptr},
    {"CB_10m", "10m", "Distância entre Fotoc. Velocidade Final"},
    {"CB_20m", "20m", "Distância entre Fotoc. Velocidade Final"},
    {"CB_RET", "Pisca Esq. T", nullptr},
    {"CB_REV", "Pisca Esq. V", nullptr},
    {"CB_RDT", "Pisca Dir. T", nullptr},
    {"CB_RDV", "Pisca Dir. V", nullptr},
    {"CB_Larg_E", "<--", nullptr},
    {"CB_Larg_D", "-->", nullptr},
    {"CB_Ativa_Contagem_Esq", "Ler E", nullptr},
    {"CB_Ativa_Contagem_Dir", "Ler D", nullptr},
};

// One spin box with its label, optional tooltip, range and step.
struct Spin { const char *name; const char *label; const char *hint; int min, max, step; };

const Spin kSpins[] = {
    {"SE_Cadencia", "Cadência", "Tempo em Milésimos de seg. para cadências", 100, 1000, 50},
    {"SE_Tmp_Alinhar", "Largada em mS", "Tempo em Milisegundos das Lãmpadas Amarelas", 500, 9000, 500},
    {"SEd_Esp_Largar", "Tmp. após Stage", "Deixar em 0 ara Desativar", 0, 10, 1},
    {"TempEspera", "TimeOut:", nullptr, 100, 2000, 50},
};

// A read-only label: its base object name, the caption placed beside it and its starting text.
struct Field { const char *base; const char *caption; const char *initial; };

const Field kFields[] = {
    {"Lb_Reacao", "< Reação >", "00,000"},        {"Lb_Tmp_F4", "< 60 FT (18,29 m) >", "00,000"},
    {"Lb_Tmp_F5", "< 330 FT (100,58 m) >", "00,000"}, {"Lb_Tmp_F6", "< Vel. 201m >", "000"},
    {"Lb_Tmp_F7", "< 660 FT (201,17 m) >", "00,000"}, {"Lb_Tmp_F8", "< 990 FT (301,75 m) >", "00,000"},
    {"Lb_Tmp_F9", "< Vel. Final >", "000"},         {"Lb_Tmp_F10", "< Vel. Final 2 >", "000"},
    {"Lb_Tmp_F11", "< 1320 FT (402,34 m) >", "00,000"}, {"Lb_Tmp_F12", "< Final 2 (402,34 m) >", "00,000"},
};

} // namespace

PartnerPanelView::PartnerPanelView(PartnerPanel &panel, ConsoleDisplay &display, LogList &txLog, LogList &rxLog,
                                   QWidget *parent)
    : QWidget(parent), m_panel(panel)
{
    setObjectName(Text::lit("pnlKelvitron"));
    auto *column = new QVBoxLayout(this);
    auto *row = new QHBoxLayout;
    // The columns run left lane, options, right lane and LED panel, with the debug logs below
    // them.
    row->addWidget(buildLane('E'));
    row->addWidget(buildOptions());
    row->addWidget(buildLane('D'));
    row->addWidget(buildLeds());
    column->addLayout(row);
    column->addWidget(buildDebugLists(txLog, rxLog));
    // Binding runs after every control exists, because bindModel finds the controls by searching
    // the children.
    bindModel();
    connect(&display, &ConsoleDisplay::colorChanged, this, &PartnerPanelView::applyColor);
    // The view starts hidden. A double click on a watched heading shows it.
    hide();
}

QWidget *PartnerPanelView::buildOptions()
{
    auto *group = named(new QGroupBox(Text::lit("Painel de Largada"), this), Text::lit("GroupBox9"));
    auto *grid = new QGridLayout(group);
    int r = 0;
    for (const Spin &s : kSpins) {
        grid->addWidget(new QLabel(Text::lit(s.label), group), r, 0);
        auto *spin = named(new QSpinBox(group), Text::lit(s.name));
        spin->setRange(s.min, s.max);
        spin->setSingleStep(s.step);
        if (s.hint)
            spin->setToolTip(Text::lit(s.hint));
        grid->addWidget(spin, r++, 1);
    }
    // The check boxes fill two columns: col alternates between 0 and 1, and the row advances after
    // column 1. For the 23 boxes, the last box sits alone at column 0 with col left at 1, so
    // adding col steps past that half-filled row.
    int col = 0;
    for (const Box &b : kBoxes) {
        auto *box = named(new QCheckBox(Text::lit(b.caption), group), Text::lit(b.name));
        if (b.hint)
            box->setToolTip(Text::lit(b.hint));
        grid->addWidget(box, r, col);
        col = 1 - col;
        r += col == 0;
    }
    r += col;
    // Each radio button spans both columns of its own row.
    const char *radios[][2] = {{"RB_Pista_200", "660 FT (201,17 m)"}, {"RB_Pista_300", "990 FT (301,75 m)"},
                               {"RB_Pista_400", "1320 FT (402,34 m)"}};
    for (const auto &rb : radios)
        grid->addWidget(named(new QRadioButton(Text::lit(rb[1]), group), Text::lit(rb[0])), r++, 0, 1, 2);
    for (const char *lane : {"E", "D"}) {
        auto *cells = new QHBoxLayout;
        cells->addWidget(new QLabel(Text::lit(lane), group));
        for (const char *f : {"F4", "F5", "F6", "F7", "F8", "F9", "F11"}) {
            const QString caption = QLatin1String(f) == QLatin1String("F11") ? Text::lit("F11(1)") : Text::lit(f);
            // Names follow CB_Ativa_<cell>_<lane>, so F11 on the left becomes CB_Ativa_F11_E. Only
            // the F11 caption differs from its cell name.
            cells->addWidget(named(new QCheckBox(caption, group), Text::lit("CB_Ativa_") + Text::lit(f) + Text::lit("_") + Text::lit(lane)));
        }
        grid->addLayout(cells, r++, 0, 1, 2);
    }
    auto *reads = new QHBoxLayout;
    auto *left = named(new QPushButton(Text::lit("Lê Esq."), group), Text::lit("SB_LerTempos_Esq"));
    auto *right = named(new QPushButton(Text::lit("Lê Dir."), group), Text::lit("SB_LerTempos_Dir"));
    connect(left, &QPushButton::clicked, this, &PartnerPanelView::readLeftClicked);
    connect(right, &QPushButton::clicked, this, &PartnerPanelView::readRightClicked);
    reads->addWidget(left);
    reads->addWidget(right);
    grid->addLayout(reads, r++, 0, 1, 2);
    auto *shared = new QHBoxLayout;
    // These labels are shared by both lanes, so their names carry no side suffix.
    for (const Field &f : {Field{"Lb_Dif_Chegada", "Dif. Chegada", "00,000"}, Field{"Lb_Vencedor", "Vencedor", "0"},
                           Field{"Lb_Dif_Larg", "Dif. Largada", "00,000"}}) {
        shared->addWidget(new QLabel(Text::lit(f.caption), group));
        shared->addWidget(named(new QLabel(Text::lit(f.initial), group), Text::lit(f.base)));
    }
    grid->addLayout(shared, r, 0, 1, 2);
    return group;
}

QWidget *PartnerPanelView::buildLane(char side)
{
    const QString s = QString(QLatin1Char(side));
    // The suffix is appended to every per-lane name, so Lb_Tmp_F4 on side 'E' becomes Lb_Tmp_F4_E.
    const QString u = Text::lit("_") + s;
    auto *group = new QGroupBox(side == 'E' ? Text::lit("Esquerda") : Text::lit("Direita"), this);
    auto *grid = new QGridLayout(group);
    int r = 0;
    for (const Field &f : kFields) {
        grid->addWidget(new QLabel(Text::lit(f.caption), group), r, 0);
        grid->addWidget(named(new QLabel(Text::lit(f.initial), group), Text::lit(f.base) + u), r++, 1);
    }
    const Field marks[] = {{"Lb_Reac_N", "Sinal", "_"}, {"LB_Queim", "Queima", "_"}, {"LB_Fot", "Fotocélula", ""},
                           {"Ed_Veloc", "Velocidade", "0"}};
    for (const Field &f : marks) {
        auto *caption = new QLabel(Text::lit(f.caption), group);
        // The left side's red-light caption is the one the language table names.
        if (side == 'E' && QLatin1String(f.base) == QLatin1String("LB_Queim"))
            caption->setObjectName(Text::lit("Label298"));
        grid->addWidget(caption, r, 0);
        grid->addWidget(named(new QLabel(Text::lit(f.initial), group), Text::lit(f.base) + u), r++, 1);
    }
    grid->addWidget(new QLabel(Text::lit("Pista + Reação"), group), r, 0);
    // The sum labels take whole names per side instead of the suffix.
    grid->addWidget(named(new QLabel(Text::lit("00,000"), group), side == 'E' ? Text::lit("Soma_Esq") : Text::lit("Soma_Dir")), r++, 1);
    grid->addWidget(named(new QLabel(Text::lit(" "), group), Text::lit("Lb_Lado_Venc") + u), r, 0);
    grid->addWidget(named(new QLineEdit(group), side == 'E' ? Text::lit("MEd_Tempo_LE") : Text::lit("MEd_Tempo_LD")), r++, 1);
    // A Mem_Rasc label is coloured through its background in applyColor, so it has a minimum
    // height and fills its background.
    auto *memo = named(new QLabel(group), Text::lit("Mem_Rasc") + u);
    memo->setMinimumHeight(24);
    memo->setAutoFillBackground(true);
    grid->addWidget(memo, r++, 0, 1, 2);
    // The lane's tree picture.
    auto *tree = new QVBoxLayout;
    // The side letter is appended with no underscore, so LStg_1 becomes LStg_1E and LVrd_ becomes
    // LVrd_E.
    const char *lamps[] = {"LPStg_1", "LPStg_2", "LStg_1", "LStg_2", "LAmr_1", "LAmr_2", "LAmr_3", "LVrd_", "LVrm_"};
    for (const char *l : lamps)
        tree->addWidget(new LampWidget(Text::lit(l) + s, QColor(192, 192, 192), 14, group));
    // The tree occupies column 2 across every row built above.
    grid->addLayout(tree, 0, 2, r, 1);
    return group;
}

QWidget *PartnerPanelView::buildLeds()
{
    auto *group = named(new QGroupBox(Text::lit("Painéis de LEds"), this), Text::lit("GB_Entrada_Placar"));
    auto *box = new QVBoxLayout(group);
    auto *test = named(new QGroupBox(Text::lit("Teste do Painel Numérico de LEDs"), group), Text::lit("GroupBox13"));
    auto *grid = new QGridLayout(test);
    grid->addWidget(new QLabel(Text::lit("Min"), test), 0, 1);
    grid->addWidget(new QLabel(Text::lit("Segundos"), test), 0, 2, 1, 2);
    grid->addWidget(new QLabel(Text::lit("Milésimos"), test), 0, 4, 1, 3);
    grid->addWidget(new QLabel(Text::lit("Velocidade"), test), 0, 7, 1, 3);
    int r = 1;
    for (const char *lane : {"E", "D"}) {
        grid->addWidget(new QLabel(Text::lit(lane), test), r, 0);
        for (int i = 0; i < 9; ++i) {
            // The first six edits are named Ed_BT1 to Ed_BT6 and the last three Ed_BV1 to Ed_BV3,
            // with the lane letter appended. For i equal to 6, i - 5 gives 1, so the name is
            // Ed_BV1E on the left.
            const QString name = i < 6 ? Text::lit("Ed_BT%1%2").arg(i + 1).arg(Text::lit(lane)) : Text::lit("Ed_BV%1%2").arg(i - 5).arg(Text::lit(lane));
            auto *edit = named(new QLineEdit(test), name);
            edit->setMaxLength(1);
            edit->setFixedWidth(24);
            grid->addWidget(edit, r, i + 1);
        }
        ++r;
    }
    auto *send = named(new QPushButton(Text::lit("Enviar"), test), Text::lit("But_Env_Placar"));
    connect(send, &QPushButton::clicked, this, &PartnerPanelView::ledSendClicked);
    // The send button spans the lane-label column and all nine digit columns.
    grid->addWidget(send, r, 0, 1, 10);
    box->addWidget(test);
    for (const Box &b : {Box{"CB_PlacarM_R", "Mostra Reação", nullptr}, Box{"CB_PlacarM_60P", "Mostra 60 Pés", nullptr},
                         Box{"CB_PlacarM_100m", "Mostra 100m", nullptr}, Box{"CB_PlacarM_201m", "Mostra 201m", nullptr},
                         Box{"CB_PlacarM_302m", "Mostra 302m", nullptr}, Box{"CB_PlacarM_402m", "Mostra 402m", nullptr},
                         Box{"CB_PlacarM_Soma", "Mostra Soma ( P+R )", nullptr}})
        box->addWidget(named(new QCheckBox(Text::lit(b.caption), group), Text::lit(b.name)));
    // The spare height goes below the boxes, not between the test rows.
    box->addStretch(1);
    return group;
}

QWidget *PartnerPanelView::buildDebugLists(LogList &txLog, LogList &rxLog)
{
    auto *lists = new QWidget(this);
    auto *row = new QHBoxLayout(lists);
    row->setContentsMargins(0, 0, 0, 0);
    const std::tuple<LogList *, QString, const char *> memos[] = {{&txLog, txListName(), "lime"},
                                                                   {&rxLog, rxListName(), "blue"}};
    for (const auto &[log, name, color] : memos) {
        auto *memo = named(new QPlainTextEdit(lists), name);
        memo->setReadOnly(true);
        // The view trims old lines at the same limit the log keeps.
        memo->setMaximumBlockCount(log->maxLines());
        memo->setFont(QFont(Text::lit("Courier New")));
        memo->setStyleSheet(Text::lit("color:%1;").arg(Text::lit(color)));
        // Lines already logged are copied first. After that, new lines append and a clear empties
        // the view.
        for (const QString &line : log->lines())
            memo->appendPlainText(line);
        connect(log, &LogList::lineAdded, memo, &QPlainTextEdit::appendPlainText);
        connect(log, &LogList::cleared, memo, &QPlainTextEdit::clear);
        row->addWidget(memo);
    }
    return lists;
}

void PartnerPanelView::bindModel()
{
    for (auto *box : findChildren<QAbstractButton *>()) {
        // Non-checkable buttons and check boxes not listed in checkNames are left unbound.
        if (!box->isCheckable() || !PartnerOptions::checkNames().contains(box->objectName()))
            continue;
        // The value is loaded before the connection is made, so loading does not write it straight
        // back to the model.
        box->setChecked(m_panel.isChecked(box->objectName()));
        connect(box, &QAbstractButton::toggled, this, [this, box](bool on) { m_panel.setChecked(box->objectName(), on); });
    }
    // Every spin box is bound, with no name check against the model.
    for (auto *spin : findChildren<QSpinBox *>()) {
        spin->setValue(m_panel.value(spin->objectName()));
        connect(spin, &QSpinBox::valueChanged, this, [this, spin](int v) { m_panel.setValue(spin->objectName(), v); });
    }
    for (auto *edit : findChildren<QLineEdit *>()) {
        if (!PartnerOptions::editNames().contains(edit->objectName()))
            continue;
        edit->setText(m_panel.editText(edit->objectName()));
        // textEdited fires only on user edits, not on setText, so a change pushed from the model
        // does not echo back to it.
        connect(edit, &QLineEdit::textEdited, this,
                [this, edit](const QString &t) { m_panel.setEditText(edit->objectName(), t); });
    }
    connect(&m_panel, &PartnerPanel::checkedChanged, this, [this](const QString &name, bool on) {
        // A control is written only when its value differs, so an unchanged value emits nothing
        // back toward the model.
        if (auto *b = findChild<QAbstractButton *>(name); b && b->isChecked() != on)
            b->setChecked(on);
    });
    connect(&m_panel, &PartnerPanel::valueChanged, this, [this](const QString &name, int v) {
        if (auto *s = findChild<QSpinBox *>(name); s && s->value() != v)
            s->setValue(v);
    });
    connect(&m_panel, &PartnerPanel::editTextChanged, this, [this](const QString &name, const QString &t) {
        if (auto *e = findChild<QLineEdit *>(name); e && e->text() != t)
            e->setText(t);
    });
}

void PartnerPanelView::applyColor(const QString &name, const QColor &color)
{
    QWidget *w = findChild<QWidget *>(name);
    // A name with no matching child is ignored.
    if (!w || qobject_cast<LampWidget *>(w))
        return; // lamps are painted by the window's binder
    // A memo takes the colour as its background and any other widget as its text colour. An
    // invalid colour clears the style sheet.
    if (name.startsWith(QLatin1String("Mem_Rasc")))
        w->setStyleSheet(color.isValid() ? Text::lit("background:%1;").arg(color.name()) : QString());
    else
        w->setStyleSheet(color.isValid() ? Text::lit("color:%1;").arg(color.name()) : QString());
}

PartnerPanelView *PartnerPanelView::attach(QMainWindow &window, PartnerPanel &panel, ConsoleDisplay &display,
                                           LogList &txLog, LogList &rxLog)
{
    QWidget *central = window.centralWidget();
    auto *view = new PartnerPanelView(panel, display, txLog, rxLog, central);
    view->m_window = &window;
    // The view goes before Memo1 in a box layout, or at the end when Memo1 is absent. With any
    // other layout the view is parented to the central widget but not placed in a layout.
    if (auto *box = qobject_cast<QBoxLayout *>(central->layout())) {
        const int memo = box->indexOf(central->findChild<QWidget *>(Text::lit("Memo1")));
        box->insertWidget(memo < 0 ? box->count() : memo, view);
    }
    // Lane A's heading or panel shows the partner console, lane B's hides it.
    for (const char *heading : {"Label17", "Label39", "pnlPistaA", "pnlPistaB"})
        if (QWidget *w = window.findChild<QWidget *>(Text::lit(heading)))
            w->installEventFilter(view);
    // Buttons the window lacks are skipped. The others are connected to the view's signals of the
    // same purpose.
    const std::pair<const char *, void (PartnerPanelView::*)()> buttons[] = {
        {"SB_Zerar", &PartnerPanelView::zerarClicked},
        {"SB_Alinhar", &PartnerPanelView::alinharClicked},
        {"SB_Largar", &PartnerPanelView::largarClicked},
        {"btnLerDados", &PartnerPanelView::lerDadosClicked},
    };
    for (const auto &[name, signal] : buttons)
        if (auto *b = window.findChild<QAbstractButton *>(Text::lit(name)))
            connect(b, &QAbstractButton::clicked, view, signal);
    return view;
}

bool PartnerPanelView::eventFilter(QObject *watched, QEvent *event)
{
    // Only double clicks are handled. Every other event passes on to the base filter.
    if (event->type() == QEvent::MouseButtonDblClick) {
        const QString name = watched->objectName();
        // Handled here, so a heading's double click does not reach its panel a second time.
        if (name == QLatin1String("Label17") || name == QLatin1String("pnlPistaA")) {
            setShown(true);
            return true;
        }
        if (name == QLatin1String("Label39") || name == QLatin1String("pnlPistaB")) {
            setShown(false);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void PartnerPanelView::setShown(bool shown)
{
    setVisible(shown);
    // The console's own logs (Memo1, Memo2) have no other way onto the screen.
    if (m_window)
        for (const char *memo : {"Memo1", "Memo2"})
            if (QWidget *w = m_window->findChild<QWidget *>(Text::lit(memo)))
                w->setVisible(shown);
    // Each show or hide is reported as a debug line.
    emit debugLine(shown ? Text::lit("Painel Kelvitron visível") : Text::lit("Painel Kelvitron oculto"));
}
