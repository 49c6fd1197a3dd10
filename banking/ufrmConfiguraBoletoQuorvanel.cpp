/*
 * Edits the settings used for payment slips and keeps them as named parameter rows on the DM
 * connection. Showing the window first fills the three combos and then selects the saved values,
 * an order that matters because a value is found by searching the items already there. OK checks
 * that each combo has a selection, writes the rows inside one transaction and clears m_alterada,
 * the flag set by user edits. Closing the window asks a question only while that flag is set.
 */
#include "banking/ufrmConfiguraBoletoQuorvanel.h"

#include "app/Mensagens.h"
#include "app/uDM.h"
#include "app/windows/RegistroDeJanelas.h"
#include "platform/core/ExceptionGuard.h"
#include "records/qrvHistorico.h"
#include "ui_ufrmConfiguraBoletoQuorvanel.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <exception>

QRV_REGISTRA_JANELA(TfrmConfiguraBoletoQuorvanel)

namespace {

// Goes in front of the field name in both Le and Grava, so "Aceite" is kept as "BOLETO QUORVANEL -
// Aceite". With another prefix the rows already saved would no longer be found.
const QString kPrefixoConfiguraBoleto = QStringLiteral("BOLETO QUORVANEL - ");

// The document kinds of the collection layout: the item shown, its number and its code.
struct EspecieDocConfiguraBoleto {
    const char* texto;
    int numero;
    const char* codigo;
};
// The order here is the order of the combo, and MontaCombos picks its first selection by position,
// so an entry inserted near the top shifts that choice.
const EspecieDocConfiguraBoleto kEspeciesConfiguraBoleto[] = {
    {"CH  - Cheque", 1, "CH"},
    {"DM  - Duplicata Mercantil", 2, "DM"},
    {"DMI - Duplicata Mercantil p/ Indicação", 3, "DMI"},
    {"DS  - Duplicata de Serviço", 4, "DS"},
    {"DSI - Duplicata de Serviço p/ Indicação", 5, "DSI"},
    {"DR  - Duplicata Rural", 6, "DR"},
    {"LC  - Letra de Câmbio", 7, "LC"},
    {"NCC - Nota de Crédito Comercial", 8, "NCC"},
    {"NCE - Nota de Crédito a Exportação", 9, "NCE"},
    {"NCI - Nota de Crédito Industrial", 10, "NCI"},
    {"NCR - Nota de Crédito Rural", 11, "NCR"},
    {"NP  - Nota Promissória", 12, "NP"},
    {"NPR - Nota Promissória Rural", 13, "NPR"},
    {"TM  - Triplicata Mercantil", 14, "TM"},
    {"TS  - Triplicata de Serviço", 15, "TS"},
    {"NS  - Nota de Seguro", 16, "NS"},
    {"RC  - Recibo", 17, "RC"},
    {"FAT - Fatura", 18, "FAT"},
    {"ND  - Nota de Débito", 19, "ND"},
    {"AP  - Apólice de Seguro", 20, "AP"},
    {"ME  - Mensalidade Escolar", 21, "ME"},
    {"PC  - Parcela de Consórcio", 22, "PC"},
    {"NF  - Nota Fiscal", 23, "NF"},
    {"DD  - Documento de Dívida", 24, "DD"},
    {"CPR - Cédula de Produto Rural", 25, "CPR"},
    {"OU  - Outros", 99, "OU"},
};

// The wallets: the text written under "Carteira" and the number under "NN Carteira".
struct CarteiraConfiguraBoleto {
    const char* texto;
    int numero;
};
const CarteiraConfiguraBoleto kCarteirasConfiguraBoleto[] = {{"RG", 14}, {"SR", 24}};

}  // namespace

TfrmConfiguraBoletoQuorvanel::TfrmConfiguraBoletoQuorvanel(QWidget* parent)
    : TfrmSimples(parent), ui(std::make_unique<Ui::TfrmConfiguraBoletoQuorvanel>()), m_parametros(DM->ADOConnection1) {
    ui->setupUi(this);
    // As wide as the parameter row keeps a text.
    for (QLineEdit* e : findChildren<QLineEdit*>()) {
        e->setMaxLength(255);
        // textEdited fires for typing but not for setText, so filling the fields in LeParametros
        // does not count as a change. The activated signal of the combos below makes the same
        // distinction.
        connect(e, &QLineEdit::textEdited, this, [this] { m_alterada = true; });
    }
    for (QComboBox* c : {ui->cbbEspecieDoc, ui->cbbAceite, ui->cbbCarteira})
        connect(c, &QComboBox::activated, this, [this] { m_alterada = true; });
    connect(ui->btnOK, &QPushButton::clicked, this, qrv::guarded([this] { btnOKClick(); }));
}

TfrmConfiguraBoletoQuorvanel::~TfrmConfiguraBoletoQuorvanel() = default;

// The position in this list gives the number in the row name: index 0 is "Instrucoes 1" and index
// 4 is "Instrucoes 5". Reordering it would swap the saved texts between the fields.
QList<QLineEdit*> TfrmConfiguraBoletoQuorvanel::Instrucoes() const {
    return {ui->edtInstrucoes1, ui->edtInstrucoes2, ui->edtInstrucoes3, ui->edtInstrucoes4, ui->edtInstrucoes5};
}

QString TfrmConfiguraBoletoQuorvanel::CodigoDaEspecieDoc(int numero) {
    // The range test keeps the table's entry 99 out of the match; it reaches "OU" through the
    // final return, as 0 or 40 would. For 4 the loop returns "DS".
    for (const EspecieDocConfiguraBoleto& e : kEspeciesConfiguraBoleto)
        if (e.numero == numero && numero >= 1 && numero <= 25) return QString::fromLatin1(e.codigo);
    return QStringLiteral("OU");
}

void TfrmConfiguraBoletoQuorvanel::FormShow() {
    TfrmSimples::FormShow();
    ui->edtLocalPagamento->setFocus();
    MontaCombos();
    LeParametros();
}

// Clears each combo before filling it, since FormShow calls this on each showing and would
// otherwise append duplicates.
void TfrmConfiguraBoletoQuorvanel::MontaCombos() {
    ui->cbbEspecieDoc->clear();
    for (const EspecieDocConfiguraBoleto& e : kEspeciesConfiguraBoleto)
        ui->cbbEspecieDoc->addItem(QString::fromUtf8(e.texto), e.numero);
    // Index 3 is the fourth entry, number 4 (DS), the same kind that LeParametros takes as its
    // default.
    ui->cbbEspecieDoc->setCurrentIndex(3);
    ui->cbbAceite->clear();
    ui->cbbAceite->addItems({QStringLiteral("A"), QStringLiteral("N")});
    ui->cbbAceite->setCurrentIndex(0);
    ui->cbbCarteira->clear();
    for (const CarteiraConfiguraBoleto& c : kCarteirasConfiguraBoleto)
        ui->cbbCarteira->addItem(QString::fromLatin1(c.texto), c.numero);
    ui->cbbCarteira->setCurrentIndex(0);
}

QVariant TfrmConfiguraBoletoQuorvanel::Le(const QString& campo, const QVariant& padrao, TTipoParametro tipo) {
    return m_parametros.LeParametro(kPrefixoConfiguraBoleto + campo, QVariant(), padrao, tipo);
}

void TfrmConfiguraBoletoQuorvanel::Grava(const QString& campo, const QVariant& valor, TTipoParametro tipo) {
    m_parametros.GravaParametro(kPrefixoConfiguraBoleto + campo, QString(), QVariant(), valor, tipo);
}

// A saved value with no matching item makes findData or findText give -1, which leaves that combo
// without a selection, and PodeGravar then refuses to save until one is chosen.
void TfrmConfiguraBoletoQuorvanel::LeParametros() {
    ui->edtLocalPagamento->setText(Le(QStringLiteral("Local de Pagamento"), QString(), tpString).toString());
    ui->cbbEspecieDoc->setCurrentIndex(ui->cbbEspecieDoc->findData(Le(QStringLiteral("NN Especie Doc."), 4, tpInteger).toInt()));
    // The default matches neither "A" nor "N", so unlike the other two combos this one has no
    // preset choice to fall back on.
    ui->cbbAceite->setCurrentIndex(ui->cbbAceite->findText(Le(QStringLiteral("Aceite"), QString(), tpString).toString()));
    ui->cbbCarteira->setCurrentIndex(ui->cbbCarteira->findData(Le(QStringLiteral("NN Carteira"), 14, tpInteger).toInt()));
    ui->edtEspecie->setText(Le(QStringLiteral("Especie"), QString(), tpString).toString());
    for (int i = 0; i < Instrucoes().size(); ++i)
        Instrucoes()[i]->setText(Le(QStringLiteral("Instrucoes %1").arg(i + 1), QString(), tpString).toString());
    m_alterada = false;
}

bool TfrmConfiguraBoletoQuorvanel::PodeGravar() {
    const std::pair<QComboBox*, const char*> combos[] = {
        {ui->cbbEspecieDoc, "Selecione a Espécie Doc."}, {ui->cbbAceite, "Selecione o Aceite."},
        {ui->cbbCarteira, "Selecione a Carteira."}};
    for (const auto& [cbb, mensagem] : combos) {
        if (cbb->currentIndex() >= 0) continue;
        MSG_OK(QString::fromUtf8(mensagem), true);
        cbb->setFocus();
        return false;
    }
    return true;
}

void TfrmConfiguraBoletoQuorvanel::btnOKClick() {
    if (!PodeGravar()) return;
    try {
        // m_parametros was built on this same connection, so the Grava calls run inside the
        // transaction; a throw in one of them leaves through the catch below.
        qrv::registros::contratos::EmTransacao(DM->ADOConnection1, [this](qrv::db::Connection&) {
            const int especie = ui->cbbEspecieDoc->currentData().toInt();
            Grava(QStringLiteral("Local de Pagamento"), ui->edtLocalPagamento->text().trimmed(), tpString);
            // This number is what LeParametros reads back. The code written next is derived from
            // it in the same pass, so the two rows agree, for example 4 and "DS".
            Grava(QStringLiteral("NN Especie Doc."), especie, tpInteger);
            Grava(QStringLiteral("Especie Doc."), CodigoDaEspecieDoc(especie), tpString);
            Grava(QStringLiteral("Aceite"), ui->cbbAceite->currentText(), tpString);
            Grava(QStringLiteral("Carteira"), ui->cbbCarteira->currentText(), tpString);
            Grava(QStringLiteral("NN Carteira"), ui->cbbCarteira->currentData().toInt(), tpInteger);
            Grava(QStringLiteral("Especie"), ui->edtEspecie->text().trimmed(), tpString);
            for (int i = 0; i < Instrucoes().size(); ++i)
                Grava(QStringLiteral("Instrucoes %1").arg(i + 1), Instrucoes()[i]->text().trimmed(), tpString);
        });
    } catch (const std::exception& e) {
        MSG_OK(QStringLiteral("As configurações não foram gravadas.\r") + QString::fromUtf8(e.what()), true);
        // m_alterada stays as it was, so after a failed save of edited fields closing still asks.
        return;
    }
    m_alterada = false;
    MSG_OK(QStringLiteral("Configurações salvas!"));
}

bool TfrmConfiguraBoletoQuorvanel::FormCloseQuery() {
    if (!m_alterada) return true;
    return MSG_SIM_NAO(QStringLiteral("Há dados digitados que não foram gravados.\rDeseja fechar a janela e descartá-los?"),
                       true) == qrv::ui::mrYes;
}
