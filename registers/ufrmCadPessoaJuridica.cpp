/*
 * Lets the user search, insert and alter legal persons, whose data is split between tbgPessoa and
 * tbgPessoaJuridica. MontaQry joins the two tables, SetFields spreads the row over the page, and
 * DadosDaTela gathers the page again for the insert and update procedures. The CNPJ is read
 * through CNPJDigitado wherever it is checked, compared or saved, so these steps work on one form
 * of it. dsSenhaAtual carries the loaded password value from SetFields to the next save.
 */
#include "registers/ufrmCadPessoaJuridica.h"

#include "ui_ufrmCadPessoaJuridica.h"

#include "app/GeralListas.h"
#include "app/GeralValidacao.h"
#include "app/Mensagens.h"
#include "app/Sessao.h"
#include "app/uDM.h"
#include "app/windows/RegistroDeJanelas.h"
#include "platform/core/DocumentosBr.h"
#include "platform/ui/Tag.h"
#include "registers/ConsultaDePessoas.h"
#include "registers/RegrasDePessoa.h"

using namespace qrv::registros::pessoas;
using namespace qrv::registers;

QRV_REGISTRA_JANELA(TfrmCadPessoaJuridica)

namespace {

// The order must match the items the constructor adds to cmbLocalizaPor, since MontaQry compares
// these values with its current index.
enum ColunaDeBusca { kNomeFantasia, kRazaoSocial, kCNPJ };

const QString kCNPJInvalido = QStringLiteral("ATENÇÃO! O número do CNPJ é inválido!");

}  // namespace

TfrmCadPessoaJuridica::TfrmCadPessoaJuridica(QWidget* parent)
    : TfrmCadPessoa(QStringLiteral("SPNItbgPessoaJuridica"), QStringLiteral("SPNUtbgPessoaJuridica"),
                    QStringLiteral("SPNDtbgPessoaJuridica"), parent),
      ui(std::make_unique<Ui::FormPessoaJuridica>()) {
    MontaDados(*ui);
    qrv::ui::setTag(this, 102023000);
    qrv::ui::setTag(tbtInclui, 102023001);
    qrv::ui::setTag(tbtAltera, 102023002);
    qrv::ui::setTag(tbtExclui, 102023005);
    cmbLocalizaPor->addItems({QStringLiteral("Nome Fantasia"), QStringLiteral("Razão Social"), QStringLiteral("CNPJ")});

    LimitaPelaAssinatura({{ui->EdtNmPessoa, "@nmPessoa"},
                          {ui->EdtNmRazaoSocial, "@nmRazaoSocial"},
                          {ui->EdtCdTelefones, "@cdTelefones"},
                          {ui->EdtDsEmail, "@dsEmail"},
                          {ui->edtEmailResponsavel, "@dsEmailResponsavel"}});

    // Digits or letters (the alphanumeric CNPJ), typed letters in upper case.
    ui->EdtcdCNPJ->setInputMask(qrv::mascaraCNPJ());
    AoSair(ui->EdtcdCNPJ, [this] { EdtcdCNPJExit(); });
}

TfrmCadPessoaJuridica::~TfrmCadPessoaJuridica() = default;

void TfrmCadPessoaJuridica::tbtIncluiClick() {
    TfrmCadPessoa::tbtIncluiClick();
    // A new record has no stored password: nothing typed can stand for another record's digest.
    if (!NaoInclui) dsSenhaAtual.clear();
}

void TfrmCadPessoaJuridica::tbtGravaClick() {
    // The checks run from the top and stop at the first refusal, which leaves the focus on the
    // edit concerned; Grava is reached when none applies.
    if (ui->EdtNmPessoa->text().isEmpty()) {
        MSG_OK(QStringLiteral("Informe o Nome Fantasia"), true);
        ui->EdtNmPessoa->setFocus();
        return;
    }
    if (ui->EdtNmRazaoSocial->text().isEmpty()) {
        MSG_OK(QStringLiteral("Informe a Razão Social"), true);
        ui->EdtNmRazaoSocial->setFocus();
        return;
    }
    // The CNPJ may be left empty, but one that is typed must be valid. The test is repeated here
    // because EdtcdCNPJExit warns and leaves the invalid text in the edit.
    if (!CNPJDigitado().isEmpty() && !ValidaCNPJ(CNPJDigitado())) {
        MSG_OK(kCNPJInvalido);
        ui->EdtcdCNPJ->setFocus();
        return;
    }
    Grava();
}

QString TfrmCadPessoaJuridica::CNPJDigitado() const { return RetornaCNPJ(ui->EdtcdCNPJ->text()); }

void TfrmCadPessoaJuridica::MontaQry(bool PreencherCampos) {
    QRY.clear();
    // The condition 1 = 1 lets every later piece start with AND, whichever of them are present. A
    // search by CNPJ, for instance, ends as WHERE 1 = 1 AND J.cdCNPJ = :Texto, followed by the
    // order and the limit.
    QRY.add(QStringLiteral("SELECT P.idPessoa, P.nmPessoa, P.cdTelefones, P.dsEmail, J.cdCNPJ, J.nmRazaoSocial, J.dsSenha, "
                           "J.dsEmailResponsavel, formatarCNPJ(J.cdCNPJ) AS cdCNPJ_Formatado "
                           "FROM tbgPessoaJuridica J INNER JOIN tbgPessoa P ON J.idPessoa = P.idPessoa WHERE 1 = 1"));
    if (FiltraPelaChave(PreencherCampos)) QRY.add(QStringLiteral(" AND J.idPessoa = :ChaveID")).bind("ChaveID", ChaveID);
    if (Op == TOperacao::l) {
        const QString texto = EdtTextoLocaliza->text();
        switch (cmbLocalizaPor->currentIndex()) {
            case kRazaoSocial: QRY.add(QStringLiteral(" AND ") + CondicaoLocaliza(QStringLiteral("J.nmRazaoSocial"))); break;
            // The search text goes through RetornaCNPJ, as the saved value does, so a CNPJ typed
            // with punctuation is compared in the stored form.
            case kCNPJ: QRY.add(CondicaoIgual(QStringLiteral("J.cdCNPJ"), RetornaCNPJ(texto))); break;
            default: QRY.add(CondicaoNome(QStringLiteral("P")));
        }
    }
    QRY.add(CondicaoLocalizaID(QStringLiteral("J.idPessoa")));
    // Order and limit close the statement, so a new condition has to be added above this line.
    QRY.add(OrdemDePessoas(QStringLiteral("P")) + LimiteDaLista(25));
}

void TfrmCadPessoaJuridica::SetVisible() {
    using qrv::ui::TSemFormato;
    AdicionaColuna(QStringLiteral("nmPessoa"), QStringLiteral("Nome Fantasia"), 220, dbg, TSemFormato);
    AdicionaColuna(QStringLiteral("nmRazaoSocial"), QStringLiteral("Razão Social"), 220, dbg, TSemFormato);
    AdicionaColuna(QStringLiteral("cdCNPJ"), QStringLiteral("CNPJ"), 100, dbg, TSemFormato);
    AdicionaColuna(QStringLiteral("cdTelefones"), QStringLiteral("Telefones"), 150, dbg, TSemFormato);
}

qrv::registros::pessoas::DadosDaPessoa TfrmCadPessoaJuridica::DadosDaTela() const {
    qrv::registros::pessoas::DadosDaPessoa p;
    p.idPessoa = static_cast<int>(ChaveID);
    p.flPessoaFisica = false;
    p.nmPessoa = ui->EdtNmPessoa->text();
    p.cdTelefones = ui->EdtCdTelefones->text();
    p.dsEmail = ui->EdtDsEmail->text();
    p.nmRazaoSocial = ui->EdtNmRazaoSocial->text();
    p.cdCNPJ = CNPJDigitado();
    // The edit may hold the placeholder set by SetFields instead of a typed password, so
    // SenhaParaGravar gets both the text and the value loaded with this record. dsSenhaAtual must
    // therefore belong to the record on the page.
    p.dsSenha = SenhaParaGravar(ui->edtSenha->text(), dsSenhaAtual).toString();
    p.dsEmailResponsavel = ui->edtEmailResponsavel->text();
    return p;
}

void TfrmCadPessoaJuridica::SetInsert() { qrv::registros::pessoas::PreencheParametros(SPI, DadosDaTela()); }

void TfrmCadPessoaJuridica::SetUpdate() { qrv::registros::pessoas::PreencheParametros(SPU, DadosDaTela(), Sessao().Nome); }

void TfrmCadPessoaJuridica::SetFields() {
    // With no row, the page, ChaveID and dsSenhaAtual keep their values together.
    if (QRY.isEmpty()) return;
    ChaveID = QRY.asInteger("idPessoa");
    ui->EdtNmPessoa->setText(QRY.asString("nmPessoa").trimmed());
    ui->EdtCdTelefones->setText(QRY.asString("cdTelefones").trimmed());
    ui->EdtDsEmail->setText(QRY.asString("dsEmail").trimmed());
    ui->EdtNmRazaoSocial->setText(QRY.asString("nmRazaoSocial").trimmed());
    ui->EdtcdCNPJ->setText(QRY.asString("cdCNPJ").trimmed());
    ui->edtEmailResponsavel->setText(QRY.asString("dsEmailResponsavel").trimmed());
    // Stored before the edit is filled, because the placeholder is made from it; the edit receives
    // that placeholder and not the stored value.
    dsSenhaAtual = QRY.asString("dsSenha").trimmed();
    ui->edtSenha->setText(PlaceholderDaSenha(dsSenhaAtual));
}

void TfrmCadPessoaJuridica::Foco() {
    ui->EdtNmPessoa->setFocus();
    ui->EdtNmPessoa->selectAll();
}

void TfrmCadPessoaJuridica::EdtcdCNPJExit() {
    const QString cnpj = CNPJDigitado();
    // Leaving the edit empty is allowed, so there is nothing to validate or look up.
    if (cnpj.isEmpty()) return;
    if (ValidaCNPJ(cnpj))
        VerificaCNPJExistente();
    else
        MSG_OK(kCNPJInvalido);
}

// Gives a notice without stopping the save. It runs after ValidaCNPJ has accepted the number, so
// an invalid one is not looked up.
void TfrmCadPessoaJuridica::VerificaCNPJExistente() {
    AvisaSeExiste(QStringLiteral("tbgPessoaJuridica"), QStringLiteral("cdCNPJ"), CNPJDigitado(),
                  QStringLiteral("ATENÇÃO: \nEste CNPJ já existe no Sistema!\nEvite Duplicidade de Cadastro!"));
}
