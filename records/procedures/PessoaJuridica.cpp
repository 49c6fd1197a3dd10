// The legal-person procedures: the register's insert, update and delete (SPNItbgPessoaJuridica,
// SPNUtbgPessoaJuridica, SPNDtbgPessoaJuridica) and the holder update of the contract register and the
// concession transfer without the customer area (SPNUtbgPessoaJuridica2). Each refuses (-1 in
// @Retorno) a blank name, a text wider than its column, a CNPJ that is neither empty nor valid, or a
// key that is not a legal person.
#include "records/procedures/RegistroDePessoa.h"
#include "platform/core/DocumentosBr.h"

using namespace qrv::db;
using namespace qrv::db::sig;

namespace qrv::registros::pessoas {

namespace {

// The CNPJ as stored: its 14 characters (letters in upper case, punctuation dropped), or empty text
// when not informed.
QString cnpj(const ProcCall& c) { return qrv::cnpjSemMascara(TextoAparado(c, "@cdCNPJ").toString()); }

bool validaPessoaJuridica(const ProcCall& c, const DadosComuns& comuns, bool comAreaCliente) {
    if (!comuns.Valido(c) || !Cabe(c, "@nmRazaoSocial", 70)) return false;
    if (comAreaCliente && (!Cabe(c, "@dsSenha", 100) || !Cabe(c, "@dsEmailResponsavel", kLarguraEmail))) return false;
    const QString documento = cnpj(c);
    return documento.isEmpty() || qrv::validaCNPJ(documento);
}

// The legal part's columns; the customer area (e-mail of the person in charge and password digest)
// only where the procedure takes it.
std::vector<qrv::registros::Coluna> colunasJuridicas(bool comAreaCliente) {
    return comAreaCliente ? ColunasDe({"@nmRazaoSocial", "@cdCNPJ", "@dsSenha", "@dsEmailResponsavel"})
                          : ColunasDe({"@nmRazaoSocial", "@cdCNPJ"});
}

// The CNPJ as stored, the password digest as given, the other texts trimmed.
ValorDe valoresJuridicos(const ProcCall& c) {
    return [&c](const qrv::registros::Coluna& col) -> QVariant {
        const QString parametro = QLatin1String(col.parametro);
        if (parametro == "@cdCNPJ") return cnpj(c);
        if (parametro == "@dsSenha") return c.value(parametro);
        return TextoAparado(c, parametro);
    };
}

void atualiza(ProcCall& c, bool comAreaCliente) {
    const DadosComuns comuns = DadosComuns::Le(c, false);
    if (!EhPessoa(c.con, c.value("@idPessoa"), false) || !validaPessoaJuridica(c, comuns, comAreaCliente))
        return c.setOutput("@Retorno", kRecusa);
    const int id = c.integer("@idPessoa");
    AtualizaPessoa(c.con, id, comuns, TextoAparado(c, "@nmUsuarioConectado"));
    GravaParte(c.con, "tbgPessoaJuridica", colunasJuridicas(comAreaCliente), valoresJuridicos(c), id);
    c.setOutput("@Retorno", kSucesso);
}

// ---- Signatures -------------------------------------------------------------------------------------

const Signature kDados =
    ParametrosDaPessoa({"@nmPessoa", "@flPessoaFisica", "@cdTelefones", "@dsEmail", "@nmRazaoSocial", "@cdCNPJ"});
const Signature kAreaCliente = ParametrosDaPessoa({"@dsSenha", "@dsEmailResponsavel"});
const Signature kUsuario = ParametrosDaPessoa({"@nmUsuarioConectado"});

// The key (the insert's as output), the parts in order, then @Retorno.
Signature assinaturaDaPessoaJuridica(ParamDir chave, std::initializer_list<Signature> partes) {
    Signature s{{"@idPessoa", Int, chave}};
    for (const Signature& p : partes) s.insert(s.end(), p.begin(), p.end());
    s.push_back({"@Retorno", Int, Out});
    return s;
}

// Inserts the common and the legal part; the new key in @idPessoa.
QRV_PROCEDURE("SPNItbgPessoaJuridica", assinaturaDaPessoaJuridica(Out, {kDados, kAreaCliente}), [](ProcCall& c) {
    const DadosComuns comuns = DadosComuns::Le(c, false);
    if (!validaPessoaJuridica(c, comuns, true)) return c.setOutput("@Retorno", kRecusa);
    const int id = InserePessoa(c.con, comuns, false, QVariant());
    InsereColunas(c.con, "tbgPessoaJuridica", colunasJuridicas(true), valoresJuridicos(c), id);
    c.setOutput("@idPessoa", id);
    c.setOutput("@Retorno", kSucesso);
});

// Updates the register's columns, the customer area included.
QRV_PROCEDURE("SPNUtbgPessoaJuridica", assinaturaDaPessoaJuridica(In, {kDados, kUsuario, kAreaCliente}), [](ProcCall& c) { atualiza(c, true); });

// The holder update of the contract register and the transfer: the customer area stays.
QRV_PROCEDURE("SPNUtbgPessoaJuridica2", assinaturaDaPessoaJuridica(In, {kDados, kUsuario}), [](ProcCall& c) { atualiza(c, false); });

// Deletes a legal person no other row points to.
QRV_PROCEDURE("SPNDtbgPessoaJuridica", assinaturaDaPessoaJuridica(In, {}), [](ProcCall& c) { ExcluiPessoa(c, false); });

}  // namespace

}  // namespace qrv::registros::pessoas
