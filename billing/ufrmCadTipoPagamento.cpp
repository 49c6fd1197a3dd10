/*
 * Maintains the payment types, each of which ties a payment form to an "À Vista" flag. The methods
 * supply TfrmCad_SP with the list's query and columns, the fields of the record and the parameters
 * of the insert, update and delete procedures. ChaveID links them: it is taken from the row shown
 * or from the insert procedure, and the update, the delete and the query by key use it. Saving
 * passes through tbtGravaClick, which checks the choice before calling Grava.
 */
#include "billing/ufrmCadTipoPagamento.h"

#include "ui_ufrmCadTipoPagamento.h"

#include "app/GeralConsultas.h"
#include "app/GeralListas.h"
#include "app/Mensagens.h"
#include "app/windows/RegistroDeJanelas.h"
#include "platform/ui/Tag.h"

QRV_REGISTRA_JANELA(TfrmCadTipoPagamento)

namespace {
constexpr int kOpCadTipoPagamento = 23294;
}  // namespace

TfrmCadTipoPagamento::TfrmCadTipoPagamento(QWidget* parent)
    : TfrmCad_SP(parent), ui(std::make_unique<Ui::TfrmCadTipoPagamento>()) {
    MontaDados(*ui);
    cbbFormaPagamento = ui->cbbFormaPagamento;
    chkAVista = ui->chkAVista;
    cmbLocalizaPor->addItem(QStringLiteral("Forma de Pagamento"));
    SPI.setProcedureName(QStringLiteral("SPIqrvTipoPagamento"));
    SPU.setProcedureName(QStringLiteral("SPUqrvTipoPagamento"));
    SPD.setProcedureName(QStringLiteral("SPDqrvTipoPagamento"));
    qrv::ui::setTag(this, kOpCadTipoPagamento);
}

TfrmCadTipoPagamento::~TfrmCadTipoPagamento() = default;

void TfrmCadTipoPagamento::FormShow() {
    TfrmCad_SP::FormShow();
    MontaFormaPagamento();
}

void TfrmCadTipoPagamento::MontaFormaPagamento() {
    // Only forms flagged with flQuorvanel = 1 are offered, while the list's query has no such
    // condition. A stored type may therefore have a form that is absent from this combo.
    auto q = NovaQuery(QStringLiteral("SELECT idFormaPagamento, nmFormaPagamento FROM tbgFormaPagamento WHERE flQuorvanel = 1 "
                                      "ORDER BY ") +
                       qrv::db::nameOrder(QStringLiteral("nmFormaPagamento")));
    MontaCbb(QStringLiteral("-- ESCOLHA UM FORMA DE PAGAMENTO --"), QStringLiteral("idFormaPagamento"),
             QStringLiteral("nmFormaPagamento"), cbbFormaPagamento, *q, true);
    // The record on show when the list was read before the combo was filled.
    if (!QRY.isEmpty() && Op != TOperacao::i) SetFields();
}

void TfrmCadTipoPagamento::MontaQry(bool PreencherCampos) {
    QRY.clear();
    QRY.add(QStringLiteral("SELECT T.idTipoPagamento, T.idFormaPagamento, T.flAvista, F.nmFormaPagamento "
                           "FROM qrvTipoPagamento T JOIN tbgFormaPagamento F ON F.idFormaPagamento = T.idFormaPagamento"));
    // The key filter comes first, so it wins even in search mode. Otherwise a search matches the
    // beginning of the form's name, and with neither the list has no condition.
    if (FiltraPelaChave(PreencherCampos))
        QRY.add(QStringLiteral("WHERE T.idTipoPagamento = :chave")).bind(QStringLiteral("chave"), ChaveID);
    else if (Op == TOperacao::l)
        QRY.add(QStringLiteral("WHERE ") +
                CondicaoLocaliza(qrv::db::NameColumn("F.nmFormaPagamento"), qrv::db::NameMatch::StartsWith));
    // Ordering and limit are appended last because they must follow whichever WHERE was added.
    QRY.add(QStringLiteral("ORDER BY ") + qrv::db::nameOrder(QStringLiteral("F.nmFormaPagamento")) + LimiteDaLista(25));
}

void TfrmCadTipoPagamento::SetVisible() {
    AdicionaColuna(QStringLiteral("nmFormaPagamento"), QStringLiteral("Forma de Pagamento"), 350, dbg, TSemFormato);
    AdicionaColuna(QStringLiteral("flAvista"), QString::fromUtf8("À Vista"), 100, dbg, TBooleanColumn);
}

void TfrmCadTipoPagamento::SetFields() {
    if (QRY.isEmpty()) return;
    ChaveID = QRY.asInteger(QStringLiteral("idTipoPagamento"));
    const int indice = RetornaIndexComboBox(cbbFormaPagamento, QRY.asInteger(QStringLiteral("idFormaPagamento")));
    // A form not found in the combo gives a negative index and shows the "choose" item instead.
    // Saving then asks for a form, as tbtGravaClick refuses index 0.
    cbbFormaPagamento->setCurrentIndex(indice < 0 ? 0 : indice);
    chkAVista->setChecked(QRY.asInteger(QStringLiteral("flAvista")) != 0);
}

// No key is passed in here; SetKey reads it from the procedure's own parameter.
void TfrmCadTipoPagamento::SetInsert() {
    SPI.setValue(QStringLiteral("@idFormaPagamento"), CbbChave(cbbFormaPagamento));
    SPI.setValue(QStringLiteral("@flAvista"), chkAVista->isChecked());
}

void TfrmCadTipoPagamento::SetUpdate() {
    SPU.setValue(QStringLiteral("@idTipoPagamento"), ChaveID);
    SPU.setValue(QStringLiteral("@idFormaPagamento"), CbbChave(cbbFormaPagamento));
    SPU.setValue(QStringLiteral("@flAvista"), chkAVista->isChecked());
}

void TfrmCadTipoPagamento::SetDelete() { SPD.setValue(QStringLiteral("@idTipoPagamento"), ChaveID); }

// The new record's key comes back in this parameter, so it can be read only after the insert has
// run.
void TfrmCadTipoPagamento::SetKey() { ChaveID = SPI.asInteger(QStringLiteral("@idTipoPagamento")); }

void TfrmCadTipoPagamento::Foco() { cbbFormaPagamento->setFocus(); }

void TfrmCadTipoPagamento::tbtGravaClick() {
    if (cbbFormaPagamento->currentIndex() <= 0) {
        MSG_OK(QStringLiteral("Selecione a forma de Pagamento!"), true);
        cbbFormaPagamento->setFocus();
        return;
    }
    // Counts other types that use the same form. If type 7 has form 3, saving type 7 again counts
    // 0 and passes, while a new type with form 3 counts 1 and is refused. An insert excludes id 0
    // instead of ChaveID, which may still hold the record shown before and would hide that one
    // from the count.
    const int outros = Volte(QStringLiteral("SELECT COUNT(*) AS qtd FROM qrvTipoPagamento WHERE idFormaPagamento = :f "
                                            "AND idTipoPagamento <> :id"),
                             QStringLiteral("qtd"), {{QStringLiteral("f"), CbbChave(cbbFormaPagamento)},
                              {QStringLiteral("id"), Op == TOperacao::i ? 0 : ChaveID}})
                             .toInt();
    if (outros > 0) {
        MSG_OK(QString::fromUtf8("A Forma de Pagamento Já se Encontra Cadastrada. Localize a na aba anterior!"), true);
        cbbFormaPagamento->setFocus();
        return;
    }
    Grava();
}
