// The contract register's invoice pages: a yearly booklet launched and listed with interest and
// fine on a fixed server clock, both pages priced by the interest and fine rule (and saying when its
// rates are not set), due dates changed in one transaction, installments added to a booklet,
// plot-sale invoices added and numbered as the plot sale numbers them (also by two workstations at
// once), launches and changes that fail leaving nothing, the releases and the discount list.
#include "CadastroDeContratoTeste.h"
#include "billing/LinhasDoCarne.h"
#include "billing/ufrmEditaVencimento.h"
#include "billing/ufrmIncluirFaturaJazigo.h"
#include "billing/ufrmIncluirPareclasNoCarne.h"
#include "billing/ufrmLancarParcelaManutencao.h"
#include "billing/ufrmLiberaParcela.h"
#include "banking/BoletoUnificado.h"
#include "banking/LoteDeBoletos.h"
#include "banking/ufrmImpBoletoQuorvanel.h"
#include "banking/ufrmImpBoletoQuorvanelManutencao.h"
#include "banking/ufrmImpBoletoQuorvanelVenda.h"
#include "app/windows/LocalizaNaConsulta.h"
#include "platform/report/DataSet.h"
#include "contracts/FaturaJazigo.h"
#include "contracts/ListaDeContratos.h"
#include "platform/db/StoredProc.h"
#include "platform/db/Transaction.h"
#include "platform/ui/GrupoDeOpcoes.h"
#include "platform/ui/ItemComChave.h"
#include "support/LinhaDaTabela.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QMenu>
#include <QTreeWidget>
#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

using qrv::ui::Resposta;

namespace {

class FaturasDoContrato : public CadastroDeContratoTeste {
protected:
    void SetUp() override {
        CadastroDeContratoTeste::SetUp();
        if (HasFatalFailure()) return;
        local->Permissoes << "23238" << "23230" << "23299" << "23301" << "23302" << "23314" << "107030000"
                          << "107020000" << "23292" << "23293";
        local->nmLogin = "maria";
        insere("INSERT INTO segUsuario (idPessoa, nmLogin) VALUES (:p, 'maria') RETURNING idPessoa", {{"p", usuario}});
        insere("UPDATE qrvPlanoManutencao SET vlParcela = 100, vlParcelaAnual = 1100, vlParcelaNova = 120, "
               "vlParcelaAnualNova = 1300 WHERE idPlanoManutencao = :p RETURNING idPlanoManutencao",
               {{"p", planoA}});
        insere("UPDATE qrvParametroJurosMulta SET prJuros = 1, prMulta = 2 RETURNING idRegistro", {});
        janela = abre();
        contrato = novoContrato(*janela, "Ana Souza", "101");
        ASSERT_GT(contrato, 0);
        insere("UPDATE qrvContrato SET nnDiaVencimento = 10 WHERE idContrato = :c RETURNING idContrato", {{"c", contrato}});
        dialogos->limpa();
    }

    QTreeWidget* pagina(const char* nome, QTreeWidget* lista) {
        janela->pgcDados->setCurrentWidget(janela->findChild<QWidget*>(QLatin1String(nome)));
        return lista;
    }
    QTreeWidget* manutencao() { return pagina("tbsFaturasManutencao", janela->lsvFaturasManutencao); }
    QTreeWidget* jazigo() { return pagina("tbsFaturaJazigo", janela->lsvFaturasJazigo); }
    void aciona(QMenu* menu, const char* nome) { menu->findChild<QAction*>(QLatin1String(nome))->trigger(); }

    // "Lançar Faturas" answered with a launch type and a reference range.
    void lanca(int tipo, const QString& de, const QString& ate) {
        dialogos->aoAbrirModal([=](QDialog& d) {
            auto& l = dynamic_cast<TfrmLancarParcelaManutencao&>(d);
            l.cbbTipoLancamento->setCurrentIndex(l.cbbTipoLancamento->findData(tipo));
            l.EdtIni->setText(de);
            l.EdtFim->setText(ate);
            l.btnOK->click();
            return l.result();
        });
        ctl<QAbstractButton>(*janela, "btnLancarFaturas")->click();
    }
    // The due-date dialog answered with `data`.
    void novoVencimento(const QString& data) {
        dialogos->aoAbrirModal([=](QDialog& d) {
            auto& e = dynamic_cast<TfrmEditaVencimento&>(d);
            e.edtDtVencimento->setText(data);
            e.btnOk->click();
            return e.result();
        });
    }
    static QTreeWidgetItem* linha(QTreeWidget* l, const QString& referencia) {
        for (int i = 0; i < l->topLevelItemCount(); ++i)
            if (l->topLevelItem(i)->text(0) == referencia) return l->topLevelItem(i);
        return nullptr;
    }
    static void marca(QTreeWidget* l, const QStringList& referencias) {
        for (const QString& r : referencias) linha(l, r)->setCheckState(0, Qt::Checked);
    }
    // The contract's live invoices as "reference|due date|value", in due-date order.
    QStringList faturas(int tipo) {
        QStringList r;
        qrv::db::Query q(con());
        q.setSql("SELECT cdReferencia, dtVencimento, vlFatura FROM cntFatura WHERE idContrato = :c AND idTipoFatura = :t "
                 "AND flExcluida = 0 ORDER BY dtVencimento, cdReferencia");
        q.bind("c", contrato).bind("t", tipo).open();
        for (; !q.eof(); q.next())
            r << q.asString("cdReferencia") + "|" + q.asDate("dtVencimento").toString("dd/MM/yyyy") + "|" +
                     q.asMoney("vlFatura").toPtBr();
        return r;
    }
    int conta(const QString& sql) { return valor(sql, {{"c", contrato}}).toInt(); }
    // A plot sale of the contract to the holder, with one plot item.
    int vendaDeJazigo() {
        const int tipoItem = insere("INSERT INTO qrvTipoItem (nmTipoItem) VALUES ('Jazigos') RETURNING idTipoItem", {});
        const int item = insere("INSERT INTO qrvItem (nmItem, idTipoItem, flJazigo) VALUES ('Jazigo Duplo', :t, 1) "
                                "RETURNING idItem", {{"t", tipoItem}});
        const int venda = insere("INSERT INTO qrvVenda (cdVenda, dtVenda, idContrato, idFilial, idPessoaCompra, idLogradouro, "
                                 "nnEndereco) VALUES (55, '2024-04-01 00:00:00', :c, :f, :p, :l, '12') RETURNING idVenda",
                                 {{"c", contrato}, {"f", filial}, {"p", titular}, {"l", rua}});
        insere("INSERT INTO qrvItemVenda (idVenda, idItem, vlItem) VALUES (:v, :i, 5000) RETURNING idItemVenda",
               {{"v", venda}, {"i", item}});
        insere("INSERT INTO tbgFormaPagamento (nmFormaPagamento, flQuorvanel) VALUES ('Boleto', 1) RETURNING idFormaPagamento", {});
        return venda;
    }
    // An invoice written as the booklet and sale procedures write it, linked to the booklet `carne`
    // (type 10) or to the sale `venda` (type 11).
    int fatura(int tipo, const QString& referencia, const QDate& vencimento, const char* valor, bool excluida = false) {
        return insere("INSERT INTO cntFatura (idContrato, cdReferencia, dtVencimento, vlFatura, vlDesconto, flPlano, "
                      "idTipoFatura, flExcluida) VALUES (:c, :r, :d, :v, 0, 0, :t, :e) RETURNING idFatura",
                      {{"c", contrato}, {"r", referencia}, {"d", QDateTime(vencimento, QTime(0, 0))},
                       {"v", QVariant::fromValue(m(valor))}, {"t", tipo}, {"e", excluida ? 1 : 0}});
    }
    void noCarne(int carne, int idFatura) {
        insere("INSERT INTO qrvFaturaCarne (idCarne, idFatura) VALUES (:k, :f) RETURNING idFaturaCarne",
               {{"k", carne}, {"f", idFatura}});
    }
    void naVenda(int venda, int idFatura) {
        insere("INSERT INTO qrvFaturaVenda (idFatura, idVenda) VALUES (:f, :v) RETURNING idFaturaVenda",
               {{"f", idFatura}, {"v", venda}});
    }
    // The sale's invoices by reference as "reference|due date|value", live or all.
    QStringList daVenda(int venda, bool excluidas = false) {
        QStringList r;
        qrv::db::Query q(con());
        q.setSql(QString("SELECT F.cdReferencia, F.dtVencimento, F.vlFatura FROM qrvFaturaVenda FV "
                         "JOIN cntFatura F ON F.idFatura = FV.idFatura WHERE FV.idVenda = :v %1 ORDER BY F.cdReferencia")
                     .arg(excluidas ? "" : "AND F.flExcluida = 0"));
        q.bind("v", venda).open();
        for (; !q.eof(); q.next())
            r << q.asString("cdReferencia") + "|" + q.asDate("dtVencimento").toString("dd/MM/yyyy") + "|" +
                     q.asMoney("vlFatura").toPtBr();
        return r;
    }
    // "Incluir parcelas no carnê" answered with the dialog's range and the value column `geracao`.
    void incluiNoCarne(int geracao, const QString& de = {}, const QString& ate = {}) {
        dialogos->aoAbrirModal([=](QDialog& d) {
            auto& i = dynamic_cast<TfrmIncluirPareclasNoCarne&>(d);
            if (!de.isEmpty()) i.EdtIni->setText(de);
            if (!ate.isEmpty()) i.EdtFim->setText(ate);
            qrv::ui::marcaOpcao(*i.rgValor, geracao);
            i.btnOK->click();
            return i.result();
        });
        aciona(janela->popOpcoesFatCarne, "IncluirParcelasNoCarne1");
    }
    static qrv::Money m(const char* v) { return *qrv::Money::parse(QString::fromLatin1(v)); }

    // "Inserir Fatura de Jazigo" answered with a competence range, a due day and a value.
    void insereFaturasDeJazigo(const QString& de, const QString& ate, const QString& dia, const QString& valor) {
        dialogos->aoAbrirModal([=](QDialog& d) {
            auto& f = dynamic_cast<TfrmIncluirFaturaJazigo&>(d);
            f.cmbFormaPagamento->setCurrentIndex(f.cmbFormaPagamento->count() - 1);
            f.edtInicio->setText(de);
            f.edtFinal->setText(ate);
            f.cbbVencimento->setCurrentText(dia);
            f.edtValor->setText(valor);
            f.btnOk->click();
            return f.result();
        });
        aciona(janela->popOpcoesFatura, "InserirFaturadeJazigo1");
    }

    std::unique_ptr<TfrmCadContrato> janela;
    int contrato = 0;
};

TEST_F(FaturasDoContrato, AClerkLaunchesAYearlyBookletListsItWithInterestAndChangesItsDueDates) {
    QTreeWidget* lista = manutencao();
    EXPECT_EQ(janela->cbbCarnes->currentText(), "--SEM CARNÊ--");
    EXPECT_EQ(lista->topLevelItemCount(), 0);

    lanca(1, "01/2024", "12/2024");  // monthly, with the single installment
    EXPECT_TRUE(dialogos->mostrou("Faturas Lançadas com Sucesso!"));
    EXPECT_EQ(janela->cbbCarnes->currentText(), "2024");
    const QStringList lancadas = faturas(10);
    ASSERT_EQ(lancadas.size(), 13);
    EXPECT_EQ(lancadas[0], "00/2024|10/01/2024|1.100,00");
    EXPECT_EQ(lancadas[1], "01/2024|10/01/2024|100,00");
    EXPECT_EQ(lancadas[2], "02/2024|10/02/2024|100,00");
    EXPECT_EQ(lancadas[12], "12/2024|10/12/2024|100,00");
    EXPECT_EQ(conta("SELECT COUNT(*) FROM cntFaturaBAK B JOIN cntFatura F ON F.idFatura = B.idFatura "
                    "WHERE F.idContrato = :c AND B.cdOperacao = 'I'"), 13);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM qrvCarne CA JOIN qrvFaturaCarne FC ON FC.idFaturaCarne = CA.idParcelaUnica "
                    "JOIN cntFatura F ON F.idFatura = FC.idFatura WHERE CA.idContrato = :c AND F.cdReferencia = '00/2024'"), 1);

    // The server says 06/05/2024: the installment due 10/02 is two whole months overdue.
    ASSERT_EQ(lista->topLevelItemCount(), 13);
    EXPECT_EQ(janela->lblCountFaturasManutencao->text(), "Qtd: 13");
    struct Caso {
        const char* referencia;
        const char* juros;
        const char* multa;
        const char* total;
        bool vermelha;
    };
    for (const Caso& c : {Caso{"02/2024", "2,00", "2,04", "104,04", true}, Caso{"04/2024", "0,00", "0,00", "100,00", true},
                          Caso{"05/2024", "0,00", "0,00", "100,00", false}, Caso{"00/2024", "33,00", "22,66", "1155,66", true}}) {
        QTreeWidgetItem* item = linha(lista, c.referencia);
        ASSERT_NE(item, nullptr) << c.referencia;
        EXPECT_EQ(item->text(2), c.juros) << c.referencia;
        EXPECT_EQ(item->text(3), c.multa) << c.referencia;
        EXPECT_EQ(item->text(4), c.total) << c.referencia;
        EXPECT_EQ(item->foreground(0).color() == Qt::red, c.vermelha) << c.referencia;
        EXPECT_GT(item->data(0, Qt::UserRole).toLongLong(), 0);
    }

    // A paid installment: no interest whatever its due date; hidden when only open ones are shown.
    insere("UPDATE cntFatura SET dtPago = '2024-03-01 10:00:00', vlPago = 100 WHERE idContrato = :c "
           "AND cdReferencia = '01/2024' RETURNING idFatura", {{"c", contrato}});
    janela->chkAbertasManutencao->click();
    EXPECT_EQ(lista->topLevelItemCount(), 12);
    janela->chkAbertasManutencao->click();
    EXPECT_EQ(linha(lista, "01/2024")->text(4), "100,00");
    EXPECT_EQ(linha(lista, "01/2024")->text(6), "01/03/2024 10:00");

    // Three ticked installments get the chosen date and the next two months, in list order.
    marca(lista, {"06/2024", "07/2024", "08/2024"});
    novoVencimento("31/07/2024");
    aciona(janela->popOpcoesFatCarne, "AlterarVencimentoFaturas1");
    EXPECT_EQ(dialogos->ultimaMensagem(), "Operação concuída!");
    const QStringList depois = faturas(10);
    EXPECT_TRUE(depois.contains("06/2024|31/07/2024|100,00"));
    EXPECT_TRUE(depois.contains("07/2024|31/08/2024|100,00"));
    EXPECT_TRUE(depois.contains("08/2024|30/09/2024|100,00"));
    EXPECT_EQ(conta("SELECT COUNT(*) FROM cntFaturaBAK B JOIN cntFatura F ON F.idFatura = B.idFatura "
                    "WHERE F.idContrato = :c AND B.cdOperacao = 'U'"), 3);

    // The same year cannot be launched twice.
    dialogos->limpa();
    lanca(1, "01/2024", "03/2024");
    EXPECT_TRUE(dialogos->mostrou("Tentativa de Inserir falhou!"));
    EXPECT_EQ(faturas(10).size(), 13);
}

TEST_F(FaturasDoContrato, ABookletLaunchThatFailsHalfWayLeavesNothing) {
    // The sixth installment's insertion fails on the server.
    if (con().backend() == qrv::db::Backend::PostgreSQL) {
        con().execRaw("CREATE FUNCTION falha_junho() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
                      "IF NEW.cdReferencia = '06/2024' THEN RAISE EXCEPTION 'falha'; END IF; RETURN NEW; END $$");
        con().execRaw("CREATE TRIGGER trFalhaJunho BEFORE INSERT ON cntFatura FOR EACH ROW EXECUTE FUNCTION falha_junho()");
    } else {
        con().execRaw("CREATE TRIGGER trFalhaJunho BEFORE INSERT ON cntFatura WHEN NEW.cdReferencia = '06/2024' "
                      "BEGIN SELECT RAISE(ABORT, 'falha'); END");
    }
    manutencao();
    lanca(1, "01/2024", "12/2024");
    EXPECT_TRUE(dialogos->mostrou("Tentativa de Inserir falhou!"));
    EXPECT_FALSE(dialogos->mostrou("Faturas Lançadas com Sucesso!"));
    EXPECT_EQ(conta("SELECT COUNT(*) FROM qrvCarne WHERE idContrato = :c"), 0);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM cntFatura WHERE idContrato = :c"), 0);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM cntFaturaBAK WHERE idContrato = :c"), 0);
    EXPECT_EQ(janela->cbbCarnes->currentText(), "--SEM CARNÊ--");
}

TEST_F(FaturasDoContrato, PlotSaleInvoicesAreAddedAndATickedPaidInvoiceRefusesTheWholeDueDateChange) {
    const int venda = vendaDeJazigo();
    QTreeWidget* lista = jazigo();
    ASSERT_EQ(janela->cmbVendaJazigo->count(), 2);
    EXPECT_EQ(janela->cmbVendaJazigo->itemText(1), "55  |  01/04/2024  |  ");
    EXPECT_TRUE(janela->ChbFaturasAbertas->isChecked());
    EXPECT_FALSE(janela->chkAbertasManutencao->isChecked());

    insereFaturasDeJazigo("01/2025", "03/2025", "31", "250,00");
    EXPECT_TRUE(dialogos->mostrou("Fatura inserida com sucesso!"));
    // Numbered as the plot sale numbers its installments, so the sale booklet prints their bar codes.
    EXPECT_EQ(faturas(11), (QStringList{"001|31/01/2025|250,00", "002|28/02/2025|250,00", "003|31/03/2025|250,00"}));
    EXPECT_EQ(conta("SELECT COUNT(*) FROM qrvFaturaVenda WHERE idVenda = " + QString::number(venda)), 3);
    const auto carne = qrv::faturas::MontaCarneVenda(con(), 55, qrv::faturas::PeriodoDasReferencias("01/2025", "03/2025"),
                                                     {}, QString());
    const QStringList codigos = {"110000055001", "110000055002", "110000055003"};  // type 11, sale 55, installment
    ASSERT_EQ(carne->rowCount(), codigos.size());
    for (int i = 0; i < codigos.size(); ++i) EXPECT_EQ(carne->value(i, carne->fieldIndex("cdBarras")).toString(), codigos[i]);
    ASSERT_EQ(lista->topLevelItemCount(), 3);
    EXPECT_EQ(janela->nmPessoaBoleto, "Ana Souza");
    EXPECT_EQ(janela->idLogradouroBoleto, rua);
    const auto f = lista->topLevelItem(0)->data(0, qrv::contratos::kPapelDaFatura).value<TFaturaJazigo>();
    EXPECT_EQ(f.dtVencimento.date(), QDate(2025, 1, 31));
    EXPECT_EQ(f.idFatura, lista->topLevelItem(0)->data(0, Qt::UserRole).toLongLong());

    // The February invoice is paid: ticked with the others, it stops the change before the dialog.
    insere("UPDATE cntFatura SET dtPago = '2025-02-20 00:00:00', vlPago = 250 WHERE idContrato = :c "
           "AND cdReferencia = '002' RETURNING idFatura", {{"c", contrato}});
    janela->ChbFaturasAbertas->click();
    ASSERT_EQ(lista->topLevelItemCount(), 3);
    janela->chkMarcarTodosJazigo->click();
    aciona(janela->popOpcoesFatura, "AlterarVencimentoFaturasJazigo1");
    EXPECT_EQ(dialogos->ultimaMensagem(),
              "Não é permitido alterar o vencimento de faturas pagas. Desmarque a fatura de referência: 002");
    EXPECT_EQ(dialogos->modaisPendentes(), 0);

    // Paid by another workstation after the list was read: the server refuses it and nothing moves.
    linha(lista, "002")->setCheckState(0, Qt::Unchecked);
    insere("UPDATE cntFatura SET dtPago = '2025-02-21 00:00:00', vlPago = 250 WHERE idContrato = :c "
           "AND cdReferencia = '003' RETURNING idFatura", {{"c", contrato}});
    novoVencimento("10/05/2025");
    aciona(janela->popOpcoesFatura, "AlterarVencimentoFaturasJazigo1");
    EXPECT_EQ(dialogos->ultimaMensagem(),
              "Não foi possível alterar o vencimento da fatura de referência: 003. Nenhum vencimento foi alterado.");
    EXPECT_EQ(faturas(11), (QStringList{"001|31/01/2025|250,00", "002|28/02/2025|250,00", "003|31/03/2025|250,00"}));
}

TEST_F(FaturasDoContrato, RefusalsOfTheBookletAndReleaseCommands) {
    manutencao();
    // No booklet to add installments to.
    aciona(janela->popOpcoesFatCarne, "IncluirParcelasNoCarne1");
    EXPECT_TRUE(dialogos->mostrou("Não é possível incluir parcelas, pois não há um carnê na lista."));
    // No ticked installment.
    aciona(janela->popOpcoesFatCarne, "AlterarVencimentoFaturas1");
    EXPECT_EQ(dialogos->ultimaMensagem(), "É necessário marcar uma ou mais faturas para alterar o vencimento");
    // No plot sale.
    aciona(janela->popOpcoesFatura, "InserirFaturadeJazigo1");
    EXPECT_EQ(dialogos->ultimaMensagem(),
              "Não há venda de jazigo neste contrato, portanto não é possível incluir uma fatura.");
    // Outside the group that releases a late single installment.
    janela->popOpcoes->findChild<QAction*>("LiberarParcelaUnica1")->trigger();
    EXPECT_EQ(dialogos->ultimaMensagem(), "Usuário Sem Permissão Para Liberar Parcela Única fora do Prazo!");
    // Payment links wait for their routine; the slip commands, the debit and recurrence
    // cancellations are built, and the user's rights enable them.
    struct Comando {
        QMenu* menu;
        const char* nome;
        bool construido;
    };
    QMenu* jaz = janela->popOpcoesFatura;
    QMenu* man = janela->popOpcoesFatCarne;
    for (const Comando& c : {Comando{man, "GerarBoleto1", true}, Comando{man, "CancelarBoleto1", true},
                             Comando{man, "CancelarDebitoAutomatico1", true}, Comando{man, "CancelarRecorrencia1", true},
                             Comando{man, "MenuItem1", false}, Comando{man, "IncluirParcelasNoCarne1", true},
                             Comando{jaz, "GerarBoletos1", true}, Comando{jaz, "CancelarBoletoJazigo1", true},
                             Comando{jaz, "CancelarDebitoAutomaticoJazigo1", true},
                             Comando{jaz, "CancelarRecorrenciaJazigo1", true}, Comando{jaz, "GerarLinkPagamento1", false}}) {
        const QAction* a = c.menu->findChild<QAction*>(c.nome);
        ASSERT_NE(a, nullptr) << c.nome;
        EXPECT_EQ(a->isEnabled(), c.construido) << c.nome;
        EXPECT_EQ(a->toolTip() == "Em construção", !c.construido) << c.nome;
    }
}

TEST_F(FaturasDoContrato, ReleasesWriteTheirRowsWithTheHistoryAndLetAContractWithoutPlotLaunch) {
    insere("UPDATE qrvContrato SET idJazigo = NULL WHERE idContrato = :c RETURNING idContrato", {{"c", contrato}});
    janela->idJazigo = 0;
    manutencao();
    ctl<QAbstractButton>(*janela, "btnLancarFaturas")->click();
    EXPECT_TRUE(dialogos->mostrou("Não é Permitido Lançar faturas de Manutenção sem a Definição de Jazigo!"));

    janela->popOpcoes->findChild<QAction*>("LiberarLancamentoManutencao1")->trigger();
    EXPECT_EQ(dialogos->ultimaMensagem(), "Liberação Aplicada com Sucesso!");
    EXPECT_EQ(historico(contrato).last(), "U|Liberar Lançamento Manutenção Sem Definição|" + QString::number(usuario));
    lanca(1, "01/2024", "06/2024");
    EXPECT_EQ(dialogos->ultimaMensagem(), "Faturas Lançadas com Sucesso!");
    EXPECT_EQ(conta("SELECT COUNT(*) FROM qrvLiberacaoLancamentoManutencao WHERE idContrato = :c AND flLancado = 1"), 1);

    // The single installment released late with 15 % off the open monthly installments.
    insere("INSERT INTO segUsuarioGrupo (idPessoa, idGrupo) VALUES (:u, 127) RETURNING idGrupo", {{"u", usuario}});
    dialogos->aoAbrirModal([](QDialog& d) {
        auto& l = dynamic_cast<TfrmLiberaParcela&>(d);
        l.cbbCarne->setCurrentIndex(l.cbbCarne->count() - 1);
        l.cbbDesconto->setCurrentIndex(l.cbbDesconto->findData(15));
        l.btnConfirma->click();
        return l.result();
    });
    janela->popOpcoes->findChild<QAction*>("LiberarParcelaUnica1")->trigger();
    EXPECT_EQ(dialogos->ultimaMensagem(), "Fatura Anual Liberada com Sucesso!");
    EXPECT_TRUE(faturas(10).contains("00/2024|06/05/2024|510,00"));  // 6 x 100,00 less 15 %
    EXPECT_EQ(historico(contrato).last(), "U|Liberação Parcela única: 15|" + QString::number(usuario));
}

TEST_F(FaturasDoContrato, DiscountReleasesAreListedAndRemovedAfterAQuestion) {
    insere("INSERT INTO qrvLiberaDescontoVenda (idContrato, dtCadastro, idUsuarioCadastro, flPercentual, prDesconto, "
           "flLiberaEntrada) VALUES (:c, '2024-05-01 08:30:00', :u, 1, 10, 0) RETURNING idRegistro",
           {{"c", contrato}, {"u", usuario}});
    insere("INSERT INTO qrvLiberaDescontoVenda (idContrato, dtCadastro, idUsuarioCadastro, flPercentual, flLiberaEntrada) "
           "VALUES (:c, '2024-05-02 09:00:00', :u, 0, 1) RETURNING idRegistro", {{"c", contrato}, {"u", usuario}});
    QTreeWidget* lista = pagina("tbsOutrosDados", janela->lvDescontos);
    ASSERT_EQ(lista->topLevelItemCount(), 2);
    EXPECT_EQ(lista->topLevelItem(0)->text(0), "maria");
    EXPECT_EQ(lista->topLevelItem(0)->text(1), "02/05/2024 09:00");
    EXPECT_EQ(lista->topLevelItem(0)->text(2), "ENTRADA");
    EXPECT_EQ(lista->topLevelItem(0)->text(3), "");
    EXPECT_EQ(lista->topLevelItem(1)->text(2), "PORCENTAGEM");
    EXPECT_EQ(lista->topLevelItem(1)->text(3), "10,00");

    ctl<QAbstractButton>(*janela, "btnRemover")->click();
    EXPECT_EQ(dialogos->ultimaMensagem(), "Selecione o Desconto que deseja Remover");
    lista->setCurrentItem(lista->topLevelItem(1));
    dialogos->responde(Resposta::Nao);
    ctl<QAbstractButton>(*janela, "btnRemover")->click();
    EXPECT_EQ(conta("SELECT COUNT(*) FROM qrvLiberaDescontoVenda WHERE idContrato = :c"), 2);
    EXPECT_EQ(dialogos->mensagens().back().botoes, qrv::ui::Botoes::SimNaoPadraoNao);
    dialogos->responde(Resposta::Sim);
    ctl<QAbstractButton>(*janela, "btnRemover")->click();
    EXPECT_EQ(dialogos->ultimaMensagem(), "Desconto Removido com Sucesso");
    EXPECT_EQ(conta("SELECT COUNT(*) FROM qrvLiberaDescontoVenda WHERE idContrato = :c AND flPercentual = 1"), 0);
    EXPECT_EQ(lista->topLevelItemCount(), 1);
    EXPECT_EQ(historico(contrato).last(), "U|Remoção de Desconto: PORCENTAGEM 10,00|" + QString::number(usuario));
}

// The server says 06/05/2024. Values where a whole value at whole rates divided as integers, or a fine
// taken on the rounded interest, would show other amounts.
TEST_F(FaturasDoContrato, BothPagesPriceOverdueInvoicesByTheInterestAndFineRule) {
    struct Caso {
        const char* referencia;
        const char* valor;
        QDate vencimento;
        const char* juros;
        const char* multa;
        const char* total;
    };
    const Caso casos[] = {
        {"01/2024", "150.00", {2024, 4, 1}, "1,50", "3,03", "154,53"},  // one month
        {"02/2024", "50.74", {2024, 4, 1}, "0,51", "1,02", "52,27"},    // fine on 50,7474, not on 51,25
        {"03/2024", "150.00", {2024, 2, 1}, "4,50", "3,09", "157,59"},  // three months
    };
    const int venda = vendaDeJazigo();
    const int carne = insere("INSERT INTO qrvCarne (idContrato, nnAnoCompetencia) VALUES (:c, 2024) RETURNING idCarne",
                             {{"c", contrato}});
    for (const Caso& c : casos) {
        noCarne(carne, fatura(10, c.referencia, c.vencimento, c.valor));
        naVenda(venda, fatura(11, c.referencia, c.vencimento, c.valor));
    }
    QTreeWidget* listaDeManutencao = manutencao();
    QTreeWidget* listaDeJazigo = jazigo();
    escolhe(janela->cmbVendaJazigo, "55  |  01/04/2024  |  ");
    for (QTreeWidget* lista : {listaDeManutencao, listaDeJazigo}) {
        ASSERT_EQ(lista->topLevelItemCount(), 3) << lista->objectName().toStdString();
        for (const Caso& c : casos) {
            const QTreeWidgetItem* item = linha(lista, c.referencia);
            ASSERT_NE(item, nullptr);
            EXPECT_EQ((item->text(2) + " " + item->text(3) + " " + item->text(4)).toStdString(),
                      std::string(c.juros) + " " + c.multa + " " + c.total)
                << lista->objectName().toStdString() << " " << c.valor;
        }
    }
    EXPECT_TRUE(dialogos->mensagens().empty()) << dialogos->ultimaMensagem().toStdString();
}

TEST_F(FaturasDoContrato, RatesNotSetAreSaidInsteadOfPricingOverdueInvoicesAtZero) {
    insere("UPDATE qrvParametroJurosMulta SET prJuros = NULL, prMulta = NULL RETURNING idRegistro", {});
    const int venda = vendaDeJazigo();
    const int carne = insere("INSERT INTO qrvCarne (idContrato, nnAnoCompetencia) VALUES (:c, 2024) RETURNING idCarne",
                             {{"c", contrato}});
    for (const QDate& vencimento : {QDate(2024, 4, 1), QDate(2024, 5, 10)}) {  // overdue, and due this month
        noCarne(carne, fatura(10, vencimento.toString("MM/yyyy"), vencimento, "150.00"));
        naVenda(venda, fatura(11, vencimento.toString("MM/yyyy"), vencimento, "150.00"));
    }
    struct Pagina {
        std::function<QTreeWidget*()> mostra;
        const char* tipo;
    };
    const Pagina paginas[] = {
        {[this] { return manutencao(); }, "manutenção"},
        {[this] {
             QTreeWidget* l = jazigo();
             escolhe(janela->cmbVendaJazigo, "55  |  01/04/2024  |  ");
             return l;
         },
         "venda"},
    };
    for (const Pagina& p : paginas) {
        dialogos->limpa();
        QTreeWidget* lista = p.mostra();
        ASSERT_EQ(dialogos->mensagens().size(), 1u) << p.tipo;
        EXPECT_EQ(dialogos->ultimaMensagem(), QString("Os percentuais de juros e multa de %1 não estão cadastrados. "
                                                      "Informe-os em Parâmetro Juros / Multa.").arg(p.tipo));
        EXPECT_EQ(dialogos->mensagens().back().icone, qrv::ui::Icone::Erro);
        ASSERT_EQ(lista->topLevelItemCount(), 2) << p.tipo;
        const QTreeWidgetItem* vencida = linha(lista, "04/2024");
        EXPECT_EQ(vencida->text(1), "150,00");
        EXPECT_EQ((vencida->text(2) + vencida->text(3) + vencida->text(4)).toStdString(), "") << p.tipo;
        const QTreeWidgetItem* emDia = linha(lista, "05/2024");
        EXPECT_EQ((emDia->text(2) + " " + emDia->text(3) + " " + emDia->text(4)).toStdString(), "0,00 0,00 150,00") << p.tipo;
    }
}

// The default range 01 to 12 over a booklet of January to June with March deleted: March and July to
// December are written at the chosen value, the others stay as they were; with nothing missing, refused.
TEST_F(FaturasDoContrato, AddingInstallmentsToABookletWritesOnlyTheMissingMonths) {
    manutencao();
    lanca(1, "01/2024", "06/2024");
    ASSERT_EQ(faturas(10).size(), 7);
    insere("UPDATE cntFatura SET flExcluida = 1 WHERE idContrato = :c AND cdReferencia = '03/2024' RETURNING idFatura",
           {{"c", contrato}});
    dialogos->limpa();
    incluiNoCarne(2);  // "Valor NOVO": 120,00
    EXPECT_EQ(dialogos->ultimaMensagem(), "Faturas Lançadas com Sucesso!");
    EXPECT_EQ(faturas(10), (QStringList{"00/2024|10/01/2024|1.100,00", "01/2024|10/01/2024|100,00",
                                        "02/2024|10/02/2024|100,00", "03/2024|10/03/2024|120,00",
                                        "04/2024|10/04/2024|100,00", "05/2024|10/05/2024|100,00",
                                        "06/2024|10/06/2024|100,00", "07/2024|10/07/2024|120,00",
                                        "08/2024|10/08/2024|120,00", "09/2024|10/09/2024|120,00",
                                        "10/2024|10/10/2024|120,00", "11/2024|10/11/2024|120,00",
                                        "12/2024|10/12/2024|120,00"}));
    EXPECT_EQ(conta("SELECT COUNT(*) FROM qrvFaturaCarne FC JOIN qrvCarne CA ON CA.idCarne = FC.idCarne "
                    "WHERE CA.idContrato = :c"), 14);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM cntFaturaBAK WHERE idContrato = :c AND cdOperacao = 'I'"), 14);
    EXPECT_EQ(janela->lsvFaturasManutencao->topLevelItemCount(), 13);

    // Nothing missing in the range: refused, nothing written.
    dialogos->limpa();
    incluiNoCarne(1, "05/2024", "09/2024");
    EXPECT_EQ(dialogos->ultimaMensagem(), "Tentativa de Inserir falhou!");
    EXPECT_EQ(conta("SELECT COUNT(*) FROM cntFatura WHERE idContrato = :c"), 14);
}

// A sale whose plot sale wrote the entry and the first installment, whose second was deleted, and
// which holds a row written in the old "MM/YYYY" form: added invoices go on after the highest number
// the sale ever used; the 999th is the last.
TEST_F(FaturasDoContrato, AddedPlotSaleInvoicesGoOnFromTheSaleNumbering) {
    const int venda = vendaDeJazigo();
    naVenda(venda, fatura(11, "000", {2024, 4, 10}, "500.00"));
    naVenda(venda, fatura(11, "001", {2024, 5, 10}, "250.00"));
    naVenda(venda, fatura(11, "002", {2024, 6, 10}, "250.00", true));
    naVenda(venda, fatura(11, "07/2024", {2024, 7, 10}, "250.00"));
    jazigo();
    insereFaturasDeJazigo("08/2024", "09/2024", "10", "250,00");
    EXPECT_EQ(dialogos->ultimaMensagem(), "Fatura inserida com sucesso!");
    EXPECT_EQ(daVenda(venda), (QStringList{"000|10/04/2024|500,00", "001|10/05/2024|250,00", "003|10/08/2024|250,00",
                                           "004|10/09/2024|250,00", "07/2024|10/07/2024|250,00"}));

    naVenda(venda, fatura(11, "998", {2024, 10, 10}, "250.00", true));
    dialogos->limpa();
    insereFaturasDeJazigo("11/2024", "12/2024", "10", "250,00");
    EXPECT_EQ(dialogos->ultimaMensagem(),
              "Não foi possível incluir a fatura de vencimento 10/12/2024. Nenhuma fatura foi incluída.");
    EXPECT_EQ(daVenda(venda, true).size(), 7);
    insereFaturasDeJazigo("11/2024", "11/2024", "10", "250,00");
    EXPECT_TRUE(daVenda(venda).contains("999|10/11/2024|250,00"));
}

TEST_F(FaturasDoContrato, TwoWorkstationsAddingPlotSaleInvoicesNeverShareANumber) {
    if (con().backend() != qrv::db::Backend::PostgreSQL)
        GTEST_SKIP() << "the embedded database admits one writer at a time: two workstations share only the server";
    const int venda = vendaDeJazigo();
    const auto insereFatura = [venda](qrv::db::Connection& c, const QDate& vencimento) {
        qrv::db::StoredProc sp(c, "spInsereFaturaJazigo");
        sp.setAtomic(false);
        sp.setValue("@idVenda", venda)
            .setValue("@dtVencimento", QDateTime(vencimento, QTime(0, 0)))
            .setValue("@vlFatura", QVariant::fromValue(m("250.00")))
            .setValue("@idFormaPagamento", QVariant())
            .setValue("@nmLoginConectado", "maria");
        sp.execProc();
        return sp.retorno();
    };
    qrv::db::Transaction primeira(con());
    ASSERT_GT(insereFatura(con(), {2025, 1, 10}), 0);
    std::atomic<int> retornoDaSegunda = 0;  // 0 while the second workstation waits
    std::thread outra([&] {
        qrv::db::Connection c2;
        ASSERT_TRUE(c2.open(banco->alvo()));
        qrv::db::Transaction segunda(c2);
        retornoDaSegunda = insereFatura(c2, {2025, 2, 10});
        segunda.commit();
        c2.close();
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    EXPECT_EQ(retornoDaSegunda.load(), 0) << "the second workstation did not wait for the first";
    primeira.commit();
    outra.join();
    EXPECT_GT(retornoDaSegunda.load(), 0);
    EXPECT_EQ(daVenda(venda), (QStringList{"001|10/01/2025|250,00", "002|10/02/2025|250,00"}));
}

// ---- Cancelling slips and automatic debits -----------------------------------------------------------

// The two invoice pages as a clerk reaches their cancellations: each with its own invoices (the
// plot sale 55, or the booklet of 2024) and its own menu items.
class CancelamentosDoContrato : public FaturasDoContrato {
protected:
    struct Pagina {
        const char* nome;
        bool jazigo;
        const char* cancelaBoleto;
        const char* cancelaDebito;
    };
    static constexpr Pagina kPaginas[] = {
        {"Faturas Jazigo", true, "CancelarBoletoJazigo1", "CancelarDebitoAutomaticoJazigo1"},
        {"Parc. Manutenção", false, "CancelarBoleto1", "CancelarDebitoAutomatico1"},
    };

    void SetUp() override {
        FaturasDoContrato::SetUp();
        if (HasFatalFailure()) return;
        venda = vendaDeJazigo();
        carne = insere("INSERT INTO qrvCarne (idContrato, nnAnoCompetencia) VALUES (:c, 2024) RETURNING idCarne",
                       {{"c", contrato}});
    }

    // An open invoice of the page, due in 2024 at `mes`.
    int faturaDaPagina(const Pagina& p, int mes) {
        const QString referencia = QString("%1/2024").arg(mes, 2, 10, QChar('0'));
        const int f = fatura(p.jazigo ? 11 : 10, referencia, QDate(2024, mes, 10), "100.00");
        if (p.jazigo)
            naVenda(venda, f);
        else
            noCarne(carne, f);
        return f;
    }
    // The page shown with its list filled.
    QTreeWidget* mostra(const Pagina& p) {
        if (!p.jazigo) return manutencao();
        QTreeWidget* l = jazigo();
        escolhe(janela->cmbVendaJazigo, "55  |  01/04/2024  |  ");
        return l;
    }
    void aciona(const Pagina& p, const char* item) {
        dialogos->limpa();
        FaturasDoContrato::aciona(p.jazigo ? janela->popOpcoesFatura : janela->popOpcoesFatCarne, item);
    }
    static QTreeWidgetItem* daReferencia(QTreeWidget* l, int mes) {
        return linha(l, QString("%1/2024").arg(mes, 2, 10, QChar('0')));
    }
    static void marcaSo(QTreeWidget* l, const QList<int>& meses) {
        for (int i = 0; i < l->topLevelItemCount(); ++i) l->topLevelItem(i)->setCheckState(0, Qt::Unchecked);
        for (int mes : meses) daReferencia(l, mes)->setCheckState(0, Qt::Checked);
    }
    static int marcadas(QTreeWidget* l) {
        int n = 0;
        for (int i = 0; i < l->topLevelItemCount(); ++i) n += l->topLevelItem(i)->checkState(0) == Qt::Checked;
        return n;
    }
    // The one message of the last command, with its icon.
    void mostrouSo(const QString& texto, qrv::ui::Icone icone) {
        ASSERT_EQ(dialogos->mensagens().size(), 1u) << dialogos->ultimaMensagem().toStdString();
        EXPECT_EQ(dialogos->ultimaMensagem(), texto);
        EXPECT_EQ(dialogos->mensagens().back().icone, icone);
    }

    // A slip of `tabela` under the key `id` (given, so that a key read from the wrong column or a
    // slip looked for in the wrong bank's table finds nothing), with its movements.
    void boleto(const QString& tabela, int id, int idFatura, bool impresso, const QStringList& movimentos) {
        insere(QString("INSERT INTO %1 (idBoleto, idFatura, nnNossoNumero, dtEmissao, flImpresso) "
                       "VALUES (:b, :f, :n, '2024-05-02 10:00:00', :i) RETURNING idBoleto").arg(tabela),
               {{"b", id}, {"f", idFatura}, {"n", QString("0000%1").arg(id)}, {"i", impresso ? 1 : 0}});
        for (const QString& m : movimentos) movimentoDe(tabela + "ArquivoRemessa", "idBoleto", id, m);
    }
    // A debit of the table prefix `banco` under the key `id`, with its movements.
    void debito(const QString& banco, int id, int idFatura, const QStringList& movimentos) {
        insere(QString("INSERT INTO %1Debito (idDebito, idFatura, cdContaBancoDebito, dtGerado) "
                       "VALUES (:d, :f, '1234-5', '2024-05-02 10:00:00') RETURNING idDebito").arg(banco),
               {{"d", id}, {"f", idFatura}});
        for (const QString& m : movimentos) movimentoDe(banco + "DebitoArquivoRemessa", "idDebito", id, m);
    }
    // A movement "code" waiting for a remittance file, or "code@file" taken into one.
    void movimentoDe(const QString& tabela, const char* chave, int id, const QString& movimento) {
        const QStringList partes = movimento.split('@');
        qrv::db::Query q(con());
        q.setSql(QString("INSERT INTO %1 (%2, idArquivoRemessa, cdMovimento, dtMovimento) VALUES (:k, :a, :c, :d)")
                     .arg(tabela, chave));
        q.bind({{"k", id},
                {"a", partes.size() > 1 ? QVariant(partes[1].toInt()) : QVariant()},
                {"c", partes[0]},
                {"d", QDateTime(QDate(2024, 5, 2), QTime(10, 0))}})
            .exec();
    }
    // The movements of a slip or debit by code: "code@file" when taken into a file; while waiting,
    // "code" when this user queued it and "code?" when it was there before.
    QStringList movimentos(const QString& tabela, const char* chave, int id) {
        QStringList r;
        qrv::db::Query q(con());
        q.setSql(QString("SELECT cdMovimento, idArquivoRemessa, idUsuarioMovimento FROM %1 WHERE %2 = :k "
                         "ORDER BY cdMovimento").arg(tabela, chave));
        q.bind("k", id).open();
        for (; !q.eof(); q.next()) {
            QString m = q.asString("cdMovimento");
            if (!q.isNull("idArquivoRemessa"))
                m += "@" + QString::number(q.asInteger("idArquivoRemessa"));
            else if (q.isNull("idUsuarioMovimento") || q.asInteger("idUsuarioMovimento") != usuario)
                m += "?";
            r << m;
        }
        return r;
    }
    int existe(const QString& tabela, const char* chave, int id) {
        return valor(QString("SELECT COUNT(*) FROM %1 WHERE %2 = :k").arg(tabela, chave), {{"k", id}}).toInt();
    }

    int venda = 0, carne = 0;
};

// On either page: nothing ticked, or no ticked row with a slip, is refused; the ticked slips go to
// the cancellation of their own bank (an unsent one deleted, a sent one gets a "02"), a row without
// a slip is passed over, the success is said once and the list read again, where a cancelled slip
// no longer stands for its installment; when no slip could be cancelled (one without any
// registration), nothing is said and the list stays as it was.
TEST_F(CancelamentosDoContrato, TickedSlipsAreCancelledByTheirBanksOnBothPages) {
    for (const Pagina& p : kPaginas) {
        SCOPED_TRACE(p.nome);
        const int base = p.jazigo ? 500 : 600;
        const int naFila = faturaDaPagina(p, 6), enviado = faturaDaPagina(p, 7);
        faturaDaPagina(p, 8);  // no slip
        const int semRegistro = faturaDaPagina(p, 9);
        boleto("braBoleto", base + 1, naFila, false, {"01"});                     // bank 2
        boleto("bbBoleto", base + 2, enviado, false, {"01@15"});                  // bank 4
        boleto("braBoleto", base + 3, semRegistro, false, {});
        QTreeWidget* lista = mostra(p);
        ASSERT_EQ(lista->topLevelItemCount(), 4);
        EXPECT_EQ(daReferencia(lista, 6)->text(10), QString("0000%1").arg(base + 1));
        EXPECT_EQ(daReferencia(lista, 7)->text(11), "B.BRASIL");

        aciona(p, p.cancelaBoleto);
        mostrouSo("ERRO: Selecione os boletos que serão cancelados.", qrv::ui::Icone::Erro);
        marcaSo(lista, {8});
        aciona(p, p.cancelaBoleto);
        mostrouSo("ERRO: Selecione os boletos que serão cancelados.", qrv::ui::Icone::Erro);

        marcaSo(lista, {9});
        aciona(p, p.cancelaBoleto);
        EXPECT_TRUE(dialogos->mensagens().empty()) << dialogos->ultimaMensagem().toStdString();
        EXPECT_EQ(marcadas(lista), 1);  // not read again
        EXPECT_EQ(movimentos("braBoletoArquivoRemessa", "idBoleto", base + 3), QStringList{});

        marcaSo(lista, {6, 7, 8});
        aciona(p, p.cancelaBoleto);
        mostrouSo("Operação realizada com sucesso!", qrv::ui::Icone::Informacao);
        EXPECT_EQ(existe("braBoleto", "idBoleto", base + 1), 0);
        EXPECT_EQ(existe("braBoletoArquivoRemessa", "idBoleto", base + 1), 0);
        EXPECT_EQ(movimentos("bbBoletoArquivoRemessa", "idBoleto", base + 2), (QStringList{"01@15", "02"}));
        // Read again: the deleted slip is gone from its row, and so is the cancelled one, whose "02"
        // waits for the bank.
        ASSERT_EQ(lista->topLevelItemCount(), 4);
        EXPECT_EQ(marcadas(lista), 0);
        EXPECT_EQ(daReferencia(lista, 6)->text(10), "");
        EXPECT_EQ(daReferencia(lista, 7)->text(10), "");
    }
}

// On either page, a ticked debit of each debit bank (1 Caixa, 2 Bradesco, 3 Itaú, 4 Banco do Brasil)
// goes to that bank's cancellation: one whose registration still waits is deleted, a sent one gets a
// "1". The keys differ from table to table, so a debit sent to another bank's routine finds nothing.
TEST_F(CancelamentosDoContrato, TickedDebitsAreCancelledByTheirDebitBanksOnBothPages) {
    struct Banco {
        int idBancoDebito;
        const char* tabela;
        const char* nome;
    };
    const Banco bancos[] = {{1, "caixa", "CAIXA"}, {2, "bra", "BRADESCO"}, {3, "itau", "ITAU"}, {4, "bb", "B.BRASIL"}};
    for (const Pagina& p : kPaginas) {
        SCOPED_TRACE(p.nome);
        const int base = p.jazigo ? 700 : 800;
        int mes = 1;
        for (const Banco& b : bancos) {
            const int id = base + 10 * b.idBancoDebito;
            debito(b.tabela, id + 1, faturaDaPagina(p, mes++), {"0"});
            debito(b.tabela, id + 2, faturaDaPagina(p, mes++), {"0@21"});
        }
        const int semMovimentos = faturaDaPagina(p, mes);
        debito("bb", base + 99, semMovimentos, {});
        QTreeWidget* lista = mostra(p);
        ASSERT_EQ(lista->topLevelItemCount(), 9);
        EXPECT_EQ(daReferencia(lista, 1)->text(11), "CAIXA");
        EXPECT_EQ(daReferencia(lista, 1)->text(12), "C/C 1234-5");

        aciona(p, p.cancelaDebito);
        mostrouSo("ERRO: Selecione os Débitos que serão cancelados.", qrv::ui::Icone::Erro);
        // A debit with no registration is not the bank's yet: nothing to cancel, nothing said.
        marcaSo(lista, {9});
        aciona(p, p.cancelaDebito);
        EXPECT_TRUE(dialogos->mensagens().empty()) << dialogos->ultimaMensagem().toStdString();
        EXPECT_EQ(existe("bbDebito", "idDebito", base + 99), 1);

        mes = 1;
        for (const Banco& b : bancos) {
            SCOPED_TRACE(b.nome);
            const int id = base + 10 * b.idBancoDebito;
            const QString tabela = QString(b.tabela) + "Debito";
            marcaSo(lista, {mes, mes + 1});
            aciona(p, p.cancelaDebito);
            mostrouSo("Operação realizada com sucesso!", qrv::ui::Icone::Informacao);
            EXPECT_EQ(existe(tabela, "idDebito", id + 1), 0);
            EXPECT_EQ(existe(tabela + "ArquivoRemessa", "idDebito", id + 1), 0);
            EXPECT_EQ(movimentos(tabela + "ArquivoRemessa", "idDebito", id + 2), (QStringList{"0@21", "1"}));
            EXPECT_EQ(marcadas(lista), 0);  // read again
            EXPECT_EQ(daReferencia(lista, mes)->text(12), "");
            EXPECT_EQ(daReferencia(lista, mes + 1)->text(12), "C/C 1234-5");
            mes += 2;
        }
    }
}


// ---- Generating and printing slips ---------------------------------------------------------------------

// The contract's branch charges through the cemetery's own Bradesco account of its company.
class BoletosDoContrato : public CancelamentosDoContrato {
protected:
    void SetUp() override {
        CancelamentosDoContrato::SetUp();
        if (HasFatalFailure()) return;
        empresa = insere("INSERT INTO tbgEmpresa (nmRazaoSocial) VALUES ('Cemitério Norte Ltda') RETURNING idEmpresa", {});
        insere("UPDATE tbgFilial SET idEmpresa = :e, idBanco = 6 WHERE idFilial = :f RETURNING idFilial",
               {{"e", empresa}, {"f", filial}});
        for (const QString& prefixo : {QString("BOLETO QUORVANEL BRADESCO %1").arg(empresa), QString("BOLETO ADM BRADESCO")})
            for (const auto& [campo, texto] : {std::pair{"Cód. Agência", "1234-5"}, {"Conta do Cedente", "0012345-6"},
                                               {"Carteira", "09"}, {"Cedente", "Cemitério Norte Ltda"}})
                insere("INSERT INTO cntParametro (nmParametro, vlTexto) VALUES (:n, :t) RETURNING idParametro",
                       {{"n", prefixo + " - " + campo}, {"t", QString::fromUtf8(texto)}});
        // The contract read again, now with its branch's company.
        procura(*janela, static_cast<int>(BuscaDeContrato::Codigo), ctl<QLineEdit>(*janela, "EdtCdContrato")->text());
        teclaEnter(janela->dbg);
        ASSERT_EQ(janela->idEmpresa, empresa);
    }
    const char* geraBoleto(const Pagina& p) const { return p.jazigo ? "GerarBoletos1" : "GerarBoleto1"; }
    int slipsDe(int idFatura) {
        return valor("SELECT COUNT(*) FROM braBoletoQuorvanel WHERE idFatura = :f", {{"f", idFatura}}).toInt();
    }

    int empresa = 0;
};

// On either page, as the clerk meets them: nothing ticked, a ticked installment already past, then
// the slips of two ticked installments from the own Bradesco account (the plot sale's with the sale's
// discount up to the day before each due date, the booklet's without), listed with their numbers; a
// ticked installment with a slip then refuses another.
TEST_F(BoletosDoContrato, TheRegisterGeneratesTheTickedInstallmentsSlipsOnBothPages) {
    for (const Pagina& p : kPaginas) {
        SCOPED_TRACE(p.nome);
        const int abril = faturaDaPagina(p, 4);  // 10/04/2024: past for the server (06/05/2024)
        const int junho = faturaDaPagina(p, 6), julho = faturaDaPagina(p, 7);
        faturaDaPagina(p, 8);
        if (p.jazigo)
            insere("UPDATE cntFatura SET vlDesconto = 15 WHERE idFatura = :f RETURNING idFatura", {{"f", julho}});
        QTreeWidget* lista = mostra(p);
        ASSERT_EQ(lista->topLevelItemCount(), 4);

        aciona(p, geraBoleto(p));
        mostrouSo(qrv::boleto::kNenhumaParcelaMarcada, qrv::ui::Icone::Erro);
        marcaSo(lista, {4, 6});
        aciona(p, geraBoleto(p));
        mostrouSo(qrv::boleto::kVencimentoPassado, qrv::ui::Icone::Erro);
        EXPECT_EQ(slipsDe(abril), 0);

        marcaSo(lista, {6, 7});
        aciona(p, geraBoleto(p));
        mostrouSo("Boletos Gerados com Sucesso.", qrv::ui::Icone::Informacao);
        for (const auto& [fatura, mes] : {std::pair{junho, 6}, std::pair{julho, 7}}) {
            EXPECT_EQ(slipsDe(fatura), 1);
            qrv::db::Query q(con());
            q.setSql("SELECT nnNossoNumero, vlDesconto, dtLimiteDesconto, nmSacado, cdCPFSacado FROM braBoletoQuorvanel "
                     "WHERE idFatura = :f");
            q.bind("f", fatura).open();
            EXPECT_EQ(q.asString("nmSacado"), "Ana Souza");
            EXPECT_EQ(q.asString("cdCPFSacado"), "11144477735");
            EXPECT_EQ(q.isNull("vlDesconto"), !p.jazigo);
            if (p.jazigo) {
                EXPECT_EQ(q.asMoney("vlDesconto"), m("15.00"));
                EXPECT_EQ(q.asDate("dtLimiteDesconto"), QDate(2024, mes, 9));
            }
            // The list was read again: the slip's number and its bank are on the row.
            EXPECT_EQ(daReferencia(lista, mes)->text(10), q.asString("nnNossoNumero").trimmed());
            EXPECT_EQ(daReferencia(lista, mes)->text(11), "BRADESCO QRV");
        }
        marcaSo(lista, {6, 8});
        aciona(p, geraBoleto(p));
        mostrouSo(qrv::boleto::kParcelaComBoleto, qrv::ui::Icone::Erro);
        insere("UPDATE cntFatura SET flExcluida = 1 WHERE idContrato = :c RETURNING idFatura", {{"c", contrato}});
    }
}

// On either page, an installment whose slip was printed and then cancelled from the register shows
// no slip any more, and "Gerar Boleto" makes it a new one: the cancelled slip, its "02" waiting for
// the bank, no longer stands for it.
TEST_F(BoletosDoContrato, AnInstallmentWhoseSlipWasCancelledGetsANewOne) {
    for (const Pagina& p : kPaginas) {
        SCOPED_TRACE(p.nome);
        const int junho = faturaDaPagina(p, 6);
        QTreeWidget* lista = mostra(p);
        marcaSo(lista, {6});
        aciona(p, geraBoleto(p));
        mostrouSo("Boletos Gerados com Sucesso.", qrv::ui::Icone::Informacao);
        const int primeiro = valor("SELECT idBoleto FROM braBoletoQuorvanel WHERE idFatura = :f", {{"f", junho}}).toInt();
        qrv::boleto::MarcaBoletoImpresso(6, primeiro);

        marcaSo(lista, {6});
        aciona(p, p.cancelaBoleto);
        mostrouSo("Operação realizada com sucesso!", qrv::ui::Icone::Informacao);
        EXPECT_EQ(movimentos("braBoletoQuorvanelArquivoRemessa", "idBoleto", primeiro), (QStringList{"01", "02"}));
        EXPECT_EQ(daReferencia(lista, 6)->text(10), "");
        EXPECT_EQ(daReferencia(lista, 6)->text(11), "");

        marcaSo(lista, {6});
        aciona(p, geraBoleto(p));
        mostrouSo("Boletos Gerados com Sucesso.", qrv::ui::Icone::Informacao);
        EXPECT_EQ(slipsDe(junho), 2);
        const QString novo =
            valor("SELECT nnNossoNumero FROM braBoletoQuorvanel WHERE idFatura = :f AND idBoleto <> :b", {{"f", junho}, {"b", primeiro}})
                .toString();
        EXPECT_EQ(daReferencia(lista, 6)->text(10), novo.trimmed());
        EXPECT_EQ(daReferencia(lista, 6)->text(11), "BRADESCO QRV");
        insere("UPDATE cntFatura SET flExcluida = 1 WHERE idContrato = :c RETURNING idFatura", {{"c", contrato}});
    }
}

// The register's own checks, before the ticked rows are looked at.
TEST_F(BoletosDoContrato, TheRegistersOwnChecksStopTheGeneration) {
    const Pagina& jazigo = kPaginas[0];
    const Pagina& manutencao = kPaginas[1];
    for (const Pagina& p : kPaginas) {
        mostra(p);
        aciona(p, geraBoleto(p));
        mostrouSo("Não Existe Parcelas para Gerar Boleto!", qrv::ui::Icone::Erro);
    }
    const int venda6 = faturaDaPagina(jazigo, 6), carne6 = faturaDaPagina(manutencao, 6);

    // The sale without a street has no postal code: the dialog opens for it, and cancelling it stops.
    insere("UPDATE qrvVenda SET idLogradouro = NULL WHERE idVenda = :v RETURNING idVenda", {{"v", venda}});
    QTreeWidget* lista = mostra(jazigo);
    marcaSo(lista, {6});
    dialogos->aoAbrirModal([](QDialog& d) {
        EXPECT_EQ(QString(d.metaObject()->className()), "TfrmCadastraCEP");
        return static_cast<int>(QDialog::Rejected);
    });
    aciona(jazigo, geraBoleto(jazigo));
    EXPECT_EQ(dialogos->mensagens().front().texto,
              "Para efeitos de cobrança, é obrigatório o fornecimento de um CEP válido para o endereço do solicitante.");
    EXPECT_EQ(dialogos->modaisPendentes(), 0);
    insere("UPDATE qrvVenda SET idLogradouro = :l, idFilial = NULL WHERE idVenda = :v RETURNING idVenda",
           {{"l", rua}, {"v", venda}});
    lista = mostra(jazigo);
    marcaSo(lista, {6});
    aciona(jazigo, geraBoleto(jazigo));
    mostrouSo("É necessário definir a Filial desta Venda para gerar boletos bancários.", qrv::ui::Icone::Erro);

    // The holder's CPF as the page shows it.
    lista = mostra(manutencao);
    marcaSo(lista, {6});
    auto* cpf = ctl<QLineEdit>(*janela, "edtCPF");
    const QString cpfCerto = cpf->text();
    cpf->setText("111.444.777-00");
    aciona(manutencao, geraBoleto(manutencao));
    EXPECT_TRUE(dialogos->ultimaMensagem().startsWith("CPF do Comprador em Branco e/ou Inválido")) << dialogos->ultimaMensagem().toStdString();
    cpf->setText(cpfCerto);

    // Neither the contract page nor the branch names a bank.
    insere("UPDATE tbgFilial SET idBanco = NULL WHERE idFilial = :f RETURNING idFilial", {{"f", filial}});
    aciona(manutencao, geraBoleto(manutencao));
    mostrouSo("É necessário definir O banco da Filial Para Poder Gerar Boleto.", qrv::ui::Icone::Erro);
    EXPECT_EQ(slipsDe(venda6) + slipsDe(carne6), 0);
}

// "Boleto de Venda" and "Boleto de Manutenção" print only ticked rows that have a slip.
TEST_F(BoletosDoContrato, TheSlipPrintsNeedATickedRowWithASlip) {
    for (const Pagina& p : kPaginas) {
        SCOPED_TRACE(p.nome);
        faturaDaPagina(p, 6);
        QTreeWidget* lista = mostra(p);
        marcaSo(lista, {6});
        dialogos->limpa();
        const QString coringa = local->Coringa;
        janela->popImprimir->findChild<QAction*>(p.jazigo ? "BoletodeVenda1" : "BoletodeManutencao1")->trigger();
        mostrouSo("Marque as parcelas para a impressão dos boletos.", qrv::ui::Icone::Erro);
        EXPECT_EQ(local->Coringa, coringa);

        // With its slip made, the ticked row prints through the slip window of its kind, which the
        // contract's number in Coringa keeps from choosing anything itself; Coringa is emptied after.
        aciona(p, geraBoleto(p));
        mostrouSo("Boletos Gerados com Sucesso.", qrv::ui::Icone::Informacao);
        marcaSo(lista, {6});
        const QString numero = ctl<QLineEdit>(*janela, "EdtCdContrato")->text().trimmed();
        int linhas = -1;
        QString coringaNaImpressao;
        QStringList exportacoes;
        dialogos->aoAbrirModal([&](QDialog& d) {
            auto* slip = qobject_cast<TfrmImpBoletoQuorvanel*>(d.parentWidget());
            EXPECT_NE(slip, nullptr);
            if (slip) linhas = slip->frxReport.dataSet("BoletosBradesco")->rowCount();
            coringaNaImpressao = local->Coringa;
            for (const QAction* a : d.findChildren<QAction*>())
                if (a->objectName().startsWith("actExporta")) exportacoes << a->text();
            return QDialog::Accepted;
        });
        dialogos->limpa();
        janela->popImprimir->findChild<QAction*>(p.jazigo ? "BoletodeVenda1" : "BoletodeManutencao1")->trigger();
        EXPECT_TRUE(dialogos->mensagens().empty()) << dialogos->ultimaMensagem().toStdString();
        EXPECT_EQ(dialogos->modaisPendentes(), 0);
        EXPECT_EQ(linhas, 1);
        // The sale's slips export to PDF and JPEG, the booklet's also to RTF.
        EXPECT_EQ(exportacoes, p.jazigo ? QStringList({"PDF", "JPEG"}) : QStringList({"PDF", "JPEG", "RTF"}));
        EXPECT_EQ(coringaNaImpressao, numero);
        EXPECT_TRUE(local->Coringa.isEmpty());
        local->Coringa = coringa;
    }
}


// The slip windows of banking open the locators of this subsystem by class name and take the sale or
// contract the clerk confirmed in them.
TEST_F(BoletosDoContrato, TheSlipWindowsTakeTheSaleOrContractChosenInTheLocators) {
    faturaDaPagina(kPaginas[0], 6);
    faturaDaPagina(kPaginas[1], 7);
    const QString numero = ctl<QLineEdit>(*janela, "EdtCdContrato")->text().trimmed();
    local->Coringa.clear();  // as when the main menu opens them
    insere("UPDATE qrvVenda SET idStatus = 2 WHERE idVenda = :v RETURNING idVenda", {{"v", venda}});  // as the sale register saves it
    const auto localiza = [this](const char* classe, const QString& texto) {
        dialogos->aoAbrirModal([classe, texto](QDialog& d) {
            EXPECT_EQ(QString(d.metaObject()->className()), classe);
            auto& l = dynamic_cast<TfrmLocalizaNaConsulta&>(d);
            l.cmbLocalizaPor->setCurrentIndex(0);
            l.EdtLocaliza->setText(texto);
            teclaEnter(l.EdtLocaliza);
            teclaEnter(l.dbg);
            return l.result();
        });
    };
    localiza("TfrmLocalizaVendaQuorvanel", "55");
    TfrmImpBoletoQuorvanelVenda deVenda;
    deVenda.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(deVenda.idVenda, venda);
    EXPECT_EQ(deVenda.edtCdVenda->text(), "55");
    ASSERT_EQ(deVenda.lsvParcelas->topLevelItemCount(), 1);
    EXPECT_EQ(deVenda.lsvParcelas->topLevelItem(0)->text(0), "06/2024");

    localiza("TfrmLocalizaContratoQuorvanel", numero);
    TfrmImpBoletoQuorvanelManutencao doContrato;
    doContrato.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(doContrato.idContrato, contrato);
    EXPECT_EQ(doContrato.edtContrato->text(), numero);
    EXPECT_EQ(doContrato.cbbCarnes->count(), 2);
    EXPECT_EQ(dialogos->modaisPendentes(), 0);
    EXPECT_TRUE(dialogos->mensagens().empty()) << dialogos->ultimaMensagem().toStdString();
}

// A card recurrence of the ticked invoices, on either page: refused without one, shown and asked
// (default "Não"), and cancelled; a recurrence that never reached the card gateway (no order id) is
// cancelled here only, and the list read again no longer shows its card.
TEST_F(CancelamentosDoContrato, CardRecurrenceOfTheTickedInvoicesOnBothPages) {
    for (const Pagina& p : kPaginas) {
        SCOPED_TRACE(p.nome);
        const char* item = p.jazigo ? "CancelarRecorrenciaJazigo1" : "CancelarRecorrencia1";
        const int comCartao = faturaDaPagina(p, 1);
        faturaDaPagina(p, 2);
        const int rec = insere("INSERT INTO cntRecorrencia (idContrato, cdNumeroCartao, dtInicio, dtFim, vlRecorrencia) "
                               "VALUES (:c, '4321', '2024-01-10 00:00:00', '2024-12-10 00:00:00', 1234.5) RETURNING idRecorrencia",
                               {{"c", contrato}});
        insere("INSERT INTO cntFaturaRecorrencia (idFatura, idRecorrencia) VALUES (:f, :r) RETURNING idFaturaRecorrencia",
               {{"f", comCartao}, {"r", rec}});
        QTreeWidget* lista = mostra(p);
        EXPECT_EQ(daReferencia(lista, 1)->text(13), "REC. 4321");
        marcaSo(lista, {2});
        aciona(p, item);
        mostrouSo("Pagamento em recorrência não encontrado!", qrv::ui::Icone::Erro);
        marcaSo(lista, {1, 2});
        dialogos->responde(qrv::ui::Resposta::Nao);
        aciona(p, item);
        ASSERT_EQ(dialogos->mensagens().size(), 1u);
        EXPECT_EQ(dialogos->ultimaMensagem().toStdString(),
                  "ATENÇÃO: Recorrência selecionada: \r\r   Dt. Início: 10/01/2024\r   Dt. Fim:    "
                  "10/12/2024\r   Valor:      R$ 1.234,50\r\rConfirma o cancelamento?");
        EXPECT_EQ(dialogos->mensagens().back().botoes, qrv::ui::Botoes::SimNaoPadraoNao);
        EXPECT_TRUE(valor("SELECT dtCancelado FROM cntRecorrencia WHERE idRecorrencia = :r", {{"r", rec}}).isNull());
        dialogos->responde(qrv::ui::Resposta::Sim);
        aciona(p, item);
        EXPECT_EQ(dialogos->ultimaMensagem(), "Recorrência cancelada com sucesso!");
        EXPECT_FALSE(valor("SELECT dtCancelado FROM cntRecorrencia WHERE idRecorrencia = :r", {{"r", rec}}).isNull());
        EXPECT_EQ(marcadas(lista), 0);  // read again
        EXPECT_EQ(daReferencia(lista, 1)->text(13), "");
        // No open recurrence left among the ticked invoices.
        marcaSo(lista, {1});
        aciona(p, item);
        EXPECT_TRUE(dialogos->mostrou("Pagamento em recorrência não encontrado!"));
        qrv::db::Query limpa(con());
        limpa.setSql("DELETE FROM cntFaturaRecorrencia");
        limpa.exec();
    }
    EXPECT_EQ(dialogos->perguntasPendentes(), 0);
}

// Every column of an invoice and of its change copy, as the booklet and the plot-sale writers leave them
// (the values they give and those they leave to the table's default).
const QStringList kColunasDaFaturaInteira = {"idContrato", "cdReferencia", "dtVencimento", "dtPago", "vlFatura", "vlDesconto",
                                      "vlPago", "flPlano", "idAcordo", "idPessoaBaixa", "idFilialBaixa", "idTipoFatura",
                                      "flExcluida", "idArquivo", "dtAuditada", "idUsuarioAudita", "vlJurosPago", "vlMultaPago"};
const QStringList kColunasDaCopiaInteira = {"cdOperacao", "nmUsuarioSeguranca", "idContrato", "cdReferencia", "dtVencimento",
                                     "dtPago", "vlFatura", "vlDesconto", "vlPago", "flPlano", "idAcordo", "idPessoaBaixa",
                                     "idFilialBaixa", "idTipoFatura", "flExcluida", "idArquivo", "dtAuditada", "idUsuarioAudita"};

// An open invoice of `contrato` (or none) as "coluna=valor", and its change copy "I" by `login`.
QStringList faturaAbertaInteira(const QVariant& contrato, const QString& referencia, const QString& vencimento, const QString& valor,
                         const QString& desconto, int tipo) {
    const QString c = contrato.isNull() ? QStringLiteral("NULL") : contrato.toString();
    return {"idContrato=" + c, "cdReferencia=" + referencia, "dtVencimento=" + vencimento + " 00:00:00", "dtPago=NULL",
            "vlFatura=" + valor, "vlDesconto=" + desconto, "vlPago=NULL", "flPlano=0", "idAcordo=NULL", "idPessoaBaixa=NULL",
            "idFilialBaixa=NULL", "idTipoFatura=" + QString::number(tipo), "flExcluida=0", "idArquivo=NULL", "dtAuditada=NULL",
            "idUsuarioAudita=NULL", "vlJurosPago=NULL", "vlMultaPago=NULL"};
}
QStringList copiaDeInclusaoInteira(QStringList fatura, const QString& login) {
    fatura = fatura.mid(0, 16);
    return QStringList{"cdOperacao=I", "nmUsuarioSeguranca=" + login} + fatura;
}

TEST_F(FaturasDoContrato, BookletAndPlotSaleInvoicesAreWrittenWholeWithTheirChangeCopies) {
    const auto fatura = [this](int id) { return teste::linhaDaTabela(con(), "cntFatura", "idFatura", id, kColunasDaFaturaInteira); };
    const auto copia = [this](int id) { return teste::linhaDaTabela(con(), "cntFaturaBAK", "idFatura", id, kColunasDaCopiaInteira); };
    const auto chave = [this](const QString& referencia) {
        return valor("SELECT idFatura FROM cntFatura WHERE cdReferencia = :r", {{"r", referencia}}).toInt();
    };
    // The booklet's monthly installments and its single installment.
    qrv::db::StoredProc carne(con(), "SPGeraFaturaCarneQuorvanel2");
    carne.setValue("@idContrato", contrato)
        .setValue("@cdReferenciaInicial", "01/2025")
        .setValue("@cdReferenciaFinal", "02/2025")
        .setValue("@cdRefParcelaUnica", "00/2025")
        .setValue("@vlParcela", QVariant::fromValue(m("100.00")))
        .setValue("@vlParcelaUnica", QVariant::fromValue(m("1100.00")))
        .setValue("@nmLoginConectado", " maria ")
        .setValue("@flLancaParcelaUnica", true)
        .setValue("@nnIntervaloMeses", 1);
    carne.execProc();
    ASSERT_GT(carne.retorno(), 0);
    const QStringList fevereiro = faturaAbertaInteira(contrato, "02/2025", "2025-02-10", "100,00", "0,00", 10);
    EXPECT_EQ(fatura(chave("02/2025")), fevereiro);
    EXPECT_EQ(copia(chave("02/2025")), copiaDeInclusaoInteira(fevereiro, "maria"));
    const QStringList unica = faturaAbertaInteira(contrato, "00/2025", "2025-01-10", "1.100,00", "0,00", 10);
    EXPECT_EQ(fatura(chave("00/2025")), unica);
    EXPECT_EQ(copia(chave("00/2025")), copiaDeInclusaoInteira(unica, "maria"));

    // An installment added to a plot sale, with its link to the sale.
    const int venda = vendaDeJazigo();
    qrv::db::StoredProc jazigo(con(), "spInsereFaturaJazigo");
    jazigo.setValue("@idVenda", venda)
        .setValue("@dtVencimento", QDateTime(QDate(2025, 1, 10), QTime(14, 30)))
        .setValue("@vlFatura", QVariant::fromValue(m("250.00")))
        .setValue("@idFormaPagamento", QVariant())
        .setValue("@nmLoginConectado", "maria");
    jazigo.execProc();
    const int idFatura = jazigo.retorno();
    ASSERT_GT(idFatura, 0);
    const QStringList parcela = faturaAbertaInteira(contrato, "001", "2025-01-10", "250,00", "0,00", 11);
    EXPECT_EQ(fatura(idFatura), parcela);
    EXPECT_EQ(copia(idFatura), copiaDeInclusaoInteira(parcela, "maria"));
    EXPECT_EQ(teste::linhaDaTabela(con(), "qrvFaturaVenda", "idFatura", idFatura, {"idVenda", "idFormaPagamento", "nnDocumento"}),
              (QStringList{"idVenda=" + QString::number(venda), "idFormaPagamento=NULL", "nnDocumento=NULL"}));
}

}  // namespace
