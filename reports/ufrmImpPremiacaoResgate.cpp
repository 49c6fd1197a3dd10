/*
 * Builds one SQL text of recovery agreements and runs it twice: qryPremiacao goes to the report as
 * the detail, while qryResumo is folded into an in-memory total per employee. MontaConsultas first
 * copies the ticked keys into members, because PremiacoesDoPeriodo reads them for both queries.
 * Dates and company are instead read straight from the window whenever the text is built. The
 * totals reach the report through AjustaRelatorio, so MontaResumoRecibo must have run before it.
 */
#include "reports/ufrmImpPremiacaoResgate.h"

#include "ui_ufrmImpPremiacaoResgate.h"

#include "app/GeralListas.h"
#include "app/uDM.h"
#include "app/windows/RegistroDeJanelas.h"
#include "platform/core/DocumentosBr.h"
#include "platform/core/Extenso.h"
#include "platform/db/NameSearch.h"
#include "platform/report/Report.h"
#include "platform/ui/Tag.h"
#include "records/cntFatura.h"
#include "reports/ListasDePremiacao.h"
#include "reports/ufrmParametrosPremiacaoAcordoRecebido.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHash>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

QRV_REGISTRA_JANELA(TfrmImpPremiacaoResgate)

using qrv::Money;
using namespace qrv::janelas;

namespace {
// The report lists CPFs and pay: it opens with the code of the recovery award's parameters.
constexpr int kOpPremiacaoResgate = 23310;

// The names pair by position with the four values of addRow in MontaResumoRecibo: name, formatted
// CPF, total and total in words.
const QStringList& camposResumoResgate() {
    static const QStringList c{QStringLiteral("nmFuncionario"), QStringLiteral("cdCPF"), QStringLiteral("Premiacao"), QStringLiteral("Extenso")};
    return c;
}
}  // namespace

TfrmImpPremiacaoResgate::TfrmImpPremiacaoResgate(QWidget* parent)
    : TfrmRelatorioPai(parent),
      qryPremiacao(DM->ADOConnection1),
      qryResumo(DM->ADOConnection1),
      ui(std::make_unique<Ui::TfrmImpPremiacaoResgate>()) {
    ui->setupUi(this);
    cbbEmpresa = ui->cbbEmpresa;
    clbFuncionario = ui->clbFuncionario;
    chkFuncionario = ui->chkFuncionario;
    clbFiliaisVenda = ui->clbFiliaisVenda;
    chkChbMarcaDesmarcaFiliais = ui->chkChbMarcaDesmarcaFiliais;
    clbFilial = ui->clbFilial;
    chkMarcaTodosFilialBaixa = ui->chkMarcaTodosFilialBaixa;
    edtDe = ui->edtDe;
    edtFim = ui->edtFim;
    btnVisualiza = ui->btnVisualiza;
    qrv::ui::setTag(this, kOpPremiacaoResgate);
    DefineDatasPadrao(TipoDeDatas::MesCorrente, edtDe, edtFim);
    LigaMarcarTodos(chkFuncionario, clbFuncionario);
    LigaMarcarTodos(chkChbMarcaDesmarcaFiliais, clbFiliaisVenda);
    LigaMarcarTodos(chkMarcaTodosFilialBaixa, clbFilial);
    LigaVisualiza(btnVisualiza);
}

TfrmImpPremiacaoResgate::~TfrmImpPremiacaoResgate() = default;

void TfrmImpPremiacaoResgate::MontaFiltros() {
    qrv::relatorios::MontaEmpresasAtivas(cbbEmpresa, QStringLiteral("-- TODAS AS EMPRESAS --"));
    qrv::relatorios::MontaFuncionariosDaFolha(clbFuncionario);
    MontaFiliaisDoRamo(clbFiliaisVenda);
    qrv::relatorios::MontaTodasAsFiliais(clbFilial);
}

bool TfrmImpPremiacaoResgate::FiltrosValidos() {
    return ValidaFiltros({DataObrigatoria(edtFim, QString::fromUtf8("A Data Digitada é inválida!")),
                          DataObrigatoria(edtDe, QString::fromUtf8("A Data Digitada é inválida!"))});
}

void TfrmImpPremiacaoResgate::MontaConsultas() {
    // Two branch filters with similar names: idFilialContrato limits the branch of the sale,
    // idFilial the branch where an invoice was written off.
    idFilialContrato = ChavesClb(clbFiliaisVenda);
    idFuncionario = ChavesClb(clbFuncionario);
    idFilial = ChavesClb(clbFilial);
    MontaRelatorio();
    MontaResumoRecibo();
}

// Leaves `qry` built and bound but not opened; the callers open it. Every value is bound on the
// same query, so the parameter names of the two filter objects must stay distinct.
void TfrmImpPremiacaoResgate::PremiacoesDoPeriodo(qrv::db::Query& qry) const {
    CondicoesDoFiltro filtros;
    filtros.periodo(QStringLiteral("A.dtAcordo"), DataDoFiltro(edtDe->text()), DataDoFiltro(edtFim->text()), QStringLiteral("acordo"))
        .escolha(QStringLiteral("FI.idEmpresa"), cbbEmpresa, QStringLiteral("empresa"))
        .chaves(QStringLiteral("FU.idFuncionario"), idFuncionario, QStringLiteral("funcionario"))
        .chaves(QStringLiteral("V.idFilial"), idFilialContrato, QStringLiteral("filialVenda"));
    // Kept apart from the other filters because it names FB, an alias that exists only inside the
    // EXISTS below. EXISTS also keeps an agreement on one row: with three matching invoices a join
    // would list and pay it three times. When this filter is empty the block is left out, and
    // agreements without a paid invoice stay listed.
    CondicoesDoFiltro baixa;
    baixa.chaves(QStringLiteral("FB.idFilialBaixa"), idFilial, QStringLiteral("filialBaixa"));
    qry.close();
    qry.clear();
    // Kind 3 takes the amount of parametroCom; kind 4, the other one let through by IN (3, 4),
    // takes that of parametroSem. If a parameter name is stored twice the lowest idParametro wins;
    // if it is not stored the amount is NULL and the agreement is still listed.
    qry.add(QStringLiteral(
        "SELECT V.cdVenda, P.nmPessoa, FU.idFuncionario, FU.nmFuncionario, FU.cpf, A.idTipoAcordo, TA.nmTipoAcordo, "
        "CASE WHEN A.idTipoAcordo = 3 THEN (SELECT PC.vlReal FROM cntParametro PC WHERE PC.nmParametro = :parametroCom "
        "ORDER BY PC.idParametro LIMIT 1) ELSE (SELECT PS.vlReal FROM cntParametro PS WHERE PS.nmParametro = :parametroSem "
        "ORDER BY PS.idParametro LIMIT 1) END AS vlPremiacao "
        "FROM qrvAcordo A JOIN qrvTipoAcordo TA ON TA.idTipoAcordo = A.idTipoAcordo "
        "JOIN qrvVenda V ON V.idVenda = A.idVenda "
        "JOIN tbgPessoa P ON P.idPessoa = V.idPessoaCompra "
        "JOIN tbgFilial FI ON FI.idFilial = V.idFilial "
        "JOIN dbFolha.folFuncionario FU ON FU.idFuncionario = A.idConsultor "
        "WHERE A.idTipoAcordo IN (3, 4)") +
            filtros.texto());
    // A ticked write-off branch keeps the agreements with a paid invoice written off there.
    if (!baixa.texto().isEmpty())
        qry.add(QStringLiteral("AND EXISTS (SELECT 1 FROM qrvFaturaAcordo FAB JOIN cntFatura FB ON FB.idFatura = FAB.idFatura "
                               "WHERE FAB.idAcordo = A.idAcordo AND ") + qrv::registros::faturas::FaturaRecebida(QStringLiteral("FB")) +
                baixa.texto() + QLatin1Char(')'));
    // The id after the name keeps the rows of two employees with the same name from mixing.
    qry.add(QStringLiteral("ORDER BY ") + qrv::db::nameOrder(QStringLiteral("FU.nmFuncionario")) +
            QStringLiteral(", FU.idFuncionario, V.cdVenda, A.idAcordo"));
    qry.bind(filtros.parametros());
    qry.bind(baixa.parametros());
    // Both names stand in the fixed part of the text, so they are bound whatever filters are
    // chosen.
    qry.bind({{QStringLiteral("parametroCom"), qrv::relatorios::ParametroResgateCom()},
              {QStringLiteral("parametroSem"), qrv::relatorios::ParametroResgateSem()}});
}

void TfrmImpPremiacaoResgate::MontaRelatorio() {
    PremiacoesDoPeriodo(qryPremiacao);
    AbreConsulta(qryPremiacao, QStringLiteral("PremiacaoResgate_MontaRelatorio.sql"));
}

// Adds up the rows per idFuncionario, not per name. Amounts of 50.00, 50.00 and NULL give one row
// of 100.00; an employee with nothing but NULL amounts still gets a row, with the starting
// Money().
void TfrmImpPremiacaoResgate::MontaResumoRecibo() {
    PremiacoesDoPeriodo(qryResumo);
    AbreConsulta(qryResumo, QStringLiteral("PremiacaoResgate_MontaRecibo.sql"));
    struct Resumo {
        QString nome, cpf;
        Money premiacao;
    };
    std::vector<Resumo> resumos;
    // Maps an employee to a position in `resumos`, which keeps the order of first appearance: ids
    // 7, 7, 9 land at positions 0, 0, 1. Positions stay valid when the vector grows, where
    // pointers might not.
    QHash<int, size_t> indice;
    for (qryResumo.first(); !qryResumo.eof(); qryResumo.next()) {
        const int id = qryResumo.asInteger(QStringLiteral("idFuncionario"));
        if (!indice.contains(id)) {
            indice.insert(id, resumos.size());
            resumos.push_back({qryResumo.asString(QStringLiteral("nmFuncionario")), qrv::formataCPF(qryResumo.asString(QStringLiteral("cpf"))), Money()});
        }
        // An agreement of a kind without its amount adds nothing.
        if (!qryResumo.isNull(QStringLiteral("vlPremiacao"))) resumos[indice.value(id)].premiacao += qryResumo.asMoney(QStringLiteral("vlPremiacao"));
    }
    m_resumo = std::make_shared<qrv::report::MemoryDataSet>(camposResumoResgate());
    for (const Resumo& r : resumos) m_resumo->addRow({r.nome, r.cpf, QVariant::fromValue(r.premiacao), qrv::valorPorExtenso(r.premiacao)});
}

QList<TfrmRelatorioPai::ConjuntoDeDados> TfrmImpPremiacaoResgate::ConjuntosDeDados() const {
    return {{QStringLiteral("Premiacao"), &qryPremiacao}};
}

QList<TfrmRelatorioPai::Variavel> TfrmImpPremiacaoResgate::Variaveis() const {
    return {{QStringLiteral("Periodo"), QString::fromUtf8("Período: ") + edtDe->text() + QStringLiteral(" a ") + edtFim->text()}};
}

void TfrmImpPremiacaoResgate::AjustaRelatorio(qrv::report::Report& relatorio) { relatorio.setDataSet(QStringLiteral("Resumo"), m_resumo); }
