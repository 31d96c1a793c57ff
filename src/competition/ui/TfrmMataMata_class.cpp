/*
 * Builds the final-classification edit window, an EditWindow around a BracketClassEditor whose
 * session is attached in the constructor and detached in the destructor. A category chooser shows
 * the parent category. The place and driver combos are bound both ways to the session fields
 * POSICAO and CD_VEICULO, and a grid lists the classification rows. The constructor opens the
 * editor before it fills the category list, the drivers and the places from the editor's queries.
 * Choosing a category goes through the editor, then rebuilds the place list and refreshes the
 * fields. Imprimir runs the report inside the session and sends it to the ReportSink for preview.
 */
#include "competition/ui/TfrmMataMata_class.h"

#include "common/RaceError.h"
#include "platform/Clock.h"
#include "reports/BracketClassReport.h"
#include "reports/ReportSink.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPageLayout>
#include <QPrinter>
#include <QTableView>
#include <QToolButton>

TfrmMataMata_class::TfrmMataMata_class(RaceConnection &connection, OperatorDialogs &dialogs, ReportSink &sink,
                                       int championship, int event, QWidget *parent)
    : EditWindow(QStringLiteral("TfrmMataMata_class"), QStringLiteral("ZAK Mata-Mata Classificacao final"), parent),
      m_connection(connection), m_sink(sink), m_championship(championship),
      m_editor(connection, dialogs, championship, event)
{
    attach(m_editor.session());
    QToolButton *print = toolButton(QStringLiteral("btnImprimir"), QStringLiteral("Imprimir"));
    connect(print, &QToolButton::clicked, this, &TfrmMataMata_class::btnImprimirClick);
    buildToolBar({Button::Novo, Button::Editar, Button::Salvar, Button::Atualizar, Button::Cancelar, Button::Delete,
                  Button::Sair},
                 {print});

    auto *form = new QGridLayout;
    form->setHorizontalSpacing(10);
    form->setVerticalSpacing(10);
    m_categoryList = new QComboBox(this);
    m_categoryList->setObjectName(QStringLiteral("cbCategorias"));
    m_categoryList->setMinimumWidth(280);
    connect(m_categoryList, &QComboBox::activated, this, &TfrmMataMata_class::chooseCategory);
    m_parent = new QLabel(this);
    m_parent->setObjectName(QStringLiteral("lblCategPai"));
    m_parent->setProperty("role", QStringLiteral("current"));

    m_places = new QComboBox(this);
    m_places->setObjectName(QStringLiteral("cbPosicao"));
    // A choice writes the item's data into POSICAO: the place number, or an invalid value for the
    // blank first item. If setValue refuses, refreshFields puts the combos back to the session's
    // values.
    connect(m_places, &QComboBox::activated, this, [this](int i) {
        if (!m_editor.session().setValue(QStringLiteral("POSICAO"), m_places->itemData(i)))
            refreshFields();
    });
    // A null POSICAO selects the blank item. A place missing from the list also falls back to item
    // 0, because max lifts findData's -1, e.g. POSICAO 7 with four places selects the blank item.
    bindCustom(m_places, [this] {
        const QVariant v = m_editor.session().value(QStringLiteral("POSICAO"));
        m_places->setCurrentIndex(v.isNull() ? 0 : std::max(0, m_places->findData(v.toInt())));
    });
    QLineEdit *code = readOnlyField(QStringLiteral("edtCodVeiculo"), QStringLiteral("CD_VEICULO"));
    code->setMaximumWidth(80);
    // The drivers' list joins inscricao and veiculo: the vehicle is COD_VEICULO, not CODIGO.
    m_drivers = new QComboBox(this);
    m_drivers->setObjectName(QStringLiteral("cbPiloto"));
    m_drivers->setMinimumWidth(320);
    // The list is refilled under a signal blocker, so clearing and adding items emit nothing. Item
    // 0 is blank for "no vehicle". Each other item shows PILOTO and carries COD_VEICULO, which
    // matches CD_VEICULO in the session.
    auto fillDrivers = [this] {
        QSignalBlocker block(m_drivers);
        m_drivers->clear();
        m_drivers->addItem(QString());
        NamedQuery &list = m_editor.drivers();
        for (int i = 0; i < list.rowCount(); ++i)
            m_drivers->addItem(list.rowAt(i).value(QStringLiteral("PILOTO")).toString(),
                               list.rowAt(i).value(QStringLiteral("COD_VEICULO")));
    };
    // The driver list is rebuilt each time the editor's drivers query emits opened.
    track(connect(&m_editor.drivers(), &NamedQuery::opened, m_drivers, fillDrivers));
    connect(m_drivers, &QComboBox::activated, this, [this](int i) {
        // This works like the place combo. A refused vehicle code makes refreshFields restore the
        // combos from the session.
        if (!m_editor.session().setValue(QStringLiteral("CD_VEICULO"), m_drivers->itemData(i)))
            refreshFields();
    });
    bindCustom(m_drivers, [this] {
        const QVariant v = m_editor.session().value(QStringLiteral("CD_VEICULO"));
        // A null CD_VEICULO, or a vehicle that is not among the loaded drivers, selects the blank
        // item.
        m_drivers->setCurrentIndex(v.isNull() ? 0 : std::max(0, m_drivers->findData(v.toInt())));
    });

    form->addWidget(label(QStringLiteral("Categoria:"), m_categoryList), 0, 0);
    form->addWidget(m_categoryList, 0, 1, 1, 2);
    form->addWidget(label(QStringLiteral("Categ Pai:")), 1, 0);
    form->addWidget(m_parent, 1, 1, 1, 2);
    form->addWidget(label(QStringLiteral("Posição:"), m_places), 2, 0);
    form->addWidget(m_places, 2, 1);
    form->addWidget(label(QStringLiteral("Piloto:"), m_drivers), 3, 0);
    form->addWidget(code, 3, 1);
    form->addWidget(m_drivers, 3, 2);
    form->setColumnStretch(3, 1);
    body()->addLayout(form);

    QTableView *list = grid(QStringLiteral("DBGrid1"), {{QStringLiteral("POSICAO"), QStringLiteral("POSICAO")},
                                                         {QStringLiteral("PLACA"), QStringLiteral("PLACA")},
                                                         {QStringLiteral("PILOTO"), QStringLiteral("PILOTO")},
                                                         {QStringLiteral("VEICULO"), QStringLiteral("VEICULO")},
                                                         {QStringLiteral("CELULAR"), QStringLiteral("CELULAR")},
                                                         {QStringLiteral("CD_VEICULO"), QStringLiteral("CD_VEICULO")},
                                                         {QStringLiteral("CODIGO"), QStringLiteral("CODIGO")}});
    list->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // Every column fits its contents except section 2, PILOTO, which takes the remaining width.
    list->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
    body()->addWidget(list, 1);

    setEnterOrder({m_places, m_drivers});
    setEnterSaves(m_drivers);
    // The editor is opened before its categories, drivers and places are read below.
    m_editor.open();
    for (int i = 0; i < m_editor.categories().rowCount(); ++i)
        m_categoryList->addItem(m_editor.categories().rowAt(i).value(QStringLiteral("CATEGORIA")).toString());
    fillDrivers();
    fillPlaces();
    refreshFields();
    fitToScreen({900, 600});
}

TfrmMataMata_class::~TfrmMataMata_class() { detach(); }

void TfrmMataMata_class::chooseCategory(int row)
{
    m_editor.chooseCategory(row);
    // The combo is moved only when its index differs from the editor's current row, so the list
    // follows the editor even when this is called from code.
    if (m_editor.categories().currentRow() != m_categoryList->currentIndex())
        m_categoryList->setCurrentIndex(m_editor.categories().currentRow());
    fillPlaces();
    refreshFields();
}

// The parent label comes from ds_categ_pai of the current category row. The list always starts
// with a blank item, and with no categories it stays that way. Otherwise it adds places 1 to
// places(), e.g. places() of 4 gives blank, 1, 2, 3, 4 with data 1 to 4.
void TfrmMataMata_class::fillPlaces()
{
    m_parent->setText(m_editor.categories().value(QStringLiteral("ds_categ_pai")).toString());
    QSignalBlocker block(m_places);
    m_places->clear();
    m_places->addItem(QString());
    if (m_editor.categories().isEmpty())
        return;
    for (int place = 1; place <= m_editor.places(); ++place)
        m_places->addItem(QString::number(place), place);
}

void TfrmMataMata_class::btnImprimirClick()
{
    m_editor.session().run([this] {
        QPrinter printer;
        // The printer is used only for its default page layout's minimum margins.
        const QMarginsF minimum = printer.pageLayout().minimumMargins();
        // Non-millimetre margins are converted as points at 25.4/72 mm each, e.g. 18 becomes 6.35
        // mm.
        const QMarginsF mm = printer.pageLayout().units() == QPageLayout::Millimeter
                                 ? minimum
                                 : QMarginsF(minimum.left() * 25.4 / 72, minimum.top() * 25.4 / 72,
                                             minimum.right() * 25.4 / 72, minimum.bottom() * 25.4 / 72);
        m_sink.preview(BracketClassReport::document(m_connection, m_championship, m_editor.event(),
                                                    Clock::current().now(), mm));
    });
}
