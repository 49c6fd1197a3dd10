/*
 * Reads, checks and stores the part of a person shared by natural and legal persons, and writes
 * the specific part from column lists its callers supply. A procedure first reads the common data
 * with Le and checks it with Valido, then writes tbgPessoa, and last the natural or legal table
 * under the same idPessoa. Each name write also refreshes the forms derived from it. The column
 * list decides what a statement touches, so a column left out of an update keeps its stored value.
 * Deletion checks the references before it removes anything.
 */
#include "records/procedures/RegistroDePessoa.h"

#include "platform/db/Query.h"
#include "platform/db/SqlFunctions.h"

#include <QStringList>

using qrv::db::Connection;
using qrv::db::ProcCall;
using qrv::db::Query;
using qrv::registros::Coluna;

namespace qrv::registros::pessoas {

namespace {

// Rows of other tables that point to a person; a person still named in one of them is not deleted.
// Each subsystem that keeps persons adds its table here.
struct Referencia {
    const char* tabela;
    const char* coluna;
};
constexpr Referencia kReferencias[] = {
    {"segUsuario", "idPessoa"},
    {"cntServicoCliente", "idPessoa"},
    {"cntFatura", "idPessoaBaixa"},
};

bool existeLinha(Connection& con, const QString& tabela, const QString& coluna, const QVariant& valor) {
    // Table and column names cannot be bound, so they enter the SQL as text and must be fixed
    // names from the code; only the value is bound. COUNT gives one row even when nothing matches,
    // so there is always a number to read.
    Query q(con);
    q.setSql(QStringLiteral("SELECT COUNT(*) AS qtd FROM ") + tabela + QStringLiteral(" WHERE ") + coluna +
             QStringLiteral(" = :v"));
    q.bind(QStringLiteral("v"), valor).open();
    return q.asInteger(QStringLiteral("qtd")) > 0;
}

// The folded name beside the name (the order of lists) and the folded copy of the name searches.
void GravaNomeOrdenado(Connection& con, int id, const QString& nome) {
    Query q(con);
    q.setSql(QStringLiteral("UPDATE tbgPessoa SET nmPessoaOrdem = :o WHERE idPessoa = :id"));
    q.bind(QStringLiteral("o"), NomeOrdenado(nome)).bind(QStringLiteral("id"), id).exec();
    // Insert, update and delete each make this call after their change to tbgPessoa; keep that
    // order.
    db::keepFoldedCopy(con, kNomeDaPessoa, id);
}

// The common part's columns the procedure takes, and their values.
std::vector<Coluna> colunasComuns(const DadosComuns& d) {
    // Without the mobile in the call, its column is absent from the SQL, so a legal person's
    // update leaves a stored cdFoneSMS as it is instead of writing Null.
    return d.comFoneSMS ? ColunasDe({"@nmPessoa", "@cdTelefones", "@dsEmail", "@cdFoneSMS"})
                        : ColunasDe({"@nmPessoa", "@cdTelefones", "@dsEmail"});
}

QVariant valorComum(const DadosComuns& d, const Coluna& c) {
    const QLatin1String parametro(c.parametro);
    if (parametro == QLatin1String("@nmPessoa")) return d.nome;
    if (parametro == QLatin1String("@cdTelefones")) return d.telefones;
    if (parametro == QLatin1String("@dsEmail")) return d.email;
    // Any column not matched above gets the mobile, so a new common column needs its own branch
    // here. The person-kind flag and the changing user are handled by the callers before they
    // reach this function.
    return d.foneSMS;
}

}  // namespace

std::vector<Coluna> ColunasDe(std::initializer_list<const char*> parametros) {
    std::vector<Coluna> colunas;
    for (const char* p : parametros) colunas.push_back(CampoDoParametro(QLatin1String(p)).campo.coluna);
    return colunas;
}

// Null stays Null, but a text of blanks becomes an empty text, not Null. Callers that must store
// Null for a blank, as for the CPF, convert it themselves.
QVariant TextoAparado(const ProcCall& c, const QString& parametro) {
    const QVariant v = c.value(parametro);
    return v.isNull() ? QVariant() : QVariant(v.toString().trimmed());
}

bool Cabe(const ProcCall& c, const QString& parametro, int largura) {
    // The width is measured after trimming, as the text is stored: "AB  " fits a width of 2. Null
    // counts as length 0 and fits.
    return TextoAparado(c, parametro).toString().size() <= largura;
}

// Keeps three states: Null for not given, otherwise 1 or 0.
QVariant Flag(const ProcCall& c, const QString& parametro) {
    if (c.isNull(parametro)) return QVariant();
    return c.flag(parametro) ? 1 : 0;
}

bool ChaveOpcionalExiste(Connection& con, const QString& tabela, const QString& chave, const QVariant& id) {
    // Only Null means "no key". A 0 would be looked up in the table, so callers that use 0 for
    // none turn it into Null first.
    return id.isNull() || existeLinha(con, tabela, chave, id);
}

DadosComuns DadosComuns::Le(const ProcCall& c, bool comFoneSMS) {
    DadosComuns d;
    d.nome = TextoAparado(c, QStringLiteral("@nmPessoa"));
    d.telefones = TextoAparado(c, QStringLiteral("@cdTelefones"));
    d.email = TextoAparado(c, QStringLiteral("@dsEmail"));
    // Kept with the data so that the check and the column list later agree on whether the mobile
    // takes part.
    d.comFoneSMS = comFoneSMS;
    if (comFoneSMS) d.foneSMS = TextoAparado(c, QStringLiteral("@cdFoneSMS"));
    return d;
}

// The widths are read again from the call, so `c` must be the one that Le read.
bool DadosComuns::Valido(const ProcCall& c) const {
    // Covers a Null name as well as a blank one, since both give an empty text.
    if (nome.toString().isEmpty()) return false;
    if (!Cabe(c, QStringLiteral("@nmPessoa"), kLarguraNome) || !Cabe(c, QStringLiteral("@cdTelefones"), kLarguraTelefones) ||
        !Cabe(c, QStringLiteral("@dsEmail"), kLarguraEmail))
        return false;
    if (!comFoneSMS) return true;
    const QString fone = foneSMS.toString();
    // An empty mobile passes, while "11 98" is refused at the space: the mask has to be removed
    // before the call.
    for (const QChar ch : fone)
        if (!ch.isDigit()) return false;
    return fone.size() <= kLarguraFoneSMS;
}

QString NomeOrdenado(const QString& nome) { return db::foldAccentsAndCase(nome.trimmed()); }

int InserePessoa(Connection& con, const DadosComuns& dados, bool fisica, const QVariant& usuario) {
    std::vector<Coluna> colunas = colunasComuns(dados);
    // The kind comes from `fisica`, not from the call's @flPessoaFisica. It is the only Boolean
    // column in this list, which is how the binding below recognises it.
    colunas.push_back(CampoDoParametro(QStringLiteral("@flPessoaFisica")).campo.coluna);
    Query q(con);
    q.setSql(QStringLiteral("INSERT INTO tbgPessoa (%1, dtCadastro, dtAlteracao, nmUsuarioAlteracao) "
                            "VALUES (%2, GETDATE(), GETDATE(), :usuario) RETURNING idPessoa")
                 .arg(registros::NomesDasColunas(colunas), registros::ValoresDasColunas(colunas)));
    registros::LigaColunas(q, colunas, [&](const Coluna& c) {
        return c.tipo == db::ParamType::Boolean ? QVariant(fisica ? 1 : 0) : valorComum(dados, c);
    });
    q.bind(QStringLiteral("usuario"), usuario).open();
    // The key is the single column that RETURNING gives back.
    const int id = q.value(0).toInt();
    GravaNomeOrdenado(con, id, dados.nome.toString());
    return id;
}

void AtualizaPessoa(Connection& con, int id, const DadosComuns& dados, const QVariant& usuario) {
    std::vector<Coluna> colunas = colunasComuns(dados);
    const Coluna alteracao = CampoDoParametro(QStringLiteral("@nmUsuarioConectado")).campo.coluna;
    colunas.push_back(alteracao);
    AtualizaColunas(con, QStringLiteral("tbgPessoa"), colunas, [&](const Coluna& c) {
        // Who changed it is a note: a longer name is cut to the column.
        if (QLatin1String(c.parametro) == QLatin1String(alteracao.parametro))
            return usuario.isNull() ? QVariant() : QVariant(usuario.toString().left(alteracao.tamanho));
        return valorComum(dados, c);
    }, id);
    // The date needs its own statement because AtualizaColunas binds values, and GETDATE() is an
    // expression for the server to evaluate.
    Query agora(con);
    agora.setSql(QStringLiteral("UPDATE tbgPessoa SET dtAlteracao = GETDATE() WHERE idPessoa = :id"));
    agora.bind(QStringLiteral("id"), id).exec();
    GravaNomeOrdenado(con, id, dados.nome.toString());
}

// The kind must match too: the key of a legal person gives false when `fisica` is true.
bool EhPessoa(Connection& con, const QVariant& id, bool fisica) {
    if (id.isNull()) return false;
    Query q(con);
    q.setSql(QStringLiteral("SELECT COUNT(*) AS qtd FROM tbgPessoa WHERE idPessoa = :id AND flPessoaFisica = :f"));
    q.bind(QStringLiteral("id"), id).bind(QStringLiteral("f"), fisica ? 1 : 0).open();
    return q.asInteger(QStringLiteral("qtd")) > 0;
}

void ExcluiPessoa(ProcCall& c, bool fisica) {
    const int id = c.integer(QStringLiteral("@idPessoa"));
    bool referenciada = false;
    // Once one reference is found, the remaining tables are not queried.
    for (const Referencia& r : kReferencias)
        referenciada = referenciada || existeLinha(c.con, QString::fromLatin1(r.tabela), QString::fromLatin1(r.coluna), id);
    // The raw value is passed here, not `id`, so that a Null key is still seen as Null and
    // refused.
    if (!EhPessoa(c.con, c.value(QStringLiteral("@idPessoa")), fisica) || referenciada)
        return c.setOutput(QStringLiteral("@Retorno"), kRecusa);
    Query q(c.con);
    // The rows that hold the person's key go first and tbgPessoa last. Both part tables are
    // cleared whatever the kind; a table without a row for this person simply deletes nothing.
    for (const char* tabela : {"tbgUltimoDesejo", "tbgPessoaFisica", "tbgPessoaJuridica", "tbgPessoa"}) {
        q.setSql(QStringLiteral("DELETE FROM ") + QString::fromLatin1(tabela) + QStringLiteral(" WHERE idPessoa = :id"));
        q.bind(QStringLiteral("id"), id).exec();
    }
    db::keepFoldedCopy(c.con, kNomeDaPessoa, id);
    c.setOutput(QStringLiteral("@Retorno"), kSucesso);
}

// `colunas` must not be empty, or the SET clause has nothing in it. The names in the list must not
// include idPessoa, whose value comes from `id`.
int AtualizaColunas(Connection& con, const QString& tabela, const std::vector<Coluna>& colunas, const ValorDe& valor,
                    int id) {
    Query q(con);
    q.setSql(QStringLiteral("UPDATE ") + tabela + QStringLiteral(" SET ") + registros::AtribuicoesDasColunas(colunas) +
             QStringLiteral(" WHERE idPessoa = :id"));
    registros::LigaColunas(q, colunas, valor);
    q.bind(QStringLiteral("id"), id);
    return q.exec();
}

void InsereColunas(Connection& con, const QString& tabela, const std::vector<Coluna>& colunas, const ValorDe& valor,
                   int id) {
    // The key is not generated here: it is the one InserePessoa returned, so the common row has to
    // exist first.
    Query q(con);
    q.setSql(QStringLiteral("INSERT INTO ") + tabela + QStringLiteral(" (idPessoa, ") + registros::NomesDasColunas(colunas) +
             QStringLiteral(") VALUES (:id, ") + registros::ValoresDasColunas(colunas) + QStringLiteral(")"));
    registros::LigaColunas(q, colunas, valor);
    q.bind(QStringLiteral("id"), id).exec();
}

void GravaParte(Connection& con, const QString& tabela, const std::vector<Coluna>& colunas, const ValorDe& valor, int id) {
    // A person may have its common row but no row in the part table; the update then creates it.
    // Setting only the CPF of such a person inserts a row with just idPessoa and cdCPF given.
    if (!existeLinha(con, tabela, QStringLiteral("idPessoa"), id))
        InsereColunas(con, tabela, colunas, valor, id);
    else
        AtualizaColunas(con, tabela, colunas, valor, id);
}

}  // namespace qrv::registros::pessoas
