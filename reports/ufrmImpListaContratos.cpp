/*
 * Builds the SQL of a contract list and of two summaries of it, and hands the three queries to the
 * report as data sets. The helpers in the unnamed namespace return SQL fragments that lean on
 * shared table aliases (C, CO, P, SV, FO, PO), so a fragment works only in a statement that also
 * holds the joins declaring its aliases. FiltrosValidos copies the ticked keys into members and
 * Condicoes reads them from there, so it has to run before MontaConsultas. All three queries take
 * their conditions from Condicoes, which keeps the summaries under the same filters as the list.
 */
#include "reports/ufrmImpListaContratos.h"

#include "ui_ufrmImpListaContratos.h"

#include "app/GeralListas.h"
#include "app/uDM.h"
#include "app/windows/RegistroDeJanelas.h"
#include "platform/db/Dialect.h"
#include "platform/db/NameSearch.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

using namespace qrv::janelas;

QRV_REGISTRA_JANELA(TfrmImpListaContratos)

namespace {

const QString kListaContratosDataInvalida = QStringLiteral("A Data Digitada é inválida!");

// The contract, its linked plan contract with that contract's branch, and its branch, plan and holder.
const QString kCorpoDaListaContratos = QStringLiteral(
    "FROM qrvContrato C LEFT JOIN cntContrato CO ON CO.idContrato = C.idContratoPlano "
    "LEFT JOIN tbgFilial FC ON FC.idFilial = CO.idFilial "
    "JOIN tbgFilial F ON F.idFilial = C.idFilial "
    "JOIN qrvPlanoManutencao P ON P.idPlanoManutencao = C.idPlanoManutencao "
    "JOIN tbgPessoa T ON T.idPessoa = C.idPessoa ");

// The cemetery services of the plan contracts of the total-service contracts, joined once per plan
// contract (not once per contract) with their folded order key: SV.nmServicos, SV.nmServicosChave.
// Grouped by the plan contract (one row each): the names are computed once, the server estimates
// them for the few rows they are, and the embedded engine indexes them for the join.
QString servicosDoPlanoTotal(const qrv::db::Dialect& dialeto) {
    // The condition refers to CS, the alias of the outer select built below, so the names are
    // gathered for one plan contract at a time. Renaming CS in one place breaks the other.
    const QString servicos = dialeto.joinedTexts(QStringLiteral("S.dsServico"),
                                                 QStringLiteral("cntServicoContrato SC JOIN cntServico S ON S.idServico = SC.idServico"),
                                                 QStringLiteral("SC.idContrato = CS.idContrato AND S.flQuorvanel = 1"),
                                                 qrv::db::nameOrder(QStringLiteral("S.dsServico")), QStringLiteral(", "));
    // SV hangs on CO, so this text has to follow kCorpoDaListaContratos. As a LEFT JOIN it keeps
    // contracts without a row here: their SV columns are null. The inner IN restricts the work to
    // plan contracts that some contract on plan 46 points to.
    return QStringLiteral("LEFT JOIN (SELECT N.idContrato, N.nmServicos, %1 AS nmServicosChave FROM (SELECT CS.idContrato, %2 AS nmServicos "
                          "FROM cntContrato CS WHERE CS.idContrato IN (SELECT CT.idContratoPlano FROM qrvContrato CT "
                          "WHERE CT.idPlanoManutencao = %3) GROUP BY CS.idContrato) N) SV ON SV.idContrato = CO.idContrato ")
        .arg(qrv::db::nameOrderKey(QStringLiteral("N.nmServicos")), servicos)
        .arg(kPlanoDeServicoTotal);
}

// The plan's name as the list shows it: the total-service plan takes the cemetery services of the
// plan contract, in name order (servicosDoPlanoTotal).
QString nomeDoPlano() {
    // Needs SV joined. A contract on plan 46 whose plan contract has the services "A" and "B"
    // shows "A, B"; one on plan 12 shows the name of plan 12. A contract on plan 46 without a
    // linked plan contract gets null, since SV has no row for it.
    return QStringLiteral("CASE WHEN C.idPlanoManutencao = %1 THEN SV.nmServicos ELSE P.nmPlanoManutencao END").arg(kPlanoDeServicoTotal);
}

// The list's order keys, each computed once on the few rows of its table: the branch's place in name
// order (FO.nnOrdem) and the plan's folded name (PO.nmChave, grouped by the plan as the services above).
QString chavesDeOrdem() {
    // DENSE_RANK gives equal names the same place and leaves no gap: branches sorted as A, B, B, C
    // get 1, 2, 2, 3. Both joins match on the key of a table already joined in the body, so they
    // add order columns without dropping contracts.
    return QStringLiteral("JOIN (SELECT idFilial, DENSE_RANK() OVER (ORDER BY %1) AS nnOrdem FROM tbgFilial) FO ON FO.idFilial = C.idFilial "
                          "JOIN (SELECT idPlanoManutencao, %2 AS nmChave FROM qrvPlanoManutencao GROUP BY idPlanoManutencao) PO "
                          "ON PO.idPlanoManutencao = C.idPlanoManutencao ")
        .arg(qrv::db::nameOrder(QStringLiteral("nmFilial")), qrv::db::nameOrderKey(QStringLiteral("nmPlanoManutencao")));
}

// The list's order: by branch, then by the plan's name as shown, as a Brazilian reader expects, then
// by contract.
QString ordemDaLista() {
    // The CASE picks its key by the same test as nomeDoPlano picks the name. The two must change
    // together, or the list would be sorted by something other than what it shows. The statement
    // needs the joins of servicosDoPlanoTotal and chavesDeOrdem.
    return QStringLiteral("FO.nnOrdem, ") +
           qrv::db::nameOrderByKey(QStringLiteral("CASE WHEN C.idPlanoManutencao = %1 THEN SV.nmServicosChave ELSE PO.nmChave END")
                                       .arg(kPlanoDeServicoTotal),
                                   nomeDoPlano()) +
           QStringLiteral(", C.cdContrato");
}

}  // namespace

TfrmImpListaContratos::TfrmImpListaContratos(QWidget* parent)
    : TfrmRelatorioPai(parent),
      qryLista(DM->ADOConnection1),
      qryResumoPlano(DM->ADOConnection1),
      qryResumoJazigo(DM->ADOConnection1),
      ui(std::make_unique<Ui::TfrmImpListaContratos>()) {
    // Creates the widgets, so it comes before the member pointers below are copied from ui; the
    // helpers called after them work on those pointers.
    ui->setupUi(this);
    cbbFilial = ui->cbbFilial;
    clbStatus = ui->clbStatus;
    clbPlanos = ui->clbPlanos;
    ChbMarcaDesmarcaPlanos = ui->ChbMarcaDesmarcaPlanos;
    clbServico = ui->clbServico;
    clbJazigos = ui->clbJazigos;
    cbbDefinidos = ui->cbbDefinidos;
    cbbEmpresa = ui->cbbEmpresa;
    edtDe = ui->edtDe;
    edtFim = ui->edtFim;
    btnVisualiza = ui->btnVisualiza;
    DefineDatasPadrao(TipoDeDatas::MesCorrente, edtDe, edtFim);
    LigaMarcarTodos(ChbMarcaDesmarcaPlanos, clbPlanos);
    LigaVisualiza(btnVisualiza);
}

TfrmImpListaContratos::~TfrmImpListaContratos() = default;

// No list here depends on the choice made in another, so the order of the calls is free.
void TfrmImpListaContratos::MontaFiltros() {
    MontaFiliais();
    MontaPlanos();
    MontaStatus();
    MontaServicos();
    MontaItens();
    MontaEmpresas();
}

// Offers the active branches of one line of business, after a first entry that stands for all of
// them.
void TfrmImpListaContratos::MontaFiliais() {
    MontaCbbDaConsulta(cbbFilial,
                       QStringLiteral("SELECT idFilial, nmFilial FROM tbgFilial WHERE idRamoDeAtividade = 2 AND flDesativada = 0 ORDER BY ") +
                           qrv::db::nameOrder(QStringLiteral("nmFilial")),
                       QStringLiteral("idFilial"), QStringLiteral("nmFilial"), QStringLiteral("--TODAS AS FILIAIS--"), 0);
}

void TfrmImpListaContratos::MontaPlanos() { MontaClbPlanosAtivos(clbPlanos); }

void TfrmImpListaContratos::MontaStatus() { MontaClbStatus(clbStatus); }

void TfrmImpListaContratos::MontaServicos() { MontaClbServicosDoCemiterio(clbServico); }

// Takes the items by the same flJazigo flag that MontaResumoPorTipoJazigo groups on, less the
// deactivated ones.
void TfrmImpListaContratos::MontaItens() {
    qrv::db::Query q(DM->ADOConnection1);
    q.setSql(QStringLiteral("SELECT idItem, nmItem FROM qrvItem WHERE flJazigo = 1 AND flDesativado = 0 ORDER BY ") +
             qrv::db::nameOrder(QStringLiteral("nmItem")));
    MontaClb(QStringLiteral("idItem"), QStringLiteral("nmItem"), clbJazigos, q, true, true);
}

void TfrmImpListaContratos::MontaEmpresas() {
    MontaCbbDaConsulta(cbbEmpresa,
                       QStringLiteral("SELECT idEmpresa, nmRazaoSocial FROM tbgEmpresa WHERE flDesativado = 0 ORDER BY ") +
                           qrv::db::nameOrder(QStringLiteral("nmRazaoSocial")),
                       QStringLiteral("idEmpresa"), QStringLiteral("nmRazaoSocial"), QStringLiteral("--TODAS AS EMPRESAS--"), 0);
}

bool TfrmImpListaContratos::FiltrosValidos() {
    // Both dates before any query: a date that is none would otherwise stop the query being built.
    if (!ValidaFiltros({DataObrigatoria(edtDe, kListaContratosDataInvalida), DataObrigatoria(edtFim, kListaContratosDataInvalida)}))
        return false;
    // The keys are a snapshot taken once the dates have passed. Condicoes reads these strings and
    // not the lists, so a tick changed later has no effect until this method runs again.
    idPlanos = ChavesClb(clbPlanos);
    idStatus = ChavesClb(clbStatus);
    idServicos = ChavesClb(clbServico);
    idJazigos = ChavesClb(clbJazigos);
    return true;
}

void TfrmImpListaContratos::MontaConsultas() {
    MontaRelatorio();
    MontaResumoPorPlanoManutencao();
    MontaResumoPorTipoJazigo();
}

// Returns the text and binds its parameters on the query passed in, so it must be called once for
// each statement, with the query that will run it, and after that query's clear(). The text relies
// on the aliases C, CO and FC of kCorpoDaListaContratos.
QString TfrmImpListaContratos::Condicoes(qrv::db::Query& qry) const {
    CondicoesDoFiltro filtros;
    filtros.periodo(QStringLiteral("C.dtAquisicaoJazigo"), DataDoFiltro(edtDe->text()), DataDoFiltro(edtFim->text()), QStringLiteral("aquisicao"));
    QString texto = filtros.texto();
    // The position in the combo decides: 1 keeps contracts with a definition date, 2 those without
    // one, and another position adds no condition. Reordering the combo's items changes the
    // meaning.
    if (cbbDefinidos->currentIndex() == 1) texto += QStringLiteral(" AND C.dtDefinicaoJazigo IS NOT NULL");
    if (cbbDefinidos->currentIndex() == 2) texto += QStringLiteral(" AND C.dtDefinicaoJazigo IS NULL");
    CondicoesDoFiltro chaves;
    chaves.escolha(QStringLiteral("C.idFilial"), cbbFilial, QStringLiteral("filial"))
        .chaves(QStringLiteral("C.idStatus"), idStatus, QStringLiteral("status"))
        .chaves(QStringLiteral("C.idPlanoManutencao"), idPlanos, QStringLiteral("plano"));
    texto += chaves.texto();
    // Skipped when no service is ticked. The subquery would otherwise still demand a linked plan
    // contract, because a null CO.idContrato does not pass IN, and contracts without one would
    // vanish from the list.
    if (!idServicos.isEmpty()) {
        CondicoesDoFiltro s;
        s.chaves(QStringLiteral("SCF.idServico"), idServicos, QStringLiteral("servico"));
        // The "1 = 1" gives the subquery a WHERE to which the condition, beginning with " AND ",
        // can be appended. IN, unlike a join, does not repeat a contract that has several of the
        // ticked services.
        texto += QStringLiteral(" AND CO.idContrato IN (SELECT SCF.idContrato FROM cntServicoContrato SCF WHERE 1 = 1") + s.texto() +
                 QLatin1Char(')');
        qry.bind(s.parametros());
    }
    // Same guard as for the services: without a ticked item the subquery would still leave out
    // contracts that have no sale.
    if (!idJazigos.isEmpty()) {
        CondicoesDoFiltro j;
        j.chaves(QStringLiteral("IVF.idItem"), idJazigos, QStringLiteral("item"));
        texto += QStringLiteral(" AND C.idContrato IN (SELECT VF.idContrato FROM qrvVenda VF JOIN qrvItemVenda IVF ON IVF.idVenda = VF.idVenda "
                                "WHERE 1 = 1") +
                 j.texto() + QLatin1Char(')');
        qry.bind(j.parametros());
    }
    // The company is that of the linked plan contract's branch, not of the contract's own branch.
    // FC comes from a LEFT JOIN, so a condition on it also leaves out contracts without a plan
    // contract.
    CondicoesDoFiltro empresa;
    empresa.escolha(QStringLiteral("FC.idEmpresa"), cbbEmpresa, QStringLiteral("empresa"));
    texto += empresa.texto();
    qry.bind(filtros.parametros());
    qry.bind(chaves.parametros());
    qry.bind(empresa.parametros());
    return texto;
}

void TfrmImpListaContratos::MontaRelatorio() {
    const qrv::db::Dialect dialeto(qryLista.connection());
    qryLista.close();
    qryLista.clear();
    // The dates are selected as text. COALESCE turns a missing definition date into an empty text,
    // so a plot not yet defined prints blank.
    qryLista.add(QStringLiteral("SELECT C.cdContrato, CO.cdContrato AS ContratoPlano, T.nmPessoa, F.nmFilial, ") +
                 dialeto.dateText(QStringLiteral("C.dtAquisicaoJazigo")) + QStringLiteral(" AS dtAquisicaoJazigo, COALESCE(") +
                 dialeto.dateText(QStringLiteral("C.dtDefinicaoJazigo")) + QStringLiteral(", '') AS dtDefinicaoJazigo, ") + nomeDoPlano() +
                 QStringLiteral(" AS nmPlanoManutencao"));
    // The order matters: the body declares C and CO, and the two join fragments after it refer to
    // them. The fragments end with a space of their own so that the next one can follow directly.
    qryLista.add(kCorpoDaListaContratos + servicosDoPlanoTotal(dialeto) + chavesDeOrdem() + QStringLiteral("WHERE 1 = 1") +
                 Condicoes(qryLista));
    qryLista.add(QStringLiteral("ORDER BY ") + ordemDaLista());
    AbreConsulta(qryLista);
}

void TfrmImpListaContratos::MontaResumoPorPlanoManutencao() {
    qryResumoPlano.close();
    qryResumoPlano.clear();
    // The inner select works out the shown name for each contract and the outer one groups by it.
    // Three contracts on plan 46, two with "A, B" and one with "C", give the rows "A, B" with 2
    // and "C" with 1, not one row for plan 46.
    qryResumoPlano.add(QStringLiteral("SELECT X.nmPlanoManutencao, COUNT(X.cdContrato) AS Qtd FROM (SELECT C.cdContrato, ") + nomeDoPlano() +
                       QStringLiteral(" AS nmPlanoManutencao ") + kCorpoDaListaContratos +
                       servicosDoPlanoTotal(qrv::db::Dialect(qryResumoPlano.connection())) + QStringLiteral("WHERE 1 = 1") +
                       Condicoes(qryResumoPlano) + QStringLiteral(") X"));
    qryResumoPlano.add(QStringLiteral("GROUP BY X.nmPlanoManutencao ORDER BY ") + qrv::db::nameOrder(QStringLiteral("X.nmPlanoManutencao")));
    AbreConsulta(qryResumoPlano);
}

void TfrmImpListaContratos::MontaResumoPorTipoJazigo() {
    qryResumoJazigo.close();
    qryResumoJazigo.clear();
    // The joins through the sale give one row per plot item sold, so a contract with two such
    // items counts twice, and one with none is not counted. The total can therefore differ from
    // the number of contracts in the list.
    qryResumoJazigo.add(QStringLiteral("SELECT I.nmItem, COUNT(C.cdContrato) AS Qtd ") + kCorpoDaListaContratos +
                        QStringLiteral("JOIN qrvVenda V ON V.idContrato = C.idContrato JOIN qrvItemVenda IV ON IV.idVenda = V.idVenda "
                                       "JOIN qrvItem I ON I.idItem = IV.idItem AND I.flJazigo = 1"));
    qryResumoJazigo.add(QStringLiteral("WHERE 1 = 1") + Condicoes(qryResumoJazigo));
    qryResumoJazigo.add(QStringLiteral("GROUP BY I.nmItem ORDER BY ") + qrv::db::nameOrder(QStringLiteral("I.nmItem")));
    AbreConsulta(qryResumoJazigo);
}

QList<TfrmRelatorioPai::ConjuntoDeDados> TfrmImpListaContratos::ConjuntosDeDados() const {
    // Hands out the addresses of the member queries, so the report reads the very objects that
    // MontaConsultas filled.
    return {{QStringLiteral("Lista"), &qryLista}, {QStringLiteral("ResumoPlano"), &qryResumoPlano}, {QStringLiteral("ResumoJazigo"), &qryResumoJazigo}};
}

QList<TfrmRelatorioPai::Variavel> TfrmImpListaContratos::Variaveis() const {
    return {{QStringLiteral("Filial"), cbbFilial->currentText()}};
}

// The names must match those given in ConjuntosDeDados.
QStringList TfrmImpListaContratos::ConjuntosLidosAdiante() const {
    // The summaries have the page after the whole list: read when the layout gets there.
    return {QStringLiteral("ResumoPlano"), QStringLiteral("ResumoJazigo")};
}
