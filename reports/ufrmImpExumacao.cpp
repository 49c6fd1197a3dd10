/*
 * Selects burial-ground events by period and other filters and presents them as a detailed list,
 * as counts per type, as concluded against not concluded, and as a table of months, or exports the
 * list to a spreadsheet. The queries share Base, which supplies the FROM and WHERE text and binds
 * the filter values. Base reads keys kept in members, so ColetaChaves has to run before a query is
 * built. MontaConsultas opens the queries the chosen type needs; ConjuntosDeDados and
 * AjustaRelatorio then hand the results to the report and show the matching pages. The export
 * takes a shorter path, through MontaRelatorio and MontaPlanilha.
 */
#include "reports/ufrmImpExumacao.h"

#include "ui_ufrmImpExumacao.h"

#include "app/GeralListas.h"
#include "app/Mensagens.h"
#include "app/uDM.h"
#include "app/windows/PlanilhaDeRelatorio.h"
#include "app/windows/RegistroDeJanelas.h"
#include "contracts/PrazoDaExumacao.h"
#include "platform/core/ExceptionGuard.h"
#include "platform/db/Dialect.h"
#include "platform/db/NameSearch.h"
#include "platform/report/Report.h"
#include "reports/ListasDeEventos.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMap>
#include <QPushButton>
#include <QRadioButton>

using namespace qrv::janelas;

QRV_REGISTRA_JANELA(TfrmImpExumacao)

namespace {

// The report types, in the order of the radio group.
enum TipoRelatorioEventos { EventosTodos, EventosAnalitico, EventosResumo, EventosConcluidos, EventosMensal };

const QString kDataInvalidaEventos = QStringLiteral("A Data Digitada é inválida!");

// Months of the month table's columns, "1" to "12".
QStringList camposDoResumoMensal() {
    // Gives 14 columns: the type, "1" to "12" and the total. The rows added in MontaResumoMensal
    // are positional and must keep this order.
    QStringList campos{QStringLiteral("nmTipoEvento")};
    for (int m = 1; m <= 12; ++m) campos << QString::number(m);
    return campos << QStringLiteral("Total");
}

// Fills a combo with key and text, sorted by name, under a first entry that stands for "all".
// `condicao` is joined directly to the table name, so it has to bring its own leading space and
// WHERE. The names go into the SQL as plain text and must be constants of the code, as they are in
// the calls below.
void preencheCbbEventos(QComboBox* cbb, const QString& primeiro, const QString& tabela, const QString& chave, const QString& texto,
                        const QString& condicao = {}) {
    qrv::db::Query q(DM->ADOConnection1);
    q.setSql(QStringLiteral("SELECT %1, %2 FROM %3%4 ORDER BY ").arg(chave, texto, tabela, condicao) + qrv::db::nameOrder(texto));
    MontaCbb(primeiro, chave, texto, cbb, q, true);
}

}  // namespace

// The four queries take their connection from DM in the initialiser list, so DM has to exist
// before the window is created.
TfrmImpExumacao::TfrmImpExumacao(QWidget* parent)
    : TfrmRelatorioPai(parent),
      qryRelatorio(DM->ADOConnection1),
      qryResumo(DM->ADOConnection1),
      qryResumoEventoConcluidoNaoConcluido(DM->ADOConnection1),
      qryResumoMensal(DM->ADOConnection1),
      ui(std::make_unique<Ui::TfrmImpExumacao>()) {
    ui->setupUi(this);
    clbFilial = ui->clbFilial;
    cbbPlano = ui->cbbPlano;
    cbbTipo = ui->cbbTipo;
    edtDe = ui->edtDe;
    edtFim = ui->edtFim;
    cbbFuneraria = ui->cbbFuneraria;
    cbbServico = ui->cbbServico;
    clbEventos = ui->clbEventos;
    ChbMarcaDesmarca = ui->ChbMarcaDesmarca;
    clbTipoSepultamento = ui->clbTipoSepultamento;
    chkTipoSepultamento = ui->chkTipoSepultamento;
    chkInfor = ui->chkInfor;
    chkCertidao = ui->chkCertidao;
    rgTipoRelatorio = ui->rgTipoRelatorio;
    rbTodos = ui->rbTodos;
    rbAnalitico = ui->rbAnalitico;
    rbResumo = ui->rbResumo;
    rbConcluidas = ui->rbConcluidas;
    rbResumoMensal = ui->rbResumoMensal;
    btnVisualiza = ui->btnVisualiza;
    btnExportaExcel = ui->btnExportaExcel;
    DefineDatasPadrao(TipoDeDatas::HojeDoLogin, edtDe, edtFim);
    LigaMarcarTodos(ChbMarcaDesmarca, clbEventos);
    LigaMarcarTodos(chkTipoSepultamento, clbTipoSepultamento);
    LigaVisualiza(btnVisualiza);
    connect(btnExportaExcel, &QPushButton::clicked, this, qrv::guarded([this] { btnExportaExcelClick(); }));
}

TfrmImpExumacao::~TfrmImpExumacao() = default;

void TfrmImpExumacao::MontaFiltros() {
    MontaFiliaisDoRamo(clbFilial);
    MontaPlano();
    MontaTipo();
    MontaTipoEvento();
    MontaFunerariaPrestadora();
    MontaServicos();
    MontaTipoSepultamento();
}

void TfrmImpExumacao::MontaPlano() {
    preencheCbbEventos(cbbPlano, QStringLiteral("-- TODOS OS PLANOS --"), QStringLiteral("qrvPlanoManutencao"),
                       QStringLiteral("idPlanoManutencao"), QStringLiteral("nmPlanoManutencao"));
}

void TfrmImpExumacao::MontaTipo() {
    preencheCbbEventos(cbbTipo, QStringLiteral("-- TODOS OS TIPOS --"), QStringLiteral("qrvTipoContrato"), QStringLiteral("idTipoContrato"),
                       QStringLiteral("nmTipoContrato"));
}

void TfrmImpExumacao::MontaTipoEvento() { qrv::relatorios::MontaTiposDeEvento(clbEventos); }

void TfrmImpExumacao::MontaFunerariaPrestadora() {
    qrv::relatorios::MontaFunerariasPrestadoras(cbbFuneraria, QStringLiteral("-- TODOS AS FUNERARIAS PRESTADORA --"));
}

void TfrmImpExumacao::MontaServicos() {
    // The condition limits the combo to services with flQuorvanel = 1; the other services cannot
    // be chosen as a filter.
    preencheCbbEventos(cbbServico, QStringLiteral("-- TODOS OS SERVIÇOS --"), QStringLiteral("cntServico"), QStringLiteral("idServico"),
                       QStringLiteral("dsServico"), QStringLiteral(" WHERE flQuorvanel = 1"));
}

void TfrmImpExumacao::MontaTipoSepultamento() {
    qrv::db::Query q(DM->ADOConnection1);
    q.setSql(QStringLiteral("SELECT idTipoSepultamento, dsTipoSepultamento FROM qrvTipoSepultamento ORDER BY ") +
             qrv::db::nameOrder(QStringLiteral("dsTipoSepultamento")));
    MontaClb(QStringLiteral("idTipoSepultamento"), QStringLiteral("dsTipoSepultamento"), clbTipoSepultamento, q, true, true);
}

// Both dates are mandatory and share one message. Base turns both texts into the limits of the
// period, so this check belongs before the queries.
bool TfrmImpExumacao::FiltrosValidos() {
    return ValidaFiltros({DataObrigatoria(edtFim, kDataInvalidaEventos), DataObrigatoria(edtDe, kDataInvalidaEventos)});
}

// With none of the four specific buttons checked the answer is EventosTodos, so rbTodos itself
// need not be read.
int TfrmImpExumacao::TipoDeRelatorio() const {
    if (rbAnalitico->isChecked()) return EventosAnalitico;
    if (rbResumo->isChecked()) return EventosResumo;
    if (rbConcluidas->isChecked()) return EventosConcluidos;
    if (rbResumoMensal->isChecked()) return EventosMensal;
    return EventosTodos;
}

// Copies the checked items into members, which Base, the captions and the spreadsheet then use. A
// later change in the lists has no effect until this runs again. The second entry of the branch
// list's result holds the names for the captions; value(1) gives an empty text if it is absent.
void TfrmImpExumacao::ColetaChaves() {
    m_nomesFiliais = RetornaValoresCheckList(clbFilial, 0).value(1);
    idTipoSepultamento = ChavesClb(clbTipoSepultamento);
    idFilial = ChavesClb(clbFilial);
    Eventos = ChavesClb(clbEventos);
}

void TfrmImpExumacao::MontaConsultas() {
    ColetaChaves();
    // All four are closed first because ConjuntosDeDados takes an open query as one that belongs
    // to this run. After a run with all types followed by one with the summary alone, the old
    // detailed list would otherwise still be handed to the report.
    for (qrv::db::Query* q : {&qryRelatorio, &qryResumo, &qryResumoEventoConcluidoNaoConcluido, &qryResumoMensal}) q->close();
    ResumoMensal.reset();
    const int tipo = TipoDeRelatorio();
    // EventosTodos runs all four builders, the other types one each. AjustaRelatorio repeats these
    // conditions for the pages, so the two places must change together.
    if (tipo == EventosTodos || tipo == EventosAnalitico) MontaRelatorio();
    if (tipo == EventosTodos || tipo == EventosResumo) MontaResumo();
    if (tipo == EventosTodos || tipo == EventosConcluidos) MontaResumoEventosConcluidoNaoConcluido();
    if (tipo == EventosTodos || tipo == EventosMensal) MontaResumoMensal();
}

// SQL text for the date from which exhumation is allowed, made from the event's date and the
// waiting days of its place. The list prints it as dtPermitido and Base compares it with the
// clock, so the printed date and the filter follow one rule.
QString TfrmImpExumacao::LimiteDaExumacaoDoEvento() {
    return qrv::contratos::LimiteDaExumacaoSql(QStringLiteral("V.dtEvento"), QStringLiteral("L.nnQtdDiasExumacao"));
}

// Returns the text from FROM to the end of WHERE and binds its values on `qry` itself, so each
// query needs its own call. The WHERE opens with a fixed condition, which lets each filter, and
// the caller too, append " AND ...". One row per event also keeps COUNT(*) and the sums of the
// summaries right.
QString TfrmImpExumacao::Base(qrv::db::Query& qry) const {
    CondicoesDoFiltro filtros;
    filtros.periodo(QStringLiteral("V.dtEvento"), DataDoFiltro(edtDe->text()), DataDoFiltro(edtFim->text()), QStringLiteral("evento"))
        .chaves(QStringLiteral("TE.idTipoEvento"), Eventos, QStringLiteral("tipoEvento"))
        .chaves(QStringLiteral("C.idFilial"), idFilial, QStringLiteral("filial"))
        .escolha(QStringLiteral("V.idFunerariaPrestadora"), cbbFuneraria, QStringLiteral("funeraria"))
        .escolha(QStringLiteral("C.idPlanoManutencao"), cbbPlano, QStringLiteral("plano"))
        .escolha(QStringLiteral("C.idTipoContrato"), cbbTipo, QStringLiteral("tipoContrato"));
    QString texto = filtros.texto();
    QVariantMap valores = filtros.parametros();
    // Entry 0 is "all services". The service is tested with IN rather than a join, so a contract
    // that holds it twice still gives one row per event. An event whose contract has no plan
    // contract has CO empty and drops out once a service is chosen.
    if (cbbServico->currentIndex() > 0) {
        texto += QStringLiteral(" AND CO.idContrato IN (SELECT SC.idContrato FROM cntServicoContrato SC "
                                "JOIN cntServico S ON S.idServico = SC.idServico WHERE S.idServico = :servico)");
        valores.insert(QStringLiteral("servico"), CbbChave(cbbServico));
    }
    // This condition tests the deceased, who is left joined: when it is applied, events without a
    // deceased fail it, since their type of burial is null. Its parameter name must differ from
    // those already in `valores`, because the merge would overwrite an equal one.
    CondicoesDoFiltro sepultamento;
    sepultamento.chaves(QStringLiteral("F.idTipoSepultamento"), idTipoSepultamento, QStringLiteral("tipoSepultamento"));
    texto += sepultamento.texto();
    valores.insert(sepultamento.parametros());
    // Released for exhumation: the wait after the event (the place's days, else five years) is over on
    // the server's clock, and no exhumation of the same deceased on the contract came after it.
    if (chkInfor->isChecked()) {
        // The expression is used twice and refers to V and L, the outer event and its place, so
        // the subquery compares V2 with the limit of the outer event. An event without a deceased
        // matches no V2, as null equals nothing, and is kept once its wait is over.
        const QString limite = LimiteDaExumacaoDoEvento();
        texto += QStringLiteral(" AND ") + limite + QStringLiteral(" <= GETDATE() AND NOT EXISTS (SELECT 1 FROM qrvEvento V2 "
                                "WHERE V2.idContrato = V.idContrato AND V2.idFalecido = V.idFalecido AND V2.idTipoEvento IN (2, 5, 8) "
                                "AND V2.dtEvento > ") + limite + QStringLiteral(")");
    }
    // Also true for events without a deceased, whose F columns are all null; they stay in the list
    // under this filter.
    if (chkCertidao->isChecked()) texto += QStringLiteral(" AND F.cdCertidaoObito IS NULL");
    qry.bind(valores);
    // One row per event: its plot is its drawer's; a contract without plot is left out. What the
    // contract may lack (its type, plan, branch, holder or street) leaves those columns empty and the
    // event listed.
    return QStringLiteral("FROM qrvEvento V "
                          "LEFT JOIN qrvFalecido F ON F.idFalecido = V.idFalecido "
                          "LEFT JOIN qrvMembroCorpo MC ON MC.idMembroCorpo = V.idMembroCorpo "
                          "JOIN qrvContrato C ON C.idContrato = V.idContrato "
                          "LEFT JOIN cntContrato CO ON CO.idContrato = C.idContratoPlano "
                          "LEFT JOIN qrvTipoContrato TC ON TC.idTipoContrato = C.idTipoContrato "
                          "LEFT JOIN qrvPlanoManutencao P ON P.idPlanoManutencao = C.idPlanoManutencao "
                          "LEFT JOIN tbgFilial FI ON FI.idFilial = C.idFilial "
                          "LEFT JOIN tbgPessoa PE ON PE.idPessoa = C.idPessoa "
                          "LEFT JOIN qrvLocal L ON L.idLocal = C.idLocal "
                          "JOIN qrvGaveta G ON G.idGaveta = V.idGaveta "
                          "JOIN vwJazigo J ON J.idJazigo = G.idJazigo "
                          "JOIN qrvTipoEvento TE ON TE.idTipoEvento = V.idTipoEvento "
                          "LEFT JOIN vwEndereco E ON E.idLogradouro = C.idLogradouro "
                          "WHERE EXISTS (SELECT 1 FROM vwJazigo JC WHERE JC.idContrato = C.idContrato)") +
           texto;
}

// Opens the detailed list, one row per event, used by the "Analitico" page and by the spreadsheet.
// Base reads the keys in the members, so ColetaChaves comes first.
void TfrmImpExumacao::MontaRelatorio() {
    const qrv::db::Dialect dialeto(qryRelatorio.connection());
    // The type as shown. An event of type 2 with flDesocupaGaveta = 0 reads "Exumação Não
    // Concluída"; with 1 it keeps the name of its type. Type 5 works likewise with its own text,
    // and other types keep their name whatever the flag.
    const QString tipo = QStringLiteral(
        "CASE WHEN V.flDesocupaGaveta = 0 AND TE.idTipoEvento = 2 THEN 'Exumação Não Concluída' "
        "WHEN V.flDesocupaGaveta = 0 AND TE.idTipoEvento = 5 THEN 'Exumação de Membro Não Concluída' ELSE TE.nmTipoEvento END");
    // In SQL a null operand makes the whole || result null. That is why the house number goes
    // through COALESCE: without it, an address lacking the number would lose its street as well.
    // An event without a deceased takes its name from the body member and is marked with Membro =
    // 1.
    qryRelatorio.clear();
    qryRelatorio.add(QStringLiteral("SELECT C.idContrato, C.cdContrato, TC.nmTipoContrato, P.nmPlanoManutencao, "
                                    "CASE WHEN V.idFalecido IS NULL THEN MC.nmPessoa || ' - ' || MC.nmMembros ELSE F.nmFalecido END AS nmFalecido, ") +
                     dialeto.dateText(QStringLiteral("V.dtEvento")) + QStringLiteral(" AS dtEvento, ") +
                     dialeto.dateText(LimiteDaExumacaoDoEvento()) +
                     QStringLiteral(" AS dtPermitido, "
                                    "'Cód. ' || RTRIM(J.cdJazigo) || ' -  Q.: ' || RTRIM(J.cdQuadra) || ' - S.: ' || RTRIM(J.cdSetor) || "
                                    "' - G.: ' || G.cdGaveta AS cdJazigo, "
                                    "COALESCE(RTRIM(F.cdLivroObito), 'PENDENTE') AS cdLivroObito, "
                                    "COALESCE(RTRIM(F.cdCertidaoObito), 'PENDENTE') AS cdCertidaoObito, "
                                    "COALESCE(RTRIM(F.nnFolhaLivroObito), 'PENDENTE') AS nnFolhaLivroObito, FI.nmFilial, ") +
                     tipo +
                     QStringLiteral(" AS nmTipoEvento, E.nmLogradouro || ', ' || COALESCE(C.nnEndereco, '') AS nmLogradouro, E.nmBairro, "
                                    "E.nmCidade || '-' || E.sgEstado AS nmCidade, PE.cdTelefones, "
                                    "CASE WHEN V.idFalecido IS NULL THEN 1 ELSE 0 END AS Membro, PE.nmPessoa, CO.cdContrato AS ContratoPlano"));
    // The order that follows puts branch first, then shown type, then date, with idEvento settling
    // equal dates. MontaPlanilha finds its groups by comparing neighbouring rows, so another order
    // would repeat headings and split the branch totals.
    qryRelatorio.add(Base(qryRelatorio));
    // The types as shown, so that the not concluded exhumations form their own group.
    qryRelatorio.add(QStringLiteral("ORDER BY ") + qrv::db::nameOrder(QStringLiteral("FI.nmFilial")) + QStringLiteral(", ") +
                     qrv::db::nameOrder(tipo) + QStringLiteral(", V.dtEvento, V.idEvento"));
    AbreConsulta(qryRelatorio);
}

// Counts by the name of the type, not by the text the list shows: 3 concluded and 2 not concluded
// exhumations of one type form two groups there but a single row with Qtd 5 here.
void TfrmImpExumacao::MontaResumo() {
    qryResumo.clear();
    qryResumo.add(QStringLiteral("SELECT TE.nmTipoEvento, COUNT(*) AS Qtd"));
    qryResumo.add(Base(qryResumo));
    qryResumo.add(QStringLiteral("GROUP BY TE.nmTipoEvento ORDER BY ") + qrv::db::nameOrder(QStringLiteral("TE.nmTipoEvento")));
    AbreConsulta(qryResumo);
}

// Splits the events of each type and branch by their own flag: of 7 events, 5 with
// flDesocupaGaveta = 1 give 5 concluded and 2 not. An event with a null flag counts in neither
// column.
void TfrmImpExumacao::MontaResumoEventosConcluidoNaoConcluido() {
    auto& q = qryResumoEventoConcluidoNaoConcluido;
    q.clear();
    q.add(QStringLiteral("SELECT TE.nmTipoEvento, FI.nmFilial, SUM(CASE WHEN V.flDesocupaGaveta = 1 THEN 1 ELSE 0 END) AS QtdConcluida, "
                         "SUM(CASE WHEN V.flDesocupaGaveta = 0 THEN 1 ELSE 0 END) AS QtdNaoConcluida"));
    // The flag of the type, unlike the event's flag summed above, says which types enter this
    // table at all. It can be appended because Base ends inside its WHERE.
    q.add(Base(q) + QStringLiteral(" AND TE.flDesocupaGaveta = 1"));
    q.add(QStringLiteral("GROUP BY TE.nmTipoEvento, FI.nmFilial ORDER BY ") +
          qrv::db::nameOrder({QStringLiteral("TE.nmTipoEvento"), QStringLiteral("FI.nmFilial")}));
    AbreConsulta(q);
}

// Reads one row per type and month and turns them into one row per type with twelve month columns.
// The month is cut from the date text: in "15/03/2024" the two characters from position 4 are
// "03", later read as 3. The same expression stands in SELECT and GROUP BY.
void TfrmImpExumacao::MontaResumoMensal() {
    // Counted per type and month in the database; the months of different years add together.
    const QString mes = QStringLiteral("SUBSTR(") + qrv::db::Dialect(qryResumoMensal.connection()).dateText(QStringLiteral("V.dtEvento")) +
                        QStringLiteral(", 4, 2)");
    qryResumoMensal.clear();
    qryResumoMensal.add(QStringLiteral("SELECT TE.nmTipoEvento, ") + mes + QStringLiteral(" AS Mes, COUNT(*) AS Qtd"));
    qryResumoMensal.add(Base(qryResumoMensal));
    qryResumoMensal.add(QStringLiteral("GROUP BY TE.nmTipoEvento, ") + mes + QStringLiteral(" ORDER BY ") +
                        qrv::db::nameOrder(QStringLiteral("TE.nmTipoEvento")));
    AbreConsulta(qryResumoMensal);
    // Types in the query's order, each with its months.
    QStringList tipos;
    // The map sorts its keys by its own rule, so `tipos` keeps the query's name order beside it.
    QMap<QString, QMap<int, qint64>> contagem;
    for (qryResumoMensal.first(); !qryResumoMensal.eof(); qryResumoMensal.next()) {
        const QString tipo = qryResumoMensal.asString(QStringLiteral("nmTipoEvento"));
        // Comparing with the last entry is enough, since the ORDER BY brings the rows of one type
        // together.
        if (tipos.isEmpty() || tipos.last() != tipo) tipos << tipo;
        contagem[tipo][qryResumoMensal.value(QStringLiteral("Mes")).toInt()] += qryResumoMensal.value(QStringLiteral("Qtd")).toLongLong();
    }
    ResumoMensal = std::make_shared<qrv::report::MemoryDataSet>(camposDoResumoMensal());
    for (const QString& tipo : tipos) {
        QVariantList linha{tipo};
        qint64 total = 0;
        for (int m = 1; m <= 12; ++m) {
            const auto it = contagem[tipo].constFind(m);
            // A month without events stays an empty value, so it is told apart from a counted
            // number. Three events in March and two in July give 3 in column "3", 2 in column "7",
            // ten empty months and a total of 5.
            linha << (it == contagem[tipo].constEnd() ? QVariant() : QVariant(*it));
            if (it != contagem[tipo].constEnd()) total += *it;
        }
        ResumoMensal->addRow(linha << total);
    }
}

// Lists the queries opened in this run under the names the report uses. They are passed as
// pointers to members, so the window has to live as long as they are read. The month table is no
// query result as it stands and is attached in AjustaRelatorio.
QList<TfrmRelatorioPai::ConjuntoDeDados> TfrmImpExumacao::ConjuntosDeDados() const {
    QList<ConjuntoDeDados> r;
    if (qryRelatorio.isOpen()) r << ConjuntoDeDados{QStringLiteral("Relatorio"), &qryRelatorio};
    if (qryResumo.isOpen()) r << ConjuntoDeDados{QStringLiteral("Resumo"), &qryResumo};
    if (qryResumoEventoConcluidoNaoConcluido.isOpen())
        r << ConjuntoDeDados{QStringLiteral("ResumoEventoConcluidoNaoConcluido"), &qryResumoEventoConcluidoNaoConcluido};
    return r;
}

void TfrmImpExumacao::AjustaRelatorio(qrv::report::Report& relatorio) {
    const int tipo = TipoDeRelatorio();
    // The data sets of the pages not printed are handed empty.
    const QList<std::pair<QString, QStringList>> vazios{
        {QStringLiteral("Relatorio"), {QStringLiteral("nmFilial"), QStringLiteral("nmTipoEvento")}},
        {QStringLiteral("Resumo"), {QStringLiteral("nmTipoEvento"), QStringLiteral("Qtd")}},
        {QStringLiteral("ResumoEventoConcluidoNaoConcluido"), {QStringLiteral("nmTipoEvento"), QStringLiteral("nmFilial")}},
        {QStringLiteral("ResumoMensal"), camposDoResumoMensal()}};
    // Names that already have a data set are left alone, so the open queries keep their rows. Each
    // substitute is empty but has columns.
    for (const auto& [nome, campos] : vazios)
        if (!relatorio.dataSet(nome)) relatorio.setDataSet(nome, std::make_shared<qrv::report::MemoryDataSet>(campos));
    // Set when the month table was built in this run; it takes the place of an empty set put under
    // the same name.
    if (ResumoMensal) relatorio.setDataSet(QStringLiteral("ResumoMensal"), ResumoMensal);
    relatorio.setPageVisible(QStringLiteral("Analitico"), tipo == EventosTodos || tipo == EventosAnalitico);
    relatorio.setPageVisible(QStringLiteral("Resumo"), tipo == EventosTodos || tipo == EventosResumo);
    relatorio.setPageVisible(QStringLiteral("Concluidos"), tipo == EventosTodos || tipo == EventosConcluidos);
    relatorio.setPageVisible(QStringLiteral("Mensal"), tipo == EventosTodos || tipo == EventosMensal);
}

// The dates, plan and contract type are read from the controls at the moment of the call, but the
// branch names come from the last ColetaChaves, which must have run before.
QList<TfrmRelatorioPai::Variavel> TfrmImpExumacao::Variaveis() const {
    return {{QStringLiteral("Periodo"), QStringLiteral("Período: ") + edtDe->text() + QStringLiteral(" a ") + edtFim->text()},
            {QStringLiteral("Filial"), QStringLiteral("Filial: ") + m_nomesFiliais},
            {QStringLiteral("Plano"), QStringLiteral("Plano de Manutenção: ") + cbbPlano->currentText()},
            {QStringLiteral("Tipo"), QStringLiteral("Tipo de Contrato: ") + cbbTipo->currentText()}};
}

void TfrmImpExumacao::btnExportaExcelClick() {
    if (!FiltrosValidos()) return;
    // The spreadsheet has a layout for the detailed list alone, so the other types stop here with
    // a message, before a query is opened.
    if (TipoDeRelatorio() != EventosAnalitico) {
        MSG_OK(QStringLiteral("Somente o Analítico Pode Ser Gerado Excel"), false);
        rgTipoRelatorio->setFocus();
        return;
    }
    // MontaConsultas is not used here: the detailed query is enough. The keys still have to be
    // collected first, for Base and for the branch names in the sheet's heading.
    ColetaChaves();
    MontaRelatorio();
    MostraPlanilhaDoRelatorio(MontaPlanilha(), QStringLiteral("RelatorioDeEventos"));
}

// Writes the open qryRelatorio into a sheet: report headings in rows 1 to 4, then the branches
// with their types, events and total, and the grand total at the end. `linha` is the next row to
// write and moves only forward.
qrv::sheet::Planilha TfrmImpExumacao::MontaPlanilha() {
    using qrv::sheet::EstiloCelula;
    qrv::sheet::Planilha planilha;
    ConfiguraPlanilhaExcel(planilha, QStringLiteral("Relatório de Eventos"));
    // Ten widths for ten columns, matching the ten titles and the ten values of each event; a new
    // column needs all three. The sheet counts columns from 1, the array from 0.
    const double larguras[] = {20, 45, 15, 15, 47, 48, 36, 36, 30, 26};
    for (int c = 0; c < 10; ++c) planilha.defineLarguraDaColuna(c + 1, larguras[c]);
    // The colour is assigned even when left out, as an invalid QColor; the alignment is touched
    // only when one is given.
    const auto escreve = [&planilha](int linha, int coluna, const QVariant& valor, double tamanho, bool negrito, const QColor& cor = {},
                                     Qt::Alignment alinhamento = {}) {
        qrv::sheet::Celula& c = planilha.celula(linha, coluna);
        c.valor = valor;
        c.estilo.tamanhoFonte = tamanho;
        c.estilo.negrito = negrito;
        c.estilo.corFonte = cor;
        if (alinhamento) c.estilo.alinhamento = alinhamento;
    };
    const QColor azul(0, 0, 255), cinza(0x80, 0x80, 0x80);
    escreve(1, 1, QStringLiteral("Relatório de Eventos"), 14, true);
    escreve(1, 7, QStringLiteral("Filial : ") + m_nomesFiliais, 10, true, {}, Qt::AlignRight);
    escreve(2, 7, QStringLiteral("Plano de Manutenção : ") + cbbPlano->currentText(), 10, false, {}, Qt::AlignRight);
    escreve(3, 7, QStringLiteral("Tipo de Contrato : ") + cbbTipo->currentText(), 10, false, {}, Qt::AlignRight);
    escreve(4, 7, QStringLiteral("Período De ") + edtDe->text() + QStringLiteral(" até ") + edtFim->text(), 10, true, {}, Qt::AlignRight);

    const QStringList titulos{QStringLiteral("Contrato"), QStringLiteral("Falecido"), QStringLiteral("Dt. Evento"), QStringLiteral("Dt. Permitido"),
                              QStringLiteral("Jazigo"),   QStringLiteral("Ceridão de Óbito"), QStringLiteral("Rua"),   QStringLiteral("Bairro"),
                              QStringLiteral("Cidade"),   QStringLiteral("Telefone")};
    auto& q = qryRelatorio;
    int linha = 6;
    int total = 0, daFilial = 0;
    QString filial, tipo;
    bool primeira = true;
    // The loop advances inside its body, because the branch total can be decided only after
    // looking at the next row. With one branch, one type and two events the rows are: branch 6,
    // type 8, titles 9, events 10 and 11, branch total 13, and a second branch would start at 15.
    for (q.first(); !q.eof();) {
        const QString filialDaLinha = q.asString(QStringLiteral("nmFilial"));
        const QString tipoDaLinha = q.asString(QStringLiteral("nmTipoEvento"));
        // `primeira` is needed because the branch is left joined: an empty name on the first row
        // equals the initial `filial`, and its heading would be missing.
        if (primeira || filialDaLinha != filial) {
            escreve(linha++, 1, QStringLiteral("Filial: ") + filialDaLinha, 13, true, azul);
            daFilial = 0;
            // Every branch begins with its type heading, whatever the last type of the one before.
            tipo.clear();
        }
        // One row is left blank before the type heading, and the titles are repeated under each
        // type.
        if (tipoDaLinha != tipo) {
            ++linha;
            escreve(linha++, 1, tipoDaLinha, 12, true, cinza);
            for (int c = 0; c < titulos.size(); ++c) escreve(linha, c + 1, titulos.at(c), 11, true);
            ++linha;
        }
        filial = filialDaLinha;
        tipo = tipoDaLinha;
        primeira = false;
        // The contract code keeps the type the query gave it; the other nine cells are text. The
        // order must follow `titulos`.
        const QVariantList valores{q.value(QStringLiteral("cdContrato")),
                                   q.asString(QStringLiteral("nmFalecido")),
                                   q.asString(QStringLiteral("dtEvento")),
                                   q.asString(QStringLiteral("dtPermitido")),
                                   q.asString(QStringLiteral("cdJazigo")),
                                   QStringLiteral("Livro: ") + q.asString(QStringLiteral("cdLivroObito")) + QStringLiteral("; Certidão: ") +
                                       q.asString(QStringLiteral("cdCertidaoObito")) + QStringLiteral("; Pág: ") +
                                       q.asString(QStringLiteral("nnFolhaLivroObito")) + QLatin1Char('.'),
                                   q.asString(QStringLiteral("nmLogradouro")),
                                   q.asString(QStringLiteral("nmBairro")),
                                   q.asString(QStringLiteral("nmCidade")),
                                   q.asString(QStringLiteral("cdTelefones"))};
        for (int c = 0; c < valores.size(); ++c) escreve(linha, c + 1, valores.at(c), 10, false);
        ++linha;
        ++daFilial;
        ++total;
        // `filial` already holds the branch of the row just written, so after the move it can be
        // compared with the next one. The end is tested first, so that no field is read past the
        // last row; it also closes the last branch.
        q.next();
        if (q.eof() || q.asString(QStringLiteral("nmFilial")) != filial) {
            ++linha;
            escreve(linha, 1, QStringLiteral("Total da Filial:"), 10, true, azul, Qt::AlignLeft);
            escreve(linha, 2, daFilial, 10, true, azul, Qt::AlignLeft);
            linha += 2;
        }
    }
    // The query goes back to its first row for whoever reads it next. With no events the loop is
    // skipped and the total line shows 0 in row 7.
    q.first();
    ++linha;
    escreve(linha, 1, QStringLiteral("QUANTIDADE TOTAL:"), 11, true, {}, Qt::AlignLeft);
    escreve(linha, 2, total, 11, true, {}, Qt::AlignLeft);
    return planilha;
}
