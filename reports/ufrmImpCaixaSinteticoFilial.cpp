/*
 * Sums the invoices paid in a period by write-off branch and service, with optional summaries by
 * administrative branch, by service and by day, for a printed report or, for the days alone, a
 * workbook. The filter widgets are filled on showing; before a run their ticks are copied into key
 * and name members, from which FiltroComum writes the same conditions for each query. The same
 * check boxes decide which queries are opened, which datasets are handed over and which pages
 * show, so those three places have to agree. The Excel button takes a shorter path: it checks the
 * dates itself, opens only the two per-day queries and lays them out in cells.
 */
#include "reports/ufrmImpCaixaSinteticoFilial.h"

#include "ui_ufrmImpCaixaSinteticoFilial.h"

#include "app/GeralListas.h"
#include "app/Local.h"
#include "app/uDM.h"
#include "app/windows/PlanilhaDeRelatorio.h"
#include "app/windows/RegistroDeJanelas.h"
#include "platform/core/ExceptionGuard.h"
#include "platform/core/Money.h"
#include "platform/db/Dialect.h"
#include "platform/db/NameSearch.h"
#include "records/cntFatura.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

QRV_REGISTRA_JANELA(TfrmImpCaixaSinteticoFilial)

using namespace qrv::relatorios;
using namespace qrv::janelas;

namespace qrv::relatorios {

namespace {

// The counts and sums every per-branch summary of the view rows `F` carries.
const QString kSomasDoCaixaSintetico = QStringLiteral(
    "COUNT(F.idFatura) AS QtdFaturas, SUM(F.vlPago) AS vlPago, SUM(F.vlFatura) AS vlFatura, SUM(F.vlMulta) AS vlMulta, "
    "SUM(F.vlJuros) AS vlJuros");
// The same per day, under the names of the per-day summaries.
const QString kTotaisDoDiaCaixaSintetico = QStringLiteral(
    "COUNT(F.idFatura) AS QtdFatura, SUM(F.vlPago) AS TotalPago, SUM(F.vlFatura) AS TotalFatura, SUM(F.vlMulta) AS TotalMulta, "
    "SUM(F.vlJuros) AS TotalJuros");

// The share of `qtd` in `total` as the summaries print it: the quotient kept to four decimals, times 100.
QString percentualDoCaixaSintetico(const QString& qtd, const QString& total) {
    // The 1.0 keeps two integer counts from being divided as integers, and NULLIF turns a zero
    // total into a Null share instead of a division by zero. For 1 of 3 the quotient is 0.3333,
    // printed as 33.33.
    return QStringLiteral("ROUND(1.0 * %1 / NULLIF(%2, 0), 4) * 100").arg(qtd, total);
}

// Writes one filter line in small bold italics, overwriting the value of the cell it is given.
void subtituloDoCaixaPorDia(qrv::sheet::Planilha& p, int linha, int coluna, const QString& texto) {
    qrv::sheet::Celula& c = p.celula(linha, coluna);
    c.valor = texto;
    c.estilo.tamanhoFonte = 8;
    c.estilo.negrito = true;
    c.estilo.italico = true;
}

// Set-up, title and the filter block of a sheet of the per-day workbook.
void cabecalhoDoCaixaPorDia(qrv::sheet::Planilha& p, const QString& titulo, const CabecalhoDoCaixaPorDia& cab) {
    // The filter block fills rows 2 to 4 in columns 1 and 2, so tables have to start below it;
    // both sheets start theirs at row 6. An empty type or branch name means that nothing was
    // ticked, which is printed as "all".
    ConfiguraPlanilhaExcel(p);
    TituloDaPlanilha(p, titulo, QStringLiteral("Mensalidades pagas entre: ") + cab.de + QStringLiteral(" a ") + cab.ate);
    subtituloDoCaixaPorDia(p, 3, 1, QStringLiteral("Coordenador: ") + cab.coordenador);
    subtituloDoCaixaPorDia(p, 4, 1, QStringLiteral("Empresa: ") + cab.empresa);
    subtituloDoCaixaPorDia(p, 2, 2, QStringLiteral("Funcionário: ") + cab.funcionario);
    subtituloDoCaixaPorDia(p, 3, 2,
                           QStringLiteral("Mensalidades: ") + (cab.nmTipoFatura.isEmpty() ? QStringLiteral("TODOS OS TIPOS") : cab.nmTipoFatura));
    subtituloDoCaixaPorDia(p, 4, 2, QStringLiteral("Filiais do Contrato: ") +
                                        (cab.nmFilialContrato.isEmpty() ? QStringLiteral("TODAS AS FILIAIS") : cab.nmFilialContrato));
}

// The order of these headings is tied to the cells linhaDoCaixaPorDia writes and to the letters in
// the total formulas: counts in column B, amounts in column C.
const QStringList kCabecalhoDoCaixaPorDia{QStringLiteral("Dia"), QStringLiteral("Qtd. Fatura"), QStringLiteral("Total Recebido")};

// A day's row: the day as a date, the count as a number, the amount as money.
void linhaDoCaixaPorDia(qrv::sheet::Planilha& p, int linha, qrv::db::Query& q) {
    // Reads the row the query stands on and does not move it. Both per-day queries therefore have
    // to name their columns dtPagoDia, QtdFatura and TotalPago.
    LinhaDaPlanilha(p, linha,
                    {q.asDateTime(QStringLiteral("dtPagoDia")).date(), q.asInteger(QStringLiteral("QtdFatura")),
                     QVariant::fromValue(q.asMoney(QStringLiteral("TotalPago")))},
                    {ColunaDaPlanilha::Valor, ColunaDaPlanilha::Valor, ColunaDaPlanilha::Dinheiro});
}

}  // namespace

// Both queries must already be open; each is read from its first row to its end. The days become
// one flat table, the branches one block each with its own total, followed by a grand total.
qrv::sheet::PastaDeTrabalho PastaDoCaixaPorDia(qrv::db::Query& porDia, qrv::db::Query& porFilial, const CabecalhoDoCaixaPorDia& cab) {
    qrv::sheet::Planilha dias;
    cabecalhoDoCaixaPorDia(dias, QStringLiteral("Resumo Total Por Dia"), cab);
    CabecalhoDaPlanilha(dias, 6, kCabecalhoDoCaixaPorDia);
    // Row 6 holds the headings, so the days begin at row 7. After the loop linha is the first free
    // row, where the totals go: three days fill rows 7 to 9, the totals stand in row 10 and sum
    // B7:B9 and C7:C9.
    int linha = 7;
    for (porDia.first(); !porDia.eof(); porDia.next()) linhaDoCaixaPorDia(dias, linha++, porDia);
    TotalDaPlanilha(dias, linha, 1, QStringLiteral("TOTAIS"), false);
    TotalDaPlanilha(dias, linha, 2, QStringLiteral("=SUM(B7:B%1)").arg(linha - 1), false, true);
    TotalDaPlanilha(dias, linha, 3, QStringLiteral("=SUM(C7:C%1)").arg(linha - 1), true, true);
    dias.ajustaLarguraDasColunas();

    qrv::sheet::Planilha filiais;
    cabecalhoDoCaixaPorDia(filiais, QStringLiteral("Resumo Total Por Filial/Dia"), cab);
    // Row layout of the blocks, for a first branch with two days: name in row 6, headings in row
    // 7, days in rows 8 and 9, total in row 10 summing B8:B9. The next branch's name, or the grand
    // total after the last branch, goes in row 13.
    linha = 6;
    int primeira = 0;
    qint64 quantidade = 0;
    qrv::Money pago;
    QString filial;
    // Tells "no branch yet" from a branch whose name is empty. Comparing with the empty filial
    // alone would leave such a first branch without its name and headings.
    bool temFilial = false;
    for (porFilial.first(); !porFilial.eof();) {
        const QString esta = porFilial.asString(QStringLiteral("nmFilial")).trimmed();
        // A block opens whenever the name changes, so the rows have to arrive sorted by branch
        // name; a name that came back later would open a second block. Names are compared trimmed,
        // here and in the closing test below.
        if (!temFilial || esta != filial) {
            TotalDaPlanilha(filiais, linha, 1, esta, false);
            // The blanks give columns 2 and 3 the same total style as the name, so the branch line
            // is styled across the whole table.
            TotalDaPlanilha(filiais, linha, 2, QStringLiteral(" "), false);
            TotalDaPlanilha(filiais, linha, 3, QStringLiteral(" "), false);
            CabecalhoDaPlanilha(filiais, ++linha, kCabecalhoDoCaixaPorDia);
            // Remembers the first day row of this branch, where the subtotal formulas start.
            primeira = ++linha;
            filial = esta;
            temFilial = true;
        }
        linhaDoCaixaPorDia(filiais, linha++, porFilial);
        // The grand total is gathered while reading, because a SUM over the whole column would
        // count each branch twice, once in its days and once in its subtotal.
        quantidade += porFilial.asInteger(QStringLiteral("QtdFatura"));
        pago += porFilial.asMoney(QStringLiteral("TotalPago"));
        // Advances before testing whether the branch ends, since its total can only be written
        // once the following row is known to be another branch or the end.
        porFilial.next();
        // The end is tested first, so the name is not read when there is no row left.
        if (porFilial.eof() || porFilial.asString(QStringLiteral("nmFilial")).trimmed() != filial) {
            TotalDaPlanilha(filiais, linha, 1, QStringLiteral("TOTAL FILIAL"), false);
            TotalDaPlanilha(filiais, linha, 2, QStringLiteral("=SUM(B%1:B%2)").arg(primeira).arg(linha - 1), false, true);
            TotalDaPlanilha(filiais, linha, 3, QStringLiteral("=SUM(C%1:C%2)").arg(primeira).arg(linha - 1), true, true);
            // Moves from the subtotal to the next block, leaving two rows empty between them.
            linha += 3;
        }
    }
    TotalDaPlanilha(filiais, linha, 1, QStringLiteral("TOTAL GERAL"), false);
    // Written as plain values, unlike the formulas of the subtotals; editing a day in the workbook
    // does not change this line.
    TotalDaPlanilha(filiais, linha, 2, quantidade, false);
    TotalDaPlanilha(filiais, linha, 3, QVariant::fromValue(pago), true);
    filiais.ajustaLarguraDasColunas();

    // Excel put the sheet it added before the active one.
    qrv::sheet::PastaDeTrabalho pasta;
    // The order of adding decides the index: the branches become sheet 0 and the days sheet 1, and
    // the names are set through those indexes. The local sheets are moved from here and must not
    // be used afterwards.
    pasta.adicionaPlanilha(QStringLiteral("Planilha2")) = std::move(filiais);
    pasta.planilha(0).defineNome(QStringLiteral("Planilha2"));
    pasta.adicionaPlanilha(QStringLiteral("Planilha1")) = std::move(dias);
    pasta.planilha(1).defineNome(QStringLiteral("Planilha1"));
    return pasta;
}

}  // namespace qrv::relatorios

// The queries take their connection from DM while the members are initialised, so DM has to exist
// before this window is created.
TfrmImpCaixaSinteticoFilial::TfrmImpCaixaSinteticoFilial(QWidget* parent)
    : TfrmRelatorioPai(parent),
      QRY(DM->ADOConnection1),
      QryFilialAdm(DM->ADOConnection1),
      QryResumoFilial(DM->ADOConnection1),
      QryResumo(DM->ADOConnection1),
      qryResumoPorDia(DM->ADOConnection1),
      qryResumoPorDiaFilialBaixa(DM->ADOConnection1),
      ui(std::make_unique<Ui::TfrmImpCaixaSinteticoFilial>()) {
    ui->setupUi(this);
    // These fields are only shortcuts to the widgets of the form. They can be taken only after
    // setupUi, which creates the widgets.
    EdtDtIni = ui->EdtDtIni;
    EdtDtFim = ui->EdtDtFim;
    clbTipoFatura = ui->clbTipoFatura;
    clbFilialAdm = ui->clbFilialAdm;
    chkFilialAdm = ui->chkFilialAdm;
    clbFilial = ui->clbFilial;
    ChkFilial = ui->ChkFilial;
    cbbFuncionario = ui->cbbFuncionario;
    CmbCoordenadores = ui->CmbCoordenadores;
    CmbEmpresas = ui->CmbEmpresas;
    clbFilialContrato = ui->clbFilialContrato;
    chkMarcarTodosContratoFilial = ui->chkMarcarTodosContratoFilial;
    chkResumoFilialAdm = ui->chkResumoFilialAdm;
    chkExibirApenasResumo = ui->chkExibirApenasResumo;
    chkResumoServico = ui->chkResumoServico;
    chkResumoPorDia = ui->chkResumoPorDia;
    chkAnuidades = ui->chkAnuidades;
    BtnVisualizar = ui->BtnVisualizar;
    btnExcel = ui->btnExcel;

    LigaMarcarTodos(chkFilialAdm, clbFilialAdm);
    LigaMarcarTodos(ChkFilial, clbFilial);
    LigaMarcarTodos(chkMarcarTodosContratoFilial, clbFilialContrato);
    LigaVisualiza(BtnVisualizar);
    connect(btnExcel, &QPushButton::clicked, this, qrv::guarded([this] { btnExcelClick(); }));
    connect(clbFilialAdm, &QListWidget::itemChanged, this, qrv::guarded([this] {
                // itemChanged is emitted for each item that changes, also while the list is being
                // filled. Without this test a refill could run the branch query once per item and
                // overwrite the keys of the last tick with those of a half-filled list.
                if (m_enchendoFiliaisAdm) return;
                idFilialAdm = ChavesClb(clbFilialAdm);
                MontaFiliais();
            }));
    // A new coordinator or company refills both lists; the branches keep the administrative branches
    // of the last tick in that list.
    for (QComboBox* cbb : {CmbCoordenadores, CmbEmpresas})
        connect(cbb, &QComboBox::activated, this, qrv::guarded([this] {
                    // The activated signal comes from a choice made by the user, not from code
                    // that fills the combo, so loading the coordinators and companies on showing
                    // does not start this refill.
                    MontaFiliaisAdministrativas();
                    MontaFiliais();
                }));
    // The link goes one way and copies both states: clearing "summary only" also clears the
    // administrative summary. The user may still untick the latter by itself afterwards, which is
    // why ResumoFilialAdmVisivel looks at both boxes.
    connect(chkExibirApenasResumo, &QCheckBox::toggled, this, [this](bool marcado) { chkResumoFilialAdm->setChecked(marcado); });
}

// Defined here, where the generated form class is complete, because unique_ptr needs the full type
// to delete it.
TfrmImpCaixaSinteticoFilial::~TfrmImpCaixaSinteticoFilial() = default;

// ---- Showing ----------------------------------------------------------------------------------

void TfrmImpCaixaSinteticoFilial::MontaFiltros() {
    // The rights come first: when the end date has to follow the start date, the link between the
    // two must exist before the start date is written, so that this very change fills the end
    // date. Otherwise the end date is set by hand below.
    VerificaPermissoesAcesso();
    EdtDtIni->setText(objLocal->dtServidor.toString(QStringLiteral("dd/MM/yyyy")));
    if (!m_periodo.DataFinalSegueInicial()) EdtDtFim->setText(EdtDtIni->text());
    EdtDtIni->setFocus();
    MontaTiposFatura();
    MontaFuncionarios();
    MontaCoordenadores();
    MontaEmpresas();
    // Both branch lists read the coordinator and company combos, so those have to be filled before
    // this point.
    MontaFiliaisAdministrativas();
    MontaFiliais();
    MontaFiliaisContrato();
}

void TfrmImpCaixaSinteticoFilial::VerificaPermissoesAcesso() {
    // The rights are read again at each showing, through a callback that asks objLocal about each
    // code m_periodo needs.
    m_periodo = PeriodoDoCaixa::DoUsuario([](int codigo) { return objLocal->Permitido(codigo); });
    if (!m_periodo.DataFinalSegueInicial()) return;
    EdtDtFim->setEnabled(false);
    // The connection is kept and made only once; a second showing would otherwise add another, and
    // each keystroke would be mirrored twice.
    if (!m_espelho) m_espelho = connect(EdtDtIni, &QLineEdit::textChanged, this, qrv::guarded([this] { EspelharData(); }));
}

void TfrmImpCaixaSinteticoFilial::EspelharData() {
    // When m_periodo returns no value for the typed text, the end date keeps what it had.
    if (const auto fim = m_periodo.EspelharData(EdtDtIni->text())) EdtDtFim->setText(*fim);
}

// ---- Filter lists -----------------------------------------------------------------------------

void TfrmImpCaixaSinteticoFilial::MontaTiposFatura() {
    qrv::db::Query q(DM->ADOConnection1);
    // The same three kinds are the fallback in FiltroComum when none is ticked. A kind added here
    // alone could be ticked, but would be left out of an unfiltered report.
    q.setSql(QStringLiteral("SELECT idTipoFatura, nmTipoFatura FROM cntTipoFatura WHERE idTipoFatura IN (10, 11, 12) ORDER BY ") +
             qrv::db::nameOrder(QStringLiteral("nmTipoFatura")));
    MontaClb(QStringLiteral("idTipoFatura"), QStringLiteral("nmTipoFatura"), clbTipoFatura, q, true, true);
}

void TfrmImpCaixaSinteticoFilial::MontaFuncionarios() {
    qrv::db::Query q(DM->ADOConnection1);
    q.setSql(QStringLiteral("SELECT idFuncionario, nmFuncionario FROM dbFolha.folFuncionario ORDER BY ") +
             qrv::db::nameOrder(QStringLiteral("nmFuncionario")));
    MontaCbb(QStringLiteral("-- TODOS OS FUNCIONÁRIOS"), QStringLiteral("idFuncionario"), QStringLiteral("nmFuncionario"), cbbFuncionario, q,
             true);
}

void TfrmImpCaixaSinteticoFilial::MontaCoordenadores() {
    qrv::db::Query q(DM->ADOConnection1);
    // The name lives in tbgPessoa, and the inner join leaves out a coordinator without a matching
    // person.
    q.setSql(QStringLiteral("SELECT C.idCoordenador, P.nmPessoa FROM tbgCoordenador C INNER JOIN tbgPessoa P ON P.idPessoa = C.idPessoaFisica "
                            "ORDER BY ") +
             qrv::db::nameOrder(QStringLiteral("P.nmPessoa")));
    MontaCbb(QStringLiteral("-- TODOS OS COORDENADORES"), QStringLiteral("idCoordenador"), QStringLiteral("nmPessoa"), CmbCoordenadores, q, true);
}

void TfrmImpCaixaSinteticoFilial::MontaEmpresas() {
    qrv::db::Query q(DM->ADOConnection1);
    // Deactivated companies are not offered, so their payments appear only when no company is
    // chosen.
    q.setSql(QStringLiteral("SELECT idEmpresa, nmRazaoSocial FROM tbgEmpresa WHERE flDesativado = 0 ORDER BY ") +
             qrv::db::nameOrder(QStringLiteral("nmRazaoSocial")));
    MontaCbb(QStringLiteral("-- TODAS AS EMPRESAS--"), QStringLiteral("idEmpresa"), QStringLiteral("nmRazaoSocial"), CmbEmpresas, q, true);
}

void TfrmImpCaixaSinteticoFilial::MontaFiliaisAdministrativas() {
    // Only the combos the user has set should narrow the list. "WHERE 1 = 1" lets the collected
    // conditions, each joined by AND, follow directly even when there are none.
    CondicoesDoFiltro f;
    f.escolha(QStringLiteral("idCoordenador"), CmbCoordenadores, QStringLiteral("coordenador"))
        .escolha(QStringLiteral("idEmpresa"), CmbEmpresas, QStringLiteral("empresa"));
    qrv::db::Query q(DM->ADOConnection1);
    q.setSql(QStringLiteral("SELECT idFilialAdministrativa, nmFilialAdministrativa FROM tbgFilialAdministrativa WHERE 1 = 1") + f.texto() +
             QStringLiteral(" ORDER BY ") + qrv::db::nameOrder(QStringLiteral("nmFilialAdministrativa")));
    q.bind(f.parametros());
    // Silences the itemChanged handler during the fill. idFilialAdm therefore still holds the
    // earlier ticks when the fill ends, until the next tick or ColetaMarcados.
    m_enchendoFiliaisAdm = true;
    MontaClb(QStringLiteral("idFilialAdministrativa"), QStringLiteral("nmFilialAdministrativa"), clbFilialAdm, q, true, true);
    m_enchendoFiliaisAdm = false;
}

void TfrmImpCaixaSinteticoFilial::MontaFiliais() {
    CondicoesDoFiltro f;
    // The conditions and their parameters come from the same object, so the bind below has to use
    // this f and run before the query is opened.
    f.escolha(QStringLiteral("idCoordenador"), CmbCoordenadores, QStringLiteral("coordenador"))
        .escolha(QStringLiteral("idEmpresa"), CmbEmpresas, QStringLiteral("empresa"))
        .chaves(QStringLiteral("idFilialAdministrativa"), idFilialAdm, QStringLiteral("adm"));
    qrv::db::Query q(DM->ADOConnection1);
    q.setSql(QStringLiteral("SELECT idFilial, nmFilial FROM tbgFilial WHERE 1 = 1") + f.texto() + QStringLiteral(" ORDER BY ") +
             qrv::db::nameOrder(QStringLiteral("nmFilial")));
    q.bind(f.parametros());
    MontaClb(QStringLiteral("idFilial"), QStringLiteral("nmFilial"), clbFilial, q, true, true);
    // Gives each branch the state of the "all" box, so ticks set one by one do not survive a
    // refill.
    for (int i = 0; i < clbFilial->count(); ++i) clbFilial->item(i)->setCheckState(ChkFilial->checkState());
}

void TfrmImpCaixaSinteticoFilial::MontaFiliaisContrato() { MontaFiliaisDoRamo(clbFilialContrato); }

// ---- The view ---------------------------------------------------------------------------------

bool TfrmImpCaixaSinteticoFilial::DatasValidas() {
    // An entry passes when its first value is true. The limit counts only for users whose end date
    // follows the start date; for the others the third entry passes at once. The list is built
    // before it is examined, so ChecarLimiteData can be called with an invalid date.
    const QDate inicio = DataDoFiltro(EdtDtIni->text());
    const QDate fim = DataDoFiltro(EdtDtFim->text());
    return ValidaFiltros({
        {inicio.isValid(), EdtDtIni, QStringLiteral("A data Inicial digitada é inválida!")},
        {fim.isValid(), EdtDtFim, QStringLiteral("A data Final digitada é inválida!")},
        {!m_periodo.DataFinalSegueInicial() || !m_periodo.ChecarLimiteData(inicio, fim), EdtDtIni, m_periodo.MensagemDoLimite()},
    });
}

// The printed view checks nothing beyond the dates; every other filter may be left empty.
bool TfrmImpCaixaSinteticoFilial::FiltrosValidos() { return DatasValidas(); }

void TfrmImpCaixaSinteticoFilial::ColetaMarcados() {
    // Takes a snapshot of the ticks that FiltroComum, Variaveis and MontaExcel read later, so it
    // must run before any query is written. Changes made in the branch, type and contract lists
    // after this point do not reach the run.
    idFilialAdm = ChavesClb(clbFilialAdm);
    idFilial = ChavesClb(clbFilial);
    idTipoFatura = ChavesClb(clbTipoFatura);
    idFilialContrato = ChavesClb(clbFilialContrato);
    // Entry 1 of the returned list is the text that gets printed. With nothing ticked the name is
    // left empty, which the headings turn into "all".
    nmTipoFatura = idTipoFatura.isEmpty() ? QString() : RetornaValoresCheckList(clbTipoFatura, 0).value(1);
    nmFilialContrato = idFilialContrato.isEmpty() ? QString() : RetornaValoresCheckList(clbFilialContrato, 0).value(1);
}

bool TfrmImpCaixaSinteticoFilial::ResumoFilialAdmVisivel() const {
    // Shared by the queries, the datasets and the pages, so the three cannot disagree about this
    // summary.
    return chkResumoFilialAdm->isChecked() || chkExibirApenasResumo->isChecked();
}

void TfrmImpCaixaSinteticoFilial::MontaConsultas() {
    // The ticks have to be read before any statement is written. All six queries are then emptied,
    // also those not needed this time, because the statements are built with add and would
    // otherwise follow the text of the previous run.
    ColetaMarcados();
    for (qrv::db::Query* q : {&QRY, &QryFilialAdm, &QryResumoFilial, &QryResumo, &qryResumoPorDia, &qryResumoPorDiaFilialBaixa}) {
        q->close();
        q->clear();
    }
    // Each test here is repeated in ConjuntosDeDados and AjustaRelatorio; change them together, or
    // the report gets a dataset whose query was not opened.
    if (!chkExibirApenasResumo->isChecked()) MontaQry();
    if (ResumoFilialAdmVisivel()) {
        MontaQryResumoFilialAdm();
        MontaQryResumoFilial();
    }
    if (chkResumoServico->isChecked()) MontaQryResumo();
    if (chkResumoPorDia->isChecked()) {
        MontaQryResumoPorDia();
        MontaQryResumoPorDiaFilialBaixa();
    }
}

// Returns text beginning with AND, so the caller's statement must already end in a WHERE, and must
// name the view F. colunaAdm is the column compared with the ticked administrative branches: the
// per-branch and service summaries pass the one of the write-off branch, the per-day ones the
// view's own. With no kind ticked, 10, 11 and 12 are asked for; with only 11 ticked, just 11. The
// annuities box further keeps only references starting with "00/".
QString TfrmImpCaixaSinteticoFilial::FiltroComum(qrv::db::Query& qry, const QString& colunaAdm) const {
    CondicoesDoFiltro f;
    // The period's rows are read through the payment date's index. The kinds are compared as a value
    // computed from the column ("+ 0"), which the embedded engine, without statistics of the data,
    // would otherwise take for the fewer rows and read every invoice of those kinds by their index.
    f.periodo(QStringLiteral("F.dtPago"), DataDoFiltro(EdtDtIni->text()), DataDoFiltro(EdtDtFim->text()), QStringLiteral("pago"))
        .chaves(QStringLiteral("F.idTipoFatura + 0"), idTipoFatura.isEmpty() ? QStringLiteral("10, 11, 12") : idTipoFatura,
                QStringLiteral("tipo"))
        .chaves(colunaAdm, idFilialAdm, QStringLiteral("adm"))
        .chaves(QStringLiteral("F.idFilialBaixa"), idFilial, QStringLiteral("filialBaixa"))
        .escolha(QStringLiteral("F.idEmpresaBaixa"), CmbEmpresas, QStringLiteral("empresa"))
        .escolha(QStringLiteral("F.idCoordenador"), CmbCoordenadores, QStringLiteral("coordenador"))
        .escolha(QStringLiteral("F.idFuncionario"), cbbFuncionario, QStringLiteral("funcionario"))
        .chaves(QStringLiteral("F.idFilialEmpresa"), idFilialContrato, QStringLiteral("filialContrato"));
    // The values go to the query passed in, so the returned text is valid only in that same query.
    qry.bind(f.parametros());
    // The view's rows are the invoices with a payment date, deleted ones too: the paid ones count.
    return QStringLiteral(" AND ") + qrv::registros::faturas::FaturaPaga(QStringLiteral("F")) + f.texto() +
           (chkAnuidades->isChecked() ? QStringLiteral(" AND F.cdReferencia LIKE '00/%'") : QString());
}

namespace {

// The join that follows the view: the view's rows of the period first (through the payment date's
// index), then their branch, which the embedded engine would otherwise read first, once per branch.
QString EmOrdem(const qrv::db::Query& qry) {
    // The spaces at both ends let callers put a table name directly after it, followed by its ON.
    return QLatin1Char(' ') + qrv::db::Dialect(qry.connection()).joinInOrder() + QLatin1Char(' ');
}

}  // namespace

// The inner SELECT counts by branch and service; the outer one can then add those counts over the
// branch with a window and give each service its share. A branch with 30 and 10 contracts prints
// 75 and 25.
void TfrmImpCaixaSinteticoFilial::MontaQry() {
    QRY.add(QStringLiteral("SELECT X.*, ") +
            percentualDoCaixaSintetico(QStringLiteral("X.QtdContratos"), QStringLiteral("SUM(X.QtdContratos) OVER (PARTITION BY X.nmFilial)")) +
            QStringLiteral(" AS prAtingido FROM ("));
    // DISTINCT counts a contract once per service however many of its invoices were paid, while
    // QtdFaturas counts each invoice. The LEFT JOIN keeps rows without a matching write-off
    // branch, but only while no administrative branch is ticked: the column is Null for them and
    // fails that condition.
    QRY.add(QStringLiteral("SELECT F.nmFilial, F.dsServicos, COUNT(DISTINCT F.ID) AS QtdContratos, ") + kSomasDoCaixaSintetico +
            QStringLiteral(" FROM vwCaixaSinteticoEmpresa F ") + EmOrdem(QRY) +
            QStringLiteral("tbgFilialAdministrativa FA ON FA.idFilialAdministrativa = F.idFilialAdministrativa "
                           "LEFT JOIN tbgFilial FI ON FI.idFilial = F.idFilialBaixa WHERE 1 = 1"));
    QRY.add(FiltroComum(QRY, QStringLiteral("FI.idFilialAdministrativa")));
    QRY.add(QStringLiteral("GROUP BY F.nmFilial, F.dsServicos, F.idFilialBaixa) X ORDER BY ") +
            qrv::db::nameOrder({QStringLiteral("X.nmFilial"), QStringLiteral("X.dsServicos")}));
    AbreConsulta(QRY);
}

void TfrmImpCaixaSinteticoFilial::MontaQryResumo() {
    // The empty OVER () makes the share one of all services together, not of a branch.
    QryResumo.add(QStringLiteral("SELECT X.*, ") +
                  percentualDoCaixaSintetico(QStringLiteral("X.QtdContratos"), QStringLiteral("SUM(X.QtdContratos) OVER ()")) +
                  QStringLiteral(" AS prAtingido FROM ("));
    // Counted afresh from the view instead of adding the figures of MontaQry: a contract paid for
    // the same service at two branches counts once here and once under each branch there.
    QryResumo.add(QStringLiteral("SELECT F.dsServicos, COUNT(DISTINCT F.ID) AS QtdContratos FROM vwCaixaSinteticoEmpresa F ") + EmOrdem(QryResumo) +
                  QStringLiteral("tbgFilialAdministrativa FA ON FA.idFilialAdministrativa = F.idFilialAdministrativa "
                                 "LEFT JOIN tbgFilial FI ON FI.idFilial = F.idFilialBaixa WHERE 1 = 1"));
    QryResumo.add(FiltroComum(QryResumo, QStringLiteral("FI.idFilialAdministrativa")));
    QryResumo.add(QStringLiteral("GROUP BY F.dsServicos) X ORDER BY ") + qrv::db::nameOrder(QStringLiteral("X.dsServicos")));
    AbreConsulta(QryResumo);
}

void TfrmImpCaixaSinteticoFilial::MontaQryResumoFilialAdm() {
    // The name grouped on is that of the view's own administrative branch, while the filter looks
    // at the administrative branch of the write-off branch.
    QryFilialAdm.add(QStringLiteral("SELECT FA.nmFilialAdministrativa, ") + kSomasDoCaixaSintetico +
                     QStringLiteral(" FROM vwCaixaSinteticoEmpresa F ") + EmOrdem(QryFilialAdm) +
                     QStringLiteral("tbgFilialAdministrativa FA ON FA.idFilialAdministrativa = F.idFilialAdministrativa "
                                    "LEFT JOIN tbgFilial FI ON FI.idFilial = F.idFilialBaixa WHERE 1 = 1"));
    QryFilialAdm.add(FiltroComum(QryFilialAdm, QStringLiteral("FI.idFilialAdministrativa")));
    QryFilialAdm.add(QStringLiteral("GROUP BY FA.nmFilialAdministrativa ORDER BY ") +
                     qrv::db::nameOrder(QStringLiteral("FA.nmFilialAdministrativa")));
    AbreConsulta(QryFilialAdm);
}

void TfrmImpCaixaSinteticoFilial::MontaQryResumoFilial() {
    // Here the administrative branch is reached through the write-off branch, so FI has to be
    // joined before FA. Rows without a matching write-off branch drop out of this summary.
    QryResumoFilial.add(QStringLiteral("SELECT FI.idFilial, FI.nmFilial, FA.idFilialAdministrativa, FA.nmFilialAdministrativa, ") +
                        kSomasDoCaixaSintetico +
                        QStringLiteral(" FROM vwCaixaSinteticoEmpresa F ") + EmOrdem(QryResumoFilial) +
                        QStringLiteral("tbgFilial FI ON FI.idFilial = F.idFilialBaixa "
                                       "INNER JOIN tbgFilialAdministrativa FA ON FA.idFilialAdministrativa = FI.idFilialAdministrativa "
                                       "WHERE 1 = 1"));
    QryResumoFilial.add(FiltroComum(QryResumoFilial, QStringLiteral("FA.idFilialAdministrativa")));
    // Sorting by administrative branch first keeps its branches together; the ids in the grouping
    // keep two branches of the same name apart.
    QryResumoFilial.add(QStringLiteral("GROUP BY FI.idFilial, FI.nmFilial, FA.idFilialAdministrativa, FA.nmFilialAdministrativa ORDER BY ") +
                        qrv::db::nameOrder({QStringLiteral("FA.nmFilialAdministrativa"), QStringLiteral("FI.nmFilial")}));
    AbreConsulta(QryResumoFilial);
}

void TfrmImpCaixaSinteticoFilial::MontaQryResumoPorDia() {
    // Every day of the period, also those without payments, however long the period.
    const qrv::db::Dialect d(qryResumoPorDia.connection());
    // The calendar supplies one row per day and the payments are joined to it. For days 1 to 3
    // with payments on 1 and 3, three rows come out and day 2 shows zeros through COALESCE.
    qryResumoPorDia.add(QStringLiteral("WITH RECURSIVE ") + d.dayCalendar(QStringLiteral("Dias"), QStringLiteral("diaIni"), QStringLiteral("diaFim")));
    qryResumoPorDia.add(QStringLiteral("SELECT ") + d.dayStart(QStringLiteral("D.dia")) +
                        QStringLiteral(" AS dtPagoDia, COALESCE(T.QtdFatura, 0) AS QtdFatura, COALESCE(T.TotalPago, 0) AS TotalPago, "
                                       "COALESCE(T.TotalFatura, 0) AS TotalFatura, COALESCE(T.TotalMulta, 0) AS TotalMulta, "
                                       "COALESCE(T.TotalJuros, 0) AS TotalJuros FROM Dias D LEFT JOIN ("));
    qryResumoPorDia.add(QStringLiteral("SELECT ") + d.dateOnly(QStringLiteral("F.dtPago")) + QStringLiteral(" AS dia, ") +
                        kTotaisDoDiaCaixaSintetico +
                        QStringLiteral(" FROM vwCaixaSinteticoEmpresa F ") + EmOrdem(qryResumoPorDia) +
                        QStringLiteral("tbgFilial FI ON FI.idFilial = F.idFilialBaixa WHERE 1 = 1"));
    // The filter belongs inside the subquery T. In the outer statement it would reject the days
    // without payments, whose joined columns are Null.
    qryResumoPorDia.add(FiltroComum(qryResumoPorDia, QStringLiteral("F.idFilialAdministrativa")));
    qryResumoPorDia.add(QStringLiteral("GROUP BY ") + d.dateOnly(QStringLiteral("F.dtPago")) +
                        QStringLiteral(") T ON T.dia = D.dia ORDER BY D.dia"));
    // These two bounds feed the calendar alone; the payments get theirs from FiltroComum. Both
    // read the same two fields, so the ranges coincide.
    qryResumoPorDia.bind(QStringLiteral("diaIni"), DataDoFiltro(EdtDtIni->text()));
    qryResumoPorDia.bind(QStringLiteral("diaFim"), DataDoFiltro(EdtDtFim->text()));
    AbreConsulta(qryResumoPorDia);
}

void TfrmImpCaixaSinteticoFilial::MontaQryResumoPorDiaFilialBaixa() {
    // Rows without a coordinator stay (under none), so the branches add up to the days.
    const qrv::db::Dialect d(qryResumoPorDiaFilialBaixa.connection());
    // No calendar here: a branch gets rows only for days on which it received something. dayStart
    // wraps the day so that it can be read back as a date and time, as in the per-day summary.
    qryResumoPorDiaFilialBaixa.add(QStringLiteral("SELECT FI.nmFilial, ") + d.dayStart(d.dateOnly(QStringLiteral("F.dtPago"))) +
                                   QStringLiteral(" AS dtPagoDia, ") + kTotaisDoDiaCaixaSintetico +
                                   QStringLiteral(" FROM vwCaixaSinteticoEmpresa F ") + EmOrdem(qryResumoPorDiaFilialBaixa) +
                                   QStringLiteral("tbgFilial FI ON FI.idFilial = F.idFilialBaixa WHERE 1 = 1"));
    qryResumoPorDiaFilialBaixa.add(FiltroComum(qryResumoPorDiaFilialBaixa, QStringLiteral("F.idFilialAdministrativa")));
    // The order by name and then day is what PastaDoCaixaPorDia relies on to open and close its
    // branch blocks.
    qryResumoPorDiaFilialBaixa.add(QStringLiteral("GROUP BY FI.nmFilial, ") + d.dateOnly(QStringLiteral("F.dtPago")) +
                                   QStringLiteral(" ORDER BY ") + qrv::db::nameOrder(QStringLiteral("FI.nmFilial")) + QStringLiteral(", ") +
                                   d.dateOnly(QStringLiteral("F.dtPago")));
    AbreConsulta(qryResumoPorDiaFilialBaixa);
}

QList<TfrmRelatorioPai::ConjuntoDeDados> TfrmImpCaixaSinteticoFilial::ConjuntosDeDados() const {
    QList<ConjuntoDeDados> r;
    // Hands over only queries that MontaConsultas opened, under the same tests. The pointers refer
    // to members of this window, which has to outlive their use.
    if (!chkExibirApenasResumo->isChecked()) r << ConjuntoDeDados{QStringLiteral("DatasetFilial"), &QRY};
    if (ResumoFilialAdmVisivel())
        r << ConjuntoDeDados{QStringLiteral("ResumoFilialAdm"), &QryFilialAdm} << ConjuntoDeDados{QStringLiteral("ResumoFilial"), &QryResumoFilial};
    if (chkResumoServico->isChecked()) r << ConjuntoDeDados{QStringLiteral("Resumo"), &QryResumo};
    if (chkResumoPorDia->isChecked())
        r << ConjuntoDeDados{QStringLiteral("ResumoPorDia"), &qryResumoPorDia}
          << ConjuntoDeDados{QStringLiteral("ResumoPorDiaFilialBaixa"), &qryResumoPorDiaFilialBaixa};
    return r;
}

QList<TfrmRelatorioPai::Variavel> TfrmImpCaixaSinteticoFilial::Variaveis() const {
    // The combo and date texts are read from the widgets when this is called, while the type and
    // branch names come from the last ColetaMarcados.
    return {{QStringLiteral("Coordenador"), QStringLiteral("Coordenador: ") + CmbCoordenadores->currentText()},
            {QStringLiteral("Empresa"), QStringLiteral("Empresa: ") + CmbEmpresas->currentText()},
            {QStringLiteral("Representante"), QStringLiteral("Funcionário: ") + cbbFuncionario->currentText()},
            {QStringLiteral("Periodo"), QStringLiteral("Mensalidades pagas entre ") + EdtDtIni->text() + QStringLiteral(" e ") + EdtDtFim->text()},
            {QStringLiteral("Mensalidades"),
             QStringLiteral("Mensalidades: ") + (nmTipoFatura.isEmpty() ? QStringLiteral("TODOS OS TIPOS") : nmTipoFatura)},
            {QStringLiteral("FilialContrato"),
             QStringLiteral("Filiais do Contrato: ") + (nmFilialContrato.isEmpty() ? QStringLiteral("TODAS AS FILIAIS") : nmFilialContrato)}};
}

void TfrmImpCaixaSinteticoFilial::AjustaRelatorio(qrv::report::Report& relatorio) {
    // The report pages by number from 1; the fourth stays as the layout has it.
    relatorio.setPageVisible(1, ResumoFilialAdmVisivel());
    // The numbers passed here count from 0, so the fourth page, left alone, is index 3. Each page
    // is hidden under the same condition that leaves its query closed.
    relatorio.setPageVisible(2, chkResumoServico->isChecked());
    relatorio.setPageVisible(0, !chkExibirApenasResumo->isChecked());
    relatorio.setPageVisible(4, chkResumoPorDia->isChecked());
}

// ---- The workbook -------------------------------------------------------------------------------

void TfrmImpCaixaSinteticoFilial::btnExcelClick() {
    // Only the per-day summary has a workbook, so its box must be ticked before anything else is
    // checked.
    if (!ValidaFiltros({{chkResumoPorDia->isChecked(), chkResumoPorDia,
                         QStringLiteral("Somente o Resumo Por Dia Pode Ser Exportado Pra Excel!")}}))
        return;
    // This path does not pass through FiltrosValidos, so the dates and the period limit are
    // checked here.
    if (!DatasValidas()) return;
    EsperaCarregando espera(TextoDeEspera());
    // Does for two queries what MontaConsultas does for six: read the ticks first, then empty the
    // statements left from an earlier run, since the builders only append.
    ColetaMarcados();
    for (qrv::db::Query* q : {&qryResumoPorDia, &qryResumoPorDiaFilialBaixa}) {
        q->close();
        q->clear();
    }
    MontaQryResumoPorDia();
    MontaQryResumoPorDiaFilialBaixa();
    MontaExcel();
}

void TfrmImpCaixaSinteticoFilial::MontaExcel() {
    // The fields are filled by position and are all texts, so two swapped values would still
    // compile and only show up in the wrong heading. Both per-day queries have to be open by now.
    const CabecalhoDoCaixaPorDia cab{EdtDtIni->text(),         EdtDtFim->text(), CmbCoordenadores->currentText(), CmbEmpresas->currentText(),
                                     cbbFuncionario->currentText(), nmTipoFatura,  nmFilialContrato};
    MostraPlanilhaDoRelatorio(PastaDoCaixaPorDia(qryResumoPorDia, qryResumoPorDiaFilialBaixa, cab), QStringLiteral("CaixaSinteticoPorDia"));
}
