#pragma once

#include <QDialog>

class OperatorDialogs;
class QComboBox;
class QLineEdit;
class QToolButton;
class TDM;

// "NIVORAX - LOGIN": user, password and the interface language. Accepted after a valid
// login; rejected by "Cancelar" or the close box, which end the program.
class TfrmLogin : public QDialog
{
    Q_OBJECT
public:
    TfrmLogin(TDM &dm, OperatorDialogs &dialogs, QWidget *parent = nullptr);
    ~TfrmLogin() override;

    void done(int result) override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void confirm();
    void editSettingsRow();

    TDM &m_dm;
    OperatorDialogs &m_dialogs;
    QLineEdit *m_user;
    QLineEdit *m_password;
    QComboBox *m_language;
    bool m_editing = false;
};
