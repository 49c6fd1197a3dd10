/*
 * Works out the allowance of each consultant for agreements whose invoices were paid in the chosen
 * period, and hands the detail and a summary with receipt text to the report. MontaConsultas first
 * copies the ticked keys into members and opens two queries built from one text by
 * AcordosDoPeriodo. ResultadoImprimivel then walks both, finds the band of each agreement's amount
 * and fills two data sets in memory. AjustaRelatorio attaches those sets, so it needs a
 * ResultadoImprimivel that returned true. If an amount fits more than one band, the whole report
 * is refused.
 */
#include "reports/ufrmImpComissaoAcordoRecebido.h"

#include "ui_ufrmImpComissaoAcordoRecebido.h"

#include "agreements/RelatoriosDeAcordos.h"
#include "app/GeralListas.h"
#include "app/Mensagens.h"
#include "app/uDM.h"
#include "app/windows/RegistroDeJanelas.h"
#include "platform/core/DocumentosBr.h"
#include "platform/core/Extenso.h"
#include "platform/db/Dialect.h"
#include "platform/db/NameSearch.h"
#include "platform/report/Report.h"
#include "records/cntFatura.h"
#include "reports/ListasDePremiacao.h"
#include "reports/Premiacoes.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHash>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

QRV_REGISTRA_JANELA(TfrmImpComissaoAcordoRecebido)

using qrv::Money;
using namespace qrv::janelas;

namespace {

// The order of these names is the order of the values in the addRow calls of ResultadoImprimivel,
// so a field added here needs its value at the same position there.
const QStringList& camposComissaoAcordo() {
    static const QStringList c{QStringLiteral("nmFuncionario"), QStringLiteral("Contrato"), QStringLiteral("qtPagas"),
                               QStringLiteral("TotalPago"),     QStringLiteral("nmPessoa"), QStringLiteral("vlComissao")};
    return c;
}
// Positional like the detail fields: Extenso holds the summed Comissao in words and cdCPF the
// formatted number.
const QStringList& camposResumoAcordo() {
    static const QStringList c{QStringLiteral("nmFuncionario"), QStringLiteral("QtdTotalPago"), QStringLiteral("VlTotalPago"),
                               QStringLiteral("Comissao"),      QStringLiteral("Extenso"),      QStringLiteral("cdCPF")};
    return c;
}

}  // namespace

TfrmImpComissaoAcordoRecebido::TfrmImpComissaoAcordoRecebido(QWidget* parent)
    : TfrmRelatorioPai(parent),
      qryComissao(DM->ADOConnection1),
      qryResumo(DM->ADOConnection1),
      ui(std::make_unique<Ui::TfrmImpComissaoAcordoRecebido>()) {
    // setupUi creates the widgets, so it must run before the member pointers are copied and before
    // the helpers below receive them.
    ui->setupUi(this);
    cbbEmpresa = ui->cbbEmpresa;
    clbFuncionario = ui->clbFuncionario;
    chkFuncionario = ui->chkFuncionario;
    clbFiliaisContrato = ui->clbFiliaisContrato;
    chkChbMarcaDesmarcaFiliais = ui->chkChbMarcaDesmarcaFiliais;
    clbFilial = ui->clbFilial;
    chkMarcaTodosFilialBaixa = ui->chkMarcaTodosFilialBaixa;
    edtDe = ui->edtDe;
    edtFim = ui->edtFim;
    rbManutencao = ui->rbManutencao;
    rbJazigo = ui->rbJazigo;
    btnVisualiza = ui->btnVisualiza;
    DefineDatasPadrao(TipoDeDatas::MesCorrente, edtDe, edtFim);
    LigaMarcarTodos(chkFuncionario, clbFuncionario);
    LigaMarcarTodos(chkChbMarcaDesmarcaFiliais, clbFiliaisContrato);
    LigaMarcarTodos(chkMarcaTodosFilialBaixa, clbFilial);
    LigaVisualiza(btnVisualiza);
}

TfrmImpComissaoAcordoRecebido::~TfrmImpComissaoAcordoRecebido() = default;

void TfrmImpComissaoAcordoRecebido::MontaFiltros() {
    qrv::relatorios::MontaEmpresasAtivas(cbbEmpresa, QStringLiteral("-- TODAS AS EMPRESAS --"));
    qrv::relatorios::MontaFuncionariosDaFolha(clbFuncionario);
    MontaFiliaisDoRamo(clbFiliaisContrato);
    qrv::relatorios::MontaTodasAsFiliais(clbFilial);
}

// Both dates are required because the queries and the band lookup convert the text of these two
// fields.
bool TfrmImpComissaoAcordoRecebido::FiltrosValidos() {
    return ValidaFiltros({DataObrigatoria(edtFim, QString::fromUtf8("A Data Digitada é inválida!")),
                          DataObrigatoria(edtDe, QString::fromUtf8("A Data Digitada é inválida!"))});
}

void TfrmImpComissaoAcordoRecebido::MontaConsultas() {
    // AcordosDoPeriodo reads these members and not the lists, so they must be filled before either
    // query is built.
    idFilialContrato = ChavesClb(clbFiliaisContrato);
    idFuncionario = ChavesClb(clbFuncionario);
    idFilial = ChavesClb(clbFilial);
    MontaRelatorio();
    MontaResumoRecibo();
}

// Builds one row per agreement in an inner SELECT and filters it in an outer one, because Evento
// and TotalPago are computed columns that the inner WHERE cannot name. The company, the dates and
// the kind are read from the widgets on each call.
void TfrmImpComissaoAcordoRecebido::AcordosDoPeriodo(qrv::db::Query& qry) const {
    // This choice drives five pieces that must agree: the paid total, the contract label, the
    // contract column of the event test, the joins and the GROUP BY.
    const bool venda = rbJazigo->isChecked();
    const qrv::db::Dialect d(qry.connection());
    // FI is the branch of the sale or contract, while F.idFilialBaixa is the branch that wrote the
    // invoice off; the two branch lists therefore filter different things.
    CondicoesDoFiltro filtros;
    filtros.periodo(QStringLiteral("F.dtPago"), DataDoFiltro(edtDe->text()), DataDoFiltro(edtFim->text()), QStringLiteral("pago"))
        .escolha(QStringLiteral("FI.idEmpresa"), cbbEmpresa, QStringLiteral("empresa"))
        .chaves(QStringLiteral("FU.idFuncionario"), idFuncionario, QStringLiteral("funcionario"))
        .chaves(QStringLiteral("FI.idFilial"), idFilialContrato, QStringLiteral("filialContrato"))
        .chaves(QStringLiteral("F.idFilialBaixa"), idFilial, QStringLiteral("filialBaixa"));
    // On a maintenance agreement only the invoices due before the agreement's day count as paid.
    const QString totalPago = venda ? QStringLiteral("SUM(F.vlPago)")
                                    : QStringLiteral("SUM(CASE WHEN %1 < %2 THEN F.vlPago ELSE 0 END)")
                                          .arg(d.dateOnly(QStringLiteral("F.dtVencimento")), d.dateOnly(QStringLiteral("A.dtAcordo")));
    qry.close();
    qry.clear();
    // For a maintenance agreement of 10 March with a paid invoice of 100.00 due on 5 February and
    // one of 80.00 due on 10 March, TotalPago is 100.00 and qtPagas is 2, as COUNT(*) takes both.
    // For a plot sale the same rows give 180.00.
    qry.add(QStringLiteral("SELECT X.* FROM (SELECT A.idAcordo, %1 AS Contrato, P.nmPessoa, FU.idFuncionario, FU.nmFuncionario, FU.cpf, "
                           "COUNT(*) AS qtPagas, %2 AS TotalPago, %3 "
                           "FROM qrvAcordo A JOIN qrvFaturaAcordo FA ON FA.idAcordo = A.idAcordo "
                           "JOIN cntFatura F ON F.idFatura = FA.idFatura "
                           "JOIN dbFolha.folFuncionario FU ON FU.idFuncionario = A.idConsultor ")
                .arg(venda ? QStringLiteral("'Venda - ' || V.cdVenda") : QStringLiteral("'Contrato - ' || C.cdContrato"), totalPago,
                     qrv::acordos::eventoDoAcordoRelAcordos(d, venda ? QStringLiteral("V.idContrato") : QStringLiteral("A.idContrato"))));
    // Both variants must supply the aliases P and FI, which the select list and the filters use.
    // The joins are inner, so an agreement without a sale, or without a contract in the other
    // variant, drops out.
    qry.add(venda ? QStringLiteral("JOIN qrvVenda V ON V.idVenda = A.idVenda JOIN tbgPessoa P ON P.idPessoa = V.idPessoaCompra "
                                   "JOIN tbgFilial FI ON FI.idFilial = V.idFilial")
                  : QStringLiteral("JOIN qrvContrato C ON C.idContrato = A.idContrato JOIN tbgPessoa P ON P.idPessoa = C.idPessoa "
                                   "JOIN tbgFilial FI ON FI.idFilial = C.idFilial"));
    // The agreement's invoices paid in the period: a waiver's date is no payment.
    qry.add(QStringLiteral("WHERE A.idStatusAcordo IN (1, 3) AND ") + qrv::registros::faturas::FaturaRecebida(QStringLiteral("F")) + filtros.texto());
    // The contract column given to the event expression is grouped too; if that argument changes,
    // this list must change with it.
    qry.add(venda ? QStringLiteral("GROUP BY A.idAcordo, V.cdVenda, P.nmPessoa, FU.idFuncionario, FU.nmFuncionario, FU.cpf, V.idContrato, A.dtAcordo")
                  : QStringLiteral("GROUP BY A.idAcordo, C.cdContrato, P.nmPessoa, FU.idFuncionario, FU.nmFuncionario, FU.cpf, A.idContrato, A.dtAcordo"));
    // TotalPago > 0 removes maintenance agreements whose paid invoices were all due on or after
    // the agreement's day. The employee key after the name keeps two consultants with the same
    // name apart, and idAcordo settles the order of equal contract labels.
    qry.add(QString::fromUtf8(") X WHERE X.Evento = 'NÃO' AND X.TotalPago > 0 ORDER BY ") + qrv::db::nameOrder(QStringLiteral("X.nmFuncionario")) +
            QStringLiteral(", X.idFuncionario, X.Contrato, X.idAcordo"));
    qry.bind(filtros.parametros());
}

void TfrmImpComissaoAcordoRecebido::MontaRelatorio() {
    AcordosDoPeriodo(qryComissao);
    AbreConsulta(qryComissao, QStringLiteral("ComisssaoAcordoRecebido_MontaRelatorio.sql"));
}

void TfrmImpComissaoAcordoRecebido::MontaResumoRecibo() {
    AcordosDoPeriodo(qryResumo);
    AbreConsulta(qryResumo, QStringLiteral("ComisssaoAcordoRecebido_MontaREsumoRecibo.sql"));
}

// Computes the allowance per agreement for the detail, then repeats the lookup on the second query
// to add up per consultant. Returns true also when there are no rows, leaving both sets empty.
bool TfrmImpComissaoAcordoRecebido::ResultadoImprimivel() {
    using namespace qrv::relatorios;
    // The bands are loaded once for both loops. The lookups return pointers to bands, so this
    // vector must stay alive and unchanged while they are used.
    const std::vector<FaixaDeAcordo> faixas =
        FaixasDoPeriodo(DM->ADOConnection1, rbManutencao->isChecked(), DataDoFiltro(edtDe->text()), DataDoFiltro(edtFim->text()));
    struct Resumo {
        QString nome, cpf;
        int qtd = 0;
        Money total, comissao;
    };
    std::vector<Resumo> resumos;
    // Maps the employee key to a position in resumos, which keeps the order of the query. A
    // position stays valid when push_back moves the elements; a pointer would not.
    QHash<int, size_t> indice;
    m_comissao = std::make_shared<qrv::report::MemoryDataSet>(camposComissaoAcordo());
    for (qryComissao.first(); !qryComissao.eof(); qryComissao.next()) {
        const Money total = qryComissao.asMoney(QStringLiteral("TotalPago"));
        const QList<const FaixaDeAcordo*> achadas = FaixasDoValor(faixas, total);
        const QString nome = qryComissao.asString(QStringLiteral("nmFuncionario"));
        // Two bands for one amount would make the allowance depend on their order, so the message
        // names them and the run stops. m_resumo has not been rebuilt at this point.
        if (achadas.size() > 1) {
            QStringList numeros;
            for (const FaixaDeAcordo* f : achadas) numeros << QString::number(f->id);
            MSG_OK(QString::fromUtf8("Os fatores nº %1 servem ao mesmo acordo (%2, R$ %3) do funcionário %4: corrija-os em "
                                     "Fator Acordo Recebido. Nada foi impresso.")
                       .arg(numeros.join(QStringLiteral(", ")), qryComissao.asString(QStringLiteral("Contrato")), total.toPtBr(), nome),
                   true);
            return false;
        }
        // An amount outside every band earns zero, but its row is still printed.
        const Money comissao = achadas.isEmpty() ? Money() : PercentualNoCentavo(total, achadas.first()->fator);
        const int qtd = qryComissao.asInteger(QStringLiteral("qtPagas"));
        m_comissao->addRow({nome, qryComissao.asString(QStringLiteral("Contrato")), qtd, QVariant::fromValue(total),
                            qryComissao.asString(QStringLiteral("nmPessoa")), QVariant::fromValue(comissao)});
    }
    // The summary over the same agreements, per consultant.
    for (qryResumo.first(); !qryResumo.eof(); qryResumo.next()) {
        const int id = qryResumo.asInteger(QStringLiteral("idFuncionario"));
        if (!indice.contains(id)) {
            indice.insert(id, resumos.size());
            resumos.push_back({qryResumo.asString(QStringLiteral("nmFuncionario")), qrv::formataCPF(qryResumo.asString(QStringLiteral("cpf"))), 0, Money(), Money()});
        }
        // The reference is taken after the insertion above, because push_back may move the
        // vector's elements.
        Resumo& r = resumos[indice.value(id)];
        const Money total = qryResumo.asMoney(QStringLiteral("TotalPago"));
        const QList<const FaixaDeAcordo*> achadas = FaixasDoValor(faixas, total);
        r.qtd += qryResumo.asInteger(QStringLiteral("qtPagas"));
        r.total += total;
        // More than one band has already ended the method in the first loop, so here the size is 0
        // or 1. With agreements of 500.00 earning 10.00 and of 80.00 without a band, the summary
        // shows a total of 580.00 and an allowance of 10.00.
        if (achadas.size() == 1) r.comissao += PercentualNoCentavo(total, achadas.first()->fator);
    }
    m_resumo = std::make_shared<qrv::report::MemoryDataSet>(camposResumoAcordo());
    // The amount in words is made from the final sum, so the rows can be added only after the loop
    // has ended.
    for (const Resumo& r : resumos)
        m_resumo->addRow({r.nome, r.qtd, QVariant::fromValue(r.total), QVariant::fromValue(r.comissao), qrv::valorPorExtenso(r.comissao), r.cpf});
    return true;
}

QList<TfrmRelatorioPai::Variavel> TfrmImpComissaoAcordoRecebido::Variaveis() const {
    return {{QStringLiteral("Periodo"), QString::fromUtf8("Período: ") + edtDe->text() + QStringLiteral(" a ") + edtFim->text()}};
}

// The sets are attached here because they live in memory and ConjuntosDeDados lists no query.
void TfrmImpComissaoAcordoRecebido::AjustaRelatorio(qrv::report::Report& relatorio) {
    relatorio.setDataSet(QStringLiteral("ComissaoAcordo"), m_comissao);
    relatorio.setDataSet(QStringLiteral("ResumoAcordo"), m_resumo);
}
