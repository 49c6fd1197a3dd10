/*
 * Builds one SQL statement from the screen's filters and hands its rows, with caption texts, to
 * the base report window. The statement joins two invoice sources, booklets and sales, through the
 * same column list and the same contract joins, so both halves have matching columns and accept
 * the same filter text. The base class drives the work through the overridden hooks: filling the
 * filters, validating them, running the query and naming data sets and variables. The district
 * combo depends on the city combo and is rebuilt when the city changes.
 */
#include "collection/ufrmImpCobrancaDomicilio.h"

#include "ui_ufrmImpCobrancaDomicilio.h"

#include "app/GeralListas.h"
#include "app/uDM.h"
#include "app/windows/RegistroDeJanelas.h"
#include "platform/core/ExceptionGuard.h"
#include "platform/db/NameSearch.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

using namespace qrv::janelas;

QRV_REGISTRA_JANELA(TfrmImpCobrancaDomicilio)

namespace {

const QString kDataInvalida = QStringLiteral("A Data Digitada é inválida!");

// The columns of both sources, over the contract C, its address E (vwEndereco), branch FI, holder P,
// collector CB, status S and the invoice F.
const QString kColunas = QStringLiteral(
    "SELECT C.idContrato, S.nmStatus, E.nmBairro, "
    "CASE WHEN E.sgEstado IS NULL THEN E.nmCidade ELSE E.nmCidade || ' - ' || E.sgEstado END AS nmCidade, "
    "CASE WHEN COALESCE(TRIM(C.nnEndereco), '') = '' THEN E.nmLogradouro ELSE E.nmLogradouro || ' Nº ' || C.nnEndereco END AS Endereco, "
    "C.cdContrato, P.nmPessoa, "
    "COALESCE(C.cdTelefones, P.cdTelefones, '') || CASE WHEN COALESCE(TRIM(P.cdFoneSMS), '') = '' THEN '' "
    "ELSE ' | ' || formatarCelular(P.cdFoneSMS) END AS cdTelefones, "
    "F.cdReferencia, F.dtVencimento, F.vlFatura, FI.nmFilial, C.nnDiaVencimento, "
    "COALESCE(CB.nmPessoa, 'Não Informado') AS Cobrador, C.dsComplementoEndereco, C.dsPontoRefEndereco ");

// The contract's holder, address, branch, collector and status (contracts collected at home, not by
// payroll deduction, active: status 2 or 5).
const QString kDoContrato = QStringLiteral(
    "JOIN qrvContrato C ON C.idContrato = %1 AND C.flCobrarEmDomicilio = 1 AND C.flDescontoEmFolha = 0 "
    "AND C.idStatus IN (2, 5) "
    "LEFT JOIN tbgPessoa CB ON CB.idPessoa = C.idCobrador "
    "JOIN vwEndereco E ON E.idLogradouro = C.idLogradouro "
    "JOIN tbgFilial FI ON FI.idFilial = C.idFilial "
    "JOIN tbgPessoa P ON P.idPessoa = C.idPessoa "
    "JOIN qrvStatus S ON S.idStatus = C.idStatus ");

}  // namespace

TfrmImpCobrancaDomicilio::TfrmImpCobrancaDomicilio(QWidget* parent)
    : TfrmRelatorioPai(parent), qryRelatorio(DM->ADOConnection1), ui(std::make_unique<Ui::TfrmImpCobrancaDomicilio>()) {
    ui->setupUi(this);
    cbbFilial = ui->cbbFilial;
    cbbCidade = ui->cbbCidade;
    cbbBairro = ui->cbbBairro;
    cbbCobrador = ui->cbbCobrador;
    edtDe = ui->edtDe;
    edtFim = ui->edtFim;
    btnVisualiza = ui->btnVisualiza;
    DefineDatasPadrao(TipoDeDatas::HojeDoServidor, edtDe, edtFim);
    LigaVisualiza(btnVisualiza);
    // Reacts to a change of index from whatever source, code included, not just to a mouse click
    // as the handler's name suggests.
    connect(cbbCidade, &QComboBox::currentIndexChanged, this, qrv::guarded([this] { cbbCidadeClick(); }));
}

TfrmImpCobrancaDomicilio::~TfrmImpCobrancaDomicilio() = default;

// Cities are filled before districts because MontaBairro reads the city selected at that moment.
void TfrmImpCobrancaDomicilio::MontaFiltros() {
    MontaFiliaisDoRamo(cbbFilial, QStringLiteral("-- TODAS AS FILIAIS --"));
    MontaCidades(cbbCidade, QStringLiteral("-- TODAS AS CIDADES -"));
    MontaBairro();
    MontaCobradores(cbbCobrador, QStringLiteral("-- TODOS OS COBRADORES -"));
}

// Row 0 of the city combo is the "all cities" line, so it is passed on as key 0; a chosen city
// with key 12 is passed on as 12. Rebuilding replaces the district list, so an earlier district
// choice should not be relied on after the city changes.
void TfrmImpCobrancaDomicilio::MontaBairro() {
    MontaBairros(cbbBairro, QStringLiteral("-- TODOS OS BAIRROS -"), cbbCidade->currentIndex() > 0 ? CbbChave(cbbCidade) : 0);
}

void TfrmImpCobrancaDomicilio::cbbCidadeClick() { MontaBairro(); }

// Both dates are required because MontaRelatorio turns them into the two bounds of the due date
// period.
bool TfrmImpCobrancaDomicilio::FiltrosValidos() {
    return ValidaFiltros({DataObrigatoria(edtFim, kDataInvalida), DataObrigatoria(edtDe, kDataInvalida)});
}

// The conditions are written against the aliases F, C and E, which both halves of the union
// declare. Renaming an alias in one half breaks the shared filter text.
void TfrmImpCobrancaDomicilio::MontaRelatorio() {
    CondicoesDoFiltro filtros;
    filtros.periodo(QStringLiteral("F.dtVencimento"), DataDoFiltro(edtDe->text()), DataDoFiltro(edtFim->text()), QStringLiteral("vencimento"))
        .escolha(QStringLiteral("C.idFilial"), cbbFilial, QStringLiteral("filial"))
        .escolha(QStringLiteral("E.idCidade"), cbbCidade, QStringLiteral("cidade"))
        .escolha(QStringLiteral("E.idBairro"), cbbBairro, QStringLiteral("bairro"))
        .escolha(QStringLiteral("C.idCobrador"), cbbCobrador, QStringLiteral("cobrador"));
    // The statement is built up piece by piece with add, so the text of the previous run has to be
    // cleared first.
    qryRelatorio.close();
    qryRelatorio.clear();
    // Wrapping the union in R lets the final ORDER BY sort the rows of both sources together by
    // their output columns.
    qryRelatorio.add(QStringLiteral("SELECT * FROM ("));
    // Booklet installments (the single-payment installment, reference "00/" + year, left out).
    qryRelatorio.add(kColunas + QStringLiteral("FROM vwFaturaComAcordoQuorvanel F "
                                               "JOIN qrvFaturaCarne FC ON FC.idFatura = F.idFatura "
                                               "JOIN qrvCarne CA ON CA.idCarne = FC.idCarne ") +
                     kDoContrato.arg(QStringLiteral("CA.idContrato")));
    // The filter text is appended straight after a complete condition, so it has to bring its own
    // leading AND; with the fixed conditions in front, an empty text still leaves a valid WHERE.
    qryRelatorio.add(QStringLiteral("WHERE F.flExcluida = 0 AND F.cdReferencia NOT LIKE '%00/%' AND F.vlPago IS NULL") + filtros.texto());
    // One line per invoice: two invoices alike in every column are both listed.
    qryRelatorio.add(QStringLiteral("UNION ALL"));
    // Sale installments of the contract's sales.
    qryRelatorio.add(kColunas + QStringLiteral("FROM cntFatura F "
                                               "JOIN qrvFaturaVenda FV ON FV.idFatura = F.idFatura "
                                               "JOIN qrvVenda V ON V.idVenda = FV.idVenda ") +
                     kDoContrato.arg(QStringLiteral("V.idContrato")));
    // The reference condition is absent here because the "00/" rule concerns booklets; a sale
    // installment is listed whatever its reference.
    qryRelatorio.add(QStringLiteral("WHERE F.flExcluida = 0 AND F.vlPago IS NULL") + filtros.texto());
    // By collector first, so that each collector's group prints once.
    qryRelatorio.add(QStringLiteral(") R ORDER BY ") + qrv::db::nameOrder({QStringLiteral("R.Cobrador"), QStringLiteral("R.nmPessoa")}) +
                     QStringLiteral(", R.cdContrato, R.dtVencimento"));
    // Bound once, after both halves are in place: they contain the same filter text and therefore
    // the same parameter names.
    qryRelatorio.bind(filtros.parametros());
    AbreConsulta(qryRelatorio);
}

// Hands out a pointer to the member query, not a copy of its rows, so the query must stay open and
// the window alive while the report reads it.
QList<TfrmRelatorioPai::ConjuntoDeDados> TfrmImpCobrancaDomicilio::ConjuntosDeDados() const {
    return {{QStringLiteral("Relatorio"), &qryRelatorio}};
}

// The texts are taken from the controls when asked for. With no branch chosen the caption line
// itself is printed: "Filial: -- TODAS AS FILIAIS --".
QList<TfrmRelatorioPai::Variavel> TfrmImpCobrancaDomicilio::Variaveis() const {
    return {{QStringLiteral("Periodo"), QStringLiteral("Período: ") + edtDe->text() + QStringLiteral(" a ") + edtFim->text()},
            {QStringLiteral("Filial"), QStringLiteral("Filial: ") + cbbFilial->currentText()},
            {QStringLiteral("Cidade"), QStringLiteral("Cidade: ") + cbbCidade->currentText()},
            {QStringLiteral("Bairro"), QStringLiteral("Bairro: ") + cbbBairro->currentText()},
            {QStringLiteral("Cobrador"), QStringLiteral("Cobrador: ") + cbbCobrador->currentText()}};
}
