// TfrmCadContrato: the plot sale from the contract ("Lançar Venda de Jazigo" on the page "Faturas
// Jazigo": the sale dialog, then the sale with its invoices, the salesman's commissions and the
// referral award in one transaction), the releases of a plot sale's discount and entry due date, and
// the promotional plan's migrations between the private and the member condition ("Migração (Plano
// 121)"). Every write runs in one transaction that reads each procedure's @Retorno; success is said
// only after the commit.
#include "contracts/ufrmCadContrato.h"

#include "ui_ufrmCadContrato.h"
#include "ui_ufrmCadContratoEnderecos.h"

#include "app/ChavesFixas.h"
#include "app/GeralConsultas.h"
#include "app/GeralValidacao.h"
#include "app/Local.h"
#include "app/Mensagens.h"
#include "app/uDM.h"
#include "contracts/CalculoDaVendaJazigo.h"
#include "records/qrvHistorico.h"
#include "records/qrvPremiacaoIndicacao.h"
#include "contracts/ufrmGeraFaturaEVenda.h"
#include "contracts/ufrmLiberaDesconto.h"
#include "platform/core/DataHoraPtBr.h"
#include "platform/core/ExceptionGuard.h"
#include "platform/db/DbError.h"
#include "platform/db/StoredProc.h"
#include "platform/ui/Dialogos.h"
#include "platform/ui/ItemComChave.h"
#include "platform/ui/ModeloConsulta.h"

#include <QPushButton>
#include <QTabWidget>
#include <stdexcept>

using qrv::Money;
using qrv::db::DbError;
using qrv::db::Query;
using qrv::db::StoredProc;

namespace {

// Looked up in cntServico as the service of the salesman's commission. GravaComissoesDaVenda binds
// it to :s, which the query uses twice: for the service's values and for its points.
constexpr int kServicoComissaoJazigo = 1908;
constexpr int kTipoVendaJazigo = 130;
// The item that gets special treatment twice here: its commission values come from
// AdesaoDoJazigoPromocional instead of cntServico, and MigracaoPromocional accepts only a contract
// that has a sale of it.
constexpr int kItemJazigoPromocional = 84;
using qrv::app::kFormaPagamentoBoleto;

// Runs `passos` in one transaction: true after the commit; on any error (a refusal through @Retorno
// included) everything is rolled back and `falha` is shown with the cause below it.
bool GravaTudoOuNada(const std::function<void(qrv::db::Connection&)>& passos, const QString& falha, bool iconeDeErro) {
    try {
        // `passos` must do its work on the connection it is handed and report a failure by
        // throwing. Returning normally is what lets the transaction commit, so a step that
        // swallows its own error would commit half the work.
        qrv::registros::contratos::EmTransacao(DM->ADOConnection1, passos);
        return true;
    } catch (const std::exception& e) {
        // The catch stands outside EmTransacao, so the message box opens when the transaction is
        // already over and no lock waits for the user's answer. Callers get false and must not
        // show the failure a second time.
        MSG_OK(falha + QStringLiteral("\n") + QString::fromUtf8(e.what()), iconeDeErro);
        return false;
    }
}

// Executes the procedure; its refusal (@Retorno -1) fails the transaction.
void Executa(StoredProc& sp) {
    // The return value exists only after the call, hence this order. Just -1 counts as a refusal;
    // other return values pass, so a procedure that signals failure with another number would need
    // its own test.
    sp.execProc();
    if (sp.retorno() == -1) throw DbError(sp.procedureName() + QStringLiteral(" recusou a gravação."));
}

// Turns a typed date into a procedure value. Text without digits, such as an empty mask "  /  /
// ", becomes null, while text with digits that cannot be read throws, so a mistyped date is not
// stored as "no date". Inside a transaction that exception rolls back everything; outside one it
// goes to the caller.
QVariant DataOuNulo(const QString& texto) {
    if (RetornaNumeros(texto).isEmpty()) return {};
    const auto d = qrv::leDataHora(texto);
    if (!d) throw DbError(QStringLiteral("Data inválida: ") + texto);
    return *d;
}

// Blank text goes to the database as null rather than as an empty string: "  " gives null and " 12
// " gives "12".
QVariant TextoOuNulo(const QString& texto) {
    const QString t = texto.trimmed();
    return t.isEmpty() ? QVariant() : QVariant(t);
}

// The commercial commission values of item 84 by the cemetery place; none for other places.
std::optional<Money> AdesaoDoJazigoPromocional(int idLocal) {
    switch (idLocal) {
    case 1: return Money::fromInt(120);
    case 2: return Money::fromInt(100);
    case 4: return Money::fromInt(50);
    default: return std::nullopt;
    }
}

}  // namespace

// Takes the button only if it is btnGeraVenda and answers whether it did, so the caller can tell
// that another button is still without a handler. Call it once for the button: a second call would
// connect the click again and open the sale dialog twice.
bool TfrmCadContrato::LigaVendaJazigo(QPushButton* botao) {
    if (botao->objectName() != QLatin1String("btnGeraVenda")) return false;
    btnGeraVenda = botao;
    connect(btnGeraVenda, &QPushButton::clicked, this, qrv::guarded([this] { btnGeraVendaClick(); }));
    return true;
}

// Collects the sale and hands it to LancaVendaEFatura; nothing is written in this method. The
// dialog is filled with the release, branch and grace flag before it is shown, and its fields are
// read only after OK.
void TfrmCadContrato::btnGeraVendaClick() {
    if (!ExigeContrato()) return;
    // The acquisition date is checked before the dialog opens because flValorAtual is derived from
    // it below. An unreadable date ends the command here through the exception, which the guarded
    // click handler receives.
    const auto aquisicao = qrv::leDataHora(ui->edtAquisicao->text());
    if (!aquisicao) throw std::invalid_argument("A Data de Aquisição do Jazigo é Inválida!");
    TfrmGeraFaturaEVenda janela(this);
    Query liberacao(DM->ADOConnection1);
    // The newest release counts as a whole, with idRegistro deciding between equal dates. Rows are
    // not merged: the discount and the entry flag are both taken from that one row. Without a
    // release the dialog keeps its own defaults.
    liberacao.setSql(QStringLiteral("SELECT flPercentual, prDesconto, vlDesconto, flLiberaEntrada FROM qrvLiberaDescontoVenda "
                                    "WHERE idContrato = :c ORDER BY dtCadastro DESC, idRegistro DESC LIMIT 1"));
    liberacao.bind(QStringLiteral("c"), ChaveID).open();
    if (!liberacao.isEmpty()) {
        // Read first because it chooses the column below: prDesconto when the discount is a
        // percentage, vlDesconto when it is an amount.
        janela.flPercentual = liberacao.asFlag(QStringLiteral("flPercentual"));
        janela.edtDesconto->SetValor(liberacao.asMoney(janela.flPercentual ? QStringLiteral("prDesconto")
                                                                           : QStringLiteral("vlDesconto")));
        janela.flLiberaEntrada = liberacao.asFlag(QStringLiteral("flLiberaEntrada"));
    }
    janela.idFilial = FilialDoLocal();
    janela.flCarenciaServicoTotal = flCarenciaServicoTotal;
    // Compares years only, and against the server's date, so a wrong clock on the workstation does
    // not change the result. A plot acquired in December 2023 gives false in January 2024; one
    // acquired in January 2024 gives true through the rest of that year.
    janela.flValorAtual = aquisicao->date().year() >= DataServidor().date().year();
    if (qrv::ui::dialogos().executaModal(janela) != qrv::ui::mrOk) return;
    LancaVendaEFatura(janela.idItem, janela.idFormaPagamento(), janela.QtdParcela, janela.idFuncionario,
                      janela.idParcelamento, janela.vlParcela, janela.vlDesconto, janela.VlEntrada,
                      janela.vlParcelaComDesconto, janela.vlComissao, janela.flEntrada, janela.edtVencimento->text(),
                      janela.edtVencEntrada->text(), janela.edtVenda->text(), janela.chkIndicacao->isChecked(),
                      janela.edtNomeIndicador->text(), janela.edtCPFIndicador->text());
}

// Branch of the cemetery place chosen in cbbLocal, read anew at each call. It is 0 when qrvLocal
// has no row for the chosen key.
int TfrmCadContrato::FilialDoLocal() const {
    return Volte(QStringLiteral("SELECT idFilial FROM qrvLocal WHERE idLocal = :l"), QStringLiteral("idFilial"),
                 {{QStringLiteral("l"), qrv::ui::chave(*ui->cbbLocal, ui->cbbLocal->currentIndex())}}, 0)
        .toInt();
}

// Writes the sale first, since the commissions need the idVenda that its procedure returns, and
// writes both in the same transaction. The screen is touched only after the commit, so a failed
// sale leaves it as it was.
void TfrmCadContrato::LancaVendaEFatura(int idItem, int idForma, int Qtd, int idFuncionario, int idParcelamento,
                                        Money Valor, Money Desconto, Money Entrada, Money vlParcelaAdianta,
                                        Money vlComissao, bool ComEntrada, const QString& Data,
                                        const QString& DataEntrada, const QString& DataVenda, bool flIndicacao,
                                        const QString& NomeIndicador, const QString& CPFIndicador) {
    // Branch and place are read once, before the transaction, so the sale and its commissions get
    // the same values.
    const int idFilial = FilialDoLocal();
    const int idLocal = qrv::ui::chave(*ui->cbbLocal, ui->cbbLocal->currentIndex());
    // The order here is quantity, instalment, entry, discount, while this method's parameters have
    // the discount before the entry. Both are Money, so a swap would compile and silently change
    // the totals.
    const qrv::contratos::ValoresDaVenda valores{Qtd, Valor, Entrada, Desconto, vlParcelaAdianta};
    // Parsed outside the transaction: an invalid sale date leaves the method by exception before
    // anything is written. The due dates are parsed inside it, and an invalid one ends as the
    // "Erro ao Gerar Venda!" message.
    const QVariant dtVenda = DataOuNulo(DataVenda);
    const QVariant cpf = TextoOuNulo(RetornaNumeros(CPFIndicador));
    // Filled inside the transaction by reference and used after it to choose the new sale in the
    // combo box.
    qint64 idVenda = 0;
    const bool gravou = GravaTudoOuNada(
        [&](qrv::db::Connection& con) {
            // A zero entry is sent as null, and the entry's due date is sent only when the sale
            // has an entry, whatever text its field holds. A missing salesman goes as 0, not as
            // null.
            StoredProc venda(con, QStringLiteral("spGeraVendaJazigo"));
            venda.setValue("@idPessoa", idPessoa)
                .setValue("@idLogradouro", qrv::ui::chave(*uiEnderecos->cmbLogradouroReside,
                                                          uiEnderecos->cmbLogradouroReside->currentIndex()))
                .setValue("@comEntrada", ComEntrada)
                .setValue("@qtFaturas", Qtd)
                .setValue("@idFatura", {})
                .setValue("@vlEntrada", Entrada.isZero() ? QVariant() : QVariant::fromValue(Entrada))
                .setValue("@vlParcela", QVariant::fromValue(Valor))
                .setValue("@cdVenda", {})
                .setValue("@dtVenda", dtVenda)
                .setValue("@dsObservacao", {})
                .setValue("@idContrato", ChaveID)
                .setValue("@idFilial", idFilial)
                .setValue("@idUsuarioVende", objLocal->idUsuario)
                .setValue("@idFormaPagamento", idForma)
                .setValue("@dtVencimento", DataOuNulo(Data))
                .setValue("@dtVencimentoEntrada", ComEntrada ? DataOuNulo(DataEntrada) : QVariant())
                .setValue("@nmLoginConectado", objLocal->nmLogin)
                .setValue("@idItem", idItem)
                .setValue("@vlItem", QVariant::fromValue(valores.vlItem()))
                .setValue("@vlDesconto", QVariant::fromValue(Desconto))
                .setValue("@nnEndereco", TextoOuNulo(uiEnderecos->edtNumeroReside->text()))
                .setValue("@dsComplemento", TextoOuNulo(uiEnderecos->edtComplementoReside->text()))
                .setValue("@idFuncionario", idFuncionario > 0 ? idFuncionario : 0)
                .setValue("@dsPontoRef", TextoOuNulo(uiEnderecos->edtPontoRefReside->text()))
                .setValue("@idParcelamento", idParcelamento);
            // The parameter is set only when the calculation yields a discounted instalment;
            // otherwise it is left untouched.
            if (const auto d = valores.vlParcelaDesconto()) venda.setValue("@vlParcelaDesconto", QVariant::fromValue(*d));
            Executa(venda);
            // The output value can be read only after the call, and Executa has already thrown if
            // the sale was refused, so a refused sale never reaches the commissions.
            idVenda = venda.value("@idVenda").toLongLong();
            // A sale without a salesman gets neither commission nor referral award, even when
            // flIndicacao is true, because both are written by the same method.
            if (idFuncionario > 0)
                GravaComissoesDaVenda(con, idVenda, idItem, idFuncionario, idFilial, idLocal, dtVenda, valores,
                                      vlComissao, flIndicacao, NomeIndicador, cpf);
        },
        QStringLiteral("Erro ao Gerar Venda!"), false);
    // The cause was already shown by GravaTudoOuNada.
    if (!gravou) return;
    MSG_OK(QStringLiteral("Venda de Jazigo Lançada com Sucesso!"));
    // Must come before the fields below are set, since reloading the contract would otherwise
    // replace the plot type written from the item just sold.
    RecarregaContrato();
    // The contract's plot type is the one just sold, whatever the dates of its other plot sales.
    ui->edtTipoJazigo->setText(TipoDeJazigoDoItem(idItem));
    // The plot-sale page lists the new sale, chosen, with its invoices.
    MontaVendasJazigo();
    // findData gives -1 when the sale is not in the list; the combo box then keeps its own choice.
    // The choice has to be made before the invoices are loaded.
    if (const int indice = cmbVendaJazigo->findData(idVenda); indice >= 0) cmbVendaJazigo->setCurrentIndex(indice);
    MontaFaturasJazigo();
    if (idForma == kFormaPagamentoBoleto)
        MSG_OK(QStringLiteral("FORMA DE PAGAMENTO SELECIONADO FOI BOLETO!\rLembre-se de ir na Trevane de "
                              "Faturas e Gerar os boletos."));
}

// Runs inside the sale's transaction, on its connection, so the uncommitted sale is visible to it
// and a refusal of either procedure undoes the sale too. It writes two records: the career
// commission, which depends on the query below, and the plot commission, which is written in any
// case.
void TfrmCadContrato::GravaComissoesDaVenda(qrv::db::Connection& con, qint64 idVenda, int idItem, int idFuncionario,
                                            int idFilial, int idLocal, const QVariant& dtVenda,
                                            const qrv::contratos::ValoresDaVenda& valores, Money vlComissao,
                                            bool flIndicacao, const QString& NomeIndicador, const QVariant& cpf) {
    Query carreira(con);
    // Joins the salesman's latest career with the fixed commission service, so it returns nothing
    // if either is missing. The points come from a subquery, which keeps the row, with null
    // points, when the service has none. QtdComissao counts the commissions this sale already has.
    carreira.setSql(QStringLiteral(
        "SELECT S.vlAdesao, S.vlServico, S.idServico, F.idCargoNivel, "
        "(SELECT P.nnPontuacao FROM comPontoServico P WHERE P.idServico = :s ORDER BY P.idPontoServico LIMIT 1) AS nnPontuacao, "
        "F.idCarreira, F.flVendaBalcao, F.flVendedorRotativo, F.flVendaAdministrativa, "
        "(SELECT COUNT(*) FROM comComissao C WHERE C.idVendaJazigo = :v) AS QtdComissao "
        "FROM dbFolha.vwUltimaCarreiraFuncionario F JOIN cntServico S ON S.idServico = :s WHERE F.idFuncionario = :f"));
    carreira.bind(QStringLiteral("s"), kServicoComissaoJazigo)
        .bind(QStringLiteral("v"), idVenda)
        .bind(QStringLiteral("f"), idFuncionario);
    objLocal->SalvaTextoSQL(carreira, QStringLiteral("LancaFaturaVenda.SQL"));
    carreira.open();
    // No career row, or a commission already present for the sale, skips only this first
    // procedure. The count prevents a second commission for the same sale.
    if (!carreira.isEmpty() && carreira.asInteger(QStringLiteral("QtdComissao")) < 1) {
        StoredProc comissao(con, QStringLiteral("SPIcomComissao"));
        // Keeps null apart from zero: a value not registered for the service is passed on as null
        // instead of as an amount of 0.
        const auto dinheiro = [&carreira](const QString& coluna) {
            return carreira.isNull(coluna) ? QVariant() : QVariant::fromValue(carreira.asMoney(coluna));
        };
        QVariant adesao = dinheiro(QStringLiteral("vlAdesao")), servico = dinheiro(QStringLiteral("vlServico"));
        // The promotional item replaces both values from cntServico with one amount by place:
        // idLocal 2 gives 100 for each, while idLocal 3 has no amount and gives null for each, not
        // the service's values.
        if (idItem == kItemJazigoPromocional) {
            const auto v = AdesaoDoJazigoPromocional(idLocal);
            adesao = servico = v ? QVariant::fromValue(*v) : QVariant();
        }
        comissao.setValue("@idTipoVenda", kTipoVendaJazigo)
            .setValue("@idFilial", idFilial)
            .setValue("@dtAdesao", dtVenda)
            .setValue("@vlAdesao", adesao)
            .setValue("@vlServico", servico)
            .setValue("@idServico", carreira.value(QStringLiteral("idServico")))
            .setValue("@idFuncionario", idFuncionario)
            .setValue("@idCargoNivel", carreira.value(QStringLiteral("idCargoNivel")))
            .setValue("@idUsuario", objLocal->idUsuario)
            .setValue("@nnPontuacao", carreira.value(QStringLiteral("nnPontuacao")))
            .setValue("@QtdFaturaVencida", 0)
            .setValue("@idCarreira", carreira.value(QStringLiteral("idCarreira")))
            .setValue("@flVendaBalcao", carreira.asFlag(QStringLiteral("flVendaBalcao")))
            .setValue("@flVendedorRotativo", carreira.asFlag(QStringLiteral("flVendedorRotativo")))
            .setValue("@idVendaJazigo", idVenda)
            .setValue("@flVendaADM", carreira.asFlag(QStringLiteral("flVendaAdministrativa")));
        Executa(comissao);
    }
    // The referrer's award of the rule in force now for the sale's branch and item.
    const Money premiacao =
        flIndicacao ? qrv::registros::premiacao::PremiacaoDaIndicacao(con, idFilial, idItem, con.serverNow()) : Money();
    // The award is taken into account in the salesman's commission through ComissaoAposPremiacao.
    // Without a referral the award is zero for that calculation but goes to the procedure as null,
    // so "no referral" stays distinct from a referral worth nothing.
    StoredProc jazigo(con, QStringLiteral("SPIqrvComissaoJazigo"));
    jazigo.setValue("@idVenda", idVenda)
        .setValue("@idItem", idItem)
        .setValue("@vlComissao", QVariant::fromValue(qrv::contratos::ComissaoAposPremiacao(vlComissao, premiacao)))
        .setValue("@dtVenda", dtVenda)
        .setValue("@idFuncionario", idFuncionario)
        .setValue("@vlVenda", QVariant::fromValue(valores.vlVenda()))
        .setValue("@QtdParcela", valores.Qtd)
        .setValue("@idUsuarioRegistro", objLocal->idUsuario)
        .setValue("@idFilial", idFilial)
        .setValue("@flIndicacao", flIndicacao)
        .setValue("@cdCPFIndicador", cpf)
        .setValue("@nmIndicador", TextoOuNulo(NomeIndicador))
        .setValue("@vlPremiacaoIndicador", flIndicacao ? QVariant::fromValue(premiacao) : QVariant());
    Executa(jazigo);
}

// Types 5, 6 and 7 show their own name from qrvTipoItem; the others are told apart by
// flPreventivo, where anything but 1, null included, reads "Jazigo Imediato". An item that is not
// a plot (flJazigo other than 1) returns no row and gives "Não Definido".
QString TfrmCadContrato::TipoDeJazigoDoItem(int idItem) const {
    return Volte(QStringLiteral("SELECT CASE WHEN I.idTipoItem IN (5, 6, 7) THEN T.nmTipoItem "
                                "WHEN I.flPreventivo = 1 THEN 'Jazigo Preventivo' ELSE 'Jazigo Imediato' END AS Tipo "
                                "FROM qrvItem I LEFT JOIN qrvTipoItem T ON T.idTipoItem = I.idTipoItem "
                                "WHERE I.idItem = :i AND I.flJazigo = 1"),
                 QStringLiteral("Tipo"), {{QStringLiteral("i"), idItem}}, QStringLiteral("Não Definido"))
        .toString()
        .trimmed();
}

// ---- Releases ---------------------------------------------------------------------------------------

void TfrmCadContrato::LiberarDescontoVendaJazigo1Click() {
    if (!ExigeContrato()) return;
    TfrmLiberaDesconto janela(this);
    if (qrv::ui::dialogos().executaModal(janela) != qrv::ui::mrOk) return;
    // One field of the dialog serves both kinds of discount. The option decides which parameter
    // receives it and the other stays null: 10 with the percentage option is stored as prDesconto
    // 10 and vlDesconto null.
    const bool percentual = janela.rdbPercentual->isChecked();
    const QVariant valor = QVariant::fromValue(janela.edtDesconto->Valor());
    GravaLiberacao(percentual, percentual ? valor : QVariant(), percentual ? QVariant() : valor, false,
                   qrv::registros::contratos::historico::DescontoVendaJazigo(percentual, janela.edtDesconto->text()),
                   QStringLiteral("Desconto Aplicado com Sucesso!"));
}

void TfrmCadContrato::LiberarVencimentoEntrada1Click() {
    if (!ExigeContrato()) return;
    // Uses the same record as the discount release, with both discounts null and only the entry
    // flag on.
    GravaLiberacao(false, {}, {}, true, qrv::registros::contratos::historico::LiberarVencimentoEntrada(),
                   QStringLiteral("Liberação Aplicada com Sucesso!"));
}

// Shared by both releases. The release and its line in the contract's history are written
// together, so neither can exist without the other. The caller passes at most one of the two
// discounts and leaves the other null.
void TfrmCadContrato::GravaLiberacao(bool percentual, const QVariant& prDesconto, const QVariant& vlDesconto,
                                     bool liberaEntrada, const QString& historico, const QString& sucesso) {
    // Copied before the transaction so that both writes refer to the same contract.
    const int idContrato = ChaveID;
    const bool gravou = GravaTudoOuNada(
        [&](qrv::db::Connection& con) {
            StoredProc sp(con, QStringLiteral("SPIqrvLiberaDescontoVenda2"));
            sp.setValue("@idContrato", idContrato)
                .setValue("@idUsuarioCadastro", objLocal->idUsuario)
                .setValue("@flPercentual", percentual)
                .setValue("@prDesconto", prDesconto)
                .setValue("@vlDesconto", vlDesconto)
                .setValue("@flLiberaEntrada", liberaEntrada)
                .setValue("@idVenda", {});
            Executa(sp);
            qrv::registros::contratos::GravaHistoricoContrato(con, idContrato, objLocal->idUsuario, false, historico);
        },
        QStringLiteral("Tentativa de Inserir falhou!"), true);
    if (gravou) MSG_OK(sucesso);
}

// ---- Promotional plan migration -----------------------------------------------------------------------

void TfrmCadContrato::MigracaoPromocional(int idTipo) {
    if (!ExigeContrato()) return;
    if (idTipo == 1 && QRY.isNull(QStringLiteral("idContratoPlano"))) {
        MSG_OK(QStringLiteral("Não Há Contrato OBRIM informado!"));
        return;
    }
    // Looks for the contract's sale of the promotional item. With several, the lowest idVenda is
    // taken, so repeating the command reaches the same sale. 0 stands for "none found".
    const qint64 venda = Volte(QStringLiteral("SELECT V.idVenda FROM qrvVenda V JOIN qrvItemVenda IV ON IV.idVenda = V.idVenda "
                                              "WHERE V.idContrato = :c AND IV.idItem = :i ORDER BY V.idVenda LIMIT 1"),
                               QStringLiteral("idVenda"),
                               {{QStringLiteral("c"), ChaveID}, {QStringLiteral("i"), kItemJazigoPromocional}}, 0)
                             .toLongLong();
    if (venda == 0) {
        MSG_OK(QStringLiteral("Contrato Não Possui A Venda de Jazigo Promocional!"));
        return;
    }
    MigracaoParticularAssociadoJazigoPromocional(venda, idTipo);
}

// Expects a sale already checked by MigracaoPromocional. The discount is computed, the sale
// migrated and the history written in one transaction.
void TfrmCadContrato::MigracaoParticularAssociadoJazigoPromocional(qint64 Venda, int idTipo) {
    const int idContrato = ChaveID;
    const int idFilial = FilialDoLocal();
    const bool gravou = GravaTudoOuNada(
        [&](qrv::db::Connection& con) {
            Query desconto(con);
            // The discount is the gap between the full and the discounted instalment over the
            // branch's payment plans for the item. With plans of 100/80 and 90/85 the gaps are 20
            // and 5: going to member (idTipo 1) takes the largest, 20, and going back to private
            // takes the smallest, 5.
            desconto.setSql(QStringLiteral("SELECT %1(J.VlParcela - J.vlParcelaDesconto) AS vlDesconto "
                                           "FROM qrvParcelamentoJazigo J JOIN qrvItemJazigoFilial I ON I.IdItemFilial = J.idItemFilial "
                                           "WHERE I.idItem = :i AND I.idFilial = :f")
                                .arg(idTipo == 1 ? QStringLiteral("MAX") : QStringLiteral("MIN")));
            desconto.bind(QStringLiteral("i"), kItemJazigoPromocional).bind(QStringLiteral("f"), idFilial).open();
            StoredProc sp(con, QStringLiteral("SPUMigracaoJazigoParticularAssociado2"));
            sp.setValue("@idVenda", Venda)
                .setValue("@idContrato", idContrato)
                .setValue("@vlDesconto", QVariant::fromValue(desconto.asMoney(QStringLiteral("vlDesconto"))))
                .setValue("@nmLoginConectado", objLocal->nmLogin)
                .setValue("@idTipoContrato", idTipo);
            Executa(sp);
            // Reached only if the procedure did not refuse; the text names the direction by the
            // same test on idTipo that chose MAX or MIN.
            qrv::registros::contratos::GravaHistoricoContrato(con, idContrato, objLocal->idUsuario, false,
                                                   idTipo == 1 ? qrv::registros::contratos::historico::MigracaoParticularAssociado()
                                                               : qrv::registros::contratos::historico::MigracaoAssociadoParticular());
        },
        QStringLiteral("Erro Geral na Migração!"), true);
    if (gravou) MSG_OK(QStringLiteral("Migração Finalizada com Sucesso!"));
}
