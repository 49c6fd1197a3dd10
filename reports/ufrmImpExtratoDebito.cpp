/*
 * Prints the open invoices of one contract or one sale, with interest and fine worked out in the
 * query. The choice is asked for as soon as the window shows and can be repeated with a button; it
 * is kept in pesquisaManutencao, idContrato and idVenda. That flag decides which key, which tables
 * and which kind of rates are used, so the three must change together. Each view reads the
 * invoices anew into m_relatorio and then hands that copy to the layout.
 */
#include "reports/ufrmImpExtratoDebito.h"

#include "ui_ufrmImpExtratoDebito.h"

#include "agreements/JurosMulta.h"
#include "app/GeralConsultas.h"
#include "app/Local.h"
#include "app/Mensagens.h"
#include "app/uDM.h"
#include "app/windows/LeituraDoRelatorio.h"
#include "app/windows/RegistroDeJanelas.h"
#include "platform/core/DataHoraPtBr.h"
#include "platform/core/DocumentosBr.h"
#include "platform/core/ExceptionGuard.h"
#include "platform/db/Query.h"
#include "platform/db/SqlFunctions.h"
#include "platform/report/preview/Printing.h"
#include "platform/ui/Dialogos.h"
#include "platform/ui/Tag.h"
#include "records/cntFatura.h"
#include "records/tbgFilial.h"
#include "reports/DadosDoExtrato.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

QRV_REGISTRA_JANELA(TfrmImpDebitos)

namespace {
constexpr int kOpExtratoDebitos = 23305;
}  // namespace

TfrmImpDebitos::TfrmImpDebitos(QWidget* parent) : TfrmSimples(parent), ui(std::make_unique<Ui::TfrmImpDebitos>()) {
    ui->setupUi(this);
    lblContrato = ui->lblContrato;
    lblTitular = ui->lblTitular;
    lblFilial = ui->lblFilial;
    lblTipo = ui->lblTipo;
    rbVencidas = ui->rbVencidas;
    rbEmAberto = ui->rbEmAberto;
    BtnOutroContrato = ui->BtnOutroContrato;
    btnVisualiza = ui->btnVisualiza;
    qrv::ui::setTag(this, kOpExtratoDebitos);
    connect(BtnOutroContrato, &QPushButton::clicked, this, qrv::guarded([this] { BtnOutroContratoClick(); }));
    connect(btnVisualiza, &QPushButton::clicked, this, qrv::guarded([this] { btnVisualizaClick(); }));
}

TfrmImpDebitos::~TfrmImpDebitos() = default;

void TfrmImpDebitos::FormShow() {
    TfrmSimples::FormShow();
    qrv::relatorios::MoveParaOCanto(this);
    BtnOutroContratoClick();
}

void TfrmImpDebitos::BtnOutroContratoClick() {
    qrv::relatorios::EscolhaDoExtrato escolha;
    // Without a choice the method returns early and the contract or sale chosen before stays in
    // force.
    if (!qrv::relatorios::EscolheContratoOuVenda(escolha, {lblContrato, lblTitular, lblFilial, lblTipo})) return;
    pesquisaManutencao = escolha.manutencao;
    idContrato = escolha.idContrato;
    idVenda = escolha.idVenda;
    MontaQRY();
}

void TfrmImpDebitos::MontaQRY() {
    qrv::relatorios::MostraCabecalho(pesquisaManutencao, pesquisaManutencao ? idContrato : idVenda, lblContrato, lblTitular, lblFilial);
}

void TfrmImpDebitos::MontaRelatorio(qrv::janelas::LeituraDoRelatorio& leitura) {
    using qrv::acordos::TipoJurosMulta;
    // The number behind this value is compared with the column flManutencao. A kind counts as
    // having rates when a single row holds both percentages; a row with one of them null does not
    // count.
    const TipoJurosMulta tipo = pesquisaManutencao ? TipoJurosMulta::Manutencao : TipoJurosMulta::Venda;
    // Without rates for the kind the statement prints interest and fine of 0, and says so.
    const bool semTaxas = Volte(QStringLiteral("SELECT COUNT(*) AS qtd FROM qrvParametroJurosMulta WHERE flManutencao = :k "
                                               "AND prJuros IS NOT NULL AND prMulta IS NOT NULL"),
                                QStringLiteral("qtd"), {{QStringLiteral("k"), static_cast<int>(tipo)}})
                              .toInt() == 0;
    if (semTaxas)
        MSG_OK(QString::fromUtf8("Os percentuais de juros e multa deste tipo de fatura não estão cadastrados: o extrato sai "
                                 "com juros e multa zerados."));
    // F and PJ are the aliases the rule writes into its columns, so the invoice table and the
    // rates join below must carry them.
    const qrv::acordos::SqlJurosMulta regra(QStringLiteral("F"), QStringLiteral("PJ"));
    // The constant table has exactly one row, so joining it on 1 = 1 neither drops nor repeats an
    // invoice. It supplies zero rates under the alias PJ.
    const QString juncao = semTaxas ? QStringLiteral("LEFT JOIN (SELECT 0 AS prJuros, 0 AS prMulta) PJ ON 1 = 1") : regra.Juncao(tipo);
    // Each text begins inside the SELECT list and runs on through the FROM and its joins, so it
    // must follow the other columns and precede the remaining joins. Both define F, P and FI and
    // yield the same three column names, which lets the rest of the query serve either kind.
    const QString origem =
        pesquisaManutencao
            ? QStringLiteral("CO.cdContrato AS cdCodigo, '' AS nmFormaPagamento, 'Manutenção' AS nmTipo FROM qrvContrato CO "
                             "JOIN qrvCarne CA ON CA.idContrato = CO.idContrato JOIN qrvFaturaCarne FC ON FC.idCarne = CA.idCarne "
                             "JOIN cntFatura F ON F.idFatura = FC.idFatura LEFT JOIN tbgPessoa P ON P.idPessoa = CO.idPessoa "
                             "LEFT JOIN tbgFilial FI ON FI.idFilial = CO.idFilial ")
            : QStringLiteral("V.cdVenda AS cdCodigo, FP.nmFormaPagamento, 'Venda' AS nmTipo FROM qrvVenda V "
                             "JOIN qrvFaturaVenda FV ON FV.idVenda = V.idVenda JOIN cntFatura F ON F.idFatura = FV.idFatura "
                             "LEFT JOIN tbgFormaPagamento FP ON FP.idFormaPagamento = FV.idFormaPagamento "
                             "LEFT JOIN tbgPessoa P ON P.idPessoa = V.idPessoaCompra LEFT JOIN tbgFilial FI ON FI.idFilial = V.idFilial ");
    qrv::db::Query q(DM->ADOConnection1);
    q.setSql(QStringLiteral("SELECT F.cdReferencia, F.dtVencimento, F.dtPago, F.vlFatura, ") + regra.Colunas() +
             QStringLiteral(", P.nmPessoa, ") + qrv::relatorios::ColunasDaFilial() + QStringLiteral(", ") + origem +
             qrv::relatorios::JuncaoDaFilial() + juncao + QStringLiteral(" WHERE ") + (pesquisaManutencao ? QStringLiteral("CO.idContrato") : QStringLiteral("V.idVenda")) +
             QStringLiteral(" = :id AND ") + qrv::registros::faturas::FaturaAberta(QStringLiteral("F")) +
             (rbVencidas->isChecked() ? QStringLiteral(" AND F.dtVencimento < :hoje") : QString()) + QStringLiteral(" ORDER BY F.dtVencimento"));
    q.bind(QStringLiteral("id"), pesquisaManutencao ? idContrato : idVenda);
    // Bound under the same test that puts :hoje in the text, so the two must change together. The
    // value is today at midnight by the server's date: an invoice due on the 10th is not overdue
    // on the 10th, but is on the 11th.
    if (rbVencidas->isChecked()) q.bind(QStringLiteral("hoje"), QDateTime(DataServidor().date(), QTime(0, 0)));
    objLocal->SalvaTextoSQL(q, QStringLiteral("Extrato de Debito - MontaRelatorio.sql"));
    leitura.abre(q);
    const QStringList campos{"cdCodigo", "nmFormaPagamento", "nmTipo", "cdReferencia", "dtVencimento", "dtPago", "vlFatura", "vlJuros",
                             "vlMulta", "vlTotal", "nmPessoa", "Titulo", "nmRazaoSocial", "cdCNPJ", "nmLogradouro", "nmCidadeUF",
                             "idFilial", "imagem2", "dtAtual", "cdTelefones"};
    auto dados = std::make_shared<qrv::report::MemoryDataSet>(campos);
    const QString hoje = qrv::dataComNomeDoMes(DataServidor().date());
    for (; !q.eof(); q.next()) {
        // The branch data starts every row, and the inserts that follow replace any value stored
        // under the same name.
        QVariantMap linha = qrv::relatorios::DadosDaFilial(q, qrv::relatorios::FormaDoLogradouro::Bairro);
        for (const char* campo : {"cdCodigo", "nmFormaPagamento", "nmTipo", "cdReferencia", "nmPessoa"})
            linha.insert(QLatin1String(campo), q.asString(QLatin1String(campo)).trimmed());
        linha.insert(QStringLiteral("dtVencimento"), qrv::relatorios::DataDaLinha(q, QStringLiteral("dtVencimento")));
        // Amounts are stored as texts already in Brazilian format, so the layout receives no
        // numbers to calculate with.
        for (const char* campo : {"vlFatura", "vlJuros", "vlMulta", "vlTotal"})
            linha.insert(QLatin1String(campo), qrv::Money::fromVariant(q.value(QLatin1String(campo))).toPtBr());
        linha.insert(QStringLiteral("dtAtual"), hoje);
        // addRow takes values by position, so NaOrdem lays the named values out in the order of
        // `campos`. A new field has to be added to that list as well as to the row.
        dados->addRow(qrv::relatorios::NaOrdem(campos, linha));
    }
    // Assigned after the last row, so an exception during the loop leaves the previous data set in
    // place.
    m_relatorio = dados;
}

void TfrmImpDebitos::btnVisualizaClick() {
    // A reading that does not succeed ends here, before any layout is loaded or preview opened.
    // Reading on every click makes a changed contract or a switch between overdue and open take
    // effect.
    if (!qrv::janelas::LeRelatorio(this, [this](qrv::janelas::LeituraDoRelatorio& leitura) { MontaRelatorio(leitura); })) return;
    objLocal->CarregaRelatorio(QStringLiteral("ExtratoDebitos.fr3"), frxReport);
    frxReport.setDataSet(QStringLiteral("Relatorio"), m_relatorio);
    frxReport.setVariable(QStringLiteral("Usuario"), objLocal->Nome);
    qrv::report::showPreview(frxReport, this);
}
