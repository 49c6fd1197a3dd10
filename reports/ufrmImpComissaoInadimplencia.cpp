/*
 * Prints a default-rate award for one branch and month, in three variants that share one window
 * class: the table type given to the constructor decides which bands are looked up, whose name
 * goes on the row and whether a collector must be chosen. The award is worked out while the
 * filters are being validated, because more than one applicable band has to refuse the printing
 * with a message. MontaConsultas then only runs the summary query. AjustaRelatorio passes on the
 * rows kept in m_comissao, so it needs a prior FiltrosValidos that got as far as MontaComissao.
 */
#include "reports/ufrmImpComissaoInadimplencia.h"

#include "ui_ufrmImpComissaoInadimplencia.h"

#include "app/GeralListas.h"
#include "app/Mensagens.h"
#include "app/uDM.h"
#include "app/windows/RegistroDeJanelas.h"
#include "platform/core/ExceptionGuard.h"
#include "platform/core/Extenso.h"
#include "platform/db/NameSearch.h"
#include "reports/ComissaoInadimplencia.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>

using qrv::Money;
using namespace qrv::janelas;
namespace rel = qrv::relatorios;

QRV_REGISTRA_JANELA(TfrmImpComissaoInadimplenciaCobrador)
QRV_REGISTRA_JANELA(TfrmImpComissaoInadimplenciaSubGerente)
QRV_REGISTRA_JANELA(TfrmImpComissaoInadimplenciaGerente)

namespace {

// The order must match the ten values that MontaComissao passes to addRow, since they are paired
// by position.
const QStringList& camposDaComissaoInadimplencia() {
    static const QStringList campos{QStringLiteral("qtTotal"),      QStringLiteral("qtInadimplencia"), QStringLiteral("PrInadimplencia"),
                                    QStringLiteral("nnValido"),     QStringLiteral("prFator"),         QStringLiteral("vlComissao"),
                                    QStringLiteral("nmFuncionario"), QStringLiteral("nmFilial"),       QStringLiteral("vlExtenso"),
                                    QStringLiteral("Informacao")};
    return campos;
}

}  // namespace

TfrmImpComissaoInadimplencia::TfrmImpComissaoInadimplencia(int tipo, QWidget* parent)
    : TfrmRelatorioPai(parent), qryResumo(DM->ADOConnection1), m_tipo(tipo),
      ui(std::make_unique<Ui::TfrmImpComissaoInadimplencia>()) {
    ui->setupUi(this);
    cbbFilial = ui->cbbFilial;
    cbbCobrador = ui->cbbCobrador;
    edtCompetencia = ui->edtCompetencia;
    btnVisualiza = ui->btnVisualiza;
    ui->lblFilial->setText(EhCobrador() ? QStringLiteral("Filial Cobrador*") : QStringLiteral("Filial"));
    ui->lblCobrador->setVisible(EhCobrador());
    cbbCobrador->setVisible(EhCobrador());
    DefineDatasPadrao(TipoDeDatas::CompetenciaAnterior, edtCompetencia);
    LigaVisualiza(btnVisualiza);
    // Only the collector variant has a list that depends on the branch; in the others that combo
    // is hidden and never filled.
    if (EhCobrador())
        connect(cbbFilial, &QComboBox::currentIndexChanged, this, qrv::guarded([this] { MontaCobradores(); }));
}

TfrmImpComissaoInadimplencia::~TfrmImpComissaoInadimplencia() = default;

bool TfrmImpComissaoInadimplencia::EhCobrador() const { return m_tipo == rel::TabelaCobrador; }

void TfrmImpComissaoInadimplencia::MontaFiltros() {
    MontaFiliais();
    if (EhCobrador()) MontaCobradores();
}

void TfrmImpComissaoInadimplencia::MontaFiliais() {
    // Refilling the combo can change its index, which would run MontaCobradores through the
    // connected signal in the middle of the refill. MontaFiltros calls it once afterwards instead.
    const QSignalBlocker bloqueio(cbbFilial);
    MontaFiliaisDoRamo(cbbFilial, EhCobrador() ? QStringLiteral("-- TODAS AS FILIAIS --") : QStringLiteral("-- ESCOLHA UMA FILIAL --"));
}

// The collectors (representatives of type 5) of the branches of line of business 2, of the chosen
// branch only when one is chosen; each person once.
void TfrmImpComissaoInadimplencia::MontaCobradores() {
    // The first entry stands for all branches and is sent as 0, which switches the branch
    // condition off; with branch 7 chosen, only links with idFilial 7 remain. The grouping folds a
    // collector linked to several branches into one entry.
    MontaCbbDaConsulta(cbbCobrador,
                       QStringLiteral("SELECT P.idPessoa, P.nmPessoa FROM tbgPessoa P "
                                      "INNER JOIN cntRepresentante R ON R.idPessoa = P.idPessoa "
                                      "INNER JOIN fidRepresentanteTipoFilial RTF ON RTF.idRepresentante = R.idPessoa "
                                      "INNER JOIN tbgFilial F ON F.idFilial = RTF.idFilial "
                                      "WHERE RTF.idTipoRepresentante = 5 AND F.idRamoDeAtividade = 2 "
                                      "AND (:filial = 0 OR RTF.idFilial = :filial) "
                                      "GROUP BY P.idPessoa, P.nmPessoa ORDER BY ") +
                           qrv::db::nameOrder(QStringLiteral("P.nmPessoa")),
                       QStringLiteral("idPessoa"), QStringLiteral("nmPessoa"), QStringLiteral("-- ESCOLHA UM COBRADOR --"), 0,
                       {{QStringLiteral("filial"), cbbFilial->currentIndex() > 0 ? CbbChave(cbbFilial) : 0}});
}

// MontaComissao runs last because it reads the month and branch that the checks before it require.
// In the collector variant the all-branches entry serves to widen the list of names; the checks
// still ask for a branch.
bool TfrmImpComissaoInadimplencia::FiltrosValidos() {
    const QString semFilial = EhCobrador() ? QStringLiteral("Escolha a Filial!") : QStringLiteral("Escolha A Filial!");
    if (EhCobrador()) {
        if (!ValidaFiltros({EscolhaObrigatoria(cbbFilial, semFilial), EscolhaObrigatoria(cbbCobrador, QStringLiteral("Escolha o Cobrador!")),
                            CompetenciaObrigatoria(edtCompetencia, QStringLiteral("A Competência Digitada é inválida!"))}))
            return false;
    } else if (!ValidaFiltros({EscolhaObrigatoria(cbbFilial, semFilial),
                               CompetenciaObrigatoria(edtCompetencia, QStringLiteral("A Competência Digitada é inválida!"))})) {
        return false;
    }
    return MontaComissao();
}

// Only the collector variant names a person. The others print a role followed by the branch, so a
// branch called CENTRO gives "GERENTE  CENTRO"; a type that is neither collector nor sub-manager
// gets the manager wording.
QString TfrmImpComissaoInadimplencia::NomeDoFuncionario() const {
    if (EhCobrador()) return cbbCobrador->currentText();
    const QString cargo = m_tipo == rel::TabelaSubGerente ? QStringLiteral("SUB-GERENTE  ") : QStringLiteral("GERENTE  ");
    return cargo + cbbFilial->currentText();
}

// Leaves at most one row in m_comissao. A month with qtTotal 0, or without an applicable band,
// passes with an empty set; one band gives one row; two or more return false before a row is
// added, so no band is picked arbitrarily.
bool TfrmImpComissaoInadimplencia::MontaComissao() {
    const QDate competencia = CompetenciaDoFiltro(edtCompetencia->text());
    // The chosen collector is not part of this filter: the person enters the row only through
    // NomeDoFuncionario.
    const rel::FiltroDoMes filtro{edtCompetencia->text(), CbbChave(cbbFilial), EhCobrador()};
    const rel::MesDaFilial mes = rel::LeMesDaFilial(DM->ADOConnection1, filtro);
    m_comissao = std::make_shared<qrv::report::MemoryDataSet>(camposDaComissaoInadimplencia());
    if (mes.qtTotal == 0) return true;
    const auto faixas = rel::FaixasAplicaveis(DM->ADOConnection1, m_tipo, competencia, filtro.idFilial, mes.prInadimplencia);
    if (faixas.size() > 1) {
        QStringList nomes;
        for (const auto& f : faixas) nomes << QStringLiteral("- ") + f.descricao();
        // The three-argument arg fills the markers in a single pass, so a "%2" inside a branch
        // name would be left as it is.
        MSG_OK(QStringLiteral("Há mais de uma Tabela de Comissão Inadimplência válida para a Filial %1 na competência %2:\r%3\r"
                              "Corrija as tabelas no cadastro antes de imprimir a premiação.")
                   .arg(cbbFilial->currentText(), edtCompetencia->text(), nomes.join(QLatin1Char('\r'))),
               true);
        cbbFilial->setFocus();
        return false;
    }
    const QString informacao = rel::InformacaoDaCompetencia(competencia);
    for (const auto& f : faixas) {
        const Money valor = rel::ValorDaComissao(mes.nnValido, f.prFator, f.vlBase);
        m_comissao->addRow({mes.qtTotal, mes.qtInadimplencia, QVariant::fromValue(mes.prInadimplencia), QVariant::fromValue(mes.nnValido),
                            QVariant::fromValue(f.prFator), QVariant::fromValue(valor), NomeDoFuncionario(), cbbFilial->currentText(),
                            qrv::valorPorExtenso(valor), informacao});
    }
    return true;
}

// Takes the same month, branch and collector flag as MontaComissao, so that summary and award rest
// on the same selection. SqlDoResumoDoMes returns the text and also fills valores, so it has to
// run before the bind.
void TfrmImpComissaoInadimplencia::MontaResumo() {
    qryResumo.close();
    QVariantMap valores;
    qryResumo.setSql(rel::SqlDoResumoDoMes(
        {edtCompetencia->text(), CbbChave(cbbFilial), EhCobrador()}, valores));
    qryResumo.bind(valores);
    AbreConsulta(qryResumo);
}

void TfrmImpComissaoInadimplencia::MontaConsultas() { MontaResumo(); }

QList<TfrmRelatorioPai::ConjuntoDeDados> TfrmImpComissaoInadimplencia::ConjuntosDeDados() const {
    return {{QStringLiteral("Resumo"), &qryResumo}};
}

QList<TfrmRelatorioPai::Variavel> TfrmImpComissaoInadimplencia::Variaveis() const {
    return {{QStringLiteral("Periodo"), edtCompetencia->text()}};
}

void TfrmImpComissaoInadimplencia::AjustaRelatorio(qrv::report::Report& relatorio) {
    relatorio.setDataSet(QStringLiteral("Comissao"), m_comissao);
}

// The three subclasses add nothing but their table type and title; a difference in behaviour
// between them comes from m_tipo in the base class.
TfrmImpComissaoInadimplenciaCobrador::TfrmImpComissaoInadimplenciaCobrador(QWidget* parent)
    : TfrmImpComissaoInadimplencia(qrv::relatorios::TabelaCobrador, parent) {
    setWindowTitle(QStringLiteral("Premiação Inadimplência Cobrador"));
}

TfrmImpComissaoInadimplenciaSubGerente::TfrmImpComissaoInadimplenciaSubGerente(QWidget* parent)
    : TfrmImpComissaoInadimplencia(qrv::relatorios::TabelaSubGerente, parent) {
    setWindowTitle(QStringLiteral("Premiação Inadimplência SubGerente"));
}

TfrmImpComissaoInadimplenciaGerente::TfrmImpComissaoInadimplenciaGerente(QWidget* parent)
    : TfrmImpComissaoInadimplencia(qrv::relatorios::TabelaGerente, parent) {
    setWindowTitle(QStringLiteral("Premiação Inadimplência Gerente"));
}
