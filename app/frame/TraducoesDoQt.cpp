/*
 * Loads Qt's Brazilian Portuguese catalogue into a translator owned by the application and
 * installs it, answering true only when both steps work.
 */
#include "app/frame/TraducoesDoQt.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace qrv::app {

bool InstalaTraducoesDoQt(QCoreApplication& app) {
    auto* traducao = new QTranslator(&app);
    // "qt" is the catalogue that gathers Qt's modules (qtbase, ...).
    if (!traducao->load(QLocale(QLocale::Portuguese, QLocale::Brazil), QStringLiteral("qt"), QStringLiteral("_"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        // Nothing was loaded, so the translator is freed now instead of living as long as the
        // application.
        delete traducao;
        return false;
    }
    return QCoreApplication::installTranslator(traducao);
}

}  // namespace qrv::app
