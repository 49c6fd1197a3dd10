// A window of the main window's area opens once: what the area does with it afterwards (maximise,
// restore, minimise, a window opened and closed over it, the main window hidden and shown) brings it
// back as the user left it and runs nothing of its opening again; only a window hidden by itself is
// shown anew.
#include "app/windows/ufrmSimples.h"

#include <QApplication>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <functional>
#include <gtest/gtest.h>

namespace {

class JanelaQueConta : public TfrmSimples {
public:
    int aberturas = 0;

protected:
    void FormShow() override {
        TfrmSimples::FormShow();
        ++aberturas;
    }
};

// A main window as the program's: a menu bar, where a maximised sub-window puts its buttons, and
// the area.
struct Principal {
    QMainWindow janela;
    QMdiArea* area = new QMdiArea;
    Principal() {
        janela.setMenuBar(new QMenuBar);
        janela.menuBar()->addMenu(QStringLiteral("Janela"));
        janela.setCentralWidget(area);
        janela.resize(900, 700);
        janela.show();
    }
    QMdiSubWindow* abre(TfrmSimples& j) {
        QMdiSubWindow* sub = area->addSubWindow(&j);
        sub->show();
        QApplication::processEvents();
        return sub;
    }
};

}  // namespace

TEST(JanelaNaArea, WhatTheAreaDoesWithAWindowDoesNotOpenItAgain) {
    const struct {
        const char* passo;
        std::function<void(Principal&, QMdiSubWindow&)> faz;
    } passos[] = {
        {"maximizada", [](Principal&, QMdiSubWindow& s) { s.showMaximized(); }},
        {"restaurada", [](Principal&, QMdiSubWindow& s) { s.showNormal(); }},
        {"minimizada e restaurada", [](Principal&, QMdiSubWindow& s) { s.showMinimized(); s.showNormal(); }},
        {"outra aberta e fechada sobre ela maximizada",
         [](Principal& p, QMdiSubWindow& s) {
             s.showMaximized();
             auto* outra = new JanelaQueConta;
             outra->DefineFilhaMdi(true);
             p.abre(*outra);
             outra->close();
             QApplication::processEvents();
             s.showNormal();
         }},
        {"janela principal escondida e mostrada",
         [](Principal& p, QMdiSubWindow&) {
             p.janela.hide();
             p.janela.show();
         }},
    };
    Principal p;
    auto* j = new JanelaQueConta;
    j->DefineFilhaMdi(true);
    QMdiSubWindow* sub = p.abre(*j);
    ASSERT_EQ(j->aberturas, 1);
    for (const auto& passo : passos) {
        passo.faz(p, *sub);
        QApplication::processEvents();
        EXPECT_TRUE(j->isVisible()) << passo.passo;
        EXPECT_EQ(j->aberturas, 1) << passo.passo;
    }
    // Hidden by itself (as a dialog that ended) and shown again: a new show.
    j->hide();
    j->show();
    EXPECT_EQ(j->aberturas, 2);
    j->close();
}
