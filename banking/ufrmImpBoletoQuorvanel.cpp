/*
 * Lists the installments of a chosen payer and creates, cancels or prints their bank slips. A
 * picker supplies the key to load, MostraPagador fills the header and keeps the ids, and
 * MontaParcelas fills the list. The list's items hold the state the commands work from: tick,
 * invoice key, slip key, due date and the mark of an unfinished registration. Commands that change
 * slips rebuild the list and restore the ticks by row position. LigaCabecalho has to run before
 * anything uses the header's fields, and the texts, picker and report origin that vary come from
 * m_diferencas.
 */
#include "banking/ufrmImpBoletoQuorvanel.h"

#include "ui_ufrmImpBoletoQuorvanel.h"

#include "app/GeralValidacao.h"
#include "app/Local.h"
#include "app/Mensagens.h"
#include "app/uDM.h"
#include "app/windows/IJanelaSelecao.h"
#include "app/windows/RegistroDeJanelas.h"
#include "banking/BoletoUnificado.h"
#include "banking/FinBoleto.h"
#include "banking/RotasDeBoleto.h"
#include "platform/core/DocumentosBr.h"
#include "platform/core/ExceptionGuard.h"
#include "platform/db/Query.h"
#include "platform/report/DataSet.h"
#include "platform/report/preview/Printing.h"
#include "platform/ui/Dialogos.h"
#include "platform/ui/ItemComChave.h"
#include "records/cntFatura.h"
#include "registers/ufrmCadastraCEP.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

using qrv::ui::kPapelDaChave;
using qrv::registers::VerificaCEPDoPagador;
using namespace qrv::janelas;

namespace {

// The list's columns.
enum ColunaDaParcela { kReferencia, kValor, kVencimento, kNossoNumero, kBanco };

const QString kSemBoletosACancelar = QStringLiteral("ERRO: Selecione os boletos que serão cancelados.");
const QString kSemBoletosAImprimir = QStringLiteral("Marque as parcelas para a impressão dos boletos.");
const QString kRegistroInacabado =
    QStringLiteral("O registro deste boleto no banco não terminou: ele não tem código de barras e não pode ser impresso "
                   "nem enviado. Registre-o novamente ou cancele-o.");

}  // namespace

// Keeps the differences for later calls and connects the commands. The header's field pointers are
// not set here but in LigaCabecalho.
TfrmImpBoletoQuorvanel::TfrmImpBoletoQuorvanel(const qrv::boleto::DiferencasDoBoleto& diferencas, QWidget* parent)
    : TfrmSimples(parent), ui(std::make_unique<Ui::TfrmImpBoletoQuorvanel>()), m_diferencas(diferencas) {
    ui->setupUi(this);
    setWindowTitle(QString::fromUtf8(diferencas.titulo));
    lsvParcelas = ui->lsvParcelas;
    chkMarcarTodos = ui->chkMarcarTodos;
    chkProtocolo = ui->chkProtocolo;
    btnLocalizar = ui->btnLocalizar;
    btnGerarBoleto = ui->btnGerarBoleto;
    btnCancelaBoleto = ui->btnCancelaBoleto;
    btnImprimir = ui->btnImprimir;
    btnLocalizar->setText(QString::fromUtf8(diferencas.textoDoLocalizar));
    // One width per value of ColunaDaParcela, in the same order. A new column needs its width here
    // and a higher loop bound.
    const int larguras[] = {90, 110, 100, 170, 170};
    for (int i = 0; i < 5; ++i) lsvParcelas->setColumnWidth(i, larguras[i]);
    lsvParcelas->headerItem()->setTextAlignment(kValor, Qt::AlignRight | Qt::AlignVCenter);

    connect(btnLocalizar, &QPushButton::clicked, this, qrv::guarded([this] { LocalizarClick(); }));
    connect(btnGerarBoleto, &QPushButton::clicked, this, qrv::guarded([this] { btnGerarBoletoClick(); }));
    connect(btnCancelaBoleto, &QPushButton::clicked, this, qrv::guarded([this] { btnCancelaBoletoClick(); }));
    connect(btnImprimir, &QPushButton::clicked, this, qrv::guarded([this] { btnImprimirClick(); }));
    // Every row takes the box's own state.
    connect(chkMarcarTodos, &QCheckBox::clicked, this, qrv::guarded([this](bool marca) {
                // The signal is clicked, which setChecked() does not emit, so code that changes
                // the box leaves the rows' ticks alone.
                for (int i = 0; i < lsvParcelas->topLevelItemCount(); ++i)
                    lsvParcelas->topLevelItem(i)->setCheckState(0, marca ? Qt::Checked : Qt::Unchecked);
            }));
}

TfrmImpBoletoQuorvanel::~TfrmImpBoletoQuorvanel() = default;

QWidget* TfrmImpBoletoQuorvanel::Cabecalho() const { return ui->wCabecalho; }

// Finds the header's fields by object name, so they must already exist under this window with
// exactly these names. Call it before MostraPagador, which writes to the fields without testing
// the pointers.
void TfrmImpBoletoQuorvanel::LigaCabecalho() {
    edtCEP = findChild<QLineEdit*>(QStringLiteral("edtCEP"));
    edtCPF_CNPJ = findChild<QLineEdit*>(QStringLiteral("edtCPF_CNPJ"));
    edtPessoa = findChild<QLineEdit*>(QStringLiteral("edtPessoa"));
    // The header is read only: the keyboard goes from the window's choices to the list and the buttons.
    QList<QWidget*> ordem;
    // Only widgets that accept the Tab key join the chain, which leaves out labels and containers.
    for (QWidget* w : Cabecalho()->findChildren<QWidget*>())
        if (w->focusPolicy() & Qt::TabFocus) ordem << w;
    ordem << chkMarcarTodos << chkProtocolo << lsvParcelas << btnLocalizar << btnGerarBoleto << btnCancelaBoleto
          << btnImprimir;
    // setTabOrder links two widgets at a time, so the pairs go from front to back: for A, B, C it
    // sets A to B, then B to C.
    for (int i = 1; i < ordem.size(); ++i) setTabOrder(ordem[i - 1], ordem[i]);
}

void TfrmImpBoletoQuorvanel::FormShow() {
    TfrmSimples::FormShow();
    // A window another one created to print (Coringa set) chooses nothing. The menu's window (an MDI
    // child) always lets the clerk choose: a picker used elsewhere may have left its key in Coringa.
    if (m_localizou || (!EhFilhaMdi() && !objLocal->Coringa.trimmed().isEmpty())) return;
    // Set before the call is queued, so a second show event that arrives before the picker opens
    // does not queue another one. Later shows skip the picker too.
    m_localizou = true;
    // Once the window is on the screen.
    QMetaObject::invokeMethod(this, qrv::guarded([this] { LocalizarClick(); }), Qt::QueuedConnection);
}

// Runs the picker and loads what was chosen. Cancelling, or a key of zero or less, returns before
// anything in the header or the list changes.
void TfrmImpBoletoQuorvanel::LocalizarClick() {
    const TClasseJanela* classe = RegistroDeJanelas::procura(QLatin1String(m_diferencas.classeDoPicker));
    if (!classe) throw std::logic_error(std::string("Janela não registrada: ") + m_diferencas.classeDoPicker);
    TfrmSimples* frm = nullptr;
    const int resultado = objLocal->CriaForm(*classe, frm, true);
    // Takes ownership of the picker, which is then destroyed on every way out. Its key must
    // therefore be read inside this method.
    const std::unique_ptr<TfrmSimples> picker(frm);
    // The cast gives null when no window was created or when the window is not a selection window;
    // both count as nothing chosen.
    const auto* selecao = dynamic_cast<const IJanelaSelecao*>(frm);
    if (resultado != qrv::ui::mrOk || !selecao || selecao->ChaveEscolhida() <= 0) return;
    CarregaEscolhido(selecao->ChaveEscolhida());
    // Long names read from their beginning.
    for (QLineEdit* campo : Cabecalho()->findChildren<QLineEdit*>()) campo->setCursorPosition(0);
}

// Copies the query's current row to the header, so the query must already stand on the payer's
// row. The ids without a field of their own are kept in members, from which btnGerarBoletoClick
// builds the payer.
void TfrmImpBoletoQuorvanel::MostraPagador(const qrv::db::Query& q) {
    const auto texto = [&q](const char* campo) { return q.asString(QLatin1String(campo)).trimmed(); };
    edtPessoa->setText(texto("nmPessoa"));
    edtCEP->setText(texto("cdCEP"));
    // The order matters: the flag picks the mask, and the mask must be in place before the text,
    // because Qt fits the text to the current mask. The digits 12345678901 then show as
    // 123.456.789-01.
    flPessoaFisica = q.asInteger(QStringLiteral("flPessoaFisica")) != 0;
    edtCPF_CNPJ->setInputMask(flPessoaFisica ? QStringLiteral("999.999.999-99;_") : qrv::mascaraCNPJ(QLatin1Char('_')));
    edtCPF_CNPJ->setText(qrv::documentoSemMascara(texto("cdCPF"), flPessoaFisica));
    findChild<QLineEdit*>(QStringLiteral("edtFilial"))->setText(texto("nmFilial"));
    findChild<QLineEdit*>(QStringLiteral("edtContratoPlano"))->setText(texto("cdContratoPlano"));
    idFilial = q.asInteger(QStringLiteral("idFilial"));
    idEmpresa = q.asInteger(QStringLiteral("idEmpresa"));
    idLogradouro = q.asInteger(QStringLiteral("idLogradouro"));
    nnEndereco = texto("nnEndereco");
    idBanco = q.asInteger(QStringLiteral("idBanco"));
}

// ---- The installments ------------------------------------------------------------------------------

bool TfrmImpBoletoQuorvanel::TemBoleto(const QTreeWidgetItem& linha) { return !linha.text(kNossoNumero).trimmed().isEmpty(); }

// MontaParcelas stores this mark only on rows with an unfinished registration. On the others the
// data is missing and reads as false.
bool TfrmImpBoletoQuorvanel::RegistroInacabado(const QTreeWidgetItem& linha) {
    return linha.data(kBanco, kPapelDaChave).toBool();
}

// Returns row positions in ascending order. They mean something only against the current rows, so
// take them again after a rebuild that may return different ones.
QList<int> TfrmImpBoletoQuorvanel::Marcadas() const {
    QList<int> posicoes;
    for (int i = 0; i < lsvParcelas->topLevelItemCount(); ++i)
        if (qrv::ui::marcado(*lsvParcelas->topLevelItem(i))) posicoes << i;
    return posicoes;
}

// Rebuilds the list from the query and ticks the positions in Itens. The ticks land on the same
// installments only if the query returns the same rows in the same order. Clearing deletes the old
// items, so no item pointer may be kept across this call. A null query leaves the list empty.
void TfrmImpBoletoQuorvanel::MontaParcelas(const QList<int>& Itens) {
    lsvParcelas->clear();
    const std::unique_ptr<qrv::db::Query> q = ConsultaDasParcelas();
    for (; q && !q->eof(); q->next()) {
        auto* linha = new QTreeWidgetItem(lsvParcelas);
        linha->setFlags(linha->flags() | Qt::ItemIsUserCheckable);
        linha->setCheckState(0, Qt::Unchecked);
        // The row's own key is the invoice. The slip's key goes separately on the kNossoNumero
        // column, because printing works by invoice and cancelling by slip.
        qrv::ui::defineChave(*linha, q->asInteger(QStringLiteral("idFatura")));
        const QString nossoNumero = q->asString(QStringLiteral("nnNossoNumero")).trimmed();
        linha->setText(kReferencia, q->asString(QStringLiteral("cdReferencia")).trimmed());
        linha->setText(kValor, q->asMoney(QStringLiteral("vlFatura")).toPtBr(2, false));
        linha->setTextAlignment(kValor, Qt::AlignRight | Qt::AlignVCenter);
        const QDate vencimento = q->asDate(QStringLiteral("dtVencimento"));
        linha->setText(kVencimento, vencimento.toString(QStringLiteral("dd/MM/yyyy")));
        // The real date is stored beside its text, so that creating slips does not have to parse
        // what the list shows.
        linha->setData(kVencimento, kPapelDaChave, vencimento);
        // An installment without a slip shows a single space. TemBoleto trims the text, so that
        // space still counts as no slip.
        linha->setText(kNossoNumero, nossoNumero.isEmpty() ? QStringLiteral(" ") : nossoNumero);
        if (!q->isNull(QStringLiteral("idBoleto"))) linha->setData(kNossoNumero, kPapelDaChave, q->asInteger(QStringLiteral("idBoleto")));
        linha->setText(kBanco, q->asString(QStringLiteral("BancoBoleto")).trimmed());
        if (q->asInteger(QStringLiteral("flRegistroInacabado")) != 0) {
            // This mark is what RegistroInacabado reads; the red text and the tooltip are only for
            // the clerk.
            linha->setData(kBanco, kPapelDaChave, true);
            for (int c : {kNossoNumero, kBanco}) {
                linha->setForeground(c, Qt::red);
                linha->setToolTip(c, kRegistroInacabado);
            }
        }
    }
    // A position beyond the last row is ignored, since topLevelItem returns null for it. This
    // covers a list that came back shorter.
    for (int i : Itens)
        if (QTreeWidgetItem* linha = lsvParcelas->topLevelItem(i)) linha->setCheckState(0, Qt::Checked);
}

// ---- Commands --------------------------------------------------------------------------------------

void TfrmImpBoletoQuorvanel::btnGerarBoletoClick() {
    // No value means the CEP check did not go through, and nothing is created. Otherwise the
    // returned CEP replaces the one in the field.
    const std::optional<QString> cep = VerificaCEPDoPagador(edtCEP->text(), idLogradouro);
    if (!cep) return;
    edtCEP->setText(*cep);
    // An empty text means the document is accepted; anything else is the message to show.
    const QString recusa = qrv::boleto::RecusaDoDocumento(edtCPF_CNPJ->text(), flPessoaFisica, m_diferencas.dono);
    if (!recusa.isEmpty()) {
        MSG_OK(recusa);
        return;
    }
    if (idFilial <= 0) {
        MSG_OK(QString::fromUtf8(m_diferencas.semFilial), true);
        return;
    }

    const QList<int> posicoes = Marcadas();
    // The discount is asked for only when something is ticked, and once for the whole batch: every
    // installment below gets the same value.
    const qrv::Money desconto = posicoes.isEmpty() ? qrv::Money() : DescontoDosBoletos();
    QList<qrv::boleto::ParcelaDoLote> parcelas;
    for (int i : posicoes) {
        const QTreeWidgetItem* linha = lsvParcelas->topLevelItem(i);
        // Filled by position: invoice key, reference, due date, whether it already has a slip,
        // discount. Rows that already have a slip are passed on too, flagged as such, and not
        // filtered here.
        parcelas << qrv::boleto::ParcelaDoLote{qrv::ui::chave(*linha), linha->text(kReferencia),
                                               linha->data(kVencimento, kPapelDaChave).toDate(), TemBoleto(*linha),
                                               desconto};
    }
    qrv::boleto::PagadorDoLote pagador;
    pagador.idBanco = idBanco;
    pagador.idLogradouro = idLogradouro;
    pagador.flPessoaFisica = flPessoaFisica;
    pagador.nmSacado = edtPessoa->text();
    // The field shows the document with its punctuation, so the mask is taken off before it goes
    // into the batch.
    pagador.cdCPFSacado = qrv::documentoSemMascara(edtCPF_CNPJ->text(), flPessoaFisica);
    pagador.nnEndereco = nnEndereco;
    pagador.idFilial = idFilial;
    pagador.idEmpresa = idEmpresa;
    const qrv::boleto::ResultadoDoLote r =
        qrv::boleto::GeraLoteDeBoletos(pagador, parcelas, QString::fromUtf8(m_diferencas.sucesso));
    // Also when a slip failed: the list shows what was made, with the same rows ticked.
    if (r.recusa == qrv::boleto::RecusaDoLote::Nenhuma) MontaParcelas(posicoes);
    // Shown after the rebuild, so the list behind the message already has the new slips.
    MSG_OK(r.mensagem, r.erro);
    if (r.recusa == qrv::boleto::RecusaDoLote::NenhumaMarcada) lsvParcelas->setFocus();
}

// Cancels the slips of the ticked rows. Ticked rows without a slip are dropped first: with rows 0,
// 2 and 5 ticked and no slip on row 2, only 0 and 5 are handled and ticked again afterwards.
void TfrmImpBoletoQuorvanel::btnCancelaBoletoClick() {
    QList<int> posicoes;
    for (int i : Marcadas())
        if (TemBoleto(*lsvParcelas->topLevelItem(i))) posicoes << i;
    if (posicoes.isEmpty()) {
        MSG_OK(kSemBoletosACancelar, true);
        return;
    }
    // One cancelled slip is enough to report success and rebuild the list. If none was cancelled,
    // the list and its ticks stay as they are.
    bool algum = false;
    for (int i : posicoes) {
        const QTreeWidgetItem* linha = lsvParcelas->topLevelItem(i);
        // The bank by the name the list shows; a name no route has cancels nothing.
        if (qrv::boleto::CancelarBoletos(qrv::boleto::RotaPorNome(linha->text(kBanco)),
                                         linha->data(kNossoNumero, kPapelDaChave).toInt()))
            algum = true;
    }
    if (!algum) return;
    MSG_OK(QStringLiteral("Operação realizada com sucesso!"));
    MontaParcelas(posicoes);
}

// Offers to register the slip again and, if that is declined, to cancel it. The result tells the
// caller whether to reload the list: false only when both questions are declined. A new
// registration that fails shows its error and still returns true, so the row is read again.
bool TfrmImpBoletoQuorvanel::ResolveRegistroInacabado(const QTreeWidgetItem& linha) {
    const QString boleto = QStringLiteral("%1 (parcela %2)").arg(linha.text(kNossoNumero).trimmed(), linha.text(kReferencia));
    const int idBoleto = linha.data(kNossoNumero, kPapelDaChave).toInt();
    if (MSG_SIM_NAO(QStringLiteral("O registro no banco do boleto %1 não terminou: ele não tem código de barras "
                                   "e não pode ser impresso nem enviado.\r\rDeseja registrá-lo novamente no "
                                   "banco agora?")
                        .arg(boleto)) == qrv::ui::mrYes) {
        QString erro;
        if (!qrv::boleto::RegistraNovamenteBoletoBV(idBoleto, erro)) MSG_OK(erro, true);
        return true;
    }
    if (MSG_SIM_NAO(QStringLiteral("Deseja cancelar o boleto %1?").arg(boleto), true) != qrv::ui::mrYes) return false;
    qrv::boleto::CancelarBoletos(qrv::boleto::RotaPorNome(linha.text(kBanco)), idBoleto);
    return true;
}

// Works in two passes. The first settles the unfinished slips with the clerk; the second collects
// what can print from the list as it stands after any reload.
void TfrmImpBoletoQuorvanel::btnImprimirClick() {
    // A ticked slip whose registration never finished cannot print: registered again, or cancelled.
    const QList<int> marcadas = Marcadas();
    bool resolvido = false;
    for (int i : marcadas) {
        const QTreeWidgetItem* linha = lsvParcelas->topLevelItem(i);
        // The conditions run from left to right, so the clerk is asked only about rows that have a
        // slip and whose registration is unfinished.
        if (TemBoleto(*linha) && RegistroInacabado(*linha) && ResolveRegistroInacabado(*linha)) resolvido = true;
    }
    // Reloaded after the loop, because the loop still reads the old items. With the ticks
    // restored, a slip that was registered again can print in this same click, while a cancelled
    // one no longer has a slip and is skipped below.
    if (resolvido) MontaParcelas(marcadas);
    QStringList chaves, referencias;
    bool inacabado = false;
    for (int i : Marcadas()) {
        const QTreeWidgetItem* linha = lsvParcelas->topLevelItem(i);
        if (!TemBoleto(*linha)) continue;
        // A slip still unfinished is left out without stopping the others: of three ticked slips
        // with one unfinished, two are printed.
        if (RegistroInacabado(*linha)) {
            inacabado = true;
            continue;
        }
        chaves << QString::number(qrv::ui::chave(*linha));
        referencias << linha->text(kReferencia);
    }
    if (chaves.isEmpty()) {
        // The clerk already answered for the slips that cannot print.
        if (inacabado || resolvido) return;
        MSG_OK(kSemBoletosAImprimir, true);
        lsvParcelas->setFocus();
        return;
    }
    // The first and last printable rows in list order, not the earliest and latest by comparison.
    // The protocol's period is made from these two references.
    primeiroVencimento = referencias.first();
    UltimoVencimento = referencias.last();
    MontaQryImpressaoBradesco(chaves.join(QStringLiteral(", ")));
    Visualizar();
}

// ---- Print -----------------------------------------------------------------------------------------

void TfrmImpBoletoQuorvanel::MontaQryImpressaoBradesco(const QString& idFaturas) {
    QList<qint64> chaves;
    // Turns the joined text back into numbers, so "12, 15" gives the keys 12 and 15, widened to
    // the type the row query takes.
    for (int id : qrv::registros::faturas::ChavesDeFaturas(idFaturas)) chaves << id;
    m_linhas = qrv::boleto::LinhasDoBoletoUnificado(DM->ADOConnection1, m_diferencas.origem, chaves);
}

// Shows the rows already in m_linhas and loads them only when there are none yet. To print other
// invoices, call MontaQryImpressaoBradesco first, as btnImprimirClick does; otherwise the previous
// rows are shown again.
void TfrmImpBoletoQuorvanel::Visualizar() {
    if (!m_linhas) MontaQryImpressaoBradesco(QString());
    // With the protocol box clear, the period stays empty whatever the two references hold.
    const QString periodo =
        chkProtocolo->isChecked() ? qrv::boleto::PeriodoDoBoleto(primeiroVencimento, UltimoVencimento) : QString();
    qrv::boleto::PreparaBoletoUnificado(frxReport, m_linhas, qrv::boleto::AplicacaoDoBoleto(), periodo);
    frxReport.setExportFormats(m_diferencas.exportacoes);
    qrv::report::showPreview(frxReport, this);
}
