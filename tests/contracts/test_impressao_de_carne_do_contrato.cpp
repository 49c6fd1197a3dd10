// The contract register's booklet prints ("Imprimir" > "Carnê de Manutenção", "Carnê de Venda"):
// each opens its print window modally with the contract's code or its plot sale's code written in.
#include "contracts/CadastroDeContratoTeste.h"

#include <QAction>
#include <QLineEdit>

namespace {

class CarneDoContrato : public CadastroDeContratoTeste {
protected:
    void SetUp() override {
        CadastroDeContratoTeste::SetUp();
        local->Permissoes << "23010" << "23020";
        pessoaComNome("Ána Beatriz Souza", "11144477735");
    }
    void aciona(TfrmCadContrato& j, const char* nome) {
        QAction* a = j.findChild<QAction*>(nome);
        ASSERT_TRUE(a) << nome;
        ASSERT_TRUE(a->isEnabled()) << nome;
        a->trigger();
    }
    // The next modal window: its class and the text of its edit `edit`.
    void esperaJanela(const char* classe, const char* edit, const QString& texto) {
        dialogos->aoAbrirModal([=](QDialog& d) {
            EXPECT_EQ(QString::fromLatin1(d.metaObject()->className()), classe);
            auto* campo = d.findChild<QLineEdit*>(edit);
            EXPECT_TRUE(campo) << edit;
            if (campo) {
                EXPECT_EQ(campo->text(), texto);
            }
            return 0;
        });
    }
};

}  // namespace

TEST_F(CarneDoContrato, EachPrintOpensWithItsCodeAndNothingWithoutAPlotSale) {
    auto j = abre();
    // Without a loaded contract nothing opens, and each command says why.
    aciona(*j, "CarnedeManutencao1");
    aciona(*j, "CarnedeVenda1");
    ASSERT_EQ(dialogos->mensagens().size(), 2u);
    for (const MensagemMostrada& m : dialogos->mensagens())
        EXPECT_EQ(m.texto.toStdString(), "Nenhum contrato carregado. Localize o contrato na aba Lista antes de usar este comando.");
    EXPECT_EQ(dialogos->modaisPendentes(), 0);

    const int contrato = novoContrato(*j, "Ána Beatriz", "101");
    ASSERT_GT(contrato, 0);
    const QString numero = valor("SELECT cdContrato FROM qrvContrato WHERE idContrato = :c", {{"c", contrato}}).toString();
    dialogos->limpa();
    esperaJanela("TfrmImpCarne", "edtCdContrato", numero);
    aciona(*j, "CarnedeManutencao1");
    EXPECT_EQ(dialogos->modaisPendentes(), 0);

    // No plot sale: the message and no window.
    aciona(*j, "CarnedeVenda1");
    EXPECT_EQ(dialogos->ultimaMensagem(), "Não Existe Venda de Item para este Contrato!");
    EXPECT_EQ(dialogos->mensagens().back().icone, qrv::ui::Icone::Informacao);

    // A sale of products only is no plot sale; the plot sale's code is written in.
    const int tipo = insere("INSERT INTO qrvTipoItem (nmTipoItem) VALUES ('Jazigos') RETURNING idTipoItem", {});
    const int lapide = insere("INSERT INTO qrvItem (nmItem, idTipoItem) VALUES ('Lápide', :t) RETURNING idItem", {{"t", tipo}});
    const int jazigo = insere("INSERT INTO qrvItem (nmItem, idTipoItem, flJazigo) VALUES ('Jazigo', :t, 1) RETURNING idItem", {{"t", tipo}});
    const auto venda = [&](int codigo, int item) {
        const int v = insere("INSERT INTO qrvVenda (cdVenda, idContrato) VALUES (:n, :c) RETURNING idVenda", {{"n", codigo}, {"c", contrato}});
        insere("INSERT INTO qrvItemVenda (idVenda, idItem) VALUES (:v, :i) RETURNING idItemVenda", {{"v", v}, {"i", item}});
    };
    venda(3001, lapide);
    dialogos->limpa();
    aciona(*j, "CarnedeVenda1");
    EXPECT_EQ(dialogos->ultimaMensagem(), "Não Existe Venda de Item para este Contrato!");
    venda(3002, jazigo);
    dialogos->limpa();
    esperaJanela("TfrmImpCarneVenda", "edtcdVenda", "3002");
    aciona(*j, "CarnedeVenda1");
    EXPECT_EQ(dialogos->modaisPendentes(), 0);
    EXPECT_TRUE(dialogos->mensagens().empty());
}
