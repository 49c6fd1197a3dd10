// Qt's own texts in Brazilian Portuguese.
#include "app/frame/TraducoesDoQt.h"

#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QTranslator>
#include <gtest/gtest.h>
#include <memory>

TEST(TraducoesDoQt, TheEditsContextMenuIsInPortuguese) {
    ASSERT_TRUE(qrv::app::InstalaTraducoesDoQt(*qApp)) << "qt6-translations-l10n não instalado";
    QLineEdit edit;
    // createStandardContextMenu hands the menu to its caller, so the unique_ptr owns it; declared
    // after edit, it is destroyed first.
    std::unique_ptr<QMenu> menu(edit.createStandardContextMenu());
    QStringList textos;
    for (QAction* a : menu->actions())
        if (!a->isSeparator()) textos << a->text().remove('&').section('\t', 0, 0);  // without the shortcut
    // The texts are already copied into textos, so the translators can go; left on qApp, they
    // would translate Qt's texts for later tests in this process.
    for (QTranslator* t : qApp->findChildren<QTranslator*>()) {
        QCoreApplication::removeTranslator(t);
        delete t;
    }
    EXPECT_TRUE(textos.contains("Desfazer")) << textos.join(", ").toStdString();
    EXPECT_FALSE(textos.contains("Undo"));
    EXPECT_FALSE(textos.contains("Paste"));
}
