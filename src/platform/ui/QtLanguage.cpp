/*
 * Loads Qt's installed translation for a locale and installs it, first removing and deleting the
 * translator a previous call installed.
 */
#include "platform/ui/QtLanguage.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QPointer>
#include <QTranslator>

bool QtLanguage::use(const QString &locale)
{
    // QPointer turns null if the translator is destroyed along with the application object, so it
    // is not deleted twice.
    static QPointer<QTranslator> installed;
    if (installed) {
        QCoreApplication::removeTranslator(installed);
        delete installed;
    }
    auto *translator = new QTranslator(QCoreApplication::instance());
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    // qtbase_ holds the widgets' texts; qt_ is the older bundle some languages still use.
    if (!translator->load(QStringLiteral("qtbase_") + locale, folder)
        && !translator->load(QStringLiteral("qt_") + locale, folder)) {
        // The old translator is already removed, so a failed call leaves Qt's texts untranslated.
        delete translator;
        return false;
    }
    QCoreApplication::installTranslator(translator);
    installed = translator;
    return true;
}
