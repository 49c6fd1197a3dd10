// The legal-person procedures: insert, update and delete of the legal-person register and the holder
// update of the contract register and the concession transfer (2, without the customer area). Each
// refuses (-1 in @Retorno) a blank name, a text wider than its column, a CNPJ that is neither empty
// nor valid, or a key that is not a legal person.
#include "database/procedures/RegistroDePessoa.h"
#include "platform/core/DocumentosBr.h"

using namespace qrv::db;
using namespace qrv::pessoas;

namespace {

// The CNPJ as stored: its digits, or empty text when not informed.
QString cnpj(const ProcCall& c) { return TextoAparado(c, "@cdCNPJ").toString(); }

bool valida(const ProcCall& c, const DadosComuns& comuns, bool comAreaCliente) {
    if (!comuns.Valido(c) || !Cabe(c, "@nmRazaoSocial", 70)) return false;
    if (comAreaCliente && (!Cabe(c, "@dsSenha", 100) || !Cabe(c, "@dsEmailResponsavel", kLarguraEmail))) return false;
    const QString documento = cnpj(c);
    return documento.isEmpty() || qrv::validaCNPJ(documento);
}

// The legal part's columns; the customer area (e-mail of the person in charge and password digest)
// only where the procedure takes it.
QList<Coluna> colunasJuridicas(const ProcCall& c, bool comAreaCliente) {
    QList<Coluna> colunas{{"nmRazaoSocial", TextoAparado(c, "@nmRazaoSocial")}, {"cdCNPJ", cnpj(c)}};
    if (comAreaCliente) {
        colunas << Coluna{"dsSenha", c.value("@dsSenha")}
                << Coluna{"dsEmailResponsavel", TextoAparado(c, "@dsEmailResponsavel")};
    }
    return colunas;
}

void atualiza(ProcCall& c, bool comAreaCliente) {
    const DadosComuns comuns = DadosComuns::Le(c, false);
    if (!EhPessoa(c.con, c.value("@idPessoa"), false) || !valida(c, comuns, comAreaCliente))
        return c.setOutput("@Retorno", kRecusa);
    const int id = c.integer("@idPessoa");
    AtualizaPessoa(c.con, id, comuns, TextoAparado(c, "@nmUsuarioConectado"));
    GravaParte(c.con, "tbgPessoaJuridica", colunasJuridicas(c, comAreaCliente), id);
    c.setOutput("@Retorno", kSucesso);
}

// Inserts the common and the legal part; the new key in @idPessoa.
QRV_PROCEDURE("SPNItbgPessoaJuridica", [](ProcCall& c) {
    const DadosComuns comuns = DadosComuns::Le(c, false);
    if (!valida(c, comuns, true)) return c.setOutput("@Retorno", kRecusa);
    const int id = InserePessoa(c.con, comuns, false, QVariant());
    InsereColunas(c.con, "tbgPessoaJuridica", colunasJuridicas(c, true), id);
    c.setOutput("@idPessoa", id);
    c.setOutput("@Retorno", kSucesso);
});

// Updates the register's columns, the customer area included.
QRV_PROCEDURE("SPNUtbgPessoaJuridica", [](ProcCall& c) { atualiza(c, true); });

// The holder update of the contract register and the transfer: the customer area stays.
QRV_PROCEDURE("SPNUtbgPessoaJuridica2", [](ProcCall& c) { atualiza(c, false); });

// Deletes a legal person no other row points to.
QRV_PROCEDURE("SPNDtbgPessoaJuridica", [](ProcCall& c) { ExcluiPessoa(c, false); });

}  // namespace
