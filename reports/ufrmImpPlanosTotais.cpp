/*
 * Lists plan contracts with their cemetery services and, where there are any, the linked contract
 * and plot, as a printed report or as a spreadsheet. Both outputs read the one query that
 * MontaRelatorio builds. FiltrosValidos stores the chosen keys and their display texts in members,
 * which the query, the report variables and the sheet's heading use afterwards, so it runs first.
 * PlanilhaDosPlanosTotais then walks the rows once and starts a block whenever the service
 * changes, which depends on the query being sorted by service.
 */
#include "reports/ufrmImpPlanosTotais.h"

#include "ui_ufrmImpPlanosTotais.h"

#include "app/GeralListas.h"
#include "app/uDM.h"
#include "app/windows/PlanilhaDeRelatorio.h"
#include "app/windows/RegistroDeJanelas.h"
#include "platform/core/ExceptionGuard.h"
#include "platform/db/Dialect.h"
#include "platform/db/NameSearch.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

QRV_REGISTRA_JANELA(TfrmImpPlanosTotais)

using namespace qrv::relatorios;
using namespace qrv::janelas;

namespace qrv::relatorios {

namespace {

const QString kPlanosTotaisDataInvalida = QStringLiteral("A Data Digitada é inválida!");

// A totals cell: bold, white on the program's colour.
void CelulaTotalPlanosTotais(qrv::sheet::Planilha& p, int linha, int coluna, const QVariant& valor, bool formula = false) {
    TotalDaPlanilha(p, linha, coluna, valor, false, formula);
}

}  // namespace

// Needs an open query sorted by dsServico: a service whose rows were scattered would get several
// blocks and several totals. For a first service with three contracts, row 6 holds its name, row 7
// the headings, rows 8 to 10 the contracts and row 11 the total; the next block starts on row 14.
qrv::sheet::Planilha PlanilhaDosPlanosTotais(qrv::db::Query& qry, const CabecalhoDosPlanosTotais& cab) {
    qrv::sheet::Planilha p;
    ConfiguraPlanilhaExcel(p);
    TituloDaPlanilha(p, QStringLiteral("Planos Totais"), QStringLiteral("Adesões entre: ") + cab.de + QStringLiteral(" a ") + cab.ate);
    const auto subtitulo = [&p](int linha, int coluna, const QString& texto) {
        qrv::sheet::Celula& c = p.celula(linha, coluna);
        c.valor = texto;
        c.estilo.tamanhoFonte = 8;
        c.estilo.negrito = true;
        c.estilo.italico = true;
    };
    subtitulo(3, 1, QStringLiteral("Serviço: ") + cab.servicos);
    subtitulo(2, 2, QStringLiteral("Status: ") + cab.status);
    subtitulo(3, 2, QStringLiteral("Filial: ") + cab.filiais);

    // Leaves the rows above to the title and the filter texts.
    int linha = 6;
    int dados = 0;
    // First contract row of the current block, kept for the range of its total.
    int primeira = 0;
    QString servico;
    // Tells "no block yet" apart from a service with an empty name, which would equal the initial
    // value of servico and get no heading.
    bool temServico = false;
    // The loop has no step of its own: next() is called in the body, so that the end of a block
    // can be seen while its total can still be written.
    for (qry.first(); !qry.eof();) {
        const QString este = qry.asString(QStringLiteral("dsServico"));
        if (!temServico || este != servico) {
            CelulaTotalPlanosTotais(p, linha, 1, este);
            // Blanks carry the colour of the band across all five columns.
            for (int c = 2; c <= 5; ++c) CelulaTotalPlanosTotais(p, linha, c, QStringLiteral(" "));
            ++linha;
            CabecalhoDaPlanilha(p, linha, {QStringLiteral("Contrato OBRIM"), QStringLiteral("dt. Adesão"), QStringLiteral("Filial"),
                                           QStringLiteral("Contrato TULOM"), QStringLiteral("Cód. Jazigo")});
            ++linha;
            primeira = linha;
            servico = este;
            temServico = true;
        }
        // The query delivers the date as text, and it is turned back into a QDate so that the cell
        // receives a date. The format must match the one the query produces.
        LinhaDaPlanilha(p, linha,
                        {CodigoDaPlanilha(qry.value(QStringLiteral("cdContrato"))),
                         QDate::fromString(qry.asString(QStringLiteral("dtAdesao")), QStringLiteral("dd/MM/yyyy")),
                         qry.asString(QStringLiteral("nmFilial")), CodigoDaPlanilha(qry.value(QStringLiteral("cdContratoTulom"))),
                         CodigoDaPlanilha(qry.value(QStringLiteral("cdJazigo")))});
        ++dados;
        ++linha;
        qry.next();
        // The query already stands on the following row here. The end is tested first, because
        // past the last row there is no service to compare.
        if (qry.eof() || qry.asString(QStringLiteral("dsServico")) != servico) {
            CelulaTotalPlanosTotais(p, linha, 1, QStringLiteral("TOTAL SERVIÇO"));
            // linha is now the total's own row, so the range ends one above it: with contracts in
            // rows 8 to 10 the formula is =COUNT(A8:A10).
            CelulaTotalPlanosTotais(p, linha, 2, QStringLiteral("=COUNT(A%1:A%2)").arg(primeira).arg(linha - 1), true);
            for (int c = 3; c <= 5; ++c) CelulaTotalPlanosTotais(p, linha, c, QStringLiteral(" "));
            // Leaves two empty rows before the next block or the grand total.
            linha += 3;
        }
    }
    // Written even when the query is empty: it then stands on row 6 with 0. The number is the
    // count of rows read, so a contract with two services counts once under each.
    CelulaTotalPlanosTotais(p, linha, 1, QStringLiteral("TOTAL GERAL"));
    CelulaTotalPlanosTotais(p, linha, 2, dados);
    for (int c = 3; c <= 5; ++c) CelulaTotalPlanosTotais(p, linha, c, QStringLiteral(" "));
    // Comes last, when all the cells whose contents decide the widths are in place.
    p.ajustaLarguraDasColunas();
    return p;
}

}  // namespace qrv::relatorios

TfrmImpPlanosTotais::TfrmImpPlanosTotais(QWidget* parent)
    : TfrmRelatorioPai(parent), qryRelatorio(DM->ADOConnection1), ui(std::make_unique<Ui::TfrmImpPlanosTotais>()) {
    ui->setupUi(this);
    clbServicos = ui->clbServicos;
    chkTodosServicos = ui->chkTodosServicos;
    clbFilial = ui->clbFilial;
    chkTodoFilial = ui->chkTodoFilial;
    edtDe = ui->edtDe;
    edtFim = ui->edtFim;
    cbbStatus = ui->cbbStatus;
    btnVisualiza = ui->btnVisualiza;
    btnExcel = ui->btnExcel;
    DefineDatasPadrao(TipoDeDatas::MesCorrente, edtDe, edtFim);
    LigaMarcarTodos(chkTodosServicos, clbServicos);
    LigaMarcarTodos(chkTodoFilial, clbFilial);
    LigaVisualiza(btnVisualiza);
    // The sheet has its own handler, which repeats the check and the query, so it does not depend
    // on the report having been viewed before.
    connect(btnExcel, &QPushButton::clicked, this, qrv::guarded([this] { btnExcelClick(); }));
}

TfrmImpPlanosTotais::~TfrmImpPlanosTotais() = default;

void TfrmImpPlanosTotais::MontaFiltros() {
    MontaServicos();
    MontaFiliais();
}

void TfrmImpPlanosTotais::MontaServicos() { MontaClbServicosDoCemiterio(clbServicos); }

void TfrmImpPlanosTotais::MontaFiliais() {
    // Unlike a filter by line of business, this takes all branches that are not deactivated.
    qrv::db::Query q(DM->ADOConnection1);
    q.setSql(QStringLiteral("SELECT idFilial, nmFilial FROM tbgFilial WHERE flDesativada = 0 ORDER BY ") +
             qrv::db::nameOrder(QStringLiteral("nmFilial")));
    MontaClb(QStringLiteral("idFilial"), QStringLiteral("nmFilial"), clbFilial, q, true, true);
}

bool TfrmImpPlanosTotais::FiltrosValidos() {
    if (!ValidaFiltros({DataObrigatoria(edtDe, kPlanosTotaisDataInvalida), DataObrigatoria(edtFim, kPlanosTotaisDataInvalida)}))
        return false;
    // The list holds the keys, the names and a flag that is "1" when everything is ticked; the
    // heading then shows one fixed text instead of all the names. QStringList::value returns an
    // empty string for a missing position, where the index operator would be out of range.
    const QStringList servicos = RetornaValoresCheckList(clbServicos, 0);
    idServico = servicos.value(0);
    nmServico = servicos.value(2) == QLatin1String("1") ? QStringLiteral("TODOS OS SERVIÇOS") : servicos.value(1);
    const QStringList filiais = RetornaValoresCheckList(clbFilial, 0);
    idFilial = filiais.value(0);
    nmFilial = filiais.value(2) == QLatin1String("1") ? QStringLiteral("TODAS AS FILIAIS") : filiais.value(1);
    return true;
}

void TfrmImpPlanosTotais::MontaRelatorio() {
    CondicoesDoFiltro filtros;
    filtros.periodo(QStringLiteral("SC.dtAdesao"), DataDoFiltro(edtDe->text()), DataDoFiltro(edtFim->text()), QStringLiteral("adesao"))
        .chaves(QStringLiteral("S.idServico"), idServico, QStringLiteral("servico"))
        .chaves(QStringLiteral("F.idFilial"), idFilial, QStringLiteral("filial"));
    // Indexed by the position in cbbStatus: 1 and 2 ask for contracts with and without a linked
    // contract, 3 and 4 with and without a plot. The order of the combo's items and of this array
    // must agree.
    static const char* const situacoes[] = {"", " AND CA.idContrato IS NOT NULL", " AND CA.idContrato IS NULL",
                                            " AND J.idJazigo IS NOT NULL", " AND J.idJazigo IS NULL"};
    const int item = cbbStatus->currentIndex();
    // Position 0, no selection (-1) and positions past the array add no condition and stay out of
    // the array.
    const QString situacao = item > 0 && item < 5 ? QString::fromLatin1(situacoes[item]) : QString();
    qryRelatorio.close();
    qryRelatorio.clear();
    // The date goes out as text, which PlanilhaDosPlanosTotais reads back as dd/MM/yyyy; a change
    // of format here has to be made there too.
    qryRelatorio.add(QStringLiteral("SELECT C.cdContrato, F.nmFilial, ") +
                     qrv::db::Dialect(qryRelatorio.connection()).dateText(QStringLiteral("SC.dtAdesao")) +
                     QStringLiteral(" AS dtAdesao, CAST(CA.cdContrato AS VARCHAR(20)) AS cdContratoTulom, J.cdJazigo, S.dsServico"));
    // The LEFT JOINs keep plan contracts without a linked contract or plot, with nulls in CA and
    // J. Situations 2 and 4 look for exactly those nulls, so inner joins would leave them with no
    // rows.
    qryRelatorio.add(QStringLiteral(
        "FROM cntContrato C LEFT JOIN qrvContrato CA ON CA.idContratoPlano = C.idContrato "
        "LEFT JOIN vwJazigo J ON J.idContrato = CA.idContrato "
        "JOIN cntServicoContrato SC ON SC.idContrato = C.idContrato JOIN cntServico S ON S.idServico = SC.idServico "
        "JOIN tbgFilial F ON F.idFilial = C.idFilial"));
    qryRelatorio.add(QStringLiteral("WHERE S.flQuorvanel = 1") + filtros.texto() + situacao);
    // The service has to stay first in the order, since the sheet's blocks are cut where it
    // changes.
    qryRelatorio.add(QStringLiteral("ORDER BY ") + qrv::db::nameOrder({QStringLiteral("S.dsServico"), QStringLiteral("F.nmFilial")}) +
                     QStringLiteral(", C.cdContrato"));
    qryRelatorio.bind(filtros.parametros());
    AbreConsulta(qryRelatorio);
}

QList<TfrmRelatorioPai::ConjuntoDeDados> TfrmImpPlanosTotais::ConjuntosDeDados() const {
    return {{QStringLiteral("Relatorio"), &qryRelatorio}};
}

// The service and branch texts come from the last FiltrosValidos, while the dates and the status
// are read from the window at the time of the call.
QList<TfrmRelatorioPai::Variavel> TfrmImpPlanosTotais::Variaveis() const {
    return {{QStringLiteral("Periodo"), QStringLiteral("Período: ") + edtDe->text() + QStringLiteral(" a ") + edtFim->text()},
            {QStringLiteral("Servico"), QStringLiteral("Serviço: ") + nmServico},
            {QStringLiteral("Filial"), QStringLiteral("Filial: ") + nmFilial},
            {QStringLiteral("Status"), QStringLiteral("Status: ") + cbbStatus->currentText()}};
}

void TfrmImpPlanosTotais::btnExcelClick() {
    if (!FiltrosValidos()) return;
    // Lives until the handler returns, so it spans both the query and the making of the sheet.
    EsperaCarregando espera(QStringLiteral("Gerando visualização...\nAguarde..."));
    MontaRelatorio();
    MontaExcel();
}

void TfrmImpPlanosTotais::MontaExcel() {
    // The heading is filled by position with five strings, so two of them swapped would still
    // compile and put a text under the wrong label.
    const auto planilha =
        PlanilhaDosPlanosTotais(qryRelatorio, {edtDe->text(), edtFim->text(), nmServico, cbbStatus->currentText(), nmFilial});
    MostraPlanilhaDoRelatorio(planilha, QStringLiteral("PlanosTotais"));
}
