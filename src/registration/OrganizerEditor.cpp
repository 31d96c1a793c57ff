/*
 * Edits the data module's organizer query through an EditSession that does not enter edit mode by
 * itself and appends a row when the query is empty; the destructor cancels any unsaved edit.
 */
#include "registration/OrganizerEditor.h"

#include "common/ProgramFolder.h"
#include "data/DataModule.h"

#include <QFileInfo>

OrganizerEditor::OrganizerEditor(TDM &dm, OperatorDialogs &dialogs)
    : m_dm(dm), m_session(*dm.qryOrganizador, dm.connection(), dialogs)
{
    m_session.autoEdit = false;
    m_session.appendWhenEmpty = true;
}

OrganizerEditor::~OrganizerEditor() { m_session.cancelar(); }

void OrganizerEditor::open()
{
    m_session.run([this] {
        if (!m_dm.qryOrganizador->isOpen())
            m_dm.qryOrganizador->open();
    });
}

QString OrganizerEditor::logoPath()
{
    const QString path = ProgramFolder::path() + QStringLiteral("/logotipo.bmp");
    return QFileInfo::exists(path) ? path : QString();
}
