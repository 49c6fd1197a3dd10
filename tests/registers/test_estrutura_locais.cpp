// The place, sector and block registers as a user drives them: the place's checks and branch list,
// the tree place > sector > block with the labels of a vertical place, duplicate codes refused on
// insert and on change (also by the procedures, as a second workstation would meet them), and
// deletes of rows that others still use refused.
#include "EstruturaDeTeste.h"
#include "platform/core/ExceptionGuard.h"
#include "platform/db/DbError.h"
#include "platform/db/StoredProc.h"
#include "platform/db/Transaction.h"
#include "registers/ufrmCadLocal.h"
#include "registers/ufrmCadQuadraBloco.h"
#include "registers/ufrmCadSetorAla.h"

#include <QCheckBox>

using qrv::ui::Resposta;

namespace {

class EstruturaLocais : public EstruturaDeTeste {
protected:
    void TearDown() override {
        qrv::setErrorHandler({});
        EstruturaDeTeste::TearDown();
    }
    // Runs `acao` as the application runs a click: what escapes it is shown by the handler; returns
    // that message (empty when nothing escaped).
    QString protegido(const std::function<void()>& acao) {
        QString mensagem;
        qrv::setErrorHandler([&](const QString& m) { mensagem = m; });
        qrv::runGuarded(acao);
        qrv::setErrorHandler({});
        return mensagem;
    }
};

}  // namespace

TEST_F(EstruturaLocais, PlaceRegisterChecksInOrderAndSavesWithItsCode) {
    insere("INSERT INTO tbgFilial (nmFilial, flDesativada, idRamoDeAtividade) VALUES ('ANTIGA', 1, 2) RETURNING idFilial", {});
    const int funeraria =
        insere("INSERT INTO tbgFilial (nmFilial, flDesativada, idRamoDeAtividade) VALUES ('FUNERÁRIA', 0, 3) RETURNING idFilial", {});
    TfrmCadLocal j;
    j.show();
    auto* filiais = ctl<QComboBox>(j, "cbbFilial");
    EXPECT_EQ(itens(filiais), QStringList({"-- ESCOLHA UMA FILIAL --", "CEMITÉRIO NORTE"}));
    EXPECT_EQ(j.windowTitle(), "Cadastro de Local");

    j.tbtInclui->click();
    struct Passo {
        const char* controle;
        const char* texto;  // typed before the next save
        const char* mensagem;
    };
    const Passo passos[] = {
        {"edtNmLocal", "norte", "O nome do local é obrigatório!"},
        {"edtNmLocalCompleto", "Cemitério Municipal do Norte", "O nome completo do local é obrigatório!"},
        {"cbbFilial", "", "A filial é obrigatória"},
    };
    for (const Passo& p : passos) {
        j.tbtGrava->click();
        EXPECT_EQ(dialogos->ultimaMensagem(), p.mensagem);
        EXPECT_EQ(dialogos->mensagens().back().icone, qrv::ui::Icone::Erro);
        EXPECT_EQ(j.focusWidget() ? j.focusWidget()->objectName() : QString(), p.controle)
            << p.mensagem;
        if (auto* edit = j.findChild<QLineEdit*>(p.controle)) digita(edit, p.texto);
    }
    EXPECT_EQ(ctl<QLineEdit>(j, "edtNmLocal")->text(), "NORTE");
    escolhe(filiais, "CEMITÉRIO NORTE");
    ctl<QLineEdit>(j, "edtDiasExumacao")->setText("1095");
    ctl<QCheckBox>(j, "chbVertical")->setChecked(true);
    j.tbtGrava->click();
    ASSERT_EQ(conta("qrvLocal"), 1) << dialogos->ultimaMensagem().toStdString();
    const int id = valor("SELECT idLocal FROM qrvLocal").toInt();
    EXPECT_EQ(j.ChaveID, id);
    EXPECT_EQ(ctl<QLineEdit>(j, "edtCodigo")->text(), QString::number(id));
    EXPECT_EQ(valor("SELECT cdLocal FROM qrvLocal").toString(), QString::number(id));
    EXPECT_EQ(valor("SELECT nmLocalCompleto FROM qrvLocal").toString(), "Cemitério Municipal do Norte");
    EXPECT_EQ(valor("SELECT nnQtdDiasExumacao FROM qrvLocal").toInt(), 1095);
    EXPECT_EQ(valor("SELECT flVertical + 2 * flHorizontal + 4 * flDesativado FROM qrvLocal").toInt(), 1);
    EXPECT_EQ(valor("SELECT idFilial FROM qrvLocal").toInt(), filial);

    // "Código" needs the whole code; "Local" finds names beginning with the text.
    procura(j, 1, QString::number(id));
    EXPECT_EQ(j.QRY.recordCount(), 1);
    procura(j, 1, QString::number(id) + "0");
    EXPECT_EQ(j.QRY.recordCount(), 0);
    procura(j, 0, "nor");
    EXPECT_EQ(j.QRY.recordCount(), 1);
    procura(j, 0, "orte");
    EXPECT_EQ(j.QRY.recordCount(), 0);

    // A place of a branch out of the list shows none and cannot be saved until one is chosen.
    insere("UPDATE qrvLocal SET idFilial = :f RETURNING idLocal", {{"f", funeraria}});
    procura(j, 0, "NORTE");
    j.tbtAltera->click();
    EXPECT_EQ(filiais->currentIndex(), -1);
    j.tbtGrava->click();
    EXPECT_EQ(dialogos->ultimaMensagem(), "A filial é obrigatória");
    EXPECT_EQ(valor("SELECT idFilial FROM qrvLocal").toInt(), funeraria);
}

TEST_F(EstruturaLocais, SectorsAndBlocksOfAVerticalPlaceAreWingsAndBlocks) {
    const int horizontal = lugar("CAMPO SANTO");
    const int vertical = lugar("MEMORIAL", true, false);
    TfrmCadSetorAla setores;
    setores.show();
    auto* locais = ctl<QComboBox>(setores, "cbbLocal");
    auto* rotulo = ctl<QLabel>(setores, "Label13");
    EXPECT_EQ(itens(locais), QStringList({"-- ESCOLHA UM LOCAL", "CAMPO SANTO", "MEMORIAL"}));
    setores.tbtInclui->click();
    setores.tbtGrava->click();
    EXPECT_EQ(dialogos->ultimaMensagem(), "Informe o Local");
    escolhe(locais, "MEMORIAL");
    EXPECT_EQ(rotulo->text(), "Cód. ALA");
    escolhe(locais, "CAMPO SANTO");
    EXPECT_EQ(rotulo->text(), "Cód. Setor");
    setores.tbtGrava->click();
    EXPECT_EQ(dialogos->ultimaMensagem(), "Informe o Código do Setor/ Ala");
    escolhe(locais, "MEMORIAL");
    digita(ctl<QLineEdit>(setores, "edtSetorAla"), "ala a");
    setores.tbtGrava->click();
    ASSERT_EQ(conta("qrvJazigoSetor"), 1) << dialogos->ultimaMensagem().toStdString();
    EXPECT_EQ(valor("SELECT cdSetor FROM qrvJazigoSetor WHERE idLocal = :l", {{"l", vertical}}).toString(), "ALA A");
    // Browsing the saved wing keeps the place's label.
    EXPECT_EQ(rotulo->text(), "Cód. ALA");

    // The same code in another place is accepted; in the same place, refused.
    for (const auto& [nome, esperados] : {std::pair{"CAMPO SANTO", 2}, std::pair{"MEMORIAL", 2}}) {
        setores.tbtInclui->click();
        escolhe(locais, nome);
        digita(ctl<QLineEdit>(setores, "edtSetorAla"), "Ala A");
        setores.tbtGrava->click();
        EXPECT_EQ(conta("qrvJazigoSetor"), esperados) << nome;
    }
    EXPECT_EQ(dialogos->ultimaMensagem(), "Já existe um Setor/Ala Cadastrado Pro Local e Código Informado");
    setores.tbtCancela->click();

    // A change to the code of another sector of the place is refused too.
    const int alaB = setor("ALA B", vertical);
    setores.ChaveID = alaB;
    procura(setores, 1, "ALA B");
    setores.tbtAltera->click();
    ctl<QLineEdit>(setores, "edtSetorAla")->setText("ALA A");
    setores.tbtGrava->click();
    EXPECT_EQ(dialogos->ultimaMensagem(), "Já existe um Setor/Ala Cadastrado Pro Local e Código Informado");
    EXPECT_EQ(valor("SELECT cdSetor FROM qrvJazigoSetor WHERE idSetor = :s", {{"s", alaB}}).toString(), "ALA B");
    setores.tbtCancela->click();

    // Blocks: labels and messages follow the place; the sector picker lists the place's sectors.
    TfrmCadQuadraBloco quadras;
    quadras.show();
    auto* locaisDaQuadra = ctl<QComboBox>(quadras, "cbbLocal");
    quadras.tbtInclui->click();
    ctl<QAbstractButton>(quadras, "btnSetorSala")->click();
    EXPECT_EQ(dialogos->ultimaMensagem(), "Escolha Antes o Local");
    escolhe(locaisDaQuadra, "MEMORIAL");
    EXPECT_EQ(ctl<QLabel>(quadras, "Label3")->text(), "Cód. ALA");
    EXPECT_EQ(ctl<QLabel>(quadras, "Label13")->text(), "Cód. Bloco");
    quadras.tbtGrava->click();
    EXPECT_EQ(dialogos->ultimaMensagem(), "Informe o Cód. ALA");
    QString titulo;
    QStringList linhas;
    escolheNaLista("ALA B", &titulo, &linhas);
    ctl<QAbstractButton>(quadras, "btnSetorSala")->click();
    EXPECT_EQ(titulo, "SELECIONE UM CóD. ALA");
    EXPECT_EQ(linhas, QStringList({"ALA A", "ALA B"}));
    EXPECT_EQ(ctl<QLineEdit>(quadras, "edtSetorSala")->text(), "ALA B");
    quadras.tbtGrava->click();
    EXPECT_EQ(dialogos->ultimaMensagem(), "Informe o Cód. Bloco");
    digita(ctl<QLineEdit>(quadras, "edtQuadraBloco"), "b1");
    quadras.tbtGrava->click();
    ASSERT_EQ(conta("qrvJazigoQuadra"), 1) << dialogos->ultimaMensagem().toStdString();
    EXPECT_EQ(valor("SELECT idSetor FROM qrvJazigoQuadra WHERE cdQuadra = 'B1'").toInt(), alaB);

    // Looking at a block, then "Inclui": no sector picked, and saving without one is refused.
    quadras.tbtInclui->click();
    EXPECT_EQ(quadras.idSetor, 0);
    EXPECT_TRUE(ctl<QLineEdit>(quadras, "edtSetorSala")->text().isEmpty());
    digita(ctl<QLineEdit>(quadras, "edtQuadraBloco"), "B1");
    quadras.tbtGrava->click();
    EXPECT_EQ(dialogos->ultimaMensagem(), "Informe o Cód. Setor");
    // A duplicate block in the same sector, with the label of the place.
    escolhe(locaisDaQuadra, "MEMORIAL");
    escolheNaLista("ALA B");
    ctl<QAbstractButton>(quadras, "btnSetorSala")->click();
    quadras.tbtGrava->click();
    EXPECT_EQ(dialogos->ultimaMensagem(), "Já existe um Cód. Bloco Cadastrado Pro dados Informados.");
    EXPECT_EQ(conta("qrvJazigoQuadra"), 1);
    // Choosing another place drops the sector picked under the former one.
    escolhe(locaisDaQuadra, "CAMPO SANTO");
    EXPECT_EQ(quadras.idSetor, 0);
    EXPECT_TRUE(ctl<QLineEdit>(quadras, "edtSetorSala")->text().isEmpty());
    EXPECT_EQ(ctl<QLabel>(quadras, "Label13")->text(), "Cód. Quadra");
    (void)horizontal;
    EXPECT_EQ(dialogos->modaisPendentes(), 0);
}

// What a second workstation meets: the window's own check passed, the procedure still refuses the
// code the first one stored meanwhile, in the register's words, and stores nothing.
TEST_F(EstruturaLocais, TheProceduresRefuseADuplicateCodeWhateverTheCase) {
    const int l = lugar("CAMPO SANTO");
    const int s = setor("1", l);
    const int q = quadra("A", s);
    const int t = tipo("SIMPLES");
    const int j = jazigo("J10", q, t);
    struct Caso {
        const char* procedimento;
        QVariantMap valores;
        const char* mensagem;
        const char* tabela;
    };
    const Caso casos[] = {
        {"SPIqrvJazigoSetor", {{"@idLocal", l}, {"@cdSetor", " 1 "}}, "Já existe um Setor/Ala Cadastrado Pro Local e Código Informado",
         "qrvJazigoSetor"},
        {"SPIqrvJazigoQuadra", {{"@idSetor", s}, {"@cdQuadra", "a"}}, "Já existe um Cód. Quadra Cadastrado Pro dados Informados.",
         "qrvJazigoQuadra"},
        {"SPIqrvJazigo3",
         {{"@cdJazigo", "j10"}, {"@idTipoJazigo", t}, {"@idLocal", l}, {"@idSetor", s}, {"@idQuadra", q}, {"@flVertical", false}},
         "Já existe um Jazigo com este Código, neste mesmo Setor, Quadra e Local!", "qrvJazigo"},
        {"SPIqrvGaveta2", {{"@cdGaveta", "01"}, {"@idJazigo", j}}, "Já existe uma Gaveta com este Código neste Jazigo!",
         "qrvGaveta"},
    };
    insere("INSERT INTO qrvGaveta (cdGaveta, idJazigo) VALUES ('01', :j) RETURNING idGaveta", {{"j", j}});
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.procedimento);
        qrv::db::StoredProc sp(con(), c.procedimento);
        for (auto it = c.valores.begin(); it != c.valores.end(); ++it) sp.setValue(it.key(), it.value());
        const int antes = conta(c.tabela);
        qrv::db::Transaction transacao(con());
        try {
            sp.execProc();
            ADD_FAILURE() << "accepted";
        } catch (const qrv::db::DbError& e) {
            EXPECT_EQ(e.message(), c.mensagem);
        }
        // The caller's transaction goes on.
        transacao.commit();
        EXPECT_EQ(conta(c.tabela), antes);
    }
}

TEST_F(EstruturaLocais, RowsThatOthersStillUseAreNotDeletedNorMoved) {
    const int l = lugar("CAMPO SANTO");
    const int outro = lugar("OUTRO");
    const int s = setor("1", l);
    const int vazio = setor("2", l);
    const int q = quadra("A", s);
    jazigo("10", q, tipo("SIMPLES"));

    TfrmCadLocal locais;
    locais.show();
    locais.ChaveID = l;
    procura(locais, 0, "CAMPO");
    dialogos->responde(Resposta::Sim);
    EXPECT_EQ(protegido([&] { locais.tbtExclui->click(); }), "Este local não pode ser excluído: há setores/alas cadastrados nele.");
    EXPECT_EQ(conta("qrvLocal"), 2);

    TfrmCadSetorAla setores;
    setores.show();
    procura(setores, 1, "1");
    dialogos->responde(Resposta::Sim);
    EXPECT_EQ(protegido([&] { setores.tbtExclui->click(); }),
              "Este setor/ala não pode ser excluído: há quadras/blocos cadastrados nele.");
    // A sector whose plots record its place keeps the place.
    setores.tbtAltera->click();
    escolhe(ctl<QComboBox>(setores, "cbbLocal"), "OUTRO");
    setores.tbtGrava->click();
    EXPECT_EQ(dialogos->ultimaMensagem(), "Aconteceu um erro ao tentar gravar: \n\n"
                                          "Este setor/ala não pode mudar de local: há jazigos cadastrados nele.");
    EXPECT_EQ(valor("SELECT idLocal FROM qrvJazigoSetor WHERE idSetor = :s", {{"s", s}}).toInt(), l);
    setores.tbtCancela->click();
    (void)outro;

    TfrmCadQuadraBloco quadras;
    quadras.show();
    procura(quadras, 2, "A");
    dialogos->responde(Resposta::Sim);
    EXPECT_EQ(protegido([&] { quadras.tbtExclui->click(); }), "Esta quadra/bloco não pode ser excluída: há jazigos cadastrados nela.");
    EXPECT_EQ(conta("qrvJazigoQuadra"), 1);

    // A sector without blocks goes.
    procura(setores, 1, "2");
    dialogos->responde(Resposta::Sim);
    EXPECT_TRUE(protegido([&] { setores.tbtExclui->click(); }).isEmpty());
    EXPECT_EQ(valor("SELECT COUNT(*) FROM qrvJazigoSetor WHERE idSetor = :s", {{"s", vazio}}).toInt(), 0);
}

// The plot insert hands back the key of the row it wrote, in @idJazigo and @Retorno; a call it cannot
// carry out writes nothing and answers -1, even right after another table got a row (whose key a
// stale "last key" would give).
TEST_F(EstruturaLocais, ThePlotInsertAnswersTheKeyOfItsOwnRowOrMinusOne) {
    const int l = lugar("CAMPO SANTO");
    const int outroLugar = lugar("OUTRO CAMPO");
    const int s = setor("1", l);
    const int q = quadra("A", s);
    const int t = tipo("SIMPLES");
    jazigo("1", q, t);
    struct Caso {
        const char* nome;
        QString codigo;
        int idLocal, idSetor, idQuadra, idTipo;
        bool grava;
    };
    const Caso casos[] = {
        {"a new code", "2", l, s, q, t, true},
        {"another new code, trimmed", " 3 ", l, s, q, t, true},
        {"the block's sector is another", "4", l, s + 1000, q, t, false},
        {"a code the block has, sent with another sector", "1", l, s + 1000, q, t, false},
        {"the sector's place is another", "5", outroLugar, s, q, t, false},
        {"no such block", "6", l, s, q + 1000, t, false},
        {"no such type", "7", l, s, q, t + 1000, false},
        {"an empty code", "  ", l, s, q, t, false},
        {"a code beyond 15 characters", "1234567890123456", l, s, q, t, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Another table gets a row just before.
        quadra(QStringLiteral("Q%1").arg(conta("qrvJazigoQuadra")), s);
        const int antes = conta("qrvJazigo");
        qrv::db::StoredProc sp(con(), "SPIqrvJazigo3");
        sp.setValue("@cdJazigo", c.codigo).setValue("@idTipoJazigo", c.idTipo).setValue("@idLocal", c.idLocal);
        sp.setValue("@idSetor", c.idSetor).setValue("@idQuadra", c.idQuadra).setValue("@flVertical", false);
        sp.execProc();
        if (!c.grava) {
            EXPECT_EQ(sp.retorno(), -1);
            EXPECT_TRUE(sp.value("@idJazigo").isNull());
            EXPECT_EQ(conta("qrvJazigo"), antes);
            continue;
        }
        const int gravado = valor("SELECT idJazigo FROM qrvJazigo WHERE cdJazigo = :c", {{"c", c.codigo.trimmed()}}).toInt();
        EXPECT_GT(gravado, 0);
        EXPECT_EQ(sp.asInteger("@idJazigo"), gravado);
        EXPECT_EQ(sp.retorno(), gravado);
        EXPECT_EQ(conta("qrvJazigo"), antes + 1);
    }
}
