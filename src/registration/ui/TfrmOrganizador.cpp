/*
 * Builds the organizer data window on an OrganizerEditor: one tab with five text fields, the
 * account key, and the logo with its note. Only Editar, Salvar, Cancelar and Sair are offered,
 * since the window edits a single existing row. The editor is opened before the fields are
 * created, and refreshFields fills them once the layout is done. The key field stays masked unless
 * the Mostrar box is checked.
 */
#include "registration/ui/TfrmOrganizador.h"

#include "registration/ui/PictureBox.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

TfrmOrganizador::TfrmOrganizador(TDM &dm, OperatorDialogs &dialogs, QWidget *parent)
    : EditWindow(QStringLiteral("TfrmOrganizador"), QStringLiteral("Dados Equipamento"), parent), m_editor(dm, dialogs)
{
    attach(m_editor.session());
    buildToolBar({Button::Editar, Button::Salvar, Button::Cancelar, Button::Sair});
    button(Button::Editar)->setText(QStringLiteral("Editar "));
    m_editor.open();

    auto *tabs = new QTabWidget(this);
    tabs->setObjectName(QStringLiteral("PageControl1"));
    auto *page = new QWidget(this);
    page->setObjectName(QStringLiteral("tabEquipe"));
    auto *form = new QGridLayout(page);
    form->setContentsMargins(12, 12, 12, 12);
    form->setHorizontalSpacing(10);
    form->setVerticalSpacing(10);
    // Each pair is a caption and a column. The column also names the widget, for example
    // "edtFONE". The caption's trailing space is trimmed for the field but kept on the label.
    const QList<QPair<const char *, const char *>> fields{{"Equipe: ", "ORGANIZADOR"}, {"Telefone: ", "FONE"},
                                                          {"Site: ", "SITE"},          {"E-mail: ", "EMAIL"},
                                                          {"Cidade: ", "CIDADE"}};
    QList<QWidget *> order;
    for (int i = 0; i < fields.size(); ++i) {
        const QString column = QString::fromLatin1(fields.at(i).second);
        const QString caption = QString::fromUtf8(fields.at(i).first);
        QLineEdit *edit = lineField(QStringLiteral("edt") + column, column, caption.trimmed());
        form->addWidget(label(caption, edit), i, 0);
        form->addWidget(edit, i, 1);
        order << edit;
    }
    // The account key is a secret: hidden unless the operator asks to see it.
    QLineEdit *key = lineField(QStringLiteral("edtCONTROLEWEB"), QStringLiteral("CONTROLEWEB"), QStringLiteral("Chave:"));
    // Echo mode affects display only; the stored value is unchanged.
    key->setEchoMode(QLineEdit::Password);
    auto *show = new QCheckBox(QStringLiteral("Mostrar"), this);
    show->setObjectName(QStringLiteral("chkMostrarChave"));
    connect(show, &QCheckBox::toggled, key,
            [key](bool on) { key->setEchoMode(on ? QLineEdit::Normal : QLineEdit::Password); });
    auto *keyRow = new QHBoxLayout;
    keyRow->addWidget(key, 1);
    keyRow->addWidget(show);
    // With five fields, the key takes grid row 5, the logo row 6, and the empty stretch row 7
    // pushes everything to the top.
    form->addWidget(label(QStringLiteral("Chave Web: "), key), int(fields.size()), 0);
    form->addLayout(keyRow, int(fields.size()), 1);
    order << key;

    auto *logoGroup = new QGroupBox(QStringLiteral(" Logotipo "), this);
    logoGroup->setObjectName(QStringLiteral("gbLogotipo"));
    auto *logoBox = new QHBoxLayout(logoGroup);
    auto *logo = new PictureBox(QStringLiteral("imgLogotipo"), QStringLiteral("Sem logotipo.bmp"), logoGroup);
    logo->setFixedSize(128, 128);
    // The logo comes from a fixed file path, not from the edited row, so it cannot be changed in
    // this window.
    logo->showFile(OrganizerEditor::logoPath());
    auto *note = new QLabel(OrganizerEditor::logoNote(), logoGroup);
    note->setObjectName(QStringLiteral("lblNotaLogotipo"));
    note->setProperty("role", QStringLiteral("note"));
    note->setWordWrap(true);
    logoBox->addWidget(logo);
    logoBox->addWidget(note, 1);
    form->addWidget(logoGroup, int(fields.size()) + 1, 0, 1, 2);
    form->setColumnStretch(1, 1);
    form->setRowStretch(int(fields.size()) + 2, 1);
    tabs->addTab(page, QStringLiteral("Equipe"));
    body()->addWidget(tabs, 1);

    // Enter follows the five fields in list order and ends on the key.
    setEnterOrder(order);
    refreshFields();
    fitToScreen({640, 540});
}

TfrmOrganizador::~TfrmOrganizador() { detach(); }
