// Entering a list by keyboard makes its first row current and selected, once, and never moves a row
// the clerk already chose.
#include "platform/ui/PrimeiraLinhaAoEntrar.h"

#include <QApplication>
#include <QLineEdit>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <QWidget>
#include <gtest/gtest.h>

TEST(PrimeiraLinhaAoEntrar, EnteringAListSelectsItsFirstRowButKeepsTheClerksChoice) {
    QWidget janela;
    auto* campo = new QLineEdit(&janela);
    auto* lista = new QTreeWidget(&janela);
    auto* vazia = new QTreeWidget(&janela);
    auto* layout = new QVBoxLayout(&janela);
    layout->addWidget(campo);
    layout->addWidget(lista);
    layout->addWidget(vazia);
    for (const char* texto : {"Primeira", "Segunda", "Terceira"}) new QTreeWidgetItem(lista, {QString::fromUtf8(texto)});
    qrv::ui::SelecionaPrimeiraLinhaAoEntrar(lista);
    qrv::ui::SelecionaPrimeiraLinhaAoEntrar(vazia);
    janela.show();
    QApplication::setActiveWindow(&janela);
    QApplication::processEvents();
    campo->setFocus();
    QApplication::processEvents();
    ASSERT_EQ(lista->currentItem(), nullptr);

    lista->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    ASSERT_NE(lista->currentItem(), nullptr);
    EXPECT_EQ(lista->currentItem()->text(0), "Primeira");
    EXPECT_TRUE(lista->currentItem()->isSelected());

    // A row the clerk chose stays chosen when the list is entered again.
    lista->setCurrentItem(lista->topLevelItem(2));
    campo->setFocus();
    QApplication::processEvents();
    lista->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    EXPECT_EQ(lista->currentItem()->text(0), "Terceira");

    // An empty list has nothing to select.
    vazia->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    EXPECT_EQ(vazia->currentItem(), nullptr);
}
