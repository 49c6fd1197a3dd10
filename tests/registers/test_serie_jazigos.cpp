// The series window: its lists follow the place, its checks come in order, a series is written whole
// or not at all.
#include "EstruturaDeTeste.h"
#include "app/GeralConsultas.h"
#include "platform/db/DbError.h"
#include "registers/SerieDeJazigos.h"
#include "registers/ufrmCadGavetaVerticalMultiplos.h"
#include "registers/ufrmCadJazigo.h"
#include "registers/ufrmLocalizaJazigo.h"

#include <QProgressBar>

namespace {

class SerieJazigos : public EstruturaDeTeste {
protected:
    void SetUp() override {
        EstruturaDeTeste::SetUp();
        campo = lugar("CAMPO SANTO");
        memorial = lugar("MEMORIAL", true, false);
        lugar("ANTIGO", false, true, true);
        lugar("MISTO", true, true);
        setor1 = setor("1", campo);
        quadraA = quadra("A", setor1);
        quadra("B", setor("2", campo));
        quadra("B1", setor("ALA", memorial));
        simples = tipo("SIMPLES");
        tipo("INATIVO", false, true, true);
        nicho = tipo("NICHO", true, false);
        tipo("NICHO DUPLO", true, true);
    }
    std::unique_ptr<TfrmCadGavetaVerticalMultiplos> abre() {
        auto j = std::make_unique<TfrmCadGavetaVerticalMultiplos>();
        j->show();
        return j;
    }
    // Place, type, sector and block chosen as the user would.
    void preenche(TfrmCadGavetaVerticalMultiplos& j, const QString& lugar, const QString& tipo, const QString& setor,
                  const QString& quadra) {
        escolhe(ctl<QComboBox>(j, "cmbLocal"), lugar);
        escolhe(ctl<QComboBox>(j, "cbbTipo"), tipo);
        escolheNaLista(setor);
        ctl<QAbstractButton>(j, "btnCodBloco")->click();
        escolheNaLista(quadra);
        ctl<QAbstractButton>(j, "btnAla")->click();
    }
    void numeros(TfrmCadGavetaVerticalMultiplos& j, int de, int ate) {
        ctl<QLineEdit>(j, "edtGavetaDe")->setText(QString::number(de));
        ctl<QLineEdit>(j, "edtGavetaAte")->setText(QString::number(ate));
    }
    QStringList codigosDaQuadra(int idQuadra) {
        auto q = NovaQuery("SELECT cdJazigo FROM qrvJazigo WHERE idQuadra = :q ORDER BY idJazigo", {{"q", idQuadra}});
        QStringList c;
        for (; !q->eof(); q->next()) c << q->asString("cdJazigo");
        return c;
    }
    int campo = 0, memorial = 0, setor1 = 0, quadraA = 0, simples = 0, nicho = 0;
};

}  // namespace

TEST_F(SerieJazigos, TheListsFollowThePlaceAndTheFirstItemClearsEverything) {
    auto j = abre();
    EXPECT_EQ(j->windowTitle(), "Cadastro de Gavetas / Jazigos Múltiplos");
    auto* locais = ctl<QComboBox>(*j, "cmbLocal");
    auto* tipos = ctl<QComboBox>(*j, "cbbTipo");
    EXPECT_EQ(itens(locais), QStringList({"-- ESCOLHA UM LOCAL --", "CAMPO SANTO", "MEMORIAL", "MISTO"}));
    const QStringList campos{"cbbTipo", "edtCodBloco", "edtAla", "edtGavetaDe", "edtGavetaAte"};
    for (const QString& c : campos) EXPECT_FALSE(ctl<QWidget>(*j, c)->isEnabled()) << c.toStdString();

    const struct {
        const char* lugar;
        QStringList tipos;
    } casos[] = {{"CAMPO SANTO", {"-- ESCOLHA UM TIPO --", "NICHO DUPLO", "SIMPLES"}},
                 {"MEMORIAL", {"-- ESCOLHA UM TIPO --", "NICHO", "NICHO DUPLO"}},
                 {"MISTO", {"-- ESCOLHA UM TIPO --", "NICHO DUPLO"}}};
    for (const auto& c : casos) {
        escolhe(locais, c.lugar);
        EXPECT_EQ(itens(tipos), c.tipos) << c.lugar;
    }
    for (const QString& c : campos) EXPECT_TRUE(ctl<QWidget>(*j, c)->isEnabled()) << c.toStdString();

    preenche(*j, "CAMPO SANTO", "SIMPLES", "1", "A");
    EXPECT_EQ(j->LocalSelecionado().idLocal, campo);
    EXPECT_EQ(j->idQuadra, quadraA);
    // Another sector empties the block.
    QString titulo;
    escolheNaLista("2", &titulo);
    ctl<QAbstractButton>(*j, "btnCodBloco")->click();
    EXPECT_EQ(titulo, "SELECIONE UM BLOCO/SETOR*");
    EXPECT_EQ(j->idQuadra, 0);
    EXPECT_TRUE(ctl<QLineEdit>(*j, "edtAla")->text().isEmpty());
    escolheNaLista("B", &titulo);
    ctl<QAbstractButton>(*j, "btnAla")->click();
    EXPECT_EQ(titulo, "SELECIONE UMA ALA/QUADRA*");
    numeros(*j, 3, 4);
    // The first place item clears and disables the fields.
    escolhe(locais, "-- ESCOLHA UM LOCAL --");
    EXPECT_EQ(tipos->currentIndex(), -1);
    EXPECT_EQ(j->idSetor, 0);
    EXPECT_EQ(j->idQuadra, 0);
    EXPECT_TRUE(ctl<QLineEdit>(*j, "edtCodBloco")->text().isEmpty());
    EXPECT_EQ(ctl<QLineEdit>(*j, "edtGavetaDe")->text(), "0");
    EXPECT_EQ(ctl<QLineEdit>(*j, "edtGavetaAte")->text(), "0");
    for (const QString& c : campos) EXPECT_FALSE(ctl<QWidget>(*j, c)->isEnabled()) << c.toStdString();
    escolhe(locais, "CAMPO SANTO");
    ctl<QAbstractButton>(*j, "btnAla")->click();
    EXPECT_EQ(dialogos->ultimaMensagem(), "Escolha antes o Bloco/Setor*");
    EXPECT_EQ(dialogos->modaisPendentes(), 0);
}

TEST_F(SerieJazigos, GerarChecksInOrderAndWritesNothingWhenRefused) {
    auto j = abre();
    auto gera = [&] { ctl<QAbstractButton>(*j, "btnGerar")->click(); };
    struct Passo {
        std::function<void()> antes;
        const char* mensagem;
        const char* foco;
    };
    const Passo passos[] = {
        {[] {}, "Selecione o Local!", "cmbLocal"},
        {[&] { escolhe(ctl<QComboBox>(*j, "cmbLocal"), "CAMPO SANTO"); }, "Selecione o Tipo*", "cbbTipo"},
        {[&] { escolhe(ctl<QComboBox>(*j, "cbbTipo"), "SIMPLES"); }, "Informe a Ala/Quadra*", "edtAla"},
        {[&] {
             escolheNaLista("1");
             ctl<QAbstractButton>(*j, "btnCodBloco")->click();
             escolheNaLista("A");
             ctl<QAbstractButton>(*j, "btnAla")->click();
         },
         "Informe o Código do(a) Gavetas Inicial!", "edtGavetaDe"},
        {[&] { numeros(*j, 5, 0); }, "Informe o Código do(a) Gavetas Final!", "edtGavetaAte"},
        {[&] { numeros(*j, 5, 4); }, "O Código do(a) Gavetas Final não pode Ser Menor que o do(a) Gavetas Inicial!", "edtGavetaAte"},
        {[&] { numeros(*j, 1, 5001); }, "Uma série pode ter no máximo 5.000 jazigos/gavetas de uma vez!", "edtGavetaAte"},
    };
    for (const Passo& p : passos) {
        p.antes();
        gera();
        EXPECT_EQ(dialogos->ultimaMensagem(), p.mensagem);
        EXPECT_EQ(dialogos->mensagens().back().icone, qrv::ui::Icone::Erro);
        EXPECT_EQ(j->focusWidget() ? j->focusWidget()->objectName() : QString(), p.foco) << p.mensagem;
    }
    EXPECT_EQ(conta("qrvJazigo"), 0);

    // A series that meets a code the block already has is refused before it starts.
    jazigo("7", quadraA, simples);
    jazigo("07", quadraA, simples);
    numeros(*j, 5, 10);
    gera();
    EXPECT_EQ(dialogos->ultimaMensagem(), "Já existem jazigos/gavetas com estes códigos neste mesmo Setor, Quadra e Local: 7.\n"
                                          "Nenhum registro foi salvo.");
    EXPECT_EQ(codigosDaQuadra(quadraA), QStringList({"7", "07"}));
}

TEST_F(SerieJazigos, ASeriesIsWrittenWholeInRisingOrder) {
    auto j = abre();
    preenche(*j, "CAMPO SANTO", "SIMPLES", "1", "A");
    numeros(*j, 5, 5);
    ctl<QAbstractButton>(*j, "btnGerar")->click();
    EXPECT_EQ(dialogos->ultimaMensagem(), "Registro Salvos com Sucesso");
    EXPECT_EQ(codigosDaQuadra(quadraA), QStringList({"5"}));
    // The window keeps its choices: "Gerar" again with other numbers.
    numeros(*j, 1, 4);
    ctl<QAbstractButton>(*j, "btnGerar")->click();
    numeros(*j, 6, 12);
    ctl<QAbstractButton>(*j, "btnGerar")->click();
    QStringList esperados{"5"};
    for (int n = 1; n <= 4; ++n) esperados << QString::number(n);
    for (int n = 6; n <= 12; ++n) esperados << QString::number(n);
    EXPECT_EQ(codigosDaQuadra(quadraA), esperados);
    EXPECT_EQ(valor("SELECT COUNT(*) FROM qrvJazigo WHERE flVertical = 0 AND idTipoJazigo = :t AND idSetor = :s AND idLocal = :l",
                    {{"t", simples}, {"s", setor1}, {"l", campo}})
                  .toInt(),
              12);

    // In a vertical place the series makes vertical drawers: the locator offers them, the plot
    // register does not list them.
    preenche(*j, "MEMORIAL", "NICHO", "ALA", "B1");
    numeros(*j, 1, 300);
    ctl<QAbstractButton>(*j, "btnGerar")->click();
    EXPECT_EQ(dialogos->ultimaMensagem(), "Registro Salvos com Sucesso");
    EXPECT_FALSE(ctl<QProgressBar>(*j, "pbProgresso")->isVisible());
    EXPECT_EQ(valor("SELECT COUNT(*) FROM qrvJazigo WHERE flVertical = 1 AND idTipoJazigo = :t", {{"t", nicho}}).toInt(), 300);
    TfrmLocalizaJazigo localiza;
    localiza.show();
    escolhe(localiza.cbbLocal, "MEMORIAL");
    EXPECT_EQ(localiza.LSVJaz->topLevelItemCount(), 300);
    EXPECT_EQ(localiza.LSVJaz->topLevelItem(299)->text(0), "300");
    TfrmCadJazigo registro;
    registro.show();
    EXPECT_EQ(registro.QRY.recordCount(), 12);
}

// A refusal met inside the series (another workstation stored a number meanwhile) stops it and
// leaves nothing of it behind.
TEST_F(SerieJazigos, ARefusalInTheMiddleRollsTheSeriesBackWhole) {
    jazigo("7", quadraA, simples);
    const qrv::registers::SerieDeJazigos serie{campo, setor1, quadraA, simples, false, 5, 10};
    EXPECT_EQ(qrv::registers::CodigosExistentes(con(), serie), QStringList({"7"}));
    QList<int> progresso;
    try {
        qrv::registers::GravaSerie(con(), serie, [&](int feitos) { progresso << feitos; });
        ADD_FAILURE() << "the series went through";
    } catch (const qrv::db::DbError& e) {
        EXPECT_EQ(e.message(), "Já existe um Jazigo com este Código, neste mesmo Setor, Quadra e Local!");
    }
    EXPECT_EQ(progresso, QList<int>({1, 2}));
    EXPECT_FALSE(con().inTransaction());
    EXPECT_EQ(codigosDaQuadra(quadraA), QStringList({"7"}));

    // A block that does not lie in the sector: refused at once, nothing written.
    const int outraQuadra = valor("SELECT idQuadra FROM qrvJazigoQuadra WHERE cdQuadra = 'B'").toInt();
    const qrv::registers::SerieDeJazigos errada{campo, setor1, outraQuadra, simples, false, 1, 3};
    try {
        qrv::registers::GravaSerie(con(), errada, {});
        ADD_FAILURE() << "the series went through";
    } catch (const qrv::db::DbError& e) {
        EXPECT_EQ(e.message(), "O Jazigo/Gaveta de código 1 foi recusado.");
    }
    EXPECT_EQ(conta("qrvJazigo"), 1);
}
