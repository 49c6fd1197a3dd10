// The main menu opens the reference registers: the frame is built with the real window registry.
#include "app/frame/MenuPrincipalMapa.h"
#include "app/frame/ufrmPrincipal.h"
#include "registers/DescricaoDeReferencia.h"
#include "support/QuadroDeTeste.h"
#include "support/TesteComBanco.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>

namespace {

// Builds the real main frame with a chosen set of permission codes, triggers its menu actions by
// object name and checks the MDI window each one opens. Two tests collect their codes from
// EntradasDoMenu and then walk that same table through abreCadaJanela, which hands each match to
// abrePeloMenu. abreQuadro has to come first, because the other helpers use the frame it creates.
// Each opened window is deleted before the next action, so a count of one subwindow stays a valid
// check.
class MenuDeReferencia : public TesteComBanco {
protected:
    // The frame was built on *local, which the fixture inherits, so it is destroyed before the
    // base class tears down.
    void TearDown() override {
        frame.reset();
        TesteComBanco::TearDown();
    }
    void abreQuadro(const QStringList& permissoes) {
        defineAgora(QDateTime(QDate(2024, 5, 6), QTime(9, 0)));
        frame = teste::QuadroComPermissoes(*local, permissoes);
        ASSERT_TRUE(frame);
    }
    // The menu item is enabled and opens one MDI window of `classe`, which is closed again.
    void abrePeloMenu(const QString& item, const QString& classe) {
        frame->show();  // sizes as the clerk sees them
        QAction* acao = frame->findChild<QAction*>(item);
        ASSERT_TRUE(acao);
        EXPECT_TRUE(acao->isEnabled());
        EXPECT_NE(acao->toolTip(), "Em construção");
        acao->trigger();
        const auto abertas = frame->AreaMdi()->subWindowList();
        // The last dialog text goes into the failure output, so a window that gave a message
        // instead of opening can be told from one that did nothing.
        ASSERT_EQ(abertas.size(), 1) << dialogos->ultimaMensagem().toStdString();
        const QWidget* janela = abertas.front()->widget();
        EXPECT_EQ(QString(janela->metaObject()->className()), classe);
        // Opened at a size that shows its controls without overlapping them.
        EXPECT_GE(janela->width(), janela->minimumSizeHint().width());
        EXPECT_GE(janela->height(), janela->minimumSizeHint().height());
        // Deleting the subwindow takes it out of the MDI area; left there, the next menu item
        // would find two.
        delete abertas.front();
    }
    // Each menu entry opening one of `classes` does so.
    void abreCadaJanela(const QStringList& classes) {
        for (const auto& e : qrv::app::EntradasDoMenu()) {
            const QString classe = QString::fromUtf8(e.classe);
            if (!classes.contains(classe)) continue;
            SCOPED_TRACE(classe.toStdString());
            abrePeloMenu(e.nomeDoItem(), classe);
        }
    }
    std::unique_ptr<TfrmPrincipal> frame;
};

}  // namespace

TEST_F(MenuDeReferencia, TheMenuEntriesOfTheReferenceRegistersAreEnabledAndOpenThem) {
    QStringList classes, codigos;
    for (const auto& e : qrv::app::EntradasDoMenu()) {
        const QString classe = QString::fromUtf8(e.classe);
        // Menu entries with an empty class name have no window to compare, so they are passed
        // over.
        if (classe.isEmpty()) continue;
        bool deReferencia = false;
        // The comparison binds tighter than |=, so one match turns the flag true and later
        // descriptions cannot clear it.
        for (const auto& d : qrv::registers::DescricoesDeReferencia()) deReferencia |= classe == QLatin1String(d.classe);
        if (!deReferencia) continue;
        classes << classe;
        codigos << QString::number(e.codigo);
    }
    // Ten of them are on the menu; the person-related ones are pickers only.
    EXPECT_EQ(classes.size(), 10);
    abreQuadro(codigos);
    abreCadaJanela(classes);
}

TEST_F(MenuDeReferencia, TheMenuEntriesOfTheCemeteryStructureAreEnabledAndOpenThem) {
    const QStringList classes{"TfrmCadLocal",  "TfrmCadSetorAla",       "TfrmCadQuadraBloco",
                              "TfrmCadJazigo", "TfrmCadGaveta",         "TfrmCadGavetaVertical",
                              "TfrmCadGavetaVerticalMultiplos"};
    QStringList codigos;
    for (const auto& e : qrv::app::EntradasDoMenu())
        if (classes.contains(QString::fromUtf8(e.classe))) codigos << QString::number(e.codigo);
    // The codes come out in the order of the menu table, not of `classes`, so this pins both the
    // numbers and their order.
    EXPECT_EQ(codigos, QStringList({"20010", "23316", "23317", "20030", "20040", "23273", "23298"}));
    abreQuadro(codigos);
    abreCadaJanela(classes);
}

TEST_F(MenuDeReferencia, ThePersonRegistersOpenFromTheMenu) {
    // These two codes are written out instead of looked up, so the test also ties them to the two
    // items opened below.
    abreQuadro({QStringLiteral("102022000"), QStringLiteral("102023000")});
    abrePeloMenu(QStringLiteral("PessoaFsica1"), QStringLiteral("TfrmCadPessoaFisica"));
    abrePeloMenu(QStringLiteral("PessoaJurdica1"), QStringLiteral("TfrmCadPessoaJuridica"));
}

TEST_F(MenuDeReferencia, TheItemPlanAndAttorneyRegistersOpenFromTheMenu) {
    const QStringList classes{"TfrmCadItem", "TfrmCadPlanoManutencao", "TfrmCadAdvogadoProcurador"};
    QStringList codigos;
    for (const auto& e : qrv::app::EntradasDoMenu())
        if (classes.contains(QString::fromUtf8(e.classe))) codigos << QString::number(e.codigo);
    abreQuadro(codigos);
    abreCadaJanela(classes);
}
