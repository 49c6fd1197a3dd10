/*
 * Fills and previews the commitment term for a death certificate. The two requester boxes exclude
 * each other, and both feed SolicitanteClick, which gets a reader function for the holder or the
 * attorney and copies what it finds into the requester's edits. The user can still edit these
 * fields, because the preview reads the edits and not the record. The opener must set idContrato
 * before a box is ticked, and both ids before the preview, since they are read at that moment.
 */
#include "events/ufrmTermoCompromisso.h"

#include "ui_ufrmTermoCompromisso.h"

#include "app/GeralConsultas.h"
#include "app/Local.h"
#include "app/uDM.h"
#include "app/windows/RegistroDeJanelas.h"
#include "events/OrdemETermoDoSepultamento.h"
#include "platform/core/DataHoraPtBr.h"
#include "platform/core/ExceptionGuard.h"
#include "platform/report/preview/Printing.h"

QRV_REGISTRA_JANELA(TfrmTermoCompromisso)

using namespace qrv::eventos;

namespace {

// The digits of a masked edit.
QString digitosDoTermo(const QLineEdit* e) {
    // The text of a masked edit still holds the mask's punctuation, so an empty result here is how
    // the callers recognise an edit in which nothing was typed.
    QString d;
    for (const QChar c : e->text())
        if (c.isDigit()) d += c;
    return d;
}

}  // namespace

TfrmTermoCompromisso::TfrmTermoCompromisso(QWidget* parent)
    : TfrmSimples(parent), ui(std::make_unique<Ui::TfrmTermoCompromisso>()) {
    ui->setupUi(this);
    // toggled also fires when code changes the box, not only on a click. SolicitanteClick relies
    // on this when it unticks the other box.
    connect(ui->chkTitular, &QCheckBox::toggled, this,
            qrv::guarded([this](bool m) { SolicitanteClick(m, ui->chkProcurador, TitularSolicitante); }));
    connect(ui->chkProcurador, &QCheckBox::toggled, this,
            qrv::guarded([this](bool m) { SolicitanteClick(m, ui->chkTitular, ProcuradorSolicitante); }));
    connect(ui->btnVisualizar, &QPushButton::clicked, this, qrv::guarded([this] { btnVisualizarClick(); }));
    connect(ui->btnFechar, &QPushButton::clicked, this, &QWidget::close);
}

// Defined here because unique_ptr needs the complete Ui::TfrmTermoCompromisso to delete it, and
// the header only declares that class.
TfrmTermoCompromisso::~TfrmTermoCompromisso() = default;

QList<QLineEdit*> TfrmTermoCompromisso::EditsDoSolicitante() const {
    return {ui->edtNomeSolicitante,   ui->edtProfissaoSolicitante, ui->edtCPFSolicitante,        ui->edtRGSolicitante,
            ui->edtEnderecoSolicitante, ui->edtNumeroSolicitante,  ui->edtBairroSolicitante,     ui->edtCidadeSolicitante,
            ui->edtTelefoneSolicitante, ui->edtEstadoCivilSolicitante, ui->edtCEPSolicitante};
}

void TfrmTermoCompromisso::LimpaSolicitante() {
    for (QLineEdit* e : EditsDoSolicitante()) e->clear();
}

// Overwrites the same eleven edits that EditsDoSolicitante lists, so nothing typed before is mixed
// with the record. A field added here also belongs in that list, or unticking the box would leave
// it filled.
void TfrmTermoCompromisso::PreencheSolicitante(const SolicitanteDoTermo& s) {
    ui->edtNomeSolicitante->setText(s.nome);
    ui->edtProfissaoSolicitante->setText(s.profissao);
    ui->edtRGSolicitante->setText(s.rg);
    ui->edtCPFSolicitante->setText(s.cpf);
    ui->edtEstadoCivilSolicitante->setText(s.estadoCivil);
    ui->edtTelefoneSolicitante->setText(s.telefone);
    ui->edtEnderecoSolicitante->setText(s.rua);
    ui->edtNumeroSolicitante->setText(s.numero);
    ui->edtCEPSolicitante->setText(s.cep);
    ui->edtBairroSolicitante->setText(s.bairro);
    ui->edtCidadeSolicitante->setText(s.cidade);
}

void TfrmTermoCompromisso::SolicitanteClick(bool marcado, QCheckBox* outro, const LeSolicitante& le) {
    if (!marcado) {
        LimpaSolicitante();
        return;
    }
    // Must come before the fill. If the other box was ticked, this call re-enters SolicitanteClick
    // with marcado false and empties the edits; done afterwards, it would wipe the requester just
    // read.
    outro->setChecked(false);
    // When the reader finds nobody, the box stays ticked and the edits are left as they are, for
    // typing by hand.
    if (const auto solicitante = le(DM->ADOConnection1, idContrato)) PreencheSolicitante(*solicitante);
}

// Loads the report layout, then binds the two data sets and the variables, and only then opens the
// preview, so each preview takes the current ids and edits.
void TfrmTermoCompromisso::btnVisualizarClick() {
    objLocal->CarregaRelatorio(QStringLiteral("TermoCompromissoCertidaoObito.fr3"), frxReport1);
    frxReport1.setDataSet(QStringLiteral("Unidade"), MontaUnidadeDoTermo(DM->ADOConnection1, idContrato));
    frxReport1.setDataSet(QStringLiteral("Termo"), MontaFalecidoDoTermo(DM->ADOConnection1, idFalecido));
    const auto texto = [](const QLineEdit* e) { return e->text().trimmed(); };
    // Masked edits left untouched go to the report as empty text, so that no bare mask punctuation
    // is printed. The requester's CPF is passed as digits only, while the other CPFs keep their
    // punctuation.
    const std::pair<const char*, QString> variaveis[] = {
        {"NomeSolicitante", texto(ui->edtNomeSolicitante)},
        {"ProfissaoSolicitante", texto(ui->edtProfissaoSolicitante)},
        {"CPFSolicitante", digitosDoTermo(ui->edtCPFSolicitante)},
        {"RGSolicitante", texto(ui->edtRGSolicitante)},
        {"EnderecoSolicitante", texto(ui->edtEnderecoSolicitante)},
        {"NumeroSolicitante", texto(ui->edtNumeroSolicitante)},
        {"BairroSolicitante", texto(ui->edtBairroSolicitante)},
        {"CidadeSolicitante", texto(ui->edtCidadeSolicitante)},
        {"TelefoneSolicitate", texto(ui->edtTelefoneSolicitante)},
        {"EstadoCivilSolicitante", texto(ui->edtEstadoCivilSolicitante)},
        {"CEPSolicitante", texto(ui->edtCEPSolicitante)},
        {"ProfissaoFalecido", texto(ui->edtProfissaoFalecido)},
        {"CPFFalecido", digitosDoTermo(ui->edtCPFFalecido).isEmpty() ? QString() : texto(ui->edtCPFFalecido)},
        {"RGFalecido", texto(ui->edtRGFalecido)},
        {"DataPrazo", digitosDoTermo(ui->edtDataPrazo).isEmpty() ? QString() : texto(ui->edtDataPrazo)},
        {"EstadoCivilFalecido", texto(ui->edtEstadoCivilFalecido)},
        {"NomeT1", texto(ui->edtNomeT1)},
        {"CPFT1", digitosDoTermo(ui->edtCPFT1).isEmpty() ? QString() : texto(ui->edtCPFT1)},
        {"EnderecoT1", texto(ui->edtEnderecoT1)},
        {"NomeT2", texto(ui->edtNomeT2)},
        {"CPFT2", digitosDoTermo(ui->edtCPFT2).isEmpty() ? QString() : texto(ui->edtCPFT2)},
        {"EnderecoT2", texto(ui->edtEnderecoT2)},
    };
    for (const auto& [nome, valor] : variaveis) frxReport1.setVariable(QString::fromLatin1(nome), valor);
    // The date comes from DataServidor and not from the workstation's clock, and is written out
    // with the month's name.
    frxReport1.setVariable(QStringLiteral("DataAtual"), qrv::dataComNomeDoMes(DataServidor().date()));
    qrv::report::showPreview(frxReport1, this);
}
