/*
 * Lists what one plan contract paid in a period, with a row for each marked service of a paid
 * invoice and the service's value split into two parts. The contract comes from a search window
 * that opens when this window is shown; its id stays in idContrato and drives both the header
 * labels and the report query. The preview button checks the dates, lets MontaRelatorio fill
 * m_relatorio through LeRelatorio, and binds that data set to the loaded report.
 */
#include "reports/ufrmExtratoPagamentoObrimTotal.h"

#include "ui_ufrmExtratoPagamentoObrimTotal.h"

#include "app/GeralConsultas.h"
#include "app/Local.h"
#include "app/localizadores/ufrmLocalizaContrato.h"
#include "app/uDM.h"
#include "app/windows/LeituraDoRelatorio.h"
#include "app/windows/RegistroDeJanelas.h"
#include "app/windows/RegrasDeRelatorio.h"
#include "app/windows/ufrmRelatorioPai.h"
#include "platform/core/DataHoraPtBr.h"
#include "platform/core/ExceptionGuard.h"
#include "platform/db/Query.h"
#include "platform/report/preview/Printing.h"
#include "platform/ui/Dialogos.h"
#include "platform/ui/Tag.h"
#include "records/cntFatura.h"
#include "reports/DadosDoExtrato.h"
#include "reports/RepasseDoPlano.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace qrv::janelas;

QRV_REGISTRA_JANELA(TfrmExtratoPagamentoObrimTotal)

namespace {
constexpr int kOpExtratoPagamentoObrimTotal = 23400;
}  // namespace

TfrmExtratoPagamentoObrimTotal::TfrmExtratoPagamentoObrimTotal(QWidget* parent)
    : TfrmSimples(parent), ui(std::make_unique<Ui::TfrmExtratoPagamentoObrimTotal>()) {
    // setupUi creates the widgets, so the member pointers can be filled only after it. They are
    // plain aliases: the widgets belong to the window's Qt object tree.
    ui->setupUi(this);
    lblContrato = ui->lblContrato;
    lblTitular = ui->lblTitular;
    lblFilial = ui->lblFilial;
    lblTipo = ui->lblTipo;
    edtDataInicial = ui->edtDataInicial;
    edtDataFinal = ui->edtDataFinal;
    BtnOutroContrato = ui->BtnOutroContrato;
    btnVisualiza = ui->btnVisualiza;
    qrv::ui::setTag(this, kOpExtratoPagamentoObrimTotal);
    // Qt does not support exceptions that leave a slot, so both handlers run inside qrv::guarded.
    connect(BtnOutroContrato, &QPushButton::clicked, this, qrv::guarded([this] { BtnOutroContratoClick(); }));
    connect(btnVisualiza, &QPushButton::clicked, this, qrv::guarded([this] { btnVisualizaClick(); }));
}

TfrmExtratoPagamentoObrimTotal::~TfrmExtratoPagamentoObrimTotal() = default;

void TfrmExtratoPagamentoObrimTotal::FormShow() {
    TfrmSimples::FormShow();
    qrv::relatorios::MoveParaOCanto(this);
    BtnOutroContratoClick();
}

void TfrmExtratoPagamentoObrimTotal::BtnOutroContratoClick() {
    TfrmLocalizaContrato localiza;
    // The order of the tests matters: isEmpty is asked only of an open query, and the id below is
    // read only when the search has a row. localiza must still be alive at that point, since the
    // query is its member.
    if (qrv::ui::dialogos().executaModal(localiza) != qrv::ui::mrOk || !localiza.qry.isOpen() || localiza.qry.isEmpty()) {
        lblContrato->clear();
        lblTitular->clear();
        lblFilial->clear();
        return;
    }
    idContrato = localiza.qry.asInteger(QStringLiteral("idContrato"));
    MontaQRY();
}

void TfrmExtratoPagamentoObrimTotal::MontaQRY() {
    // The left joins keep a contract that has no person or branch, so its code still shows. An id
    // that finds no contract gives no row and blank labels.
    auto q = NovaQuery(QStringLiteral("SELECT C.cdContrato, P.nmPessoa, F.nmFilial FROM cntContrato C "
                                      "LEFT JOIN tbgPessoa P ON P.idPessoa = C.idPessoa LEFT JOIN tbgFilial F ON F.idFilial = C.idFilial "
                                      "WHERE C.idContrato = :id"),
                       {{QStringLiteral("id"), idContrato}});
    lblContrato->setText(q->isEmpty() ? QString() : q->asString(QStringLiteral("cdContrato")).trimmed());
    lblTitular->setText(q->isEmpty() ? QString() : q->asString(QStringLiteral("nmPessoa")).trimmed());
    lblFilial->setText(q->isEmpty() ? QString() : q->asString(QStringLiteral("nmFilial")).trimmed());
}

void TfrmExtratoPagamentoObrimTotal::MontaRelatorio(qrv::janelas::LeituraDoRelatorio& leitura) {
    using namespace qrv::relatorios;
    const QDate de = DataDoFiltro(edtDataInicial->text());
    const QDate ate = DataDoFiltro(edtDataFinal->text());
    // The total paid is that of the plan contract's own invoices in the period: the concession booklets
    // (qrvCarne) are keyed by another table's contracts, whose keys may coincide with the plan's.
    CondicoesDoFiltro periodo, periodoDoTotal;
    // The same dates are set twice because the total is a subquery with its own alias: F filters
    // the listed rows, FT the invoices that are summed.
    periodo.periodo(QStringLiteral("F.dtPago"), de, ate);
    periodoDoTotal.periodo(QStringLiteral("FT.dtPago"), de, ate);
    qrv::db::Query q(DM->ADOConnection1);
    // The join to cntServicoFatura gives a row for each service with flQuorvanel = 1, and each row
    // repeats the invoice's vlPago. TotalPago is summed in a subquery without that join, so an
    // invoice of 100,00 with two marked services of 30,00 and 20,00 gives two rows showing 100,00
    // but adds 100,00 to the total, not 200,00. Invoices without a marked service count in the
    // total too, though they have no row.
    q.setSql(QStringLiteral("SELECT C.idContrato, C.cdContrato, FI.nmFilial, F.cdReferencia, F.dtVencimento, F.dtPago, F.vlPago, "
                            "P.nmPessoa, SF.vlServico, S.dsServico, "
                            "(SELECT SUM(FT.vlPago) FROM cntFatura FT WHERE FT.idContrato = C.idContrato AND ") +
             qrv::registros::faturas::FaturaViva(QStringLiteral("FT")) + periodoDoTotal.texto() + QStringLiteral(") AS TotalPago, ") + ColunasDaFilial() +
             QStringLiteral(" FROM cntFatura F JOIN cntServicoFatura SF ON SF.idFatura = F.idFatura "
                            "JOIN cntServico S ON S.idServico = SF.idServico JOIN cntContrato C ON C.idContrato = F.idContrato "
                            "LEFT JOIN tbgPessoa P ON P.idPessoa = C.idPessoa JOIN tbgFilial FI ON FI.idFilial = C.idFilial") +
             JuncaoDaFilial() + QStringLiteral(" WHERE S.flQuorvanel = 1 AND ") + qrv::registros::faturas::FaturaViva(QStringLiteral("F")) +
             QStringLiteral(" AND F.vlPago > 0") + periodo.texto() +
             QStringLiteral(" AND C.idContrato = :id ORDER BY FI.nmFilial, S.dsServico, F.dtPago, SF.idServicoFatura"));
    q.bind(QStringLiteral("id"), idContrato);
    q.bind(periodo.parametros());
    q.bind(periodoDoTotal.parametros());
    objLocal->SalvaTextoSQL(q, QStringLiteral("ExtratoPagamento_ObrimTotal.sql"));
    leitura.abre(q);
    const QStringList campos{"Cod", "cdContrato", "idFilial", "imagem2", "nmFilial", "Titulo", "nmRazaoSocial", "cdCNPJ", "nmLogradouro",
                             "CidadeFilial", "cdTelefones", "nmTipo", "dtAtual", "TotalPago", "cdReferencia", "dtVencimento", "dtPago",
                             "vlPago", "nmFormaPagamento", "idContrato", "nmPessoa", "vlServico", "dsServico", "vlTulom", "vlObrim"};
    m_relatorio = std::make_shared<qrv::report::MemoryDataSet>(campos);
    // Read from the server once, before the loop, so that all rows carry the same date even if the
    // reading crosses midnight.
    const QString hoje = qrv::dataComNomeDoMes(DataServidor().date());
    for (; !q.eof(); q.next()) {
        const auto texto = [&q](const char* campo) { return q.asString(QLatin1String(campo)).trimmed(); };
        // Kept as Money because both parts further down are computed from it. They divide the
        // value of this service, not the vlPago of the whole invoice.
        const qrv::Money servico = q.asMoney(QStringLiteral("vlServico"));
        QVariantMap linha = DadosDaFilial(q, FormaDoLogradouro::Bairro);
        linha.insert(QStringLiteral("Cod"), texto("cdContrato"));
        for (const char* campo : {"cdContrato", "nmFilial", "cdReferencia", "nmPessoa", "dsServico"})
            linha.insert(QLatin1String(campo), texto(campo));
        linha.insert(QStringLiteral("idContrato"), q.asInteger(QStringLiteral("idContrato")));
        // The query has no column for this text or the next one; both are the same on every row.
        linha.insert(QStringLiteral("nmTipo"), QString::fromUtf8("Da Manuntenção do Contrato Nº"));
        linha.insert(QStringLiteral("nmFormaPagamento"), QString::fromUtf8("À VISTA"));
        linha.insert(QStringLiteral("dtAtual"), hoje);
        // The database has already summed this for the whole period, so a single pass over the
        // rows is enough.
        linha.insert(QStringLiteral("TotalPago"), q.asMoney(QStringLiteral("TotalPago")).toPtBr());
        linha.insert(QStringLiteral("dtVencimento"), DataDaLinha(q, QStringLiteral("dtVencimento")));
        linha.insert(QStringLiteral("dtPago"), DataDaLinha(q, QStringLiteral("dtPago")));
        linha.insert(QStringLiteral("vlPago"), q.asMoney(QStringLiteral("vlPago")).toPtBr());
        linha.insert(QStringLiteral("vlServico"), servico.toPtBr());
        linha.insert(QStringLiteral("vlTulom"), qrv::relatorios::ParteTulom(servico).toPtBr());
        linha.insert(QStringLiteral("vlObrim"), qrv::relatorios::ParteObrim(servico).toPtBr());
        m_relatorio->addRow(NaOrdem(campos, linha));
    }
}

void TfrmExtratoPagamentoObrimTotal::btnVisualizaClick() {
    if (!ValidaFiltros({DataObrigatoria(edtDataInicial, QString::fromUtf8("A Data Inicial digitada é inválida!")),
                        DataObrigatoria(edtDataFinal, QString::fromUtf8("A Data Final digitada é inválida!"))}))
        return;
    // A false result ends the preview here, before frxReport is loaded with the template or given
    // a data set.
    if (!LeRelatorio(this, [this](LeituraDoRelatorio& leitura) { MontaRelatorio(leitura); })) return;
    objLocal->CarregaRelatorio(QStringLiteral("ExtratoPagamentoObrimTotal.fr3"), frxReport);
    frxReport.setDataSet(QStringLiteral("Relatorio"), m_relatorio);
    frxReport.setVariable(QStringLiteral("Usuario"), objLocal->Nome);
    qrv::report::showPreview(frxReport, this);
}
