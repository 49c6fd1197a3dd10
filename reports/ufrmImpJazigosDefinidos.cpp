/*
 * Reports the plots defined in a period at one place, as a listing and as a summary per block.
 * Place, sector and block form a chain of combos in which each choice narrows the next.
 * MontaConsultas stores the kind of place in m_vertical and then opens both queries, which take
 * their joins, conditions and bound values from OrigensECondicoes and so cover the same contracts.
 * AjustaRelatorio and Variaveis later read m_vertical to choose the pages and the block label.
 */
#include "reports/ufrmImpJazigosDefinidos.h"

#include "ui_ufrmImpJazigosDefinidos.h"

#include "app/GeralListas.h"
#include "app/uDM.h"
#include "app/windows/RegistroDeJanelas.h"
#include "platform/core/ExceptionGuard.h"
#include "platform/db/NameSearch.h"
#include "reports/RelatorioDeJazigos.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>

using namespace qrv::janelas;

QRV_REGISTRA_JANELA(TfrmImpJazigosDefinidos)

TfrmImpJazigosDefinidos::TfrmImpJazigosDefinidos(QWidget* parent)
    : TfrmRelatorioPai(parent),
      qryLocal(DM->ADOConnection1),
      qryDados(DM->ADOConnection1),
      qryRelatorio(DM->ADOConnection1),
      qryResumo(DM->ADOConnection1),
      ui(std::make_unique<Ui::TfrmImpJazigosDefinidos>()) {
    ui->setupUi(this);
    cbbLocal = ui->cbbLocal;
    lblSetor = ui->lblSetor;
    lblQuadra = ui->lblQuadra;
    cbbSetor = ui->cbbSetor;
    cbbQuadra = ui->cbbQuadra;
    edtDe = ui->edtDe;
    edtFim = ui->edtFim;
    btnVisualiza = ui->btnVisualiza;
    DefineDatasPadrao(TipoDeDatas::HojeDoLogin, edtDe, edtFim);
    LigaVisualiza(btnVisualiza);
    connect(cbbLocal, &QComboBox::currentIndexChanged, this, qrv::guarded([this] { cbbLocalChange(); }));
    connect(cbbSetor, &QComboBox::currentIndexChanged, this, qrv::guarded([this] { MontaQuadra(); }));
}

TfrmImpJazigosDefinidos::~TfrmImpJazigosDefinidos() = default;

void TfrmImpJazigosDefinidos::MontaFiltros() {
    // The lists are filled from the top of the chain down, since each one reads the choice made in
    // the list before it.
    MontaLocal();
    MontaSetor();
    MontaQuadra();
}

void TfrmImpJazigosDefinidos::MontaLocal() { qrv::relatorios::MontaLocaisDeJazigos(cbbLocal, qryLocal); }

void TfrmImpJazigosDefinidos::MontaSetor() {
    // A change of index during the refill would start MontaQuadra, which closes and reuses the
    // qryDados that MontaCbb is reading here. Both callers therefore call MontaQuadra themselves
    // once the sectors are in place.
    const QSignalBlocker bloqueio(cbbSetor);
    qryDados.close();
    qryDados.setSql(qrv::relatorios::SelectDosSetoresDoLocal());
    // Position 0 holds no key of its own, so it and an empty selection (-1) are bound as 0.
    qryDados.bind(QStringLiteral("local"), cbbLocal->currentIndex() > 0 ? CbbChave(cbbLocal) : 0);
    MontaCbb(QStringLiteral("-- TODOS OS SETORES"), QStringLiteral("idSetor"), QStringLiteral("cdSetor"), cbbSetor, qryDados, true);
}

void TfrmImpJazigosDefinidos::MontaQuadra() {
    qryDados.close();
    // A :setor of 0 switches the sector test off: with :local 4 and :setor 0 the blocks of all
    // sectors of place 4 are listed, with :setor 9 just those of sector 9. The marker appears
    // twice but is bound once, by name.
    qryDados.setSql(QStringLiteral("SELECT Q.idQuadra, Q.cdQuadra FROM qrvJazigoQuadra Q JOIN qrvJazigoSetor S ON S.idSetor = Q.idSetor "
                                   "WHERE S.idLocal = :local AND (:setor = 0 OR S.idSetor = :setor) ORDER BY Q.cdQuadra"));
    qryDados.bind(QStringLiteral("local"), cbbLocal->currentIndex() > 0 ? CbbChave(cbbLocal) : 0);
    qryDados.bind(QStringLiteral("setor"), cbbSetor->currentIndex() > 0 ? CbbChave(cbbSetor) : 0);
    MontaCbb(QStringLiteral("-- TODAS AS QUADRAS"), QStringLiteral("idQuadra"), QStringLiteral("cdQuadra"), cbbQuadra, qryDados, true);
}

bool TfrmImpJazigosDefinidos::LocalVertical() const { return qrv::relatorios::LocalEscolhidoVertical(cbbLocal, qryLocal); }

void TfrmImpJazigosDefinidos::cbbLocalChange() {
    // The kind of place is read through qryLocal, which is kept apart from qryDados, so the
    // reloads below do not disturb it.
    qrv::relatorios::NomeiaSetorEQuadra(lblSetor, lblQuadra, LocalVertical());
    MontaSetor();
    MontaQuadra();
}

bool TfrmImpJazigosDefinidos::FiltrosValidos() {
    const QString invalida = QStringLiteral("A Data Digitada é inválida!");
    // Both dates are required and share this message. Sector and block are not checked, because
    // leaving them on their first entry is a valid choice.
    return ValidaFiltros({EscolhaObrigatoria(cbbLocal, QStringLiteral("Informe pelo Menos um Local!")), DataObrigatoria(edtDe, invalida),
                          DataObrigatoria(edtFim, invalida)});
}

void TfrmImpJazigosDefinidos::MontaConsultas() {
    // Neither query uses this value; it is fixed here so that the pages and labels match the place
    // the data was read for.
    m_vertical = LocalVertical();
    MontaRelatorio();
    MontaResumo();
}

QString TfrmImpJazigosDefinidos::OrigensECondicoes(qrv::db::Query& qry) const {
    CondicoesDoFiltro filtros;
    // The period applies to the date the plot was defined, and the sector and block conditions to
    // the plot itself, not to the contract.
    filtros.periodo(QStringLiteral("C.dtDefinicaoJazigo"), DataDoFiltro(edtDe->text()), DataDoFiltro(edtFim->text()), QStringLiteral("definicao"))
        .escolha(QStringLiteral("J.idSetor"), cbbSetor, QStringLiteral("setor"))
        .escolha(QStringLiteral("J.idQuadra"), cbbQuadra, QStringLiteral("quadra"));
    qry.bind(filtros.parametros());
    // In the summary this same :local also feeds the subquery for QtdNaoDefinido, so renaming or
    // dropping it breaks more than the text returned below. The key is read without an index test
    // and needs the place that FiltrosValidos demands.
    qry.bind(QStringLiteral("local"), CbbChave(cbbLocal));
    // The inner join to vwJazigo leaves out contracts without a plot and gives one row per plot,
    // so a contract with two matching plots is listed twice and adds 2 to the summary.
    return QStringLiteral("FROM qrvContrato C "
                          "JOIN vwJazigo J ON C.idContrato = J.idContrato "
                          "JOIN qrvLocal L ON J.idLocal = L.idLocal "
                          "JOIN qrvPlanoManutencao P ON C.idPlanoManutencao = P.idPlanoManutencao "
                          "JOIN tbgFilial F ON C.idFilial = F.idFilial "
                          "WHERE C.idStatus IN (2, 5) AND J.idLocal = :local") +
           filtros.texto();
}

void TfrmImpJazigosDefinidos::MontaRelatorio() {
    qryRelatorio.close();
    qryRelatorio.clear();
    qryRelatorio.add(QStringLiteral("SELECT C.cdContrato, P.nmPlanoManutencao, J.cdJazigo, J.cdQuadra, J.cdSetor, L.nmLocal, F.nmFilial"));
    qryRelatorio.add(OrigensECondicoes(qryRelatorio));
    qryRelatorio.add(QStringLiteral("ORDER BY ") + qrv::db::nameOrder(QStringLiteral("F.nmFilial")) + QStringLiteral(", J.cdJazigo"));
    AbreConsulta(qryRelatorio);
}

void TfrmImpJazigosDefinidos::MontaResumo() {
    qryResumo.close();
    qryResumo.clear();
    // COUNT(*) counts the rows of each group, so a block with nothing defined in the period has no
    // row at all, not one with 0.
    qryResumo.add(QStringLiteral("SELECT J.cdQuadra, COUNT(*) AS Qtd,"));
    // The active contracts of the place's branch that hold no plot of the place, whatever the
    // period, sector or block: the same on every row.
    qryResumo.add(QStringLiteral("(SELECT COUNT(*) FROM qrvContrato CN WHERE CN.idStatus IN (2, 5) "
                                 "AND CN.idFilial = (SELECT LN.idFilial FROM qrvLocal LN WHERE LN.idLocal = :local) "
                                 "AND NOT EXISTS (SELECT 1 FROM vwJazigo JN WHERE JN.idLocal = :local AND JN.idContrato = CN.idContrato)) "
                                 "AS QtdNaoDefinido,"));
    // The factor 1.00 makes the division decimal where whole numbers would be truncated: 7 plots
    // over 3 months give 2.33, not 2. The value bound as :meses must not be 0.
    qryResumo.add(QStringLiteral("ROUND(COUNT(*) * 1.00 / :meses, 2) AS MediaMensal"));
    qryResumo.add(OrigensECondicoes(qryResumo));
    qryResumo.add(QStringLiteral("GROUP BY J.cdQuadra ORDER BY J.cdQuadra"));
    // Only the summary contains :meses, so it is bound here and not in OrigensECondicoes, which
    // also serves the listing.
    qryResumo.bind(QStringLiteral("meses"), qrv::relatorios::MesesDoPeriodo(DataDoFiltro(edtDe->text()), DataDoFiltro(edtFim->text())));
    AbreConsulta(qryResumo);
}

// Page indexes start at 0, so the comparison shows 0 and 1 when m_vertical is false and 2 and 3
// when it is true; the other pair is hidden each time.
void TfrmImpJazigosDefinidos::AjustaRelatorio(qrv::report::Report& relatorio) {
    // Pages 1 and 2 for a place of plots, 3 and 4 for a vertical place.
    for (int p = 0; p < 4; ++p) relatorio.setPageVisible(p, (p >= 2) == m_vertical);
}

QList<TfrmRelatorioPai::ConjuntoDeDados> TfrmImpJazigosDefinidos::ConjuntosDeDados() const {
    return {{QStringLiteral("Relatorio"), &qryRelatorio}, {QStringLiteral("Resumo"), &qryResumo}};
}

QList<TfrmRelatorioPai::Variavel> TfrmImpJazigosDefinidos::Variaveis() const {
    // The dates are printed as typed in the fields, and the place, sector and block as the combos
    // show them, including the entries that stand for no restriction.
    return {{QStringLiteral("Local"), QStringLiteral("Local: ") + cbbLocal->currentText()},
            {QStringLiteral("Setor"), QStringLiteral("Setor: ") + cbbSetor->currentText()},
            {QStringLiteral("Quadra"), (m_vertical ? QStringLiteral("Bloco: ") : QStringLiteral("Quadra: ")) + cbbQuadra->currentText()},
            {QStringLiteral("Periodo"), QStringLiteral("Periodo De: ") + edtDe->text() + QStringLiteral(" Até ") + edtFim->text()}};
}
