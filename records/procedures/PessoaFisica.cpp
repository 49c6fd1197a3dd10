// The natural-person procedures: the person register's insert, update and delete (SPNItbgPessoaFisica4,
// SPNUtbgPessoaFisica4, SPNDtbgPessoaFisica), the holder updates of the contract register
// (SPNUtbgPessoaFisica3) and of the concession transfer (SPNUtbgPessoaFisica2), and the CPF of the
// logged-in user (SPUtbgPessoaFisica_cdCPF). Each refuses (-1 in @Retorno) a blank name, a text wider
// than its column, a CPF that is not valid, a list key that does not exist, or a key that is not a
// natural person.
#include "records/procedures/RegistroDePessoa.h"
#include "platform/core/DocumentosBr.h"
#include "platform/db/Query.h"

using namespace qrv::db;
using namespace qrv::db::sig;

namespace qrv::registros::pessoas {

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

// The natural part's columns a version of the procedure writes.
std::vector<qrv::registros::Coluna> colunasFisicas(unsigned campos) {
    std::vector<qrv::registros::Coluna> colunas =
        ColunasDe({"@cdCPF", "@cdRG", "@dtNascimento", "@dtFalecimento", "@dsApelido", "@idEstadoCivil", "@idProfissao",
                   "@idCidadeNascimento", "@idReligiao"});
    const auto mais = [&colunas](std::initializer_list<const char*> p) {
        for (const auto& c : ColunasDe(p)) colunas.push_back(c);
    };
    if (campos & kAposentadoria) mais({"@idTipoAposentadoria"});
    if (campos & kGenero) mais({"@idGenero", "@flMasculino", "@dsNomeSocial"});
    if (campos & kMasculino) mais({"@flMasculino"});
    return colunas;
}

// What a natural-part column is written with: a blank CPF or social name as Null, a key of 0 as
// Null, a gender of the register Null as the first one with flMasculino following it.
ValorDe valoresFisicos(const ProcCall& c, unsigned campos) {
    return [&c, campos](const qrv::registros::Coluna& col) -> QVariant {
        const QString parametro = QLatin1String(col.parametro);
        const auto genero = [&c] { return c.isNull("@idGenero") ? QVariant(1) : chave(c, "@idGenero"); };
        if (parametro == "@cdCPF") return cpf(c);
        if (parametro == "@idGenero") return genero();
        if (parametro == "@flMasculino") return (campos & kGenero) ? masculinoDoGenero(genero()) : Flag(c, parametro);
        if (parametro == "@dsNomeSocial") {
            const QVariant social = TextoAparado(c, parametro);
            return social.toString().isEmpty() ? QVariant() : social;
        }
        if (col.tipo == Int) return chave(c, parametro);
        if (col.tipo == Str) return TextoAparado(c, parametro);
        return c.value(parametro);
    };
}

bool validaPessoaFisica(ProcCall& c, const DadosComuns& comuns, unsigned campos) {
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
    if (!EhPessoa(c.con, c.value("@idPessoa"), true) || !validaPessoaFisica(c, comuns, campos))
        return c.setOutput("@Retorno", kRecusa);
    const int id = c.integer("@idPessoa");
    AtualizaPessoa(c.con, id, comuns, TextoAparado(c, "@nmUsuarioConectado"));
    GravaParte(c.con, "tbgPessoaFisica", colunasFisicas(campos), valoresFisicos(c, campos), id);
    if (campos & kMasculino) generoDoMasculino(c.con, id, Flag(c, "@flMasculino"));
    c.setOutput("@Retorno", kSucesso);
}

// ---- Signatures -------------------------------------------------------------------------------------

// The register's insert and update take the data from @nmPessoa to @dsApelido, then (the update
// after the user) its end; the holder updates of other registers take the data with flMasculino
// after the death date, 2 its texts without width (the name keeps its width everywhere it is written).
Signature dados(bool comMasculino, bool comLarguras = true) {
    Signature s = ParametrosDaPessoa({"@nmPessoa", "@flPessoaFisica", "@cdTelefones", "@dsEmail", "@dtNascimento",
                                      "@dtFalecimento", "@cdCPF", "@cdRG", "@idEstadoCivil", "@idProfissao",
                                      "@idCidadeNascimento", "@idReligiao", "@dsApelido"},
                                     comLarguras);
    if (comMasculino) s.insert(s.begin() + 6, ParametrosDaPessoa({"@flMasculino"}).front());  // after @dtFalecimento
    return s;
}
const Signature kFimDoCadastro = ParametrosDaPessoa({"@idTipoAposentadoria", "@cdFoneSMS", "@dsNomeSocial", "@idGenero"});
const Signature kRetorno{{"@Retorno", Int, Out}};

// The key (the insert's as output), then the parts in order.
Signature assinaturaDaPessoaFisica(ParamDir chave, std::initializer_list<Signature> partes) {
    Signature s{{"@idPessoa", Int, chave}};
    for (const Signature& p : partes) s.insert(s.end(), p.begin(), p.end());
    return s;
}

// Inserts the common and the natural part; the new key in @idPessoa.
QRV_PROCEDURE("SPNItbgPessoaFisica4", assinaturaDaPessoaFisica(Out, {dados(false), kFimDoCadastro, kRetorno}), [](ProcCall& c) {
    const unsigned campos = kGenero | kAposentadoria;
    const DadosComuns comuns = DadosComuns::Le(c, true);
    if (!validaPessoaFisica(c, comuns, campos)) return c.setOutput("@Retorno", kRecusa);
    const int id = InserePessoa(c.con, comuns, true, QVariant());
    InsereColunas(c.con, "tbgPessoaFisica", colunasFisicas(campos), valoresFisicos(c, campos), id);
    c.setOutput("@idPessoa", id);
    c.setOutput("@Retorno", kSucesso);
});

// Updates the person register's columns, gender and social name included.
QRV_PROCEDURE("SPNUtbgPessoaFisica4",
              assinaturaDaPessoaFisica(In, {dados(false), ParametrosDaPessoa({"@nmUsuarioConectado"}), kFimDoCadastro, kRetorno}),
              [](ProcCall& c) { atualiza(c, kGenero | kAposentadoria | kFoneSMS); });

// The contract register's holder update: flMasculino instead of the gender; the social name stays.
QRV_PROCEDURE("SPNUtbgPessoaFisica3",
              assinaturaDaPessoaFisica(In, {dados(true), ParametrosDaPessoa({"@nmUsuarioConectado", "@idTipoAposentadoria", "@cdFoneSMS"}),
                              kRetorno}),
              [](ProcCall& c) { atualiza(c, kMasculino | kAposentadoria | kFoneSMS); });

// The concession transfer's update: as 3 without the retirement type, which stays; the mobile comes
// after the user.
QRV_PROCEDURE("SPNUtbgPessoaFisica2",
              assinaturaDaPessoaFisica(In, {dados(true, false), ParametrosDaPessoa({"@nmUsuarioConectado"}, false),
                              ParametrosDaPessoa({"@cdFoneSMS"}), kRetorno}),
              [](ProcCall& c) { atualiza(c, kMasculino | kFoneSMS); });

// Deletes a natural person no other row points to, with its last wishes.
QRV_PROCEDURE("SPNDtbgPessoaFisica", assinaturaDaPessoaFisica(In, {kRetorno}), [](ProcCall& c) { ExcluiPessoa(c, true); });

// Sets the CPF of a natural person (valid CPFs only) and, for the logged-in user, of the employee
// record of the payroll that belongs to that user.
QRV_PROCEDURE("SPUtbgPessoaFisica_cdCPF",
              assinaturaDaPessoaFisica(In, {ParametrosDaPessoa({"@cdCPF"}), {{"@flAtualizaFuncionario", Bool}}, kRetorno}),
              [](ProcCall& c) {
    const QVariant documento = cpf(c);
    if (!EhPessoa(c.con, c.value("@idPessoa"), true) || documento.isNull() || !qrv::validaCPF(documento.toString()))
        return c.setOutput("@Retorno", kRecusa);
    const int id = c.integer("@idPessoa");
    GravaParte(c.con, "tbgPessoaFisica", ColunasDe({"@cdCPF"}), [&documento](const auto&) { return documento; }, id);
    if (c.flag("@flAtualizaFuncionario")) {
        Query q(c.con);
        q.setSql("UPDATE dbFolha.folFuncionario SET cpf = :cpf WHERE idUsuario = :id");
        q.bind("cpf", documento).bind("id", id).exec();
    }
    c.setOutput("@Retorno", kSucesso);
});

}  // namespace

}  // namespace qrv::registros::pessoas
