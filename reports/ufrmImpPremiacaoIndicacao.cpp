/*
 * Reads one month of referral commissions, totals them per referrer CPF and turns the rows into
 * two in-memory data sets, one for the detail page and one for the receipts. Each run of
 * MontaConsultas replaces the dates, both data sets and the list of unpaid sales, so the later
 * steps work on what the last run left. AjustaRelatorio hands the data sets to the report, and
 * AposVisualizar offers the unpaid list to MarcaComoPagas. The rows have to arrive sorted by CPF,
 * since a receipt starts where the CPF changes.
 */
#include "reports/ufrmImpPremiacaoIndicacao.h"

#include "ui_ufrmImpPremiacaoIndicacao.h"

#include "app/GeralValidacao.h"
#include "app/Mensagens.h"
#include "app/Sessao.h"
#include "app/uDM.h"
#include "app/windows/RegistroDeJanelas.h"
#include "platform/core/DocumentosBr.h"
#include "platform/core/Extenso.h"
#include "platform/db/StoredProc.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Dialogos.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <map>

using namespace qrv::janelas;

QRV_REGISTRA_JANELA(TfrmImpPremiacaoIndicacao)

namespace {

// The names pair by position with the values MontaRelatorio passes to addRow, so a field added or
// moved here needs the same change there. The referrer's total, its words and the place line go on
// every detail row as well as on the receipt. nmCidade carries more than a city: it receives city,
// state and the long date.
const QStringList& camposDaPremiacaoIndicacao() {
    static const QStringList campos{QStringLiteral("idVenda"),    QStringLiteral("dtVenda"),      QStringLiteral("vlVenda"),
                                    QStringLiteral("cdVenda"),    QStringLiteral("vlComissao"),   QStringLiteral("vlPremiacaoIndicador"),
                                    QStringLiteral("cdCPF"),      QStringLiteral("nmIndicador"),  QStringLiteral("vlPremiacao"),
                                    QStringLiteral("vlPremiacaoExt"), QStringLiteral("nmCidade"), QStringLiteral("nmItem")};
    return campos;
}

const QStringList& camposDosRecibosDeIndicacao() {
    static const QStringList campos{QStringLiteral("cdCPF"), QStringLiteral("nmIndicador"), QStringLiteral("vlPremiacao"),
                                    QStringLiteral("vlPremiacaoExt"), QStringLiteral("nmCidade")};
    return campos;
}

}  // namespace

TfrmImpPremiacaoIndicacao::TfrmImpPremiacaoIndicacao(QWidget* parent)
    : TfrmRelatorioPai(parent), qryRelatorio(DM->ADOConnection1), ui(std::make_unique<Ui::TfrmImpPremiacaoIndicacao>()) {
    ui->setupUi(this);
    edtCompetencia = ui->edtCompetencia;
    edtCPFIndicador = ui->edtCPFIndicador;
    rgTipo = ui->rgTipo;
    rbTudo = ui->rbTudo;
    rbAnalitico = ui->rbAnalitico;
    rbRecibos = ui->rbRecibos;
    rgTipoPag = ui->rgTipoPag;
    rbNaoPago = ui->rbNaoPago;
    rbPago = ui->rbPago;
    rbTodos = ui->rbTodos;
    btnVisualizar = ui->btnVisualizar;
    LigaVisualiza(btnVisualizar);
}

TfrmImpPremiacaoIndicacao::~TfrmImpPremiacaoIndicacao() = default;

// Keeps the digits alone, so "12.3-4" becomes "1234". Text with no digit gives an empty result,
// which both callers treat as no CPF filter.
QString TfrmImpPremiacaoIndicacao::CpfDigitado() const {
    QString digitos;
    for (const QChar c : edtCPFIndicador->text())
        if (c.isDigit()) digitos += c;
    return digitos;
}

bool TfrmImpPremiacaoIndicacao::FiltrosValidos() {
    const QString cpf = CpfDigitado();
    return ValidaFiltros({CompetenciaObrigatoria(edtCompetencia, QStringLiteral("A Competência Digitada é inválida!")),
                          {cpf.isEmpty() || ValidaCPF(cpf), edtCPFIndicador, QStringLiteral("o CPF Informado é Inválido!")}});
}

void TfrmImpPremiacaoIndicacao::MontaConsultas() {
    const QDate inicio = CompetenciaDoFiltro(edtCompetencia->text());
    dtIni = inicio.toString(QStringLiteral("dd/MM/yyyy"));
    // The end is exclusive and one month after the start: a start on the first of December gives
    // the first of January. MontaRelatorio parses both texts again, so the format must stay equal
    // in the two methods.
    dtFim = inicio.addMonths(1).toString(QStringLiteral("dd/MM/yyyy"));
    MontaRelatorio();
}

// Walks the query twice, because a row can carry its referrer's full total only after all rows
// have been summed. With awards of 100.00 and 50.00 for one CPF, both detail rows and the single
// receipt show 150.00. The CPF and payment filters act before the sum, so the total covers just
// what is listed.
void TfrmImpPremiacaoIndicacao::MontaRelatorio() {
    const QDate inicio = QDate::fromString(dtIni, QStringLiteral("dd/MM/yyyy"));
    const QDate fim = QDate::fromString(dtFim, QStringLiteral("dd/MM/yyyy"));
    qryRelatorio.close();
    qryRelatorio.clear();
    // The referrers in order, each with his sales by date, so that one referrer is one group and one
    // receipt. A branch without an address still lists its awards.
    qryRelatorio.add(QStringLiteral(
        "SELECT C.idVenda, C.dtVenda, C.vlVenda, V.cdVenda, C.vlComissao, C.vlPremiacaoIndicador, C.cdCPFIndicador, "
        "C.nmIndicador, C.dtPagoIndicacao, I.nmItem, "
        "CASE WHEN E.nmCidade IS NULL THEN '' ELSE TRIM(E.nmCidade) || '/' || COALESCE(E.sgEstado, '') END AS nmCidadeUF, "
        "fnRetornaDataComNomeDoMes(GETDATE()) AS dtExtenso "
        "FROM qrvComissaoJazigo C "
        "JOIN qrvItem I ON I.idItem = C.idItem "
        "JOIN tbgFilial F ON F.idFilial = C.idFilial "
        "LEFT JOIN vwEndereco E ON E.idLogradouro = F.idLogradouro "
        "JOIN qrvVenda V ON V.idVenda = C.idVenda "
        "WHERE C.flIndicacao = 1 AND C.dtVenda >= :inicio AND C.dtVenda < :fim"));
    // Both bounds are midnights: a sale late on the last day of the month is kept, one at the
    // first instant of the next month is not.
    qryRelatorio.bind({{QStringLiteral("inicio"), QDateTime(inicio, QTime(0, 0))}, {QStringLiteral("fim"), QDateTime(fim, QTime(0, 0))}});
    const QString cpf = CpfDigitado();
    if (!cpf.isEmpty()) qryRelatorio.add(QStringLiteral("AND C.cdCPFIndicador = :cpf")).bind(QStringLiteral("cpf"), cpf);
    // With rbTodos neither payment condition is added. These pieces extend the WHERE, so ORDER BY
    // has to come after them.
    if (rbNaoPago->isChecked()) qryRelatorio.add(QStringLiteral("AND C.dtPagoIndicacao IS NULL"));
    if (rbPago->isChecked()) qryRelatorio.add(QStringLiteral("AND C.dtPagoIndicacao IS NOT NULL"));
    qryRelatorio.add(QStringLiteral("ORDER BY C.cdCPFIndicador, C.dtVenda, C.idVenda"));
    AbreConsulta(qryRelatorio);

    // The sum of each referrer's listed awards, on each of his rows and on his receipt.
    std::map<QString, qrv::Money> somas;
    for (qryRelatorio.first(); !qryRelatorio.eof(); qryRelatorio.next())
        somas[qryRelatorio.asString(QStringLiteral("cdCPFIndicador"))] += qryRelatorio.asMoney(QStringLiteral("vlPremiacaoIndicador"));
    m_premiacao = std::make_shared<qrv::report::MemoryDataSet>(camposDaPremiacaoIndicacao());
    m_recibos = std::make_shared<qrv::report::MemoryDataSet>(camposDosRecibosDeIndicacao());
    m_vendasNaoPagas.clear();
    QString anterior;
    // Needed besides the CPF comparison: `anterior` starts empty, so a first row with an empty CPF
    // would compare equal and get no receipt.
    bool primeiro = true;
    for (qryRelatorio.first(); !qryRelatorio.eof(); qryRelatorio.next()) {
        const QString cpfDaLinha = qryRelatorio.asString(QStringLiteral("cdCPFIndicador"));
        const qrv::Money soma = somas[cpfDaLinha];
        const QString cidade = qryRelatorio.asString(QStringLiteral("nmCidadeUF"));
        // With a city the line reads like "Santos/SP, " followed by the date; with an empty one it
        // is the date alone, without a stray comma.
        const QString lugarEData = (cidade.isEmpty() ? QString() : cidade + QStringLiteral(", ")) +
                                   qryRelatorio.asString(QStringLiteral("dtExtenso"));
        const QString cpfFormatado = qrv::formataCPF(cpfDaLinha);
        m_premiacao->addRow({qryRelatorio.value(QStringLiteral("idVenda")),
                             qryRelatorio.asDateTime(QStringLiteral("dtVenda")).date().toString(QStringLiteral("dd/MM/yyyy")),
                             QVariant::fromValue(qryRelatorio.asMoney(QStringLiteral("vlVenda"))), qryRelatorio.value(QStringLiteral("cdVenda")),
                             QVariant::fromValue(qryRelatorio.asMoney(QStringLiteral("vlComissao"))),
                             QVariant::fromValue(qryRelatorio.asMoney(QStringLiteral("vlPremiacaoIndicador"))), cpfFormatado,
                             qryRelatorio.asString(QStringLiteral("nmIndicador")), soma.toReais(), qrv::valorPorExtenso(soma), lugarEData,
                             qryRelatorio.asString(QStringLiteral("nmItem"))});
        if (primeiro || cpfDaLinha != anterior)
            m_recibos->addRow({cpfFormatado, qryRelatorio.asString(QStringLiteral("nmIndicador")), soma.toReais(), qrv::valorPorExtenso(soma),
                               lugarEData});
        primeiro = false;
        anterior = cpfDaLinha;
        const qint64 venda = qryRelatorio.value(QStringLiteral("idVenda")).toLongLong();
        // The procedure is called per sale, so a sale that appears on several rows is kept once.
        // Rows already paid are left out.
        if (qryRelatorio.isNull(QStringLiteral("dtPagoIndicacao")) && !m_vendasNaoPagas.contains(venda)) m_vendasNaoPagas << venda;
    }
    qryRelatorio.first();
}

bool TfrmImpPremiacaoIndicacao::ResultadoImprimivel() {
    if (!qryRelatorio.isEmpty()) return true;
    MSG_OK(QStringLiteral("Sem Dados para Mostrar"));
    return false;
}

QList<TfrmRelatorioPai::Variavel> TfrmImpPremiacaoIndicacao::Variaveis() const {
    return {{QStringLiteral("Periodo"), QStringLiteral("Competência: ") + edtCompetencia->text()}};
}

void TfrmImpPremiacaoIndicacao::AjustaRelatorio(qrv::report::Report& relatorio) {
    relatorio.setDataSet(QStringLiteral("Premiacao"), m_premiacao);
    relatorio.setDataSet(QStringLiteral("Recibos"), m_recibos);
    // Each page is hidden only by the choice of the other one, so "Tudo" leaves both visible.
    relatorio.setPageVisible(QStringLiteral("Analitico"), !rbRecibos->isChecked());
    relatorio.setPageVisible(QStringLiteral("Recibos"), !rbAnalitico->isChecked());
    // This report is saved from its preview as PDF only.
    relatorio.setExportFormats({QStringLiteral("PDF")});
}

void TfrmImpPremiacaoIndicacao::AposVisualizar() {
    // Only awards still unpaid are offered; paid ones keep the date of their payment.
    if (m_vendasNaoPagas.isEmpty()) return;
    if (MSG_SIM_NAO(QStringLiteral("Deseja Marcar estas Premiação como Paga?"), true) != qrv::ui::mrYes) return;
    MarcaComoPagas(m_vendasNaoPagas);
}

// An exception in one call undoes the sales already marked in this loop, and the early return then
// leaves m_vendasNaoPagas as it was.
void TfrmImpPremiacaoIndicacao::MarcaComoPagas(const QList<qint64>& vendas) {
    qrv::db::Connection& con = DM->ADOConnection1;
    qrv::db::Transaction transacao(con);
    try {
        for (const qint64 venda : vendas) {
            qrv::db::StoredProc sp(con, QStringLiteral("SPUqrvComissaoJazigoIndicacaoPaga_PorVenda"));
            sp.setValue(QStringLiteral("@idVenda"), venda);
            sp.setValue(QStringLiteral("@idUsuario"), Sessao().idUsuario);
            sp.execProc();
        }
        transacao.commit();
    } catch (const std::exception&) {
        MSG_OK(transacao.rollbackAndTell(QStringLiteral("Erro ao Gravar")), true);
        return;
    }
    // Clearing has to wait until after the loop: AposVisualizar passes this very list, so `vendas`
    // is a reference to it and becomes empty here too.
    m_vendasNaoPagas.clear();
    MSG_OK(QStringLiteral("Premiação Marcada como Paga com Sucesso!"));
}
