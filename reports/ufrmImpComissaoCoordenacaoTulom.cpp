/*
 * Counts the plot-sale commission records of a month per branch and multiplies them into awards,
 * or lists the records themselves, for a report with one page per mode. MontaConsultas relies on a
 * month that FiltrosValidos accepted: it derives the first and last day, reads the ticked branches
 * and fills one of two memory data sets according to the radio buttons. Both queries take their
 * conditions from RegistrosDoMes, which reads idFiliais, dtIni and dtFim, so these must be set
 * before either query is built. AjustaRelatorio then hands the data sets to the layout.
 */
#include "reports/ufrmImpComissaoCoordenacaoTulom.h"

#include "ui_ufrmImpComissaoCoordenacaoTulom.h"

#include "app/GeralListas.h"
#include "app/uDM.h"
#include "app/windows/RegistroDeJanelas.h"
#include "platform/core/Extenso.h"
#include "platform/db/NameSearch.h"
#include "platform/report/Report.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

using namespace qrv::janelas;

QRV_REGISTRA_JANELA(TfrmImpComissaoCoordenacaoTulom)

namespace qrv::relatorios {

// A missing factor is kept apart from a factor of zero: 12 records at 50.00 give 600.00, 12 at
// 0.00 give 0.00, and 12 without a factor give no amount, which becomes empty cells.
std::optional<qrv::Money> PremiacaoDaCoordenacao(int qtd, const std::optional<qrv::Money>& fator) {
    if (!fator) return std::nullopt;
    return *fator * qtd;
}

}  // namespace qrv::relatorios

namespace {

// Values are matched to these names by position, so both addRow calls in MontaComissao must supply
// six values in this order. vlComissao carries the amount itself, Comissao the same amount as
// text.
const QStringList& camposDaComissaoCoordenacao() {
    static const QStringList campos{QStringLiteral("nmFilial"), QStringLiteral("Qtd"), QStringLiteral("vlFator"), QStringLiteral("vlComissao"),
                                    QStringLiteral("vlExtenso"), QStringLiteral("Comissao")};
    return campos;
}

const QStringList& camposDoAnaliticoCoordenacao() {
    static const QStringList campos{QStringLiteral("cdVenda"), QStringLiteral("dtVenda"), QStringLiteral("nmFuncionario"),
                                    QStringLiteral("nmItem"),  QStringLiteral("nmFilial"), QStringLiteral("vlVenda")};
    return campos;
}

QVariant valorOuNuloCoordenacao(const std::optional<qrv::Money>& m) { return m ? QVariant::fromValue(*m) : QVariant(); }

}  // namespace

TfrmImpComissaoCoordenacaoTulom::TfrmImpComissaoCoordenacaoTulom(QWidget* parent)
    : TfrmRelatorioPai(parent),
      qryComissao(DM->ADOConnection1),
      qryAnalitico(DM->ADOConnection1),
      ui(std::make_unique<Ui::TfrmImpComissaoCoordenacaoTulom>()) {
    ui->setupUi(this);
    edtCompetencia = ui->edtCompetencia;
    clbFilial = ui->clbFilial;
    chkMarcaTodos = ui->chkMarcaTodos;
    rgTipo = ui->rgTipo;
    rbPremiacao = ui->rbPremiacao;
    rbAnalitico = ui->rbAnalitico;
    rbRecibo = ui->rbRecibo;
    btnVisualiza = ui->btnVisualiza;
    DefineDatasPadrao(TipoDeDatas::Competencia, edtCompetencia);
    LigaMarcarTodos(chkMarcaTodos, clbFilial);
    LigaVisualiza(btnVisualiza);
}

// Defined here, where the generated Ui class is complete: the header only forward-declares it, and
// unique_ptr cannot delete an incomplete type.
TfrmImpComissaoCoordenacaoTulom::~TfrmImpComissaoCoordenacaoTulom() = default;

void TfrmImpComissaoCoordenacaoTulom::MontaFiltros() { MontaFiliaisDoRamo(clbFilial); }

bool TfrmImpComissaoCoordenacaoTulom::FiltrosValidos() {
    return ValidaFiltros({CompetenciaObrigatoria(edtCompetencia, QStringLiteral("A Cométência Digitada é inválida!"))});
}

void TfrmImpComissaoCoordenacaoTulom::MontaConsultas() {
    // No branch ticked: the records of every branch, those outside the list's line of business too.
    idFiliais = ChavesClb(clbFilial);
    const QDate inicio = CompetenciaDoFiltro(edtCompetencia->text());
    dtIni = inicio.toString(QStringLiteral("dd/MM/yyyy"));
    // One month on and one day back gives the last day whatever the month's length: 01/02/2024
    // becomes 01/03/2024, then 29/02/2024.
    dtFim = inicio.addMonths(1).addDays(-1).toString(QStringLiteral("dd/MM/yyyy"));
    // Both sets are dropped so that rows from an earlier run in another mode cannot reach the
    // report. The one not rebuilt below stays null until AjustaRelatorio puts an empty set in its
    // place.
    m_comissao.reset();
    m_analitico.reset();
    if (rbAnalitico->isChecked())
        MontaAnalitico();
    else
        MontaComissao();
}

// Returns the conditions as text and binds their values on qry, so the text must go into that same
// query. The caller has to alias qrvComissaoJazigo as C and end its text in an open WHERE, hence
// the 1 = 1. The dates are parsed with the format MontaConsultas wrote them in; changing one side
// alone would give invalid dates.
QString TfrmImpComissaoCoordenacaoTulom::RegistrosDoMes(qrv::db::Query& qry) const {
    CondicoesDoFiltro filtros;
    filtros.periodo(QStringLiteral("C.dtVenda"), QDate::fromString(dtIni, QStringLiteral("dd/MM/yyyy")),
                    QDate::fromString(dtFim, QStringLiteral("dd/MM/yyyy")), QStringLiteral("mes"));
    filtros.chaves(QStringLiteral("C.idFilial"), idFiliais, QStringLiteral("filial"));
    qry.bind(filtros.parametros());
    return filtros.texto();
}

// Records are counted per branch before the factor is looked up, so several matching factors
// cannot inflate the count; the one begun last wins. For March, a factor running from 01/01 to
// 15/03 is not taken because it ends before 31/03, and the branch keeps its count with a null
// vlFator. A branch without records in the month gets no row.
void TfrmImpComissaoCoordenacaoTulom::MontaComissao() {
    qryComissao.close();
    qryComissao.clear();
    const QDate inicio = QDate::fromString(dtIni, QStringLiteral("dd/MM/yyyy"));
    const QDate fim = QDate::fromString(dtFim, QStringLiteral("dd/MM/yyyy"));
    // The factor in force on every day of the month: begun by its first day, not ended before its last.
    qryComissao.add(QStringLiteral(
        "SELECT FI.nmFilial, R.Qtd, (SELECT FC.vlFator FROM qrvFatorComissaoCoordenacao FC WHERE FC.idFilial = R.idFilial "
        "AND FC.dtInicio <= :primeiroDia AND FC.dtFinal >= :ultimoDia ORDER BY FC.dtInicio DESC LIMIT 1) AS vlFator "
        "FROM (SELECT C.idFilial, COUNT(*) AS Qtd FROM qrvComissaoJazigo C WHERE 1 = 1") +
                    RegistrosDoMes(qryComissao) +
                    QStringLiteral(" GROUP BY C.idFilial) R JOIN tbgFilial FI ON FI.idFilial = R.idFilial ORDER BY ") +
                    qrv::db::nameOrder(QStringLiteral("FI.nmFilial")));
    qryComissao.bind({{QStringLiteral("primeiroDia"), QDateTime(inicio, QTime(0, 0))}, {QStringLiteral("ultimoDia"), QDateTime(fim, QTime(0, 0))}});
    AbreConsulta(qryComissao);
    m_comissao = std::make_shared<qrv::report::MemoryDataSet>(camposDaComissaoCoordenacao());
    std::optional<qrv::Money> total;
    int qtdTotal = 0;
    for (qryComissao.first(); !qryComissao.eof(); qryComissao.next()) {
        const int qtd = qryComissao.asInteger(QStringLiteral("Qtd"));
        const std::optional<qrv::Money> fator =
            qryComissao.isNull(QStringLiteral("vlFator")) ? std::nullopt : std::optional<qrv::Money>(qryComissao.asMoney(QStringLiteral("vlFator")));
        const auto premiacao = qrv::relatorios::PremiacaoDaCoordenacao(qtd, fator);
        qtdTotal += qtd;
        // The total stays empty until a first award arrives. One branch with 10 records at 50.00
        // and another with 4 and no factor give a qtdTotal of 14 and a total of 500.00.
        if (premiacao) total = total.value_or(qrv::Money()) + *premiacao;
        if (rbPremiacao->isChecked())
            m_comissao->addRow({qryComissao.asString(QStringLiteral("nmFilial")), qtd, valorOuNuloCoordenacao(fator),
                                valorOuNuloCoordenacao(premiacao), premiacao ? qrv::valorPorExtenso(*premiacao) : QString(),
                                premiacao ? premiacao->toReais() : QString()});
    }
    // The receipt: every branch in one amount (empty when nothing was counted with a factor).
    if (rbRecibo->isChecked())
        m_comissao->addRow({QString(), qtdTotal, QVariant(), valorOuNuloCoordenacao(total), total ? qrv::valorPorExtenso(*total) : QString(),
                            total ? total->toReais() : QString()});
    qryComissao.first();
}

// The LEFT JOIN keeps a record whose employee is not found, while the inner joins require its
// sale, item and branch to exist.
void TfrmImpComissaoCoordenacaoTulom::MontaAnalitico() {
    qryAnalitico.close();
    qryAnalitico.clear();
    qryAnalitico.add(QStringLiteral("SELECT V.cdVenda, C.dtVenda, FU.nmFuncionario, I.nmItem, FI.nmFilial, C.vlVenda "
                                    "FROM qrvComissaoJazigo C JOIN qrvVenda V ON V.idVenda = C.idVenda "
                                    "JOIN qrvItem I ON I.idItem = C.idItem JOIN tbgFilial FI ON FI.idFilial = C.idFilial "
                                    "LEFT JOIN dbFolha.folFuncionario FU ON FU.idFuncionario = C.idFuncionario WHERE 1 = 1") +
                     RegistrosDoMes(qryAnalitico));
    qryAnalitico.add(QStringLiteral("ORDER BY ") + qrv::db::nameOrder(QStringLiteral("FI.nmFilial")) + QStringLiteral(", C.dtVenda, V.cdVenda"));
    AbreConsulta(qryAnalitico);
    m_analitico = std::make_shared<qrv::report::MemoryDataSet>(camposDoAnaliticoCoordenacao());
    for (qryAnalitico.first(); !qryAnalitico.eof(); qryAnalitico.next())
        m_analitico->addRow({qryAnalitico.value(QStringLiteral("cdVenda")),
                             qryAnalitico.asDateTime(QStringLiteral("dtVenda")).date().toString(QStringLiteral("dd/MM/yyyy")),
                             qryAnalitico.asString(QStringLiteral("nmFuncionario")), qryAnalitico.asString(QStringLiteral("nmItem")),
                             qryAnalitico.asString(QStringLiteral("nmFilial")), QVariant::fromValue(qryAnalitico.asMoney(QStringLiteral("vlVenda")))});
    qryAnalitico.first();
}

QList<TfrmRelatorioPai::Variavel> TfrmImpComissaoCoordenacaoTulom::Variaveis() const {
    return {{QStringLiteral("Periodo"), QStringLiteral("Competência: ") + edtCompetencia->text()}};
}

// The layout receives both data set names in every mode; the one not built in this run is replaced
// by an empty set with the same columns.
void TfrmImpComissaoCoordenacaoTulom::AjustaRelatorio(qrv::report::Report& relatorio) {
    relatorio.setDataSet(QStringLiteral("Comissao"),
                         m_comissao ? m_comissao : std::make_shared<qrv::report::MemoryDataSet>(camposDaComissaoCoordenacao()));
    relatorio.setDataSet(QStringLiteral("Analitico"),
                         m_analitico ? m_analitico : std::make_shared<qrv::report::MemoryDataSet>(camposDoAnaliticoCoordenacao()));
    relatorio.setPageVisible(QStringLiteral("Premiacao"), rbPremiacao->isChecked());
    relatorio.setPageVisible(QStringLiteral("Analitico"), rbAnalitico->isChecked());
    relatorio.setPageVisible(QStringLiteral("Recibo"), rbRecibo->isChecked());
}
