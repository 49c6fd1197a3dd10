/*
 * Splits paid service amounts into two shares and shows them as a report or a workbook. The detail
 * query and the summaries by service, write-off branch and day share one FROM and WHERE text from
 * BaseDosServicosPagos, so they apply the same filters. FiltrosValidos must come first, as it
 * stores the ticked keys that text uses; MontaConsultas then rebuilds and opens the queries,
 * without the detail when chkApenasResumo is ticked. ConjuntosDeDados, AjustaRelatorio and
 * MontaExcel test the same box, and all of them have to agree on whether the detail is there.
 */
#include "reports/ufrmImpRepassePlanosTotais.h"

#include "ui_ufrmImpRepassePlanosTotais.h"

#include "app/GeralListas.h"
#include "app/uDM.h"
#include "app/windows/PlanilhaDeRelatorio.h"
#include "app/windows/RegistroDeJanelas.h"
#include "platform/core/ExceptionGuard.h"
#include "platform/core/Money.h"
#include "platform/db/Dialect.h"
#include "platform/db/NameSearch.h"
#include "platform/ui/GrupoDeOpcoes.h"
#include "reports/RepasseDoPlano.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <functional>

QRV_REGISTRA_JANELA(TfrmRepassePlanosTotal)

using namespace qrv::relatorios;
using namespace qrv::janelas;

namespace qrv::relatorios {

namespace {

// The cemetery's share and the plan organisation's of a service amount: unrounded for the sums,
// each rounded to cents on a detail row.
const QString kTulomDoRepasse = qrv::relatorios::SqlParteTulomSemArredondar(QStringLiteral("SF.vlServico"));
const QString kObrimDoRepasse = qrv::relatorios::SqlParteObrimSemArredondar(QStringLiteral("SF.vlServico"));
// Rounding row by row can drift from rounding a sum: three shares of 0.333 make 0.999, or 1.00,
// while three rows of 0.33 make 0.99. The detail rows may therefore add up to slightly more or
// less than the summaries.
const QString kTulomDaLinhaDoRepasse = qrv::relatorios::SqlParteTulom(QStringLiteral("SF.vlServico"));
const QString kObrimDaLinhaDoRepasse = qrv::relatorios::SqlParteObrim(QStringLiteral("SF.vlServico"));
// Built from the unrounded constants above, which are initialised in the order written; placed
// before them it would read them too early. The column names are those linhaDeResumo looks up.
const QString kSomasDoRepasse = QStringLiteral("SUM(SF.vlServico) AS vlServico, SUM(%1) AS vlTulom, SUM(%2) AS vlObrim, "
                                               "COUNT(F.idFatura) AS QtdFatura")
                                    .arg(kTulomDoRepasse, kObrimDoRepasse);

QVariant dinheiroDoRepasse(qrv::db::Query& q, const char* campo) { return QVariant::fromValue(q.asMoney(QLatin1String(campo))); }

// A sheet of the workbook: set-up, title, period, headers on row 4 and one row per query row from 5.
qrv::sheet::Planilha planilhaDoRepasse(qrv::db::Query& q, const QString& de, const QString& ate, const QStringList& cabecalho,
                                       const QList<ColunaDaPlanilha>& colunas,
                                       const std::function<QVariantList(qrv::db::Query&)>& linha) {
    qrv::sheet::Planilha p;
    ConfiguraPlanilhaExcel(p);
    TituloDaPlanilha(p, QStringLiteral("Planos Totais"), QStringLiteral("Adesões entre: ") + de + QStringLiteral(" a ") + ate);
    CabecalhoDaPlanilha(p, 4, cabecalho);
    // Rows start right under the header of row 4, and a query without rows leaves a sheet with its
    // title and headers. first() rewinds, so a query already read can be written.
    int n = 5;
    for (q.first(); !q.eof(); q.next()) LinhaDaPlanilha(p, n++, linha(q), colunas);
    p.ajustaLarguraDasColunas();
    return p;
}

}  // namespace

// `relatorio` may be null, which leaves out the detail sheet; the other three queries are required
// and must be open.
qrv::sheet::PastaDeTrabalho PastaDoRepasse(qrv::db::Query& resumoFilialBaixa, qrv::db::Query& resumo, qrv::db::Query& resumoDia,
                                           qrv::db::Query* relatorio, const QString& de, const QString& ate) {
    using C = ColunaDaPlanilha;
    // Headers, kinds and values are matched by position. These five kinds serve both the branch
    // and the service summary, whose rows hold a name, three amounts and a count.
    const QList<C> resumos{C::Valor, C::Dinheiro, C::Dinheiro, C::Dinheiro, C::Valor};
    const auto linhaDeResumo = [](const char* nome) {
        // Captures the pointer, not the text, which is enough because the names passed are string
        // literals that live for the whole program.
        return [nome](qrv::db::Query& q) -> QVariantList {
            return {q.asString(QLatin1String(nome)), dinheiroDoRepasse(q, "vlServico"), dinheiroDoRepasse(q, "vlTulom"),
                    dinheiroDoRepasse(q, "vlObrim"), q.asInteger(QStringLiteral("QtdFatura"))};
        };
    };
    QList<qrv::sheet::Planilha> folhas;
    folhas << planilhaDoRepasse(resumoFilialBaixa, de, ate,
                                {"Filial", "Valor Serviço", "Valor TULOM", "Valor OBRIM", "Qtd. Fatura"}, resumos, linhaDeResumo("nmFilial"));
    folhas << planilhaDoRepasse(resumo, de, ate, {"Serviço", "Valor Serviço", "Valor TULOM", "Valor OBRIM", "Qtd. Fatura"}, resumos,
                                linhaDeResumo("dsServico"));
    // Here the count stands before the money, so this sheet has its own kinds.
    folhas << planilhaDoRepasse(resumoDia, de, ate, {"Data", "Qtd. Fatura", "Total Pago"}, {C::Valor, C::Valor, C::Dinheiro},
                                [](qrv::db::Query& q) -> QVariantList {
                                    return {q.asDateTime(QStringLiteral("dtPagoDia")).date(), q.asInteger(QStringLiteral("QtdFatura")),
                                            dinheiroDoRepasse(q, "TotalPago")};
                                });
    if (relatorio)
        folhas << planilhaDoRepasse(*relatorio, de, ate,
                                    {"Filial", "Referêcnia", "Contrato", "Pessoa", "Pagamento", "Valor Serviço", "Serviço", "Valor TULOM",
                                     "Valor OBRIM"},
                                    {C::Valor, C::Texto, C::Valor, C::Valor, C::Valor, C::Dinheiro, C::Valor, C::Dinheiro, C::Dinheiro},
                                    [](qrv::db::Query& q) -> QVariantList {
                                        return {q.asString(QStringLiteral("nmFilial")), q.asString(QStringLiteral("cdReferencia")),
                                                q.value(QStringLiteral("cdContrato")), q.asString(QStringLiteral("nmPessoa")),
                                                q.asDateTime(QStringLiteral("dtPago")).date(), dinheiroDoRepasse(q, "vlServico"),
                                                q.asString(QStringLiteral("dsServico")), dinheiroDoRepasse(q, "vlTulom"),
                                                dinheiroDoRepasse(q, "vlObrim")};
                                    });
    // Excel inserted each added sheet before the active one: the last written comes first.
    qrv::sheet::PastaDeTrabalho pasta;
    // With four sheets the order is Planilha4, Planilha3, Planilha2, Planilha1, so the detail
    // comes first; without the detail it is the day sheet, Planilha3.
    for (int i = static_cast<int>(folhas.size()) - 1; i >= 0; --i) {
        const QString nome = QStringLiteral("Planilha%1").arg(i + 1);
        qrv::sheet::Planilha& p = pasta.adicionaPlanilha(nome);
        p = folhas[i];
        // The assignment replaced the whole sheet, so the name is set again.
        p.defineNome(nome);
    }
    return pasta;
}

}  // namespace qrv::relatorios

TfrmRepassePlanosTotal::TfrmRepassePlanosTotal(QWidget* parent)
    : TfrmRelatorioPai(parent),
      qryRelatorio(DM->ADOConnection1),
      qryResumo(DM->ADOConnection1),
      qryResumoFilialBaixa(DM->ADOConnection1),
      qryResumoDia(DM->ADOConnection1),
      ui(std::make_unique<Ui::TfrmRepassePlanosTotal>()) {
    ui->setupUi(this);
    EdtDtIni = ui->EdtDtIni;
    EdtDtFim = ui->EdtDtFim;
    clbFilial = ui->clbFilial;
    ChkFilial = ui->ChkFilial;
    clbServicos = ui->clbServicos;
    chkTodosServicos = ui->chkTodosServicos;
    RgTipoFatura = ui->RgTipoFatura;
    chkApenasResumo = ui->chkApenasResumo;
    btnVisualiza = ui->btnVisualiza;
    btnExcel = ui->btnExcel;
    DefineDatasPadrao(TipoDeDatas::HojeDoLogin, EdtDtIni, EdtDtFim);
    LigaMarcarTodos(ChkFilial, clbFilial);
    LigaMarcarTodos(chkTodosServicos, clbServicos);
    LigaVisualiza(btnVisualiza);
    connect(btnExcel, &QPushButton::clicked, this, qrv::guarded([this] { btnExcelClick(); }));
}

TfrmRepassePlanosTotal::~TfrmRepassePlanosTotal() = default;

void TfrmRepassePlanosTotal::MontaFiltros() {
    MontaFiliais();
    MontaServicos();
}

void TfrmRepassePlanosTotal::MontaFiliais() {
    qrv::db::Query q(DM->ADOConnection1);
    q.setSql(QStringLiteral("SELECT idFilial, nmFilial FROM tbgFilial ORDER BY ") + qrv::db::nameOrder(QStringLiteral("nmFilial")));
    MontaClb(QStringLiteral("idFilial"), QStringLiteral("nmFilial"), clbFilial, q, true, true);
    // The list was just refilled, so its items take the state of the tick-all box and the two
    // agree.
    for (int i = 0; i < clbFilial->count(); ++i) clbFilial->item(i)->setCheckState(ChkFilial->checkState());
}

void TfrmRepassePlanosTotal::MontaServicos() { MontaClbServicosDoCemiterio(clbServicos); }

// Also stores the keys of the ticked branches and services, which BaseDosServicosPagos reads
// later. On an invalid date it returns before that, and the earlier keys remain.
bool TfrmRepassePlanosTotal::FiltrosValidos() {
    if (!ValidaFiltros({DataObrigatoria(EdtDtIni, QStringLiteral("A Data Inicial digitada é inválida!")),
                        DataObrigatoria(EdtDtFim, QStringLiteral("A Data Final digitada é inválida!"))}))
        return false;
    idFilial = ChavesClb(clbFilial);
    idServico = ChavesClb(clbServicos);
    return true;
}

void TfrmRepassePlanosTotal::MontaConsultas() {
    // The builders append with add, so the old text must go first. The detail query is emptied
    // even when it is not rebuilt, so that no rows of an earlier run stay in it.
    for (qrv::db::Query* q : {&qryRelatorio, &qryResumo, &qryResumoFilialBaixa, &qryResumoDia}) {
        q->close();
        q->clear();
    }
    if (!chkApenasResumo->isChecked()) MontaRelatorio();
    MontaResumo();
    MontaResumoFilialBaixa();
    MontaResumoPorDia();
}

// Returns the text from FROM to the end of the WHERE and, as a side effect, binds its filter
// values on `qry`, so the text must go into that same query. The leading space lets callers glue
// it to a SELECT list. A row is one service line, so an invoice with two matching services gives
// two rows. The branch filter tests where the invoice was written off, while FI is the branch of
// the contract.
QString TfrmRepassePlanosTotal::BaseDosServicosPagos(qrv::db::Query& qry) const {
    CondicoesDoFiltro f;
    f.periodo(QStringLiteral("F.dtPago"), DataDoFiltro(EdtDtIni->text()), DataDoFiltro(EdtDtFim->text()), QStringLiteral("pago"))
        .chaves(QStringLiteral("F.idFilialBaixa"), idFilial, QStringLiteral("filialBaixa"))
        .chaves(QStringLiteral("S.idServico"), idServico, QStringLiteral("servico"));
    // Indexed by the checked option: 1 keeps type 2 and 2 keeps type 14. Option 0, or an index
    // outside the table, adds no condition.
    static const char* const tipos[] = {"", " AND F.idTipoFatura = 2", " AND F.idTipoFatura = 14"};
    const int tipo = qrv::ui::opcaoMarcada(*RgTipoFatura);
    qry.bind(f.parametros());
    return QStringLiteral(
               " FROM cntFatura F INNER JOIN cntServicoFatura SF ON SF.idFatura = F.idFatura "
               "INNER JOIN cntServico S ON S.idServico = SF.idServico INNER JOIN cntContrato C ON C.idContrato = F.idContrato "
               "INNER JOIN tbgPessoa P ON P.idPessoa = C.idPessoa INNER JOIN tbgFilial FI ON FI.idFilial = C.idFilial "
               "WHERE S.flQuorvanel = 1 AND F.flExcluida = 0 AND F.vlPago > 0") +
           f.texto() + (tipo > 0 && tipo < 3 ? QString::fromLatin1(tipos[tipo]) : QString());
}

void TfrmRepassePlanosTotal::MontaRelatorio() {
    // Uses the shares rounded per row. nmFilial is the contract's branch here, unlike in
    // MontaResumoFilialBaixa.
    qryRelatorio.add(QStringLiteral("SELECT FI.nmFilial, F.cdReferencia, C.cdContrato, P.nmPessoa, F.dtPago, SF.vlServico, S.dsServico, ") +
                     kTulomDaLinhaDoRepasse + QStringLiteral(" AS vlTulom, ") + kObrimDaLinhaDoRepasse + QStringLiteral(" AS vlObrim"));
    qryRelatorio.add(BaseDosServicosPagos(qryRelatorio));
    qryRelatorio.add(QStringLiteral("ORDER BY ") + qrv::db::nameOrder({QStringLiteral("FI.nmFilial"), QStringLiteral("S.dsServico")}) +
                     QStringLiteral(", F.dtPago"));
    AbreConsulta(qryRelatorio);
}

void TfrmRepassePlanosTotal::MontaResumo() {
    qryResumo.add(QStringLiteral("SELECT S.dsServico, ") + kSomasDoRepasse);
    qryResumo.add(BaseDosServicosPagos(qryResumo));
    // Grouping is by description, so services with the same text share a row.
    qryResumo.add(QStringLiteral("GROUP BY S.dsServico ORDER BY ") + qrv::db::nameOrder(QStringLiteral("S.dsServico")));
    AbreConsulta(qryResumo);
}

void TfrmRepassePlanosTotal::MontaResumoFilialBaixa() {
    // The base joined further to the branch where each invoice was written off.
    QString base = BaseDosServicosPagos(qryResumoFilialBaixa);
    // The join has to stand before the WHERE, so it is put in by text replacement. replace changes
    // every match, so the base must contain " WHERE ", with both spaces, exactly once.
    base.replace(QStringLiteral(" WHERE "), QStringLiteral(" INNER JOIN tbgFilial FB ON FB.idFilial = F.idFilialBaixa WHERE "));
    qryResumoFilialBaixa.add(QStringLiteral("SELECT FB.nmFilial, ") + kSomasDoRepasse + base);
    qryResumoFilialBaixa.add(QStringLiteral("GROUP BY FB.nmFilial ORDER BY ") + qrv::db::nameOrder(QStringLiteral("FB.nmFilial")));
    AbreConsulta(qryResumoFilialBaixa);
}

void TfrmRepassePlanosTotal::MontaResumoPorDia() {
    // Every day of the period, also those without payments; the amount is the cemetery's share.
    const qrv::db::Dialect d(qryResumoDia.connection());
    qryResumoDia.add(QStringLiteral("WITH RECURSIVE ") + d.dayCalendar(QStringLiteral("Dias"), QStringLiteral("diaIni"), QStringLiteral("diaFim")));
    // The filters sit inside the subquery T and the calendar stays outside it, so a day without
    // payments survives with NULLs that COALESCE turns into zeros. For a three-day period with two
    // paid service lines on the second day, the counts are 0, 2, 0.
    qryResumoDia.add(QStringLiteral("SELECT ") + d.dayStart(QStringLiteral("D.dia")) +
                     QStringLiteral(" AS dtPagoDia, COALESCE(T.QtdFatura, 0) AS QtdFatura, COALESCE(T.TotalPago, 0) AS TotalPago "
                                    "FROM Dias D LEFT JOIN ("));
    // The time of day is cut off here and in the GROUP BY alike, so payments made at different
    // hours of one day meet in one row that can match D.dia.
    qryResumoDia.add(QStringLiteral("SELECT ") + d.dateOnly(QStringLiteral("F.dtPago")) + QStringLiteral(" AS dia, COUNT(F.idFatura) AS QtdFatura, SUM(") +
                     kTulomDoRepasse + QStringLiteral(") AS TotalPago") + BaseDosServicosPagos(qryResumoDia));
    qryResumoDia.add(QStringLiteral("GROUP BY ") + d.dateOnly(QStringLiteral("F.dtPago")) + QStringLiteral(") T ON T.dia = D.dia ORDER BY D.dia"));
    // The calendar needs its own bounds, although the base already binds the same dates for
    // F.dtPago.
    qryResumoDia.bind(QStringLiteral("diaIni"), DataDoFiltro(EdtDtIni->text()));
    qryResumoDia.bind(QStringLiteral("diaFim"), DataDoFiltro(EdtDtFim->text()));
    AbreConsulta(qryResumoDia);
}

QList<TfrmRelatorioPai::ConjuntoDeDados> TfrmRepassePlanosTotal::ConjuntosDeDados() const {
    QList<ConjuntoDeDados> r;
    if (!chkApenasResumo->isChecked()) r << ConjuntoDeDados{QStringLiteral("Relatorio"), &qryRelatorio};
    r << ConjuntoDeDados{QStringLiteral("Resumo"), &qryResumo} << ConjuntoDeDados{QStringLiteral("ResumoFilialBaixa"), &qryResumoFilialBaixa}
      << ConjuntoDeDados{QStringLiteral("ResumoDia"), &qryResumoDia};
    return r;
}

QList<TfrmRelatorioPai::Variavel> TfrmRepassePlanosTotal::Variaveis() const {
    return {{QStringLiteral("Periodo"), QStringLiteral("Período: ") + EdtDtIni->text() + QStringLiteral(" a ") + EdtDtFim->text()}};
}

void TfrmRepassePlanosTotal::AjustaRelatorio(qrv::report::Report& relatorio) {
    // In this case ConjuntosDeDados supplies no "Relatorio" set, so the page is hidden along with
    // it.
    if (chkApenasResumo->isChecked()) relatorio.setPageVisible(QStringLiteral("Page1"), false);
}

// The order matters: MontaConsultas relies on the keys stored by FiltrosValidos, and MontaExcel
// reads the queries it opened. `espera` lives until the function returns, so it spans the writing
// of the workbook.
void TfrmRepassePlanosTotal::btnExcelClick() {
    if (!FiltrosValidos()) return;
    MontaConsultas();
    EsperaCarregando espera(QStringLiteral("Gerando visualização...\nAguarde..."));
    MontaExcel();
}

void TfrmRepassePlanosTotal::MontaExcel() {
    MostraPlanilhaDoRelatorio(PastaDoRepasse(qryResumoFilialBaixa, qryResumo, qryResumoDia,
                                             chkApenasResumo->isChecked() ? nullptr : &qryRelatorio, EdtDtIni->text(), EdtDtFim->text()),
                              QStringLiteral("RepassePlanosTotais"));
}
