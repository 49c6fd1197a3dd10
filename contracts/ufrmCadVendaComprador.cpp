// TfrmCadVenda: the buyer. Its kind (a person of a concession contract, or a private buyer), the
// contract finder, the person registers as pickers, the buyer's data read back, the salesman picker
// and the address chain state -> city -> district -> street (filling a list emits no change, and the
// handlers answer only the user's choices).
#include "contracts/ufrmCadVenda.h"

#include "ui_ufrmCadVenda.h"
#include "ui_ufrmCadVendaComprador.h"

#include "app/GeralConsultas.h"
#include "app/GeralListas.h"
#include "app/Local.h"
#include "app/Mensagens.h"
#include "app/localizadores/ufrmLocalizaContratoQuorv.h"
#include "app/uDM.h"
#include "app/windows/ufrmListaFuncionarioAtivo.h"
#include "contracts/ufrmEscolherPessoasContrato.h"
#include "platform/core/ExceptionGuard.h"
#include "platform/db/NameSearch.h"
#include "platform/ui/Dialogos.h"
#include "platform/ui/IntegerEdt.h"
#include "registers/Seletores.h"
#include "registers/ufrmCadPessoaFisica.h"
#include "registers/ufrmCadPessoaJuridica.h"

#include <QRadioButton>
#include <QSignalBlocker>

using qrv::registers::AbreCadastroDePessoa;

namespace {

// Formats a date column for the read-only boxes: 5 March 1980 becomes "05/03/1980". A date that is
// not valid gives an empty string. The capital MM is the month; in Qt formats a lower-case mm
// means minutes.
QString dataOuVazio(const qrv::db::Query& q, const char* coluna) {
    const QDate d = q.asDate(QLatin1String(coluna));
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

}  // namespace

// Connects the buyer's controls to their handlers. The radio buttons use clicked and the combos
// use activated, signals Qt emits for the user's action and not for setChecked or setCurrentIndex.
// Code that sets these controls itself must therefore call the matching handler, as
// PosicionaLogradouro does for the address lists.
void TfrmCadVenda::LigaComprador() {
    auto& c = *uiComprador;
    for (QRadioButton* r : {c.rdbSim, c.rdbNao})
        connect(r, &QRadioButton::clicked, this, qrv::guarded([this] { rdgConcessionarioClick(); }));
    connect(c.btnContrato, &QAbstractButton::clicked, this, qrv::guarded([this] { btnContratoClick(); }));
    connect(c.BtnPessoaFisica, &QAbstractButton::clicked, this, qrv::guarded([this] { BtnPessoaFisicaClick(); }));
    connect(c.BtnPessoaJuridica, &QAbstractButton::clicked, this, qrv::guarded([this] { BtnPessoaJuridicaClick(); }));
    // The salesman button belongs to the other master page, so it is reached through ui and not
    // through uiComprador.
    connect(ui->btnFuncionario, &QAbstractButton::clicked, this, qrv::guarded([this] { btnFuncionarioClick(); }));
    connect(c.cmbEstado, &QComboBox::activated, this, qrv::guarded([this] { MontaCidades(); }));
    connect(c.cmbCidade, &QComboBox::activated, this, qrv::guarded([this] { MontaBairros(); }));
    connect(c.cmbBairro, &QComboBox::activated, this, qrv::guarded([this] { MontaLogradouros(); }));
    connect(c.cmbLogradouro, &QComboBox::activated, this, qrv::guarded([this] { LogradouroEscolhido(); }));
}

// The kind changed (or a sale loaded or begun): buyer, address and contract start empty.
void TfrmCadVenda::rdgConcessionarioClick() {
    // The contract box and its button show only for a concession buyer. Their visibility follows
    // rdbSim alone, so the radio button must already be in its final state when this runs.
    auto& c = *uiComprador;
    const bool concessionario = c.rdbSim->isChecked();
    c.lblContrato->setVisible(concessionario);
    c.edtContrato->setVisible(concessionario);
    c.btnContrato->setVisible(concessionario);
    c.edtContrato->clear();
    idContrato = 0;
    // The key must be 0 before the two Retorna calls below: both query by idPessoa, and finding no
    // person is what empties their boxes. Both run because either page may hold data from the
    // former buyer.
    idPessoa = 0;
    idLogradouro = 0;
    RetornaPessoaFisica();
    RetornaPessoaJuridica();
    c.edtNumero->clear();
    c.edtComplemento->clear();
    c.edtPontoRef->clear();
    // Empties the address chain from the state down. The number, complement and reference point
    // are cleared separately above because the chain does not touch them.
    PosicionaLogradouro(0);
}

// True when the natural person has a date of death. The count is 0, and the answer false, for a
// living person and also for a key with no row in tbgPessoaFisica, so a contract holder that is a
// company passes this test.
bool TfrmCadVenda::Falecida(int pessoa) {
    return Volte(QStringLiteral("SELECT COUNT(*) AS qt FROM tbgPessoaFisica WHERE idPessoa = :p AND dtFalecimento IS NOT NULL"),
                 QStringLiteral("qt"), {{QStringLiteral("p"), pessoa}}, 0)
               .toInt() > 0;
}

// Takes contract, address and buyer from the contract finder. The contract is stored first and the
// holder is tested afterwards, so the contract can stay chosen while another of its people becomes
// the buyer.
void TfrmCadVenda::btnContratoClick() {
    auto& c = *uiComprador;
    TfrmLocalizaContratoQuorv janela;
    // An OK without a row counts as a cancel.
    if (qrv::ui::dialogos().executaModal(janela) != qrv::ui::mrOk || janela.qry.isEmpty()) {
        janela.qry.close();
        idContrato = 0;
        return;
    }
    // A reference into the finder window, valid only while janela lives; everything needed from
    // the row is copied out before the method ends.
    const auto& q = janela.qry;
    idContrato = q.asInteger(QStringLiteral("idContrato"));
    c.edtContrato->setText(q.asString(QStringLiteral("cdContrato")).trimmed());
    c.edtNumero->setText(q.asString(QStringLiteral("nnEndereco")).trimmed());
    c.edtComplemento->setText(q.asString(QStringLiteral("dsComplementoEndereco")).trimmed());
    const int titular = q.asInteger(QStringLiteral("idPessoa"));
    // With a deceased holder the method stops before idPessoa, the street and the buyer page are
    // changed. The contract number is already in its box, which makes BtnPessoaFisicaClick offer
    // the people of this contract.
    if (Falecida(titular)) {
        MSG_OK(QStringLiteral("Titular se encontra como Falecido. Escolha outro Comprador."), true);
        return;
    }
    // Must be set before MostraPaginaDoComprador, which loads the boxes from this member and not
    // from a parameter.
    idPessoa = titular;
    idLogradouro = q.asInteger(QStringLiteral("idLogradouro"));
    PosicionaLogradouro(idLogradouro);
    MostraPaginaDoComprador(q.asFlag(QStringLiteral("flPessoaFisica")));
}

// Chooses a natural person from one of two sources: the people of the contract when the contract
// box holds a number above 0, otherwise the person register. The choice waits in escolhida and
// reaches idPessoa only after the checks, so a cancel or a deceased person leaves the present
// buyer as it was.
void TfrmCadVenda::BtnPessoaFisicaClick() {
    auto& c = *uiComprador;
    int escolhida = 0;
    if (c.edtContrato->Valor() > 0) {
        TfrmEscolherPessoasContrato janela;
        janela.ContratoQuorvanel = QString::number(c.edtContrato->Valor());
        // A key below 1 means nobody was chosen, even when the window closed with OK.
        if (qrv::ui::dialogos().executaModal(janela) != qrv::ui::mrOk || janela.idPessoa < 1) return;
        if (Falecida(janela.idPessoa))
            return void(MSG_OK(QStringLiteral("Pessoa escolhida é falecida. Escolha Outro Comprador."), true));
        escolhida = janela.idPessoa;
    } else {
        // Declared outside the call because the helper leaves the register window here, and the
        // chosen key is read from it after it has closed.
        std::unique_ptr<TfrmCadPessoaFisica> janela;
        if (AbreCadastroDePessoa<TfrmCadPessoaFisica>(*this, Consulta, Op == TOperacao::i, idPessoa, janela,
                                                      [](TfrmCadPessoaFisica& p) { p.IncluiTitular = true; }) !=
            qrv::ui::mrOk)
            return;
        escolhida = static_cast<int>(janela->ChaveEscolhida());
        if (Falecida(escolhida))
            return void(MSG_OK(QStringLiteral("Pessoa escolhida é falecida. Não é possível alterar."), true));
    }
    idPessoa = escolhida;
    MostraPaginaDoComprador(true);
}

// Chooses a company from its register. There is no death check here, since that date exists only
// for natural persons. A cancel returns before idPessoa is touched.
void TfrmCadVenda::BtnPessoaJuridicaClick() {
    std::unique_ptr<TfrmCadPessoaJuridica> janela;
    if (AbreCadastroDePessoa<TfrmCadPessoaJuridica>(*this, Consulta, Op == TOperacao::i, idPessoa, janela) != qrv::ui::mrOk)
        return;
    idPessoa = static_cast<int>(janela->ChaveEscolhida());
    MostraPaginaDoComprador(false);
}

void TfrmCadVenda::btnFuncionarioClick() {
    TfrmListaFuncionarioAtivo janela;
    if (qrv::ui::dialogos().executaModal(janela) != qrv::ui::mrOk || janela.qry.isEmpty()) return;
    // The key goes to the member and only the name to the box, so the two must change together; a
    // cancel or an empty list leaves both untouched.
    idFuncionario = janela.qry.asInteger(QStringLiteral("idFuncionario"));
    ui->edtFuncionario->setText(janela.qry.asString(QStringLiteral("nmFuncionario")).trimmed());
}

// Sets the buyer's kind, brings its page forward and reloads that page only. The caller sets
// idPessoa first.
void TfrmCadVenda::MostraPaginaDoComprador(bool fisica) {
    auto& c = *uiComprador;
    flPessoaFisica = fisica;
    c.pgcComprador->setCurrentWidget(fisica ? c.tbsPessoaFisica : c.tbsPessoaJuridica);
    if (fisica)
        RetornaPessoaFisica();
    else
        RetornaPessoaJuridica();
}

// ---- The buyer's data (read-only boxes; a key of 0 empties them) --------------------------------------

void TfrmCadVenda::RetornaPessoaFisica() {
    // Loads the page for the key in idPessoa. The inner join on tbgPessoaFisica means a company's
    // key finds no row and empties the boxes, while the left joins keep a person whose marital
    // status, profession, religion or birthplace is missing. The birth state comes through the
    // birth city, so without a city it is empty too.
    auto& c = *uiComprador;
    qrv::db::Query q(DM->ADOConnection1);
    q.setSql(QStringLiteral(
        "SELECT P.nmPessoa, P.cdTelefones, P.dsEmail, PF.cdCPF, PF.cdRG, PF.dsApelido, PF.flMasculino, PF.dtNascimento, "
        "PF.dtFalecimento, EC.dsEstadoCivil, PR.nmProfissao, R.nmReligiao, CI.nmCidade, ES.nmEstado "
        "FROM tbgPessoa P JOIN tbgPessoaFisica PF ON PF.idPessoa = P.idPessoa "
        "LEFT JOIN tbgEstadoCivil EC ON EC.idEstadoCivil = PF.idEstadoCivil "
        "LEFT JOIN tbgProfissao PR ON PR.idProfissao = PF.idProfissao "
        "LEFT JOIN tbgReligiao R ON R.idReligiao = PF.idReligiao "
        "LEFT JOIN tbgCidade CI ON CI.idCidade = PF.idCidadeNascimento "
        "LEFT JOIN tbgEstado ES ON ES.idEstado = CI.idEstado "
        "WHERE P.idPessoa = :p"));
    q.bind(QStringLiteral("p"), idPessoa);
    objLocal->SalvaTextoSQL(q, QStringLiteral("Quorvanel_PessoaFisica.sql"));
    q.open();
    const bool ha = !q.isEmpty();
    // Each column is read only when there is a row; without one the text is empty, so the same
    // assignments serve both to fill and to clear.
    const auto texto = [&](const char* coluna) { return ha ? q.asString(QLatin1String(coluna)).trimmed() : QString(); };
    c.edtPessoaFisica->setText(texto("nmPessoa"));
    c.edtCPF->setText(texto("cdCPF"));
    c.edtRG->setText(texto("cdRG"));
    c.edtEstadoCivil->setText(texto("dsEstadoCivil"));
    c.edtApelido->setText(texto("dsApelido"));
    c.edtCidadeNascimento->setText(texto("nmCidade"));
    c.edtEstadoNascimento->setText(texto("nmEstado"));
    c.edtReligiao->setText(texto("nmReligiao"));
    // Three outcomes: empty without a row or with a null flag, otherwise MASCULINO or FEMININO.
    // The null test comes first so that an unrecorded sex is not shown as FEMININO.
    c.edtSexo->setText(!ha || q.isNull(QStringLiteral("flMasculino")) ? QString()
                       : q.asFlag(QStringLiteral("flMasculino"))      ? QStringLiteral("MASCULINO")
                                                                      : QStringLiteral("FEMININO"));
    c.edtTelefones->setText(texto("cdTelefones"));
    c.edtProfissao->setText(texto("nmProfissao"));
    c.edtEmail->setText(texto("dsEmail"));
    c.edtDtNascimento->setText(ha ? dataOuVazio(q, "dtNascimento") : QString());
    c.edtDtFalecimento->setText(ha ? dataOuVazio(q, "dtFalecimento") : QString());
}

// The company counterpart of RetornaPessoaFisica, with the same clearing rule: a key without a row
// in tbgPessoaJuridica empties the five boxes.
void TfrmCadVenda::RetornaPessoaJuridica() {
    auto& c = *uiComprador;
    qrv::db::Query q(DM->ADOConnection1);
    q.setSql(QStringLiteral("SELECT P.nmPessoa, P.cdTelefones, P.dsEmail, PJ.nmRazaoSocial, PJ.cdCNPJ FROM tbgPessoa P "
                            "JOIN tbgPessoaJuridica PJ ON PJ.idPessoa = P.idPessoa WHERE P.idPessoa = :p"));
    q.bind(QStringLiteral("p"), idPessoa);
    objLocal->SalvaTextoSQL(q, QStringLiteral("Quorvanel_PessoaJuridica.sql"));
    q.open();
    const bool ha = !q.isEmpty();
    const auto texto = [&](const char* coluna) { return ha ? q.asString(QLatin1String(coluna)).trimmed() : QString(); };
    c.edtPessoaJuridica->setText(texto("nmPessoa"));
    c.edtRazaoSocial->setText(texto("nmRazaoSocial"));
    c.edtCNPJ->setText(texto("cdCNPJ"));
    c.edtTelefonesPJ->setText(texto("cdTelefones"));
    c.edtEmailPJ->setText(texto("dsEmail"));
}

// ---- The address chain -------------------------------------------------------------------------------

void TfrmCadVenda::MontaEstado() {
    // Head of the chain: each list is filled for the key selected in the one above and then calls
    // the next, down to the street and its postal code. One call here therefore refreshes all four
    // lists.
    MontaCbbDaConsulta(uiComprador->cmbEstado, QStringLiteral("SELECT idEstado, sgEstado FROM tbgEstado ORDER BY sgEstado"),
                       QStringLiteral("idEstado"), QStringLiteral("sgEstado"), QStringLiteral("-UF"), 0);
    MontaCidades();
}

void TfrmCadVenda::MontaCidades() {
    auto& c = *uiComprador;
    MontaCbbDaConsulta(c.cmbCidade,
                       QStringLiteral("SELECT idCidade, nmCidade FROM tbgCidade WHERE idEstado = :e ORDER BY ") +
                           qrv::db::nameOrder(QStringLiteral("nmCidade")),
                       QStringLiteral("idCidade"), QStringLiteral("nmCidade"), QStringLiteral("-- Selecione uma Cidade -"), 0,
                       {{QStringLiteral("e"), CbbChave(c.cmbEstado)}});
    // The districts still belong to the former city at this point, so the lower levels are
    // refilled at once; otherwise a street of another city could stay selected.
    MontaBairros();
}

void TfrmCadVenda::MontaBairros() {
    auto& c = *uiComprador;
    MontaCbbDaConsulta(c.cmbBairro,
                       QStringLiteral("SELECT idBairro, nmBairro FROM tbgBairro WHERE idCidade = :c ORDER BY ") +
                           qrv::db::nameOrder(QStringLiteral("nmBairro")),
                       QStringLiteral("idBairro"), QStringLiteral("nmBairro"), QStringLiteral("-- Selecione um Bairro -"), 0,
                       {{QStringLiteral("c"), CbbChave(c.cmbCidade)}});
    MontaLogradouros();
}

void TfrmCadVenda::MontaLogradouros() {
    auto& c = *uiComprador;
    MontaCbbDaConsulta(c.cmbLogradouro,
                       QStringLiteral("SELECT idLogradouro, nmLogradouro FROM tbgLogradouro WHERE idBairro = :b ORDER BY ") +
                           qrv::db::nameOrder(QStringLiteral("nmLogradouro")),
                       QStringLiteral("idLogradouro"), QStringLiteral("nmLogradouro"),
                       QStringLiteral("-- Selecione um Logradouro -"), 0, {{QStringLiteral("b"), CbbChave(c.cmbBairro)}});
    // The refill replaced the streets, so idLogradouro and the postal code are taken again from
    // what the list now shows.
    LogradouroEscolhido();
}

// End of the chain, for a user's choice and for every refill above it. It overwrites idLogradouro
// with the key in the street list, so a value set in the member before a refill does not survive
// it. The member is assigned before the query because the query binds it.
void TfrmCadVenda::LogradouroEscolhido() {
    auto& c = *uiComprador;
    idLogradouro = CbbChave(c.cmbLogradouro);
    c.edtCEP->setText(Volte(QStringLiteral("SELECT cdCEP FROM tbgLogradouro WHERE idLogradouro = :l"), QStringLiteral("cdCEP"),
                            {{QStringLiteral("l"), idLogradouro}})
                          .toString()
                          .trimmed());
}

// Works backwards from a street to its district, city and state, then selects from the top down.
// For street 812 in district 40, city 7, state 3: select 3, fill its cities, select 7, fill its
// districts, select 40, fill its streets, select 812. The street comes by value because each
// refill overwrites idLogradouro on the way; a reference to the member would lose it.
void TfrmCadVenda::PosicionaLogradouro(int logradouro) {
    auto& c = *uiComprador;
    qrv::db::Query q(DM->ADOConnection1);
    q.setSql(QStringLiteral("SELECT idEstado, idCidade, idBairro FROM vwEndereco WHERE idLogradouro = :l"));
    q.bind(QStringLiteral("l"), logradouro).open();
    // A street not found in vwEndereco, such as the 0 used to clear the address, gives key 0 at
    // each level.
    const auto chave = [&](const char* coluna) { return q.isEmpty() ? 0 : q.asInteger(QLatin1String(coluna)); };
    const auto seleciona = [](QComboBox* cbb, int id) {
        const QSignalBlocker bloqueio(cbb);
        cbb->setCurrentIndex(RetornaIndexComboBox(cbb, id));
    };
    // Each selection must come before the fill that follows it, since the fill reads the key
    // selected one level up.
    seleciona(c.cmbEstado, chave("idEstado"));
    MontaCidades();
    seleciona(c.cmbCidade, chave("idCidade"));
    MontaBairros();
    seleciona(c.cmbBairro, chave("idBairro"));
    MontaLogradouros();
    seleciona(c.cmbLogradouro, q.isEmpty() ? 0 : logradouro);
    // The selection above calls no handler, so this call is what stores the final street in
    // idLogradouro and shows its postal code.
    LogradouroEscolhido();
}
