/*
 * Lists the notifications read in a period, one row per reading, from a single query that reaches
 * the contract by two routes: directly, or through the sale. The period, branch and type controls
 * become conditions with bound values, which MontaRelatorio appends to a fixed join. The base
 * class then receives the query as the data set "Relatorio" together with the filter texts for the
 * heading.
 */
#include "collection/ufrmImpNotificacao.h"

#include "ui_ufrmImpNotificacao.h"

#include "app/GeralListas.h"
#include "app/uDM.h"
#include "app/windows/RegistroDeJanelas.h"
#include "platform/db/Dialect.h"
#include "platform/db/NameSearch.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

using namespace qrv::janelas;

QRV_REGISTRA_JANELA(TfrmImpNotificacao)

namespace {
const QString kDataDigitadaInvalida = QStringLiteral("A Data Digitada é inválida!");
}

TfrmImpNotificacao::TfrmImpNotificacao(QWidget* parent)
    : TfrmRelatorioPai(parent), qryRelatorio(DM->ADOConnection1), ui(std::make_unique<Ui::TfrmImpNotificacao>()) {
    ui->setupUi(this);
    cbbFilial = ui->cbbFilial;
    cbbTipo = ui->cbbTipo;
    edtDe = ui->edtDe;
    edtFim = ui->edtFim;
    btnVisualiza = ui->btnVisualiza;
    DefineDatasPadrao(TipoDeDatas::HojeDoServidor, edtDe, edtFim);
    LigaVisualiza(btnVisualiza);
}

// Defined here because unique_ptr needs the complete Ui type to delete it, and the header only
// declares that type.
TfrmImpNotificacao::~TfrmImpNotificacao() = default;

void TfrmImpNotificacao::MontaFiltros() {
    MontaFiliaisDoRamo(cbbFilial, QStringLiteral("-- TODAS AS FILIAIS --"));
    MontaTipo();
}

void TfrmImpNotificacao::MontaTipo() {
    qrv::db::Query q(DM->ADOConnection1);
    // The same flQuorvanel = 1 test stands in the report's join, so the types offered here are the
    // ones the report can list.
    q.setSql(QStringLiteral("SELECT idTipo, nmTipo FROM cntTipoNotificacao WHERE flQuorvanel = 1 ORDER BY ") +
             qrv::db::nameOrder(QStringLiteral("nmTipo")));
    MontaCbb(QStringLiteral("-- TODOS OS TIPOS --"), QStringLiteral("idTipo"), QStringLiteral("nmTipo"), cbbTipo, q, true);
}

bool TfrmImpNotificacao::FiltrosValidos() {
    return ValidaFiltros({DataObrigatoria(edtFim, kDataDigitadaInvalida), DataObrigatoria(edtDe, kDataDigitadaInvalida)});
}

void TfrmImpNotificacao::MontaRelatorio() {
    CondicoesDoFiltro filtros;
    // A row finds its contract either directly (C) or through its sale (CV), so the branch choice
    // is given both columns. The aliases used here must match those of the joins below.
    filtros.periodo(QStringLiteral("HN.dtLeitura"), DataDoFiltro(edtDe->text()), DataDoFiltro(edtFim->text()), QStringLiteral("leitura"))
        .escolha(QStringList{QStringLiteral("C.idFilial"), QStringLiteral("CV.idFilial")}, cbbFilial, QStringLiteral("filial"))
        .escolha(QStringLiteral("TN.idTipo"), cbbTipo, QStringLiteral("tipo"));
    // The query is a member used again at every view, so the former text has to go before the new
    // pieces are appended.
    qryRelatorio.close();
    qryRelatorio.clear();
    // The date leaves the database already as text, written by the dialect of the connection in
    // use.
    qryRelatorio.add(QStringLiteral("SELECT ") + qrv::db::Dialect(qryRelatorio.connection()).dateText(QStringLiteral("HN.dtLeitura")) +
                     QStringLiteral(" AS Data, U.nmUsuario, TN.nmTipo, COALESCE(C.cdContrato, CV.cdContrato) AS Contrato, "));
    // A type-4 notification concerns the contract's agreements, every other type the sale's.
    qryRelatorio.add(QStringLiteral(
        "CASE WHEN EXISTS (SELECT 1 FROM qrvAcordo A WHERE (HN.idTipo = 4 AND A.idContrato = HN.idContratoQRV) "
        "OR (HN.idTipo <> 4 AND A.idVenda = HN.idvendaQRV)) THEN 'SIM' ELSE 'NÃO' END AS Acordo, "));
    // The direct contract wins and the sale's fills in when there is none, for the plan contract
    // and the holder as for the contract code. The sale code is cast to text so that a missing one
    // can become an empty string: sale 512 gives '512', a row without a sale gives ''.
    qryRelatorio.add(QStringLiteral("COALESCE(CP.cdContrato, CPV.cdContrato) AS ContratoPlano, COALESCE(P.nmPessoa, PV.nmPessoa) AS nmPessoa, "
                                    "COALESCE(CAST(V.cdVenda AS VARCHAR(20)), '') AS codVenda"));
    // The inner joins drop a reading whose type is not flagged or whose reader is not in
    // vwUsuario. The others are left joins because a row may have only a contract or only a sale;
    // as inner joins they would lose it.
    qryRelatorio.add(QStringLiteral("FROM cntHistoricoNotificacao HN "
                                    "JOIN cntTipoNotificacao TN ON TN.idTipo = HN.idTipo AND TN.flQuorvanel = 1 "
                                    "JOIN vwUsuario U ON U.idPessoa = HN.idUsuarioLer "
                                    "LEFT JOIN qrvContrato C ON C.idContrato = HN.idContratoQRV "
                                    "LEFT JOIN tbgPessoa P ON P.idPessoa = C.idPessoa "
                                    "LEFT JOIN cntContrato CP ON CP.idContrato = C.idContratoPlano "
                                    "LEFT JOIN qrvVenda V ON V.idVenda = HN.idvendaQRV "
                                    "LEFT JOIN tbgPessoa PV ON PV.idPessoa = V.idPessoaCompra "
                                    "LEFT JOIN qrvContrato CV ON CV.idContrato = V.idContrato "
                                    "LEFT JOIN cntContrato CPV ON CPV.idContrato = CV.idContratoPlano"));
    // The constant condition gives the filter text something to continue from, so the statement is
    // valid even if no condition was added.
    qryRelatorio.add(QStringLiteral("WHERE 1 = 1") + filtros.texto());
    // Type comes first because the report groups by it. Within a type the rows follow the date
    // column itself, not its text form in Data.
    qryRelatorio.add(QStringLiteral("ORDER BY ") + qrv::db::nameOrder(QStringLiteral("TN.nmTipo")) + QStringLiteral(", HN.dtLeitura"));
    // The values belong to the placeholders in the filter text, so they are bound once the whole
    // statement is in place and before it is opened.
    qryRelatorio.bind(filtros.parametros());
    AbreConsulta(qryRelatorio);
}

QList<TfrmRelatorioPai::ConjuntoDeDados> TfrmImpNotificacao::ConjuntosDeDados() const {
    return {{QStringLiteral("Relatorio"), &qryRelatorio}};
}

QList<TfrmRelatorioPai::Variavel> TfrmImpNotificacao::Variaveis() const {
    return {{QStringLiteral("Periodo"), QStringLiteral("Período De : ") + edtDe->text() + QStringLiteral(" a ") + edtFim->text()},
            {QStringLiteral("Filial"), QStringLiteral("Filial : ") + cbbFilial->currentText()},
            {QStringLiteral("Tipo"), QStringLiteral("Tipo de Notificação : ") + cbbTipo->currentText()}};
}
