// TfrmCadContrato: the holder. The pickers (person register, or the persons of the linked plan
// contract), loading and writing the holder's person row, the warning about other contracts of the
// same CPF or CNPJ, and the payer checks before slips.
#include "contracts/ufrmCadContrato.h"

#include "ui_ufrmCadContrato.h"
#include "ui_ufrmCadContratoEnderecos.h"
#include "ui_ufrmCadContratoTitular.h"

#include "app/GeralListas.h"
#include "app/GeralValidacao.h"
#include "app/Local.h"
#include "app/Mensagens.h"
#include "app/uDM.h"
#include "banking/LoteDeBoletos.h"
#include "contracts/ufrmEscolherPessoasContrato.h"
#include "platform/db/StoredProc.h"
#include "platform/ui/Cores.h"
#include "records/tbgPessoa.h"
#include "registers/Seletores.h"
#include "registers/ufrmCadPessoaFisica.h"
#include "registers/ufrmCadPessoaJuridica.h"
#include "registers/ufrmCadastraCEP.h"

#include <stdexcept>

using qrv::registers::AbreCadastroDePessoa;
using qrv::registers::VerificaCEPDoPagador;

namespace {

// A masked date as the record keeps it: blank when the box is empty (its first two characters
// blank); a date that is not one stops the save.
QString dataDoCampo(const QLineEdit* edit) {
    const QString t = edit->displayText();
    // An untouched mask still displays its separators, so the whole text is never empty; only the
    // two day positions tell whether something was typed.
    if (t.left(2).trimmed().isEmpty()) return {};
    // Catches dates that fit the mask but do not exist: "31/02/2024" throws, "29/02/2024" passes.
    // The exception climbs through pessoaDaTela and SetDadosPessoa before the procedure is run.
    if (!QDate::fromString(t, QStringLiteral("dd/MM/yyyy")).isValid())
        throw std::runtime_error(QStringLiteral("'%1' não é uma data válida.").arg(t).toStdString());
    return t;
}

// The holder as the holder tab shows it: the natural person's data, or the legal person's. The
// empty first item of a list is no choice (key 0).
qrv::registros::pessoas::DadosDaPessoa pessoaDaTela(const Ui::FormContratoTitular& t, int idPessoa, bool fisica) {
    // Only the fields of the chosen kind of person are filled; the others keep the defaults of
    // DadosDaPessoa, so leftovers on the other tab are not sent.
    qrv::registros::pessoas::DadosDaPessoa p;
    p.idPessoa = idPessoa;
    p.flPessoaFisica = fisica;
    if (!fisica) {
        p.nmPessoa = t.EdtPessoaJuridica->text();
        p.cdTelefones = t.edtTelefonesPJ->text();
        p.dsEmail = t.edtEmailPJ->text();
        p.nmRazaoSocial = t.edtRazaoSocial->text();
        p.cdCNPJ = t.edtCNPJ->text();
        return p;
    }
    p.nmPessoa = t.EdtPessoaFisica->text();
    p.cdTelefones = t.edtTelefones->text();
    p.dsEmail = t.edtEmail->text();
    // The mobile number and the CPF go through RetornaNumeros, while the other telephones, the RG
    // and the CNPJ are sent as they stand on screen.
    p.cdFoneSMS = RetornaNumeros(t.edtCelular->text());
    p.dtNascimento = dataDoCampo(t.edtDtNascimento);
    p.dtFalecimento = dataDoCampo(t.edtDtFalecimento);
    // Compared by text, not by position: any other text, a blank one included, gives false.
    p.flMasculino = t.cbbSexo->currentText() == QLatin1String("Masculino");
    p.cdCPF = RetornaNumeros(t.edtCPF->text());
    p.cdRG = t.edtRG->text();
    p.dsApelido = t.edtApelido->text();
    p.idEstadoCivil = CbbChave(t.cbbEstadoCivil);
    p.idProfissao = CbbChave(t.cbbProfissao);
    p.idCidadeNascimento = CbbChave(t.cbbCidadeNascimento);
    p.idReligiao = CbbChave(t.cbbReligiao);
    p.idTipoAposentadoria = CbbChave(t.cbbTipoAposentadoria);
    return p;
}

// The counterpart of dataDoCampo: it writes the same day/month/year format that dataDoCampo reads,
// so a loaded date can be saved again unchanged. An invalid date gives an empty box.
QString dataOuVazio(const QDate& d) { return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString(); }

}  // namespace

// ---- Pickers -----------------------------------------------------------------------------------------

void TfrmCadContrato::EdtPessoaFisicaClick() {
    // A plan contract number of 1 or more sends the choice to the persons of that contract; the
    // general register is used only when there is none.
    if (ui->edtContratoPlano->Valor() >= 1) {
        EscolhePessoaDoContratoPlano();
        return;
    }
    // A new person here is a holder, not a buyer: IncluiTitular stays false.
    std::unique_ptr<TfrmCadPessoaFisica> janela;
    if (AbreCadastroDePessoa(*this, Consulta, Op == TOperacao::i, idPessoa, janela) != qrv::ui::mrOk) return;
    // Tested before any member is assigned, so refusing a deceased person leaves the previous
    // holder in place.
    if (!janela->EdtDtFalecimento->displayText().left(2).trimmed().isEmpty()) {
        MSG_OK(QStringLiteral("Pessoa escolhida é falecida. Não é possível alterar."), true);
        return;
    }
    // The order matters from here: RetornaPessoaFisica looks the person up by idPessoa, and
    // VerificaCPFCNPJ then reads the CPF from the box that RetornaPessoaFisica filled.
    idPessoa = static_cast<int>(janela->ChaveEscolhida());
    flPessoaFisica = true;
    uiTitular->pgcTitular->setTabVisible(0, true);
    uiTitular->pgcTitular->setCurrentIndex(0);
    RetornaPessoaFisica();
    VerificaCPFCNPJ();
}

// Takes the holder and the address from the linked plan contract. The address fills the residence
// first and is then copied to the billing side, so both start out equal. As with the general
// register, the person is loaded before the document is checked.
void TfrmCadContrato::EscolhePessoaDoContratoPlano() {
    TfrmEscolherPessoasContrato janela;
    janela.ContratoObrim = QString::number(ui->edtContratoPlano->Valor());
    janela.ContratoQuorvanel = QString::number(ui->EdtCdContrato->Valor());
    // Closing with mrOk without having picked a person, which leaves idPessoa below 1, counts as a
    // cancellation.
    if (qrv::ui::dialogos().executaModal(janela) != qrv::ui::mrOk || janela.idPessoa < 1) return;
    if (janela.qry.asDate(QStringLiteral("dtFalecimento")).isValid()) {
        MSG_OK(QStringLiteral("Pessoa Escolhida é Falecida. Não é Possível Alterar."), true);
        return;
    }
    idPessoa = janela.idPessoa;
    flPessoaFisica = true;
    // RetornaLogradouroReside takes no argument and works from the members, so the street key has
    // to be set before it is called; the same holds for idLogradouroCobra and
    // RetornaLogradouroCobra.
    idLogradouro = janela.qry.asInteger(QStringLiteral("idLogradouro"));
    uiEnderecos->edtNumeroReside->setText(janela.qry.asString(QStringLiteral("nnEndereco")).trimmed());
    uiEnderecos->edtComplementoReside->setText(janela.qry.asString(QStringLiteral("dsComplemento")).trimmed());
    uiEnderecos->edtPontoRefReside->setText(janela.qry.asString(QStringLiteral("dsPontoRef")).trimmed());
    RetornaLogradouroReside();
    idLogradouroCobra = idLogradouro;
    uiEnderecos->edtNumeroCobra->setText(uiEnderecos->edtNumeroReside->text());
    uiEnderecos->edtComplementoCobra->setText(uiEnderecos->edtComplementoReside->text());
    uiEnderecos->edtPontoRefCobra->setText(uiEnderecos->edtPontoRefReside->text());
    RetornaLogradouroCobra();
    uiTitular->pgcTitular->setTabVisible(0, true);
    uiTitular->pgcTitular->setCurrentIndex(0);
    RetornaPessoaFisica();
    VerificaCPFCNPJ();
}

// The legal person's version of the choice: it uses tab 1 where the natural person uses tab 0, and
// has no death date to test. Neither the plan contract nor the address takes part.
void TfrmCadContrato::EdtPessoaJuridicaClick() {
    std::unique_ptr<TfrmCadPessoaJuridica> janela;
    if (AbreCadastroDePessoa(*this, Consulta, Op == TOperacao::i, idPessoa, janela) != qrv::ui::mrOk) return;
    idPessoa = static_cast<int>(janela->ChaveEscolhida());
    flPessoaFisica = false;
    uiTitular->pgcTitular->setTabVisible(1, true);
    uiTitular->pgcTitular->setCurrentIndex(1);
    RetornaPessoaJuridica();
    VerificaCPFCNPJ();
}

// ---- Loading and writing the holder ------------------------------------------------------------------

void TfrmCadContrato::HabilitaCamposPessoa(bool Habilita) {
    const auto& t = *uiTitular;
    // Switches the fields of both tabs together, whatever kind of person is loaded, and paints
    // each background to match. The two name boxes, EdtPessoaFisica and EdtPessoaJuridica, are not
    // in the list and keep their state.
    for (QWidget* w : std::initializer_list<QWidget*>{
             t.edtCPF, t.edtRG, t.edtApelido, t.edtTelefones, t.edtCelular, t.edtEmail, t.edtDtNascimento,
             t.edtDtFalecimento, t.cbbSexo, t.cbbEstadoCivil, t.cbbEstadoNascimento, t.cbbCidadeNascimento,
             t.cbbProfissao, t.cbbReligiao, t.edtRazaoSocial, t.edtCNPJ, t.edtTelefonesPJ, t.edtEmailPJ}) {
        w->setEnabled(Habilita);
        qrv::ui::pintaFundoDeEntrada(*w, Habilita);
    }
}

void TfrmCadContrato::RetornaPessoaFisica() {
    HabilitaCamposPessoa(true);
    qrv::db::Query q(DM->ADOConnection1);
    // The natural person's row is required, but the registers are joined loosely, so a person
    // without profession, religion, marital status or birthplace is still found. The plain joins
    // would return no row and blank the whole tab.
    q.setSql(QStringLiteral(
        "SELECT P.nmPessoa, P.cdTelefones, P.dsEmail, P.cdFoneSMS, PF.dtNascimento, PF.dtFalecimento, PF.cdCPF, PF.cdRG, "
        "PF.dsApelido, PF.flMasculino, PF.idCidadeNascimento, PF.idTipoAposentadoria, EC.idEstadoCivil, PR.idProfissao, "
        "R.idReligiao, CN.idEstado FROM tbgPessoa P JOIN tbgPessoaFisica PF ON PF.idPessoa = P.idPessoa "
        "LEFT JOIN tbgEstadoCivil EC ON EC.idEstadoCivil = PF.idEstadoCivil "
        "LEFT JOIN tbgProfissao PR ON PR.idProfissao = PF.idProfissao "
        "LEFT JOIN tbgReligiao R ON R.idReligiao = PF.idReligiao "
        "LEFT JOIN tbgCidade CN ON CN.idCidade = PF.idCidadeNascimento WHERE P.idPessoa = :p"));
    q.bind(QStringLiteral("p"), idPessoa).open();
    objLocal->SalvaTextoSQL(q, QStringLiteral("MontaPessoaFisica.SQL"));
    const auto texto = [&q](const char* c) { return q.asString(QLatin1String(c)).trimmed(); };
    auto& t = *uiTitular;
    t.EdtPessoaFisica->setText(texto("nmPessoa"));
    t.edtCPF->setText(texto("cdCPF"));
    t.edtRG->setText(texto("cdRG"));
    t.edtApelido->setText(texto("dsApelido"));
    t.edtTelefones->setText(texto("cdTelefones"));
    t.edtCelular->setText(texto("cdFoneSMS"));
    t.edtEmail->setText(texto("dsEmail"));
    // The keys are left in members because the calls at the end take no arguments; filling the
    // lists before these are set would work with the previous person's choices.
    idEstadoCivil = q.asInteger(QStringLiteral("idEstadoCivil"));
    idCidadeNascimento = q.asInteger(QStringLiteral("idCidadeNascimento"));
    idReligiao = q.asInteger(QStringLiteral("idReligiao"));
    idProfissao = q.asInteger(QStringLiteral("idProfissao"));
    idTipoAposentadoria = q.asInteger(QStringLiteral("idTipoAposentadoria"));
    // Position 0 must be the item "Masculino": loading selects by position, while pessoaDaTela
    // reads the text back when saving.
    t.cbbSexo->setCurrentIndex(q.asFlag(QStringLiteral("flMasculino")) ? 0 : 1);
    t.edtDtNascimento->setText(dataOuVazio(q.asDate(QStringLiteral("dtNascimento"))));
    t.edtDtFalecimento->setText(dataOuVazio(q.asDate(QStringLiteral("dtFalecimento"))));
    RetornaCidadeNascimento();
    MontaEstadoCivil();
    MontaProfissao();
    MontaReligiao();
    MontaTipoAposentadoria();
}

void TfrmCadContrato::RetornaPessoaJuridica() {
    HabilitaCamposPessoa(true);
    // A person that is not found becomes an empty record, so the boxes are cleared and do not go
    // on showing the previous holder.
    const qrv::registros::pessoas::DadosDaPessoa p =
        qrv::registros::pessoas::LePessoa(DM->ADOConnection1, idPessoa).value_or(qrv::registros::pessoas::DadosDaPessoa{});
    auto& t = *uiTitular;
    t.EdtPessoaJuridica->setText(p.nmPessoa);
    t.edtTelefonesPJ->setText(p.cdTelefones);
    t.edtEmailPJ->setText(p.dsEmail);
    t.edtRazaoSocial->setText(p.nmRazaoSocial);
    t.edtCNPJ->setText(p.cdCNPJ);
}

// Writes the holder shown on screen with the procedure for its kind of person. It reports problems
// by throwing, both for an invalid date and for a refusal, so a caller that goes on to write the
// contract is stopped.
void TfrmCadContrato::SetDadosPessoa() {
    // The holder's person row is written through the person record.
    qrv::db::StoredProc sp(DM->ADOConnection1,
                           flPessoaFisica ? QStringLiteral("SPNUtbgPessoaFisica3") : QStringLiteral("SPNUtbgPessoaJuridica2"));
    // The two procedures receive a different user text: the login for a natural person, the name
    // for a legal one.
    qrv::registros::pessoas::PreencheParametros(sp, pessoaDaTela(*uiTitular, idPessoa, flPessoaFisica),
                                     flPessoaFisica ? objLocal->nmLogin : objLocal->Nome);
    sp.execProc();
    // A refusal comes back as -1 without an exception, so it is turned into one here; otherwise
    // the save would carry on as if the holder had been written.
    if (sp.retorno() == -1)
        throw std::runtime_error("O cadastro de pessoas recusou os dados do titular. Confira-os na aba Titular.");
}

// ---- Checks ------------------------------------------------------------------------------------------

void TfrmCadContrato::VerificaCPFCNPJ() {
    // Reads the documents from the boxes, not from the database, so the holder must already be
    // loaded on screen. With both boxes empty there is nothing to look for.
    const QString cpf = RetornaNumeros(uiTitular->edtCPF->text());
    const QString cnpj = uiTitular->edtCNPJ->text().trimmed();
    if (cpf.isEmpty() && cnpj.isEmpty()) return;
    // The CPF, when there is one, takes precedence.
    qrv::db::Query q(DM->ADOConnection1);
    if (!cpf.isEmpty()) {
        q.setSql(QStringLiteral("SELECT C.cdContrato FROM qrvContrato C JOIN tbgPessoaFisica PF ON PF.idPessoa = C.idPessoa "
                                "WHERE PF.cdCPF = :d ORDER BY C.cdContrato"));
        q.bind(QStringLiteral("d"), cpf);
    } else {
        q.setSql(QStringLiteral("SELECT C.cdContrato FROM qrvContrato C JOIN tbgPessoaJuridica PJ ON PJ.idPessoa = C.idPessoa "
                                "WHERE PJ.cdCNPJ = :d ORDER BY C.cdContrato"));
        q.bind(QStringLiteral("d"), cnpj);
    }
    q.open();
    objLocal->SalvaTextoSQL(q, QStringLiteral("MontaPJ.SQL"));
    // No contract means no message. When there are some, the method only informs: it returns
    // nothing and the chosen holder stays.
    if (q.isEmpty()) return;
    QString texto = QStringLiteral("ATENÇÃO: \rEste CPF/CNPJ está vinculado ao(s) seguinte(s) contrato(s):\r");
    for (; !q.eof(); q.next()) texto += q.asString(QStringLiteral("cdContrato")).trimmed() + QStringLiteral(" - Titular\r");
    MSG_OK(texto);
}

// RecusaDoDocumento answers with the reason for a refusal, and an empty text means the document is
// accepted. The reason is shown here, so the caller needs only the result.
bool TfrmCadContrato::VerificaCPF_CNPJBoleto(const QString& Documento, bool PessoaFisica) {
    const QString recusa = qrv::boleto::RecusaDoDocumento(Documento, PessoaFisica, qrv::boleto::DonoDoDocumento::Comprador);
    if (recusa.isEmpty()) return true;
    MSG_OK(recusa);
    return false;
}

// Checks against the street chosen for the slip; the overload below lets the caller name another
// payer's street.
bool TfrmCadContrato::VerificaCEP(const QString& CEP) { return VerificaCEP(CEP, idLogradouroBoleto); }

bool TfrmCadContrato::VerificaCEP(const QString& CEP, int idLogradouroDoPagador) {
    // Only whether there is an answer matters here; the value inside it is dropped.
    return VerificaCEPDoPagador(CEP, idLogradouroDoPagador).has_value();
}
