#pragma once

#include "data/NamedQuery.h"
#include "registration/EditSession.h"
#include "registration/Inscriptions.h"
#include "registration/VehiclePictures.h"

#include <QObject>
#include <QSqlRecord>

#include <functional>
#include <optional>

class OperatorDialogs;
class TDM;

// "Cadastro de Veiculos" without its widgets: the championship's vehicles (pictures left out
// of the list), the search, the save checks and warnings, the reuse of an earlier
// registration, inscriptions, the practice button and the delete guard.
class VehicleEditor : public QObject
{
    Q_OBJECT
public:
    VehicleEditor(TDM &dm, OperatorDialogs &dialogs, QObject *parent = nullptr);

    EditSession &session() { return m_session; }
    NamedQuery &list() { return m_list; }
    NamedQuery &inscriptionList();
    // The data module's categories of the championship.
    NamedQuery &categoryList();
    VehiclePictures &pictures() { return m_pictures; }
    Inscriptions &inscriptions() { return m_inscriptions; }
    int championship() const { return m_championship; }
    int event() const { return m_event; }
    // Without a current championship nothing can be registered: the window only shows.
    bool readOnly() const { return m_championship <= 0; }

    // "Sequencial": a new vehicle gets a proposed free number.
    bool sequential = false;
    // The category search; 0 when the operator cancels.
    std::function<int()> chooseCategory;
    // A refused save names the field to go back to.
    std::function<void(const QString &column)> focusField;

    // Newest first (on show and after a save).
    void open();
    // Number or driver containing the text, by driver.
    void search(const QString &typed);
    // "Atualizar": by number.
    void refreshByNumber();
    // By driver (after an import).
    void showByDriver();
    RaceConnection &connection() { return m_connection; }
    bool novo();
    // Deletes the vehicle and its inscriptions together, unless it has runs.
    bool excluir();

    // Enter in "Celular:": false when the operator refused the earlier data (no save).
    bool reuseByPhone();
    // Enter in "CPF:": copies an earlier registration's driver when the operator agrees.
    void reuseByCpf();
    // The newest vehicle of any championship with this phone or CPF (digits compared).
    std::optional<QSqlRecord> earlierRegistration(const QString &phone, const QString &cpf) const;

    // "Nova Categoria": search, check, add, and again while the operator wants.
    void addCategories();
    // A double click on the category grid: valid at once, silent when already there.
    void addCategoryAtOnce(int category);
    void removeInscription();
    // "Colocar Treino".
    void addRecentToPractice();

    QString checkSave() const;
    QString refuseDelete() const;
    // The proposed number: the list's size + 1 (two digits below 10), the next free one
    // when that is taken.
    QString proposedNumber() const;
    static QString numberText(int n);

    QString listStatement(const QString &where, const QString &order) const;
    static QStringList pictureColumns();
    static QString numberInUseMessage() { return QStringLiteral("Essa Placa ou Numeração está sendo utilizado pelo Piloto: "); }
    static QString addCategoryQuestion() { return QStringLiteral("Deseja Adicionar Categoria ??"); }
    static QString importQuestion() { return QStringLiteral("Deseja IMPORTAR OS DADOS desse registro ??"); }
    static QString anotherCategoryQuestion() { return QStringLiteral("Deseja CADASTRAR um nova Categoria??"); }

signals:
    // The list was re-read under a new statement.
    void listChanged();

private:
    void reread(const QString &where, const QString &order, const QVariantMap &params);
    void afterSave();
    void warnNumberInUse() const;
    void reopenInscriptions();
    void copyEarlier(const QSqlRecord &earlier, const QStringList &columns);

    TDM &m_dm;
    RaceConnection &m_connection;
    OperatorDialogs &m_dialogs;
    NamedQuery m_list;
    EditSession m_session;
    VehiclePictures m_pictures;
    Inscriptions m_inscriptions;
    int m_championship;
    int m_event;
};
