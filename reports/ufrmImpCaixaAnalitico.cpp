#include "reports/ufrmImpCaixaAnalitico.h"

#include "ui_ufrmImpCaixaAnalitico.h"

#include "app/GeralListas.h"
#include "app/Local.h"
#include "app/uDM.h"
#include "app/windows/RegistroDeJanelas.h"
#include "platform/core/ExceptionGuard.h"
#include "platform/db/NameSearch.h"
#include "platform/ui/AreaMdi.h"
#include "platform/ui/ItemComChave.h"
#include "records/cntFatura.h"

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

// The number of invoices a negotiation replaced, the negotiation whose new invoice is `fatura`.
QString faturasDaNegociacaoDoCaixa(const QString& fatura) {
    return QStringLiteral("(SELECT COUNT(*) FROM qrvFaturaNegociacao FN INNER JOIN qrvNegociacao N "
                          "ON N.idNegociacao = FN.idNegociacao WHERE N.idFaturaNova = %1)")
        .arg(fatura);
}

// The channel an invoice of the view row `v` came through, by the user who wrote it off: the
// branches' slip, debit and recurrence users, else the counter ("Espécie").
QString canalDaBaixaDoCaixa(const QString& v) {
    return QStringLiteral(
               "CASE WHEN EXISTS (SELECT 1 FROM tbgFilial FBB WHERE FBB.idUsuarioBaixaBoleto = %1.idPessoaBaixa) THEN 'Boleto' "
               "WHEN EXISTS (SELECT 1 FROM tbgFilial FBD WHERE FBD.idUsuarioBaixaDebito = %1.idPessoaBaixa) THEN 'Débito' "
               "WHEN EXISTS (SELECT 1 FROM tbgFilial FBR WHERE FBR.idUsuarioBaixaRecorrencia = %1.idPessoaBaixa) THEN "
               "CASE WHEN EXISTS (SELECT 1 FROM cntFaturaRecorrencia FRC WHERE FRC.idFatura = %1.idFatura AND FRC.dtPago IS NOT NULL) "
               "THEN 'Recorrência' "
               "WHEN EXISTS (SELECT 1 FROM cntFaturaVendaDireta FVD WHERE FVD.idFatura = %1.idFatura AND FVD.dtPago IS NOT NULL) "
               "THEN 'Link/Cartão' ELSE 'Recorrência' END "
               "ELSE 'Espécie' END")
        .arg(v);
}

}  // namespace

TfrmImpCaixaAnalitico::TfrmImpCaixaAnalitico(QWidget* parent)
    : TfrmRelatorioPai(parent),
      qryRelatorio(DM->ADOConnection1),
      qryDocumentoUsuario(DM->ADOConnection1),
      qryResumoTipoUsuario(DM->ADOConnection1),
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
    for (qrv::db::Query* q : {&qryRelatorio, &qryDocumentoUsuario, &qryResumoTipoUsuario, &qryResumo_ValorPago_Tipo}) {
        q->close();
        q->clear();
    }
    if (chkApenasResumo->isChecked()) {
        MontaResumoGeralTipos();
        MontaDocumentosGeral();
        return;
    }
    MontaRelatorio();
    MontaDocumentosUsuario();
    MontaTiposUsuario();
    MontaResumoGeralTipos();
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
    QString texto = QStringLiteral(" AND ") + qrv::faturas::FaturaRecebida(v) + f.texto();
    QVariantMap p = f.parametros();
    // Under the own-write-offs right the query itself keeps to the logged user.
    if (m_periodo.UsuarioLimitado) {
        texto += QStringLiteral(" AND %1 = :usuarioProprio").arg(col("idPessoaBaixa"));
        p.insert(QStringLiteral("usuarioProprio"), objLocal->idUsuario);
    }
    qry.bind(p);
    return texto;
}

QString TfrmImpCaixaAnalitico::PagamentosDoPeriodo(qrv::db::Query& qry) const {
    return QStringLiteral("SELECT FPP.idPagamento FROM tbgFaturaPagamento FPP "
                          "INNER JOIN vwcaixaAnaliticoQuorvanel VP ON VP.idFatura = FPP.idFatura WHERE 1 = 1") +
           FiltroComum(qry, QStringLiteral("VP"));
}

void TfrmImpCaixaAnalitico::AbreNovaConsulta(qrv::db::Query& qry, const QString& sql) {
    qry.close();
    qry.clear();
    qry.add(sql);
    AbreConsulta(qry);
}

void TfrmImpCaixaAnalitico::MontaRelatorio() {
    qryRelatorio.close();
    qryRelatorio.clear();
    qryRelatorio.add(QStringLiteral(
        "SELECT V.cdContrato, V.cdReferencia, V.vlPago, V.dtPago, V.idPessoaBaixa, V.nmLogin, V.nmFilial, V.nmUsuario, "
        "V.Tipo, V.vlFatura, COALESCE(V.vlJuros, 0) AS vlJuros, COALESCE(V.vlMulta, 0) AS vlMulta "
        "FROM vwcaixaAnaliticoQuorvanel V WHERE 1 = 1"));
    qryRelatorio.add(FiltroComum(qryRelatorio, QStringLiteral("V")));
    qryRelatorio.add(QStringLiteral("ORDER BY ") + qrv::db::nameOrder(QStringLiteral("V.nmLogin")) + QStringLiteral(", V.dtPago, ") +
                     qrv::db::nameOrder(QStringLiteral("V.Tipo")));
    AbreConsulta(qryRelatorio);
}

void TfrmImpCaixaAnalitico::MontaDocumentosUsuario() {
    // A document paying invoices of two contracts lists once per contract; its value and count go to
    // the user's totals on its first row only (vlDocumentoUsuario, qtDocumentoUsuario).
    qryDocumentoUsuario.close();
    qryDocumentoUsuario.clear();
    qryDocumentoUsuario.add(QStringLiteral(
        "SELECT D.*, CASE WHEN ROW_NUMBER() OVER (PARTITION BY D.idPessoaBaixa, D.idPagamentoDoc ORDER BY D.cdContrato) = 1 "
        "THEN D.vlPagamento ELSE 0 END AS vlDocumentoUsuario, "
        "CASE WHEN ROW_NUMBER() OVER (PARTITION BY D.idPessoaBaixa, D.idPagamentoDoc ORDER BY D.cdContrato) = 1 "
        "THEN 1 ELSE 0 END AS qtDocumentoUsuario FROM ("
        "SELECT DISTINCT PD.idPagamentoDoc, P.dtPagamento, PD.idFormaPagamento, ") +
        nomeDaFormaDoCaixa(QStringLiteral("PD.idFormaPagamento")) +
        QStringLiteral(" AS nmFormaPagamento, PD.vlPagamento, PD.dsObservacoes, V.idPessoaBaixa, V.nmLogin, V.nmUsuario, V.cdContrato "
                       "FROM tbgPagamento P "
                       "INNER JOIN tbgPagamentoDoc PD ON PD.idPagamento = P.idPagamento "
                       "INNER JOIN tbgFaturaPagamento FP ON FP.idPagamento = P.idPagamento "
                       "INNER JOIN vwcaixaAnaliticoQuorvanel V ON V.idFatura = FP.idFatura WHERE 1 = 1"));
    qryDocumentoUsuario.add(FiltroComum(qryDocumentoUsuario, QStringLiteral("V")));
    qryDocumentoUsuario.add(QStringLiteral(") D ORDER BY ") + qrv::db::nameOrder(QStringLiteral("D.nmLogin")) +
                            QStringLiteral(", D.dtPagamento, ") + qrv::db::nameOrder(QStringLiteral("D.nmFormaPagamento")) +
                            QStringLiteral(", D.vlPagamento, D.cdContrato"));
    AbreConsulta(qryDocumentoUsuario);
}

void TfrmImpCaixaAnalitico::MontaTiposUsuario() {
    qryResumoTipoUsuario.close();
    qryResumoTipoUsuario.clear();
    qryResumoTipoUsuario.add(QStringLiteral("SELECT V.idPessoaBaixa, V.Tipo, V.vlPago, V.vlPago * COUNT(*) AS Total, COUNT(*) AS Qtd "
                                            "FROM vwcaixaAnaliticoQuorvanel V WHERE 1 = 1"));
    qryResumoTipoUsuario.add(FiltroComum(qryResumoTipoUsuario, QStringLiteral("V")));
    qryResumoTipoUsuario.add(QStringLiteral("GROUP BY V.idPessoaBaixa, V.Tipo, V.vlPago ORDER BY V.idPessoaBaixa, ") +
                             qrv::db::nameOrder(QStringLiteral("V.Tipo")) + QStringLiteral(", V.vlPago"));
    AbreConsulta(qryResumoTipoUsuario);
}

void TfrmImpCaixaAnalitico::MontaResumoGeralTipos() {
    qryResumoServico.close();
    qryResumoServico.clear();
    qryResumoServico.add(QStringLiteral(
        "SELECT V.Tipo, SUM(V.vlPago) AS vlPago, SUM(V.vlFatura) AS vlFatura, SUM(COALESCE(V.vlJuros, 0)) AS TotalJuros, "
        "SUM(COALESCE(V.vlMulta, 0)) AS TotalMulta, COUNT(V.idFatura) AS Qtd FROM vwcaixaAnaliticoQuorvanel V WHERE 1 = 1"));
    qryResumoServico.add(FiltroComum(qryResumoServico, QStringLiteral("V")));
    qryResumoServico.add(QStringLiteral("GROUP BY V.Tipo ORDER BY ") + qrv::db::nameOrder(QStringLiteral("V.Tipo")));
    AbreConsulta(qryResumoServico);
}

void TfrmImpCaixaAnalitico::MontaDocumentosGeral() {
    // The period selects payments: every document of a payment in scope counts, once, whatever the
    // kinds of the invoices it paid.
    qryDocumentosGeral.close();
    qryDocumentosGeral.clear();
    qryDocumentosGeral.add(
        QStringLiteral("SELECT X.nmFormaPagamento, COUNT(DISTINCT X.idPagamentoDoc) AS Qtd, SUM(X.vlPagamento) AS vlPagamento FROM ("
                       "SELECT DISTINCT K.nmFormaPagamento, K.idPagamentoDoc, K.vlPagamento FROM ("
                       "SELECT DISTINCT ") +
        nomeDaFormaDoCaixa(QStringLiteral("PD.idFormaPagamento")) +
        QStringLiteral(" AS nmFormaPagamento, TF.nmTipoFatura, TF.idTipoFatura, PD.idPagamentoDoc, PD.vlPagamento "
                       "FROM tbgPagamentoDoc PD "
                       "INNER JOIN tbgFaturaPagamento FP2 ON FP2.idPagamento = PD.idPagamento "
                       "INNER JOIN vwcaixaAnaliticoQuorvanel V2 ON V2.idFatura = FP2.idFatura "
                       "INNER JOIN cntTipoFatura TF ON TF.idTipoFatura = V2.idTipoFatura "
                       "WHERE PD.idPagamento IN (") +
        PagamentosDoPeriodo(qryDocumentosGeral) +
        QStringLiteral(")) K) X GROUP BY X.nmFormaPagamento ORDER BY ") + qrv::db::nameOrder(QStringLiteral("X.nmFormaPagamento")));
    AbreConsulta(qryDocumentosGeral);
}

void TfrmImpCaixaAnalitico::MontaResumo_ValorPago_Tipo() {
    qrv::db::Query& q = qryResumo_ValorPago_Tipo;
    q.close();
    q.clear();
    // Part A: the paid value of each kind by write-off channel, less the documents registered for it:
    // each invoice's share of its payment's documents in ten-thousandths (the money's places), the
    // group's sum of those shares rounded once to the cent, half away from zero. Three invoices of
    // 33,33, 33,33 and 33,34 paid by one document of 100,00 are covered by 100,00, not by 99,99.
    const QString quotaDaFatura = QStringLiteral("fnCentavosDaDivisao(A.vlPagamento * 100, A.qtFaturas)");
    const QString centavosDosDocumentos = QStringLiteral("fnCentavosDaDivisao(SUM(%1), 10000)").arg(quotaDaFatura);
    const QString docsDaFatura = QStringLiteral(
        "(SELECT SUM(PDA.vlPagamento) FROM tbgFaturaPagamento FPA "
        "INNER JOIN tbgPagamentoDoc PDA ON PDA.idPagamento = FPA.idPagamento WHERE FPA.idFatura = V.idFatura)");
    const QString parteA =
        QStringLiteral("SELECT A.Tipo, A.nmTipoFatura, SUM(A.vlPagoNegociacao) AS soma, SUM(A.QtdFaturaDoc) AS qtd, ") +
        centavosDosDocumentos + QStringLiteral(" / 100.0 AS pgmt FROM (SELECT DISTINCT ") +
        canalDaBaixaDoCaixa(QStringLiteral("V")) +
        QStringLiteral(" AS Tipo, V.idFatura, V.vlPagoNegociacao, TF.nmTipoFatura, COALESCE(") + docsDaFatura +
        QStringLiteral(", 0) AS vlPagamento, "
                       "CASE WHEN FP.idPagamento IS NULL THEN 1 "
                       "ELSE (SELECT COUNT(*) FROM tbgFaturaPagamento FQ WHERE FQ.idPagamento = FP.idPagamento) END AS qtFaturas, "
                       "CASE WHEN FP.idPagamento IS NULL AND V.idTipo = 2 THEN ") +
        faturasDaNegociacaoDoCaixa(QStringLiteral("V.idFatura")) +
        QStringLiteral(" WHEN FP.idPagamento IS NULL THEN 1 WHEN V.vlPagoNegociacao > COALESCE(") + docsDaFatura +
        QStringLiteral(", 0) THEN 1 ELSE 0 END AS QtdFaturaDoc "
                       "FROM vwcaixaAnaliticoQuorvanel V "
                       "INNER JOIN cntTipoFatura TF ON TF.idTipoFatura = V.idTipoFatura "
                       "LEFT JOIN tbgFaturaPagamento FP ON FP.idFatura = V.idFatura WHERE 1 = 1") +
        FiltroComum(q, QStringLiteral("V")) +
        QStringLiteral(") A GROUP BY A.nmTipoFatura, A.Tipo HAVING ROUND(SUM(A.vlPagoNegociacao) * 100) > ") + centavosDosDocumentos;
    // Part B: the documents of the payments in scope by payment form and invoice kind.
    const QString parteB =
        QStringLiteral("SELECT G.nmFormaPagamento AS Tipo, G.nmTipoFatura, SUM(G.vlPagamento) AS soma, SUM(G.QtdFatura) AS qtd, "
                       "0 AS pgmt FROM ("
                       "SELECT D.nmFormaPagamento, D.nmTipoFatura, D.vlPagamento, D.idTipoFatura, D.idPagamentoDoc, "
                       "SUM(D.QtdFatura) AS QtdFatura FROM ("
                       "SELECT DISTINCT ") +
        nomeDaFormaDoCaixa(QStringLiteral("PD.idFormaPagamento")) +
        QStringLiteral(" AS nmFormaPagamento, TF.nmTipoFatura, PD.vlPagamento, TF.idTipoFatura, PD.idPagamentoDoc, "
                       "CASE WHEN V2.idTipo = 2 THEN ") +
        faturasDaNegociacaoDoCaixa(QStringLiteral("V2.idFatura")) +
        QStringLiteral(" ELSE (SELECT COUNT(*) FROM tbgFaturaPagamento FQB WHERE FQB.idPagamento = PD.idPagamento "
                       "AND NOT EXISTS (SELECT 1 FROM qrvNegociacao NB WHERE NB.idFaturaNova = FQB.idFatura)) END AS QtdFatura "
                       "FROM tbgPagamentoDoc PD "
                       "INNER JOIN tbgFaturaPagamento FP2 ON FP2.idPagamento = PD.idPagamento "
                       "INNER JOIN vwcaixaAnaliticoQuorvanel V2 ON V2.idFatura = FP2.idFatura "
                       "INNER JOIN cntTipoFatura TF ON TF.idTipoFatura = V2.idTipoFatura "
                       "WHERE PD.idPagamento IN (") +
        PagamentosDoPeriodo(q) +
        QStringLiteral(")) D GROUP BY D.nmFormaPagamento, D.nmTipoFatura, D.vlPagamento, D.idTipoFatura, D.idPagamentoDoc"
                       ") G GROUP BY G.nmFormaPagamento, G.nmTipoFatura, G.idTipoFatura");
    q.add(QStringLiteral("SELECT R.Tipo, R.nmTipoFatura, R.soma, R.qtd, R.pgmt FROM (") + parteA + QStringLiteral(" UNION ALL ") +
          parteB + QStringLiteral(") R ORDER BY ") + qrv::db::nameOrder({QStringLiteral("R.nmTipoFatura"), QStringLiteral("R.Tipo")}));
    AbreConsulta(q);
}

QList<TfrmRelatorioPai::ConjuntoDeDados> TfrmImpCaixaAnalitico::ConjuntosDeDados() const {
    if (chkApenasResumo->isChecked())
        return {{QStringLiteral("ResumoServico"), &qryResumoServico}, {QStringLiteral("DocumentosGeral"), &qryDocumentosGeral}};
    return {{QStringLiteral("Relatorio"), &qryRelatorio},
            {QStringLiteral("DocumentosUsuario"), &qryDocumentoUsuario},
            {QStringLiteral("ResumoServicoUsuario"), &qryResumoTipoUsuario},
            {QStringLiteral("ResumoServico"), &qryResumoServico},
            {QStringLiteral("DocumentosGeral"), &qryDocumentosGeral},
            {QStringLiteral("ResumoValorPagoTipo"), &qryResumo_ValorPago_Tipo}};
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
    if (!chkApenasResumo->isChecked()) return;
    relatorio.setPageVisible(QStringLiteral("Page1"), false);
    relatorio.setPageVisible(QStringLiteral("Page4"), false);
}
