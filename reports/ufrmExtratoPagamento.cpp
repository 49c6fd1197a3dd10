/*
 * Prints the invoices that one maintenance contract or one sale paid within a period. Showing the
 * window leads straight to the choice of contract or sale, which sets ExtratoDeManutencao and the
 * two ids; the header labels and the query both follow that flag. The preview button checks the
 * dates, has MontaRelatorio read the rows into m_relatorio and then gives that data set to the
 * report. The choice has to come before a preview, because the query is bound to the chosen id.
 */
#include "reports/ufrmExtratoPagamento.h"

#include "ui_ufrmExtratoPagamento.h"

#include "app/GeralConsultas.h"
#include "app/Local.h"
#include "app/uDM.h"
#include "app/windows/LeituraDoRelatorio.h"
#include "app/windows/RegistroDeJanelas.h"
#include "app/windows/RegrasDeRelatorio.h"
#include "app/windows/ufrmRelatorioPai.h"
#include "platform/core/DataHoraPtBr.h"
#include "platform/core/ExceptionGuard.h"
#include "platform/db/Query.h"
#include "platform/report/preview/Printing.h"
#include "platform/ui/Tag.h"
#include "records/cntFatura.h"
#include "reports/DadosDoExtrato.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace qrv::janelas;

QRV_REGISTRA_JANELA(TfrmExtratoPagamento)

namespace {
constexpr int kOpExtratoPagamento = 23200;
}  // namespace

TfrmExtratoPagamento::TfrmExtratoPagamento(QWidget* parent) : TfrmSimples(parent), ui(std::make_unique<Ui::TfrmExtratoPagamento>()) {
    ui->setupUi(this);
    lblContrato = ui->lblContrato;
    lblTitular = ui->lblTitular;
    lblFilial = ui->lblFilial;
    lblTipo = ui->lblTipo;
    edtDataInicial = ui->edtDataInicial;
    edtDataFinal = ui->edtDataFinal;
    BtnOutroContrato = ui->BtnOutroContrato;
    btnVisualiza = ui->btnVisualiza;
    qrv::ui::setTag(this, kOpExtratoPagamento);
    connect(BtnOutroContrato, &QPushButton::clicked, this, qrv::guarded([this] { BtnOutroContratoClick(); }));
    connect(btnVisualiza, &QPushButton::clicked, this, qrv::guarded([this] { btnVisualizaClick(); }));
}

// Defined here because unique_ptr needs the complete Ui class to delete it, and the header only
// forward-declares that class.
TfrmExtratoPagamento::~TfrmExtratoPagamento() = default;

void TfrmExtratoPagamento::FormShow() {
    TfrmSimples::FormShow();
    qrv::relatorios::MoveParaOCanto(this);
    BtnOutroContratoClick();
}

// The flag and the ids are copied together: later steps pick idContrato or idVenda by
// ExtratoDeManutencao, so a flag from one choice beside ids from another would read the wrong
// record. Without a choice the method returns before touching them.
void TfrmExtratoPagamento::BtnOutroContratoClick() {
    qrv::relatorios::EscolhaDoExtrato escolha;
    if (!qrv::relatorios::EscolheContratoOuVenda(escolha, {lblContrato, lblTitular, lblFilial, lblTipo})) return;
    ExtratoDeManutencao = escolha.manutencao;
    idContrato = escolha.idContrato;
    idVenda = escolha.idVenda;
    MontaQRY();
}

void TfrmExtratoPagamento::MontaQRY() {
    qrv::relatorios::MostraCabecalho(ExtratoDeManutencao, ExtratoDeManutencao ? idContrato : idVenda, lblContrato, lblTitular, lblFilial);
}

void TfrmExtratoPagamento::MontaRelatorio(qrv::janelas::LeituraDoRelatorio& leitura) {
    using namespace qrv::relatorios;
    CondicoesDoFiltro periodo;
    // The period applies to the payment date, not the due date: an invoice due on 30 January and
    // paid on 2 February belongs to a February statement. F is cntFatura in both variants of the
    // query below.
    periodo.periodo(QStringLiteral("F.dtPago"), DataDoFiltro(edtDataInicial->text()), DataDoFiltro(edtDataFinal->text()));
    // The customer's address is the contract's or the sale's; the branch is the contract's or the sale's.
    const QString origem =
        ExtratoDeManutencao
            ? QStringLiteral("CO.cdContrato AS Cod, CO.nnEndereco AS nnCliente, CO.dsComplementoEndereco AS complCliente, "
                             "CO.dsPontoRefEndereco AS dsPontoRefEndereco, 'À VISTA' AS nmFormaPagamento, "
                             "'Da Manuntenção do Contrato Nº' AS nmTipo FROM qrvContrato CO "
                             "LEFT JOIN tbgPessoa P ON P.idPessoa = CO.idPessoa LEFT JOIN vwEndereco V ON V.idLogradouro = CO.idLogradouro "
                             "JOIN qrvCarne CA ON CA.idContrato = CO.idContrato JOIN qrvFaturaCarne FC ON FC.idCarne = CA.idCarne "
                             "JOIN cntFatura F ON F.idFatura = FC.idFatura JOIN tbgFilial FI ON FI.idFilial = CO.idFilial")
            : QStringLiteral("V2.cdVenda AS Cod, V2.nnEndereco AS nnCliente, V2.dsComplemento AS complCliente, "
                             "V2.dsPontoRef AS dsPontoRefEndereco, FP.nmFormaPagamento, 'Da Venda Nº ' AS nmTipo FROM qrvVenda V2 "
                             "LEFT JOIN qrvContrato CO ON CO.idContrato = V2.idContrato "
                             "LEFT JOIN tbgPessoa P ON P.idPessoa = V2.idPessoaCompra LEFT JOIN vwEndereco V ON V.idLogradouro = V2.idLogradouro "
                             "JOIN qrvFaturaVenda FV ON FV.idVenda = V2.idVenda JOIN cntFatura F ON F.idFatura = FV.idFatura "
                             "JOIN tbgFilial FI ON FI.idFilial = V2.idFilial "
                             "LEFT JOIN tbgFormaPagamento FP ON FP.idFormaPagamento = FV.idFormaPagamento");
    qrv::db::Query q(DM->ADOConnection1);
    // Each variant of origem ends the select list and opens its own FROM, so the common columns
    // must come before it and the common joins after it. Both variants keep the aliases CO, P, V,
    // FI and F for that reason; the sale is V2 because V is the address view. periodo.texto()
    // follows a condition directly, so it has to bring its own AND.
    q.setSql(QStringLiteral("SELECT F.cdReferencia, F.dtVencimento, F.dtPago, F.vlPago, P.nmPessoa, V.nmLogradouro AS ruaCliente, "
                            "V.nmBairro AS bairroCliente, V.nmCidade AS cidadeCliente, V.sgEstado AS ufCliente, ") +
             ColunasDoCliente() + QStringLiteral(", ") + ColunasDaFilial() + QStringLiteral(", ") + origem + JuncaoDaFilial() +
             JuncaoDoCliente() + QStringLiteral(" WHERE ") + (ExtratoDeManutencao ? QStringLiteral("CO.idContrato") : QStringLiteral("V2.idVenda")) +
             QStringLiteral(" = :id AND ") + qrv::registros::faturas::FaturaPaga(QStringLiteral("F")) + periodo.texto() +
             QStringLiteral(" ORDER BY F.dtVencimento, F.idFatura"));
    q.bind(QStringLiteral("id"), ExtratoDeManutencao ? idContrato : idVenda);
    q.bind(periodo.parametros());
    objLocal->SalvaTextoSQL(q, ExtratoDeManutencao ? QString::fromUtf8("Impressão - Extrato de Pagamento - Parcelas de Manutenção.sql")
                                                   : QString::fromUtf8("Impressão - Extrato de Pagamento - Parcelas de Jazigo.sql"));
    leitura.abre(q);

    // The total goes on every row, so it must be known before the first row is built: this pass
    // adds up vlPago, and q.first() then rewinds for the second pass. Payments of 100,00 and 50,00
    // put 150,00 on both rows.
    qrv::Money total;
    for (; !q.eof(); q.next()) total += q.asMoney(QStringLiteral("vlPago"));
    // This list gives the data set its columns and NaOrdem the order of a row's values, so a new
    // report field needs an entry here as well as a value in linha.
    const QStringList campos{"Cod", "nmPessoa", "CPF", "Tipo", "Endereco", "Bairro", "Cidade", "dsPontoRefEndereco", "cdReferencia",
                             "dtVencimento", "dtPago", "vlPago", "nmFormaPagamento", "nmTipo", "TotalPago", "Titulo", "nmRazaoSocial",
                             "cdCNPJ", "nmLogradouro", "CidadeFilial", "cdTelefones", "idFilial", "imagem2", "dtAtual"};
    m_relatorio = std::make_shared<qrv::report::MemoryDataSet>(campos);
    const QString hoje = qrv::dataComNomeDoMes(DataServidor().date());
    for (q.first(); !q.eof(); q.next()) {
        const auto texto = [&q](const char* campo) { return q.asString(QLatin1String(campo)).trimmed(); };
        // Inserting replaces a key that is already there, so the customer's data wins over the
        // branch's, and the fields set below win over both.
        QVariantMap linha = DadosDaFilial(q, FormaDoLogradouro::Bairro);
        linha.insert(DadosDoCliente(q));
        for (const char* campo : {"Cod", "nmPessoa", "dsPontoRefEndereco", "cdReferencia", "nmFormaPagamento", "nmTipo"})
            linha.insert(QLatin1String(campo), texto(campo));
        // Number and complement are stored with the contract or sale, while street, district and
        // city come from the address view. Street "Rua A" with number 10 gives "Rua A 10".
        linha.insert(QStringLiteral("Endereco"), Junta(texto("ruaCliente"), QStringLiteral(" "), texto("nnCliente")));
        linha.insert(QStringLiteral("Bairro"), Junta(texto("bairroCliente"), QStringLiteral(" - "), texto("complCliente")));
        linha.insert(QStringLiteral("Cidade"), Junta(texto("cidadeCliente"), QStringLiteral(" - "), texto("ufCliente")));
        linha.insert(QStringLiteral("dtVencimento"), DataDaLinha(q, QStringLiteral("dtVencimento")));
        linha.insert(QStringLiteral("dtPago"), DataDaLinha(q, QStringLiteral("dtPago")));
        linha.insert(QStringLiteral("vlPago"), q.asMoney(QStringLiteral("vlPago")).toPtBr());
        linha.insert(QStringLiteral("TotalPago"), total.toPtBr());
        linha.insert(QStringLiteral("dtAtual"), hoje);
        m_relatorio->addRow(NaOrdem(campos, linha));
    }
}

void TfrmExtratoPagamento::btnVisualizaClick() {
    if (!ValidaFiltros({DataObrigatoria(edtDataInicial, QString::fromUtf8("A Data Inicial digitada é inválida!")),
                        DataObrigatoria(edtDataFinal, QString::fromUtf8("A Data Final digitada é inválida!"))}))
        return;
    // m_relatorio is filled inside this call, so the report is loaded and bound only after the
    // reading has succeeded.
    if (!LeRelatorio(this, [this](LeituraDoRelatorio& leitura) { MontaRelatorio(leitura); })) return;
    objLocal->CarregaRelatorio(QStringLiteral("ExtratoPagamento.fr3"), frxReport);
    frxReport.setDataSet(QStringLiteral("Relatorio"), m_relatorio);
    // The rows belong to one contract or sale and so to one branch, which lets the first row
    // supply the id. Without rows there is nothing to read, and 0 is passed.
    frxReport.setVariable(QStringLiteral("ID"),
                          qrv::relatorios::IdDaFilial(m_relatorio->rowCount() > 0 ? m_relatorio->value(0, m_relatorio->fieldIndex(QStringLiteral("idFilial"))).toInt() : 0));
    frxReport.setVariable(QStringLiteral("Usuario"), objLocal->Nome);
    qrv::report::showPreview(frxReport, this);
}
