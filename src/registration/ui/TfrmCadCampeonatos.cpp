/*
 * Builds the championship register window on ChampionshipEditor's session: a form of text, memo
 * and yes/no fields tied to championship columns, with a grid of the list below it. The list is
 * then opened and the fields refreshed. The window attaches the session before any field is made
 * and detaches it in its destructor, and it passes activation on to the editor.
 */
#include "registration/ui/TfrmCadCampeonatos.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTableView>

TfrmCadCampeonatos::TfrmCadCampeonatos(RaceConnection &connection, OperatorDialogs &dialogs, int currentChampionship,
                                       QWidget *parent)
    : EditWindow(QStringLiteral("TfrmCadCampeonatos"), QStringLiteral("Cadastro de Campeonatos"), parent),
      m_editor(connection, dialogs, currentChampionship)
{
    attach(m_editor.session());
    buildToolBar({Button::Novo, Button::Editar, Button::Salvar, Button::Atualizar, Button::Cancelar, Button::Delete,
                  Button::Sair});

    auto *form = new QGridLayout;
    form->setHorizontalSpacing(10);
    form->setVerticalSpacing(10);
    using Case = FieldFormat::Case;
    QLineEdit *name = lineField(QStringLiteral("edtCampeonato"), QStringLiteral("CAMPEONATO"),
                                QStringLiteral("Campeonato:"), Case::Upper);
    QLineEdit *sponsor = lineField(QStringLiteral("edtPatrocinador"), QStringLiteral("PATROCINADOR"),
                                   QStringLiteral("Patrocionio:"), Case::Upper);
    // No case rule here, because the limit is a speed in Km/h, not text.
    QLineEdit *limit =
        lineField(QStringLiteral("edtVelMaxLancado"), QStringLiteral("VEL_MAX_LANCADO"), QStringLiteral("Limite:"));
    QPlainTextEdit *details = memoField(QStringLiteral("mmDetalhes"), QStringLiteral("DETALHES"));
    details->setMaximumHeight(70);
    sponsor->setMinimumWidth(320);
    form->addWidget(label(QStringLiteral("Campeonato:"), name), 0, 0);
    form->addWidget(name, 0, 1, 1, 3);
    form->addWidget(label(QStringLiteral("Patrocionio:"), sponsor), 1, 0);
    form->addWidget(sponsor, 1, 1, 1, 2);

    // Shared by both radio groups: the operator sees SIM/NAO, and the column stores S or N.
    const QList<QPair<QString, QVariant>> yesNo{{QStringLiteral("SIM"), QStringLiteral("S")},
                                                {QStringLiteral("NAO"), QStringLiteral("N")}};
    auto *modes = new QHBoxLayout;
    modes->setSpacing(10);
    modes->addWidget(radioField(QStringLiteral("rgRollingStart"), QStringLiteral(" Rolling Start "),
                                QStringLiteral("LARG_LANCADA"), yesNo));
    modes->addWidget(radioField(QStringLiteral("rgProsolo"), QStringLiteral(" Prosolo "), QStringLiteral("PROSOLO"), yesNo));
    auto *limitRow = new QHBoxLayout;
    limitRow->setSpacing(8);
    limitRow->addWidget(label(QStringLiteral("Limite: "), limit));
    limitRow->addWidget(limit);
    limitRow->addWidget(new QLabel(QStringLiteral("Km/h"), this));
    modes->addSpacing(12);
    modes->addLayout(limitRow);
    modes->addStretch(1);
    // This label has no buddy, because it captions the whole row of radio groups and the limit.
    form->addWidget(label(QStringLiteral("Modalidades:")), 2, 0, Qt::AlignTop | Qt::AlignLeft);
    form->addLayout(modes, 2, 1, 1, 3);
    form->addWidget(label(QStringLiteral("Detalhes:"), details), 3, 0, Qt::AlignTop);
    form->addWidget(details, 3, 1, 1, 3);
    // Column 3 takes the spare width, so the name, spanning columns 1-3, grows with the window
    // while the sponsor, spanning 1-2, does not.
    form->setColumnStretch(3, 1);
    body()->addLayout(form);

    QTableView *list = grid(QStringLiteral("DBGrid1"), {{QStringLiteral("CAMPEONATO"), QStringLiteral("CAMPEONATO")},
                                                         {QStringLiteral("JEEP"), QStringLiteral("JEEP")},
                                                         {QStringLiteral("LARG_LANCADA"), QStringLiteral("ROLL START")},
                                                         {QStringLiteral("PROSOLO"), QStringLiteral("PROSOLO")}});
    // Every column sizes to its content, then the next call overrides column 0, CAMPEONATO, so it
    // stretches over the width left.
    list->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    list->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    body()->addWidget(list, 1);

    // Enter walks name, sponsor, limit, details; the radio groups are left out of the order.
    setEnterOrder({name, sponsor, limit, details});
    // The list is opened only after every field and the grid exist.
    m_editor.session().run([this] { m_editor.list().open(); });
    refreshFields();
    fitToScreen({900, 620});
}

// Pairs with the attach() in the constructor.
TfrmCadCampeonatos::~TfrmCadCampeonatos() { detach(); }
