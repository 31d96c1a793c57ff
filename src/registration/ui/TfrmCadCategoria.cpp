/*
 * Builds the category register window: three tabs (category fields, knockout settings, records)
 * over a shared bottom strip with the start-order grid, arrow buttons and two mode groups, all on
 * CategoryEditor's session. Widgets are made through the EditWindow helpers with column names. Tab
 * switches, row drops, arrow clicks and the focus of 'Texto Placar' are forwarded to the editor.
 * The knockout order column is handled by hand as two check boxes, and the records tab looks up
 * 'Tempo Max' by object name, so the category tab must be built first.
 */
#include "registration/ui/TfrmCadCategoria.h"

#include "platform/OperatorDialogs.h"
#include "registration/ui/DropGrid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
using Case = FieldFormat::Case;
// Column shared by the two order boxes: loadOrder reads it and pick writes it.
const QString kOrdena = QStringLiteral("MATA_MATA_ORDENA");
} // namespace

TfrmCadCategoria::TfrmCadCategoria(TDM &dm, OperatorDialogs &dialogs, QWidget *parent)
    : EditWindow(QStringLiteral("TfrmCadCategoria"), QStringLiteral("Cadastro de Categorias"), parent),
      m_editor(dm, dialogs)
{
    attach(m_editor.session());
    // Extra toolbar button; its click only shows the editor's under-development message.
    QToolButton *bracket = toolButton(QStringLiteral("btnCriarMataMata"), QStringLiteral("Criar Mata-Mata"));
    buildToolBar({Button::Novo, Button::Editar, Button::Salvar, Button::Atualizar, Button::Cancelar, Button::Delete,
                  Button::Sair},
                 {bracket});
    connect(bracket, &QToolButton::clicked, this,
            [this] { session().dialogs().inform(CategoryEditor::underDevelopment()); });

    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("PageControl1"));
    // The tab order must match CategoryEditor::Tab, since currentChanged passes the index straight
    // through the cast; the category tab also has to come before the records tab, which finds
    // edtTempoMax by name.
    m_tabs->addTab(buildCategoryTab(), QStringLiteral("Categorias "));
    m_tabs->addTab(buildBracketTab(), QStringLiteral(" Mata-Mata "));
    m_tabs->addTab(buildRecordsTab(), QStringLiteral("Recordes"));
    body()->addWidget(m_tabs);
    body()->addWidget(buildBottom(), 1);

    m_editor.session().run([this] { m_editor.open(); });
    // Connected after the tabs are added, since adding the first tab to an empty QTabWidget emits
    // currentChanged(0); the int index is cast to CategoryEditor::Tab.
    connect(m_tabs, &QTabWidget::currentChanged, this,
            [this](int tab) { m_editor.showTab(CategoryEditor::Tab(tab)); });
    refreshFields();
    fitToScreen({1180, 760});
}

TfrmCadCategoria::~TfrmCadCategoria() { detach(); }

QWidget *TfrmCadCategoria::buildCategoryTab()
{
    auto *page = new QWidget(this);
    page->setObjectName(QStringLiteral("tabCategorias"));
    auto *row = new QHBoxLayout(page);
    row->setContentsMargins(12, 12, 12, 12);
    row->setSpacing(18);

    auto *form = new QGridLayout;
    form->setHorizontalSpacing(10);
    form->setVerticalSpacing(10);
    // Sigla, name and panel text are upper-cased; the two times keep what is typed.
    QLineEdit *sigla = lineField(QStringLiteral("edtSigla"), QStringLiteral("SIGLA"), QStringLiteral("Sigla:"), Case::Upper);
    QLineEdit *name =
        lineField(QStringLiteral("edtCategoria"), QStringLiteral("CATEGORIA"), QStringLiteral("Categoria:"), Case::Upper);
    QLineEdit *panel = lineField(QStringLiteral("edtTxtPainel"), QStringLiteral("TXT_PAINEL"),
                                 QStringLiteral("Texto Placar:"), Case::Upper);
    QLineEdit *minimum = lineField(QStringLiteral("edtTempoMinimo"), QStringLiteral("TEMPO_MINIMO"),
                                   QStringLiteral("Tempo Minimo:"));
    QLineEdit *maximum =
        lineField(QStringLiteral("edtTempoMax"), QStringLiteral("TEMPO_MAX"), QStringLiteral("Tempo Max:"));
    // CODIGO and ORDEM_LARGADA are read-only here; the start order is changed by the arrows and
    // drops in the bottom strip.
    QLineEdit *code = readOnlyField(QStringLiteral("edtCodigo"), QStringLiteral("CODIGO"));
    QLineEdit *order = readOnlyField(QStringLiteral("edtOrdemLargada"), QStringLiteral("ORDEM_LARGADA"));
    sigla->setMaximumWidth(110);
    panel->setMaximumWidth(110);
    form->addWidget(label(QStringLiteral("Sigla:"), sigla), 0, 0);
    form->addWidget(sigla, 0, 1);
    form->addWidget(label(QStringLiteral("CODIGO:"), code), 0, 2, Qt::AlignRight);
    form->addWidget(code, 0, 3);
    form->addWidget(label(QStringLiteral("Categoria:"), name), 1, 0);
    form->addWidget(name, 1, 1, 1, 5);
    form->addWidget(label(QStringLiteral("Texto Placar:"), panel), 2, 0);
    form->addWidget(panel, 2, 1);
    form->addWidget(label(QStringLiteral("ORDEM LARGADA: "), order), 2, 2, Qt::AlignRight);
    form->addWidget(order, 2, 3);
    form->addWidget(label(QStringLiteral("Tempo Minimo:"), minimum), 3, 0);
    form->addWidget(minimum, 3, 1);
    form->addWidget(label(QStringLiteral("Tempo Max:"), maximum), 3, 2, Qt::AlignRight);
    form->addWidget(maximum, 3, 3);
    // Column 4 and row 4 hold nothing; stretching them keeps the fields packed top-left.
    form->setColumnStretch(4, 1);
    form->setRowStretch(4, 1);
    // The fields take three parts of the width to the right column's two.
    row->addLayout(form, 3);

    auto *right = new QVBoxLayout;
    right->setSpacing(6);
    right->addWidget(radioField(QStringLiteral("rgDesclassifica"), QStringLiteral(" Desclassifica: "),
                                QStringLiteral("MIN_PISTA_TOTAL"),
                                {{QStringLiteral("Pista"), QStringLiteral("P")},
                                 {QStringLiteral("Total (R+P)"), QStringLiteral("T")}}));
    right->addWidget(radioField(QStringLiteral("rgDialAuto"), QStringLiteral(" DIAL AUTO "), QStringLiteral("DIAL_AUTO"),
                                {{QStringLiteral("SIM"), QStringLiteral("S")}, {QStringLiteral("NAO"), QStringLiteral("N")}}));
    auto *kinds = new QGroupBox(QStringLiteral(" Tipo de Categoria "), this);
    kinds->setObjectName(QStringLiteral("gbTipoCategoria"));
    auto *kindGrid = new QGridLayout(kinds);
    kindGrid->setContentsMargins(10, 4, 10, 6);
    // Pairs of caption and column name; the column also builds the box's object name, so
    // SEPARA_AUTO gives chkSEPARA_AUTO.
    const QList<QPair<const char *, const char *>> flags{{"Shark Tank", "SHARKTANK"}, {"Lista", "LISTA"},
                                                         {"Treino", "TREINO"},         {"OnTarget", "NA_MOSCA"},
                                                         {"Mata-Mata", "MATA_MATA"},   {"Separação Auto", "SEPARA_AUTO"}};
    // Laid out two per row: index i goes to row i/2, column i%2, so index 5 lands at (2, 1).
    for (int i = 0; i < flags.size(); ++i) {
        const QString column = QString::fromLatin1(flags.at(i).second);
        // Captions go through fromUtf8 because 'Separação Auto' is not plain ASCII; the column
        // names are.
        QCheckBox *box = checkField(QStringLiteral("chk") + column, QString::fromUtf8(flags.at(i).first), column);
        kindGrid->addWidget(box, i / 2, i % 2);
    }
    // Cell (2, 1) is the sixth entry, the SEPARA_AUTO box; reordering flags would move this
    // tooltip to another box.
    kindGrid->itemAtPosition(2, 1)->widget()->setToolTip(
        QStringLiteral("A categoria entra na separação automática de pilotos por tempo"));
    right->addWidget(kinds);
    right->addStretch(1);
    row->addLayout(right, 2);

    // Enter runs from sigla to name, panel text, minimum and maximum; from the read-only CODIGO or
    // ORDEM_LARGADA it goes to the name, and maximum is the field set to save.
    setEnterOrder({sigla, name, panel, minimum, maximum});
    setEnterJump(code, name);
    setEnterJump(order, name);
    setEnterSaves(maximum);
    return page;
}

QLabel *TfrmCadCategoria::currentCategoryLabel(const QString &name)
{
    // A new label per call, so each tab gets its own copy, kept in step by bindCustom.
    auto *shown = new QLabel(this);
    shown->setObjectName(name);
    shown->setProperty("role", QStringLiteral("current"));
    bindCustom(shown, [this, shown] {
        const QString code = session().text(QStringLiteral("SIGLA"));
        const QString title = session().text(QStringLiteral("CATEGORIA"));
        // Shows 'SIGLA - CATEGORIA', or nothing when both are empty; with SIGLA 'ABC' and no name
        // it shows 'ABC - '.
        shown->setText(code.isEmpty() && title.isEmpty() ? QString() : code + QStringLiteral(" - ") + title);
    });
    return shown;
}

QWidget *TfrmCadCategoria::buildBracketTab()
{
    auto *page = new QWidget(this);
    page->setObjectName(QStringLiteral("tabMataMata"));
    auto *form = new QGridLayout(page);
    form->setContentsMargins(12, 12, 12, 12);
    form->setHorizontalSpacing(10);
    form->setVerticalSpacing(12);
    form->addWidget(currentCategoryLabel(QStringLiteral("lblCategoriaMataMata")), 0, 0, 1, 3);
    // Offers the sizes 4, 8, 16 and 32 for MATA_MATA_QUANT.
    QComboBox *size = choiceField(QStringLiteral("cbQuant"), QStringLiteral("MATA_MATA_QUANT"),
                                  {QStringLiteral("4"), QStringLiteral("8"), QStringLiteral("16"), QStringLiteral("32")});
    size->setMinimumWidth(90);
    form->addWidget(label(QStringLiteral("Quant: "), size), 1, 0);
    form->addWidget(size, 1, 1, Qt::AlignLeft);

    // Plain check boxes rather than checkField, because both map onto the single column
    // MATA_MATA_ORDENA through the lambdas below.
    auto *byPlace = new QCheckBox(QStringLiteral("Posição"), this);
    byPlace->setObjectName(QStringLiteral("chkPosicao"));
    auto *byDraw = new QCheckBox(QStringLiteral("Sorteio"), this);
    byDraw->setObjectName(QStringLiteral("chkSorteio"));
    auto *orderBox = new QWidget(this);
    auto *orderRow = new QHBoxLayout(orderBox);
    orderRow->setContentsMargins(0, 0, 0, 0);
    orderRow->addWidget(byPlace);
    orderRow->addWidget(byDraw);
    orderRow->addStretch(1);
    // One column, two boxes: ticking one clears the other.
    auto loadOrder = [this, byPlace, byDraw] {
        // P ticks Posição, S ticks Sorteio, and any other value, null included, leaves both clear.
        const QString v = session().value(kOrdena).toString();
        byPlace->setChecked(v == QLatin1String("P"));
        byDraw->setChecked(v == QLatin1String("S"));
    };
    // Both boxes reload through the same function, so a refresh of either binding sets both.
    bindCustom(byPlace, loadOrder);
    bindCustom(byDraw, loadOrder);
    // pick returns one click handler per value; the string literal it captures lives for the whole
    // program.
    auto pick = [this, loadOrder](const char *value) {
        return [this, loadOrder, value](bool on) {
            // Ticking stores the box's letter and unticking stores a null value; loadOrder then
            // redraws both, so ticking Sorteio while Posição is on stores S and clears Posição.
            session().setValue(kOrdena, on ? QVariant(QString::fromLatin1(value)) : QVariant());
            loadOrder();
        };
    };
    connect(byPlace, &QCheckBox::clicked, this, pick("P"));
    connect(byDraw, &QCheckBox::clicked, this, pick("S"));
    form->addWidget(label(QStringLiteral("Ordenado por: ")), 2, 0);
    form->addWidget(orderBox, 2, 1);

    // Stores CATEG_PAI, choosing from the editor's parents() list by its CATEGORIA text.
    QComboBox *parentBox = lookupField(QStringLiteral("cbCatPai"), QStringLiteral("CATEG_PAI"), m_editor.parents(),
                                       QStringLiteral("CATEGORIA"));
    parentBox->setMinimumWidth(320);
    form->addWidget(label(QStringLiteral("Cat. Pai:"), parentBox), 3, 0);
    form->addWidget(parentBox, 3, 1, Qt::AlignLeft);
    form->setColumnStretch(2, 1);
    form->setRowStretch(4, 1);
    return page;
}

QWidget *TfrmCadCategoria::buildRecordsTab()
{
    auto *page = new QWidget(this);
    page->setObjectName(QStringLiteral("tabRecordes"));
    auto *form = new QGridLayout(page);
    form->setContentsMargins(12, 12, 12, 12);
    form->setHorizontalSpacing(10);
    form->setVerticalSpacing(8);
    QList<QWidget *> fields;
    // Builds one record's name, time and date fields in two rows starting at row. The suffix names
    // both widget and column, as in RECORD_PILOTO_ANT, while the date column is passed whole
    // because its name doesn't follow that pattern.
    auto addRecord = [&](int row, const QString &suffix, const QString &dateColumn) {
        QLineEdit *who = lineField(QStringLiteral("edtRecordPiloto") + suffix, QStringLiteral("RECORD_PILOTO") + suffix,
                                   QStringLiteral("Record Piloto:"), Case::Upper);
        QLineEdit *time = lineField(QStringLiteral("edtRecordTempo") + suffix, QStringLiteral("RECORD_TEMPO") + suffix,
                                    QStringLiteral("Record Tempo:"));
        QLineEdit *day = lineField(QStringLiteral("edtRecordData") + suffix, dateColumn, QStringLiteral("Record Data:"));
        form->addWidget(label(QStringLiteral("Record Piloto:"), who), row, 0);
        form->addWidget(who, row, 1, 1, 3);
        form->addWidget(label(QStringLiteral("Record Tempo:"), time), row + 1, 0);
        form->addWidget(time, row + 1, 1);
        form->addWidget(label(QStringLiteral("Record Data:"), day), row + 1, 2, Qt::AlignRight);
        form->addWidget(day, row + 1, 3);
        // Collected so every record field can be given the Enter jump below.
        fields << who << time << day;
    };
    form->addWidget(currentCategoryLabel(QStringLiteral("lblCategoriaRecordes")), 0, 0, 1, 4);
    // The current record takes rows 1-2; the previous one goes in rows 4-5, under the divider on
    // row 3.
    addRecord(1, QString(), QStringLiteral("DATA_RECORD"));
    auto *previous = new QLabel(QStringLiteral("--------- ANTERIOR --------------------------------"), this);
    previous->setObjectName(QStringLiteral("lblAnterior"));
    form->addWidget(previous, 3, 0, 1, 4);
    addRecord(4, QStringLiteral("_ANT"), QStringLiteral("DATA_RECORD_ANT"));
    form->setColumnStretch(4, 1);
    form->setRowStretch(6, 1);
    // Enter in any record field goes back to "Tempo Max:".
    QWidget *maximum = findChild<QWidget *>(QStringLiteral("edtTempoMax"));
    for (QWidget *f : fields)
        setEnterJump(f, maximum);
    return page;
}

QWidget *TfrmCadCategoria::buildBottom()
{
    auto *bottom = new QWidget(this);
    auto *row = new QHBoxLayout(bottom);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);

    // Kept in m_grid so categoryGrid() can expose it and rowDropped can be connected below; grid()
    // receives it as its last argument.
    m_grid = new DropGrid(this);
    grid(QStringLiteral("DBGrid1"),
         {{QStringLiteral("ORDEM_LARGADA"), QStringLiteral("ORDEM")},
          {QStringLiteral("CODIGO"), QStringLiteral("CODIGO")},
          {QStringLiteral("SIGLA"), QStringLiteral("SIGLA")},
          {QStringLiteral("CATEGORIA"), QStringLiteral("CATEGORIA")}},
         m_grid);
    m_grid->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // Columns fit their content and the last one, CATEGORIA, takes the rest of the width.
    m_grid->horizontalHeader()->setStretchLastSection(true);
    m_grid->setMinimumHeight(160);
    // A dragged row passes its source and target rows to the editor.
    connect(m_grid, &DropGrid::rowDropped, this, [this](int from, int to) { m_editor.drop(from, to); });
    row->addWidget(m_grid, 1);

    auto *arrows = new QVBoxLayout;
    // Up means start earlier and down start later, as their tooltips say; each click goes to the
    // editor's moveUp or moveDown.
    QToolButton *up = toolButton(QStringLiteral("btnSobe"), QStringLiteral("▲"));
    QToolButton *down = toolButton(QStringLiteral("btnDesce"), QStringLiteral("▼"));
    up->setToolTip(QStringLiteral("Largar antes"));
    down->setToolTip(QStringLiteral("Largar depois"));
    for (QToolButton *b : {up, down})
        b->setMinimumSize(44, 44);
    connect(up, &QToolButton::clicked, this, [this] { m_editor.moveUp(); });
    connect(down, &QToolButton::clicked, this, [this] { m_editor.moveDown(); });
    arrows->addStretch(1);
    arrows->addWidget(up);
    arrows->addWidget(down);
    arrows->addStretch(1);
    row->addLayout(arrows);

    auto *modes = new QVBoxLayout;
    // TREE_MODE keeps the integers 0-3 rather than letters, one per tree mode in caption order.
    modes->addWidget(radioField(QStringLiteral("rgTreeMode"), QStringLiteral(" Modo Pinherinho  "),
                                QStringLiteral("TREE_MODE"),
                                {{QStringLiteral("ProTree"), 0},
                                 {QStringLiteral("FullTree"), 1},
                                 {QStringLiteral("Handicap"), 2},
                                 {QStringLiteral("Outlaw"), 3}},
                                false));
    // Bateria Sequencial stores S or N.
    modes->addWidget(radioField(QStringLiteral("rgBatSeq"), QStringLiteral(" Bateria Sequencial "),
                                QStringLiteral("BAT_SEQ"),
                                {{QStringLiteral("Sim"), QStringLiteral("S")}, {QStringLiteral("Não"), QStringLiteral("N")}}));
    modes->addStretch(1);
    row->addLayout(modes);
    return bottom;
}

void TfrmCadCategoria::activated() { m_editor.activated(); }

void TfrmCadCategoria::closing() { m_editor.close(); }

void TfrmCadCategoria::focused(QWidget *field)
{
    // Only 'Texto Placar' reacts to focus; refreshFields then reloads the widgets so they show
    // whatever panelTextFocused set.
    if (field->objectName() == QLatin1String("edtTxtPainel")) {
        m_editor.panelTextFocused();
        refreshFields();
    }
}
