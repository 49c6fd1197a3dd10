#include "reports/ufrmImpExtratoDebito.h"

#include "ui_ufrmImpExtratoDebito.h"

#include "agreements/JurosMulta.h"
#include "app/GeralConsultas.h"
#include "app/Local.h"
#include "app/Mensagens.h"
#include "app/uDM.h"
#include "app/windows/RegistroDeJanelas.h"
#include "billing/ufrmLocalizaQuorvanel.h"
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

#include <QLabel>
#include <QMdiSubWindow>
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
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) sub->move(0, 0);
    BtnOutroContratoClick();
}

void TfrmImpDebitos::BtnOutroContratoClick() {
    TfrmLocalizaQuorvanel localiza;
    if (qrv::ui::dialogos().executaModal(localiza) != qrv::ui::mrOk || !localiza.qry.isOpen() || localiza.qry.isEmpty()) {
        lblContrato->clear();
        lblTitular->clear();
        lblFilial->clear();
        return;
    }
    const auto tipo = localiza.TipoEscolhido();
    pesquisaManutencao = tipo == TfrmLocalizaQuorvanel::Manutencao;
    idContrato = localiza.qry.asInteger(QStringLiteral("idContrato"));
    idVenda = localiza.qry.asInteger(QStringLiteral("idVenda"));
    lblTipo->setText(tipo == TfrmLocalizaQuorvanel::Manutencao ? QString::fromUtf8("Manutenção")
                     : tipo == TfrmLocalizaQuorvanel::Jazigo   ? QStringLiteral("Jazigo")
                                                               : QStringLiteral("Venda"));
    MontaQRY();
}

void TfrmImpDebitos::MontaQRY() {
    const QString sql = pesquisaManutencao
                            ? QStringLiteral("SELECT C.cdContrato, P.nmPessoa, F.nmFilial FROM qrvContrato C "
                                             "LEFT JOIN tbgPessoa P ON P.idPessoa = C.idPessoa LEFT JOIN tbgFilial F ON F.idFilial = C.idFilial "
                                             "WHERE C.idContrato = :id")
                            : QStringLiteral("SELECT C.cdContrato, P.nmPessoa, F.nmFilial FROM qrvVenda V "
                                             "LEFT JOIN qrvContrato C ON C.idContrato = V.idContrato "
                                             "LEFT JOIN tbgPessoa P ON P.idPessoa = V.idPessoaCompra LEFT JOIN tbgFilial F ON F.idFilial = V.idFilial "
                                             "WHERE V.idVenda = :id");
    auto q = NovaQuery(sql, {{QStringLiteral("id"), pesquisaManutencao ? idContrato : idVenda}});
    lblContrato->setText(q->isEmpty() ? QString() : q->asString(QStringLiteral("cdContrato")).trimmed());
    lblTitular->setText(q->isEmpty() ? QString() : q->asString(QStringLiteral("nmPessoa")).trimmed());
    lblFilial->setText(q->isEmpty() ? QString() : q->asString(QStringLiteral("nmFilial")).trimmed());
}

void TfrmImpDebitos::MontaRelatorio() {
    using qrv::acordos::TipoJurosMulta;
    const TipoJurosMulta tipo = pesquisaManutencao ? TipoJurosMulta::Manutencao : TipoJurosMulta::Venda;
    // Without rates for the kind the statement prints interest and fine of 0, and says so.
    const bool semTaxas = Volte(QStringLiteral("SELECT COUNT(*) AS qtd FROM qrvParametroJurosMulta WHERE flManutencao = :k "
                                               "AND prJuros IS NOT NULL AND prMulta IS NOT NULL"),
                                QStringLiteral("qtd"), {{QStringLiteral("k"), static_cast<int>(tipo)}})
                              .toInt() == 0;
    if (semTaxas)
        MSG_OK(QString::fromUtf8("Os percentuais de juros e multa deste tipo de fatura não estão cadastrados: o extrato sai "
                                 "com juros e multa zerados."));
    const qrv::acordos::SqlJurosMulta regra(QStringLiteral("F"), QStringLiteral("PJ"));
    const QString juncao = semTaxas ? QStringLiteral("LEFT JOIN (SELECT 0 AS prJuros, 0 AS prMulta) PJ ON 1 = 1") : regra.Juncao(tipo);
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
             QStringLiteral(", P.nmPessoa, FI.idFilial, FI.cdCNPJ, FI.nnEndereco AS nnFilial, FI.cdTelefones, EM.nmRazaoSocial, "
                            "E.nmLogradouro AS ruaFilial, E.nmBairro AS bairroFilial, E.nmCidade AS cidadeFilial, E.sgEstado AS ufFilial, ") +
             origem +
             QStringLiteral("LEFT JOIN tbgEmpresa EM ON EM.idEmpresa = FI.idEmpresa LEFT JOIN vwEndereco E ON E.idLogradouro = FI.idLogradouro ") +
             juncao + QStringLiteral(" WHERE ") + (pesquisaManutencao ? QStringLiteral("CO.idContrato") : QStringLiteral("V.idVenda")) +
             QStringLiteral(" = :id AND ") + qrv::faturas::FaturaAberta(QStringLiteral("F")) +
             (rbVencidas->isChecked() ? QStringLiteral(" AND F.dtVencimento < :hoje") : QString()) + QStringLiteral(" ORDER BY F.dtVencimento"));
    q.bind(QStringLiteral("id"), pesquisaManutencao ? idContrato : idVenda);
    if (rbVencidas->isChecked()) q.bind(QStringLiteral("hoje"), QDateTime(DataServidor().date(), QTime(0, 0)));
    objLocal->SalvaTextoSQL(q, QStringLiteral("Extrato de Debito - MontaRelatorio.sql"));
    q.open();
    auto dados = std::make_shared<qrv::report::MemoryDataSet>(
        QStringList{"cdCodigo", "nmFormaPagamento", "nmTipo", "cdReferencia", "dtVencimento", "dtPago", "vlFatura", "vlJuros", "vlMulta",
                    "vlTotal", "nmPessoa", "Titulo", "nmRazaoSocial", "cdCNPJ", "nmLogradouro", "nmCidadeUF", "idFilial", "dtAtual",
                    "cdTelefones"});
    const QString hoje = qrv::dataComNomeDoMes(DataServidor().date());
    for (; !q.eof(); q.next()) {
        const auto texto = [&q](const char* campo) { return q.asString(QLatin1String(campo)).trimmed(); };
        const QString rua = texto("ruaFilial");
        const QString logradouro = rua.isEmpty() ? QString() : rua + QStringLiteral(", ") + texto("nnFilial") + QStringLiteral(" - ") + texto("bairroFilial");
        const QString cidade = texto("cidadeFilial").isEmpty() ? QString() : texto("cidadeFilial") + QStringLiteral(" - ") + texto("ufFilial");
        dados->addRow({texto("cdCodigo"), texto("nmFormaPagamento"), texto("nmTipo"), texto("cdReferencia"),
                       qrv::db::sqlDateTime(q.value(QStringLiteral("dtVencimento"))).toString(QStringLiteral("dd/MM/yyyy")), QString(),
                       qrv::Money::fromVariant(q.value(QStringLiteral("vlFatura"))).toPtBr(),
                       qrv::Money::fromVariant(q.value(QStringLiteral("vlJuros"))).toPtBr(),
                       qrv::Money::fromVariant(q.value(QStringLiteral("vlMulta"))).toPtBr(),
                       qrv::Money::fromVariant(q.value(QStringLiteral("vlTotal"))).toPtBr(), texto("nmPessoa"),
                       qrv::filiais::TituloDaFilial(q.asInteger(QStringLiteral("idFilial"))), texto("nmRazaoSocial").toUpper(),
                       qrv::formataCNPJ(texto("cdCNPJ")), logradouro, cidade, q.asInteger(QStringLiteral("idFilial")), hoje,
                       texto("cdTelefones")});
    }
    m_relatorio = dados;
}

void TfrmImpDebitos::btnVisualizaClick() {
    MontaRelatorio();
    objLocal->CarregaRelatorio(QStringLiteral("ExtratoDebitos.fr3"), frxReport);
    frxReport.setDataSet(QStringLiteral("Relatorio"), m_relatorio);
    frxReport.setVariable(QStringLiteral("Usuario"), objLocal->Nome);
    qrv::report::showPreview(frxReport, this);
}
