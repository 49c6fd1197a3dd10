/*
 * Prints a burial order from a chosen contract and typed data. Picking a contract fills its
 * holder, CPF and plot and reloads the drawer combo for that plot. Printing first runs
 * VerificaCampos, then copies the fields into an OrdemDigitada, from which the report's data set
 * is built and previewed. The database is only read for the contract, the drawers and the order's
 * data.
 */
#include "events/ufrmImpOrdemSepultamento.h"

#include "ui_ufrmImpOrdemSepultamento.h"

#include "app/GeralListas.h"
#include "app/Local.h"
#include "app/Mensagens.h"
#include "app/localizadores/ufrmLocalizaContratoQuorv.h"
#include "app/uDM.h"
#include "app/windows/RegistroDeJanelas.h"
#include "events/OrdemETermoDoSepultamento.h"
#include "platform/core/DataHoraPtBr.h"
#include "platform/core/ExceptionGuard.h"
#include "platform/report/preview/Printing.h"
#include "platform/ui/Dialogos.h"

QRV_REGISTRA_JANELA(TfrmImpOrdemSepultamento)

using namespace qrv::eventos;

TfrmImpOrdemSepultamento::TfrmImpOrdemSepultamento(QWidget* parent)
    : TfrmSimples(parent), ui(std::make_unique<Ui::TfrmImpOrdemSepultamento>()) {
    ui->setupUi(this);
    connect(ui->btnBuscaContrato, &QToolButton::clicked, this, qrv::guarded([this] { btnContratoClick(); }));
    connect(ui->btnImprimir, &QPushButton::clicked, this, qrv::guarded([this] { btnImprimirClick(); }));
    connect(ui->btnFechar, &QPushButton::clicked, this, &QDialog::reject);
    // Tab goes from the contract search straight to the deceased's name.
    setTabOrder(ui->btnBuscaContrato, ui->EdtNmPessoa);
    // No contract is chosen yet, so the combo is filled for plot 0 and starts on its prompt.
    MontaGaveta(0);
}

TfrmImpOrdemSepultamento::~TfrmImpOrdemSepultamento() = default;

void TfrmImpOrdemSepultamento::LimpaContrato() {
    // Only what came from the contract is cleared; the deceased's name, the dates and the hour
    // stay as typed.
    for (QLineEdit* e : {ui->btnContrato, ui->edtTitularContrato, ui->edtCPF, ui->edtjazigoContrato}) e->clear();
    ui->lblTipojazigo->setText(QStringLiteral("JAZIGO"));
    MontaGaveta(0);
}

// Drawers belong to a plot, so this must run whenever the contract changes; otherwise the combo
// could still offer a drawer of the earlier plot. The prompt has key 0, which VerificaCampos
// refuses.
void TfrmImpOrdemSepultamento::MontaGaveta(int idJazigo) {
    MontaCbbDaConsulta(ui->cbbGaveta, QStringLiteral("SELECT idGaveta, cdGaveta FROM qrvGaveta WHERE idJazigo = :j ORDER BY cdGaveta"),
                       QStringLiteral("idGaveta"), QStringLiteral("cdGaveta"), QStringLiteral("--ESCOLHA UMA GAVETA"), 0,
                       {{QStringLiteral("j"), idJazigo}});
}

void TfrmImpOrdemSepultamento::btnContratoClick() {
    TfrmLocalizaContratoQuorv picker;
    if (qrv::ui::dialogos().executaModal(picker) != qrv::ui::mrOk || !picker.qry.isOpen() || picker.qry.isEmpty()) return;
    // A contract without a plot cannot give a drawer. The previous contract is cleared as well, so
    // that it is not printed by mistake after the message.
    if (picker.qry.isNull(QStringLiteral("idJazigo"))) {
        MSG_OK(QStringLiteral("Contrato Sem definição de Jazigo/gaveta"), true);
        LimpaContrato();
        return;
    }
    // The contract is read again by its code; if that finds nothing, the fields keep their earlier
    // contents.
    const auto contrato = LeContratoDaOrdem(DM->ADOConnection1, picker.qry.asString(QStringLiteral("cdContrato")));
    if (!contrato) return;
    ui->btnContrato->setText(contrato->cdContrato);
    ui->edtTitularContrato->setText(contrato->nmTitular);
    ui->edtCPF->setText(contrato->cdCPF);
    if (contrato->jazigo) {
        ui->lblTipojazigo->setText(contrato->jazigo->legenda);
        ui->edtjazigoContrato->setText(contrato->jazigo->texto);
    }
    MontaGaveta(contrato->jazigo ? contrato->jazigo->idJazigo : 0);
}

bool TfrmImpOrdemSepultamento::VerificaCampos() {
    // One check: its outcome, the message, the flag handed on to MSG_OK and the widget that gets
    // the focus.
    struct Verificacao {
        bool falhou;
        const char* mensagem;
        bool erro;
        QWidget* campo;
    };
    // All the conditions are evaluated while the array is built, so the row order decides only
    // which failure is reported. With both contract and name empty, just "Informe o Contrato"
    // appears. The contract rows send the focus to the search button, since that is what fills
    // those fields.
    const Verificacao verificacoes[] = {
        {ui->btnContrato->text().trimmed().isEmpty(), "Informe o Contrato", true, ui->btnBuscaContrato},
        {ui->edtTitularContrato->text().trimmed().isEmpty(), "Titular Não identificado pro Contrato Informado", true,
         ui->btnBuscaContrato},
        {ui->edtjazigoContrato->text().trimmed().isEmpty(), "Contrato Sem Jazigo Definido", true, ui->btnBuscaContrato},
        {ui->EdtNmPessoa->text().trimmed().isEmpty(), "O Nome é Obrigatório!", false, ui->EdtNmPessoa},
        {!qrv::validaData(ui->EdtDtNascimento->text(), true), "A data de Nascimento digitada acima é inválida!", false,
         ui->EdtDtNascimento},
        {!qrv::validaData(ui->EdtDtFalecimento->text(), true), "A data de Falecimento digitada acima é inválida!", false,
         ui->EdtDtFalecimento},
        {!qrv::validaData(ui->EdtDtEvento->text(), true), "A data de sepultamento digitada acima é inválida!", false,
         ui->EdtDtEvento},
        {!qrv::validaHora(ui->EdtHora->text(), true), "A Hora de sepultamento digitada acima é inválida!", false, ui->EdtHora},
        {CbbChave(ui->cbbGaveta) <= 0, "A Gaveta deve ser Informada!", false, ui->cbbGaveta},
    };
    for (const Verificacao& v : verificacoes) {
        if (!v.falhou) continue;
        // The messages are plain char strings with accented letters, so they are decoded
        // explicitly as UTF-8.
        MSG_OK(QString::fromUtf8(v.mensagem), v.erro);
        v.campo->setFocus();
        return false;
    }
    return true;
}

void TfrmImpOrdemSepultamento::btnImprimirClick() {
    if (!VerificaCampos()) return;
    OrdemDigitada ordem;
    // The contract code is trimmed, while the name, dates and hour go on as the text that was
    // typed.
    ordem.cdContrato = ui->btnContrato->text().trimmed();
    ordem.idGaveta = CbbChave(ui->cbbGaveta);
    ordem.nmFalecido = ui->EdtNmPessoa->text();
    ordem.dtNascimento = ui->EdtDtNascimento->text();
    ordem.dtFalecimento = ui->EdtDtFalecimento->text();
    ordem.dtSepultamento = ui->EdtDtEvento->text();
    ordem.hrSepultamento = ui->EdtHora->text();
    // The template goes into the member report first, then the "Ordem" data set is attached; the
    // preview comes last because it needs both.
    objLocal->CarregaRelatorio(QStringLiteral("OrdemSepultamento.fr3"), frxReport1);
    frxReport1.setDataSet(QStringLiteral("Ordem"), MontaOrdemSepultamento(DM->ADOConnection1, ordem));
    qrv::report::showPreview(frxReport1, this);
}
