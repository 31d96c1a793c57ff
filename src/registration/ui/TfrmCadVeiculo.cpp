/*
 * Builds the vehicle registration window and wires it to a VehicleEditor. The window holds a field
 * panel with driver and car photos, the inscriptions grid with a search box, the category grid,
 * and the vehicle grid below them. The shared Novo, Salvar, Atualizar and Delete buttons are
 * disconnected from EditWindow's handlers and reconnected to the editor's own steps. Enter on some
 * fields runs lookups or a save through an event filter. The session's recordChanged and
 * modeChanged signals redraw the photos and re-evaluate which commands are enabled. An online
 * import sets m_busy, which locks the commands, Escape and the close box until the import returns.
 */
#include "registration/ui/TfrmCadVeiculo.h"

#include "common/RaceError.h"
#include "platform/OperatorDialogs.h"
#include "data/DataModule.h"
#include "data/QueryTableModel.h"
#include "registration/OnlineImport.h"
#include "registration/ui/PictureBox.h"
#include "registration/ui/TfrmBuscaCateg.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QCloseEvent>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QRegularExpressionValidator>
#include <QShortcut>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
using Case = FieldFormat::Case;
using Photo = VehiclePictures::Photo;

// Runs an action on Enter ahead of the window's own Enter handling.
class EnterAction : public QObject
{
public:
    // The filter object is parented to the field, so it is deleted with that field and needs no
    // other owner.
    EnterAction(QWidget *field, std::function<void()> action) : QObject(field), m_action(std::move(action))
    {
        field->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Only Return and keypad Enter are taken; every other event, and other keys, pass on
        // unchanged to the base filter.
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent *>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                m_action();
                // Returning true consumes the press, so the field never receives it and the action
                // runs once per key press.
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_action;
};

// Shared look for the two side grids: read-only, one whole row selected at a time, 24-pixel rows
// and no row header.
void styleGrid(QTableView *view)
{
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setAlternatingRowColors(true);
    view->verticalHeader()->hide();
    view->verticalHeader()->setDefaultSectionSize(24);
    view->horizontalHeader()->setHighlightSections(false);
    view->setWordWrap(false);
}
} // namespace

// Only TDM's connection is used by the category chooser, but `dm` is captured by reference there,
// so it must outlive the window.
TfrmCadVeiculo::TfrmCadVeiculo(TDM &dm, OperatorDialogs &dialogs, QWidget *parent)
    : EditWindow(QStringLiteral("TfrmCadVeiculo"), QStringLiteral("Cadastro de Veiculos"), parent),
      m_editor(dm, dialogs)
{
    attach(m_editor.session());
    // Default picker. pick() calls pickFile without testing it, so anyone replacing it must leave
    // a callable in place.
    pickFile = [this](const QString &title, const QString &filter) {
        return QFileDialog::getOpenFileName(this, title, QString(), filter);
    };
    // The category search is always scoped to the editor's current championship, read when the
    // chooser opens, not when the window is built.
    m_editor.chooseCategory = [this, &dm] { return TfrmBuscaCateg::choose(dm.connection(), m_editor.championship(), this); };
    // Lets the editor move focus by column name; focusColumn ignores names that have no registered
    // field.
    m_editor.focusField = [this](const QString &column) { focusColumn(column); };

    QToolButton *practice = toolButton(QStringLiteral("btnTreino"), QStringLiteral("Colocar Treino"));
    QToolButton *print = toolButton(QStringLiteral("btnImprimir"), QStringLiteral("Imprimir"));
    QToolButton *online = toolButton(QStringLiteral("btnGLR"), QStringLiteral("GLR"));
    print->setToolTip(QStringLiteral("CTRL + P"));
    buildToolBar({Button::Novo, Button::Editar, Button::Salvar, Button::Atualizar, Button::Cancelar, Button::Delete,
                  Button::Sair},
                 {practice, print, online});
    button(Button::Novo)->setToolTip(QStringLiteral("CTRL + N"));
    button(Button::Salvar)->setToolTip(QStringLiteral("CTRL + S"));
    // The vehicle window's own steps behind the shared buttons.
    for (Button b : {Button::Novo, Button::Salvar, Button::Atualizar, Button::Delete})
        disconnect(button(b), &QToolButton::clicked, this, nullptr);
    // The cursor moves to the number field only when novo() reports that a new record was started.
    connect(button(Button::Novo), &QToolButton::clicked, this, [this] {
        if (m_editor.novo())
            focusColumn(QStringLiteral("PLACA"));
    });
    connect(button(Button::Salvar), &QToolButton::clicked, this, &TfrmCadVeiculo::save);
    connect(button(Button::Atualizar), &QToolButton::clicked, this, [this] { m_editor.refreshByNumber(); });
    connect(button(Button::Delete), &QToolButton::clicked, this, [this] { m_editor.excluir(); });
    connect(practice, &QToolButton::clicked, this, [this] { m_editor.addRecentToPractice(); });
    // Printing and the online import each need their callback set and settle() to succeed first.
    // With m_printAll checked, printTerm receives true and prints every listed vehicle rather than
    // the one on show.
    connect(print, &QToolButton::clicked, this, [this] {
        if (printTerm && m_editor.session().settle())
            printTerm(m_printAll->isChecked());
    });
    connect(online, &QToolButton::clicked, this, [this] {
        if (importOnline && m_editor.session().settle())
            importOnline();
    });
    m_commands = {button(Button::Novo), button(Button::Editar), button(Button::Salvar), button(Button::Atualizar),
                  button(Button::Cancelar), button(Button::Delete), button(Button::Sair), practice, print, online};

    auto *statusRow = new QHBoxLayout;
    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("lblStatus"));
    m_progress = new QProgressBar(this);
    m_progress->setObjectName(QStringLiteral("pbImportar"));
    m_progress->setMaximumWidth(320);
    // The bar starts hidden; setProgress shows it and hideProgress hides it again.
    m_progress->setTextVisible(false); // the status line names the driver being read
    m_progress->hide();
    statusRow->addWidget(m_status, 1);
    statusRow->addWidget(m_progress);
    body()->addLayout(statusRow);

    auto *top = new QHBoxLayout;
    top->setSpacing(12);
    // The stretch factors 5:3:2 split the width between the fields, the inscriptions and the
    // categories.
    top->addWidget(buildFields(), 5);
    top->addWidget(buildInscriptions(), 3);
    top->addWidget(buildCategories(), 2);
    body()->addLayout(top, 3);

    // Each pair is a column name and its header. The first column fits its contents while the
    // others share the remaining width.
    QTableView *vehicles = grid(QStringLiteral("DBGrid1"), {{QStringLiteral("PLACA"), QStringLiteral("PLACA/Nº")},
                                                            {QStringLiteral("PILOTO"), QStringLiteral("PILOTO")},
                                                            {QStringLiteral("VEICULO"), QStringLiteral("VEICULO")},
                                                            {QStringLiteral("CELULAR"), QStringLiteral("CELULAR")},
                                                            {QStringLiteral("CIDADE"), QStringLiteral("CIDADE")}});
    vehicles->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    vehicles->horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    vehicles->setMinimumHeight(120);
    body()->addWidget(vehicles, 2);
    // A click redraws the photos even when the current record did not change, so picture files are
    // rewritten on every click.
    connect(vehicles, &QTableView::clicked, this, &TfrmCadVeiculo::showPictures);

    // The shortcuts click the toolbar buttons only while they are enabled, so Ctrl+N, Ctrl+S and
    // Ctrl+P obey the same locking that followState applies to the buttons.
    for (const auto &[keys, action] :
         {std::pair{QKeySequence(Qt::CTRL | Qt::Key_N), button(Button::Novo)},
          std::pair{QKeySequence(Qt::CTRL | Qt::Key_S), button(Button::Salvar)}, std::pair{QKeySequence(Qt::CTRL | Qt::Key_P), print}}) {
        auto *shortcut = new QShortcut(keys, this);
        QToolButton *target = action;
        connect(shortcut, &QShortcut::activated, this, [target] {
            if (target->isEnabled())
                target->click();
        });
    }

    // In read-only mode (no championship chosen) the editor is not opened at all; the status line
    // below says so.
    m_editor.session().run([this] {
        if (!m_editor.readOnly())
            m_editor.open();
    });
    track(connect(&m_editor.session(), &EditSession::recordChanged, this, &TfrmCadVeiculo::showPictures));
    track(connect(&m_editor.session(), &EditSession::modeChanged, this, &TfrmCadVeiculo::followState));
    track(connect(&m_editor.session(), &EditSession::recordChanged, this, &TfrmCadVeiculo::followState));
    connect(m_printAll, &QCheckBox::toggled, this, &TfrmCadVeiculo::followState);
    if (m_editor.readOnly())
        setStatus(QStringLiteral("Nenhum campeonato escolhido: somente consulta."));
    // The signals only fire on later changes, so the fields, photos and button states are filled
    // once here by hand.
    refreshFields();
    showPictures();
    followState();
    fitToScreen({1480, 900});
}

// Members are destroyed before the QWidget base deletes child widgets, so the two models built
// over m_editor's lists would otherwise outlive those lists. Each model is unset from its view
// before deletion so the view never holds a dead pointer. detach() runs last, after the grids are
// cleared.
TfrmCadVeiculo::~TfrmCadVeiculo()
{
    for (QTableView *view : {m_inscriptions, m_categories}) {
        QAbstractItemModel *model = view->model();
        view->setModel(nullptr);
        delete model;
    }
    detach();
}

// The EnterAction is not kept; its parent field owns it.
void TfrmCadVeiculo::onEnter(QWidget *field, std::function<void()> action) { new EnterAction(field, std::move(action)); }

QWidget *TfrmCadVeiculo::buildFields()
{
    auto *panel = new QWidget(this);
    auto *grid = new QGridLayout(panel);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(7);
    // Each field is registered under its column name in upper case, so focusColumn finds it
    // regardless of the case the caller uses. The read-only DIAL AUTO field, the memo and the
    // check box are created without this registration.
    auto field = [this](const char *name, const char *column, const char *caption, Case textCase = Case::AsTyped) {
        QLineEdit *e = lineField(QString::fromLatin1(name), QString::fromLatin1(column), QString::fromUtf8(caption), textCase);
        m_fields.insert(QString::fromLatin1(column).toUpper(), e);
        return e;
    };
    QLineEdit *number = field("edtPlaca", "PLACA", "Num.:");
    QLineEdit *driver = field("edtPiloto", "PILOTO", "Piloto:", Case::Upper);
    QLineEdit *nickname = field("edtApelido", "APELIDO", "Apelido:", Case::Upper);
    QLineEdit *car = field("edtVeiculo", "VEICULO", "Veiculo:", Case::Upper);
    QLineEdit *phone = field("edtCelular", "CELULAR", "Celular:", Case::Upper);
    QLineEdit *phone2 = field("edtCelular2", "CELULAR2", "Celular 2:", Case::Upper);
    QLineEdit *cpf = field("edtCPF", "CPF", "CPF:");
    QLineEdit *licence = field("edtCNH", "CNH", "CNH:");
    QLineEdit *team = field("edtEquipe", "EQUIPE", "Equipe:", Case::Upper);
    QLineEdit *city = field("edtCidade", "CIDADE", "Cidade:", Case::Upper);
    QLineEdit *mail = field("edtEmail", "EMAIL", "E-mail:");
    QLineEdit *dial = field("edtDial", "TMP_DIAL", "DIAL:");
    QLineEdit *dialAuto = readOnlyField(QStringLiteral("edtDialAuto"), QStringLiteral("TMP_DIAL_AUTO"));
    QLineEdit *target = field("edtAlvo", "TMP_ALVO", "ALVO ONTARGET:");
    QPlainTextEdit *details = memoField(QStringLiteral("memDetalhes"), QStringLiteral("DETALHES_VEICULO"));
    details->setMaximumHeight(64);
    QCheckBox *noShark = checkField(QStringLiteral("chkNoShark"), QStringLiteral("Não Shark"), QStringLiteral("NOSHARK"));
    m_sequential = new QCheckBox(QStringLiteral("Sequencial"), this);
    m_sequential->setObjectName(QStringLiteral("chkSequencial"));
    // Sequencial is not bound to a column. It only sets the editor's flag and starts unchecked.
    connect(m_sequential, &QCheckBox::toggled, this, [this](bool on) { m_editor.sequential = on; });
    // Digits only, as wide as the column.
    for (QLineEdit *e : {number, cpf, licence}) {
        // QLineEdit's default maxLength is 32767, which is treated as "no limit set", so those
        // fields fall back to 14 digits. For example, a field with maxLength 11 gets the pattern
        // `[0-9]{0,11}`.
        const int width = e->maxLength() > 0 && e->maxLength() < 32767 ? e->maxLength() : 14;
        e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,%1}").arg(width)), e));
    }
    number->setMaximumWidth(110);
    for (QLineEdit *e : {cpf, licence, phone, phone2})
        e->setMaximumWidth(170);

    int row = 0;
    // Captions go in column `col` and the widget in `col + 1`. The grid has labels in columns 0
    // and 2 and widgets in 1 and 3, so span 3 stretches a widget across the whole row. `row` is
    // captured by reference, so each `++row` moves the following calls down.
    auto put = [&](const char *caption, QWidget *w, int col, int span = 1) {
        grid->addWidget(label(QString::fromUtf8(caption), w), row, col);
        grid->addWidget(w, row, col + 1, 1, span);
    };
    put("Num.:", number, 0);
    auto *flags = new QHBoxLayout;
    flags->addWidget(m_sequential);
    flags->addSpacing(12);
    flags->addWidget(noShark);
    flags->addStretch(1);
    grid->addLayout(flags, row, 2, 1, 2);
    ++row;
    put("Piloto:", driver, 0, 3);
    ++row;
    put("Apelido:", nickname, 0);
    put("Veiculo:", car, 2);
    ++row;
    put("Celular:", phone, 0);
    put("Celular 2:", phone2, 2);
    ++row;
    put("CPF:", cpf, 0);
    put("CNH:", licence, 2);
    ++row;
    put("Equipe:", team, 0, 3);
    ++row;
    put("Cidade:", city, 0);
    put("E-mail:", mail, 2);
    ++row;
    auto *times = new QHBoxLayout;
    times->addWidget(dial);
    times->addSpacing(12);
    times->addWidget(label(QStringLiteral("DIAL AUTO:"), dialAuto));
    times->addSpacing(4);
    times->addWidget(dialAuto);
    times->addStretch(1);
    // The DIAL row is placed by hand because DIAL and DIAL AUTO share column 1 through a nested
    // layout.
    grid->addWidget(label(QStringLiteral("DIAL:"), dial), row, 0);
    grid->addLayout(times, row, 1);
    put("ALVO ONTARGET:", target, 2);
    ++row;
    grid->addWidget(label(QStringLiteral("Detalhes do Veiculo:"), details), row, 0, 1, 4);
    ++row;
    grid->addWidget(details, row, 0, 1, 4);
    ++row;
    grid->addWidget(buildPictures(), row, 0, 1, 4);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    // The last row, which holds the photos, takes all spare height.
    grid->setRowStretch(row, 1);

    // Enter walks number → driver → nickname → car → phone. The jumps then skip ahead: CNH and
    // Equipe both go to Cidade, then E-mail, DIAL and ALVO. Enter on the phones, CPF and ALVO is
    // taken by the actions below.
    setEnterOrder({number, driver, nickname, car, phone});
    setEnterJump(licence, city);
    setEnterJump(team, city);
    setEnterJump(city, mail);
    setEnterJump(mail, dial);
    setEnterJump(dial, target);
    setEnterJump(dialAuto, target);
    // On either phone, Enter saves at once when the session is editing and reuseByPhone() reports
    // a match. Otherwise the key is still consumed and focus stays put.
    for (QLineEdit *p : {phone, phone2})
        onEnter(p, [this] {
            if (m_editor.session().isEditing() && m_editor.reuseByPhone())
                save();
        });
    // reuseByCpf() may load values into the record, so the fields and photos are redrawn before
    // focus moves on to Equipe.
    onEnter(cpf, [this, team] {
        m_editor.reuseByCpf();
        refreshFields();
        showPictures();
        team->setFocus();
    });
    // ALVO is the end of the Enter chain and saves the record.
    onEnter(target, [this] { save(); });
    return panel;
}

QWidget *TfrmCadVeiculo::buildPictures()
{
    auto *panel = new QWidget(this);
    auto *row = new QHBoxLayout(panel);
    row->setContentsMargins(0, 0, 0, 0);
    // Each call adds a titled group to the row, so the driver photo sits left of the car photo.
    auto box = [this, row](const QString &title, const QString &name) {
        auto *group = new QGroupBox(title, this);
        auto *inner = new QVBoxLayout(group);
        inner->setContentsMargins(6, 4, 6, 6);
        auto *picture = new PictureBox(name, QStringLiteral("Duplo clique para escolher a foto"), group);
        picture->setMinimumSize(150, 110);
        inner->addWidget(picture);
        row->addWidget(group);
        return picture;
    };
    m_driverPhoto = box(QStringLiteral(" Foto Piloto "), QStringLiteral("imgFotoPiloto"));
    m_carPhoto = box(QStringLiteral(" Foto Carro "), QStringLiteral("imgFotoCarro"));
    connect(m_driverPhoto, &PictureBox::doubleClicked, this, [this] { pick(Photo::Driver); });
    connect(m_carPhoto, &PictureBox::doubleClicked, this, [this] { pick(Photo::Car); });
    return panel;
}

QWidget *TfrmCadVeiculo::buildInscriptions()
{
    auto *panel = new QWidget(this);
    auto *col = new QVBoxLayout(panel);
    col->setContentsMargins(0, 0, 0, 0);
    auto *heading = new QLabel(QStringLiteral("Categorias Inscritas:"), panel);
    heading->setObjectName(QStringLiteral("lblCategoriasInscritas"));
    col->addWidget(heading);
    auto *buttons = new QHBoxLayout;
    m_newCategory = toolButton(QStringLiteral("btnNovaCategoria"), QStringLiteral("Nova Categoria"));
    m_remove = toolButton(QStringLiteral("btnRemover"), QStringLiteral("Remover"));
    m_newCategory->setMinimumWidth(130);
    buttons->addWidget(m_newCategory);
    buttons->addWidget(m_remove);
    buttons->addStretch(1);
    col->addLayout(buttons);
    connect(m_newCategory, &QToolButton::clicked, this, [this] { m_editor.addCategories(); });
    connect(m_remove, &QToolButton::clicked, this, [this] { m_editor.removeInscription(); });

    m_inscriptions = new QTableView(panel);
    m_inscriptions->setObjectName(QStringLiteral("grdInscricoes"));
    // The model is parented to its view but is deleted explicitly in the destructor, before
    // m_editor goes away.
    m_inscriptions->setModel(new QueryTableModel(m_editor.inscriptionList(),
                                                 {{QStringLiteral("Sigla_categ"), QStringLiteral("Sigla")},
                                                  {QStringLiteral("Categ"), QStringLiteral("Categoria")},
                                                  {QStringLiteral("VALIDO"), QStringLiteral("VALIDO")}},
                                                 m_inscriptions));
    styleGrid(m_inscriptions);
    m_inscriptions->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_inscriptions->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    // Moving the grid's current row moves the inscription list's position to match. An invalid
    // index, such as a cleared selection, leaves the list where it is.
    connect(m_inscriptions->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &current) {
                if (current.isValid())
                    m_editor.session().run([&] { m_editor.inscriptionList().moveTo(current.row()); });
            });
    col->addWidget(m_inscriptions, 1);

    auto *find = new QGroupBox(QStringLiteral(" Localizar "), panel);
    find->setObjectName(QStringLiteral("gbLocalizar"));
    auto *findRow = new QHBoxLayout(find);
    m_search = new QLineEdit(find);
    m_search->setObjectName(QStringLiteral("edtLocalizar"));
    m_search->setMaxLength(60);
    findRow->addWidget(new QLabel(QStringLiteral("Num. ou Piloto:"), find));
    findRow->addWidget(m_search, 1);
    m_printAll = new QCheckBox(QStringLiteral("Imprime Todos"), find);
    m_printAll->setObjectName(QStringLiteral("chkImprimeTodos"));
    findRow->addWidget(m_printAll);
    // textEdited fires only for typing, not for setText, so forcing upper case here does not loop.
    // The cursor is restored because setText puts it at the end. search() receives the text as
    // typed, before upper-casing.
    connect(m_search, &QLineEdit::textEdited, this, [this](const QString &typed) {
        const int cursor = m_search->cursorPosition();
        m_search->setText(typed.toUpper());
        m_search->setCursorPosition(cursor);
        m_editor.search(typed);
    });
    col->addWidget(find);
    return panel;
}

QWidget *TfrmCadVeiculo::buildCategories()
{
    auto *group = new QGroupBox(QStringLiteral(" CATEGORIAS "), this);
    group->setObjectName(QStringLiteral("gbCategorias"));
    auto *col = new QVBoxLayout(group);
    m_categories = new QTableView(group);
    m_categories->setObjectName(QStringLiteral("grdCategorias"));
    auto *model = new QueryTableModel(m_editor.categoryList(),
                                      {{QStringLiteral("SIGLA"), QStringLiteral("SIGLA")},
                                       {QStringLiteral("CATEGORIA"), QStringLiteral("CATEGORIA")}},
                                      m_categories);
    m_categories->setModel(model);
    styleGrid(m_categories);
    m_categories->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_categories->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    m_categories->setToolTip(QStringLiteral("Duplo clique inscreve o veículo nessa categoria"));
    // The CODIGO value of the double-clicked row is read from the model's record, converted to int
    // and enrolled without further prompts.
    connect(m_categories, &QTableView::doubleClicked, this, [this, model](const QModelIndex &index) {
        m_editor.addCategoryAtOnce(model->record(index.row()).value(QStringLiteral("CODIGO")).toInt());
    });
    col->addWidget(m_categories);
    return group;
}

void TfrmCadVeiculo::focusColumn(const QString &column)
{
    // An unknown column yields a null widget, and nothing happens.
    if (QWidget *w = m_fields.value(column.toUpper()))
        w->setFocus(Qt::OtherFocusReason);
}

// The fields and photos are redrawn after every save attempt, since salvar()'s outcome is not
// checked here.
void TfrmCadVeiculo::save()
{
    m_editor.session().salvar();
    refreshFields();
    showPictures();
}

// A failure while writing the picture files is passed to reportError when one is set. The photos
// are still shown from the stored bytes either way.
void TfrmCadVeiculo::showPictures()
{
    VehiclePictures &pictures = m_editor.pictures();
    try {
        pictures.writeFiles();
    } catch (const RaceError &e) {
        if (m_editor.session().reportError)
            m_editor.session().reportError(e.message());
    }
    m_driverPhoto->showPicture(pictures.bytes(Photo::Driver));
    m_carPhoto->showPicture(pictures.bytes(Photo::Car));
}

void TfrmCadVeiculo::pick(Photo photo)
{
    // Nothing is picked while importing, in read-only mode, or when no vehicle row is shown.
    if (m_busy || m_editor.readOnly() || !m_editor.session().hasRow())
        return;
    const bool driver = photo == Photo::Driver;
    const QString file = pickFile(driver ? QStringLiteral("Foto Piloto") : QStringLiteral("Foto Carro"),
                                  driver ? VehiclePictures::driverFilter() : VehiclePictures::carFilter());
    // An empty name means the dialog was cancelled. The photos are redrawn only when
    // pictures().pick() accepts the file for the current event.
    if (!file.isEmpty() && m_editor.pictures().pick(photo, file, m_editor.event()))
        showPictures();
}

// `browsing` means neither editing nor importing. For example, while editing a shown vehicle,
// Novo, Colocar Treino, GLR, Imprimir and both category buttons turn off, while Atualizar, Sair,
// search and the category grid stay on unless busy.
void TfrmCadVeiculo::followState()
{
    const EditSession &s = m_editor.session();
    const bool browsing = !s.isEditing() && !m_busy;
    const bool writable = !m_editor.readOnly() && !m_busy;
    const bool vehicle = s.hasRow() && browsing;
    button(Button::Novo)->setEnabled(writable && !s.isEditing());
    // Editar, Salvar, Cancelar and Delete are only forced off here. In other cases their state is
    // left as it was set elsewhere.
    if (m_editor.readOnly() || m_busy) {
        for (Button b : {Button::Editar, Button::Salvar, Button::Cancelar, Button::Delete})
            button(b)->setEnabled(false);
    }
    for (const char *name : {"btnTreino", "btnGLR"})
        findChild<QToolButton *>(QString::fromLatin1(name))->setEnabled(writable && browsing);
    findChild<QToolButton *>(QStringLiteral("btnImprimir"))->setEnabled(browsing && (vehicle || m_printAll->isChecked()));
    button(Button::Atualizar)->setEnabled(!m_busy);
    button(Button::Sair)->setEnabled(!m_busy);
    m_newCategory->setEnabled(writable && vehicle);
    m_remove->setEnabled(writable && vehicle);
    m_search->setEnabled(!m_busy);
    m_categories->setEnabled(!m_busy);
}

// The import runs synchronously. The window is marked busy first so the processEvents calls in the
// progress callback cannot start other commands or close the window. It is then unmarked before
// the list is reloaded by driver and the summary is shown.
void TfrmCadVeiculo::importFrom(RaceConnection &online, const QString &accountKey)
{
    OnlineImport run(m_editor.connection(), online,
                     m_editor.championship(), m_editor.event(), accountKey);
    run.status = [this](const QString &text) { setStatus(text); };
    run.progress = [this](int done, int total, const QString &driver) {
        setProgress(done, total);
        setStatus(driver);
        // The window repaints and stays responsive; its commands are locked meanwhile.
        QCoreApplication::processEvents();
    };
    setBusy(true);
    const ImportSummary summary = run.run();
    hideProgress();
    setBusy(false);
    // A non-empty error in the summary marks an interrupted import. It changes the status text,
    // the dialog icon, and adds a report prefixed with "GLR: ".
    setStatus(summary.error.isEmpty() ? QStringLiteral("Concluiu Importar GLR") : QStringLiteral("Importação interrompida"));
    m_editor.session().run([this] { m_editor.showByDriver(); });
    m_editor.session().dialogs().inform(summary.text(), QStringLiteral("GLR"),
                                        summary.error.isEmpty() ? OperatorDialogs::Icon::Information
                                                                : OperatorDialogs::Icon::Warning);
    if (!summary.error.isEmpty() && m_editor.session().reportError)
        m_editor.session().reportError(QStringLiteral("GLR: ") + summary.error);
}

void TfrmCadVeiculo::setStatus(const QString &text) { m_status->setText(text); }

// The maximum is set before the value because QProgressBar ignores values outside its current
// range.
void TfrmCadVeiculo::setProgress(int value, int maximum)
{
    m_progress->setMaximum(maximum);
    m_progress->setValue(value);
    m_progress->show();
}

void TfrmCadVeiculo::hideProgress() { m_progress->hide(); }

void TfrmCadVeiculo::setBusy(bool busy)
{
    // followState is rerun at once, so the lock applies, or lifts, as soon as the flag changes.
    m_busy = busy;
    followState();
}

void TfrmCadVeiculo::closeEvent(QCloseEvent *event)
{
    // The close request is refused while an import runs.
    if (m_busy) {
        event->ignore();
        return;
    }
    EditWindow::closeEvent(event);
}

void TfrmCadVeiculo::keyPressEvent(QKeyEvent *event)
{
    // Escape is dropped while busy; every other key, and Escape when idle, goes on to EditWindow.
    if (m_busy && event->key() == Qt::Key_Escape)
        return;
    EditWindow::keyPressEvent(event);
}
