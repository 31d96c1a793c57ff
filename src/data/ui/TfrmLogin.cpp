/*
 * Builds the modal login dialog. While the dialog is shown, it keeps the settings query's row in
 * edit so the language drop-down writes IDIOMA into it. The row goes into edit on show and is
 * posted in done() whatever the result. It is cancelled in the destructor if done() was never
 * reached.
 */
#include "data/ui/TfrmLogin.h"

#include "data/DataModule.h"
#include "data/StartupSequence.h"
#include "data/ui/UpperCaseValidator.h"
#include "platform/OperatorDialogs.h"
#include "platform/ui/RaceApplication.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
QToolButton *toolButton(const QString &name, const QString &caption, QWidget *parent)
{
    auto *b = new QToolButton(parent);
    b->setObjectName(name);
    b->setText(caption);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    b->setMinimumSize(110, 34);
    return b;
}
} // namespace

TfrmLogin::TfrmLogin(TDM &dm, OperatorDialogs &dialogs, QWidget *parent)
    : QDialog(parent), m_dm(dm), m_dialogs(dialogs)
{
    setObjectName(QStringLiteral("TfrmLogin"));
    setWindowTitle(QStringLiteral("NIVORAX - LOGIN"));
    setModal(true);

    m_user = new QLineEdit(QStringLiteral("OPERADOR"), this);
    m_user->setObjectName(QStringLiteral("edtUsuario"));
    m_user->setValidator(new UpperCaseValidator(m_user));
    // No default password: the operator types it every time.
    m_password = new QLineEdit(this);
    m_password->setObjectName(QStringLiteral("edtSenha"));
    m_password->setEchoMode(QLineEdit::Password);
    m_language = new QComboBox(this);
    m_language->setObjectName(QStringLiteral("cbIdioma"));
    m_language->addItems({QStringLiteral("PORT"), QStringLiteral("ESP"), QStringLiteral("EN")});

    auto *form = new QFormLayout;
    form->addRow(new QLabel(QStringLiteral("User:"), this), m_user);
    form->addRow(new QLabel(QStringLiteral("Password:"), this), m_password);
    form->addRow(new QLabel(QStringLiteral("Idioma/Language:"), this), m_language);
    QToolButton *ok = toolButton(QStringLiteral("btnConfirmar"), QStringLiteral("Confirmar"), this);
    QToolButton *cancel = toolButton(QStringLiteral("btnCancelar"), QStringLiteral("Cancelar"), this);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto *root = new QVBoxLayout(this);
    root->addLayout(form);
    root->addSpacing(8);
    root->addLayout(buttons);
    setFixedWidth(360);

    // Enter in the user box moves to the password box instead of confirming.
    connect(m_user, &QLineEdit::returnPressed, m_password, [this] { m_password->setFocus(); });
    connect(m_password, &QLineEdit::returnPressed, this, &TfrmLogin::confirm);
    connect(ok, &QToolButton::clicked, this, &TfrmLogin::confirm);
    connect(cancel, &QToolButton::clicked, this, &TfrmLogin::reject);
    // Only a choice made while the row is in edit is stored. textActivated fires on the operator's
    // picks, not on the setCurrentIndex in editSettingsRow.
    connect(m_language, &QComboBox::textActivated, this, [this](const QString &text) {
        if (m_editing)
            m_dm.qryConfiguracao->setValue(QStringLiteral("IDIOMA"), text);
    });
}

TfrmLogin::~TfrmLogin()
{
    // A window that goes without an answer stores nothing and leaves no edit behind.
    if (m_editing)
        m_dm.qryConfiguracao->cancel();
}

void TfrmLogin::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // This runs on every show. editSettingsRow's guard makes later shows do nothing while the row
    // is still in edit.
    editSettingsRow();
}

void TfrmLogin::editSettingsRow()
{
    // The language drop-down edits the settings row while the window is open.
    if (m_editing || !m_dm.qryConfiguracao->isOpen())
        return;
    // A database without a settings row has no language to store.
    m_editing = m_dm.qryConfiguracao->edit();
    // The stored language selects its item. A value other than PORT, ESP or EN gives index -1 and
    // leaves the box empty.
    m_language->setCurrentIndex(m_language->findText(m_dm.qryConfiguracao->value(QStringLiteral("IDIOMA")).toString()));
}

void TfrmLogin::confirm()
{
    // A failed login only informs the operator, and the dialog stays open for another try.
    if (Startup::checkLogin(m_dm, m_user->text(), m_password->text()))
        accept();
    else
        m_dialogs.inform(Startup::loginFailedText());
}

void TfrmLogin::done(int result)
{
    if (m_editing) {
        // Cleared before posting so the destructor does not cancel a row already posted or
        // cancelled here.
        m_editing = false;
        try {
            m_dm.qryConfiguracao->post();
        } catch (const std::exception &e) {
            // The window closes all the same; the failure goes to the error handler.
            m_dm.qryConfiguracao->cancel();
            if (auto *app = dynamic_cast<RaceApplication *>(QCoreApplication::instance()))
                app->reportError(QString::fromUtf8(e.what()));
        }
    }
    // The result passes through unchanged, because posting happens on accept and reject alike.
    QDialog::done(result);
}
