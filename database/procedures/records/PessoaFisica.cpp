// The natural-person procedures: the person register's insert, update and delete (SPNItbgPessoaFisica4,
// SPNUtbgPessoaFisica4, SPNDtbgPessoaFisica), the holder updates of the contract register
// (SPNUtbgPessoaFisica3) and of the concession transfer (SPNUtbgPessoaFisica2), and the CPF of the
// logged-in user (SPUtbgPessoaFisica_cdCPF). Each refuses (-1 in @Retorno) a blank name, a text wider
// than its column, a CPF that is not valid, a list key that does not exist, or a key that is not a
// natural person.
#include "database/procedures/records/RegistroDePessoa.h"
#include "platform/core/DocumentosBr.h"
#include "platform/db/Query.h"

using namespace qrv::db;
using namespace qrv::db::sig;
using namespace qrv::pessoas;

namespace {

// What each version of the procedure writes of the natural part besides the common columns.
enum Campo : unsigned {
    kGenero = 1,          // @idGenero and @dsNomeSocial (flMasculino follows the gender)
    kMasculino = 2,       // @flMasculino (the gender follows it)
    kAposentadoria = 4,   // @idTipoAposentadoria
    kFoneSMS = 8,         // the common @cdFoneSMS
};

// A list key of the natural part, the table it must exist in and that table's key.
struct ChaveDeLista {
    const char* coluna;
    const char* tabela;
    const char* chave;
};
constexpr ChaveDeLista kChaves[] = {
    {"idEstadoCivil", "tbgEstadoCivil", "idEstadoCivil"},
    {"idProfissao", "tbgProfissao", "idProfissao"},
    {"idReligiao", "tbgReligiao", "idReligiao"},
    {"idCidadeNascimento", "tbgCidade", "idCidade"},
    {"idTipoAposentadoria", "tbgTipoAposentadoria", "idTipoAposentadoria"},
    {"idGenero", "tbgGenero", "idGenero"},
};

QVariant cpf(const ProcCall& c) {
    const QVariant v = TextoAparado(c, "@cdCPF");
    return v.toString().isEmpty() ? QVariant() : v;
}

// A key parameter; 0 stands for none, as Null does.
QVariant chave(const ProcCall& c, const QString& parametro) {
    return c.isNull(parametro) || c.integer(parametro) == 0 ? QVariant() : QVariant(c.integer(parametro));
}

// flMasculino of a gender: 1 for the male, 0 for the female, Null for any other.
QVariant masculinoDoGenero(const QVariant& genero) {
    if (genero.toInt() == 1) return 1;
    if (genero.toInt() == 2) return 0;
    return QVariant();
}

QList<Coluna> colunasFisicas(const ProcCall& c, unsigned campos) {
    QList<Coluna> colunas{
        {"cdCPF", cpf(c)},
        {"cdRG", TextoAparado(c, "@cdRG")},
        {"dtNascimento", c.value("@dtNascimento")},
        {"dtFalecimento", c.value("@dtFalecimento")},
        {"dsApelido", TextoAparado(c, "@dsApelido")},
        {"idEstadoCivil", chave(c, "@idEstadoCivil")},
        {"idProfissao", chave(c, "@idProfissao")},
        {"idCidadeNascimento", chave(c, "@idCidadeNascimento")},
        {"idReligiao", chave(c, "@idReligiao")},
    };
    if (campos & kAposentadoria) colunas << Coluna{"idTipoAposentadoria", chave(c, "@idTipoAposentadoria")};
    if (campos & kGenero) {
        const QVariant genero = c.isNull("@idGenero") ? QVariant(1) : chave(c, "@idGenero");
        const QVariant social = TextoAparado(c, "@dsNomeSocial");
        colunas << Coluna{"idGenero", genero} << Coluna{"flMasculino", masculinoDoGenero(genero)}
                << Coluna{"dsNomeSocial", social.toString().isEmpty() ? QVariant() : social};
    }
    if (campos & kMasculino) colunas << Coluna{"flMasculino", Flag(c, "@flMasculino")};
    return colunas;
}

bool valida(ProcCall& c, const DadosComuns& comuns, unsigned campos) {
    if (!comuns.Valido(c)) return false;
    if (!Cabe(c, "@cdRG", 20) || !Cabe(c, "@dsApelido", 30)) return false;
    if ((campos & kGenero) && !Cabe(c, "@dsNomeSocial", 100)) return false;
    const QVariant documento = cpf(c);
    if (!documento.isNull() && !qrv::validaCPF(documento.toString())) return false;
    for (const ChaveDeLista& k : kChaves) {
        const QString parametro = QStringLiteral("@") + k.coluna;
        const bool tomado = (parametro != "@idTipoAposentadoria" || (campos & kAposentadoria)) &&
                            (parametro != "@idGenero" || (campos & kGenero));
        if (tomado && !ChaveOpcionalExiste(c.con, k.tabela, k.chave, chave(c, parametro))) return false;
    }
    return true;
}

// The gender follows flMasculino where it is unset or one of the two it can stand for.
void generoDoMasculino(Connection& con, int id, const QVariant& masculino) {
    if (masculino.isNull()) return;
    Query q(con);
    q.setSql("UPDATE tbgPessoaFisica SET idGenero = :g WHERE idPessoa = :id "
             "AND (idGenero IS NULL OR idGenero IN (0, 1, 2))");
    q.bind("g", masculino.toInt() == 1 ? 1 : 2).bind("id", id).exec();
}

void atualiza(ProcCall& c, unsigned campos) {
    const DadosComuns comuns = DadosComuns::Le(c, campos & kFoneSMS);
    if (!EhPessoa(c.con, c.value("@idPessoa"), true) || !valida(c, comuns, campos))
        return c.setOutput("@Retorno", kRecusa);
    const int id = c.integer("@idPessoa");
    AtualizaPessoa(c.con, id, comuns, TextoAparado(c, "@nmUsuarioConectado"));
    GravaParte(c.con, "tbgPessoaFisica", colunasFisicas(c, campos), id);
    if (campos & kMasculino) generoDoMasculino(c.con, id, Flag(c, "@flMasculino"));
    c.setOutput("@Retorno", kSucesso);
}

// ---- Signatures -------------------------------------------------------------------------------------

// The data of the register's insert and update, from @nmPessoa to @dsApelido.
const Signature kDados{{"@nmPessoa", Str, In, kLarguraNome}, {"@flPessoaFisica", Bool},
                       {"@cdTelefones", Str, In, kLarguraTelefones}, {"@dsEmail", Str, In, kLarguraEmail},
                       {"@dtNascimento", DateTime}, {"@dtFalecimento", DateTime},
                       {"@cdCPF", Str, In, 11}, {"@cdRG", Str, In, 20},
                       {"@idEstadoCivil", Int}, {"@idProfissao", Int}, {"@idCidadeNascimento", Int},
                       {"@idReligiao", Int}, {"@dsApelido", Str, In, 30}};
// What the register's procedures take after the data.
const Signature kFimDoCadastro{{"@idTipoAposentadoria", Int}, {"@cdFoneSMS", Str, In, kLarguraFoneSMS},
                               {"@dsNomeSocial", Str, In, 100}, {"@idGenero", Int}, {"@Retorno", Int, Out}};
const ParamSpec kUsuario{"@nmUsuarioConectado", Str, In, kLarguraUsuario};

// The key (the insert's as output), then the parts in order.
Signature assinatura(ParamDir chave, std::initializer_list<Signature> partes) {
    Signature s{{"@idPessoa", Int, chave}};
    for (const Signature& p : partes) s.insert(s.end(), p.begin(), p.end());
    return s;
}

// The holder updates of other registers: the data with flMasculino after the death date; 2 declares
// its texts without width (the name keeps its width everywhere it is written).
Signature dadosDoTitular(bool comLarguras) {
    Signature s = kDados;
    s.insert(s.begin() + 6, ParamSpec{"@flMasculino", Bool});  // after @dtFalecimento
    if (!comLarguras)
        for (ParamSpec& p : s)
            if (p.type == Str && p.name != "@nmPessoa") p.size = 0;
    return s;
}

// Inserts the common and the natural part; the new key in @idPessoa.
QRV_PROCEDURE("SPNItbgPessoaFisica4", assinatura(Out, {kDados, kFimDoCadastro}), [](ProcCall& c) {
    const unsigned campos = kGenero | kAposentadoria;
    const DadosComuns comuns = DadosComuns::Le(c, true);
    if (!valida(c, comuns, campos)) return c.setOutput("@Retorno", kRecusa);
    const int id = InserePessoa(c.con, comuns, true, QVariant());
    InsereColunas(c.con, "tbgPessoaFisica", colunasFisicas(c, campos), id);
    c.setOutput("@idPessoa", id);
    c.setOutput("@Retorno", kSucesso);
});

// Updates the person register's columns, gender and social name included.
QRV_PROCEDURE("SPNUtbgPessoaFisica4", assinatura(In, {kDados, {kUsuario}, kFimDoCadastro}),
              [](ProcCall& c) { atualiza(c, kGenero | kAposentadoria | kFoneSMS); });

// The contract register's holder update: flMasculino instead of the gender; the social name stays.
QRV_PROCEDURE("SPNUtbgPessoaFisica3",
              assinatura(In, {dadosDoTitular(true), {kUsuario, {"@idTipoAposentadoria", Int},
                                                      {"@cdFoneSMS", Str, In, kLarguraFoneSMS}, {"@Retorno", Int, Out}}}),
              [](ProcCall& c) { atualiza(c, kMasculino | kAposentadoria | kFoneSMS); });

// The concession transfer's update: as 3 without the retirement type, which stays; the mobile comes
// after the user.
QRV_PROCEDURE("SPNUtbgPessoaFisica2",
              assinatura(In, {dadosDoTitular(false), {{"@nmUsuarioConectado", Str}, {"@cdFoneSMS", Str, In, kLarguraFoneSMS},
                                                      {"@Retorno", Int, Out}}}),
              [](ProcCall& c) { atualiza(c, kMasculino | kFoneSMS); });

// Deletes a natural person no other row points to, with its last wishes.
QRV_PROCEDURE("SPNDtbgPessoaFisica", assinatura(In, {{{"@Retorno", Int, Out}}}), [](ProcCall& c) { ExcluiPessoa(c, true); });

// Sets the CPF of a natural person (valid CPFs only) and, for the logged-in user, of the employee
// record of the payroll that belongs to that user.
QRV_PROCEDURE("SPUtbgPessoaFisica_cdCPF",
              assinatura(In, {{{"@cdCPF", Str, In, 11}, {"@flAtualizaFuncionario", Bool}, {"@Retorno", Int, Out}}}),
              [](ProcCall& c) {
    const QVariant documento = cpf(c);
    if (!EhPessoa(c.con, c.value("@idPessoa"), true) || documento.isNull() || !qrv::validaCPF(documento.toString()))
        return c.setOutput("@Retorno", kRecusa);
    const int id = c.integer("@idPessoa");
    GravaParte(c.con, "tbgPessoaFisica", {{"cdCPF", documento}}, id);
    if (c.flag("@flAtualizaFuncionario")) {
        Query q(c.con);
        q.setSql("UPDATE dbFolha.folFuncionario SET cpf = :cpf WHERE idUsuario = :id");
        q.bind("cpf", documento).bind("id", id).exec();
    }
    c.setOutput("@Retorno", kSucesso);
});

}  // namespace
