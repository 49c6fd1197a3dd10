#include "reports/ufrmImpCaixaAnalitico.h"

#include "ui_ufrmImpCaixaAnalitico.h"

#include "app/GeralListas.h"
#include "app/Local.h"
#include "app/uDM.h"
#include "app/windows/RegistroDeJanelas.h"
#include "platform/core/ExceptionGuard.h"
#include "platform/db/Dialect.h"
#include "platform/db/NameSearch.h"
#include "platform/ui/AreaMdi.h"
#include "platform/ui/ItemComChave.h"
#include "records/cntFatura.h"
#include "reports/ResumosDoCaixa.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTreeWidget>
#include <algorithm>

using namespace qrv::relatorios;
using namespace qrv::janelas;

QRV_REGISTRA_JANELA(TfrmImpCaixaAnalitico)

namespace {

// The name of a payment document's form, from its code (any other code: no name).
QString nomeDaFormaDoCaixa(const QString& coluna) {
    return QStringLiteral("CASE %1 WHEN 1 THEN 'Cheque' WHEN 2 THEN 'Cartão de Crédito/Débito' "
                          "WHEN 3 THEN 'Depósito Bancário/PIX' WHEN 4 THEN 'Cartão de Débito' WHEN 5 THEN 'PIX' END")
        .arg(coluna);
}

// PostgreSQL, for a long list ordered by login or payment form, where folding a name costs more than
// reading the row: each user's folded login computed once on the users' table (UO), and each form's
// folded name once over the form codes (FO; a code with no name has no key, as its name folds to none).
QString chaveDoLoginDoCaixa(const qrv::db::Dialect& d, const QString& usuario) {
    return QStringLiteral("LEFT JOIN (SELECT idPessoa, ") + qrv::db::nameOrderKey(QStringLiteral("nmLogin")) +
           QStringLiteral(" AS nmChave FROM segUsuario") + d.keptSubqueryEnd() + QStringLiteral(") UO ON UO.idPessoa = ") + usuario;
}

QString chaveDaFormaDoCaixa(const QString& forma) {
    return QStringLiteral("LEFT JOIN (SELECT X.idFormaPagamento, ") + qrv::db::nameOrderKey(nomeDaFormaDoCaixa(QStringLiteral("X.idFormaPagamento"))) +
           QStringLiteral(" AS nmChave FROM (VALUES (1), (2), (3), (4), (5)) X (idFormaPagamento)) FO ON FO.idFormaPagamento = ") + forma;
}

// The number of invoices the negotiation whose new invoice is `fatura` replaced, read by its key (0
// for an invoice that is no negotiation's new one).
QString faturasDaNegociacaoDoCaixa(const QString& fatura) {
    return QStringLiteral("(SELECT COUNT(*) FROM qrvNegociacao N INNER JOIN qrvFaturaNegociacao FN ON FN.idNegociacao = N.idNegociacao "
                          "WHERE N.idFaturaNova = %1)")
        .arg(fatura);
}

// The write-off channel of each user named by a branch: 1 slip, 2 debit, 3 recurrence (the first of
// them when a user is named for several).
const QString kCanalDoUsuarioDoCaixa = QStringLiteral(
    "(SELECT X.idUsuario, MIN(X.nnCanal) AS nnCanal FROM ("
    "SELECT idUsuarioBaixaBoleto AS idUsuario, 1 AS nnCanal FROM tbgFilial "
    "UNION ALL SELECT idUsuarioBaixaDebito, 2 FROM tbgFilial "
    "UNION ALL SELECT idUsuarioBaixaRecorrencia, 3 FROM tbgFilial) X "
    "WHERE X.idUsuario IS NOT NULL GROUP BY X.idUsuario)");

// The channel the written-off invoice `fatura` came through, by the user who wrote it off (UC, of
// kCanalDoUsuarioDoCaixa): the branches' slip and debit users; the recurrence user's invoices by
// their charge, a paid card recurrence before a paid payment link, each looked up by the invoice's
// key for those invoices alone; else the counter ("Espécie"). PostgreSQL, left to itself, reads
// every paid charge of both tables into a hash for the tenth of the invoices that ask: there each
// look-up is a subquery it keeps whole, run by key.
QString canalDaBaixaDoCaixa(const qrv::db::Dialect& d, const QString& fatura) {
    const QString porChave = d.backend() == qrv::db::Backend::PostgreSQL ? d.keptSubqueryEnd() : QString();
    return QStringLiteral(
               "CASE UC.nnCanal WHEN 1 THEN 'Boleto' WHEN 2 THEN 'Débito' "
               "WHEN 3 THEN CASE WHEN EXISTS (SELECT 1 FROM cntFaturaRecorrencia FRC WHERE FRC.idFatura = %1 AND FRC.dtPago IS NOT NULL%2) "
               "THEN 'Recorrência' "
               "WHEN EXISTS (SELECT 1 FROM cntFaturaVendaDireta FVD WHERE FVD.idFatura = %1 AND FVD.dtPago IS NOT NULL%2) THEN 'Link/Cartão' "
               "ELSE 'Recorrência' END ELSE 'Espécie' END")
        .arg(fatura, porChave);
}

// The kind of a written-off invoice `fatura` of a payment in scope, read from the invoice's own cash
// row by its key (an invoice with no payment date, or deleted, has none).
QString tipoDaFaturaDoPagamentoDoCaixa(const QString& coluna, const QString& fatura) {
    return QStringLiteral("(SELECT VT.%1 FROM vwCaixaAnaliticoFatura VT WHERE VT.idFatura = %2)").arg(coluna, fatura);
}

// The kind and class of each invoice of PF (IP): PostgreSQL reads the invoice's cash row once by its key
// for both; the embedded engine reads each by key as a value of the row.
QString tiposDasFaturasDosPagamentosDoCaixa(const qrv::db::Dialect& d) {
    if (d.backend() == qrv::db::Backend::PostgreSQL)
        return QStringLiteral("(SELECT PF.idPagamento, PF.idFatura, VT.idTipoFatura, VT.idTipo FROM PF JOIN LATERAL ("
                              "SELECT VT.idTipoFatura, VT.idTipo FROM vwCaixaAnaliticoFatura VT WHERE VT.idFatura = PF.idFatura") +
               d.keptSubqueryEnd() + QStringLiteral(") VT ON TRUE) IP");
    return QStringLiteral("(SELECT PF.idPagamento, PF.idFatura, ") + tipoDaFaturaDoPagamentoDoCaixa(QStringLiteral("idTipoFatura"), QStringLiteral("PF.idFatura")) +
           QStringLiteral(" AS idTipoFatura, ") + tipoDaFaturaDoPagamentoDoCaixa(QStringLiteral("idTipo"), QStringLiteral("PF.idFatura")) +
           QStringLiteral(" AS idTipo FROM PF) IP");
}

// The documents PD (form and value) of each payment of `pagamentos` (alias `ps`, its idPagamento);
// `semDocumento`: a row without payment or documents stays, with PD's columns empty. PostgreSQL,
// which expects a few of the period's payments where there are tens of thousands and would read
// every document to join them, looks each payment's documents up by its key.
QString documentosDosPagamentosDoCaixa(const qrv::db::Dialect& d, const QString& pagamentos, const QString& ps = QStringLiteral("PS"),
                                       bool semDocumento = false) {
    const bool noServidor = d.backend() == qrv::db::Backend::PostgreSQL;
    const QString junta = semDocumento ? QStringLiteral(" LEFT JOIN ")
                          : noServidor ? QStringLiteral(" JOIN ")
                                       : QString(QLatin1Char(' ') + d.joinInOrder() + QLatin1Char(' '));
    const QString doPagamento = pagamentos + QLatin1Char(' ') + ps + junta;
    const QString chave = ps + QStringLiteral(".idPagamento");
    if (noServidor)
        return doPagamento + QStringLiteral("LATERAL (SELECT PD.idFormaPagamento, PD.vlPagamento FROM tbgPagamentoDoc PD WHERE PD.idPagamento = ") +
               chave + d.keptSubqueryEnd() + QStringLiteral(") PD ON TRUE");
    return doPagamento + QStringLiteral("tbgPagamentoDoc PD ON PD.idPagamento = ") + chave;
}

// Whether the payment `pagamento` settles a written-off invoice of a known kind (the invoices' own
// cash rows, by the payment's key).
QString pagamentoDeFaturaDeTipoConhecidoDoCaixa(const QString& pagamento) {
    return QStringLiteral("EXISTS (SELECT 1 FROM tbgFaturaPagamento FPT INNER JOIN vwCaixaAnaliticoFatura VT ON VT.idFatura = FPT.idFatura "
                          "INNER JOIN cntTipoFatura TFT ON TFT.idTipoFatura = VT.idTipoFatura WHERE FPT.idPagamento = %1)")
        .arg(pagamento);
}

}  // namespace

TfrmImpCaixaAnalitico::TfrmImpCaixaAnalitico(QWidget* parent)
    : TfrmRelatorioPai(parent),
      qryRelatorio(DM->ADOConnection1),
      qryDocumentoUsuario(DM->ADOConnection1),
      qryResumoServico(DM->ADOConnection1),
      qryDocumentosGeral(DM->ADOConnection1),
      qryResumo_ValorPago_Tipo(DM->ADOConnection1),
      ui(std::make_unique<Ui::TfrmImpCaixaAnalitico>()) {
    ui->setupUi(this);
    EdtDtIni = ui->EdtDtIni;
    EdtDtFim = ui->EdtDtFim;
    cmbFilialAdministrativaDoUsuario = ui->cmbFilialAdministrativaDoUsuario;
    cmbFilialDoUsuario = ui->cmbFilialDoUsuario;
    LsvUsuarios = ui->LsvUsuarios;
    ChbMarcaDesmarcaUsuarios = ui->ChbMarcaDesmarcaUsuarios;
    ChbExibirSomenteAtivos = ui->ChbExibirSomenteAtivos;
    BtnFiltrosOpcionais = ui->BtnFiltrosOpcionais;
    pnlFiltrosOpcionais = ui->pnlFiltrosOpcionais;
    cmbFilialAdministrativaDaBaixa = ui->cmbFilialAdministrativaDaBaixa;
    cmbFilialDaBaixa = ui->cmbFilialDaBaixa;
    cmbCidadeReside = ui->cmbCidadeReside;
    clbFiliaisDosContratos = ui->clbFiliaisDosContratos;
    ChbMarcaDesmarcaFiliais = ui->ChbMarcaDesmarcaFiliais;
    chkApenasResumo = ui->chkApenasResumo;
    btnVisualiza = ui->btnVisualiza;

    LigaMarcarTodos(ChbMarcaDesmarcaUsuarios, LsvUsuarios);
    LigaMarcarTodos(ChbMarcaDesmarcaFiliais, clbFiliaisDosContratos);
    LigaVisualiza(btnVisualiza);
    connect(BtnFiltrosOpcionais, &QPushButton::clicked, this, qrv::guarded([this] { BtnFiltrosOpcionaisClick(); }));
    connect(cmbFilialAdministrativaDoUsuario, &QComboBox::activated, this, qrv::guarded([this] {
                MontaFiliaisDoUsuario();
                MontaUsuarios();
            }));
    connect(cmbFilialDoUsuario, &QComboBox::activated, this, qrv::guarded([this] { MontaUsuarios(); }));
    connect(ChbExibirSomenteAtivos, &QCheckBox::clicked, this, qrv::guarded([this] { MontaUsuarios(); }));
    connect(cmbFilialAdministrativaDaBaixa, &QComboBox::activated, this, qrv::guarded([this] { MontaFiliaisDaBaixa(); }));
}

TfrmImpCaixaAnalitico::~TfrmImpCaixaAnalitico() = default;

// ---- Showing ----------------------------------------------------------------------------------

void TfrmImpCaixaAnalitico::MontaFiltros() {
    BtnFiltrosOpcionaisClick();
    VerificaPermissoesAcesso();
    EdtDtIni->setText(objLocal->dtServidor.toString(QStringLiteral("dd/MM/yyyy")));
    if (!m_periodo.DataFinalSegueInicial()) EdtDtFim->setText(EdtDtIni->text());
    EdtDtIni->setFocus();
    MontaFiliaisAdministrativas();
    MontaFiliaisDoUsuario();
    MontaFiliaisDaBaixa();
    MontaFiliaisDoContrato();
    MontaUsuarios();
    MontaCidades();
}

void TfrmImpCaixaAnalitico::BtnFiltrosOpcionaisClick() {
    const int largura = pnlFiltrosOpcionais->width();
    const int desvio = (largura - 8) / 2;
    // In the MDI area the window lives in a frame: the frame is what moves and takes the new width.
    QWidget& moldura = qrv::ui::molduraDe(*this);
    if (pnlFiltrosOpcionais->isVisibleTo(this)) {
        BtnFiltrosOpcionais->setText(QStringLiteral(">"));
        pnlFiltrosOpcionais->hide();
        if (isVisible()) moldura.move(moldura.x() + desvio, moldura.y());
    } else {
        BtnFiltrosOpcionais->setText(QStringLiteral("<"));
        pnlFiltrosOpcionais->show();
        if (isVisible()) moldura.move(std::max(0, moldura.x() - desvio), moldura.y());
    }
    // The window's fixed size follows its layout: narrower without the panel, wider with it.
    if (layout()) layout()->activate();
    if (&moldura != this) moldura.adjustSize();
}

void TfrmImpCaixaAnalitico::VerificaPermissoesAcesso() {
    m_periodo = PeriodoDoCaixa::DoUsuario([](int codigo) { return objLocal->Permitido(codigo); });
    if (!m_periodo.DataFinalSegueInicial()) return;
    EdtDtFim->setEnabled(false);
    if (!m_espelho) m_espelho = connect(EdtDtIni, &QLineEdit::textChanged, this, qrv::guarded([this] { EspelharData(); }));
}

void TfrmImpCaixaAnalitico::EspelharData() {
    // A start text that is no date leaves the end date as it was; the view refuses it.
    if (const auto fim = m_periodo.EspelharData(EdtDtIni->text())) EdtDtFim->setText(*fim);
}

// ---- Filter lists -----------------------------------------------------------------------------

void TfrmImpCaixaAnalitico::MontaFiliaisAdministrativas() {
    qrv::db::Query q(DM->ADOConnection1);
    q.setSql(QStringLiteral("SELECT idFilialAdministrativa, nmFilialAdministrativa FROM vwVisibilidadeFilialUsuario "
                            "WHERE idUsuario = :usuario AND idFilialAdministrativa IS NOT NULL "
                            "GROUP BY idFilialAdministrativa, nmFilialAdministrativa ORDER BY ") +
             qrv::db::nameOrder(QStringLiteral("nmFilialAdministrativa")));
    q.bind({{QStringLiteral("usuario"), objLocal->idUsuario}});
    for (QComboBox* cbb : {cmbFilialAdministrativaDoUsuario, cmbFilialAdministrativaDaBaixa}) {
        q.close();
        MontaCbb(QStringLiteral("--TODAS AS FILIAIS ADM"), QStringLiteral("idFilialAdministrativa"),
                 QStringLiteral("nmFilialAdministrativa"), cbb, q, false);
    }
    q.close();
}

namespace {

void filiaisVisiveisDoCaixa(QComboBox* cbb, const QComboBox* administrativa) {
    qrv::db::Query q(DM->ADOConnection1);
    QString sql = QStringLiteral("SELECT idFilial, nmFilial FROM vwVisibilidadeFilialUsuario WHERE idUsuario = :usuario");
    QVariantMap p{{QStringLiteral("usuario"), objLocal->idUsuario}};
    if (administrativa->currentIndex() > 0) {
        sql += QStringLiteral(" AND idFilialAdministrativa = :adm");
        p.insert(QStringLiteral("adm"), CbbChave(administrativa));
    }
    q.setSql(sql + QStringLiteral(" ORDER BY ") + qrv::db::nameOrder(QStringLiteral("nmFilial")));
    q.bind(p);
    MontaCbb(QStringLiteral("--TODAS AS FILIAIS"), QStringLiteral("idFilial"), QStringLiteral("nmFilial"), cbb, q, true);
}

}  // namespace

void TfrmImpCaixaAnalitico::MontaFiliaisDoUsuario() { filiaisVisiveisDoCaixa(cmbFilialDoUsuario, cmbFilialAdministrativaDoUsuario); }

void TfrmImpCaixaAnalitico::MontaFiliaisDaBaixa() { filiaisVisiveisDoCaixa(cmbFilialDaBaixa, cmbFilialAdministrativaDaBaixa); }

void TfrmImpCaixaAnalitico::MontaFiliaisDoContrato() {
    qrv::db::Query q(DM->ADOConnection1);
    q.setSql(QStringLiteral("SELECT idFilial, nmFilial FROM vwVisibilidadeFilialUsuario WHERE idUsuario = :usuario "
                            "AND idRamodeAtividade = 2 ORDER BY ") +
             qrv::db::nameOrder(QStringLiteral("nmFilial")));
    q.bind({{QStringLiteral("usuario"), objLocal->idUsuario}});
    MontaClb(QStringLiteral("idFilial"), QStringLiteral("nmFilial"), clbFiliaisDosContratos, q, true, true);
}

void TfrmImpCaixaAnalitico::MontaUsuarios() {
    qrv::db::Query q(DM->ADOConnection1);
    QString sql = QStringLiteral(
        "SELECT U.idPessoa, U.nmUsuario, U.nmLogin, F.nmFilial FROM vwUsuario U "
        "INNER JOIN segVisibilidadeFilial VF ON VF.idFilial = U.idFilial AND VF.idUsuario = :usuario "
        "INNER JOIN segUsuario SU ON SU.idPessoa = U.idPessoa "
        "LEFT JOIN tbgFilial F ON F.idFilial = U.idFilial WHERE 1 = 1");
    QVariantMap p{{QStringLiteral("usuario"), objLocal->idUsuario}};
    if (m_periodo.UsuarioLimitado) {
        sql += QStringLiteral(" AND U.idPessoa = :proprio");
        p.insert(QStringLiteral("proprio"), objLocal->idUsuario);
    }
    if (cmbFilialAdministrativaDoUsuario->currentIndex() > 0) {
        sql += QStringLiteral(" AND F.idFilialAdministrativa = :adm");
        p.insert(QStringLiteral("adm"), CbbChave(cmbFilialAdministrativaDoUsuario));
    }
    if (cmbFilialDoUsuario->currentIndex() > 0) {
        sql += QStringLiteral(" AND U.idFilial = :filial");
        p.insert(QStringLiteral("filial"), CbbChave(cmbFilialDoUsuario));
    }
    if (ChbExibirSomenteAtivos->isChecked()) sql += QStringLiteral(" AND SU.dtInativo IS NULL");
    q.setSql(sql + QStringLiteral(" ORDER BY ") + qrv::db::nameOrder(QStringLiteral("U.nmLogin")));
    q.bind(p);
    q.open();
    LsvUsuarios->clear();
    ChbMarcaDesmarcaUsuarios->setChecked(false);
    while (!q.eof()) {
        auto* item = new QTreeWidgetItem(LsvUsuarios);
        item->setText(0, q.asString(QStringLiteral("nmLogin")).trimmed().toUpper());
        item->setText(1, q.asString(QStringLiteral("nmUsuario")).trimmed());
        item->setCheckState(0, Qt::Unchecked);
        qrv::ui::defineChave(*item, q.asInteger(QStringLiteral("idPessoa")));
        q.next();
    }
    q.close();
}

void TfrmImpCaixaAnalitico::MontaCidades() { ::MontaCidades(cmbCidadeReside, QStringLiteral("--TODAS AS CIDADES")); }

// ---- The view ---------------------------------------------------------------------------------

bool TfrmImpCaixaAnalitico::FiltrosValidos() {
    idUsuariosDaBaixa = ChavesLsv(LsvUsuarios);
    const QDate inicio = DataDoFiltro(EdtDtIni->text());
    const QDate fim = DataDoFiltro(EdtDtFim->text());
    return ValidaFiltros({
        {inicio.isValid(), EdtDtIni, QStringLiteral("A Data Inicial digitada é inválida!")},
        {fim.isValid(), EdtDtFim, QStringLiteral("A Data Final digitada é inválida!")},
        {!idUsuariosDaBaixa.isEmpty(), LsvUsuarios, QStringLiteral("Escolha pelo Menos um Usuário!")},
        {!m_periodo.DataFinalSegueInicial() || !m_periodo.ChecarLimiteData(inicio, fim), EdtDtIni, m_periodo.MensagemDoLimite()},
    });
}

void TfrmImpCaixaAnalitico::MontaConsultas() {
    idFilialDaBaixa = cmbFilialDaBaixa->currentIndex() >= 1 ? QString::number(CbbChave(cmbFilialDaBaixa)) : QString();
    idCidadeReside = cmbCidadeReside->currentIndex() != 0 ? QString::number(CbbChave(cmbCidadeReside)) : QString();
    idFiliaisDosContratos = ChavesClb(clbFiliaisDosContratos);
    for (qrv::db::Query* q : {&qryRelatorio, &qryDocumentoUsuario, &qryResumoServico, &qryResumo_ValorPago_Tipo}) {
        q->close();
        q->clear();
    }
    if (chkApenasResumo->isChecked()) {
        MontaResumoGeralTipos();
        MontaDocumentosGeral();
        return;
    }
    // The summaries by kind, the user's and the general one, are made from the list's rows (AjustaRelatorio).
    MontaRelatorio();
    MontaDocumentosUsuario();
    MontaDocumentosGeral();
    MontaResumo_ValorPago_Tipo();
}

QString TfrmImpCaixaAnalitico::FiltroComum(qrv::db::Query& qry, const QString& v) const {
    const auto col = [&v](const char* coluna) { return v + QLatin1Char('.') + QLatin1String(coluna); };
    CondicoesDoFiltro f;
    f.periodo(col("dtPago"), DataDoFiltro(EdtDtIni->text()), DataDoFiltro(EdtDtFim->text()), QStringLiteral("pago"))
        .escolha(col("idFilialAdministrativaBaixa"), cmbFilialAdministrativaDaBaixa, QStringLiteral("admBaixa"))
        .chaves(col("idCidade"), idCidadeReside, QStringLiteral("cidade"))
        .chaves(col("idFilialBaixa"), idFilialDaBaixa, QStringLiteral("filialBaixa"))
        .chaves(col("idFilial"), idFiliaisDosContratos, QStringLiteral("filialContrato"))
        .chaves(col("idPessoaBaixa"), idUsuariosDaBaixa, QStringLiteral("usuarioBaixa"));
    // The view's rows are the invoices with a payment date; a waived one was not received.
    QString texto = QStringLiteral(" AND ") + qrv::registros::faturas::FaturaRecebida(v) + f.texto();
    QVariantMap p = f.parametros();
    // Under the own-write-offs right the query itself keeps to the logged user.
    if (m_periodo.UsuarioLimitado) {
        texto += QStringLiteral(" AND %1 = :usuarioProprio").arg(col("idPessoaBaixa"));
        p.insert(QStringLiteral("usuarioProprio"), objLocal->idUsuario);
    }
    qry.bind(p);
    return texto;
}

QString TfrmImpCaixaAnalitico::VisaoDosResumos() const {
    return idCidadeReside.isEmpty() && idFiliaisDosContratos.isEmpty() ? QStringLiteral("vwCaixaAnaliticoFatura")
                                                                       : QStringLiteral("vwcaixaAnaliticoQuorvanel");
}

QString TfrmImpCaixaAnalitico::PagamentosDoPeriodo(qrv::db::Query& qry, const QString& colunas) const {
    return QStringLiteral("WITH PV AS (SELECT V.idFatura") + colunas + QStringLiteral(" FROM ") + VisaoDosResumos() + QStringLiteral(" V WHERE 1 = 1") +
           FiltroComum(qry, QStringLiteral("V")) +
           QStringLiteral("), PVP AS (SELECT PV.*, FPS.idPagamento FROM PV LEFT JOIN tbgFaturaPagamento FPS ON FPS.idFatura = PV.idFatura), "
                          "PS AS (SELECT PVP.idPagamento FROM PVP WHERE PVP.idPagamento IS NOT NULL GROUP BY PVP.idPagamento) ");
}

void TfrmImpCaixaAnalitico::MontaRelatorio() {
    // By login, date and kind in name order. On PostgreSQL, where folding a name costs more than
    // reading the row, each login's and each kind's folded key is computed once on its table (UO,
    // TPO), not on each of the period's invoices (a negotiation's new invoice, whose kind is
    // "Negociação", folds its own); the embedded engine folds them on the rows quicker than it joins
    // the keys.
    const qrv::db::Dialect d(qryRelatorio.connection());
    const bool chavesNasTabelas = d.backend() == qrv::db::Backend::PostgreSQL;
    qryRelatorio.close();
    qryRelatorio.clear();
    // The payment dates as the data layer's text, read as text: tens of thousands of them otherwise take
    // the driver's conversion of each.
    qryRelatorio.add(QStringLiteral("SELECT V.cdContrato, V.cdReferencia, V.vlPago, ") + d.dateTimeText(QStringLiteral("V.dtPago")) +
                     QStringLiteral(" AS dtPago, V.idPessoaBaixa, V.nmLogin, V.nmFilial, V.nmUsuario, V.Tipo, V.vlFatura, "
                                    "COALESCE(V.vlJuros, 0) AS vlJuros, COALESCE(V.vlMulta, 0) AS vlMulta FROM vwcaixaAnaliticoQuorvanel V"));
    if (chavesNasTabelas)
        qryRelatorio.add(chaveDoLoginDoCaixa(d, QStringLiteral("V.idPessoaBaixa")) + QStringLiteral(" LEFT JOIN (SELECT idTipoFatura, ") +
                         qrv::db::nameOrderKey(QStringLiteral("nmTipoFatura")) + QStringLiteral(" AS nmChave FROM cntTipoFatura") +
                         d.keptSubqueryEnd() + QStringLiteral(") TPO ON TPO.idTipoFatura = V.idTipoFatura"));
    qryRelatorio.add(QStringLiteral("WHERE 1 = 1"));
    qryRelatorio.add(FiltroComum(qryRelatorio, QStringLiteral("V")));
    const QString ordemDoLogin = chavesNasTabelas ? qrv::db::nameOrderByKey(QStringLiteral("UO.nmChave"), QStringLiteral("V.nmLogin"))
                                                  : qrv::db::nameOrder(QStringLiteral("V.nmLogin"));
    const QString ordemDoTipo =
        chavesNasTabelas ? qrv::db::nameOrderByKey(QStringLiteral("CASE WHEN V.idTipo = 2 THEN ") + qrv::db::nameOrderKey(QStringLiteral("V.Tipo")) +
                                                       QStringLiteral(" ELSE TPO.nmChave END"),
                                                   QStringLiteral("V.Tipo"))
                         : qrv::db::nameOrder(QStringLiteral("V.Tipo"));
    qryRelatorio.add(QStringLiteral("ORDER BY ") + ordemDoLogin + QStringLiteral(", V.dtPago, ") + ordemDoTipo);
    AbreConsulta(qryRelatorio);
}

void TfrmImpCaixaAnalitico::MontaDocumentosUsuario() {
    // A document paying invoices of two contracts lists once per contract; its value and count go to
    // the user's totals on its first row only (vlDocumentoUsuario, qtDocumentoUsuario).
    // Read from the period's written-off invoices to their payments and documents; the contract and the
    // user's names (VC) of the invoices with a document alone, by key, rather than for every invoice of
    // the period. PostgreSQL would read a second view joined on the key whole: there the names are a
    // subquery it keeps whole and runs for each of those invoices.
    const qrv::db::Dialect d(qryDocumentoUsuario.connection());
    const QString nomesDaFatura =
        d.backend() == qrv::db::Backend::SQLite
            ? d.joinInOrder() + QStringLiteral(" vwcaixaAnaliticoQuorvanel VC ON VC.idFatura = V.idFatura")
            : QStringLiteral("LEFT JOIN LATERAL (SELECT VC.nmLogin, VC.nmUsuario, VC.cdContrato FROM vwcaixaAnaliticoQuorvanel VC "
                             "WHERE VC.idFatura = V.idFatura") + d.keptSubqueryEnd() + QStringLiteral(") VC ON TRUE");
    qryDocumentoUsuario.close();
    qryDocumentoUsuario.clear();
    qryDocumentoUsuario.add(QStringLiteral(
        "SELECT D.*, CASE WHEN ROW_NUMBER() OVER (PARTITION BY D.idPessoaBaixa, D.idPagamentoDoc ORDER BY D.cdContrato) = 1 "
        "THEN D.vlPagamento ELSE 0 END AS vlDocumentoUsuario, "
        "CASE WHEN ROW_NUMBER() OVER (PARTITION BY D.idPessoaBaixa, D.idPagamentoDoc ORDER BY D.cdContrato) = 1 "
        "THEN 1 ELSE 0 END AS qtDocumentoUsuario FROM ("
        "SELECT DISTINCT PD.idPagamentoDoc, P.dtPagamento, PD.idFormaPagamento, ") +
        nomeDaFormaDoCaixa(QStringLiteral("PD.idFormaPagamento")) +
        QStringLiteral(" AS nmFormaPagamento, PD.vlPagamento, PD.dsObservacoes, V.idPessoaBaixa, VC.nmLogin, VC.nmUsuario, VC.cdContrato "
                       "FROM ") + VisaoDosResumos() + QStringLiteral(" V ") + d.joinInOrder() +
        QStringLiteral(" tbgFaturaPagamento FP ON FP.idFatura = V.idFatura "
                       "INNER JOIN tbgPagamento P ON P.idPagamento = FP.idPagamento "
                       "INNER JOIN tbgPagamentoDoc PD ON PD.idPagamento = P.idPagamento ") +
        nomesDaFatura + QStringLiteral(" WHERE 1 = 1"));
    qryDocumentoUsuario.add(FiltroComum(qryDocumentoUsuario, QStringLiteral("V")));
    // By login, date and form in name order; on PostgreSQL by the keys folded once (UO, FO), as the list.
    if (d.backend() == qrv::db::Backend::PostgreSQL)
        qryDocumentoUsuario.add(QStringLiteral(") D ") + chaveDoLoginDoCaixa(d, QStringLiteral("D.idPessoaBaixa")) + QLatin1Char(' ') +
                                chaveDaFormaDoCaixa(QStringLiteral("D.idFormaPagamento")) + QStringLiteral(" ORDER BY ") +
                                qrv::db::nameOrderByKey(QStringLiteral("UO.nmChave"), QStringLiteral("D.nmLogin")) + QStringLiteral(", D.dtPagamento, ") +
                                qrv::db::nameOrderByKey(QStringLiteral("FO.nmChave"), QStringLiteral("D.nmFormaPagamento")) +
                                QStringLiteral(", D.vlPagamento, D.cdContrato"));
    else
        qryDocumentoUsuario.add(QStringLiteral(") D ORDER BY ") + qrv::db::nameOrder(QStringLiteral("D.nmLogin")) +
                                QStringLiteral(", D.dtPagamento, ") + qrv::db::nameOrder(QStringLiteral("D.nmFormaPagamento")) +
                                QStringLiteral(", D.vlPagamento, D.cdContrato"));
    AbreConsulta(qryDocumentoUsuario);
}

void TfrmImpCaixaAnalitico::MontaResumoGeralTipos() {
    // The summary-only print reads no list: its summary by kind is a statement of its own.
    qryResumoServico.close();
    qryResumoServico.clear();
    qryResumoServico.add(QStringLiteral(
        "SELECT V.Tipo, SUM(V.vlPago) AS vlPago, SUM(V.vlFatura) AS vlFatura, SUM(COALESCE(V.vlJuros, 0)) AS TotalJuros, "
        "SUM(COALESCE(V.vlMulta, 0)) AS TotalMulta, COUNT(V.idFatura) AS Qtd FROM ") + VisaoDosResumos() + QStringLiteral(" V WHERE 1 = 1"));
    qryResumoServico.add(FiltroComum(qryResumoServico, QStringLiteral("V")));
    qryResumoServico.add(QStringLiteral("GROUP BY V.Tipo ORDER BY ") + qrv::db::nameOrder(QStringLiteral("V.Tipo")));
    AbreConsulta(qryResumoServico);
}

void TfrmImpCaixaAnalitico::MontaDocumentosGeral() {
    // The period selects payments: every document of a payment in scope counts, once, whatever the
    // kinds of the invoices it paid, when the payment settles a written-off invoice of a known kind.
    // A payment is in PS once, so each of its documents is a row.
    const qrv::db::Dialect d(qryDocumentosGeral.connection());
    qryDocumentosGeral.close();
    qryDocumentosGeral.clear();
    qryDocumentosGeral.add(PagamentosDoPeriodo(qryDocumentosGeral, QString()) +
                           QStringLiteral("SELECT X.nmFormaPagamento, COUNT(*) AS Qtd, SUM(X.vlPagamento) AS vlPagamento FROM (SELECT ") +
                           nomeDaFormaDoCaixa(QStringLiteral("PD.idFormaPagamento")) +
                           QStringLiteral(" AS nmFormaPagamento, PD.vlPagamento FROM ") + documentosDosPagamentosDoCaixa(d, QStringLiteral("PS")) +
                           QStringLiteral(" WHERE ") +
                           pagamentoDeFaturaDeTipoConhecidoDoCaixa(QStringLiteral("PS.idPagamento")) +
                           QStringLiteral(") X GROUP BY X.nmFormaPagamento ORDER BY ") + qrv::db::nameOrder(QStringLiteral("X.nmFormaPagamento")));
    AbreConsulta(qryDocumentosGeral);
}

void TfrmImpCaixaAnalitico::MontaResumo_ValorPago_Tipo() {
    qrv::db::Query& q = qryResumo_ValorPago_Tipo;
    const qrv::db::Dialect d(q.connection());
    q.close();
    q.clear();
    // Read once: PV, the period's written-off invoices; PVP, those with the payments settling them; PS,
    // those payments (the payments in scope); PF, the invoices of those payments; the documents,
    // payments and negotiations of those alone, each a grouped table.
    const QString emOrdem = QLatin1Char(' ') + d.joinInOrder() + QLatin1Char(' ');
    // PF, every invoice each payment in scope settles, read once for the parts that count them.
    const QString periodo = PagamentosDoPeriodo(q, QStringLiteral(", V.idTipo, V.idTipoFatura, V.vlPagoNegociacao, V.idPessoaBaixa")) +
                            QStringLiteral(", PF AS (SELECT FPF.idPagamento, FPF.idFatura FROM PS") + emOrdem +
                            QStringLiteral("tbgFaturaPagamento FPF ON FPF.idPagamento = PS.idPagamento) ");
    // Part A: the paid value of each kind by write-off channel, less the documents registered for it:
    // each invoice's share of its payment's documents in ten-thousandths (the money's places), the
    // group's sum of those shares rounded once to the cent, half away from zero. Three invoices of
    // 33,33, 33,33 and 33,34 paid by one document of 100,00 are covered by 100,00, not by 99,99.
    // A row per payment that settles the invoice (one without payment: none), B, read once with the
    // documents of all the invoice's payments summed over the invoice's rows (a window) and the
    // invoices its payment settles (Q). The rows of an invoice differ only by that count, so they are
    // made distinct by the invoice's key and the count (U) before its kind, channel and, for the few
    // rows that need them, its charges and the invoices its negotiation replaced are read by key.
    const QString quotaDaFatura = QStringLiteral("fnCentavosDaDivisao(A.vlPagamento * 100, A.qtFaturas)");
    const QString centavosDosDocumentos = QStringLiteral("fnCentavosDaDivisao(SUM(%1), 10000)").arg(quotaDaFatura);
    const QString parteA =
        QStringLiteral("SELECT A.Tipo, A.nmTipoFatura, SUM(A.vlPagoNegociacao) AS soma, SUM(A.QtdFaturaDoc) AS qtd, ") +
        centavosDosDocumentos + QStringLiteral(" / 100.0 AS pgmt FROM (SELECT ") + canalDaBaixaDoCaixa(d, QStringLiteral("U.idFatura")) +
        QStringLiteral(" AS Tipo, U.vlPagoNegociacao, TF.nmTipoFatura, U.vlPagamento, U.qtFaturas, "
                       "CASE WHEN U.semPagamento = 1 AND U.idTipo = 2 THEN ") +
        faturasDaNegociacaoDoCaixa(QStringLiteral("U.idFatura")) +
        QStringLiteral(" WHEN U.semPagamento = 1 THEN 1 "
                       "WHEN U.vlPagoNegociacao > U.vlPagamento THEN 1 ELSE 0 END AS QtdFaturaDoc "
                       "FROM (SELECT DISTINCT B.idFatura, B.idTipo, B.idTipoFatura, B.vlPagoNegociacao, B.idPessoaBaixa, B.vlPagamento, "
                       "CASE WHEN B.idPagamento IS NULL THEN 1 ELSE 0 END AS semPagamento, "
                       "CASE WHEN B.idPagamento IS NULL THEN 1 ELSE Q.qtFaturas END AS qtFaturas "
                       "FROM (SELECT PVP.idFatura, PVP.idTipo, PVP.idTipoFatura, PVP.vlPagoNegociacao, PVP.idPessoaBaixa, PVP.idPagamento, "
                       "COALESCE(SUM(PD.vlPagamento) OVER (PARTITION BY PVP.idFatura), 0) AS vlPagamento FROM ") +
        documentosDosPagamentosDoCaixa(d, QStringLiteral("PVP"), QStringLiteral("PVP"), true) +
        QStringLiteral(") B LEFT JOIN (SELECT PF.idPagamento, COUNT(*) AS qtFaturas FROM PF GROUP BY PF.idPagamento) Q "
                       "ON Q.idPagamento = B.idPagamento) U") +
        emOrdem + QStringLiteral("cntTipoFatura TF ON TF.idTipoFatura = U.idTipoFatura LEFT JOIN ") + kCanalDoUsuarioDoCaixa +
        QStringLiteral(" UC ON UC.idUsuario = U.idPessoaBaixa"
                       ") A GROUP BY A.nmTipoFatura, A.Tipo HAVING ROUND(SUM(A.vlPagoNegociacao) * 100) > ") +
        centavosDosDocumentos;
    // Part B: the documents of the payments in scope by payment form and invoice kind, each with the
    // invoices of its payment (IP, those of PF written off, with their kind and class read by key):
    // for the new invoice of a negotiation, those the negotiation replaced (by key); for the others,
    // the payment's invoices that are no negotiation's new one (QN).
    const QString parteB =
        QStringLiteral("SELECT G.nmFormaPagamento AS Tipo, G.nmTipoFatura, SUM(G.vlPagamento) AS soma, SUM(G.QtdFatura) AS qtd, "
                       "0 AS pgmt FROM ("
                       "SELECT D.nmFormaPagamento, D.nmTipoFatura, D.vlPagamento, D.idTipoFatura, D.idPagamentoDoc, "
                       "SUM(D.QtdFatura) AS QtdFatura FROM ("
                       "SELECT DISTINCT ") +
        nomeDaFormaDoCaixa(QStringLiteral("PD.idFormaPagamento")) +
        QStringLiteral(" AS nmFormaPagamento, TF.nmTipoFatura, PD.vlPagamento, TF.idTipoFatura, PD.idPagamentoDoc, "
                       "CASE WHEN IP.idTipo = 2 THEN ") +
        faturasDaNegociacaoDoCaixa(QStringLiteral("IP.idFatura")) +
        QStringLiteral(" ELSE COALESCE(QN.qt, 0) END AS QtdFatura "
                       "FROM ") +
        tiposDasFaturasDosPagamentosDoCaixa(d) + emOrdem +
        QStringLiteral("tbgPagamentoDoc PD ON PD.idPagamento = IP.idPagamento "
                       "INNER JOIN cntTipoFatura TF ON TF.idTipoFatura = IP.idTipoFatura "
                       "LEFT JOIN (SELECT PF.idPagamento, COUNT(*) AS qt FROM PF "
                       "WHERE NOT EXISTS (SELECT 1 FROM qrvNegociacao NQ WHERE NQ.idFaturaNova = PF.idFatura) GROUP BY PF.idPagamento) QN "
                       "ON QN.idPagamento = IP.idPagamento"
                       ") D GROUP BY D.nmFormaPagamento, D.nmTipoFatura, D.vlPagamento, D.idTipoFatura, D.idPagamentoDoc"
                       ") G GROUP BY G.nmFormaPagamento, G.nmTipoFatura, G.idTipoFatura");
    q.add(periodo + QStringLiteral("SELECT R.Tipo, R.nmTipoFatura, R.soma, R.qtd, R.pgmt FROM (") + parteA + QStringLiteral(" UNION ALL ") +
          parteB + QStringLiteral(") R ORDER BY ") + qrv::db::nameOrder({QStringLiteral("R.nmTipoFatura"), QStringLiteral("R.Tipo")}));
    AbreConsulta(q);
}

QList<TfrmRelatorioPai::ConjuntoDeDados> TfrmImpCaixaAnalitico::ConjuntosDeDados() const {
    if (chkApenasResumo->isChecked())
        return {{QStringLiteral("ResumoServico"), &qryResumoServico}, {QStringLiteral("DocumentosGeral"), &qryDocumentosGeral}};
    // "ResumoServicoUsuario" and "ResumoServico" are made from the list's rows (AjustaRelatorio).
    return {{QStringLiteral("Relatorio"), &qryRelatorio},
            {QStringLiteral("DocumentosUsuario"), &qryDocumentoUsuario},
            {QStringLiteral("DocumentosGeral"), &qryDocumentosGeral},
            {QStringLiteral("ResumoValorPagoTipo"), &qryResumo_ValorPago_Tipo}};
}

QStringList TfrmImpCaixaAnalitico::ConjuntosLidosAdiante() const {
    // The first pages are the written-off invoices of the first user; his summaries follow his list on
    // a page of their own and the general pages close the report: read when the layout gets there.
    if (chkApenasResumo->isChecked()) return {};
    return {QStringLiteral("DocumentosUsuario"), QStringLiteral("DocumentosGeral"), QStringLiteral("ResumoValorPagoTipo")};
}

QList<TfrmRelatorioPai::Variavel> TfrmImpCaixaAnalitico::Variaveis() const {
    return {{QStringLiteral("Periodo"), QStringLiteral("Período: ") + EdtDtIni->text() + QStringLiteral(" a ") + EdtDtFim->text()},
            {QStringLiteral("UsuarioFilial"), cmbFilialDoUsuario->currentText()},
            {QStringLiteral("FilialAdmUsuario"), cmbFilialAdministrativaDoUsuario->currentText()},
            {QStringLiteral("FilialBaixa"), cmbFilialDaBaixa->currentText()},
            {QStringLiteral("FilialAdmBaixa"), cmbFilialAdministrativaDaBaixa->currentText()},
            {QStringLiteral("CidadeCliente"), cmbCidadeReside->currentText()}};
}

void TfrmImpCaixaAnalitico::AjustaRelatorio(qrv::report::Report& relatorio) {
    if (chkApenasResumo->isChecked()) {
        relatorio.setPageVisible(QStringLiteral("Page1"), false);
        relatorio.setPageVisible(QStringLiteral("Page4"), false);
        return;
    }
    // The summaries by kind count the list's invoices: grouped from its rows when the layout reaches
    // their pages, in the order the database's statements would give them.
    const bool vazioPorUltimo = qrv::db::Dialect(qryRelatorio.connection()).nullsLastAscending();
    const qrv::db::Query* lista = &qryRelatorio;
    relatorio.setDataSet(QStringLiteral("ResumoServicoUsuario"), std::make_shared<qrv::report::DataSetMadeOnRead>([lista, vazioPorUltimo] {
                             return ResumoDoCaixaPorUsuario(*lista, vazioPorUltimo);
                         }));
    relatorio.setDataSet(QStringLiteral("ResumoServico"), std::make_shared<qrv::report::DataSetMadeOnRead>([lista, vazioPorUltimo] {
                             return ResumoDoCaixaPorTipo(*lista, vazioPorUltimo);
                         }));
}
